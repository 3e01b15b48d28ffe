/*
 * Passes AppKit's window and view callbacks to one pane. The constructor makes the controller the
 * delegate of the window and of a new content view; removeRefs cuts part of that link and the
 * destructor the rest. Callbacks that reach the pane test mOXWindow first, since it can turn null
 * while AppKit still calls in. Handlers that use members after calling the pane hold a reference
 * to the controller meanwhile, because the pane's code may let go of it. The selector strings
 * registered at the end tie messages to these methods.
 */
#include "cocoa/windows/OXWindowController.h"

#include <ombrix/application.h>

#include <algorithm>
#include <cmath>

#include "cocoa/OXMenuController.h"
#include "cocoa/panes/CocoaConversions.h"
#include "cocoa/panes/OXNSView.h"
#include "cocoa/textfields/FieldEditor.h"
#include "cocoa/panes/OXPaneController.h"
#include "core/startup/Startup.h"
#include "core/util/Assert.h"
#include "graphics/quartz/CocoaGraphics.h"
#include "graphics/quartz/CocoaGraphicsSimpleBacking.h"
#include "graphics/quartz/CocoaGraphicsViewBacking.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Screen.h"
#include "platform/objc/NotificationCenter.h"
#include "windows/controls/ContextualMenus.h"
#include "windows/cursors/MouseCursor.h"
#include "windows/menus/RunMenuItem.h"
#include "windows/panes/WindowPane.h"
#include "windows/views/RuntimeViewWindow.h"

namespace objc = platform::objc;
namespace appkit = platform::appkit;
using objc::BOOL;
using objc::NO;
using objc::YES;

namespace {

constexpr const char* kSource = "Common/Cocoa/OXWindowController";

// As the mouse is in a rectangle: an unflipped view holds its top edge, not its bottom one.
bool InsideBounds(const appkit::Rect& r, appkit::Point p, bool flipped)
{
    // The open edge changes sides so that the flipped result stays in range: in a 100-high
    // unflipped view y 100 is inside and becomes row 0, while y 0 is outside, as it would become
    // row 100, one past the last. In x the left edge is in and the right one out either way.
    return p.x >= r.MinX() && p.x < r.MaxX() && (flipped ? p.y >= r.MinY() && p.y < r.MaxY() : p.y > r.MinY() && p.y <= r.MaxY());
}

// Types whose closing ends a modal session in windowWillClose. A modal type missing here would
// close without stopModal being called.
bool IsModalType(int32_t type) { return type == 2 || type == 3 || type == 5; }

} // namespace

objc::Ref<OXWindowController> OXWindowController::Make(appkit::Window* window, Window* pane)
{
    return objc::Ref<OXWindowController>::Adopt(new OXWindowController(window, pane));
}

OXWindowController::OXWindowController(appkit::Window* window, Window* pane)
    : WindowController(window), mOXWindow(pane)
{
    if (!window) return;
    window->setDelegate(this);
    const appkit::Rect frame = window->contentView()
                                   ? window->contentView()->frame()
                                   : appkit::Rect{{0, 0}, window->contentSize()};
    objc::Ref<OXNSView> content = OXNSView::Make(frame, false);
    content->setDelegate(this);
    window->setContentView(content.get());
    // The destructor needs the tag to take the rectangle off again, since the rectangle names this
    // controller as its owner.
    mTrackingRectTag = content->addTrackingRect(content->bounds(), this, nullptr, false);
}

// Clears each delegate only if it is still this controller, so one set later by other code stays.
// The tracking rectangle, the notification observer and the window's delegate are undone here and
// not in removeRefs; otherwise they would go on pointing at a deleted object.
OXWindowController::~OXWindowController()
{
    DropContextualMenu();  // normally done by removeRefs
    mOXWindow = nullptr;
    appkit::View* content = ContentView();
    if (auto* view = dynamic_cast<OXNSView*>(content)) {
        if (view->delegate() == this) view->setDelegate(nullptr);
    }
    mFieldEditor = nullptr;
    if (content && mTrackingRectTag) content->removeTrackingRect(mTrackingRectTag);
    objc::NotificationCenter::defaultCenter()->removeObserver(this);
    if (appkit::Window* w = window(); w && w->delegate() == this) w->setDelegate(nullptr);
}

// Cuts the controller off from its pane while the controller itself may live on. The window's
// delegate and the tracking rectangle stay in place, so AppKit can still call in, and the tests of
// mOXWindow then turn those calls away.
void OXWindowController::removeRefs()
{
    DropContextualMenu();
    mOXWindow = nullptr;
    if (auto* view = dynamic_cast<OXNSView*>(ContentView()); view && view->delegate() == this) view->setDelegate(nullptr);
}

appkit::View* OXWindowController::ContentView() const { return window() ? window()->contentView() : nullptr; }

objc::Object* OXWindowController::view() const { return ContentView(); }

Rect OXWindowController::oxBounds() const
{
    appkit::View* content = ContentView();
    if (!content) return Rect{0, 0, 0, 0};
    return FlipRectForRect(MakeRectFromNSRect(content->bounds(), 0), content->bounds());
}

Rect OXWindowController::oxBoundsInScreenCoordinates() const
{
    appkit::Window* w = window();
    if (!w) return Rect{0, 0, 0, 0};
    // The content's top left on the server is already global top-left.
    const appkit::Rect c = w->ContentOnServer();
    // The order is top, left, bottom, right. Origin and size are added before the cut to 16 bits,
    // so their fractions count together: an origin y of 10.6 and a height of 20.6 give top 10 and
    // bottom 31, not 30.
    return Rect{TruncateTo16(c.origin.y), TruncateTo16(c.origin.x), TruncateTo16(c.origin.y + c.size.height),
                TruncateTo16(c.origin.x + c.size.width)};
}

void* OXWindowController::graphics()
{
    appkit::View* content = ContentView();
    if (!content || !mOXWindow) return nullptr;
    // The cast to Graphics comes before the pointer turns into void, because the receiver can only
    // cast back to the type that went in.
    return static_cast<Graphics*>(new CocoaGraphics(mOXWindow, new CocoaGraphicsViewBacking(content)));
}

void OXWindowController::hasFinishedOpen()
{
    mOpened = true;
    objc::Ref<OXWindowController> keep = objc::Ref<OXWindowController>::Retain(this);
    // A window that became key earlier got no Activate, as windowDidBecomeKey waits for mOpened,
    // so it is made up for here. The redraw request below does the same for drawing that was
    // skipped.
    if (mOXWindow && window() && window()->isKeyWindow()) mOXWindow->Activate();
    if (appkit::View* content = ContentView()) content->setNeedsDisplay(true);
}

void OXWindowController::setFrame(NSRect)
{
    DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, kSource, 485, "false", "This method should not be getting called");
}

void OXWindowController::setOXFrame(const Rect*)
{
    DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, kSource, 490, "false", "This method should not be getting called");
}

void OXWindowController::updateOXFrameIfDirty()
{
    DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, kSource, 496, "false", "This method should not be getting called");
}

// ---- Window delegate

BOOL OXWindowController::windowShouldClose(Object*)
{
    if (!mOXWindow) return YES;
    objc::Ref<OXWindowController> keep = objc::Ref<OXWindowController>::Retain(this);
    // The answer is inverted: true from CloseBoxClicked keeps AppKit from closing the window,
    // false lets it go on.
    return mOXWindow->CloseBoxClicked() ? NO : YES;
}

void OXWindowController::windowWillClose(Object*)
{
    if (!mOXWindow) return;
    const int32_t type = mOXWindow->mWindowType;
    // The session is stopped, or the sheet ended on its parent, before the pane is forgotten;
    // later callbacks, such as resigning key, then pass nothing on. A window of another type keeps
    // its pane here until removeRefs or the destructor.
    if (IsModalType(type)) {
        if (appkit::Application* app = appkit::Application::Shared()) app->stopModal();
        mOXWindow = nullptr;
    } else if (type == 10) {
        if (appkit::Window* w = window(); w && w->sheetParent()) w->sheetParent()->endSheet(w);
        mOXWindow = nullptr;
    }
}

void OXWindowController::windowDidBecomeKey(Object*)
{
    if (mOpened && mOXWindow) mOXWindow->Activate();
}

void OXWindowController::windowDidResignKey(Object*)
{
    if (mOXWindow) mOXWindow->Deactivate();
}

void OXWindowController::windowDidMiniaturize(Object*)
{
    if (mOXWindow) mOXWindow->Minimize();
}

void OXWindowController::windowDidDeminiaturize(Object*)
{
    if (mOXWindow) mOXWindow->Restore();
}

appkit::Size OXWindowController::windowWillResize_toSize(Object*, NSSize size)
{
    appkit::Window* w = window();
    if (mOXWindow && w) {
        const NSRect proposed{w->frame().origin, size};
        mOXWindow->Resizing(NSRectToRect(proposed, appkit::Rect{}, 1));
    }
    return size;
}

void OXWindowController::windowDidResize(Object*)
{
    if (!mOXWindow || !window()) return;
    objc::Ref<OXWindowController> keep = objc::Ref<OXWindowController>::Retain(this);
    // AppKit sends no message of its own for a finished zoom, so the state is asked for at each
    // resize. An ordinary resize therefore calls Restore and then Resized.
    if (window()->isZoomed())
        mOXWindow->Maximize();
    else
        mOXWindow->Restore();
    // Tested again because Maximize or Restore may run code that closes the window and clears the
    // pane.
    if (mOXWindow) mOXWindow->Resized();
}

void OXWindowController::windowDidMove(Object*)
{
    if (mOXWindow) mOXWindow->Moved();
}

objc::Object* OXWindowController::windowWillReturnFieldEditor_toObject(Object*, Object* client)
{
    // The shared field editor serves the text fields of text editing and
    // the combo boxes; every other object gets AppKit's default editor. A secure field is edited by
    // its own secure editor and never gets this one.
    if (!client) return nullptr;
    const std::string name = client->objcClass()->Name();
    // Text fields and combo boxes: both report their keys through it.
    if (name != "OXNSTextField" && name != "OXNSComboBox") return nullptr;
    // One editor serves the whole window and is made at the first request. The window gets a bare
    // pointer, so mFieldEditor has to hold the editor until the controller goes.
    if (!mFieldEditor) mFieldEditor = MakeFieldEditor();
    return mFieldEditor.get();
}

void OXWindowController::didEndSheet_returnCode_contextInfo(Object* sheet, long, void*)
{
    if (auto* w = dynamic_cast<appkit::Window*>(sheet)) w->orderOut(this);
}

// ---- Content view delegate

Point OXWindowController::MouseInContent() const
{
    appkit::Window* w = window();
    appkit::View* content = ContentView();
    if (!w || !content) return Point{0, 0};
    // Asks where the mouse is now instead of reading an event, so the position may be newer than
    // the event being handled.
    appkit::Point p = w->mouseLocationOutsideOfEventStream();
    // An unflipped view counts y from the bottom: in one 300 high with its frame at 0, 0, a mouse
    // at y 290.5 is 9.5 below the top and gives v 9.
    if (!content->isFlipped()) p = FlipNSPointForRect(p, content->frame());
    return Point{TruncateTo16(p.y), TruncateTo16(p.x)};
}

BOOL OXWindowController::mouseDownToDelegate(Event* event)
{
    if (!mOXWindow) return NO;
    const Point p = MouseInContent();
    const bool handled = mOXWindow->HandleClick(p.h, p.v, NSKeyMaskToCarbonKeyMask(event->modifierFlags()));
    return handled ? YES : NO;
}

BOOL OXWindowController::mouseUpToDelegate(Event*)
{
    if (!mOXWindow) return NO;
    const Point p = MouseInContent();
    mOXWindow->HandleMouseUp(p.h, p.v);
    // NO whatever the pane does with the release. A drag answers YES once there is a pane, and
    // only a click reports the pane's own result.
    return NO;
}

BOOL OXWindowController::mouseDraggedToDelegate(Event*)
{
    if (!mOXWindow) return NO;
    const Point p = MouseInContent();
    mOXWindow->HandleMouseDrag(p.h, p.v);
    return YES;
}

void OXWindowController::mouseMoved(Event* event)
{
    if (!event) return;
    objc::Ref<OXWindowController> keep = objc::Ref<OXWindowController>::Retain(this);
    // Posted before the pane is tested, so listeners also hear of moves outside the content. A
    // listener may close the window, which is why content and pane are read only afterwards.
    PostMouseMovedNotification(event);
    appkit::View* content = ContentView();
    if (!mOXWindow || !content) return;
    appkit::Point p = content->convertPointFromView(event->locationInWindow(), nullptr);
    // The test comes before the flip, because InsideBounds picks its open edge by the view's own
    // direction.
    if (!InsideBounds(content->bounds(), p, content->isFlipped())) return;
    if (!content->isFlipped()) p = FlipNSPointForRect(p, content->frame());
    mOXWindow->MouseMoved(TruncateTo16(p.x), TruncateTo16(p.y));
}

void OXWindowController::mouseEntered(Event*)
{
    if (mOXWindow && window() && window()->isKeyWindow()) mOXWindow->MouseEnter();
}

void OXWindowController::mouseExited(Event*)
{
    if (mOXWindow && window() && window()->isKeyWindow()) mOXWindow->MouseLeave();
}

BOOL OXWindowController::scrollWheel(Event* event)
{
    if (!mOXWindow || !event) return NO;
    // Infinite and not-a-number deltas count as 0, since converting them to an integer is
    // undefined. The limits are symmetric so that the negation below cannot overflow even where
    // long has 32 bits. Fractions are cut: 2.7 ends as -2, and 0.4 as 0.
    auto delta = [](double d) { return std::isfinite(d) ? long(std::clamp(d, -2147483647.0, 2147483647.0)) : 0L; };
    const long dx = -delta(event->deltaX()), dy = -delta(event->deltaY());
    const Point p = MouseInContent();
    return mOXWindow->HandleMouseWheel(p.h, p.v, dx, dy) ? YES : NO;
}

BOOL OXWindowController::keyDownToDelegate(Event* event)
{
    if (!mOXWindow || !event) return NO;
    // Character and key code are each cut to the low byte: a first character of 0xF700 arrives as
    // 0, and then only the key code tells the key.
    const uint8_t ch = uint8_t(FirstCharacter(event->characters()) & 0xFF);
    const uint8_t key = uint8_t(event->keyCode() & 0xFF);
    return mOXWindow->HandleKeyPress(ch, key, short(NSKeyMaskToCarbonKeyMask(event->modifierFlags()))) ? YES : NO;
}

void OXWindowController::drawRectToDelegate(NSRect)
{
    appkit::View* content = ContentView();
    if (!mOpened || !mOXWindow || !content) return;
    objc::Ref<OXWindowController> keep = objc::Ref<OXWindowController>::Retain(this);
    platform::quartz::AffineTransform transform;
    // Turns the view's y up into the pane's y down by a shift and then a mirror: with a height of
    // 200, y 200 goes to 0 and stays there, while y 0 goes to -200 and then to 200.
    if (!content->isFlipped())
        transform = platform::quartz::AffineTransform::Concat(
            platform::quartz::AffineTransform::MakeTranslation(0, -content->bounds().size.height),
            platform::quartz::AffineTransform::MakeScale(1, -1));
    auto* context = platform::quartz::GraphicsContext::currentContext();
    const platform::quartz::Color clear = window() ? window()->backgroundColor() : platform::quartz::Color::White();
    auto* graphics = new CocoaGraphics(mOXWindow, new CocoaGraphicsSimpleBacking(context, transform, clear));
    mOXWindow->Redraw(graphics);
    // Code called by the pane may keep the graphics object, but the context belongs to this
    // drawing pass. The context backing is therefore exchanged for one on the view and deleted,
    // and the Release below drops this method's own reference.
    delete graphics->SetBacking(new CocoaGraphicsViewBacking(content));
    graphics->Release();
}

void OXWindowController::resetCursorRectsToDelegate()
{
    // A cursor set for the whole application wins; a rectangle for the window's own cursor would
    // replace it over the content.
    if (gApplicationObject && reinterpret_cast<ApplicationObject*>(gApplicationObject)->MouseCursor) return;
    appkit::View* content = ContentView();
    if (!mOXWindow || !mOXWindow->mCursor || !content) return;
    auto* cursor = static_cast<objc::Object*>(mOXWindow->mCursor->cursor());
    content->addCursorRect(content->bounds(), dynamic_cast<appkit::Cursor*>(cursor));
}

objc::Object* OXWindowController::menuForEventToDelegate(Event*)
{
    if (!mOXWindow) {
        DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, kSource, 255, "[self owner]", "No subpane for OXPaneController");
        return nullptr;
    }
    // Only the program's windows have a contextual menu. The walk starts on
    // the innermost control under the mouse that has no view of its own to
    // ask (a control with one was asked first), else on the window.
    if (!mOXWindow->IsRuntimeWindow()) return nullptr;
    RuntimeView* view = static_cast<RuntimeViewWindow*>(mOXWindow)->View();
    const Point p = MouseInContent();
    DropContextualMenu();
    const ContextualMenuHandOver handed = ContextualMenuForView(view, p.h, p.v);
    // The references that come with the hand-over are kept as they are. Both objects must outlast
    // this method, because the menu's choice arrives only after it has returned.
    mContextualMenu = handed.menu;
    mContextualStart = handed.start;
    OXMenuController* controller = handed.menu ? OXMenuController::ControllerOf(AsMenuItem(handed.menu)) : nullptr;
    if (!controller || !controller->nsMenuItem()) return nullptr;
    // Points the items of the whole menu tree at this controller, so that a choice comes back to
    // contextualMenuClick; the string has to match the selector registered for it.
    controller->recursiveSetTarget_action_oxUserData(this, objc::SelectorFromString("contextualMenuClick:"), nullptr);
    return controller->nsMenuItem()->submenu();
}

void OXWindowController::contextualMenuClick(Object* sender)
{
    // The sender's class is checked because the cast below is not. A null start means the pair was
    // dropped after the menu was handed out, and the choice is then ignored.
    if (!sender || !sender->isKindOfClass(OXMenuController::StaticClass()) || !mContextualStart) return;
    RunMenuItem* item = static_cast<RunMenuItem*>(static_cast<OXMenuController*>(sender)->oxMenuItem());
    if (item) controlHandleMenuSelection(mContextualStart, AsObject(item));
}

void OXWindowController::DropContextualMenu()
{
    RuntimeObject* menu = mContextualMenu;
    RuntimeObject* start = mContextualStart;
    // Cleared before anything is released: letting go of an object can run code that leads back
    // here, and that inner call must not release the same references twice.
    mContextualMenu = mContextualStart = nullptr;
    RuntimeUnlockObject(menu);
    RuntimeUnlockObject(start);
}

// Each entry below ties a selector string to a method, with one colon in the string for each
// argument.
OX_OBJC_DEFINE_CLASS(OXWindowController, "OXWindowController");
OX_OBJC_METHOD(OXWindowController, "removeRefs", &OXWindowController::removeRefs);
OX_OBJC_METHOD(OXWindowController, "oxWindow", &OXWindowController::oxWindowPointer);
OX_OBJC_METHOD(OXWindowController, "graphics", &OXWindowController::graphics);
OX_OBJC_METHOD(OXWindowController, "hasFinishedOpen", &OXWindowController::hasFinishedOpen);
OX_OBJC_METHOD(OXWindowController, "startDragOperation:", &OXWindowController::startDragOperation);
OX_OBJC_METHOD(OXWindowController, "draggingSourceOperationMaskForLocal:",
               &OXWindowController::draggingSourceOperationMaskForLocal);
OX_OBJC_METHOD(OXWindowController, "setFrame:", &OXWindowController::setFrame);
OX_OBJC_METHOD(OXWindowController, "setOXFrame:", &OXWindowController::setOXFrame);
OX_OBJC_METHOD(OXWindowController, "updateOXFrameIfDirty", &OXWindowController::updateOXFrameIfDirty);
OX_OBJC_METHOD(OXWindowController, "windowShouldClose:", &OXWindowController::windowShouldClose);
OX_OBJC_METHOD(OXWindowController, "windowWillClose:", &OXWindowController::windowWillClose);
OX_OBJC_METHOD(OXWindowController, "windowDidBecomeKey:", &OXWindowController::windowDidBecomeKey);
OX_OBJC_METHOD(OXWindowController, "windowDidResignKey:", &OXWindowController::windowDidResignKey);
OX_OBJC_METHOD(OXWindowController, "windowDidMiniaturize:", &OXWindowController::windowDidMiniaturize);
OX_OBJC_METHOD(OXWindowController, "windowDidDeminiaturize:", &OXWindowController::windowDidDeminiaturize);
OX_OBJC_METHOD(OXWindowController, "windowWillResize:toSize:", &OXWindowController::windowWillResize_toSize);
OX_OBJC_METHOD(OXWindowController, "windowDidResize:", &OXWindowController::windowDidResize);
OX_OBJC_METHOD(OXWindowController, "windowDidMove:", &OXWindowController::windowDidMove);
OX_OBJC_METHOD(OXWindowController, "windowWillReturnFieldEditor:toObject:",
               &OXWindowController::windowWillReturnFieldEditor_toObject);
OX_OBJC_METHOD(OXWindowController, "didEndSheet:returnCode:contextInfo:",
               &OXWindowController::didEndSheet_returnCode_contextInfo);
OX_OBJC_METHOD(OXWindowController, "mouseDownToDelegate:", &OXWindowController::mouseDownToDelegate);
OX_OBJC_METHOD(OXWindowController, "mouseUpToDelegate:", &OXWindowController::mouseUpToDelegate);
OX_OBJC_METHOD(OXWindowController, "mouseDraggedToDelegate:", &OXWindowController::mouseDraggedToDelegate);
OX_OBJC_METHOD(OXWindowController, "mouseMoved:", &OXWindowController::mouseMoved);
OX_OBJC_METHOD(OXWindowController, "mouseEntered:", &OXWindowController::mouseEntered);
OX_OBJC_METHOD(OXWindowController, "mouseExited:", &OXWindowController::mouseExited);
OX_OBJC_METHOD(OXWindowController, "scrollWheel:", &OXWindowController::scrollWheel);
OX_OBJC_METHOD(OXWindowController, "keyDownToDelegate:", &OXWindowController::keyDownToDelegate);
OX_OBJC_METHOD(OXWindowController, "keyUpToDelegate:", &OXWindowController::keyUpToDelegate);
OX_OBJC_METHOD(OXWindowController, "scrollWheelToDelegate:", &OXWindowController::scrollWheelToDelegate);
OX_OBJC_METHOD(OXWindowController, "becomeFirstResponderToDelegate",
               &OXWindowController::becomeFirstResponderToDelegate);
OX_OBJC_METHOD(OXWindowController, "resignFirstResponderToDelegate",
               &OXWindowController::resignFirstResponderToDelegate);
OX_OBJC_METHOD(OXWindowController, "drawRectToDelegate:", &OXWindowController::drawRectToDelegate);
OX_OBJC_METHOD(OXWindowController, "resetCursorRectsToDelegate", &OXWindowController::resetCursorRectsToDelegate);
OX_OBJC_METHOD(OXWindowController, "menuForEventToDelegate:", &OXWindowController::menuForEventToDelegate);
OX_OBJC_METHOD(OXWindowController, "contextualMenuClick:", &OXWindowController::contextualMenuClick);
OX_OBJC_METHOD(OXWindowController, "setView:", &OXWindowController::setView);
OX_OBJC_METHOD(OXWindowController, "constructionCompleted", &OXWindowController::constructionCompleted);
OX_OBJC_METHOD(OXWindowController, "view", &OXWindowController::view);
OX_OBJC_METHOD(OXWindowController, "mouseHanlded", &OXWindowController::mouseHanlded);
OX_OBJC_METHOD(OXWindowController, "keyHanlded", &OXWindowController::keyHanlded);
OX_OBJC_METHOD(OXWindowController, "setMouseHandled:", &OXWindowController::setMouseHandled);
OX_OBJC_METHOD(OXWindowController, "setKeyHandled:", &OXWindowController::setKeyHandled);
