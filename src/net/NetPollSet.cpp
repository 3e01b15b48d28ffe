#include "net/NetPollSet.h"

#include <errno.h>

#include <atomic>
#include <vector>

#include "app/IdleWork.h"
#include "net/ReadySockets.h"
#include "net/SocketFunctions.h"

namespace {

int sEpoll = -1;
// Written by finished name lookups (from their threads) to wake a sleeper;
// sSignalled tells that it holds a count to take back.
std::atomic<int> sSignal{-1};
std::atomic<bool> sSignalled{false};
int32_t sWatched = 0;
// Counts the passes that asked the kernel; a watch changed at count n is
// covered by the questions of later passes only.
uint64_t sPassCount = 1;
int32_t sPassDepth = 0;
std::vector<epoll_event> sEvents;

bool EnsureSet()
{
    if (sEpoll >= 0) return true;
    SocketFunctions& f = gSocketFunctions;
    if (!BindSocketFunctions()) return false;
    sEpoll = f.epoll_create1(EPOLL_CLOEXEC);
    if (sEpoll < 0) return false;
    int signal = f.eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (signal >= 0) {
        epoll_event event{};
        event.events = EPOLLIN;
        event.data.ptr = nullptr;
        f.epoll_ctl(sEpoll, EPOLL_CTL_ADD, signal, &event);
        sSignal.store(signal, std::memory_order_release);
    }
    return true;
}

uint32_t EpollBits(uint32_t interest)
{
    uint32_t bits = EPOLLPRI;
    if (interest & kWantRead) bits |= EPOLLIN;
    if (interest & kWantWrite) bits |= EPOLLOUT;
    return bits;
}

// The kernel's answer as a select() over the interest would give it.
uint32_t AsSelect(uint32_t events, uint32_t interest)
{
    uint32_t ready = 0;
    if ((interest & kWantRead) && (events & (EPOLLIN | EPOLLHUP | EPOLLERR))) ready |= kReadReady;
    if ((interest & kWantWrite) && (events & (EPOLLOUT | EPOLLERR))) ready |= kWriteReady;
    if (events & EPOLLPRI) ready |= kExceptReady;
    return ready;
}

// Whether the current pass's question covers the watch as it stands.
bool Covered(const PollWatch& watch, int descriptor)
{
    return sPassDepth > 0 && watch.descriptor == descriptor && descriptor >= 0 && watch.changed < sPassCount;
}

void DrainSignal()
{
    sSignalled.store(false, std::memory_order_relaxed);
    int signal = sSignal.load(std::memory_order_acquire);
    uint64_t count;
    if (signal >= 0 && read(signal, &count, sizeof count) < 0) return;
}

} // namespace

void WatchDescriptor(PollWatch& watch, int descriptor, uint32_t interest)
{
    if (descriptor < 0) return;
    if (watch.descriptor == descriptor && watch.interest == interest) return;
    if (!EnsureSet()) return;
    SocketFunctions& f = gSocketFunctions;
    epoll_event event{};
    event.events = EpollBits(interest);
    event.data.ptr = &watch;
    if (watch.descriptor != descriptor) {
        if (watch.descriptor >= 0) UnwatchDescriptor(watch);
        if (f.epoll_ctl(sEpoll, EPOLL_CTL_ADD, descriptor, &event) != 0 && errno == EEXIST)
            f.epoll_ctl(sEpoll, EPOLL_CTL_MOD, descriptor, &event);
        ++sWatched;
    } else {
        f.epoll_ctl(sEpoll, EPOLL_CTL_MOD, descriptor, &event);
    }
    watch.descriptor = descriptor;
    watch.interest = interest;
    watch.changed = sPassCount;
    // Not covered by this pass's question: a step of it asks the kernel.
    if (watch.owner) AddReadySocket(watch.owner);
}

void UnwatchDescriptor(PollWatch& watch)
{
    if (watch.descriptor < 0) return;
    if (sEpoll >= 0) gSocketFunctions.epoll_ctl(sEpoll, EPOLL_CTL_DEL, watch.descriptor, nullptr);
    --sWatched;
    SocketCore* owner = watch.owner;
    watch = PollWatch{};
    watch.owner = owner;
}

int32_t DescriptorReadiness(PollWatch& watch, int descriptor, uint32_t interest)
{
    if (Covered(watch, descriptor) && watch.interest == interest && watch.taken != sPassCount) {
        watch.taken = sPassCount;
        if (watch.owner) AddReadySocket(watch.owner);
        return int32_t(watch.ready == sPassCount ? AsSelect(watch.events, interest) : 0);
    }
    pollfd one{descriptor, short(EpollBits(interest)), 0};
    int result = gSocketFunctions.poll(&one, 1, 0);
    if (result < 0) return -1;
    // poll() and epoll share their bit values.
    return int32_t(result == 0 ? 0 : AsSelect(uint32_t(uint16_t(one.revents)), interest));
}

bool MayHaveBytesToRead(const PollWatch& watch, int descriptor)
{
    if (!Covered(watch, descriptor)) return true;
    return watch.ready == sPassCount && (watch.events & (EPOLLIN | EPOLLHUP | EPOLLERR));
}

void BeginPollingPass()
{
    ++sPassDepth;
    ++sPassCount;
    if (sEpoll < 0) return;
    sEvents.resize(size_t(sWatched) + 1);
    int n = gSocketFunctions.epoll_wait(sEpoll, sEvents.data(), int(sEvents.size()), 0);
    for (int i = 0; i < n; ++i) {
        auto* watch = static_cast<PollWatch*>(sEvents[size_t(i)].data.ptr);
        if (!watch) {
            DrainSignal();
            continue;
        }
        watch->ready = sPassCount;
        watch->events = sEvents[size_t(i)].events;
        if (watch->owner) AddReadySocket(watch->owner);
    }
}

void EndPollingPass()
{
    if (sPassDepth > 0) --sPassDepth;
}

bool InPollingPass() { return sPassDepth > 0; }

int NetPollingDescriptor()
{
    EnsureSet();
    return sEpoll;
}

void ClearNetPollingSignal()
{
    if (sSignalled.load(std::memory_order_acquire)) DrainSignal();
}

void SignalNetPollingSet()
{
    // The count first, then the flag: a drain that clears the flag before it
    // reads can then never leave a count behind with the flag down.
    int signal = sSignal.load(std::memory_order_acquire);
    uint64_t one = 1;
    if (signal >= 0 && write(signal, &one, sizeof one) < 0) return;
    sSignalled.store(true, std::memory_order_release);
    RaiseIdleWork(kIdleWorkNet);
}

int32_t WatchedDescriptorCount() { return sWatched; }
