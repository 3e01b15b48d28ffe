#include "core/exceptions/StackBounds.h"

#include <pthread.h>

namespace {

StackBaseProvider sProvider = nullptr;

} // namespace

void SetStackBaseProvider(StackBaseProvider provider) { sProvider = provider; }

uintptr_t CurrentStackBase() { return sProvider ? sProvider() : CallingThreadStackBase(); }

uintptr_t CallingThreadStackBase()
{
    // Asking is not cheap for the main thread (it reads the process's memory
    // map), and a thread's stack does not move.
    thread_local uintptr_t base = [] {
        pthread_attr_t attr;
        if (pthread_getattr_np(pthread_self(), &attr) != 0) return uintptr_t(0);
        void* low = nullptr;
        size_t size = 0;
        uintptr_t result = 0;
        if (pthread_attr_getstack(&attr, &low, &size) == 0) result = reinterpret_cast<uintptr_t>(low) + size;
        pthread_attr_destroy(&attr);
        return result;
    }();
    return base;
}
