#include "DesktopTestClasses.h"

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
        return true;
    }();
    (void)made;
}
