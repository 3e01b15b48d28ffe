#include "core/exceptions/StackBounds.h"

#include <pthread.h>

#include "core/exceptions/ExceptionServices.h"

uintptr_t CurrentStackBase()
{
    auto running = GetExceptionServices().runningThreadStackBase;
    return running ? running() : CallingThreadStackBase();
}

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
