#include "platform/objc/AutoreleasePool.h"

#include <vector>

namespace platform::objc {

namespace detail {

void ThreadPools::Pop(size_t serial)
{
    // Nearly always the innermost pool ends, with nothing inside it.
    if (!marks.empty() && marks.back().serial == serial) {
        const size_t position = marks.back().position;
        marks.pop_back();
        Drain(position);
        return;
    }
    size_t i = marks.size();
    while (i > 0 && marks[i - 1].serial != serial) --i;
    if (i == 0) return;
    size_t position = marks[i - 1].position;
    std::vector<AutoreleasePool*> inner;
    for (size_t j = i; j < marks.size(); ++j)
        if (marks[j].owner) inner.push_back(marks[j].owner);
    marks.resize(i - 1);
    Drain(position);
    // Pool objects made inside go with it; their own end finds no mark.
    for (AutoreleasePool* pool : inner) pool->Forget();
}

void ThreadPools::Drain(size_t position)
{
    while (pending.size() > position) {
        Object* object = pending.back();
        pending.pop_back();
        object->release();
    }
}

// The plain pointer is what each use reads: a thread_local object with a
// destructor would be checked for its construction on every access.
constinit thread_local ThreadPools* tPools = nullptr;

} // namespace detail

using detail::ThreadPools;
using detail::tPools;

namespace {

// The thread's pools, made on first use and ended with the thread.
struct PoolsOwner {
    ThreadPools pools;
    PoolsOwner() { tPools = &pools; }
    ~PoolsOwner()
    {
        // Objects released here may autorelease again: they land in the
        // same pools, which the drain goes on to empty.
        if (!pools.marks.empty()) pools.Pop(pools.marks.front().serial);
        pools.Drain(0);
        tPools = nullptr;
    }
};

[[gnu::noinline]] ThreadPools& MakePools()
{
    thread_local PoolsOwner owner;
    return owner.pools;
}

inline ThreadPools& Pools()
{
    if (ThreadPools* pools = tPools) return *pools;
    return MakePools();
}

} // namespace

AutoreleasePool::AutoreleasePool() : serial_(Pools().Push(this)) {}

void AutoreleasePool::Forget()
{
    serial_ = 0;
    delete this;
}

AutoreleasePool::~AutoreleasePool()
{
    if (serial_) Pools().Pop(serial_);
}

void AutoreleasePool::AddObject(Object* object)
{
    if (object) Pools().pending.push_back(object);
}

size_t AutoreleasePool::PendingCount() { return Pools().pending.size(); }

namespace detail {

size_t PushScope() { return Pools().Push(nullptr); }

void PopScope(size_t serial) { Pools().Pop(serial); }

} // namespace detail

OX_OBJC_DEFINE_CLASS(AutoreleasePool, "NSAutoreleasePool");
OX_OBJC_METHOD(AutoreleasePool, "drain", &AutoreleasePool::drain);

} // namespace platform::objc
