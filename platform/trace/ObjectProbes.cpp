/*
 * Defines the probe semaphores and fires each probe twice over: as a USDT probe for an outside
 * tracer, then to the in-process observer if one is installed. The Fire functions do not test the
 * semaphores themselves; callers first ask the matching Enabled function, which spares them
 * computing the arguments.
 */
#include "platform/trace/ObjectProbes.h"

// Must come before sys/sdt.h: it makes each probe note refer to its semaphore. Without it a tracer
// would find none to raise, and the Enabled functions would see only the observer.
#define _SDT_HAS_SEMAPHORES 1
#include <sys/sdt.h>

// The semaphores live in the section tracers look in; the probe notes name
// them by symbol, so they keep C linkage.
extern "C" {
// Volatile because the count is changed from outside the program, so each test has to read it
// afresh.
__extension__ volatile unsigned short VARedodir_object__create_semaphore __attribute__((section(".probes")));
__extension__ volatile unsigned short VARedodir_object__destroy_semaphore __attribute__((section(".probes")));
__extension__ volatile unsigned short VARedodir_object__lock_semaphore __attribute__((section(".probes")));
__extension__ volatile unsigned short VARedodir_object__unlock_semaphore __attribute__((section(".probes")));
}

namespace platform::trace {

namespace detail {
ObjectProbeObserver gObserver = nullptr;
}

// Returns the previous observer so that a caller can put it back afterwards; nullptr removes the
// current one.
ObjectProbeObserver SetObjectProbeObserver(ObjectProbeObserver observer)
{
    ObjectProbeObserver previous = detail::gObserver;
    detail::gObserver = observer;
    return previous;
}

void FireObjectCreate(const void* object, const char* className, long size, long count)
{
    STAP_PROBE4(VARedodir, object__create, object, className, size, count);
    if (detail::gObserver) detail::gObserver(ObjectProbe::Create, object, className, size, count);
}

void FireObjectDestroy(const void* object, const char* className, long size, long count)
{
    STAP_PROBE4(VARedodir, object__destroy, object, className, size, count);
    if (detail::gObserver) detail::gObserver(ObjectProbe::Destroy, object, className, size, count);
}

// Lock and unlock carry no instance size: the USDT probe has three arguments, and the observer
// gets 0 in that place.
void FireObjectLock(const void* object, const char* className, long count)
{
    STAP_PROBE3(VARedodir, object__lock, object, className, count);
    if (detail::gObserver) detail::gObserver(ObjectProbe::Lock, object, className, 0, count);
}

void FireObjectUnlock(const void* object, const char* className, long count)
{
    STAP_PROBE3(VARedodir, object__unlock, object, className, count);
    if (detail::gObserver) detail::gObserver(ObjectProbe::Unlock, object, className, 0, count);
}

} // namespace platform::trace
