/*
 * Prepares the test binary once for the desktop tests: it selects the test fonts, makes the
 * exception classes, registers the language classes and gives the concrete file dialogs their
 * finalizer. The work sits in the initializer of a static, so later calls return without repeating
 * it.
 */
#include "DesktopTestClasses.h"

#include <ombrix/dialogs.h>

#include "core/classes/BuiltinRuntimeClasses.h"

#include "files/folderitems/FolderItemObject.h"
#include "graphics/language/RuntimeGraphics.h"
#include "graphics/pictures/PictureObject.h"
#include "platform/text/FontConfiguration.h"
#include "values/CompiledClasses.h"
#include "windows/clipboard/ClipboardObject.h"
#include "windows/dialogs/DialogObjects.h"
#include "windows/dock/DockItem.h"
#include "windows/screens/ScreenObject.h"

void RegisterDesktopTestClasses()
{
    static const bool made = [] {
        platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf");
        valuetest::MakeExceptionClasses();
        for (ObjectDefinition* d : {GraphicsClass(), PictureClass(), ClipboardClass(), ScreenClass(), DockItemClass(),
                                    MessageDialogButtonClass(), ActionButtonClass(), CancelButtonClass(),
                                    AlternateActionButtonClass(), MessageDialogClass(), FolderItemClass(),
                                    FolderItemDialogClass(), OpenDialogClass(), SaveAsDialogClass(),
                                    SelectFolderDialogClass()})
            valuetest::RegisterLikeCompiledCode(d);
        // Compiled code's classes chain to their base's finalizer; these
        // stand alone, so the concrete dialogs get it themselves.
        for (ObjectDefinition* d : {OpenDialogClass(), SaveAsDialogClass(), SelectFolderDialogClass()})
            LookupObjectDefinition(d)->finalizer = &FolderItemDialogFinalizer;
        // The value only gives the static something to hold.
        return true;
    }();
    (void)made;
}
