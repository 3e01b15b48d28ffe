/*
 * Lets callers list, show, hide, select and dispose of native windows by plain reference, sort
 * them into layers and place drawers beside a parent. No window order is stored: WindowList
 * rebuilds it from the window server whenever it is needed, and the class and kind numbers on each
 * window decide whether it is treated as floating, modal, sheet or drawer. NewWindowReference adds
 * a record that holds the window, its layer and a visibility flag, and DisposeWindowReference
 * removes it. Showing an ordinary window ends in selecting it, which moves activation from the
 * former front window to the new one.
 */
#include "cocoa/windows/WindowReferences.h"

#include <ombrix/application.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "core/util/Assert.h"
#include "platform/appkit/Panel.h"
#include "platform/appkit/Screen.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowFrame.h"
#include "platform/appkit/WindowServer.h"
#include "windows/panes/DrawerGeometry.h"
#include "windows/panes/WindowPane.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;

namespace {

constexpr const char* kSource = "Common/ClassLib/WindowExtensions";

// One per window made through NewWindowReference, newest first; it keeps
// the window.
struct ExtensionRecord {
    ExtensionRecord* next;
    objc::Ref<appkit::Window> ref;
    // Written by SuspendFloatingWindows just before it hides a window, and read by
    // ResumeFloatingWindows to decide what to bring back.
    uint8_t wasVisible;
    int32_t layer;
};
ExtensionRecord* gExtensionList = nullptr;
// Starts at 0, which is also the layer reported for a window without a record, so such windows
// belong to the current layer until SwitchWindowLayer picks another.
int32_t gCurrentLayer = 0;

// Null for a window that was not made through NewWindowReference; callers must expect that.
ExtensionRecord* getBoundsWindowExtensions(WindowRef ref)
{
    for (ExtensionRecord* r = gExtensionList; r; r = r->next)
        if (r->ref.get() == ref) return r;
    return nullptr;
}

bool IsFloatingKind(WindowRef w) { return w->WindowKind() == 10 || w->WindowKind() == 11; }
// The numbers overlap: 11 as a class is a sheet, while 11 as a kind is a global floating window.
bool IsSheet(WindowRef w) { return w->WindowClass() == 11; }
bool IsDrawer(WindowRef w) { return w->WindowClass() == 20; }

// The native windows front to back: those on screen in their order, then the hidden ones, newest first.
std::vector<WindowRef> WindowList()
{
    std::vector<WindowRef> out;
    for (appkit::ServerWindowId id : appkit::TheWindowServer().ZOrder())
        if (WindowRef w = appkit::Window::ForServerWindow(id)) out.push_back(w);
    // Windows the server has already listed are skipped, so each appears once. The result is a
    // copy, which lets callers reorder or hide windows while they loop over it.
    for (WindowRef w : appkit::Window::AllWindows())
        if (std::find(out.begin(), out.end(), w) == out.end()) out.push_back(w);
    return out;
}

// Compares the pointer without following it, so a reference to a window that is gone can be
// tested. Callers do this before they touch the reference.
bool IsLive(WindowRef ref)
{
    const auto all = appkit::Window::AllWindows();
    return ref && std::find(all.begin(), all.end(), ref) != all.end();
}

// The frame in global top-left coordinates.
appkit::Rect FrameOf(WindowRef w)
{
    // Grows the content by the decoration on each side. Content at (100, 122), 300 by 200, with 22
    // above and nothing elsewhere gives a frame at (100, 100), 300 by 222.
    const appkit::Rect c = w->ContentOnServer();
    const appkit::FrameExtents x = w->Decoration();
    return platform::quartz::MakeRect(c.origin.x - x.left, c.origin.y - x.top, c.size.width + x.left + x.right,
                                      c.size.height + x.top + x.bottom);
}

unsigned EdgeForFacing(int32_t facing)
{
    switch (facing) {
    case 0: return appkit::Window::kEdgeTop;
    case 1: return appkit::Window::kEdgeBottom;
    case 2: return appkit::Window::kEdgeRight;
    case 3: return appkit::Window::kEdgeLeft;
    // Reached by the facing of -1 that NewWindowReference passes, among others.
    default: return appkit::Window::kEdgeNone;
    }
}

} // namespace

// ---- The window list

WindowRef weGetWindowList()
{
    const auto list = WindowList();
    return list.empty() ? nullptr : list.front();
}

// Null stands both for the last window and for a reference that is not in the list.
WindowRef GetNextWindowRef(WindowRef ref)
{
    const auto list = WindowList();
    auto at = std::find(list.begin(), list.end(), ref);
    return at == list.end() || at + 1 == list.end() ? nullptr : *(at + 1);
}

bool GetWindowVisible(WindowRef ref)
{
    if (!IsLive(ref)) return false;
    const appkit::ServerWindowState* s = appkit::TheWindowServer().State(ref->ServerWindow());
    return s && s->visible;  // a minimized window stays latent-visible
}

bool WindowIsModal(WindowRef ref) { return IsLive(ref) && ref->WindowKind() == 9; }

void ActivateWindow(WindowRef ref)
{
    if (IsLive(ref)) ref->SetHilited(true);
}

void DeactivateWindow(WindowRef ref)
{
    if (IsLive(ref)) ref->SetHilited(false);
}

WindowRef weFrontNonFloatingWindow()
{
    for (WindowRef w : WindowList()) {
        if (IsFloatingKind(w) || !GetWindowVisible(w)) continue;
        const int cls = w->WindowClass();
        // The kind test above is not enough: an overlay has class 14 but the ordinary kind 8 and
        // is caught here. Sheets and drawers are not excluded, so either can be the answer.
        if (cls == 10 || cls == 8 || cls == 14 || cls == 5 || cls == 21) continue;
        return w;
    }
    return nullptr;
}

void ActivateFloatersAndFirstDocumentWindow()
{
    if (WindowRef front = weFrontNonFloatingWindow()) SelectReferencedWindow(front);
}

void DeactivateFloatersAndFirstDocumentWindow()
{
    WindowRef front = weFrontNonFloatingWindow();
    if (!front) return;
    for (WindowRef w = GetNextWindowRef(front); w; w = GetNextWindowRef(w))
        if (GetWindowVisible(w)) DeactivateWindow(w);
}

// ---- Show, hide, select

void ShowReferencedWindow(WindowRef ref, WindowRef parent, int32_t facing, int32_t offset)
{
    // A window that is already visible is left as it is, neither raised nor selected.
    if (!IsLive(ref) || GetWindowVisible(ref)) return;
    objc::Ref<appkit::Window> keep = objc::Ref<appkit::Window>::Retain(ref);
    if (ref->WindowKind() != 9) {
        if (!IsFloatingKind(ref)) {
            // The window that will be behind it stops being active.
            WindowRef front = weFrontNonFloatingWindow();
            for (WindowRef w : WindowList())
                if (w != ref && GetWindowVisible(w) && w->level() <= ref->level()) {
                    // Only the first visible window at the same or a lower level counts. The
                    // search ends there even when that window is not the active one.
                    if (w == front) DeactivateWindow(w);
                    break;
                }
        } else {
            // Behind the modal windows at the front and the floaters after them.
            appkit::TheWindowServer().OrderFront(ref->ServerWindow());
        }
    }
    if (!IsSheet(ref) && !IsDrawer(ref)) {
        ref->orderFront(nullptr);
        SelectReferencedWindow(ref);
        return;
    }
    // ref is still hidden at this point and the search wants visible windows, so a sheet or drawer
    // cannot be picked as its own parent. If none is found, ref stays hidden.
    if (!parent) parent = weFrontNonFloatingWindow();
    if (!parent || !IsLive(parent)) return;
    parent->orderFront(nullptr);
    if (IsSheet(ref)) {
        parent->beginSheet(ref);
        return;
    }
    if (!InitNewWindowFuncs()) return;
    // Parent and offsets are set before the drawer opens, so that it opens in its proper place.
    ref->setDrawerParent(parent);
    OffsetDrawer(parent, ref, facing, offset);
    ref->openDrawerOnEdge(EdgeForFacing(facing));
}

void HideReferencedWindow(WindowRef ref)
{
    if (!GetWindowVisible(ref)) return;
    objc::Ref<appkit::Window> keep = objc::Ref<appkit::Window>::Retain(ref);
    if (IsSheet(ref)) {
        if (weFrontNonFloatingWindow() == ref) SelectReferencedWindow(ref);
        if (WindowRef parent = ref->sheetParent())
            parent->endSheet(ref);
        else
            ref->orderOut(nullptr);
    } else if (IsDrawer(ref)) {
        if (!InitNewWindowFuncs()) return;
        ref->closeDrawer();
    } else {
        ref->orderOut(nullptr);
    }
    // With the window gone, activation passes to the foremost visible window that does not float,
    // if there is one.
    if (WindowRef front = weFrontNonFloatingWindow()) {
        if (front->WindowKind() == 9)
            SelectReferencedWindow(front);
        else
            ActivateFloatersAndFirstDocumentWindow();
    }
}

// True only when an ordinary or modal window was not yet the front one; floating windows and dead
// references answer false.
bool SelectReferencedWindow(WindowRef ref, long)
{
    if (!IsLive(ref)) return false;
    // Made key and highlighted, but the front document is not deactivated, so both can look active
    // together.
    if (ref->WindowKind() == 11) {
        ref->makeKeyAndOrderFront(nullptr);
        ActivateWindow(ref);
        return false;
    }
    if (ref->WindowKind() == 10) {
        // To the front of the windows of its class.
        if (weGetWindowList() != ref) appkit::TheWindowServer().OrderFront(ref->ServerWindow());
        return false;
    }
    // Read before the window is ordered front, since afterwards the answer would be true
    // regardless.
    const bool wasFront = weFrontNonFloatingWindow() == ref;
    WindowRef old = weFrontNonFloatingWindow();
    if (old && old != ref) DeactivateWindow(old);
    ref->makeKeyAndOrderFront(nullptr);
    ActivateWindow(ref);
    return !wasFront;
}

void DisposeWindowReference(WindowRef ref)
{
    if (!IsLive(ref)) return;
    // Deleting the record below may drop the last other reference, and the window must survive
    // until close.
    objc::Ref<appkit::Window> keep = objc::Ref<appkit::Window>::Retain(ref);
    if (GetWindowVisible(ref)) HideReferencedWindow(ref);
    // link is the address of the pointer that leads to a record, so the head of the list and a
    // later record are unlinked in the same way.
    for (ExtensionRecord** link = &gExtensionList; *link; link = &(*link)->next)
        if ((*link)->ref.get() == ref) {
            // Takes over the record, which is deleted at the end of the block, after its next
            // pointer has been copied into the list.
            std::unique_ptr<ExtensionRecord> gone(*link);
            *link = gone->next;
            break;
        }
    ref->close();
}

bool DragReferencedWindow(WindowRef ref, Point start, Point end)
{
    if (!IsLive(ref)) return false;
    const appkit::Rect before = FrameOf(ref);
    appkit::Point origin = ref->ContentOnServer().origin;
    // Only the difference between the two points matters: from h 10, v 10 to h 30, v 5 the window
    // moves 20 right and 5 up, wherever it was picked up.
    origin.x += end.h - start.h;
    origin.y += end.v - start.v;
    ref->setContentOriginOnScreen(origin);
    // Measured again instead of assumed, so the result is false when the window did not move.
    const appkit::Rect after = FrameOf(ref);
    return after.origin.x != before.origin.x || after.origin.y != before.origin.y;
}

void ValidateWindowList() {}

void* GetActivateHandlerProc() { return nullptr; }

void SetWindowHilite() { CarbonDebug(string("Can't use SetWindowHilite under Carbon!!!").Storage()); }

// ---- Drawers

bool InitNewWindowFuncs() { return true; }

// The reverse of EdgeForFacing. A dead reference gives -1 quietly, while a live drawer on none of
// the four edges also raises the alert.
int32_t GetDrawerCurrentFacing(WindowRef drawer)
{
    if (!InitNewWindowFuncs() || !IsLive(drawer)) return -1;
    switch (drawer->drawerEdge()) {
    case appkit::Window::kEdgeTop: return 0;
    case appkit::Window::kEdgeBottom: return 1;
    case appkit::Window::kEdgeRight: return 2;
    case appkit::Window::kEdgeLeft: return 3;
    default:
        DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, kSource, 917, "false", "Drawer open in unknown direction.");
        return -1;
    }
}

void GetDrawerArea(WindowRef parent, int32_t facing, long* outMin, long* outMax)
{
    // On failure the outputs stay untouched, which is why the callers here start theirs at 0.
    if (!(parent && outMin && outMax)) {
        DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, kSource, 695, "parent and outMin and outMax", "");
        return;
    }
    const appkit::Rect frame = FrameOf(parent);
    // The upper bound is the top of the content, so the title bar is left out; the other three
    // bounds come from the outer frame.
    const DrawerSpan area = DrawerArea(long(frame.MinX()), long(frame.MaxX()), long(parent->ContentOnServer().MinY()),
                                       long(frame.MaxY()), facing);
    *outMin = area.min;
    *outMax = area.max;
}

void OffsetDrawer(WindowRef parent, WindowRef drawer, int32_t facing, int32_t offset)
{
    if (!InitNewWindowFuncs() || !parent || !drawer) return;
    long areaMin = 0, areaMax = 0;
    GetDrawerArea(parent, facing, &areaMin, &areaMax);
    const appkit::Rect frame = FrameOf(drawer);
    // The drawer's size along the parent's edge: its height where it runs along the height, else
    // its width.
    const long length = DrawerAlongHeight(facing) ? long(frame.size.height) : long(frame.size.width);
    int leading = 0, trailing = 0;
    // The first argument is the room left over. An area from 40 to 440 and a drawer 300 long leave
    // 100 to divide; a drawer longer than the area makes it negative.
    DrawerOffsetsForSpace(int(areaMax - areaMin - length), offset, &leading, &trailing);
    drawer->setDrawerOffsets(leading, trailing);
}

void FindCurrentDrawerOffsets(WindowRef parent, WindowRef drawer, int32_t facing, long* outLeading, long* outTrailing)
{
    if (!(parent && drawer && outLeading && outTrailing)) {
        DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, kSource, 820, "parent and drawer and outLeading and outTrailing",
                                 "");
        return;
    }
    // Works the opposite way to OffsetDrawer: the gaps are measured from where the drawer now
    // stands, not chosen.
    long areaMin = 0, areaMax = 0;
    GetDrawerArea(parent, facing, &areaMin, &areaMax);
    const appkit::Rect frame = FrameOf(drawer);
    const bool along = DrawerAlongHeight(facing);
    DrawerOffsetsWithin({areaMin, areaMax}, long(along ? frame.MinY() : frame.MinX()),
                        long(along ? frame.MaxY() : frame.MaxX()), outLeading, outTrailing);
}

void UpdateDrawerOffsets(WindowRef parent, WindowRef drawer, int32_t facing)
{
    long leading = 0, trailing = 0;
    FindCurrentDrawerOffsets(parent, drawer, facing, &leading, &trailing);
    // A drawer reaching past the area has a negative gap, which is stored as 0: leading -12 and
    // trailing 30 become 0 and 30. After an alert for a null parent both are still 0, and that is
    // what gets set.
    if (drawer) drawer->setDrawerOffsets(double(std::max(0L, leading)), double(std::max(0L, trailing)));
}

// ---- Layers and floating windows

int32_t weGetWindowLayer(WindowRef ref)
{
    ExtensionRecord* r = getBoundsWindowExtensions(ref);
    return r ? r->layer : 0;
}

void SetWasVisible(WindowRef ref, bool wasVisible)
{
    // A window without a record has nowhere to keep the flag, so the call is ignored and
    // GetWasVisible answers false.
    if (ExtensionRecord* r = getBoundsWindowExtensions(ref)) r->wasVisible = wasVisible;
}

bool GetWasVisible(WindowRef ref)
{
    ExtensionRecord* r = getBoundsWindowExtensions(ref);
    return r && r->wasVisible;
}

int32_t GetWindowLayer() { return gCurrentLayer; }

void SwitchWindowLayer(int32_t layer)
{
    gCurrentLayer = layer;
    const std::vector<WindowRef> list = WindowList();
    // The windows in front of the layer's first one lose their activation.
    for (WindowRef w : list) {
        // Stops at the first window of the layer; if the layer has none, every listed window is
        // deactivated.
        if (weGetWindowLayer(w) == layer) break;
        DeactivateWindow(w);
    }
    // The layer's visible windows come to the front in their order, then its hidden ones.
    std::vector<WindowRef> visible, hidden;
    for (WindowRef w : list)
        if (weGetWindowLayer(w) == layer) (GetWindowVisible(w) ? visible : hidden).push_back(w);
    // Each call puts its window on top, so going backwards keeps the order: for A in front of B, B
    // is raised first and A ends above it.
    for (auto it = visible.rbegin(); it != visible.rend(); ++it) appkit::TheWindowServer().OrderFront((*it)->ServerWindow());
    // Fetched anew because the raises above changed the order. Only the unbroken run of kind 10
    // windows at the front is activated.
    for (WindowRef w : WindowList()) {
        if (w->WindowKind() != 10) break;
        ActivateWindow(w);
    }
    if (WindowRef front = weFrontNonFloatingWindow()) {
        if (weGetWindowLayer(front) == gCurrentLayer)
            ActivateWindow(front);
        else
            DeactivateWindow(front);
    }
}

void SuspendFloatingWindows()
{
    for (WindowRef w : WindowList()) {
        // Stops at the first window of another kind, so only floating windows at the very front
        // are hidden.
        if (w->WindowKind() != 10) break;
        const bool visible = GetWindowVisible(w);
        // Stored before orderOut, after which the window would count as hidden and never be
        // brought back.
        SetWasVisible(w, visible);
        if (visible) w->orderOut(nullptr);
    }
    if (WindowRef front = weFrontNonFloatingWindow()) DeactivateWindow(front);
}

void ResumeFloatingWindows()
{
    // Walks the records because they remain while their windows are hidden. They run newest first
    // and each window is ordered front in turn, so among windows of one level the oldest ends in
    // front.
    for (ExtensionRecord* r = gExtensionList; r; r = r->next)
        if (r->ref->WindowKind() == 10 && r->wasVisible) {
            r->ref->orderFront(nullptr);
            ActivateWindow(r->ref.get());
        }
    if (WindowRef front = weFrontNonFloatingWindow()) {
        if (weGetWindowLayer(front) == gCurrentLayer)
            ActivateWindow(front);
        else
            DeactivateWindow(front);
    }
}

WindowRef NewWindowReference(int32_t type, const string& title, Rect bounds, int32_t layer, bool show)
{
    // These classes are coarser than those of LegacyClassForType: type 3, for one, gets 6 here and
    // 4 there. The kinds set below do match LegacyKindForType.
    int cls;
    switch (type) {
    case 1: cls = 5; break;
    case 7: cls = 10; break;
    case 9: cls = 8; break;
    case 10: cls = 11; break;
    case 12: cls = 20; break;
    default: cls = 6; break;
    }
    const unsigned long style = cls == 5 || cls == 8 ? appkit::kTitledWindowMask | appkit::kUtilityWindowMask
                                : cls == 6         ? appkit::kTitledWindowMask | appkit::kClosableWindowMask
                                                   : appkit::kBorderlessWindowMask;
    const appkit::Rect main = appkit::MainScreenFrame();
    // Turns top-left coordinates into AppKit's bottom-left ones. On a screen 900 high, top 100 and
    // bottom 300 give y 600 and height 200, so the upper edge lies at 800, which is 100 below the
    // top.
    const appkit::Rect content = platform::quartz::MakeRect(bounds.left, main.size.height - bounds.bottom,
                                                            double(bounds.right) - bounds.left,
                                                            double(bounds.bottom) - bounds.top);
    objc::Ref<appkit::Window> w = cls == 5 || cls == 8
                                      ? objc::Ref<appkit::Window>::Retain(appkit::Panel::MakeWithContentRect(content, style).get())
                                      : appkit::Window::MakeWithContentRect(content, style);
    w->SetWindowClass(cls);
    w->SetWindowKind(type == 2 || type == 3 || type == 5 ? 9 : type == 1 || type == 7 ? 10 : type == 9 ? 11 : 8);
    // Has to come before the window is shown, because ShowReferencedWindow compares levels.
    if (cls == 5 || cls == 8 || type == 7) w->setLevel(appkit::kFloatingWindowLevel);
    w->setTitle(title.GetUTF8String().CString());
    // The record's reference keeps the window alive once w is gone, so the plain pointer returned
    // stays good until DisposeWindowReference. It is added before showing so that the layer can
    // already be looked up.
    gExtensionList = new ExtensionRecord{gExtensionList, w, 0, layer};
    // No parent is given, so a sheet or drawer attaches to the front window that does not float;
    // the facing and offset matter to drawers alone.
    if (show) ShowReferencedWindow(w.get(), nullptr, -1, -2);
    return w.get();
}
