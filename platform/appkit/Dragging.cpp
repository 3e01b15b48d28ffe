/*
 * Delivers drags to windows as enter, update, exit and drop messages, whether a script or the
 * mouse drives them. ScriptedDrag remembers the window it is over and turns each move into the
 * right message; the pointer loop only translates server events into calls on it. A press is meant
 * to pass WaitForPointerDrag first, which takes the small moves from the queue, and then
 * TrackPointerDrag, which runs until release, Escape or the end of input. Both loops block their
 * caller and feed the shared input state as they take events.
 */
#include "platform/appkit/Dragging.h"

#include <poll.h>

#include <cmath>

#include "platform/appkit/InputState.h"
#include "platform/appkit/ServerEventPump.h"
#include "platform/appkit/View.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowServer.h"
#include "platform/objc/Send.h"

namespace platform::appkit {

ScriptedDrag::ScriptedDrag(Pasteboard* pasteboard, unsigned long sourceOperationMask)
    : info_(objc::Ref<DraggingInfo>::Adopt(new DraggingInfo(pasteboard, sourceOperationMask)))
{
}

// A drag abandoned by an early return still sends its exit message; after a drop over_ is already
// null, so nothing more is sent.
ScriptedDrag::~ScriptedDrag() { Leave(); }

unsigned long ScriptedDrag::MoveTo(Window* window, Point location)
{
    // Leaving comes before SetLocation, so the old window's exit still sees its own window and
    // last location in the info. A null window also ends up here and so just leaves.
    if (over_ && over_ != window) Leave();
    info_->SetLocation(window, location);
    if (!window) return kDragOperationNone;
    const bool entering = over_ != window;
    over_ = window;
    // The destination's handler may close the window; this reference keeps it alive until the call
    // returns.
    objc::Ref<Window> keep = objc::Ref<Window>::Retain(window);
    lastOperation_ = entering ? window->DraggingEntered(info_.get()) : window->DraggingUpdated(info_.get());
    return lastOperation_;
}

void ScriptedDrag::Leave()
{
    if (!over_) return;
    Window* window = over_;
    // Cleared before the message, so a nested Leave, or the destructor, cannot send a second exit.
    over_ = nullptr;
    objc::Ref<Window> keep = objc::Ref<Window>::Retain(window);
    window->DraggingExited(info_.get());
}

bool ScriptedDrag::Drop(Window* window, Point location)
{
    // Moving first guarantees that the destination has been entered and asked about this exact
    // point before it is told to perform. If it offers no operation it gets an exit instead of a
    // drop.
    if (MoveTo(window, location) == kDragOperationNone) {
        Leave();
        return false;
    }
    // The drop ends the session, so the destructor must not follow it with an exit.
    over_ = nullptr;
    objc::Ref<Window> keep = objc::Ref<Window>::Retain(window);
    return window->PerformDrag(info_.get());
}

namespace {

constexpr unsigned short kEscapeKeyCode = 53;

// The application's window whose content holds the global point, frontmost
// first, with the point in that window's base space (y up).
Window* ContentUnder(Point global, Point& base)
{
    Window* window = Window::ForServerWindow(TheWindowServer().WindowAt(global));
    if (!window) return nullptr;
    const Rect content = window->ContentOnServer();
    const double x = global.x - content.origin.x, y = global.y - content.origin.y;
    // The bounds are half open: in a 300 by 200 content, x 299 is inside and x 300 is not. On a
    // null return base is left untouched.
    if (x < 0 || y < 0 || x >= content.size.width || y >= content.size.height) return nullptr;
    // Turns y-down into y-up. With content at (100, 80) sized 300 by 200, the global point (150,
    // 130) is (50, 50) from the top left and becomes (50, 150).
    base = {x, content.size.height - y};
    return window;
}

} // namespace

bool TrackPointerDrag(Pasteboard* pasteboard, objc::Object* source)
{
    static const objc::SEL kMask = objc::SelectorFromString("draggingSourceOperationMaskForLocal:");
    // A source that is null or does not answer the selector offers every operation.
    const unsigned long mask = source && source->respondsToSelector(kMask)
                                   ? objc::Send<unsigned long, objc::BOOL>(source, kMask, objc::YES)
                                   : kDragOperationEvery;
    ScriptedDrag drag(pasteboard, mask);
    WindowServer& server = TheWindowServer();
    for (;;) {
        ServerEvent event;
        if (!server.NextEvent(event)) {
            const int fd = server.EventDescriptor();
            if (fd < 0) return false;  // nothing more can arrive
            // What the destinations invalidated shows before the wait.
            for (Window* window : Window::AllWindows()) window->displayIfNeeded();
            // Sleeps until the server has input, for at most a second, then asks the queue again;
            // a timeout or an interrupted wait merely repeats the loop.
            pollfd p{fd, POLLIN, 0};
            ::poll(&p, 1, 1000);
            continue;
        }
        // The input state follows the person's hands through the drag.
        if (objc::Ref<Event> input = EventForServerEvent(event)) RecordInputEvent(*input.get());
        switch (event.kind) {
        case ServerEventKind::Expose:
            server.Present(event.window, event.frame);
            break;
        case ServerEventKind::KeyDown:
            if (event.keyCode == kEscapeKeyCode) return false;  // the drag's destructor leaves the window
            break;
        case ServerEventKind::MouseMoved: {
            Point base;
            if (Window* over = ContentUnder(event.global, base)) drag.MoveTo(over, base);
            else drag.Leave();
            break;
        }
        case ServerEventKind::MouseUp: {
            // Only button 0 ends the drag; releases of other buttons are taken and ignored.
            if (event.button != 0) break;
            Point base;
            if (Window* over = ContentUnder(event.global, base)) return drag.Drop(over, base);
            // Released outside any content: no drop, and the destructor sends the exit if a window
            // is still entered.
            return false;
        }
        default: break;
        }
    }
}

bool WaitForPointerDrag(Point global)
{
    if (!(PressedMouseButtons() & 1)) return false;
    WindowServer& server = TheWindowServer();
    for (;;) {
        ServerEvent event;
        // Peeking leaves the event queued, so one that ends the wait is still there for the
        // application. Only exposes and moves are taken.
        if (!server.PeekEvent(event)) {
            const int fd = server.EventDescriptor();
            if (fd < 0) return false;  // nothing more can arrive
            pollfd p{fd, POLLIN, 0};
            ::poll(&p, 1, 1000);
            continue;
        }
        if (event.kind == ServerEventKind::Expose) {
            server.NextEvent(event);
            server.Present(event.window, event.frame);
            continue;
        }
        if (event.kind != ServerEventKind::MouseMoved) return false;
        server.NextEvent(event);
        if (objc::Ref<Event> input = EventForServerEvent(event)) RecordInputEvent(*input.get());
        // In whole points, as the press was given.
        const double dx = std::floor(event.global.x) - std::floor(global.x);
        // Each axis is tested alone on floored values: a press at x 10.9 counts as 10, so 12.9 (a
        // difference of 2) keeps waiting and 13.1 (a difference of 3) starts the drag.
        const double dy = std::floor(event.global.y) - std::floor(global.y);
        if (std::fabs(dx) > 2 || std::fabs(dy) > 2) return true;
    }
}

OX_OBJC_DEFINE_CLASS(DraggingInfo, "NSDraggingInfo");
OX_OBJC_METHOD(DraggingInfo, "draggingPasteboard", &DraggingInfo::draggingPasteboard);
OX_OBJC_METHOD(DraggingInfo, "draggingSourceOperationMask", &DraggingInfo::draggingSourceOperationMask);
OX_OBJC_METHOD(DraggingInfo, "draggingLocation", &DraggingInfo::draggingLocation);
OX_OBJC_METHOD(DraggingInfo, "draggedImageLocation", &DraggingInfo::draggedImageLocation);
OX_OBJC_METHOD(DraggingInfo, "draggingDestinationWindow", &DraggingInfo::draggingDestinationWindow);

} // namespace platform::appkit
