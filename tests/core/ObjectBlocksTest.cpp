// Freed object blocks kept per thread by size class: the cache itself (class
// bounds, limits, threads), and objects made in reused blocks, which must
// behave as freshly allocated ones: zero fields, no weak references or event
// table of the object that had the block before, exact counts and order of
// destruction, and a release on another thread than the object's maker.
#include <gtest/gtest.h>

#include <malloc.h>
#include <pthread.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ObjectTestSupport.h"
#include "core/ObjectModel.h"
#include "core/util/BlockCache.h"

using namespace testsupport;

namespace {

// Classes of 24, 40 and 56 bytes, two blocks kept in each.
using SmallCache = BlockCache<24, 16, 3, 2>;

TEST(BlockCache, ClassesByRequestAndByCapacity)
{
    struct Case {
        size_t bytes;
        size_t forRequest;   // the class a request of bytes gets
        size_t forCapacity;  // the class a block of bytes usable can serve
    } const cases[] = {
        {0, 0, 3},  {1, 0, 3},  {23, 0, 3}, {24, 0, 0}, {25, 1, 0}, {39, 1, 0},
        {40, 1, 1}, {41, 2, 1}, {56, 2, 2}, {57, 3, 2}, {71, 3, 2}, {72, 3, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SmallCache::ClassFor(c.bytes), c.forRequest) << c.bytes;
        EXPECT_EQ(SmallCache::ClassOfCapacity(c.bytes), c.forCapacity) << c.bytes;
    }
    // Every request gets a class whose blocks hold it.
    for (size_t bytes = 0; bytes <= 56; ++bytes)
        EXPECT_GE(SmallCache::ClassSize(SmallCache::ClassFor(bytes)), bytes) << bytes;
}

TEST(BlockCache, KeepsUpToTheLimitPerClassAndHandsBlocksBackLastInFirstOut)
{
    if (!SmallCache::kKeeps) GTEST_SKIP() << "builds with AddressSanitizer keep no blocks";
    const uint32_t before = SmallCache::KeptInClass(1);
    ASSERT_EQ(before, 0u);
    void* a = SmallCache::Take(30);
    void* b = SmallCache::Take(40);
    void* c = SmallCache::Take(33);
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(SmallCache::Keep(a, 40));
    EXPECT_TRUE(SmallCache::Keep(b, 40));
    EXPECT_FALSE(SmallCache::Keep(c, 40));  // the class's list is full
    std::free(c);
    EXPECT_EQ(SmallCache::KeptInClass(1), 2u);
    EXPECT_EQ(SmallCache::KeptInClass(0), 0u);

    // Blocks of no class are never kept.
    void* big = std::malloc(100);
    EXPECT_FALSE(SmallCache::Keep(big, 100));
    std::free(big);
    void* tiny = std::malloc(8);
    EXPECT_FALSE(SmallCache::Keep(tiny, 8));
    std::free(tiny);

    // A request of the class gets the kept blocks, newest first, whole.
    void* first = SmallCache::Take(26);
    void* second = SmallCache::Take(40);
    EXPECT_EQ(first, b);
    EXPECT_EQ(second, a);
    std::memset(first, 0xAB, 40);
    std::memset(second, 0xCD, 40);
    EXPECT_EQ(SmallCache::KeptInClass(1), 0u);
    std::free(first);
    std::free(second);

    // Larger requests than the largest class go to malloc as they are.
    void* large = SmallCache::Take(1000);
    ASSERT_NE(large, nullptr);
    std::memset(large, 0, 1000);
    std::free(large);
}

// A thread that keeps blocks of its own, taken here or on another thread.
struct KeepingThread {
    std::vector<void*> blocks;
    uint32_t keptBeforeEnd = 0;
};

void* KeepBlocks(void* arg)
{
    auto* run = static_cast<KeepingThread*>(arg);
    for (void* block : run->blocks) EXPECT_TRUE(SmallCache::Keep(block, 56));
    run->keptBeforeEnd = SmallCache::KeptInClass(2);
    return nullptr;
}

TEST(BlockCache, BlocksKeptByAnotherThreadStayItsOwnAndGoWhenItEnds)
{
    if (!SmallCache::kKeeps) GTEST_SKIP() << "builds with AddressSanitizer keep no blocks";
    KeepingThread run;
    run.blocks = {SmallCache::Take(50), SmallCache::Take(56)};
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, nullptr, KeepBlocks, &run), 0);
    ASSERT_EQ(pthread_join(thread, nullptr), 0);
    EXPECT_EQ(run.keptBeforeEnd, 2u);
    // This thread's list saw none of them; the ended thread freed them (a
    // leak check would find them otherwise).
    EXPECT_EQ(SmallCache::KeptInClass(2), 0u);
}

// Objects in reused blocks.

RuntimeObject* gMadeOnThread = nullptr;
RuntimeClass* gThreadClass = nullptr;

class ObjectBlocks : public CountedObjectsTest {
protected:
    // Earlier tests may have left a class's list full, and a full list keeps
    // no more: emptied, each block released here is kept for the next take.
    void SetUp() override
    {
        CountedObjectsTest::SetUp();
        using Cache = ::ObjectBlocks;
        for (size_t k = 0; k < Cache::kClasses; ++k)
            while (Cache::KeptInClass(k) != 0) std::free(Cache::Take(Cache::ClassSize(k)));
    }
    // Whether the next object of the object's size takes its block once it
    // is released: a block is kept in the class its usable size serves, a
    // larger one than the size asks for when malloc handed out more.
    static bool BlockComesBack(RuntimeObject* o)
    {
        using Cache = ::ObjectBlocks;
        const size_t size = std::max(size_t(std::max(o->classPtr->instanceSize, 0)), sizeof(RuntimeObject));
        return Cache::kKeeps && Cache::ClassOfCapacity(malloc_usable_size(o)) == Cache::ClassFor(size);
    }
};

TEST_F(ObjectBlocks, AReusedBlockGivesAZeroFilledObjectOfItsNewClass)
{
    // Each size lands in a different class; the second object takes the
    // first one's block.
    for (int32_t fields : {0, 8, 16, 40, 120, 240}) {
        RuntimeClass* a = MakeClass({"A", nullptr, fields, false});
        RuntimeClass* b = MakeClass({"B", nullptr, fields, false, 1});
        RuntimeObject* first = RuntimeNewObject(a);
        std::memset(first + 1, 0x5A, size_t(fields));
        const bool comesBack = BlockComesBack(first);
        RuntimeUnlockObject(first);
        RuntimeObject* second = RuntimeNewObject(b);
        ASSERT_NE(second, nullptr);
        if (comesBack) { EXPECT_EQ(second, first) << fields; }  // the block was kept and reused
        EXPECT_EQ(second->classPtr, b);
        EXPECT_EQ(second->vtable, b->vtable);
        EXPECT_EQ(second->eventTable, b->events.entries);
        EXPECT_EQ(second->refCount, 1);
        EXPECT_EQ(CountAllocatedObjects(), liveBefore + 1);
        const auto* bytes = reinterpret_cast<const unsigned char*>(second + 1);
        for (int32_t i = 0; i < fields; ++i) ASSERT_EQ(bytes[i], 0) << fields << " " << i;
        RuntimeUnlockObject(second);
    }
}

TEST_F(ObjectBlocks, WeakReferencesToADestroyedObjectAreClearedAndNotInheritedByItsBlock)
{
    RuntimeClass* target = MakeClass({"T", nullptr, 16, false});
    RuntimeClass* weak = MakeClass({"W", nullptr, 2 * int32_t(sizeof(void*)), false});
    for (bool withWeakRef : {true, false}) {
        RuntimeObject* t = RuntimeNewObject(target);
        auto* w = reinterpret_cast<WeakRefObject*>(RuntimeNewObject(weak));
        if (withWeakRef) RegisterWeakRef(w, t);
        const bool comesBack = BlockComesBack(t);
        RuntimeUnlockObject(t);
        EXPECT_EQ(w->target, nullptr);
        EXPECT_EQ(w->mNextWeakRef, nullptr);
        // The next object of the size takes t's block and has no weak
        // reference of t's: registering one and destroying it touches w not.
        RuntimeObject* next = RuntimeNewObject(target);
        if (comesBack) { EXPECT_EQ(next, t); }
        auto* other = reinterpret_cast<WeakRefObject*>(RuntimeNewObject(weak));
        RegisterWeakRef(other, next);
        RuntimeUnlockObject(next);
        EXPECT_EQ(other->target, nullptr);
        EXPECT_EQ(w->target, nullptr);
        RuntimeUnlockObject(&other->header);
        RuntimeUnlockObject(&w->header);
    }
}

void EventHandler() {}

TEST_F(ObjectBlocks, APrivateEventTableGoesWithItsObjectAndTheClassTableStays)
{
    RuntimeClass* cls = MakeClass({"E", nullptr, 8, false, 2});
    cls->events.entries[0].name = StringFromCString("Open");
    cls->events.entries[1].name = StringFromCString("Close");
    stringStorage* close = StringFromCString("Close");
    for (bool withHandler : {false, true}) {
        RuntimeObject* o = RuntimeNewObject(cls);
        if (withHandler) RuntimeInstallInstanceEventHandler(o, close, &EventHandler);
        EXPECT_EQ(o->eventTable != cls->events.entries, withHandler);
        if (withHandler) {
            EXPECT_EQ(o->eventTable[1].vector, &EventHandler);
        }
        const bool comesBack = BlockComesBack(o);
        RuntimeUnlockObject(o);
        // A new object in the same block starts from the class's table,
        // which the handler never reached.
        RuntimeObject* next = RuntimeNewObject(cls);
        if (comesBack) { EXPECT_EQ(next, o); }
        EXPECT_EQ(next->eventTable, cls->events.entries);
        EXPECT_EQ(cls->events.entries[1].vector, nullptr);
        RuntimeUnlockObject(next);
    }
    RuntimeUnlockString(close);
}

TEST_F(ObjectBlocks, DestructionOrderAndRaisesAreTheSameInReusedBlocks)
{
    RuntimeClass* a = MakeClass({"A", nullptr, 8});
    RuntimeClass* b = MakeClass({"B", a});
    SetDestructorHook([](RuntimeObject*, const char* name) {
        if (std::string(name) == "B") RaiseIllegalCastException();
    });
    for (int round = 0; round < 3; ++round) {
        RuntimeObject* o = RuntimeNewObject(b);
        ClearLog();
        // The raise waits until the whole destruction is done, then goes on.
        OMBRIX_TRY { RuntimeUnlockObject(o); }
        OMBRIX_CATCH(e) { Append("caught " + ClassName(e)); }
        EXPECT_EQ(Log(), "dtor B, dtor A, fin B, fin A, caught IllegalCastException") << round;
        EXPECT_EQ(CountAllocatedObjects(), liveBefore) << round;
    }
}

void* ReleaseOnThread(void*)
{
    // Language threads hand the runtime to each other; here the main thread
    // waits in pthread_join while this one runs.
    RuntimeUnlockObject(gMadeOnThread);
    gMadeOnThread = RuntimeNewObject(gThreadClass);
    return nullptr;
}

TEST_F(ObjectBlocks, AnObjectReleasedOnAnotherThreadIsCountedAndFreedThere)
{
    gThreadClass = MakeClass({"R", nullptr, 24});
    for (int round = 0; round < 2; ++round) {
        gMadeOnThread = RuntimeNewObject(gThreadClass);
        ClearLog();
        pthread_t thread;
        ASSERT_EQ(pthread_create(&thread, nullptr, ReleaseOnThread, nullptr), 0);
        ASSERT_EQ(pthread_join(thread, nullptr), 0);
        EXPECT_EQ(Log(), "dtor R, fin R, init R");
        EXPECT_EQ(CountAllocatedObjects(), liveBefore + 1);
        // Made on the ended thread, released here.
        ClearLog();
        RuntimeUnlockObject(gMadeOnThread);
        EXPECT_EQ(Log(), "dtor R, fin R");
        gMadeOnThread = nullptr;
    }
}

#if defined(__SANITIZE_ADDRESS__)
// Nothing is kept under the sanitizer, so a released object's memory is
// freed at once and a read of it is reported.
TEST(ObjectBlocksDeathTest, AReleasedObjectIsReportedWhenReadUnderAddressSanitizer)
{
    static RuntimeClass* cls = nullptr;
    EXPECT_DEATH(
        {
            cls = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
            cls->instanceSize = int32_t(sizeof(RuntimeObject)) + 8;
            RuntimeObject* o = RuntimeNewObject(cls);
            RuntimeUnlockObject(o);
            volatile int32_t count = o->refCount;
            (void)count;
        },
        "heap-use-after-free");
}
#endif

} // namespace
