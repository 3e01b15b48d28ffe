/*
 * Timers sit in a set ordered by fire date and then sequence number, so a pass walks from the
 * front and stops at the first one not yet due. Events arrive in posted_ under queueLock_ and move
 * in batches to taken_, which the taking thread can walk without the lock. WaitUntil sleeps on an
 * eventfd plus the armed descriptors; wakers write to the eventfd only while sleeping_ is set and
 * otherwise leave state that the next wait reads first. runMode_beforeDate makes one turn of it:
 * pick the nearer date, wait, fire.
 */
#include "platform/appkit/RunLoop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

#include "platform/appkit/Clock.h"
#include "platform/appkit/Timer.h"
#include "platform/objc/ExportedConstants.h"

namespace platform::appkit {

const char* const kDefaultRunLoopMode = "kCFRunLoopDefaultMode";
const char* const kModalPanelRunLoopMode = "NSModalPanelRunLoopMode";
const char* const kEventTrackingRunLoopMode = "NSEventTrackingRunLoopMode";
const char* const kRunLoopCommonModes = "kCFRunLoopCommonModes";

OX_OBJC_EXPORT_STRING(NSDefaultRunLoopMode, kDefaultRunLoopMode);
OX_OBJC_EXPORT_STRING(NSModalPanelRunLoopMode, kModalPanelRunLoopMode);
OX_OBJC_EXPORT_STRING(NSEventTrackingRunLoopMode, kEventTrackingRunLoopMode);
OX_OBJC_EXPORT_STRING(NSRunLoopCommonModes, kRunLoopCommonModes);

// Pointers are compared first as a shortcut; the string comparisons then catch equal names held at
// other addresses.
unsigned RunLoopModeBits(const char* mode)
{
    if (!mode) return 0;
    // The loop's own constants, as nearly every caller passes them.
    if (mode == kDefaultRunLoopMode) return kDefaultModeBit;
    if (mode == kModalPanelRunLoopMode) return kModalPanelModeBit;
    if (std::strcmp(mode, kDefaultRunLoopMode) == 0) return kDefaultModeBit;
    if (std::strcmp(mode, kModalPanelRunLoopMode) == 0) return kModalPanelModeBit;
    if (std::strcmp(mode, kEventTrackingRunLoopMode) == 0) return kEventTrackingModeBit;
    if (std::strcmp(mode, kRunLoopCommonModes) == 0) return kCommonModeBits;
    return 0;
}

namespace {

constexpr double kDueTolerance = 1e-6;

bool IsMainThread()
{
    // On Linux the main thread's id equals the process id. The answer is kept per thread, so the
    // system calls are made once in each.
    thread_local const bool isMain = gettid() == getpid();
    return isMain;
}

} // namespace

// Non-blocking, so a read of an eventfd whose count is zero returns instead of hanging the loop.
RunLoop::RunLoop() : wakeFd_(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

// The loop ends only if invalidate() takes the timer out of timers_, so begin() is read afresh
// each round.
RunLoop::~RunLoop()
{
    while (!timers_.empty()) std::get<2>(*timers_.begin())->invalidate();
    if (wakeFd_ >= 0) close(wakeFd_);
}

RunLoop* RunLoop::mainRunLoop()
{
    // Never destroyed: timers and events may still refer to it while the
    // process exits.
    static RunLoop* main = new RunLoop;
    return main;
}

RunLoop* RunLoop::currentRunLoop()
{
    if (IsMainThread()) return mainRunLoop();
    thread_local objc::Ref<RunLoop> loop = objc::Ref<RunLoop>::Adopt(new RunLoop);
    return loop.get();
}

// The key copies the fire date and sequence number, so neither may change while the timer is in
// the set. Each insertion takes a new number, which puts a rescheduled timer behind others of the
// same date.
void RunLoop::Insert(Timer* timer)
{
    timer->sequence_ = nextSequence_++;
    timers_.emplace(timer->fireDate_, timer->sequence_, timer);
}

// The key must be rebuilt from the same values Insert stored. The release comes last, since it may
// destroy the timer.
void RunLoop::Remove(Timer* timer)
{
    timers_.erase(Key(timer->fireDate_, timer->sequence_, timer));
    timer->runLoop_ = nullptr;
    timer->modes_ = 0;
    timer->release();
}

void RunLoop::addTimer_forMode(Timer* timer, const char* mode)
{
    unsigned bits = RunLoopModeBits(mode);
    if (!timer || !timer->valid_ || !bits) return;
    // A timer held by another loop is left there; it has to be invalidated before it can move.
    if (timer->runLoop_ && timer->runLoop_ != this) return;
    if (!timer->runLoop_) {
        timer->retain();
        timer->runLoop_ = this;
        Insert(timer);
        // A timer added from another thread may be earlier than the date
        // the main loop sleeps towards.
        if (this == mainRunLoop() && !IsMainThread() && std::get<2>(*timers_.begin()) == timer) WakeUp();
    }
    // Adding the timer again to this loop only widens its modes; it is retained and inserted once.
    timer->modes_ |= bits;
}

double RunLoop::NextFireDate(unsigned modeBits) const
{
    for (const Key& key : timers_)
        if (std::get<2>(key)->modes_ & modeBits) return std::get<0>(key);
    return kDistantFuture;
}

void RunLoop::FireDueTimersNow(unsigned modeBits)
{
    // A timer less than a microsecond from its date is due: a wait that
    // ends a hair early does not come back for the rest.
    double now = MonotonicSeconds() + kDueTolerance;
    // The due timers are copied out with references, because their actions may add, move or remove
    // timers and so change the set under an iterator.
    std::vector<objc::Ref<Timer>> due;
    for (const Key& key : timers_) {
        if (std::get<0>(key) > now) break;
        if (std::get<2>(key)->modes_ & modeBits) due.push_back(objc::Ref<Timer>::Retain(std::get<2>(key)));
    }
    for (objc::Ref<Timer>& timer : due) {
        // An earlier action may have invalidated or moved it.
        if (!timer->valid_ || timer->runLoop_ != this || timer->fireDate_ > now) continue;
        if (timer->repeats_) {
            // The next date on the timer's own beat; beats missed while the
            // loop was busy are skipped, not made up.
            double interval = timer->interval_;
            // With a fire date of 10, an interval of 2 and now at 15, floor(2.5) + 1 gives 3 beats
            // and the next date is 16.
            double beats = std::floor((now - timer->fireDate_) / interval) + 1;
            double next = timer->fireDate_ + beats * interval;
            // Rounding can leave the sum no later than now; the beat then starts again from now.
            if (next <= now) next = now + interval;
            // Erased under the old date before fireDate_ changes, or the key would not be found.
            // Remove() is not used here, as the loop keeps its reference and the modes.
            // Rescheduling before the action lets the action invalidate or move the timer.
            timers_.erase(Key(timer->fireDate_, timer->sequence_, timer.get()));
            timer->fireDate_ = next;
            Insert(timer.get());
            timer->SendAction();
        } else {
            // Taken out before the action, so a nested run of the loop cannot fire it twice. The
            // reference in due keeps the timer alive until invalidate() returns.
            Remove(timer.get());
            timer->SendAction();
            timer->invalidate();
        }
    }
}

double RunLoop::limitDateForMode(const char* mode)
{
    unsigned bits = RunLoopModeBits(mode);
    if (!bits) return kDistantFuture;
    FireDueTimers(bits);
    return NextFireDate(bits);
}

bool RunLoop::runMode_beforeDate(const char* mode, double date)
{
    unsigned bits = RunLoopModeBits(mode);
    if (!bits) return false;
    double deadline = std::min(date, NextFireDate(bits));
    // The empty mask means queued events do not end this wait by their type, though a post during
    // the sleep still wakes it.
    WaitUntil(deadline, 0);
    FireDueTimers(bits);
    return true;
}

void RunLoop::GatherNow()
{
    std::lock_guard lock(queueLock_);
    GatherLocked();
}

void RunLoop::GatherLocked()
{
    if (posted_.empty()) return;
    // With nothing left to take, the posted list is the queue as it stands.
    if (taken_.empty()) {
        taken_.swap(posted_);
    } else {
        // The front part of posted_ is latest first, so it is walked backwards. With taken_ C and
        // posted_ B, A, D, of which two were posted at the start, A and then B go to the front and
        // D to the back: B, A, C, D.
        for (size_t i = postedAtStart_; i-- > 0;) taken_.push_front(posted_.MoveOut(i));
        for (size_t i = postedAtStart_; i < posted_.size(); ++i) taken_.push_back(posted_.MoveOut(i));
        posted_.clear();
    }
    postedAtStart_ = 0;
    // Relaxed is enough, because posters set the flag under the same lock.
    postedAny_.store(false, std::memory_order_relaxed);
}

objc::Ref<Event> RunLoop::FindEvent(EventMask mask, bool dequeue)
{
    auto matches = [mask](Event* event) { return (EventMaskFromType(event->type()) & mask) != 0; };
    if (dequeue) return TakeFirstEvent(matches);
    // A peek leaves the event queued and hands out a further reference.
    for (size_t i = 0; i < taken_.size(); ++i)
        if (matches(taken_[i])) return objc::Ref<Event>::Retain(taken_[i]);
    return nullptr;
}

size_t RunLoop::QueuedEventCount() const
{
    std::lock_guard lock(queueLock_);
    return taken_.size() + posted_.size();
}

void RunLoop::DiscardEvents(EventMask mask)
{
    EventRing discarded;  // released outside the lock
    std::lock_guard lock(queueLock_);
    GatherLocked();
    taken_.TakeAll([mask](Event* event) { return (EventMaskFromType(event->type()) & mask) != 0; }, discarded);
}

void RunLoop::WakeUp()
{
    std::lock_guard lock(queueLock_);
    // Wake-ups that come before the loop has handled the first one merge into it, so the eventfd
    // is written once per sleep.
    if (wakePending_) return;
    wakePending_ = true;
    if (sleeping_) {
        uint64_t one = 1;
        [[maybe_unused]] ssize_t n = write(wakeFd_, &one, sizeof one);
    }
}

// Unlike WakeUp, this leaves nothing pending when nobody sleeps: the next wait reads the queue and
// the watched set anyway.
void RunLoop::WakeSleeperLocked()
{
    if (!sleeping_ || wakePending_) return;
    wakePending_ = true;
    uint64_t one = 1;
    [[maybe_unused]] ssize_t n = write(wakeFd_, &one, sizeof one);
}

void RunLoop::WatchDescriptor(int fd, void (*action)())
{
    if (fd < 0 || !action) return;
    std::lock_guard lock(queueLock_);
    for (Watched& watched : watched_) {
        if (watched.fd != fd) continue;
        watched.action = action;
        watched.armed = true;
        WakeSleeperLocked();
        return;
    }
    watched_.push_back({fd, action, true});
    WakeSleeperLocked();
}

void RunLoop::ArmDescriptor(int fd)
{
    std::lock_guard lock(queueLock_);
    for (Watched& watched : watched_) {
        if (watched.fd != fd || watched.armed) continue;
        watched.armed = true;
        // A wait already asleep does not have it in its set.
        WakeSleeperLocked();
    }
}

void RunLoop::UnwatchDescriptor(int fd)
{
    std::lock_guard lock(queueLock_);
    std::erase_if(watched_, [fd](const Watched& watched) { return watched.fd == fd; });
}

void RunLoop::WaitUntil(double date, EventMask mask)
{
    double timeout;
    // Slot 0 is the eventfd in every wait; the watched descriptors start at index 1.
    waitSet_.assign(1, pollfd{wakeFd_, POLLIN, 0});
    {
        std::lock_guard lock(queueLock_);
        // This wake-up came while nobody slept, so nothing was written to the eventfd and there is
        // nothing to drain.
        if (wakePending_) {
            wakePending_ = false;
            return;
        }
        GatherLocked();
        for (size_t i = 0; i < taken_.size(); ++i)
            if (EventMaskFromType(taken_[i]->type()) & mask) return;
        for (const Watched& watched : watched_)
            if (watched.armed) waitSet_.push_back(pollfd{watched.fd, POLLIN, 0});
        timeout = date - MonotonicSeconds();
        // The negated test also sends a NaN date this way instead of into a sleep.
        if (!(timeout > 0)) {
            if (waitSet_.size() == 1) return;
            timeout = 0;  // a look at the watched descriptors only
        } else {
            // Set under the same lock hold as the checks above. A post is therefore either seen by
            // them or finds sleeping_ set and writes to the eventfd; none falls between.
            sleeping_ = true;
        }
    }
    timespec ts{};
    const timespec* limit = &ts;
    // Waits beyond 1e9 seconds get no time limit, which also keeps huge or infinite values out of
    // the integer conversion below.
    if (timeout > 1e9) {
        limit = nullptr;
    } else {
        ts.tv_sec = static_cast<time_t>(timeout);
        ts.tv_nsec = static_cast<long>((timeout - static_cast<double>(ts.tv_sec)) * 1e9);
        // ppoll refuses a nanosecond field of a full second or more.
        if (ts.tv_nsec >= 1000000000) ts.tv_nsec = 999999999;
    }
    const int ready = ppoll(waitSet_.data(), waitSet_.size(), limit, nullptr);
    // The actions of the descriptors found readable, run outside the lock
    // (they may post events to this loop).
    void (*actions[8])() = {};
    size_t actionCount = 0;
    {
        std::lock_guard lock(queueLock_);
        if (timeout > 0) {
            sleeping_ = false;
            // Without this read the eventfd would stay readable and end the next ppoll at once.
            if (wakePending_) {
                uint64_t count;
                [[maybe_unused]] ssize_t n = read(wakeFd_, &count, sizeof count);
                wakePending_ = false;
            }
        }
        for (size_t i = 1; ready > 0 && i < waitSet_.size(); ++i) {
            if (!waitSet_[i].revents) continue;
            // The lock was free during the sleep, so the descriptor is looked up again: it may
            // have been unwatched or given another action meanwhile.
            for (Watched& watched : watched_) {
                if (watched.fd != waitSet_[i].fd || !watched.armed) continue;
                watched.armed = false;
                if (actionCount < std::size(actions)) actions[actionCount++] = watched.action;
                else watched.armed = true;  // the next wait finds it again
            }
        }
    }
    for (size_t i = 0; i < actionCount; ++i) actions[i]();
}

OX_OBJC_DEFINE_CLASS(RunLoop, "NSRunLoop");
OX_OBJC_CLASS_METHOD(RunLoop, "currentRunLoop", &RunLoop::currentRunLoop);
OX_OBJC_CLASS_METHOD(RunLoop, "mainRunLoop", &RunLoop::mainRunLoop);
OX_OBJC_METHOD(RunLoop, "addTimer:forMode:", &RunLoop::addTimer_forMode);
OX_OBJC_METHOD(RunLoop, "limitDateForMode:", &RunLoop::limitDateForMode);
OX_OBJC_METHOD(RunLoop, "runMode:beforeDate:", &RunLoop::runMode_beforeDate);

} // namespace platform::appkit
