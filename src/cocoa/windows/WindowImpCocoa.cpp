/*
 * Turns a pane's window type into a native window and then carries the pane's requests to it. The
 * constructor picks style, level and legacy numbers from the type and hands the window to a
 * controller; from then on the window is reached through that controller. Without a controller,
 * queries answer false, null or a zero rectangle and requests do nothing. Selecting, showing,
 * hiding and closing branch on the type the pane has at that moment, because modal windows run in
 * a session kept by the application delegate and sheets hang on a parent.
 */
#include "cocoa/windows/WindowImpCocoa.h"

#include "cocoa/panes/CocoaConversions.h"
#include "cocoa/panes/OXPaneController.h"
#include "cocoa/windows/OXWindowController.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Panel.h"
#include "platform/appkit/Screen.h"
#include "platform/appkit/WindowFrame.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/Send.h"
#include "windows/panes/CocoaPaneDelegate.h"
#include "windows/panes/WindowPane.h"

namespace objc = platform::objc;
namespace appkit = platform::appkit;

namespace {

constexpr unsigned long kTitled = appkit::kTitledWindowMask, kClosable = appkit::kClosableWindowMask,
                        kMiniaturizable = appkit::kMiniaturizableWindowMask,
                        kResizable = appkit::kResizableWindowMask, kUtility = appkit::kUtilityWindowMask,
                        kDocModal = appkit::kDocModalWindowMask, kNonactivating = appkit::kNonactivatingPanelMask,
                        kTextured = appkit::kTexturedBackgroundWindowMask;

// Sends the named message with the window as its one argument. With no application object or no
// delegate nothing is sent, and the callers are not told.
void SendToApplicationDelegate(const char* selector, objc::Object* window)
{
    appkit::Application* app = appkit::Application::Shared();
    if (objc::Object* delegate = app ? app->delegate() : nullptr) objc::Send<void>(delegate, objc::SelectorFromString(selector), window);
}

} // namespace

int LegacyClassForType(int32_t type)
{
    switch (type) {
    case 1: return 5;    // floating
    case 2: return 3;    // modal
    case 3: return 4;    // movable modal
    case 4: case 5: case 6: return 13;  // plain
    case 7: return 10;   // help: the pop-up list
    case 9: return 8;    // utility
    case 10: return 11;  // sheet
    case 12: return 20;  // drawer
    case 14: return 14;  // overlay
    default: return 6;   // document
    }
}

// Kind and class are chosen separately and need not agree: type 5 has the plain class 13 but the
// modal kind 9, and type 14 has the overlay class 14 but the ordinary kind 8.
int LegacyKindForType(int32_t type)
{
    if (type == 2 || type == 3 || type == 5) return 9;
    if (type == 1 || type == 7) return 10;
    if (type == 9) return 11;
    return 8;
}

// Each case sets the fixed part of the style and switches off the flags its type ignores; the
// lines after the switch add the rest. Type 0 with close box, resizable and minimize box gives 1 +
// 2 + 8 + 4 = 15. Type 4 with every flag set gives just 8, from the zoom box.
WindowImpCocoa::NativeStyle WindowImpCocoa::StyleForType(int32_t type, unsigned char closeBox, unsigned char resizable,
                                                         unsigned char zoomBox, unsigned char minimizeBox)
{
    NativeStyle s;
    // What each type honours: the close box, the resizable flag (else only
    // the zoom box makes it resizable) and the minimize box.
    bool close = true, resize = true, minimize = true;
    switch (type) {
    case 0:
    case 8: s.styleMask = kTitled; break;
    case 1:
        // The braces replace the whole struct in declaration order (panel, styleMask, level,
        // setShadow), so a field added to NativeStyle must keep that order or these lines change
        // meaning.
        s = {true, kTitled | kUtility, appkit::kFloatingWindowLevel, true};
        break;
    case 2:
        s.level = appkit::kModalPanelWindowLevel;
        close = resize = minimize = false;
        break;
    case 3:
        s = {false, kTitled | kDocModal, appkit::kModalPanelWindowLevel, true};
        close = minimize = false;
        break;
    case 4: close = resize = minimize = false; break;
    case 5:
        s.level = appkit::kFloatingWindowLevel;
        close = resize = minimize = false;
        break;
    case 6:
        // False means that the constructor makes no shadow call at all, not that it turns the
        // shadow off.
        s.setShadow = false;
        close = resize = minimize = false;
        break;
    case 7:
        s = {false, kUtility, appkit::kFloatingWindowLevel, true};
        close = resize = minimize = false;
        break;
    case 9:
        s = {true, kTitled | kUtility | kNonactivating, appkit::kFloatingWindowLevel, true};
        break;
    case 11: s.styleMask = kTitled | kTextured; break;
    case 13:
        s.styleMask = kTitled;
        // The close box stays honoured here; the resizable flag is ignored, though the zoom box
        // still makes the window resizable.
        resize = minimize = false;
        break;
    case 14:
        s.level = appkit::kShieldingWindowLevel;
        close = resize = minimize = false;
        break;
    default: break;  // 10, 12 and above 14: borderless, normal level
    }
    if (close && closeBox) s.styleMask |= kClosable;
    // The zoom box is tested outside the type's own limits, so it adds resizing even where resize
    // was switched off above.
    if ((resize && resizable) || zoomBox) s.styleMask |= kResizable;
    if (minimize && minimizeBox) s.styleMask |= kMiniaturizable;
    return s;
}

WindowImpCocoa::WindowImpCocoa(Window* window, const string& title, Rect bounds, int32_t type, unsigned char closeBox,
                               int, unsigned char resizable, unsigned char zoomBox, unsigned char minimizeBox)
{
    objc::AutoreleaseScope pool;
    const appkit::Rect frame = RectToNSRect(bounds, appkit::Rect{}, 1);
    const NativeStyle style = StyleForType(type, closeBox, resizable, zoomBox, minimizeBox);
    objc::Ref<appkit::Window> native;
    if (style.panel) {
        objc::Ref<appkit::Panel> panel = appkit::Panel::MakeWithContentRect(frame, style.styleMask);
        panel->setLevel(style.level);
        panel->setFloatingPanel(true);
        // panel gives up its reference at the end of this block, so native takes one of its own.
        native = objc::Ref<appkit::Window>::Retain(panel.get());
    } else {
        native = appkit::Window::MakeWithContentRect(frame, style.styleMask);
        native->setLevel(style.level);
    }
    if (style.setShadow) native->setHasShadow(true);
    native->SetWindowClass(LegacyClassForType(type));
    native->SetWindowKind(LegacyKindForType(type));
    native->setTitle(title.GetUTF8String().CString());
    // native ends with the constructor, so later calls find the window by asking the controller
    // for it.
    mController = OXWindowController::Make(native.get(), window);
    // The pane draws and takes pane events through a pane controller of the
    // content view, like any control pane.
    if (window && window->GetCocoaDelegate()) {
        objc::Ref<OXPaneController> pane = OXPaneController::MakeWithControl(native->contentView(), window);
        window->GetCocoaDelegate()->SetController(pane.get());
    }
}

WindowImpCocoa::~WindowImpCocoa()
{
    // removeRefs comes before the reference is dropped because someone else may still hold the
    // controller, as Close does with its keep, and it would then outlive this object.
    if (mController) mController->removeRefs();
    mController = nullptr;
}

// Reads the type from the pane at each call instead of remembering the constructor's argument.
// Without a controller or pane the answer is 0, which sends the callers' switches to their default
// branch, that of an ordinary window.
int32_t WindowImpCocoa::PaneType() const
{
    Window* pane = mController ? mController->oxWindow() : nullptr;
    return pane ? pane->mWindowType : 0;
}

appkit::Window* WindowImpCocoa::GetNSWindow() { return mController ? mController->window() : nullptr; }

objc::Object* WindowImpCocoa::GetController() { return mController.get(); }

appkit::View* WindowImpCocoa::GetContentView()
{
    appkit::Window* w = GetNSWindow();
    return w ? w->contentView() : nullptr;
}

bool WindowImpCocoa::GetWindowVisble()
{
    appkit::Window* w = GetNSWindow();
    return w && w->isVisible();
}

bool WindowImpCocoa::IsActive()
{
    appkit::Window* w = GetNSWindow();
    return w && w->isKeyWindow();
}

bool WindowImpCocoa::IsZoomedOut()
{
    appkit::Window* w = GetNSWindow();
    return w && w->isZoomed();
}

bool WindowImpCocoa::IsMinimized()
{
    appkit::Window* w = GetNSWindow();
    return w && w->isMiniaturized();
}

// Answers from the style mask, so it follows what StyleForType granted: a type 13 window made with
// a minimize box still answers false.
bool WindowImpCocoa::CanMinimize()
{
    appkit::Window* w = GetNSWindow();
    return w && (w->styleMask() & kMiniaturizable);
}

Rect WindowImpCocoa::getBounds() { return mController ? mController->oxBounds() : Rect{0, 0, 0, 0}; }

Rect WindowImpCocoa::getBoundsInScreenCoordinates()
{
    return mController ? mController->oxBoundsInScreenCoordinates() : Rect{0, 0, 0, 0};
}

// ---- Window control

void WindowImpCocoa::SelectWindow()
{
    appkit::Window* w = GetNSWindow();
    if (!w) return;
    // This reference keeps the window alive until the method returns, whatever the calls below let
    // go of.
    objc::Ref<appkit::Window> keep = objc::Ref<appkit::Window>::Retain(w);
    switch (PaneType()) {
    case 2:
    case 3:
    // The message stands in for ordering the window front, hence the return before
    // makeKeyAndOrderFront.
    case 5: SendToApplicationDelegate("beginOXModalSessionForWindow:", w); return;
    case 10: {
        // mController needs no test here, since w was obtained through it.
        Window* pane = mController->oxWindow();
        // The parent pane's window is used if that pane has a platform half, otherwise the key
        // window. A platform half that has no native window gives null and does not fall back, so
        // no sheet begins.
        appkit::Window* parent = pane && pane->mParentWindow && pane->mParentWindow->GetWindowImp()
                                     ? pane->mParentWindow->GetWindowImp()->GetNSWindow()
                                     : appkit::Window::keyWindow();
        // The key window may be the sheet itself, which cannot be its own parent.
        if (parent && parent != w) parent->beginSheet(w);
        return;
    }
    case 12: return;
    default: w->makeKeyAndOrderFront(nullptr); return;
    }
}

// Modal windows and sheets are passed over because SelectWindow is what brings them up, through
// their session or parent; drawers are left alone by both methods.
void WindowImpCocoa::ShowWindow()
{
    objc::AutoreleaseScope pool;
    switch (PaneType()) {
    case 2:
    case 3:
    case 5:
    case 10:
    case 12: return;
    default:
        if (mController) mController->showWindow(nullptr);
    }
}

// Unlike ShowWindow this has no test of the type, so it also reaches the modal, sheet and drawer
// windows which that method passes over.
void WindowImpCocoa::MakeSureWindowsAreShown()
{
    objc::AutoreleaseScope pool;
    if (mController) mController->showWindow(nullptr);
}

void WindowImpCocoa::HideWindow()
{
    appkit::Window* w = GetNSWindow();
    if (!w) return;
    objc::Ref<appkit::Window> keep = objc::Ref<appkit::Window>::Retain(w);
    switch (PaneType()) {
    case 2:
    case 3:
    case 5: SendToApplicationDelegate("endOXModalSessionForWindow:", w); break;
    case 10:
        // A sheet that is not attached has no parent to end it; it is then just ordered out below.
        if (appkit::Window* parent = w->sheetParent()) parent->endSheet(w);
        break;
    default: break;
    }
    // Reached by each type, and after the session or sheet has been ended, so that neither is left
    // running on a window that is already off screen.
    w->orderOut(nullptr);
}

void WindowImpCocoa::Close()
{
    appkit::Window* w = GetNSWindow();
    if (!w || !mController) return;
    // Closing can make other holders let go of the controller and the window, so both are held
    // until the method returns.
    objc::Ref<OXWindowController> keep = mController;
    objc::Ref<appkit::Window> keepWindow = objc::Ref<appkit::Window>::Retain(w);
    switch (PaneType()) {
    case 2:
    case 3:
    case 5: SendToApplicationDelegate("endOXModalSessionForWindow:", w); break;
    case 10:
        if (appkit::Window* parent = w->sheetParent()) parent->endSheet(w);
        w->orderOut(nullptr);
        break;
    default: break;
    }
    mController->close();
}

// AppKit's zoom is a toggle, so the present state is tested first; without that, a second call
// would shrink the window back. ZoomInWindow makes the opposite test for the same reason.
void WindowImpCocoa::ZoomOutWindow()
{
    objc::AutoreleaseScope pool;
    appkit::Window* w = GetNSWindow();
    if (w && !w->isZoomed() && w->isZoomable()) w->zoom(nullptr);
}

void WindowImpCocoa::ZoomInWindow()
{
    objc::AutoreleaseScope pool;
    appkit::Window* w = GetNSWindow();
    if (w && w->isZoomed() && w->isZoomable()) w->zoom(nullptr);
}

void WindowImpCocoa::MiniaturizeWindow()
{
    objc::AutoreleaseScope pool;
    appkit::Window* w = GetNSWindow();
    if (w && !w->isMiniaturized()) w->miniaturize(nullptr);
}

void WindowImpCocoa::DeminiaturizeWindow()
{
    objc::AutoreleaseScope pool;
    appkit::Window* w = GetNSWindow();
    if (w && w->isMiniaturized()) w->deminiaturize(nullptr);
}

void WindowImpCocoa::Refresh()
{
    objc::AutoreleaseScope pool;
    if (appkit::Window* w = GetNSWindow()) w->display();
}

void WindowImpCocoa::SetAcceptsMouseMovedEvents(unsigned char accept)
{
    objc::AutoreleaseScope pool;
    if (appkit::Window* w = GetNSWindow()) w->setAcceptsMouseMovedEvents(accept != 0);
}

// ---- Appearance

void WindowImpCocoa::SetTitle(const string& title)
{
    objc::AutoreleaseScope pool;
    if (appkit::Window* w = GetNSWindow()) w->setTitle(title.GetUTF8String().CString());
}

void WindowImpCocoa::SetBackgroundColor(unsigned long colour)
{
    objc::AutoreleaseScope pool;
    if (appkit::Window* w = GetNSWindow()) {
        // Only the low 32 bits of the colour are used. The display call after it redraws at once
        // instead of waiting for the next update.
        w->setBackgroundColor(ColorWithOXColor(uint32_t(colour)));
        w->display();
    }
}

void WindowImpCocoa::UnsetBackgroundColor()
{
    objc::AutoreleaseScope pool;
    if (appkit::Window* w = GetNSWindow()) {
        w->setBackgroundColor(appkit::Window::DefaultBackgroundColor());
        w->display();
    }
}

// ---- Geometry

void WindowImpCocoa::SetWindowPosition(Rect* out, int left, int top)
{
    appkit::Window* w = GetNSWindow();
    if (!w) return;
    // The content's top-left corner goes to (left, top); the title bar sits above it.
    w->setContentOriginOnScreen({double(left), double(top)});
    // out is worked out from the requested corner and the content size, not read back from the
    // window. With left 100, top 50 and content 300 by 200 it becomes top 50, left 100, bottom
    // 250, right 400.
    const appkit::Size size = w->contentSize();
    if (out)
        *out = Rect{TruncateTo16(top), TruncateTo16(left), TruncateTo16(top + size.height),
                    TruncateTo16(left + size.width)};
}

void WindowImpCocoa::SetWindowSize(Rect* out, int width, int height)
{
    objc::AutoreleaseScope pool;
    appkit::Window* w = GetNSWindow();
    if (!w) return;
    const appkit::Rect f = w->frame();
    const appkit::Rect cn = w->contentRectForFrameRect(f);
    // AppKit measures y upward from the bottom, so the origin drops by as much as the content
    // grows and the top edge stays put. A frame at y 300, 222 high with 200 of content, asked for
    // 250, goes to y 250 and height 272; its top is 522 before and after.
    const appkit::Rect next{{f.origin.x, f.origin.y - (height - cn.size.height)},
                            {double(width), height + (f.size.height - cn.size.height)}};
    w->setFrame_display_animate(next, true, true);
    // Taken from the window after the change, so it shows the size really reached rather than the
    // one asked for.
    if (out) *out = NSRectToRect(w->frame(), appkit::Rect{}, 1);
}

void WindowImpCocoa::SetWindowResizeLimits()
{
    objc::AutoreleaseScope pool;
    appkit::Window* w = GetNSWindow();
    Window* pane = mController ? mController->oxWindow() : nullptr;
    if (!w) return;
    // The rectangle holds sizes, not a place: left and top are the smallest width and height,
    // right and bottom the largest. These are the defaults that the pane's RestrictSize may
    // change.
    Rect limits{64, 64, 3200, 3200};
    if (pane) pane->RestrictSize(limits);
    w->setMinSize({double(limits.left), double(limits.top)});
    w->setMaxSize({double(limits.right), double(limits.bottom)});
}

void WindowImpCocoa::startDragOperation(DragItemObject* item)
{
    if (mController) mController->startDragOperation(item);
}

void WindowImpCocoa::hasFinishedOpen()
{
    if (mController) mController->hasFinishedOpen();
}

// The result comes from a plain new, so whoever takes it over has to delete it.
WindowImp* MakeWindowImpCocoa(Window* window, const string& title, Rect bounds, int32_t type, unsigned char closeBox,
                              int layer, unsigned char resizable, unsigned char zoomBox, unsigned char minimizeBox)
{
    return new WindowImpCocoa(window, title, bounds, type, closeBox, layer, resizable, zoomBox, minimizeBox);
}
