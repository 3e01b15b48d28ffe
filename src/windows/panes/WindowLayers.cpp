// The window list walks, drawer offsets along a parent's edge, the current
// layer, and the floating windows' housekeeping.
#include <vector>

#include "platform/appkit/Window.h"

#include "windows/panes/WindowImpServices.h"
#include "windows/panes/WindowPane.h"

namespace {

bool Collect(Window* window, void* refcon)
{
    static_cast<std::vector<Window*>*>(refcon)->push_back(window);
    return true;
}

bool StillAlive(Window* window)
{
    for (Window* w = Window::FirstWindow(); w; w = w->NextWindow())
        if (w == window) return true;
    return false;
}

} // namespace

bool IterateWindowList(int layer, bool (*callback)(Window* window, void* refcon), void* refcon)
{
    std::vector<Window*> frontToBack;
    if (auto walk = GetWindowImpServices().forEachWindowFrontToBack)
        walk(&Collect, &frontToBack);
    else
        ForEachDetachedWindow(&Collect, &frontToBack);
    std::vector<Window*> snapshot;
    for (Window* w : frontToBack)
        if (w->mLayer == layer) snapshot.push_back(w);
    for (Window* w : snapshot) {
        // A window closed by an earlier callback is skipped.
        if (!StillAlive(w)) continue;
        if (!callback(w, refcon)) return false;
    }
    return true;
}

bool IterateRuntimeWindowList(bool (*callback)(Window* window, void* refcon), void* refcon)
{
    struct Filter {
        bool (*callback)(Window*, void*);
        void* refcon;
    } filter{callback, refcon};
    return IterateWindowList(
        0,
        [](Window* w, void* r) {
            auto* f = static_cast<Filter*>(r);
            return !w->IsRuntimeWindow() || f->callback(w, f->refcon);
        },
        &filter);
}

void DrawerOffsetsForSpace(int freeSpace, int offset, int* leading, int* trailing)
{
    if (freeSpace <= 0) {
        *leading = *trailing = 0;
        return;
    }
    switch (offset) {
    case -2: *leading = 0, *trailing = freeSpace; break;
    case -3: *leading = freeSpace, *trailing = 0; break;
    case -1:
        *leading = int(freeSpace / 2.0);
        *trailing = int(freeSpace / 2.0 + 0.5);
        break;
    default: *leading = offset, *trailing = freeSpace - offset; break;
    }
}

void CloseAllFloatingShadowBoxes()
{
    for (Window* w = Window::FirstWindow(); w; w = w->NextWindow()) {
        if (w->mWindowType != Window::floatingShadowBox || w->mInShadowBoxClose) continue;
        w->mInShadowBoxClose = true;
        w->HideWindow();
        w->mInShadowBoxClose = false;
    }
}

void DestroyFloaters()
{
    for (Window* w = Window::FirstWindow(); w; w = w->NextWindow())
        if (w->mWindowType == Window::globalFloatingWindow && w->GetWindowImp()) w->HideWindow();
}

// ---- Layers and floating windows

namespace {

int32_t gCurrentLayer = 0;

bool IsFloatingKind(const Window* w)
{
    return w->mWindowType == Window::floatingWindow || w->mWindowType == Window::globalFloatingWindow ||
           w->mWindowType == Window::floatingShadowBox;
}

bool OnScreen(Window* w) { return w->GetWindowImp() && w->GetWindowImp()->GetWindowVisble(); }

std::vector<Window*> FrontToBack()
{
    std::vector<Window*> order;
    if (auto walk = GetWindowImpServices().forEachWindowFrontToBack)
        walk(&Collect, &order);
    else
        ForEachDetachedWindow(&Collect, &order);
    return order;
}

// The front window that is on screen and of no floating kind, or nil.
Window* FrontNonFloating(const std::vector<Window*>& order)
{
    for (Window* w : order)
        if (!IsFloatingKind(w) && OnScreen(w) && !w->IsModal()) return w;
    return nullptr;
}

} // namespace

bool gHideFloats = false;
bool gBlockFloats = false;

int32_t GetWindowLayer() { return gCurrentLayer; }

void SwitchWindowLayer(int32_t layer)
{
    gCurrentLayer = layer;
    const std::vector<Window*> order = FrontToBack();
    // The layer's windows come to the front in their order: the hidden ones
    // first from the back, then the visible ones, so those end in front.
    std::vector<Window*> mine;
    for (Window* w : order)
        if (w->mLayer == layer) mine.push_back(w);
    for (bool visible : {false, true})
        for (auto it = mine.rbegin(); it != mine.rend(); ++it) {
            Window* w = *it;
            if (OnScreen(w) != visible || !StillAlive(w)) continue;
            if (platform::appkit::Window* native = w->GetWindowImp()->GetNSWindow()) native->orderFront(nullptr);
        }
    const std::vector<Window*> now = FrontToBack();
    for (Window* w : now) {
        if (!IsFloatingKind(w)) break;
        if (OnScreen(w)) w->Activate();
    }
    if (Window* front = FrontNonFloating(now)) {
        if (front->mLayer == gCurrentLayer)
            front->Activate();
        else
            front->Deactivate();
    }
}

void SuspendFloatingWindows()
{
    const std::vector<Window*> order = FrontToBack();
    for (Window* w : order) {
        if (!IsFloatingKind(w)) break;
        w->mWasVisible = OnScreen(w);
        if (w->mWasVisible) w->GetWindowImp()->HideWindow();
    }
    if (Window* front = FrontNonFloating(order)) front->Deactivate();
}

void ResumeFloatingWindows()
{
    std::vector<Window*> floaters;
    for (Window* w = Window::FirstWindow(); w; w = w->NextWindow())
        if (IsFloatingKind(w) && w->mWasVisible) floaters.push_back(w);
    for (Window* w : floaters) {
        w->mWasVisible = false;
        w->GetWindowImp()->MakeSureWindowsAreShown();
        w->Activate();
    }
    if (Window* front = FrontNonFloating(FrontToBack())) {
        if (front->mLayer == gCurrentLayer)
            front->Activate();
        else
            front->Deactivate();
    }
}

bool ShowHideFloaters()
{
    bool changed = false;
    for (Window* w = Window::FirstWindow(); w; w = w->NextWindow()) {
        if (w->mWindowType != Window::globalFloatingWindow || !w->GetWindowImp()) continue;
        const bool show = !gHideFloats && !gBlockFloats && w->FloaterVisibleForProcess(nullptr);
        if (show == OnScreen(w)) continue;
        if (show)
            w->GetWindowImp()->ShowWindow();
        else
            w->GetWindowImp()->HideWindow();
        w->mWindowVisible = show;
        changed = true;
    }
    return changed;
}

void UpdateFloaters()
{
    for (Window* w = Window::FirstWindow(); w; w = w->NextWindow())
        if (w->mWindowType == Window::globalFloatingWindow) w->Refresh();
}
