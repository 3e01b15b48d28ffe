#include "net/NetLoopWake.h"

#include <atomic>

#include "app/IdleWork.h"
#include "app/PlatformLayer.h"
#include "net/NetPollSet.h"

namespace {

// The watched descriptor, -1 while none; set at start-up and shut-down.
std::atomic<int> sWatched{-1};
// False from a wake-up until the pass after it: a pass that finds it true
// has nothing to re-arm, and costs no call into the run loop.
std::atomic<bool> sArmed{false};

// On the run loop's thread, which has just disarmed the descriptor.
void PostWakeUp()
{
    sArmed.store(false);
    RaiseIdleWork(kIdleWorkNet);
    if (void (*post)() = GetPlatformLayer().postWakeUp) post();
}

} // namespace

void StartNetLoopWake()
{
    PlatformLayer& layer = GetPlatformLayer();
    if (sWatched.load() >= 0 || !layer.watchDescriptor || !layer.postWakeUp) return;
    const int set = NetPollingDescriptor();
    if (set < 0) return;
    sWatched.store(set);
    sArmed.store(true);
    layer.watchDescriptor(set, &PostWakeUp);
}

void RearmNetLoopWake()
{
    // A pass that runs between the loop's disarming and PostWakeUp's store
    // leaves it disarmed; the wake-up posted then brings another pass,
    // which arms it.
    const int set = sWatched.load();
    // Looked at before the exchange: nearly every pass finds it armed.
    if (set < 0 || sArmed.load() || sArmed.exchange(true)) return;
    if (void (*arm)(int) = GetPlatformLayer().armDescriptor) arm(set);
}

void StopNetLoopWake()
{
    const int set = sWatched.exchange(-1);
    if (set < 0) return;
    if (void (*unwatch)(int) = GetPlatformLayer().unwatchDescriptor) unwatch(set);
    sArmed.store(false);
}

bool NetLoopWakeRunning() { return sWatched.load() >= 0; }
