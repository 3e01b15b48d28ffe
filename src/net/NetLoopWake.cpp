#include "net/NetLoopWake.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "app/PlatformLayer.h"
#include "net/NetPollSet.h"

namespace {

struct Wake {
    std::thread thread;
    int control = -1;  // counts re-arms; the stop request is a count of its own below
    std::atomic<bool> stopping{false};
    std::atomic<bool> armed{true};
};

// Lives for the process: the thread may still look at it while the process ends.
Wake& State()
{
    static Wake* wake = new Wake;
    return *wake;
}

void Poke(Wake& wake)
{
    uint64_t one = 1;
    if (wake.control >= 0 && write(wake.control, &one, sizeof one) < 0) return;
}

void Run(int set, void (*postWakeUp)())
{
    Wake& wake = State();
    while (!wake.stopping.load()) {
        // While disarmed only the control descriptor is watched.
        pollfd fds[2] = {{wake.control, POLLIN, 0}, {set, POLLIN, 0}};
        const int count = wake.armed.load() ? 2 : 1;
        if (poll(fds, nfds_t(count), -1) < 0) continue;
        if (fds[0].revents & POLLIN) {
            uint64_t taken;
            if (read(wake.control, &taken, sizeof taken) < 0) continue;
        }
        if (count == 2 && (fds[1].revents & POLLIN) && wake.armed.exchange(false)) postWakeUp();
    }
}

} // namespace

void StartNetLoopWake()
{
    Wake& wake = State();
    void (*postWakeUp)() = GetPlatformLayer().postWakeUp;
    if (wake.thread.joinable() || !postWakeUp) return;
    int set = NetPollingDescriptor();
    if (set < 0) return;
    if (wake.control < 0) wake.control = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wake.control < 0) return;
    wake.stopping.store(false);
    wake.armed.store(true);
    wake.thread = std::thread(Run, set, postWakeUp);
}

void RearmNetLoopWake()
{
    Wake& wake = State();
    if (!wake.thread.joinable() || wake.armed.exchange(true)) return;
    Poke(wake);
}

void StopNetLoopWake()
{
    Wake& wake = State();
    if (!wake.thread.joinable()) return;
    wake.stopping.store(true);
    Poke(wake);
    wake.thread.join();
}
