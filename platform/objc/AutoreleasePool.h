// Autorelease pools: each thread keeps a stack of pools, and an object sent
// autorelease is released when the innermost pool of its thread ends.
// Pools nest strictly; ending a pool also ends the pools made inside it.
// Objects autoreleased while a thread has no pool are released when the
// thread ends.
#pragma once

#include <cstddef>

#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"

namespace platform::objc {

// A pool as an object ("NSAutoreleasePool"): created with new on the thread
// that uses it, ended by release (or drain) on that thread.
class AutoreleasePool final : public Object {
    OX_OBJC_CLASS(AutoreleasePool, Object)
public:
    AutoreleasePool();
    void drain() { release(); }

    static void AddObject(Object* object);
    // The number of objects waiting in this thread's pools.
    static size_t PendingCount();

protected:
    ~AutoreleasePool() override;

private:
    friend struct ThreadPools;
    void Forget();  // ended with an outer pool: frees the object only
    size_t serial_;
};

// A pool for the extent of a C++ scope.
class AutoreleaseScope {
public:
    AutoreleaseScope();
    ~AutoreleaseScope();
    AutoreleaseScope(const AutoreleaseScope&) = delete;
    AutoreleaseScope& operator=(const AutoreleaseScope&) = delete;

private:
    size_t serial_;
};

} // namespace platform::objc
