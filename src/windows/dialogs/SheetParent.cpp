#include "windows/dialogs/SheetParent.h"

#include "platform/appkit/Window.h"
#include "windows/panes/WindowImp.h"
#include "windows/views/RuntimeView.h"
#include "windows/views/RuntimeViewWindow.h"

platform::appkit::ServerWindowId SheetParentOf(RuntimeObject* windowObject)
{
    if (!windowObject || !IsViewObject(windowObject)) return platform::appkit::kNoServerWindow;
    RuntimeViewWindow* pane = reinterpret_cast<RuntimeView*>(windowObject)->mImp;
    WindowImp* imp = pane ? pane->GetWindowImp() : nullptr;
    platform::appkit::Window* window = imp ? imp->GetNSWindow() : nullptr;
    return window ? window->ServerWindow() : platform::appkit::kNoServerWindow;
}
