/*
 * Passes each lookup through a shared queue to a detached worker, which runs the blocking resolver
 * call and stores the answer in the lookup. Completion is then announced twice: through the
 * condition variable for WaitForNameLookup, and through the polling set for the event loop. The
 * queue's lock guards the list and the worker counts, while each lookup's own lock covers the
 * storing of its answer. Shared pointers keep a lookup alive while it is queued or running, even
 * if the caller drops it.
 */
#include "net/NameLookup.h"

#include <arpa/inet.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <thread>

#include <ombrix/threads.h>

#include "app/threads/RuntimeThread.h"
#include "net/NetPollSet.h"
#include "net/SocketFunctions.h"

namespace {

// The queue of lookups and the workers that take them. It lives for the
// process (never destroyed, so that workers blocked in it at exit touch
// nothing that has gone).
struct LookupQueue {
    std::mutex lock;
    std::condition_variable work;
    std::deque<std::shared_ptr<NameLookup>> pending;
    int workers = 0;
    int idle = 0;
};

constexpr int kMaxWorkers = 4;

LookupQueue& Queue()
{
    static LookupQueue* queue = new LookupQueue;
    return *queue;
}

void Worker()
{
    LookupQueue& queue = Queue();
    std::unique_lock lock(queue.lock);
    for (;;) {
        ++queue.idle;
        // The condition is tested before sleeping, so a new worker takes a lookup that was queued
        // before it got here.
        queue.work.wait(lock, [&] { return !queue.pending.empty(); });
        --queue.idle;
        std::shared_ptr<NameLookup> lookup = std::move(queue.pending.front());
        queue.pending.pop_front();
        lock.unlock();
        RunNameLookup(*lookup);
        // Dropped while the queue is unlocked, so that destroying an abandoned lookup does not
        // hold up other threads.
        lookup.reset();
        lock.lock();
    }
}

} // namespace

// Fills in the answer only; RunNameLookup does the notifying, so a direct call wakes nobody. Text
// that is neither IPv4 nor IPv6 leaves the length 0 and the result EAI_NONAME.
void RunReverseLookup(NameLookup& lookup)
{
    SocketFunctions& f = gSocketFunctions;
    sockaddr_storage address{};
    socklen_t length = 0;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
    if (inet_pton(AF_INET, lookup.mNode.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        length = sizeof *v4;
    } else if (inet_pton(AF_INET6, lookup.mNode.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        length = sizeof *v6;
    }
    char host[NI_MAXHOST] = {};
    int result = EAI_NONAME;
    if (length && BindSocketFunctions())
        result = f.getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host, sizeof host, nullptr, 0,
                               NI_NAMEREQD);
    std::lock_guard guard(lookup.mLock);
    lookup.mResult = result;
    if (result == 0) lookup.mCanonicalName = host;
    lookup.mDone.store(true, std::memory_order_release);
}

void RunNameLookup(NameLookup& lookup)
{
    SocketFunctions& f = gSocketFunctions;
    if (lookup.mKind == NameLookup::Kind::Reverse) {
        RunReverseLookup(lookup);
        lookup.mFinished.notify_all();
        SignalNetPollingSet();
        return;
    }
    addrinfo hints{};
    hints.ai_family = lookup.mFamily;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = lookup.mFlags;
    addrinfo* answers = nullptr;
    int result = BindSocketFunctions() ? f.getaddrinfo(lookup.mNode.c_str(), nullptr, &hints, &answers) : EAI_FAIL;
    {
        std::lock_guard guard(lookup.mLock);
        lookup.mResult = result;
        for (addrinfo* answer = answers; result == 0 && answer; answer = answer->ai_next) {
            if (answer == answers && answer->ai_canonname) lookup.mCanonicalName = answer->ai_canonname;
            // An address larger than the storage is skipped, as the copy below would overrun it.
            if (!answer->ai_addr || answer->ai_addrlen > sizeof(sockaddr_storage)) continue;
            sockaddr_storage address{};
            std::memcpy(&address, answer->ai_addr, answer->ai_addrlen);
            lookup.mAddresses.push_back(address);
        }
        // The release store comes after the fields, so a thread that sees Done() true sees them
        // complete. Storing it under the lock keeps a waiter from missing the notification between
        // its test and its sleep.
        lookup.mDone.store(true, std::memory_order_release);
    }
    if (answers) f.freeaddrinfo(answers);
    lookup.mFinished.notify_all();
    SignalNetPollingSet();
}

namespace {

std::shared_ptr<NameLookup> Start(std::shared_ptr<NameLookup> lookup)
{
    // The set's signal must exist before a worker can answer into it.
    NetPollingDescriptor();
    LookupQueue& queue = Queue();
    std::lock_guard guard(queue.lock);
    queue.pending.push_back(lookup);
    // A thread is added only when no worker is idle. Once four exist, further lookups wait in the
    // list in order of arrival.
    if (queue.idle == 0 && queue.workers < kMaxWorkers) {
        ++queue.workers;
        std::thread(Worker).detach();
    }
    queue.work.notify_one();
    return lookup;
}

} // namespace

std::shared_ptr<NameLookup> StartNameLookup(const std::string& node, int family, int flags)
{
    return Start(std::make_shared<NameLookup>(node, family, flags));
}

std::shared_ptr<NameLookup> StartAddressLookup(const std::string& address)
{
    return Start(std::make_shared<NameLookup>(address, AF_UNSPEC, 0, NameLookup::Kind::Reverse));
}

bool WaitForNameLookup(NameLookup& lookup, uint32_t timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // A finished lookup succeeds even with a timeout of 0. On false the lookup goes on and can be
    // waited for again. With one language thread, 250 ms is waited in slices of at most 100, 100
    // and 50.
    while (!lookup.Done()) {
        Clock::time_point now = Clock::now();
        if (now >= deadline) return false;
        // With other language threads, they run while this one waits; the
        // wait below then holds the scheduler lock only briefly.
        std::chrono::milliseconds slice(100);
        if (HasMultipleThreads()) {
            YieldToNextThread();
            slice = std::chrono::milliseconds(1);
        }
        std::unique_lock lock(lookup.mLock);
        lookup.mFinished.wait_until(lock, std::min(deadline, Clock::now() + slice), [&] { return lookup.Done(); });
    }
    return true;
}
