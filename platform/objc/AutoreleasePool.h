// Autorelease pools: each thread keeps a stack of pools, and an object sent
// autorelease is released when the innermost pool of its thread ends.
// Pools nest strictly; ending a pool also ends the pools made inside it.
// Objects autoreleased while a thread has no pool are released when the
// thread ends.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"

namespace platform::objc {

namespace detail {
struct ThreadPools;
}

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
    friend struct detail::ThreadPools;
    void Forget();  // ended with an outer pool: frees the object only
    size_t serial_;
};

namespace detail {

// The objects of all pools of a thread in one stack; a pool is the range
// above the mark it took when it began.
struct ThreadPools {
    struct Mark {
        size_t position;
        size_t serial;
        AutoreleasePool* owner;  // nullptr for a scope
    };
    std::vector<Object*> pending;
    std::vector<Mark> marks;
    size_t nextSerial = 1;

    size_t Push(AutoreleasePool* owner)
    {
        marks.push_back({pending.size(), nextSerial, owner});
        return nextSerial++;
    }

    // Ends the pool of that serial and every pool inside it. Objects
    // autoreleased by the releases themselves land above the mark and are
    // released in the same pass. A pool already ended with an outer one
    // is not found and ends nothing.
    void Pop(size_t serial);
    void Drain(size_t position);
};

// The calling thread's pools once it has used any (nullptr before).
extern constinit thread_local ThreadPools* tPools;
// Begins a scope on a thread whose pools are yet to be made or must grow.
size_t PushScope();
// Ends a scope in general (objects to release, pools inside it, or ended
// already with an outer pool).
void PopScope(size_t serial);

} // namespace detail

// A pool for the extent of a C++ scope. A scope that nothing was
// autoreleased in begins and ends without a call.
class AutoreleaseScope {
public:
    AutoreleaseScope()
    {
        detail::ThreadPools* pools = detail::tPools;
        if (pools && pools->marks.size() < pools->marks.capacity()) {
            serial_ = pools->nextSerial++;
            pools->marks.push_back({pools->pending.size(), serial_, nullptr});
        } else {
            serial_ = detail::PushScope();
        }
    }
    ~AutoreleaseScope()
    {
        detail::ThreadPools* pools = detail::tPools;
        if (pools && !pools->marks.empty()) {
            const detail::ThreadPools::Mark& top = pools->marks.back();
            if (top.serial == serial_ && top.position == pools->pending.size()) {
                pools->marks.pop_back();
                return;
            }
        }
        detail::PopScope(serial_);
    }
    AutoreleaseScope(const AutoreleaseScope&) = delete;
    AutoreleaseScope& operator=(const AutoreleaseScope&) = delete;

private:
    size_t serial_;
};

} // namespace platform::objc
