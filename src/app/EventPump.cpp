/*
 * Fetches platform events from the main run loop, converts them to classic records and passes them
 * through the filters. EventPump drives one pass: EventPumpWait picks the longest wait,
 * GetNextEvent fills the record, and the filters may alter it before it is stored as the current
 * event. The active flag is shared with ApplicationHandleSuspendResume, which changes it on
 * suspend and resume records.
 */
#include "app/EventPump.h"

#include <algorithm>

#include "app/EventFocus.h"
#include "app/Timer.h"
#include "app/threads/RuntimeThread.h"
#include "core/util/Assert.h"
#include "platform/appkit/Clock.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/RunLoop.h"

namespace {

EventFilterRecord* sEventFilterList = nullptr;
// The tail pointer makes appending direct; both pointers are null while no filter is installed.
EventFilterRecord* sEventFilterLast = nullptr;
uint32_t sLastEventTime = 0;
ClassicEvent sLastEvent;
bool sActive = true;

constexpr double kADay = 86400;
constexpr uint16_t kOSEvent = 15;

// Sixty ticks a second: 2.5 seconds on the monotonic clock give 150.
uint32_t Ticks() { return uint32_t(platform::appkit::MonotonicSeconds() * 60); }

// The classic kind of a platform event.
uint16_t ClassicKind(const platform::appkit::Event& event)
{
    namespace appkit = platform::appkit;
    switch (event.type()) {
    case appkit::kLeftMouseDown:
    case appkit::kRightMouseDown: return 1;
    case appkit::kLeftMouseUp:
    case appkit::kRightMouseUp: return 2;
    // A held key's repeats become auto-key records instead of further key-downs.
    case appkit::kKeyDown: return event.isARepeat() ? 5 : 3;
    case appkit::kKeyUp: return 4;
    default: return 0;
    }
}

uint16_t ClassicModifiers(unsigned long flags)
{
    uint16_t m = 0;
    if (flags & (1ul << 20)) m |= 0x0100;  // command
    if (flags & (1ul << 17)) m |= 0x0200;  // shift
    if (flags & (1ul << 16)) m |= 0x0400;  // caps lock
    if (flags & (1ul << 19)) m |= 0x0800;  // option
    if (flags & (1ul << 18)) m |= 0x1000;  // control
    return m;
}

} // namespace

EventFilterRecord* InstallNativeEventFilter(EventFilterProc procedure, void* refCon)
{
    auto* record = new EventFilterRecord{nullptr, 0, procedure, refCon};
    if (sEventFilterLast)
        sEventFilterLast->next = record;
    else
        sEventFilterList = record;
    sEventFilterLast = record;
    return record;
}

void ProcessEventFilters(ClassicEvent* event)
{
    for (EventFilterRecord* r = sEventFilterList; r; r = r->next)
        if (r->procedure) r->procedure(event, r->refCon);
}

void InstallEventFilter() {}
void ReleaseEventFilter() {}

bool GetFloaterEvent(ClassicEvent*) { return false; }

bool GetNextEvent(uint16_t mask, ClassicEvent* event, double waitSeconds)
{
    if (!OX_CHECK_TEXT(mask == 0xFFFF, "eventMask == (EventMask)-1") || !event) return false;
    platform::appkit::RunLoop* loop = platform::appkit::RunLoop::mainRunLoop();
    // The deadline is fixed before the first try; a negative wait counts as zero.
    const double until = platform::appkit::MonotonicSeconds() + std::max(0.0, waitSeconds);
    platform::objc::Ref<platform::appkit::Event> next = loop->TakeEvent(platform::appkit::kAnyEventMask, true);
    // An event already queued is taken without waiting. After a wait the queue is tried once more,
    // and it may still be empty.
    if (!next && waitSeconds > 0) {
        loop->WaitUntil(until, platform::appkit::kAnyEventMask);
        next = loop->TakeEvent(platform::appkit::kAnyEventMask, true);
    }
    // The caller's record is left untouched when nothing arrived.
    if (!next) return false;
    *event = ClassicEvent{};
    event->what = ClassicKind(*next);
    event->when = Ticks();
    const platform::appkit::Point where = next->locationInWindow();
    // Clamping comes before the cast because converting a double outside the int16_t range is
    // undefined; 40000 becomes 32767.
    event->h = int16_t(std::clamp(where.x, -32768.0, 32767.0));
    event->v = int16_t(std::clamp(where.y, -32768.0, 32767.0));
    event->modifiers = ClassicModifiers(next->modifierFlags());
    if (event->what == 3 || event->what == 5 || event->what == 4) {
        const unsigned char c = static_cast<unsigned char>(next->charactersIgnoringModifiers()[0]);
        // The character goes in the low byte and the key code above it: character 13 with key code
        // 36 gives 0x240D.
        event->message = uint32_t(c) | uint32_t(next->keyCode()) << 8;
    }
    return true;
}

double EventPumpWait(bool mayWait)
{
    double wait;
    // A second running thread must get its turn, so the pump only polls.
    if (!mayWait || RunningThreadCount() > 1) {
        wait = 0;
    } else if (HasMultipleThreads()) {
        const int32_t sleep = ThreadsMinSleepTime(true);
        // Sleep times are in milliseconds: 250 gives a wait of 0.25 seconds, and a negative time
        // gives 0. When all threads but one are suspended, the wait is one second instead.
        wait = AllThreadsButNAreSuspended(1) ? 1 : std::min(kADay, std::max(0, sleep) / 1000.0);
    } else {
        wait = kADay;
    }
    // From here on each condition can only shorten the wait, so their order does not matter.
    if (GetCaptureMouse()) wait = std::min(wait, 0.001);
    // Timers fire from the run loop: the wait ends at its next fire date.
    if (HasTimer()) {
        const platform::appkit::RunLoop* loop = platform::appkit::RunLoop::mainRunLoop();
        const double next = loop->NextFireDate(platform::appkit::RunLoopModeBits(platform::appkit::kDefaultRunLoopMode));
        // A fire date already past gives 0 rather than a negative wait.
        wait = std::min(wait, std::max(0.0, next - platform::appkit::MonotonicSeconds()));
    }
    if (GetFocusPane()) wait = std::min(wait, 1.0 / 12);
    return wait;
}

bool EventPump(bool mayWait)
{
    ClassicEvent event;
    const bool fetched = GetFloaterEvent(&event) || GetNextEvent(0xFFFF, &event, EventPumpWait(mayWait));
    if (!fetched) return false;
    sLastEventTime = Ticks();
    // A mouse-up that arrives while inactive counts as a return to the application. The resume
    // record has bit 0 of its message set and is handled directly, before the filters see the
    // mouse-up itself.
    if (event.what == 2 && !sActive) {
        ClassicEvent resume{kOSEvent, 1, event.when, event.v, event.h, event.modifiers};
        ApplicationHandleSuspendResume(&resume);
    }
    ProcessEventFilters(&event);
    // Copied after the filters, so their changes are kept.
    sLastEvent = event;
    // ClassicKind yields kinds 0 to 5, so kind 15 gets here through a filter that rewrote the
    // record.
    if (event.what == kOSEvent) ApplicationHandleSuspendResume(&event);
    return true;
}

void ApplicationHandleSuspendResume(const ClassicEvent* event)
{
    if (!event) return;
    const bool resume = event->message & 1;
    // A resume while active, or a suspend while inactive, changes nothing.
    if (resume && !sActive)
        sActive = true;
    else if (!resume && sActive)
        sActive = false;
}

bool ApplicationIsActiveForPump() { return sActive; }
uint32_t LastPumpedEventTime() { return sLastEventTime; }
const ClassicEvent& CurrentPumpedEvent() { return sLastEvent; }
void SetCurrentPumpedEvent(const ClassicEvent& event) { sLastEvent = event; }
uint32_t HandleMenuHelper(uint32_t menuResult) { return menuResult; }
