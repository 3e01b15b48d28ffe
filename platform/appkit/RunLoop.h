// Run loops ("NSRunLoop"): one per thread, holding that thread's timers, its
// queue of events and the descriptors it watches. A run loop sleeps in ppoll
// until the next timer of the mode it runs in comes due, a watched
// descriptor becomes readable or something wakes it (an event posted, a
// timer added from elsewhere, an interruption), so an idle application uses
// no CPU. The event queue may be posted to from any thread; the timers are
// touched only by the thread that holds the scheduler lock, as all library
// data are.
#pragma once

#include <poll.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <tuple>
#include <vector>

#include "platform/appkit/Event.h"
#include "platform/appkit/EventRing.h"
#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"
#include "platform/objc/String.h"

namespace platform::appkit {

class Timer;

// The run-loop modes, by their AppKit names.
extern const char* const kDefaultRunLoopMode;
extern const char* const kModalPanelRunLoopMode;
extern const char* const kEventTrackingRunLoopMode;
extern const char* const kRunLoopCommonModes;

// A mode as a bit, or a set of bits for the common modes; 0 for a name
// that is not a known mode.
enum : unsigned {
    kDefaultModeBit = 1,
    kModalPanelModeBit = 2,
    kEventTrackingModeBit = 4,
    kCommonModeBits = kDefaultModeBit | kModalPanelModeBit | kEventTrackingModeBit,
};
unsigned RunLoopModeBits(const char* mode);

// The mode names as the constant strings the platform exports.
objc::String* const& NSDefaultRunLoopMode();
objc::String* const& NSModalPanelRunLoopMode();
objc::String* const& NSEventTrackingRunLoopMode();
objc::String* const& NSRunLoopCommonModes();

class RunLoop final : public objc::Object {
    OX_OBJC_CLASS(RunLoop, objc::Object)
public:
    // The run loop of the calling thread, made on first use.
    static RunLoop* currentRunLoop();
    // The run loop of the process's main thread.
    static RunLoop* mainRunLoop();

    // Schedules the timer in the mode (it may be in several); the run loop
    // keeps a reference until the timer is invalidated or, for a one-shot
    // timer, has fired. A timer belongs to one run loop.
    void addTimer_forMode(Timer* timer, const char* mode);

    // Fires the timers of the mode that are due and answers the date when
    // the next one of them is, kDistantFuture when the mode has none.
    double limitDateForMode(const char* mode);

    // Runs the mode once: sleeps until the date, the next timer of the
    // mode or a wake-up, then fires the due timers. False when the mode is
    // unknown.
    bool runMode_beforeDate(const char* mode, double date);

    // Fires every timer in the modes that is due now, earliest first (ties
    // in order of scheduling). Timers that come due while these run wait
    // for the next pass.
    void FireDueTimers(unsigned modeBits)
    {
        if (!timers_.empty()) FireDueTimersNow(modeBits);
    }
    // The fire date of the earliest timer in the modes, kDistantFuture for none.
    double NextFireDate(unsigned modeBits) const;
    // The number of timers scheduled, in any mode.
    size_t TimerCount() const { return timers_.size(); }

    // The event queue. Posting is allowed from any thread and wakes the
    // loop; taking, peeking, counting and discarding belong to the thread
    // that holds the library's lock, as all library calls do. What was
    // posted since the last take moves into the loop's own list under one
    // lock, so a batch of posted events costs one lock to take.
    void PostEvent(Event* event, bool atStart)
    {
        if (!event) return;
        objc::Ref<Event> held = objc::Ref<Event>::Retain(event);
        std::lock_guard lock(queueLock_);
        if (atStart) {
            posted_.push_front(std::move(held));
            ++postedAtStart_;
        } else {
            posted_.push_back(std::move(held));
        }
        postedAny_.store(true, std::memory_order_release);
        if (sleeping_) WakeSleeperLocked();
    }
    // The first queued event whose type is in the mask, taken off the queue
    // when dequeue is set; nullptr when there is none.
    objc::Ref<Event> TakeEvent(EventMask mask, bool dequeue)
    {
        Gather();
        // The usual take: the first event, of a type in the mask.
        if (dequeue && !taken_.empty() && (EventMaskFromType(taken_.front()->type()) & mask)) {
            objc::Ref<Event> event = taken_.pop_front();
            // The next event's type is the next take's first look: fetched
            // while this one is handled.
            if (!taken_.empty()) __builtin_prefetch(taken_.front());
            return event;
        }
        return FindEvent(mask, dequeue);
    }
    // The first queued event that the test (bool(Event*)) accepts, taken off the queue.
    template <typename Accept>
    objc::Ref<Event> TakeFirstEvent(Accept&& accept)
    {
        Gather();
        for (size_t i = 0; i < taken_.size(); ++i)
            if (accept(taken_[i])) return i == 0 ? taken_.pop_front() : taken_.TakeAt(i);
        return nullptr;
    }
    size_t QueuedEventCount() const;
    void DiscardEvents(EventMask mask);

    // Sleeps until the date, unless an event of the mask is queued, the
    // loop is woken or a watched descriptor becomes readable. Returns at
    // once for a date in the past, after a look at the watched descriptors.
    void WaitUntil(double date, EventMask mask);

    // Watches the descriptor in every wait of the loop (any thread may call
    // these three). When it is readable the wait ends, the descriptor is
    // disarmed and the action runs once, on the loop's thread, before
    // WaitUntil returns; it is watched again only after ArmDescriptor, so a
    // level-triggered descriptor that stays readable until someone acts on
    // it does not spin the loop. Watching it again replaces the action.
    void WatchDescriptor(int fd, void (*action)());
    void ArmDescriptor(int fd);
    // After this returns no later wait watches the descriptor; an action
    // already taken by a wait on another thread may still run once.
    void UnwatchDescriptor(int fd);
    // Wakes a thread sleeping in WaitUntil (from any thread); a wake-up that
    // comes while nobody sleeps ends the next wait at once.
    void WakeUp();

protected:
    ~RunLoop() override;

private:
    friend class Timer;
    RunLoop();

    using Key = std::tuple<double, uint64_t, Timer*>;
    void FireDueTimersNow(unsigned modeBits);
    // TakeEvent past the first queued event.
    objc::Ref<Event> FindEvent(EventMask mask, bool dequeue);
    void Insert(Timer* timer);
    void Remove(Timer* timer);  // drops the run loop's reference

    std::set<Key> timers_;
    uint64_t nextSequence_ = 1;

    // Wakes a sleeping wait so that it looks at the watched set again; call
    // with queueLock_ held.
    void WakeSleeperLocked();

    struct Watched {
        int fd;
        void (*action)();
        bool armed;
    };

    // Moves the events posted since the last take into taken_, in queue
    // order; GatherLocked with queueLock_ held.
    void Gather()
    {
        if (postedAny_.load(std::memory_order_acquire)) GatherNow();
    }
    void GatherNow();
    void GatherLocked();

    mutable std::mutex queueLock_;
    // The queue is taken_ followed by posted_, except that the first
    // postedAtStart_ events of posted_ (posted at the start, the latest
    // first) come before taken_.
    EventRing taken_;   // the taking thread's own
    EventRing posted_;  // guarded by queueLock_
    size_t postedAtStart_ = 0;             // guarded by queueLock_
    std::atomic<bool> postedAny_{false};   // posted_ is not empty
    std::vector<Watched> watched_;  // guarded by queueLock_
    std::vector<pollfd> waitSet_;   // the loop thread's own, reused by each wait
    bool sleeping_ = false;
    bool wakePending_ = false;
    int wakeFd_ = -1;
};

} // namespace platform::appkit
