/*
 * Works on server window ids in both directions. SheetParentOf follows object, pane, WindowImp and
 * native window, and gives kNoServerWindow at the first missing link. FrontSheetParent goes the
 * other way: it takes ids from the server's Z order, asks ParentOfSheet for each one's parent,
 * then walks the Window list for the pane whose native window has that id.
 */
#include "windows/dialogs/SheetParent.h"

#include "platform/appkit/Window.h"
#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"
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

namespace {

namespace appkit = platform::appkit;

// The server window a sheet is attached to; kNoServerWindow for any other window.
appkit::ServerWindowId ParentOfSheet(appkit::ServerWindowId id)
{
    if (appkit::Window* native = appkit::Window::ForServerWindow(id))
        if (appkit::Window* parent = native->sheetParent()) return parent->ServerWindow();
    // Reached when no native window object exists for the id, or when it reports no sheet parent.
    const appkit::ServerWindowState* state = appkit::TheWindowServer().State(id);
    if (state && state->description.kind == appkit::ServerWindowKind::Sheet) return state->description.transientFor;
    return appkit::kNoServerWindow;
}

} // namespace

Window* FrontSheetParent()
{
    for (appkit::ServerWindowId id : appkit::TheWindowServer().ZOrder()) {
        const appkit::ServerWindowId parent = ParentOfSheet(id);
        if (parent == appkit::kNoServerWindow) continue;
        for (Window* w = Window::FirstWindow(); w; w = w->NextWindow()) {
            appkit::Window* native = w->GetWindowImp() ? w->GetWindowImp()->GetNSWindow() : nullptr;
            if (native && native->ServerWindow() == parent) return w;
        }
        // The first sheet found decides; sheets behind it are not tried.
        return nullptr;
    }
    return nullptr;
}
