/*
 * Drains the window server's event queue, sorting each event in a fixed order: the menu bar gets
 * the first chance, then window changes are applied on the spot, and what remains is input that
 * becomes an AppKit Event. Two drains share that order and differ in the last step, one
 * dispatching the input before it returns and the other queueing it. The run loop comes in through
 * OnDescriptorReadable. Click counts and held buttons live in gClicks, which the conversion itself
 * updates, so a server event must be converted once and in order of arrival.
 */
#include "platform/appkit/ServerEventPump.h"

#include <algorithm>
#include <cmath>

#include "platform/appkit/Application.h"
#include "platform/appkit/Clock.h"
#include "platform/appkit/InputState.h"
#include "platform/appkit/MenuBar.h"
#include "platform/appkit/RunLoop.h"
#include "platform/appkit/Window.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/Send.h"

namespace platform::appkit {

namespace {

// The window, button and time are those of the latest press, but the place is that of the first
// press of the run, so small drifts cannot add up over many clicks.
struct ClickState {
    ServerWindowId window = kNoServerWindow;
    int button = -1;
    double time = kDistantPast;
    Point where{0, 0};
    long count = 0;
    unsigned buttonsDown = 0;  // bit per button
};
ClickState gClicks;

// Presses at x = 100, 103 and 105 count 1, 2, 1: the third lies 5 points from the first, though
// only 2 from the second, and starts a new run there. Each axis is tested by itself.
long CountClick(const ServerEvent& e, double now)
{
    const bool sameSpot = std::fabs(e.global.x - gClicks.where.x) <= 4 && std::fabs(e.global.y - gClicks.where.y) <= 4;
    if (e.window == gClicks.window && e.button == gClicks.button && now - gClicks.time <= DoubleClickInterval() &&
        sameSpot) {
        ++gClicks.count;
    } else {
        gClicks.count = 1;
        gClicks.where = e.global;
    }
    gClicks.window = e.window;
    gClicks.button = e.button;
    gClicks.time = now;
    return gClicks.count;
}

// The numbering matches the bits of buttonsDown: bit 0 is the left button, bit 1 the right.
EventType DownType(int button) { return button == 0 ? kLeftMouseDown : button == 1 ? kRightMouseDown : kOtherMouseDown; }
EventType UpType(int button) { return button == 0 ? kLeftMouseUp : button == 1 ? kRightMouseUp : kOtherMouseUp; }

// A resize by a person, kept within the window's limits and offered to the delegate.
void ApplyUserResize(Window* window, Rect frame)
{
    // std::clamp needs each minimum to be no greater than its maximum.
    Size size{std::clamp(frame.size.width, window->minSize().width, window->maxSize().width),
              std::clamp(frame.size.height, window->minSize().height, window->maxSize().height)};
    // The delegate is offered the size already limited, and its answer is taken without a second
    // clamp.
    static const objc::SEL kWillResize = objc::SelectorFromString("windowWillResize:toSize:");
    if (objc::Object* delegate = window->delegate(); delegate && delegate->respondsToSelector(kWillResize))
        size = objc::Send<Size>(delegate, kWillResize, static_cast<objc::Object*>(window), size);
    // The server already has the frame the person made, so it is told only when the limits or the
    // delegate changed the size.
    if (size.width != frame.size.width || size.height != frame.size.height) {
        frame.size = size;
        TheWindowServer().SetFrame(window->ServerWindow(), frame);
    }
    // The window records the frame the server holds now, not the one in the event, which a
    // correction may have replaced.
    window->ServerMoved(TheWindowServer().State(window->ServerWindow())->description.frame);
}

// Applies a window event; false for input.
bool ApplyWindowEvent(const ServerEvent& e)
{
    Window* window = Window::ForServerWindow(e.window);
    // Input is turned away before the window is looked at, so the caller's next step is
    // EventForServerEvent, which drops input for an unknown window.
    switch (e.kind) {
    case ServerEventKind::MouseDown:
    case ServerEventKind::MouseUp:
    case ServerEventKind::MouseMoved:
    case ServerEventKind::Wheel:
    case ServerEventKind::KeyDown:
    case ServerEventKind::KeyUp:
        return false;
    default:
        break;
    }
    // A change to a window no longer known counts as handled; nothing is left to convert.
    if (!window) return true;
    // Closing or a delegate's reaction may release the window, so a reference is held until the
    // event is applied.
    objc::Ref<Window> keep = objc::Ref<Window>::Retain(window);
    switch (e.kind) {
    case ServerEventKind::CloseRequest: window->performClose(nullptr); break;
    case ServerEventKind::Moved: window->ServerMoved(e.frame); break;
    case ServerEventKind::Resized: ApplyUserResize(window, e.frame); break;
    case ServerEventKind::Minimized: window->ServerMinimized(true); break;
    case ServerEventKind::Deminimized: window->ServerMinimized(false); break;
    case ServerEventKind::ZoomRequest: window->zoom(nullptr); break;
    case ServerEventKind::FocusIn:
        // A focus change overtaken by a later one is passed over.
        if (TheWindowServer().KeyWindow() == e.window) window->ServerFocus(true);
        break;
    // The mirror of the case above: if a loss and a regain of focus are both queued, the window is
    // key again when the loss is read, and the loss is skipped.
    case ServerEventKind::FocusOut:
        if (TheWindowServer().KeyWindow() != e.window) window->ServerFocus(false);
        break;
    case ServerEventKind::Expose: window->ServerExpose(e.frame); break;
    default: break;
    }
    return true;
}

// One readiness leaves the watch disarmed, so it is armed again after each drain. The descriptor
// is asked for afresh, as handling the events may have changed it.
void OnDescriptorReadable()
{
    PostServerEvents();
    const int fd = TheWindowServer().EventDescriptor();
    if (fd >= 0) RunLoop::mainRunLoop()->ArmDescriptor(fd);
}

// The descriptor being watched, or -1 for none.
int gWatched = -1;

} // namespace

// This clears the held buttons too, so a following move is a plain move until the next press.
void ResetClickCounting() { gClicks = {}; }

objc::Ref<Event> EventForServerEvent(const ServerEvent& e)
{
    Window* window = Window::ForServerWindow(e.window);
    if (!window) return nullptr;
    const double now = MonotonicSeconds();
    EventRecord r;
    r.timestamp = now;
    r.window = window;
    r.windowNumber = window->windowNumber();
    r.modifierFlags = e.modifiers;
    // Content coordinates (y down) to the window's base space (y up).
    r.location = {e.location.x, window->contentSize().height - e.location.y};
    // Computed for every kind of event, so the clamp keeps the shift within the 32 bits whatever
    // the button field holds.
    const unsigned bit = 1u << std::clamp(e.button, 0, 31);
    switch (e.kind) {
    case ServerEventKind::MouseDown:
        r.type = DownType(e.button);
        r.clickCount = CountClick(e, now);
        r.data1 = e.button;
        gClicks.buttonsDown |= bit;
        break;
    case ServerEventKind::MouseUp:
        r.type = UpType(e.button);
        // A release carries the count of the press it ends, 2 for the second click of a
        // double-click; a release of another button or in another window gets 1.
        r.clickCount = e.window == gClicks.window && e.button == gClicks.button ? gClicks.count : 1;
        r.data1 = e.button;
        gClicks.buttonsDown &= ~bit;
        break;
    case ServerEventKind::MouseMoved:
        // With several buttons down the left one wins, then the right: a mask of 3 gives a left
        // drag.
        r.type = gClicks.buttonsDown & 1u   ? kLeftMouseDragged
                 : gClicks.buttonsDown & 2u ? kRightMouseDragged
                 : gClicks.buttonsDown      ? kOtherMouseDragged
                                            : kMouseMoved;
        break;
    case ServerEventKind::Wheel:
        r.type = kScrollWheel;
        r.deltaX = e.deltaX;
        r.deltaY = e.deltaY;
        break;
    case ServerEventKind::KeyDown:
    case ServerEventKind::KeyUp:
        r.type = e.kind == ServerEventKind::KeyDown ? kKeyDown : kKeyUp;
        r.keyCode = e.keyCode;
        r.characters = e.characters;
        r.charactersIgnoringModifiers = e.charactersIgnoringModifiers;
        r.isARepeat = e.isRepeat;
        break;
    default:
        return nullptr;
    }
    return Event::Make(std::move(r));
}

void DeliverServerEvents()
{
    WindowServer& server = TheWindowServer();
    ServerEvent e;
    // The next event is taken only after this one is fully dispatched, so a handler that closes a
    // window affects how the rest are sorted.
    while (server.NextEvent(e)) {
        // A click on the menu bar tracks its menu at once, as a modal step.
        if (HandleMenuBarEvent(e) || ApplyWindowEvent(e)) continue;
        objc::Ref<Event> event = EventForServerEvent(e);
        if (!event) continue;
        // Without an application yet, the window takes the event itself.
        if (Application* app = Application::Shared())
            app->InjectEvent(event.get());
        else if (auto* window = dynamic_cast<Window*>(event->window()))
            window->sendEvent(event.get());
    }
}

void PostServerEvents()
{
    // Objects autoreleased by delegates during the drain are let go when it ends.
    objc::AutoreleaseScope pool;
    WindowServer& server = TheWindowServer();
    ServerEvent e;
    while (server.NextEvent(e)) {
        if (HandleMenuBarEvent(e) || ApplyWindowEvent(e)) continue;
        objc::Ref<Event> event = EventForServerEvent(e);
        if (!event) continue;
        // The false in both calls means not at the start, which keeps the order of arrival.
        if (Application* app = Application::Shared())
            app->postEvent_atStart(event.get(), false);
        else
            RunLoop::mainRunLoop()->PostEvent(event.get(), false);
    }
}

void WatchWindowServer()
{
    const int fd = TheWindowServer().EventDescriptor();
    if (fd < 0) return;
    // The same number may be a new server's descriptor, whose watch the old
    // one's last readiness left disarmed: watching it again arms it.
    if (fd == gWatched) {
        RunLoop::mainRunLoop()->WatchDescriptor(fd, &OnDescriptorReadable);
        return;
    }
    // The old descriptor is dropped first, so that one at most is watched.
    UnwatchWindowServer();
    gWatched = fd;
    RunLoop::mainRunLoop()->WatchDescriptor(fd, &OnDescriptorReadable);
}

void UnwatchWindowServer()
{
    if (gWatched < 0) return;
    RunLoop::mainRunLoop()->UnwatchDescriptor(gWatched);
    // Back to -1, so a second call does nothing and the next WatchWindowServer registers anew.
    gWatched = -1;
}

} // namespace platform::appkit
