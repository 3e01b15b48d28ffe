#include "net/serial/SerialWatcher.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "app/IdleWork.h"
#include "app/PlatformLayer.h"
#include "platform/iokit/SerialDriver.h"

namespace serial_watcher {

namespace {

constexpr int kLinePollMilliseconds = 50;

// ---- Interrupting a blocking call

// A real-time signal whose handler does nothing: delivered to a thread in a
// blocking call, it makes the call answer EINTR.
int InterruptSignal() { return SIGRTMIN + 6; }

void IgnoreInterrupt(int) {}

// Installs the handler unless the program uses the signal itself. No
// SA_RESTART: an interrupted call must not be started again.
bool InstallInterruptHandler()
{
    static const bool installed = [] {
        struct sigaction current {};
        if (sigaction(InterruptSignal(), nullptr, &current) != 0) return false;
        if ((current.sa_flags & SA_SIGINFO) || current.sa_handler != SIG_DFL) return false;
        struct sigaction ours {};
        ours.sa_handler = &IgnoreInterrupt;
        sigemptyset(&ours.sa_mask);
        return sigaction(InterruptSignal(), &ours, nullptr) == 0;
    }();
    return installed;
}

// ---- The wake-up

std::atomic<void (*)()> sWakeUp{nullptr};
void (*sWakeUpOverride)() = nullptr;
// Set when a wake-up was posted and the idle step's pass has not run since;
// until then further changes need no wake-up of their own.
std::atomic<bool> sWakePosted{false};
// Set, under the watcher's lock, when a descriptor is disarmed: the idle
// step's ReArm, which runs at every pass, takes the lock only then.
std::atomic<bool> sAnyDisarmed{false};

void Wake()
{
    const bool posted = sWakePosted.exchange(true);
    RaiseIdleWork(kIdleWorkSerial);
    if (posted) return;
    if (auto wakeUp = sWakeUp.load()) wakeUp();
}

// ---- The watching thread

struct Entry {
    int fd = -1;
    uint64_t id = 0;
    bool armed = true;      // readability of the descriptor is waited for
    int lineMask = 0;       // watched input lines
    int lastLines = 0;      // their state when last read (polled lines)
    bool polledLines = false;
    std::unique_ptr<InterruptibleWait> lineWait;  // TIOCMIWAIT
};

struct Watcher {
    std::mutex lock;
    std::condition_variable cycled;
    std::vector<std::unique_ptr<Entry>> entries;
    uint64_t nextId = 1;
    int controlFd = -1;  // an eventfd that ends the thread's poll
    std::thread thread;
    bool running = false;
    bool stopRequested = false;
    bool inPoll = false;
    uint64_t cycle = 0;  // counts the polls that ended
};

// Made once and never destroyed, so that a thread still running at exit
// finds it intact.
Watcher& TheWatcher()
{
    static Watcher* watcher = new Watcher;
    return *watcher;
}

void Signal(Watcher& w)
{
    const uint64_t one = 1;
    if (w.controlFd >= 0) (void)!::write(w.controlFd, &one, sizeof one);
}

Entry* FindEntry(Watcher& w, int fd)
{
    for (auto& entry : w.entries)
        if (entry->fd == fd) return entry.get();
    return nullptr;
}

Entry* FindEntryById(Watcher& w, uint64_t id)
{
    for (auto& entry : w.entries)
        if (entry->id == id) return entry.get();
    return nullptr;
}

void Run(Watcher& w)
{
    std::vector<pollfd> fds;
    std::vector<uint64_t> ids;
    std::unique_lock<std::mutex> hold(w.lock);
    while (!w.stopRequested) {
        fds.assign(1, pollfd{w.controlFd, POLLIN, 0});
        ids.clear();
        int timeout = -1;
        for (auto& entry : w.entries) {
            if (entry->armed) {
                fds.push_back(pollfd{entry->fd, POLLIN, 0});
                ids.push_back(entry->id);
            }
            if (entry->polledLines) timeout = kLinePollMilliseconds;
        }
        w.inPoll = true;
        hold.unlock();
        const int ready = ::poll(fds.data(), fds.size(), timeout);
        hold.lock();
        w.inPoll = false;
        ++w.cycle;
        w.cycled.notify_all();

        bool wake = false;
        if (ready > 0 && fds[0].revents) {
            uint64_t count;
            (void)!::read(w.controlFd, &count, sizeof count);
        }
        for (size_t i = 1; ready > 0 && i < fds.size(); ++i) {
            if (!fds[i].revents) continue;
            // Readable, hung up or failed: the tick finds out which.
            if (Entry* entry = FindEntryById(w, ids[i - 1])) {
                entry->armed = false;
                sAnyDisarmed.store(true);
                RaiseIdleWork(kIdleWorkSerial);
                wake = true;
            }
        }
        for (auto& entry : w.entries) {
            if (!entry->polledLines) continue;
            int lines = 0;
            if (platform::iokit::GetModemLines(entry->fd, &lines) != 0) continue;
            lines &= entry->lineMask;
            if (lines != entry->lastLines) {
                entry->lastLines = lines;
                wake = true;
            }
        }
        if (wake) {
            hold.unlock();
            Wake();
            hold.lock();
        }
    }
    w.running = false;
    w.cycled.notify_all();
}

} // namespace

// ---- InterruptibleWait

struct InterruptibleWait::State {
    std::function<int()> wait;
    std::function<bool(int)> onDone;
    std::atomic<bool> stop{false};
    std::mutex lock;
    std::condition_variable finished;
    bool done = false;
    std::thread thread;
};

InterruptibleWait::InterruptibleWait(std::function<int()> wait, std::function<bool(int)> onDone)
    : mState(new State)
{
    mState->wait = std::move(wait);
    mState->onDone = std::move(onDone);
    if (!Available()) {
        mState->done = true;
        return;
    }
    State* state = mState;
    state->thread = std::thread([state] {
        sigset_t interrupt;
        sigemptyset(&interrupt);
        sigaddset(&interrupt, InterruptSignal());
        pthread_sigmask(SIG_UNBLOCK, &interrupt, nullptr);
        while (!state->stop.load()) {
            const int result = state->wait();
            if (state->stop.load()) break;
            if (result == EINTR) continue;
            if (!state->onDone(result)) break;
        }
        std::lock_guard<std::mutex> hold(state->lock);
        state->done = true;
        state->finished.notify_all();
    });
}

InterruptibleWait::~InterruptibleWait()
{
    Stop();
    delete mState;
}

bool InterruptibleWait::Available() { return InstallInterruptHandler(); }

void InterruptibleWait::Stop()
{
    if (!mState->thread.joinable()) return;
    mState->stop.store(true);
    {
        // A signal that comes just before the thread enters its call is
        // lost, so it is sent again until the thread has finished.
        std::unique_lock<std::mutex> hold(mState->lock);
        while (!mState->done) {
            pthread_kill(mState->thread.native_handle(), InterruptSignal());
            mState->finished.wait_for(hold, std::chrono::milliseconds(5));
        }
    }
    mState->thread.join();
}

// ---- The watcher's interface

void Watch(int fd)
{
    void (*wakeUp)() = sWakeUpOverride ? sWakeUpOverride : GetPlatformLayer().postWakeUp;
    if (!wakeUp || fd < 0) return;
    sWakeUp.store(wakeUp);
    Watcher& w = TheWatcher();
    std::lock_guard<std::mutex> hold(w.lock);
    if (w.controlFd < 0) w.controlFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (w.controlFd < 0 || FindEntry(w, fd)) return;
    auto entry = std::make_unique<Entry>();
    entry->fd = fd;
    entry->id = w.nextId++;
    w.entries.push_back(std::move(entry));
    if (!w.running) {
        w.running = true;
        w.stopRequested = false;
        w.thread = std::thread(&Run, std::ref(w));
    } else {
        Signal(w);
    }
}

void Unwatch(int fd)
{
    Watcher& w = TheWatcher();
    std::unique_ptr<Entry> gone;
    {
        std::unique_lock<std::mutex> hold(w.lock);
        auto it = std::find_if(w.entries.begin(), w.entries.end(), [&](auto& entry) { return entry->fd == fd; });
        if (it == w.entries.end()) return;
        gone = std::move(*it);
        w.entries.erase(it);
        // A poll in progress may hold the descriptor: wait until it ends.
        if (w.inPoll) {
            const uint64_t cycle = w.cycle;
            Signal(w);
            w.cycled.wait(hold, [&] { return w.cycle != cycle || !w.running; });
        }
    }
    gone->lineWait.reset();
}

void WatchLines(int fd, int mask)
{
    Watcher& w = TheWatcher();
    std::lock_guard<std::mutex> hold(w.lock);
    Entry* entry = FindEntry(w, fd);
    if (!entry) return;
    entry->lineWait.reset();
    entry->lineMask = mask;
    entry->polledLines = false;
    int lines = 0;
    // A port without modem lines has nothing to watch.
    if (mask && platform::iokit::GetModemLines(fd, &lines) == 0) {
        entry->lastLines = lines & mask;
        if (platform::iokit::CanWaitForLineChange(fd) && InterruptibleWait::Available())
            entry->lineWait = std::make_unique<InterruptibleWait>(
                [fd, mask] { return platform::iokit::WaitForLineChange(fd, mask); },
                [](int result) {
                    Wake();
                    return result == 0;
                });
        else
            entry->polledLines = true;
    }
    Signal(w);
}

void ReArm()
{
    // Stored only when up (a locked store at every pass costs more than the
    // rest of it); only Wake raises it, posting the wake-up it stands for.
    if (sWakePosted.load()) sWakePosted.store(false);
    // A disarming after this look posts a wake-up (the flag above is down),
    // whose pass comes back here.
    if (!sAnyDisarmed.load()) return;
    Watcher& w = TheWatcher();
    std::lock_guard<std::mutex> hold(w.lock);
    sAnyDisarmed.store(false);
    bool changed = false;
    for (auto& entry : w.entries)
        if (!entry->armed) entry->armed = changed = true;
    if (changed) Signal(w);
}

void Stop()
{
    Watcher& w = TheWatcher();
    {
        std::lock_guard<std::mutex> hold(w.lock);
        if (!w.running) return;
        w.stopRequested = true;
        Signal(w);
    }
    w.thread.join();
    std::lock_guard<std::mutex> hold(w.lock);
    w.entries.clear();
    w.stopRequested = false;
}

void SetWakeUpForTesting(void (*wakeUp)()) { sWakeUpOverride = wakeUp; }

} // namespace serial_watcher
