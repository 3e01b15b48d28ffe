// The classic event pump and the event filters plug-ins register. The main
// loop is the platform run loop; this pump is complete and callable, waits
// on the run loop for the next platform event, turns it into a classic event
// record and runs the event filters over it. Only this pump runs the filters.
#pragma once

#include <cstdint>

// A classic event record.
struct ClassicEvent {
    uint16_t what = 0;  // 0 null, 1 mouse-down, 2 mouse-up, 3 key-down, 4 key-up, 5 auto-key, 15 OS event
    uint32_t message = 0;
    uint32_t when = 0;  // ticks
    int16_t v = 0, h = 0;
    uint16_t modifiers = 0;
};

using EventFilterProc = void (*)(ClassicEvent* event, void* refCon);

// One registered filter, in order of registration; never freed.
struct EventFilterRecord {
    EventFilterRecord* next;
    uint32_t zero;
    EventFilterProc procedure;
    void* refCon;
};

// Appends a filter; the plug-ins' event-filter registration calls it.
EventFilterRecord* InstallNativeEventFilter(EventFilterProc procedure, void* refCon);
// Calls every filter in order with the event and its reference value.
void ProcessEventFilters(ClassicEvent* event);
// Called by a window's construction and RuntimeRun: nothing to do.
void InstallEventFilter();
void ReleaseEventFilter();

// A forwarded event, first in first out; nothing forwards events, so false.
bool GetFloaterEvent(ClassicEvent* event);
// Waits up to the seconds for the next platform event of the main run loop
// and fills the record (kind 0 when it has no classic form); false when
// none came. The mask must be 0xFFFF.
bool GetNextEvent(uint16_t mask, ClassicEvent* event, double waitSeconds);
// How long the pump would wait: 0 when it may not, or threads can run; up
// to a day otherwise, lowered for the mouse capture, the next Timer and a
// focus pane.
double EventPumpWait(bool mayWait);
// One pass: fetch (waiting as EventPumpWait says), note the time, filter;
// a suspend or resume updates whether the application is active. True when
// an event was fetched.
bool EventPump(bool mayWait);
// A suspend/resume OS event: bit 0 of the message set resumes.
void ApplicationHandleSuspendResume(const ClassicEvent* event);
bool ApplicationIsActiveForPump();
// The tick count after the last fetched event.
uint32_t LastPumpedEventTime();
// The event being handled: the last one fetched, as the filters left it (kind 0 before any).
const ClassicEvent& CurrentPumpedEvent();
// Makes the event the one being handled, as fetching it would (for drivers and tests).
void SetCurrentPumpedEvent(const ClassicEvent& event);
// A non-zero classic menu result is kept; zero stays zero (no menu choice is kept).
uint32_t HandleMenuHelper(uint32_t menuResult);
