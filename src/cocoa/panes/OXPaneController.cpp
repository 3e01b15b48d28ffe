/*
 * Connects a SubPane to its AppKit view: events come in from the view, are converted to portable
 * coordinates and key codes, and go to the pane's handlers, while frame, focus and redraw requests
 * go out to the view. The owner pointer is not retained, so removeRefs must run before the pane is
 * freed; afterwards the methods find no owner and do nothing or return a neutral value. The mouse
 * and key flags link a down event with its later drag or up. A frame set before the view has a
 * window is marked dirty and applied later by updateOXFrameIfDirty.
 */
#include "cocoa/panes/OXPaneController.h"

#include <ombrix/application.h>

#include <algorithm>
#include <cmath>

#include "app/EventFocus.h"
#include "cocoa/OXMenuController.h"
#include "cocoa/panes/CocoaConversions.h"
#include "cocoa/panes/OXNSView.h"
#include "core/startup/Startup.h"
#include "core/util/Assert.h"
#include "graphics/quartz/CocoaGraphics.h"
#include "graphics/quartz/CocoaGraphicsSimpleBacking.h"
#include "graphics/quartz/CocoaGraphicsViewBacking.h"
#include "platform/appkit/TabView.h"
#include "platform/appkit/Window.h"
#include "platform/objc/NotificationCenter.h"
#include "platform/objc/Send.h"
#include "windows/controls/ContextualMenus.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/cursors/MouseCursor.h"
#include "windows/menus/RunMenuItem.h"
#include "windows/panes/CocoaPaneDelegate.h"
#include "windows/panes/SubPane.h"
#include "windows/panes/WindowPane.h"

namespace objc = platform::objc;
namespace appkit = platform::appkit;
using objc::BOOL;
using objc::NO;
using objc::YES;

namespace {

constexpr const char* kSource = "Common/Cocoa/OXPaneController";

// Lower edges count as inside and upper edges as outside, so two views that touch do not both
// claim a point on the shared edge. For a view from 0 to 100, x = 0 is in and x = 100 is out.
bool InsideBounds(const appkit::Rect& r, appkit::Point p)
{
    return p.x >= r.MinX() && p.x < r.MaxX() && p.y >= r.MinY() && p.y < r.MaxY();
}

} // namespace

// The event travels as the notification's object. Every registered controller receives it in
// mouseMoved, which sorts out whether the event concerns its own view.
void PostMouseMovedNotification(appkit::Event* event)
{
    objc::NotificationCenter::defaultCenter()->postNotificationName(kOXMouseMovedNotify, event);
}

objc::Ref<OXPaneController> OXPaneController::Make() { return objc::Ref<OXPaneController>::Adopt(new OXPaneController); }

objc::Ref<OXPaneController> OXPaneController::MakeWithOwner(SubPane* owner)
{
    objc::Ref<OXPaneController> controller = Make();
    controller->setOwner(owner);
    return controller;
}

// Stores the view directly instead of through setView, so a control's target and action stay as
// they are. The tracking rectangle comes last because it is placed on the stored view.
objc::Ref<OXPaneController> OXPaneController::MakeWithControl(View* view, SubPane* owner)
{
    objc::Ref<OXPaneController> controller = Make();
    controller->mView = objc::Ref<View>::Retain(view);
    controller->setOwner(owner);
    controller->InstallTrackingRect();
    return controller;
}

// The tracking rectangle has to go while mView is still set, since it is removed through the view
// and names this object as its owner. An owner still present means removeRefs has not run, so the
// observer is removed here.
OXPaneController::~OXPaneController()
{
    RemoveTrackingRect();
    if (mSubPane) objc::NotificationCenter::defaultCenter()->removeObserver(this);
    mSubPane = nullptr;
    mView = nullptr;
    // Normally let go in removeRefs; plain menu items have no handlers to run.
    RuntimeUnlockObject(AsObject(mOXContextualMenu));
    RuntimeUnlockObject(AsObject(mShownContextualMenu));
    mOXContextualMenu = mShownContextualMenu = nullptr;
}

void OXPaneController::setOwner(SubPane* owner)
{
    // Gaining an owner ends plugin mode, and setView hooks up a control's action only outside that
    // mode, so the owner should be set before the view. Passing null leaves the mode alone.
    mSubPane = owner;
    if (owner) mPlugin = false;
}

// Cuts the link to the pane and ends the mutual retain between controller and view. The view
// itself stays in mView.
void OXPaneController::removeRefs()
{
    // The pane is going: a message still under way (a click whose handler
    // closed the window) finds no owner rather than a freed one.
    if (mSubPane) objc::NotificationCenter::defaultCenter()->removeObserver(this);
    mSubPane = nullptr;
    setOXContextualMenu(nullptr);
    // The member is cleared before the unlock, so code that runs while the item is released does
    // not find a pointer to it.
    RunMenuItem* shown = mShownContextualMenu;
    mShownContextualMenu = nullptr;
    RuntimeUnlockObject(AsObject(shown));
    // The view may hold the last reference to this controller, so clearing its delegate can delete
    // this object. It therefore has to be the last step, with no member touched afterwards; the
    // same goes for the setDelegate: message below.
    if (auto* view = dynamic_cast<OXNSView*>(mView.get())) return view->setDelegate(nullptr);
    // A control view keeps its controller the same way.
    static const objc::SEL kSetDelegate = objc::SelectorFromString("setDelegate:");
    if (mView && mView->respondsToSelector(kSetDelegate)) objc::Send<void>(mView.get(), kSetDelegate, static_cast<objc::Object*>(nullptr));
}

appkit::Control* OXPaneController::ControlView() const { return dynamic_cast<appkit::Control*>(mView.get()); }

objc::Object* OXPaneController::control() const { return ControlView(); }

// A view that is not a control is left unchanged.
void OXPaneController::setEnable(BOOL enable)
{
    if (appkit::Control* control = ControlView()) control->setEnabled(enable != 0);
}

// The runtime control must already be attached to the pane, or nothing is registered. Panes that
// do not need mouse events are left out, which spares them a call for each mouse move.
void OXPaneController::registerForMouseTracking()
{
    if (!mSubPane || !mSubPane->mRunControl || !mSubPane->NeedsMouseEvents()) return;
    static const objc::SEL kMoved = objc::SelectorFromString("mouseMoved:");
    objc::NotificationCenter::defaultCenter()->addObserver(this, kMoved, kOXMouseMovedNotify, nullptr);
}

void OXPaneController::InstallTrackingRect()
{
    // Covers the bounds as they are at this moment, and the returned tag is kept for removal.
    if (mView) trackingRect = mView->addTrackingRect(mView->bounds(), this, nullptr, false);
}

void OXPaneController::RemoveTrackingRect()
{
    // A tag of 0 means no rectangle is installed, so calling this twice does no harm.
    if (mView && trackingRect) mView->removeTrackingRect(trackingRect);
    trackingRect = 0;
}

void OXPaneController::setView(objc::Object* object)
{
    auto* view = dynamic_cast<View*>(object);
    // Must precede the change of mView, because the tag belongs to the old view. An object that is
    // not a View then leaves the controller without one, and InstallTrackingRect does nothing.
    RemoveTrackingRect();
    mView = objc::Ref<View>::Retain(view);
    // A control sends its action to its pane's controller.
    static const objc::SEL kPerformClick = objc::SelectorFromString("performClick:");
    if (appkit::Control* control = ControlView(); control && !mPlugin) {
        control->setTarget(this);
        control->setAction(kPerformClick);
    }
    InstallTrackingRect();
}

// Shared by addSubView and setParentView; the line argument only feeds the error alert. A null
// parent or view makes it do nothing.
void OXPaneController::MoveViewInto(View* parent, View* view, long line)
{
    if (!parent || !view) return;
    // A tab view takes the view on the page of the owner's panel index.
    if (auto* tabs = dynamic_cast<appkit::TabView*>(parent); tabs && mSubPane && mSubPane->mTabPanelIndex > 0) {
        // Panel indexes count from 1 and tab items from 0, so panel 2 is item 1. An index of 0 or
        // less skips this branch and puts the view straight into the tab view.
        appkit::TabViewItem* item = tabs->tabViewItemAtIndex(mSubPane->mTabPanelIndex - 1);
        if (!item || !item->view()) {
            DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "Common/Cocoa/OXPaneController", line, "false",
                                     "Can not add a veiw to a tab that does not exist.");
            return;
        }
        parent = item->view();
    }
    parent->addSubview(view);
    // The frame is worked out again from the pane's bounds, as it is expressed in the coordinates
    // of the superview that has just changed.
    if (mSubPane) setOXFrame(&mSubPane->mBounds);
}

// The object goes into the view of the owner's parent pane, not into this controller's view. If
// the owner, its parent, the delegate or the parent's view is missing, nothing is added.
void OXPaneController::addSubView(objc::Object* object)
{
    SubPane* parent = mSubPane ? mSubPane->GetParent() : nullptr;
    auto* parentView = parent && parent->mCocoaDelegate ? dynamic_cast<View*>(parent->mCocoaDelegate->GetView()) : nullptr;
    MoveViewInto(parentView, dynamic_cast<View*>(object), 644);
}

void OXPaneController::setParentView(objc::Object* parent)
{
    if (!mView) return;
    // Leaving the superview drops that view's hold on ours, so a reference is kept across the
    // move. With a null parent the view is taken out and stays out.
    objc::Ref<View> keep = mView;
    mView->removeFromSuperview();
    MoveViewInto(dynamic_cast<View*>(parent), mView.get(), 608);
}

// Each call makes a new graphics object that draws through the view. The cast to Graphics* before
// the pointer becomes void* matters: a receiver must turn it back into exactly that type, as the
// base may lie at another address.
void* OXPaneController::graphics()
{
    if (!mView || !mSubPane) return nullptr;
    return static_cast<Graphics*>(new CocoaGraphics(mSubPane, new CocoaGraphicsViewBacking(mView.get())));
}

// Measures from the pane's left and bottom edges with y growing upward. In a pane with left 10 and
// bottom 200, a rectangle with left 30, top 50, right 80 and bottom 90 becomes origin (20, 110),
// size 50 by 40.
appkit::Rect OXPaneController::convertRectToView(const Rect* r) const
{
    if (!r || !mSubPane) return {};
    const Rect& b = mSubPane->mBounds;
    return appkit::Rect{{double(r->left) - b.left, double(b.bottom) - r->bottom},
                        {double(r->right) - r->left, double(r->bottom) - r->top}};
}

// Same rule as for rectangles: with left 10 and bottom 200, the point h 30, v 50 becomes (20,
// 150).
appkit::Point OXPaneController::convertPointToView(const Point* p) const
{
    if (!p || !mSubPane) return {};
    return {double(p->h) - mSubPane->mBounds.left, double(mSubPane->mBounds.bottom) - p->v};
}

void OXPaneController::setOXFrame(const Rect* rect)
{
    if (!rect || !mView) return;
    appkit::Window* window = mView->window();
    if (!window || !window->contentView()) {
        // Without a window there is no content view to flip within. The rectangle itself is not
        // kept; the later update reads the pane's bounds instead.
        mOXFrameDirty = true;
        return;
    }
    View* content = window->contentView();
    appkit::Rect r = FlipNSRectForRect(MakeNSRectFromRect(*rect, 0), content->frame());
    if (mView.get() == content) return;  // the content view fills its window
    View* super = mView->superview();
    // The flipped rectangle is in the content view's coordinates, while a frame is relative to the
    // superview, so a nested view needs this conversion.
    if (super && super != content) r = super->convertRectFromView(r, content);
    // Through setFrame:, where a control applies its frame rule.
    setFrame(r);
}

void OXPaneController::updateOXFrameIfDirty()
{
    if (!mOXFrameDirty || !mSubPane) return;
    // Cleared before the call because setOXFrame sets it again when there is still no window;
    // clearing it afterwards would lose that request.
    mOXFrameDirty = false;
    setOXFrame(&mSubPane->mBounds);
}

void OXPaneController::setFrame(appkit::Rect frame)
{
    if (mView) mView->setFrame(frame);
}

void OXPaneController::setHidden(BOOL hidden)
{
    if (mView) mView->setHidden(hidden != 0);
}

// The argument is ignored, so passing NO also marks the view for redrawing. The two rectangle
// forms below likewise redraw the whole view.
void OXPaneController::setNeedsDisplay(BOOL)
{
    if (mView) mView->setNeedsDisplay(true);
}

void OXPaneController::setNeedsDisplayInRect(const Rect*) { setNeedsDisplay(YES); }

void OXPaneController::setNeedsDisplayInParentRect(const Rect*) { setNeedsDisplay(YES); }

void OXPaneController::setToolTip(const char* text)
{
    if (mView) mView->setToolTip(text);
}

// NO also covers the case where the view already has the focus, so it does not by itself mean that
// focusing failed.
BOOL OXPaneController::setFocus()
{
    appkit::Window* window = mView ? mView->window() : nullptr;
    if (!window || window->FirstResponderView() == mView.get()) return NO;
    setNeedsDisplay(YES);
    return window->makeFirstResponder(mView.get()) ? YES : NO;
}

// Brings the pane focus in line with AppKit's. If the focused pane already shows this view,
// SetFocusPane is not called again and no redraw is requested.
BOOL OXPaneController::becomeFirstResponderToDelegate()
{
    SubPane* focus = GetFocusPane(false);
    objc::Object* focusView = focus && focus->mCocoaDelegate ? focus->mCocoaDelegate->GetView() : nullptr;
    if (focusView && focusView == mView.get()) return YES;
    if (mSubPane) SetFocusPane(mSubPane);
    setNeedsDisplay(YES);
    return YES;
}

// The menu arrives indirectly: the contextual click runs the pane's code, which may store an item
// through setOXContextualMenu, and the item is read back once the call returns. No stored item
// means no menu.
objc::Object* OXPaneController::menuForEventToDelegate(Event*)
{
    if (!mSubPane) {
        DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, kSource, 403, "[self owner]", "No subpane for OXPaneController");
        return nullptr;
    }
    if (!mSubPane->mRunControl) {
        DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, kSource, 412, "oxControl", "No RuntimeControl for OXPaneController");
        return nullptr;
    }
    const Point p = MouseInWindow();
    // Emptied first so that an item left from an earlier click cannot pass for the answer to this
    // one.
    setOXContextualMenu(nullptr);
    controlContextualClickOnRectControl(mSubPane ? mSubPane->mRunControl : nullptr, p.h, p.v);
    if (!mOXContextualMenu) return nullptr;
    OXMenuController* controller = OXMenuController::ControllerOf(mOXContextualMenu);
    appkit::Menu* submenu = controller && controller->nsMenuItem() ? controller->nsMenuItem()->submenu() : nullptr;
    // The item stays held while its menu is up; the choice reaches this
    // controller.
    RuntimeObject* shown = AsObject(mOXContextualMenu);
    // The new item is locked before the old one is unlocked; if both are the same item, its count
    // cannot drop to zero in between.
    RuntimeLockObject(shown);
    RuntimeUnlockObject(AsObject(mShownContextualMenu));
    mShownContextualMenu = mOXContextualMenu;
    // Points the menu's items at this controller, so a choice comes back through
    // contextualMenuClick.
    if (controller) controller->recursiveSetTarget_action_oxUserData(this, objc::SelectorFromString("contextualMenuClick:"), nullptr);
    // Releases only the lock held by this slot; the one taken above for mShownContextualMenu keeps
    // the item alive.
    setOXContextualMenu(nullptr);
    return submenu;
}

// Takes a lock on the new item and gives up the one on the old. Setting the same item again
// changes nothing, and the member already holds the new value when the old item is released.
void OXPaneController::setOXContextualMenu(void* menu)
{
    RunMenuItem* next = static_cast<RunMenuItem*>(menu);
    if (next == mOXContextualMenu) return;
    RuntimeLockObject(AsObject(next));
    RunMenuItem* previous = mOXContextualMenu;
    mOXContextualMenu = next;
    RuntimeUnlockObject(AsObject(previous));
}

void OXPaneController::contextualMenuClick(objc::Object* sender)
{
    // The class check is what makes the static_cast below valid, since the sender arrives as a
    // plain Object.
    if (!sender || !sender->isKindOfClass(OXMenuController::StaticClass())) return;
    RunMenuItem* item = static_cast<RunMenuItem*>(static_cast<OXMenuController*>(sender)->oxMenuItem());
    // After removeRefs there is no owner, so a choice made in a menu that outlived its pane is
    // dropped.
    if (!item || !mSubPane || !mSubPane->mRunControl) return;
    controlHandleMenuSelection(&mSubPane->mRunControl->header, AsObject(item));
}

// Reads where the pointer is now, not where an event took place, and gives (0, 0) without a
// window. Point holds v first, hence y before x: in an unflipped content view 300 high, (120.7,
// 80.5) flips to y 219.5 and gives v 219, h 120.
Point OXPaneController::MouseInWindow() const
{
    appkit::Window* window = mView ? mView->window() : nullptr;
    if (!window || !window->contentView()) return Point{0, 0};
    View* content = window->contentView();
    appkit::Point p = window->mouseLocationOutsideOfEventStream();
    if (!content->isFlipped()) p = FlipNSPointForRect(p, content->frame());
    return Point{TruncateTo16(p.y), TruncateTo16(p.x)};
}

// The stored flag decides whether the following drags and the mouse up reach the pane. The click
// may close the window and clear mSubPane, so the pane is not touched after HandleClick; the
// router's reference keeps this controller alive meanwhile.
BOOL OXPaneController::mouseDownToDelegate(Event* event)
{
    if (!mSubPane) return NO;
    const Point p = MouseInWindow();
    const bool handled = mSubPane->HandleClick(p.h, p.v, NSKeyMaskToCarbonKeyMask(event->modifierFlags()));
    setMouseHandled(handled);
    return handled ? YES : NO;
}

// Answers YES once the pane has been told, whatever the pane does with it.
BOOL OXPaneController::mouseUpToDelegate(Event*)
{
    if (!mMouseHandled || !mSubPane) return NO;
    const Point p = MouseInWindow();
    mSubPane->HandleMouseUp(p.h, p.v);
    return YES;
}

BOOL OXPaneController::mouseDraggedToDelegate(Event* event)
{
    if (!mMouseHandled || !mSubPane) return YES;
    appkit::Window* window = mView ? mView->window() : nullptr;
    if (!window || !window->contentView()) return YES;
    // Uses the event's own location, so each drag step reports the place where it happened even if
    // the pointer has since moved on.
    const appkit::Point p = FlipNSPointForRect(event->locationInWindow(), window->contentView()->frame());
    mSubPane->HandleMouseDrag(TruncateTo16(p.x), TruncateTo16(p.y));
    return YES;
}

BOOL OXPaneController::scrollWheelToDelegate(Event* event)
{
    if (!mSubPane) return NO;
    const Point p = MouseInWindow();
    // Reverses the sign and truncates toward zero: 1.7 gives -1, -2.5 gives 2 and 0.4 gives 0. NaN
    // and infinities give 0, and the clamp keeps the value within a 32-bit long, where negating it
    // cannot overflow.
    auto delta = [](double d) { return std::isfinite(d) ? -long(std::clamp(d, -2147483647.0, 2147483647.0)) : 0L; };
    return mSubPane->HandleEventMouseWheel(p.h, p.v, delta(event->deltaX()), delta(event->deltaY())) ? YES : NO;
}

// The pane is asked first, then its window if the pane declines. The result is kept in
// mKeyHandled, which keyUpToDelegate consults.
BOOL OXPaneController::keyDownToDelegate(Event* event)
{
    mKeyHandled = false;
    if (!mSubPane) return NO;
    const int modifiers = NSKeyMaskToCarbonKeyMask(event->modifierFlags());
    const unsigned keyCode = event->keyCode();
    const uint32_t ch = FirstCharacter(event->characters());
    // A key handler may close the window, so this object is retained and the pane is reached
    // through the watcher from then on; watcher.pane is tested before each further use.
    objc::Ref<OXPaneController> keep = objc::Ref<OXPaneController>::Retain(this);
    SubPaneWatcher watcher(mSubPane);
    // Text beyond ASCII goes whole, as UTF-8 text, to the pane and then its window.
    if (ch > 127 && !IsFunctionKeyCharacter(ch)) {
        mKeyHandled = mSubPane->HandleUnicodeInput(long(ch), long(keyCode & 0xFF), short(modifiers));
        if (!mKeyHandled && watcher.pane)
            if (Window* window = GetSubPaneWindow(watcher.pane); window && window != watcher.pane)
                mKeyHandled = window->HandleUnicodeInput(long(ch), long(keyCode & 0xFF), short(modifiers));
        return mKeyHandled ? YES : NO;
    }
    // Plain ASCII and function keys come this way, with function-key characters mapped to their
    // Carbon codes for the pane.
    mKeyHandled = mSubPane->HandleKeyPress(NSCharacterToCarbonCharater(ch), uint8_t(keyCode & 0xFF), short(modifiers));
    if (!mKeyHandled && watcher.pane) {
        // The window gets the character's low byte, not the mapped code the pane got. With Shift
        // down, 25 is handed on as 9, and the shift bit stays in the modifiers.
        uint8_t raw = uint8_t(ch & 0xFF);
        if (raw == 25 && (event->modifierFlags() & appkit::kShiftKeyMask)) raw = 9;
        // When the pane is itself the window it has already declined the key, so it is not asked a
        // second time.
        if (Window* window = GetSubPaneWindow(watcher.pane); window && window != watcher.pane)
            mKeyHandled = window->HandleKeyPress(raw, uint8_t(keyCode & 0xFF), short(modifiers));
    }
    return mKeyHandled ? YES : NO;
}

// Goes to the pane only if the matching key down was handled. Afterwards the flag holds the answer
// to the key up.
BOOL OXPaneController::keyUpToDelegate(Event* event)
{
    if (!mKeyHandled || !mSubPane) {
        mKeyHandled = false;
        return NO;
    }
    const uint32_t ch = FirstCharacter(event->characters());
    mKeyHandled = mSubPane->HandleKeyUp(long(ch), long(event->keyCode()),
                                        short(NSKeyMaskToCarbonKeyMask(event->modifierFlags())));
    return mKeyHandled ? YES : NO;
}

// Ignored unless the window is the key window. When the pane declines, the event is offered to the
// superview if that is an OXNSView.
void OXPaneController::mouseEntered(Event* event)
{
    appkit::Window* window = mView ? mView->window() : nullptr;
    if (!window || !window->isKeyWindow() || !mSubPane) return;
    // Held in a local because the pane's handler may change mView, and the superview is looked up
    // after it returns.
    objc::Ref<View> view = mView;
    if (!mSubPane->HandleEventMouseEnter())
        if (auto* next = dynamic_cast<OXNSView*>(view->superview())) next->mouseEntered(event);
}

void OXPaneController::mouseExited(Event* event)
{
    appkit::Window* window = mView ? mView->window() : nullptr;
    if (!window || !window->isKeyWindow() || !mSubPane) return;
    objc::Ref<View> view = mView;
    if (!mSubPane->HandleEventMouseExited())
        if (auto* next = dynamic_cast<OXNSView*>(view->superview())) next->mouseExited(event);
}

// The notification reaches controllers of all windows, so events for another window or outside
// this view's bounds are dropped. The pane gets coordinates local to the view, unlike the window
// coordinates of the click handlers.
void OXPaneController::mouseMoved(objc::Object* object)
{
    auto* notification = dynamic_cast<objc::Notification*>(object);
    auto* event = notification ? dynamic_cast<Event*>(notification->object()) : nullptr;
    if (!event || !mView || !mSubPane || mView->window() != dynamic_cast<appkit::Window*>(event->window())) return;
    // A null source view means the point is in window coordinates.
    appkit::Point p = mView->convertPointFromView(event->locationInWindow(), nullptr);
    if (!InsideBounds(mView->bounds(), p)) return;
    if (!mView->isFlipped()) p = FlipNSPointForRect(p, mView->frame());
    mSubPane->HandleEventMouseMoved(TruncateTo16(p.x), TruncateTo16(p.y));
}

// Draws nothing until the pane has opened. A temporary graphics object wraps the current context
// for the length of Redraw.
void OXPaneController::drawRectToDelegate(appkit::Rect)
{
    if (!mOpened || !mSubPane || !mView) return;
    // Redraw runs pane code that may drop this controller, and mView is still needed afterwards.
    objc::Ref<OXPaneController> keep = objc::Ref<OXPaneController>::Retain(this);
    platform::quartz::AffineTransform transform;
    // Turns y into height - y, so the pane can draw from the top down: in a view 100 high, 0 maps
    // to 100 and 30 to 70. A flipped view already runs that way and keeps the identity.
    if (!mView->isFlipped())
        transform = platform::quartz::AffineTransform::Concat(
            platform::quartz::AffineTransform::MakeTranslation(0, -mView->bounds().size.height),
            platform::quartz::AffineTransform::MakeScale(1, -1));
    auto* context = platform::quartz::GraphicsContext::currentContext();
    appkit::Window* window = mView->window();
    const platform::quartz::Color clear = window ? window->backgroundColor() : platform::quartz::Color::White();
    auto* graphics = new CocoaGraphics(mSubPane, new CocoaGraphicsSimpleBacking(context, transform, clear));
    mSubPane->Redraw(graphics);
    // A context the pane kept during Redraw draws into the view afterwards.
    delete graphics->SetBacking(new CocoaGraphicsViewBacking(mView.get()));
    graphics->Release();
}

// An application-wide cursor takes precedence: while one is set, no cursor rectangle is added for
// the pane.
void OXPaneController::resetCursorRectsToDelegate()
{
    if (gApplicationObject && reinterpret_cast<ApplicationObject*>(gApplicationObject)->MouseCursor) return;
    if (!mSubPane || !mSubPane->mCursor || !mView) return;
    // The pointer is first taken as an Object so that the dynamic_cast below can check it; an
    // object of another class becomes a null cursor.
    auto* cursor = static_cast<platform::objc::Object*>(mSubPane->mCursor->cursor());
    mView->addCursorRect(mView->bounds(), dynamic_cast<appkit::Cursor*>(cursor));
}

// Other code finds these methods by their strings at run time: a control's action is
// "performClick:", the observer uses "mouseMoved:" and menu items send "contextualMenuClick:". A
// name changed here alone still compiles but is no longer found.
OX_OBJC_DEFINE_CLASS(OXPaneController, "OXPaneController");
OX_OBJC_METHOD(OXPaneController, "owner", &OXPaneController::ownerPointer);
OX_OBJC_METHOD(OXPaneController, "removeRefs", &OXPaneController::removeRefs);
OX_OBJC_METHOD(OXPaneController, "constructionCompleted", &OXPaneController::constructionCompleted);
OX_OBJC_METHOD(OXPaneController, "registerForMouseTracking", &OXPaneController::registerForMouseTracking);
OX_OBJC_METHOD(OXPaneController, "hasFinishedOpen", &OXPaneController::hasFinishedOpen);
OX_OBJC_METHOD(OXPaneController, "view", &OXPaneController::viewObject);
OX_OBJC_METHOD(OXPaneController, "control", &OXPaneController::control);
OX_OBJC_METHOD(OXPaneController, "setView:", &OXPaneController::setView);
OX_OBJC_METHOD(OXPaneController, "addSubView:", &OXPaneController::addSubView);
OX_OBJC_METHOD(OXPaneController, "setParentView:", &OXPaneController::setParentView);
OX_OBJC_METHOD(OXPaneController, "graphics", &OXPaneController::graphics);
OX_OBJC_METHOD(OXPaneController, "convertRectToView:", &OXPaneController::convertRectToView);
OX_OBJC_METHOD(OXPaneController, "convertPointToView:", &OXPaneController::convertPointToView);
OX_OBJC_METHOD(OXPaneController, "setOXFrame:", &OXPaneController::setOXFrame);
OX_OBJC_METHOD(OXPaneController, "updateOXFrameIfDirty", &OXPaneController::updateOXFrameIfDirty);
OX_OBJC_METHOD(OXPaneController, "setFrame:", &OXPaneController::setFrame);
OX_OBJC_METHOD(OXPaneController, "setEnable:", &OXPaneController::setEnable);
OX_OBJC_METHOD(OXPaneController, "setHidden:", &OXPaneController::setHidden);
OX_OBJC_METHOD(OXPaneController, "setNeedsDisplay:", &OXPaneController::setNeedsDisplay);
OX_OBJC_METHOD(OXPaneController, "setNeedsDisplayInRect:", &OXPaneController::setNeedsDisplayInRect);
OX_OBJC_METHOD(OXPaneController, "setNeedsDisplayInParentRect:", &OXPaneController::setNeedsDisplayInParentRect);
OX_OBJC_METHOD(OXPaneController, "setToolTip:", &OXPaneController::setToolTip);
OX_OBJC_METHOD(OXPaneController, "setFocus", &OXPaneController::setFocus);
OX_OBJC_METHOD(OXPaneController, "becomeFirstResponderToDelegate", &OXPaneController::becomeFirstResponderToDelegate);
OX_OBJC_METHOD(OXPaneController, "resignFirstResponderToDelegate", &OXPaneController::resignFirstResponderToDelegate);
OX_OBJC_METHOD(OXPaneController, "setOXContextualMenu:", &OXPaneController::setOXContextualMenu);
OX_OBJC_METHOD(OXPaneController, "oxContextualMenu", &OXPaneController::oxContextualMenu);
OX_OBJC_METHOD(OXPaneController, "menuForEventToDelegate:", &OXPaneController::menuForEventToDelegate);
OX_OBJC_METHOD(OXPaneController, "contextualMenuClick:", &OXPaneController::contextualMenuClick);
// OXEventAssistant sends "mouseHanlded" and "keyHanlded" in exactly this spelling to controllers
// of other classes, so both sides must change together.
OX_OBJC_METHOD(OXPaneController, "mouseHanlded", &OXPaneController::mouseHanlded);
OX_OBJC_METHOD(OXPaneController, "keyHanlded", &OXPaneController::keyHanlded);
OX_OBJC_METHOD(OXPaneController, "setMouseHandled:", &OXPaneController::setMouseHandled);
OX_OBJC_METHOD(OXPaneController, "setKeyHandled:", &OXPaneController::setKeyHandled);
OX_OBJC_METHOD(OXPaneController, "mouseDownToDelegate:", &OXPaneController::mouseDownToDelegate);
OX_OBJC_METHOD(OXPaneController, "mouseUpToDelegate:", &OXPaneController::mouseUpToDelegate);
OX_OBJC_METHOD(OXPaneController, "mouseDraggedToDelegate:", &OXPaneController::mouseDraggedToDelegate);
OX_OBJC_METHOD(OXPaneController, "scrollWheelToDelegate:", &OXPaneController::scrollWheelToDelegate);
OX_OBJC_METHOD(OXPaneController, "keyDownToDelegate:", &OXPaneController::keyDownToDelegate);
OX_OBJC_METHOD(OXPaneController, "keyUpToDelegate:", &OXPaneController::keyUpToDelegate);
OX_OBJC_METHOD(OXPaneController, "mouseEntered:", &OXPaneController::mouseEntered);
OX_OBJC_METHOD(OXPaneController, "mouseExited:", &OXPaneController::mouseExited);
OX_OBJC_METHOD(OXPaneController, "mouseMoved:", &OXPaneController::mouseMoved);
OX_OBJC_METHOD(OXPaneController, "drawRectToDelegate:", &OXPaneController::drawRectToDelegate);
OX_OBJC_METHOD(OXPaneController, "resetCursorRectsToDelegate", &OXPaneController::resetCursorRectsToDelegate);
OX_OBJC_METHOD(OXPaneController, "performClick:", &OXPaneController::performClick);
OX_OBJC_METHOD(OXPaneController, "addDropType:", &OXPaneController::addDropType);
OX_OBJC_METHOD(OXPaneController, "removeDropType:", &OXPaneController::removeDropType);
// Registered on the class, so it is called without an instance.
OX_OBJC_CLASS_METHOD(OXPaneController, "dragAction:", &OXPaneController::dragAction);
OX_OBJC_METHOD(OXPaneController, "draggingEntered:", &OXPaneController::draggingEntered);
OX_OBJC_METHOD(OXPaneController, "draggingExited:", &OXPaneController::draggingExited);
OX_OBJC_METHOD(OXPaneController, "draggingUpdated:", &OXPaneController::draggingUpdated);
OX_OBJC_METHOD(OXPaneController, "wantsPeriodicDraggingUpdates", &OXPaneController::wantsPeriodicDraggingUpdates);
OX_OBJC_METHOD(OXPaneController, "prepareForDragOperation:", &OXPaneController::prepareForDragOperation);
OX_OBJC_METHOD(OXPaneController, "performDragOperation:", &OXPaneController::performDragOperation);
