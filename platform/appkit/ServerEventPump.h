// The window server's events made into the windows' own: input becomes
// AppKit Events (mouse-downs counted into double and triple clicks) that
// reach their window through Application::sendEvent and Window::sendEvent;
// what the display did to a window (moved, resized by a person within its
// limits, close box, minimize, zoom, focus, expose) is applied to the
// window at once, which tells its delegate and the notification centre.
//
// The server's descriptor is watched in the main run loop, so that a wait
// for events wakes when X input arrives.
#pragma once

#include "platform/appkit/Event.h"
#include "platform/appkit/WindowServer.h"

namespace platform::appkit {

// Consecutive mouse-downs of one button in one window, each within the
// double-click interval of the last (InputState.h) and 4 points of the
// first, count up.

// The AppKit event of a server input event (one reference), or nullptr for
// events that are not input and for windows that are not the stand-in's.
objc::Ref<Event> EventForServerEvent(const ServerEvent& event);

// Takes every event the server has and dispatches it now, input through
// the shared application as an injected event (before this returns).
void DeliverServerEvents();
// Takes every event the server has: window events are applied now, input
// is posted to the main run loop's queue in order.
void PostServerEvents();

// Watches the server's descriptor in the main run loop (PostServerEvents
// runs when it is readable); nothing for a server without one.
void WatchWindowServer();
void UnwatchWindowServer();

// Forgets the click being counted (tests).
void ResetClickCounting();

} // namespace platform::appkit
