// The window list walks, drawer offsets along a parent's edge, and the floating
// windows' housekeeping (the layers are the Cocoa layer's window references).
#include <vector>


#include "platform/appkit/Application.h"
#include "platform/carbon/Processes.h"
#include "windows/panes/WindowImpServices.h"
#include "windows/panes/WindowPane.h"

namespace {

bool Collect(Window* window, void* refcon)
{
    static_cast<std::vector<Window*>*>(refcon)->push_back(window);
    return true;
}

// Compares addresses without reading through the argument, so it can be asked about a window that
// has been deleted.
bool StillAlive(Window* window)
{
    for (Window* w = Window::FirstWindow(); w; w = w->NextWindow())
        if (w == window) return true;
    return false;
}

} // namespace

// Gathers all windows before the first callback, so callbacks may close or reorder windows without
// disturbing the walk.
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
    // A lambda passed as a plain function pointer cannot capture, so the callback and its refcon
    // travel in this local. It outlives the walk, which ends before the function returns.
    struct Filter {
        bool (*callback)(Window*, void*);
        void* refcon;
    } filter{callback, refcon};
    return IterateWindowList(
        0,
        [](Window* w, void* r) {
            auto* f = static_cast<Filter*>(r);
            // Other windows answer true, which skips them without ending the walk.
            return !w->IsRuntimeWindow() || f->callback(w, f->refcon);
        },
        &filter);
}

// Splits the free space into the two offsets. With 100 free, code -2 gives 0 and 100, -3 gives 100
// and 0, and an offset of 30 gives 30 and 70. A plain offset is not clamped: 120 gives a trailing
// offset of -20.
void DrawerOffsetsForSpace(int freeSpace, int offset, int* leading, int* trailing)
{
    if (freeSpace <= 0) {
        *leading = *trailing = 0;
        return;
    }
    switch (offset) {
    case -2: *leading = 0, *trailing = freeSpace; break;
    case -3: *leading = freeSpace, *trailing = 0; break;
    // An odd pixel goes to the trailing end: 101 free gives 50 and 51, which still add up to the
    // whole.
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
        // The flag makes a nested call, made while this box is being hidden, pass over it.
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

// ---- Global floating windows

namespace {

// Asks the native window, not mWindowVisible, which can be set before the window is on screen.
bool OnScreen(Window* w) { return w->GetWindowImp() && w->GetWindowImp()->GetWindowVisble(); }

} // namespace

bool gHideFloats = false;
bool gBlockFloats = false;

void FrontProcessInfo(platform::carbon::ProcessInfoRec& info)
{
    info = {};
    info.processInfoLength = sizeof info;
    const platform::appkit::Application* app = platform::appkit::Application::Shared();
    const platform::carbon::ProcessSerialNumber current{0, platform::carbon::kCurrentProcess};
    if (app && app->isActive() && platform::carbon::GetProcessInformation(&current, &info) == platform::carbon::noErr) return;
    // Clears the record again, as a failed query may have left it partly filled.
    info = {};
    info.processInfoLength = sizeof info;
    info.processSignature = 0xFFFFFFFFu;
}

bool ShowHideFloaters()
{
    bool changed = false;
    for (Window* w = Window::FirstWindow(); w; w = w->NextWindow()) {
        if (w->mWindowType != Window::globalFloatingWindow || !w->GetWindowImp()) continue;
        platform::carbon::ProcessInfoRec front;
        FrontProcessInfo(front);
        const bool show = !gHideFloats && !gBlockFloats && w->FloaterVisibleForProcess(&front);
        // Only a real difference counts as a change, so a second call under the same conditions
        // answers false.
        if (show == OnScreen(w)) continue;
        if (show)
            w->GetWindowImp()->ShowWindow();
        else
            w->GetWindowImp()->HideWindow();
        // The platform half was called directly, so the pane's own flag has to be brought into
        // line here.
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
