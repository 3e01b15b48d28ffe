/*
 * Registers the exception classes, the value classes and the built-in definitions the Cocoa tests
 * need, on the first call only.
 */
#include "CompiledClassesOnce.h"

#include "files/folderitems/FolderItemObject.h"
#include "graphics/language/RuntimeGraphics.h"
#include "graphics/pictures/PictureObject.h"
#include "graphics/pictures/RGBSurfaceObject.h"
#include "tests/values/CompiledClasses.h"
#include "windows/cursors/MouseCursorObject.h"
#include "windows/drags/DragItem.h"

namespace cocoa_test {

void InstallCompiledClassesOnce()
{
    // The initializer of a function-local static runs once, so any test may call this without
    // registering a class twice.
    static const bool installed = [] {
        valuetest::MakeExceptionClasses();
        valuetest::RegisterValueClasses();
        for (ObjectDefinition* defn : {DragItemClass(), FolderItemClass(), MouseCursorClass(), CursorsModule(),
                                        PictureClass(), RGBSurfaceClass(), GraphicsClass()})
            valuetest::RegisterLikeCompiledCode(defn);
        return true;
    }();
    (void)installed;
}

} // namespace cocoa_test
