// Creation, reference counting and the two-phase destruction of objects,
// observed through classes whose functions all append to one log.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "ObjectTestSupport.h"
#include "core/ObjectModel.h"

using namespace testsupport;

namespace {

// The destructor hook captures nothing, so it hands the object to the test through this global.
// Null also tells the hook that no object has been kept yet, which is why the test resets it when
// done.
RuntimeObject* gKept = nullptr;

// Laid over an instance whose class asks for two pointers of field space. The header has to come
// first so that a RuntimeObject pointer can be cast to a Holder and back.
struct Holder {
    RuntimeObject header;
    RuntimeObject* first;
    RuntimeObject* second;
};

class ObjectLifecycle : public CountedObjectsTest {};

// With C derived from B and B from A, all three destructors must run before the first finalizer,
// so a finalizer can count on the whole chain of destructors being over.
TEST_F(ObjectLifecycle, InitializersRunRootFirstAndDestructionLeafFirstInTwoPhases)
{
    RuntimeClass* a = MakeClass({"A"});
    RuntimeClass* b = MakeClass({"B", a});
    RuntimeClass* c = MakeClass({"C", b});
    RuntimeObject* o = RuntimeNewObject(c);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(Log(), "init A, init B, init C");
    EXPECT_EQ(o->refCount, 1);
    EXPECT_EQ(o->classPtr, c);
    EXPECT_EQ(o->eventTable, c->events.entries);
    ClearLog();
    RuntimeUnlockObject(o);
    EXPECT_EQ(Log(), "dtor C, dtor B, dtor A, fin C, fin B, fin A");
}

TEST_F(ObjectLifecycle, NewObjectIsZeroFilledAndHeadOfActiveList)
{
    RuntimeClass* a = MakeClass({"A", nullptr, 64, false});
    RuntimeObject* first = RuntimeNewObject(a);
    RuntimeObject* second = RuntimeNewObject(a);
    EXPECT_EQ(GetActiveObjectListHead(), second);
    EXPECT_EQ(second->next, first);
    EXPECT_EQ(first->previous, second);
    EXPECT_EQ(second->previous, nullptr);
    EXPECT_EQ(CountAllocatedObjects(), liveBefore + 2);
    // Fields start right behind the header: MakeClass sets the instance size to
    // sizeof(RuntimeObject) plus the 64 bytes asked for here.
    const unsigned char* fields = reinterpret_cast<const unsigned char*>(second + 1);
    for (int i = 0; i < 64; ++i) ASSERT_EQ(fields[i], 0) << i;
    // The head goes first, so the list has to promote the older object and clear its back link,
    // which pointed at the released one.
    RuntimeUnlockObject(second);
    EXPECT_EQ(GetActiveObjectListHead(), first);
    EXPECT_EQ(first->previous, nullptr);
    RuntimeUnlockObject(first);
}

TEST_F(ObjectLifecycle, DestructorThatKeepsTheObjectResurrectsIt)
{
    RuntimeClass* a = MakeClass({"A"});
    RuntimeClass* b = MakeClass({"B", a});
    // Acts on the first destruction only. On the second release gKept is already set, so nothing
    // takes a new reference and the object really goes.
    SetDestructorHook([](RuntimeObject* object, const char* name) {
        if (std::string(name) == "B" && !gKept) {
            gKept = object;
            // This reference, taken while the destructor runs, is what calls the destruction off.
            // The test owns it from then on and gives it back through gKept.
            RuntimeLockObject(object);
        }
    });
    RuntimeObject* o = RuntimeNewObject(b);
    ClearLog();
    RuntimeUnlockObject(o);
    // The bases' destructors and every finalizer are called off.
    EXPECT_EQ(Log(), "dtor B");
    ASSERT_EQ(gKept, o);
    EXPECT_EQ(o->refCount, 1);
    EXPECT_EQ(GetActiveObjectListHead(), o);

    // The next release starts the whole procedure again from the object's class.
    ClearLog();
    RuntimeUnlockObject(gKept);
    EXPECT_EQ(Log(), "dtor B, dtor A, fin B, fin A");
    gKept = nullptr;
}

TEST_F(ObjectLifecycle, ObjectsReleasedByAFinalizerFinishAfterItLastReleasedFirst)
{
    // Room for Holder's two pointers; without these field bytes the writes to first and second
    // would run past the object.
    RuntimeClass* holderClass = MakeClass({"P", nullptr, 2 * int32_t(sizeof(void*))});
    RuntimeClass* x = MakeClass({"X"});
    RuntimeClass* y = MakeClass({"Y"});
    SetFinalizerHook([](RuntimeObject* object, const char* name) {
        // The hook runs for the finalizers of X and Y as well, whose objects have no Holder
        // fields, so they must be turned away before the cast.
        if (std::string(name) != "P") return;
        auto* holder = reinterpret_cast<Holder*>(object);
        RuntimeUnlockObject(holder->first);
        RuntimeUnlockObject(holder->second);
        Append("P released both");
    });
    auto* holder = reinterpret_cast<Holder*>(RuntimeNewObject(holderClass));
    holder->first = RuntimeNewObject(x);
    holder->second = RuntimeNewObject(y);
    ClearLog();
    RuntimeUnlockObject(&holder->header);
    // X and Y run their destructors inside the release calls, hence before "P released both", but
    // their finalizers wait until P's has returned. Y was released last and finishes first.
    EXPECT_EQ(Log(), "dtor P, fin P, dtor X, dtor Y, P released both, fin Y, fin X");
}

TEST_F(ObjectLifecycle, ReferenceCountEdgeCases)
{
    RuntimeClass* a = MakeClass({"A"});
    RuntimeLockObject(nullptr);
    RuntimeUnlockObject(nullptr);
    RuntimeLockUnlockObjects(nullptr, nullptr);

    RuntimeObject* o = RuntimeNewObject(a);
    // Locking and unlocking the same object must cancel out: the count is 1 before and after, and
    // the object is not destroyed on the way.
    RuntimeLockUnlockObjects(o, o);
    EXPECT_EQ(o->refCount, 1);

    RuntimeObject* other = RuntimeNewObject(a);
    RuntimeLockUnlockObjects(other, o);  // o is released, other gains one
    EXPECT_EQ(other->refCount, 2);
    // Drops the entries of o's destruction, so that the next check sees only what releasing other
    // does: its count goes from 2 to 1 and nothing may be logged.
    ClearLog();
    RuntimeUnlockObject(other);
    EXPECT_EQ(Log(), "");
    RuntimeUnlockObject(other);
    EXPECT_EQ(Log(), "dtor A, fin A");

    // An object that is not counted is never counted up, down or destroyed.
    RuntimeObject uncounted{};
    uncounted.classPtr = a;
    RuntimeLockObject(&uncounted);
    RuntimeUnlockObject(&uncounted);
    EXPECT_EQ(uncounted.refCount, 0);
}

TEST_F(ObjectLifecycle, DestructionMonitorSeesEachObjectInItsFinalPhase)
{
    RuntimeClass* a = MakeClass({"A"});
    SetObjectDestructionMonitor([](RuntimeObject* object) { Append("monitor " + ClassName(object)); });
    RuntimeObject* o = RuntimeNewObject(a);
    ClearLog();
    RuntimeUnlockObject(o);
    // The monitor is global and ClassScope does not reset it, so it is taken off here before it
    // can write into the log of a later test.
    SetObjectDestructionMonitor(nullptr);
    EXPECT_EQ(Log(), "dtor A, fin A, monitor A");
}

TEST_F(ObjectLifecycle, NilClassRaisesNilObjectException)
{
    RuntimeObject* caught = nullptr;
    // A marker that is neither null nor a real object, so that a call which returned null can be
    // told from one that never returned.
    RuntimeObject* made = reinterpret_cast<RuntimeObject*>(1);
    OMBRIX_TRY { made = RuntimeNewObject(nullptr); }
    OMBRIX_CATCH(e)
    {
        caught = e.get();
        // The exception is examined after the handler has ended, so the test takes its own
        // reference and releases it at the end.
        RuntimeLockObject(caught);
    }
    EXPECT_EQ(made, reinterpret_cast<RuntimeObject*>(1));  // the raise left the call
    ASSERT_NE(caught, nullptr);
    EXPECT_EQ(ClassName(caught), "NilObjectException");
    RuntimeUnlockObject(caught);
}

TEST_F(ObjectLifecycle, CountsArraysAndTheirProbeWhenRegistered)
{
    RuntimeClass* a = MakeClass({"Array", nullptr, 0, false});
    // Built by hand instead of through RuntimeNewObject, so header, class and count must be filled
    // in before registration, which links the array in at the head of the list and counts it.
    auto* array = static_cast<RuntimeObject*>(AllocateObject(sizeof(RuntimeObject)));
    *array = RuntimeObject{};
    array->classPtr = a;
    array->refCount = 1;
    RegisterNewArrayInstance(array);
    EXPECT_EQ(GetActiveObjectListHead(), array);
    EXPECT_EQ(CountAllocatedObjects(), liveBefore + 1);
    RuntimeUnlockObject(array);
}

TEST(ObjectModelDeathTest, InterfacesCannotBeInstantiatedAndClassesHaveNoTableSize)
{
    ClassScope scope;
    RuntimeClass* i = MakeClass({"I", nullptr, 0, false, 0, 0, 0, 0, true});
    EXPECT_DEATH(RuntimeNewObject(i), "failed assertion `!parent->isAnInterface'");
    // The fifth argument is the table size, and 1 is enough to trip the assertion; MakeClass
    // passes 0 there for that reason.
    EXPECT_DEATH(RuntimeNewClass(nullptr, 0, 0, 0, 1, 0, 0), "failed assertion `0 == sTableSize'");
}

} // namespace

namespace {

// Zombie modes keep destroyed objects' memory on purpose, so each runs in a
// child process that ends by using a destroyed object.
TEST(ZombieDeathTest, ModeOneTurnsDestroyedObjectsIntoZombiesThatAbortWhenUsed)
{
    // An exit with 3 or 4 ends the child too, but without the expected message, so a missing
    // zombie method or event entry still fails the test. The zombie state is set in the child
    // alone and does not reach other tests.
    EXPECT_DEATH(
        {
            ClassScope scope;
            RuntimeClass* cls = MakeClass({"Z", nullptr, 0, false, 1});
            cls->vtableCount = 2;
            cls->vtable = RuntimeNewVtable(2);
            gZombieState = 1;
            RuntimeObject* o = RuntimeNewObject(cls);
            RuntimeUnlockObject(o);
            if (o->vtable[1] != reinterpret_cast<RuntimeCode>(ZombieObjectMethod)) std::exit(3);
            if (o->eventTable[0].vector != reinterpret_cast<RuntimeCode>(ZombieObjectEvent)) std::exit(4);
            reinterpret_cast<RuntimeObjectFunction>(o->vtable[1])(o);
        },
        "method called on destroyed object");
}

// The page of a destroyed object is protected: touching it is a segmentation
// fault, not any other way of ending (an exit after the write would pass
// as a death too, with no protection at all).
TEST(ZombieDeathTest, ModeTwoMakesDestroyedObjectsInaccessible)
{
    // Exit status 3 means that the object did not start on a page boundary, 4 that the write went
    // through. Neither counts as being killed by the signal. The text printed just before the
    // write shows that the fault did not come earlier, for instance during the release.
    EXPECT_EXIT(
        {
            ClassScope scope;
            RuntimeClass* cls = MakeClass({"Z", nullptr, 100, false});
            gZombieState = 2;
            RuntimeObject* o = RuntimeNewObject(cls);
            if (reinterpret_cast<uintptr_t>(o) % 4096 != 0) std::exit(3);
            RuntimeUnlockObject(o);
            // The sanitizers' handler would turn the signal into an exit status.
            std::signal(SIGSEGV, SIG_DFL);
            std::fprintf(stderr, "touching\n");
            *reinterpret_cast<volatile int32_t*>(&o->refCount) = 5;
            std::exit(4);
        },
        testing::KilledBySignal(SIGSEGV), "touching");
}

} // namespace
