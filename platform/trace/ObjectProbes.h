// Stand-in for the platform's static trace probes: the four object probes of
// provider VARedodir, published as USDT probes (sys/sdt.h) with is-enabled
// semaphores. A tracer attached to a probe raises its semaphore; callers test
// it first and compute the probe's arguments only while it is set.
#pragma once

#include <cstdint>

extern "C" {
// The semaphores a tracer increments while it has the probe enabled.
extern volatile unsigned short VARedodir_object__create_semaphore;
extern volatile unsigned short VARedodir_object__destroy_semaphore;
extern volatile unsigned short VARedodir_object__lock_semaphore;
extern volatile unsigned short VARedodir_object__unlock_semaphore;
}

namespace platform::trace {

enum class ObjectProbe { Create, Destroy, Lock, Unlock };

// An in-process observer of the probes, for tests and diagnostics: while one
// is installed every probe counts as enabled and reports to it as well.
// size is 0 for the lock and unlock probes.
using ObjectProbeObserver = void (*)(ObjectProbe probe, const void* object, const char* className, long size,
                                     long count);
ObjectProbeObserver SetObjectProbeObserver(ObjectProbeObserver observer);

namespace detail {
extern ObjectProbeObserver gObserver;
}

inline bool ObjectCreateEnabled()
{
    return __builtin_expect(VARedodir_object__create_semaphore != 0 || detail::gObserver != nullptr, 0);
}
inline bool ObjectDestroyEnabled()
{
    return __builtin_expect(VARedodir_object__destroy_semaphore != 0 || detail::gObserver != nullptr, 0);
}
inline bool ObjectLockEnabled()
{
    return __builtin_expect(VARedodir_object__lock_semaphore != 0 || detail::gObserver != nullptr, 0);
}
inline bool ObjectUnlockEnabled()
{
    return __builtin_expect(VARedodir_object__unlock_semaphore != 0 || detail::gObserver != nullptr, 0);
}

// object-create and object-destroy: the object, its class name, the class's instance size, the count.
void FireObjectCreate(const void* object, const char* className, long size, long count);
void FireObjectDestroy(const void* object, const char* className, long size, long count);
// object-lock and object-unlock: the object, its class name, the new count.
void FireObjectLock(const void* object, const char* className, long count);
void FireObjectUnlock(const void* object, const char* className, long count);

} // namespace platform::trace
