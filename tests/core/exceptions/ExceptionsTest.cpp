// Raising language exceptions, handing them to handlers in C++ frames, and
// the unhandled path.
#include <gtest/gtest.h>

#include <pthread.h>

#include <ctime>
#include <stdexcept>

#include "core/ObjectTestSupport.h"
#include "core/exceptions/StackBounds.h"
#include "text/String.h"

using namespace testsupport;

namespace {

// The count rises whether the scope is left by a return or by unwinding, so a test needs a second
// sign, such as the function's result, to tell the two apart.
struct CountOnExit {
    int* counter;
    ~CountOnExit() { ++*counter; }
};

// SetUp clears these, so expected counts hold per test. The hook may run on another thread, and
// RunOnPlainThread joins that thread before the test reads them, so they need no lock.
int gMonitorCalls = 0;
int gHookCalls = 0;
std::string gHookClass;

} // namespace

// A library function that raises: its cleanups must run when the raise
// unwinds it, and without a handler it returns its neutral result.
extern "C" __attribute__((noinline)) int32_t ExceptionTestLibraryFunction(int* cleanups)
{
    // The guard must exist before the raise, or unwinding would find nothing to destroy in this
    // frame. Its pending destructor also keeps the raise from becoming a tail call, so this frame
    // stays on the recorded stack.
    CountOnExit guard{cleanups};
    RaiseOutOfBoundsException();
    // Reached when the raise returns, which needs a missing handler and a hook that returned true.
    return -1;
}

// A compiled function with a handler around the call.
extern "C" __attribute__((noinline)) int32_t ExceptionTestCompiledFunction(RuntimeObject** caught, int* cleanups)
{
    // 7 marks an assignment that never happened: if the raise returned instead of unwinding, the
    // result would be -1.
    int32_t result = 7;
    OMBRIX_TRY { result = ExceptionTestLibraryFunction(cleanups); }
    // release() passes the handler's reference to the caller, who must unlock it. Without it, e
    // would drop the object at the end of the block and leave *caught dangling.
    OMBRIX_CATCH(e) { *caught = e.release(); }
    return result;
}

extern "C" __attribute__((noinline)) void ExceptionTestRaiseAgain(RuntimeObject* exception)
{
    RuntimeRaiseException(exception);
    // The empty statement after the call prevents a tail call. As a jump, the raise would take
    // over this frame, and the function's name would be missing from the recorded stack.
    asm volatile("" ::: "memory");
}

namespace {

// Each test starts with counting hooks and a baseline of live objects. TearDown then checks that
// no exception is left pending and that no object has leaked, so the tests need not check this
// themselves.
class Exceptions : public ::testing::Test {
protected:
    void SetUp() override
    {
        classes = &InstallExceptionClasses();
        gMonitorCalls = gHookCalls = 0;
        gHookClass.clear();
        SetExceptionMonitor([](RuntimeObject*) { ++gMonitorCalls; });
        SetUnhandledExceptionHook([](RuntimeObject* exception) {
            ++gHookCalls;
            gHookClass = ClassName(exception);
            // With true the raise returns to its caller, which the test of the unhandled path
            // depends on.
            return true;
        });
        // Counted last, so that objects the setup itself leaves alive belong to the baseline.
        live = CountAllocatedObjects();
    }
    void TearDown() override
    {
        SetExceptionMonitor(nullptr);
        SetUnhandledExceptionHook(nullptr);
        EXPECT_EQ(TakeCurrentException(), nullptr);
        // Catches a reference lost anywhere in the test, for instance an exception that a handler
        // or an unwinding cleanup did not release.
        EXPECT_EQ(CountAllocatedObjects(), live);
    }

    const ExceptionClasses* classes = nullptr;
    int32_t live = 0;
    // As a member it outlives TearDown, so it is still in place when the live objects are counted.
    ClassScope scope;
};

TEST_F(Exceptions, LibraryRaiseReachesTheCompiledHandlerThroughCleanups)
{
    RuntimeObject* caught = nullptr;
    int cleanups = 0;
    int32_t result = ExceptionTestCompiledFunction(&caught, &cleanups);
    EXPECT_EQ(result, 7);  // the library function never returned into it
    EXPECT_EQ(cleanups, 1);
    ASSERT_NE(caught, nullptr);
    EXPECT_EQ(ClassName(caught), "OutOfBoundsException");
    EXPECT_EQ(caught->refCount, 1);  // the handler's own; the raiser's went with its frame
    EXPECT_EQ(gMonitorCalls, 1);
    EXPECT_EQ(gHookCalls, 0);

    std::vector<std::string> stack = StackOf(caught);
    // This has to stop the test on a short stack, since the next check forms begin() + 4.
    ASSERT_GE(stack.size(), 4u);
    // The stack is recorded innermost frame first. The comparison ends at the handler's function,
    // because the frames further out belong to the test and its framework.
    EXPECT_EQ(std::vector<std::string>(stack.begin(), stack.begin() + 4),
              (std::vector<std::string>{"RaiseExceptionClass", "RaiseOutOfBoundsException",
                                        "ExceptionTestLibraryFunction", "ExceptionTestCompiledFunction"}));
    auto* fields = reinterpret_cast<RuntimeExceptionObject*>(caught);
    EXPECT_EQ(fields->ErrorNumber, 0);
    EXPECT_EQ(fields->Message, nullptr);
    // This reference came from release() in the compiled function. Keeping it would leave one
    // object too many for TearDown.
    RuntimeUnlockObject(caught);
}

// The initial zeros differ from the expected -1 and 1, so a thread that never got through the
// function cannot pass.
struct ThreadOutcome {
    int32_t result = 0;
    int cleanups = 0;
};

void* RaiseWithoutHandler(void* data)
{
    auto* outcome = static_cast<ThreadOutcome*>(data);
    outcome->result = ExceptionTestLibraryFunction(&outcome->cleanups);
    return nullptr;
}

// Runs the function on a plain thread of its own, where no test frame
// catches anything, and waits for it with a watchdog.
void RunOnPlainThread(void* (*function)(void*), void* data)
{
    pthread_t thread;
    // A failed ASSERT returns from this helper and not from the test, which goes on and then fails
    // on its own expected values.
    ASSERT_EQ(pthread_create(&thread, nullptr, function, data), 0);
    timespec deadline;
    // pthread_timedjoin_np takes an absolute CLOCK_REALTIME time and not a duration, so the 60
    // seconds are added to the current time.
    clock_gettime(CLOCK_REALTIME, &deadline);
    deadline.tv_sec += 60;
    if (pthread_timedjoin_np(thread, nullptr, &deadline) != 0) {
        ADD_FAILURE() << "the raising thread did not finish";
        // Returning is no option here: the thread may still write through data, which points into
        // the caller's stack frame.
        std::abort();
    }
}

TEST_F(Exceptions, WithoutAHandlerTheHookRunsOnceAndTheRaiseReturns)
{
    ThreadOutcome outcome;
    RunOnPlainThread(RaiseWithoutHandler, &outcome);
    EXPECT_EQ(gHookCalls, 1);
    EXPECT_EQ(gHookClass, "OutOfBoundsException");
    EXPECT_EQ(outcome.result, -1);   // the neutral result, after the raise returned
    EXPECT_EQ(outcome.cleanups, 1);  // the function's own end, not an unwinding
}

TEST_F(Exceptions, ReraiseKeepsTheStackAndSkipsTheMonitor)
{
    std::vector<std::string> innerStack, outerStack;
    RuntimeObject* innerSeen = nullptr;
    RuntimeObject* outerSeen = nullptr;
    OMBRIX_TRY
    {
        OMBRIX_TRY { RaiseIllegalCastException(); }
        OMBRIX_CATCH(inner)
        {
            innerSeen = inner;
            innerStack = StackOf(inner);
            // Entering the handler has already taken the exception, so none is pending while the
            // handler runs.
            EXPECT_EQ(TakeCurrentException(), nullptr);
            // The re-raise leaves this handler by unwinding, so inner has to give up its hold on
            // the way; the outer handler then sees a count of 1.
            RuntimeReraiseException(inner);
            ADD_FAILURE() << "the re-raise was handled further out";
        }
    }
    OMBRIX_CATCH(outer)
    {
        outerSeen = outer;
        outerStack = StackOf(outer);
        EXPECT_EQ(outer.get()->refCount, 1);
    }
    // Both handlers have ended and the object may be freed, so the pointers are compared and not
    // followed.
    EXPECT_EQ(innerSeen, outerSeen);
    EXPECT_FALSE(innerStack.empty());
    EXPECT_EQ(innerStack, outerStack);
    // The one call comes from the first raise; the re-raise adds none.
    EXPECT_EQ(gMonitorCalls, 1);
    EXPECT_EQ(TakeCurrentException(), nullptr);
}

TEST_F(Exceptions, RaisingAnObjectAgainRecordsOnlyTheLatestRaise)
{
    RuntimeObject* exception = RuntimeNewObject(classes->nilObject);
    EXPECT_TRUE(StackOf(exception).empty());  // a new exception has an empty Stack
    OMBRIX_TRY { RuntimeRaiseException(exception); }
    // The handler drops its own reference at the end of the block, while the test's reference
    // keeps the object usable for the second raise.
    OMBRIX_CATCH(e) { EXPECT_EQ(e.get(), exception); }
    std::vector<std::string> first = StackOf(exception);
    OMBRIX_TRY { ExceptionTestRaiseAgain(exception); }
    OMBRIX_CATCH(e) { EXPECT_EQ(e.get(), exception); }
    std::vector<std::string> second = StackOf(exception);
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second[0], "ExceptionTestRaiseAgain");
    // The second raise passes through one more frame, ExceptionTestRaiseAgain. With n names after
    // the first raise there must be n + 1 now; appending to the old stack would give 2n + 1.
    EXPECT_EQ(second.size(), first.size() + 1);
    EXPECT_EQ(exception->refCount, 1);  // the caller keeps its reference throughout
    RuntimeUnlockObject(exception);
}

TEST_F(Exceptions, NilIsIgnoredByRaiseAndReraise)
{
    // No handler surrounds these calls, so both must simply return, without reaching the monitor
    // or the hook.
    RuntimeRaiseException(nullptr);
    RuntimeReraiseException(nullptr);
    EXPECT_EQ(gMonitorCalls, 0);
    EXPECT_EQ(gHookCalls, 0);
}

TEST_F(Exceptions, FunctionNotFoundNamesFunctionAndLibrary)
{
    stringStorage* function = StringFromCString("CGWindowListCopy");
    stringStorage* library = StringFromCString("libquartz.so");
    std::string message;
    // Starts at -1 so that the 0 expected below can only come from the exception's field.
    int32_t number = -1;
    OMBRIX_TRY { RuntimeRaiseFunctionNotFoundException(function, library); }
    OMBRIX_CATCH(e)
    {
        EXPECT_EQ(ClassName(e), "FunctionNotFoundException");
        // Copied to a std::string inside the handler, because Message belongs to the exception,
        // which e releases when the block ends.
        message = StringToCString(e.fields()->Message);
        number = e.fields()->ErrorNumber;
    }
    EXPECT_EQ(message, "Could not load CGWindowListCopy from libquartz.so");
    EXPECT_EQ(number, 0);
    // The raise gives back whatever hold it took on its arguments; the caller still owns both
    // strings and unlocks them.
    EXPECT_EQ(function->refCount, 1);
    RuntimeUnlockString(function);
    RuntimeUnlockString(library);
}

TEST_F(Exceptions, FunctionNotFoundJoinsNamesOfDifferentEncodingsAsText)
{
    // The same letter is the byte 8E here and the unit E9 in the library's name, so joining raw
    // bytes would spoil at least one of them. The check is made in UTF-8, where both must come out
    // as C3 A9.
    stringStorage* function = NewStringStorage("Caf\x8E", 4, kEncodingMacRoman);  // "Café"
    string library;
    const uint16_t units[] = {'l', 'i', 'b', 0xE9, '.', 's', 'o'};  // "libé.so"
    library.ConstructFromUTF16String(units, 7);
    std::string message;
    OMBRIX_TRY { RuntimeRaiseFunctionNotFoundException(function, library.Storage()); }
    OMBRIX_CATCH(e) { message = string(e.fields()->Message).GetUTF8String().CString(); }
    EXPECT_EQ(message, "Could not load Caf\xC3\xA9 from lib\xC3\xA9.so");
    RuntimeUnlockString(function);
}

TEST_F(Exceptions, CppExceptionsPassThroughTheLanguageHandler)
{
    bool handled = false;
    // The lambda puts the language handler inside EXPECT_THROW, which then sees what the handler
    // lets through.
    auto body = [&] {
        OMBRIX_TRY { throw std::runtime_error("native"); }
        OMBRIX_CATCH(e) { handled = true; }
    };
    EXPECT_THROW(body(), std::runtime_error);
    EXPECT_FALSE(handled);
}

TEST_F(Exceptions, AHandlerMayRaiseAgainForAnOuterHandler)
{
    std::string order;
    OMBRIX_TRY
    {
        OMBRIX_TRY { RaiseNilObjectException(); }
        OMBRIX_CATCH(first)
        {
            order += ClassName(first) + " ";
            // Raised while first still holds the earlier exception. Unwinding out of this handler
            // must release that one, or the count in TearDown would be off by one.
            RaiseOutOfBoundsException();
        }
    }
    OMBRIX_CATCH(second) { order += ClassName(second); }
    EXPECT_EQ(order, "NilObjectException OutOfBoundsException");
}

// A cleanup that runs while an exception unwinds and handles a raise of its own.
struct HandlesARaiseOnCleanup {
    std::string* caught;
    // Destructors are noexcept by default, so the raise must be handled in here; if it escaped,
    // the process would be terminated.
    ~HandlesARaiseOnCleanup()
    {
        OMBRIX_TRY { RaiseOutOfBoundsException(); }
        // The count goes into the text to show that the nested exception has the handler's
        // reference and no other, even with a second exception in flight.
        OMBRIX_CATCH(e) { *caught = ClassName(e) + " " + std::to_string(e.get()->refCount); }
    }
};

extern "C" __attribute__((noinline)) void ExceptionTestRaiseThroughACleanup(std::string* inner)
{
    HandlesARaiseOnCleanup cleanup{inner};
    RaiseNilObjectException();
}

TEST_F(Exceptions, ARaiseHandledInsideACleanupLeavesTheUnwindingExceptionIntact)
{
    std::string inner, outer;
    std::vector<std::string> stack;
    OMBRIX_TRY { ExceptionTestRaiseThroughACleanup(&inner); }
    OMBRIX_CATCH(e)
    {
        outer = ClassName(e) + " " + std::to_string(e.get()->refCount);
        stack = StackOf(e);
    }
    EXPECT_EQ(inner, "OutOfBoundsException 1");
    EXPECT_EQ(outer, "NilObjectException 1");
    ASSERT_GE(stack.size(), 3u);
    // Entries 0 and 1 are RaiseExceptionClass and RaiseNilObjectException. Finding this function
    // next shows that the nested raise did not overwrite the outer exception's stack.
    EXPECT_EQ(stack[2], "ExceptionTestRaiseThroughACleanup");
    // One call for each of the two raises, the nested one included.
    EXPECT_EQ(gMonitorCalls, 2);
    EXPECT_EQ(gHookCalls, 0);
}

TEST_F(Exceptions, CleanupsNestedThreeDeepEachReachTheirOwnHandler)
{
    // The cleanup's own raise unwinds through a cleanup that raises again.
    struct Middle {
        std::string* log;
        // Runs while NilObjectException unwinds. It raises IllegalCastException, whose unwinding
        // destroys cleanup, which raises and handles OutOfBoundsException. The handlers therefore
        // finish from the inside out, and the log shows that order.
        ~Middle()
        {
            // Declared outside the try block because the cleanup writes it during unwinding and
            // the handler reads it afterwards.
            std::string innermost;
            OMBRIX_TRY
            {
                HandlesARaiseOnCleanup cleanup{&innermost};
                RaiseIllegalCastException();
            }
            OMBRIX_CATCH(e) { *log += ClassName(e) + " after " + innermost + "; "; }
        }
    };
    std::string log;
    OMBRIX_TRY
    {
        Middle middle{&log};
        RaiseNilObjectException();
    }
    OMBRIX_CATCH(e) { log += ClassName(e); }
    EXPECT_EQ(log, "IllegalCastException after OutOfBoundsException 1; NilObjectException");
}

TEST_F(Exceptions, ACatchThatDropsTheExceptionLeavesNothingForTheNextHandler)
{
    // A plain catch (...) ends the exception without the language's handler ever taking it. The
    // runtime must still forget and release it, or the next OMBRIX_CATCH could be given the stale
    // NilObjectException.
    try {
        RaiseNilObjectException();
    } catch (...) {
    }
    EXPECT_EQ(TakeCurrentException(), nullptr);
    std::string caught;
    OMBRIX_TRY { RaiseOutOfBoundsException(); }
    OMBRIX_CATCH(e) { caught = ClassName(e); }
    EXPECT_EQ(caught, "OutOfBoundsException");
}

TEST_F(Exceptions, ACppExceptionCaughtWhileALanguageOneUnwindsIsNotTakenForIt)
{
    struct CatchesACppExceptionOnCleanup {
        bool* sawCpp;
        ~CatchesACppExceptionOnCleanup()
        {
            // Two exceptions are alive here: the language's, still unwinding, and the C++ one just
            // thrown. The inner handler must judge by the one that reached it and let
            // runtime_error pass to the outer catch, which keeps it from leaving the destructor.
            try {
                OMBRIX_TRY { throw std::runtime_error("native"); }
                OMBRIX_CATCH(e) { ADD_FAILURE() << "took " << ClassName(e) << " for a C++ exception"; }
            } catch (const std::runtime_error&) {
                *sawCpp = true;
            }
        }
    };
    bool sawCpp = false;
    std::string caught;
    OMBRIX_TRY
    {
        CatchesACppExceptionOnCleanup cleanup{&sawCpp};
        RaiseNilObjectException();
    }
    OMBRIX_CATCH(e) { caught = ClassName(e); }
    EXPECT_TRUE(sawCpp);
    EXPECT_EQ(caught, "NilObjectException");
}

TEST_F(Exceptions, ARaiseInADestructorWaitsUntilTheDestructionIsDone)
{
    RuntimeClass* cls = MakeClass({"D"});
    SetDestructorHook([](RuntimeObject*, const char*) { RaiseIllegalCastException(); });
    RuntimeObject* o = RuntimeNewObject(cls);
    // Cleared after the object is made, so the log holds its destruction alone.
    ClearLog();
    OMBRIX_TRY { RuntimeUnlockObject(o); }
    OMBRIX_CATCH(e) { Append("caught " + ClassName(e)); }
    // "fin D" before "caught" shows that the raise is held back until the object is finished;
    // leaving at once would skip that step and leak the object.
    EXPECT_EQ(Log(), "dtor D, fin D, caught IllegalCastException");
}

TEST_F(Exceptions, ARaiseInAnInitializerReleasesTheUnfinishedObject)
{
    RuntimeClass* base = MakeClass({"A"});
    RuntimeClass* cls = MakeClass({"B", base});
    // Replaces A's initializer with one that logs and then raises. The expected log still has
    // "init B" after it, so the raise is held until the remaining initializers have run; then the
    // object is destroyed, and last the handler is entered.
    base->initializer = [](RuntimeObject*) {
        Append("init A");
        RaiseOutOfBoundsException();
    };
    ClearLog();
    // The address 1 is a marker that is never followed. It survives because RuntimeNewObject
    // leaves by the exception, so the assignment does not take place.
    RuntimeObject* made = reinterpret_cast<RuntimeObject*>(1);
    OMBRIX_TRY { made = RuntimeNewObject(cls); }
    OMBRIX_CATCH(e) { Append("caught " + ClassName(e)); }
    EXPECT_EQ(Log(), "init A, init B, dtor B, dtor A, fin B, fin A, caught OutOfBoundsException");
    EXPECT_EQ(made, reinterpret_cast<RuntimeObject*>(1));
}

TEST_F(Exceptions, AStackWalkLimitedByZeroRecordsNothing)
{
    // The walk is bounded by the address this returns, and no frame lies below 0. The raise itself
    // must still reach its handler, just with an empty stack.
    SetStackBaseProvider([]() -> uintptr_t { return 0; });
    std::vector<std::string> stack;
    OMBRIX_TRY { RaiseNilObjectException(); }
    OMBRIX_CATCH(e) { stack = StackOf(e); }
    SetStackBaseProvider(nullptr);
    EXPECT_TRUE(stack.empty());
}

} // namespace

namespace {

void* RaiseNil(void*)
{
    RaiseNilObjectException();
    return nullptr;
}

TEST(ExceptionsDeathTest, WithoutAHookAnUnhandledRaiseEndsTheProcess)
{
    // This test does not use the fixture, so it has to install the classes itself.
    InstallExceptionClasses();
    SetUnhandledExceptionHook(nullptr);
    // The statement runs in a child process. The raise gets a thread of its own so that no catch
    // in the framework's frames can take it, and the join keeps the child from finishing before
    // the raise has ended it.
    EXPECT_DEATH(
        {
            pthread_t thread;
            pthread_create(&thread, nullptr, RaiseNil, nullptr);
            pthread_join(thread, nullptr);
        },
        "failed assertion `0'");
}

TEST(ExceptionsDeathTest, RegisteringANilExceptionClassEndsTheProcess)
{
    // The quoted expressions differ, exc and exclass, so each pattern also shows which of the two
    // checks stopped the process.
    EXPECT_DEATH(SetNilObjectExceptionClass(nullptr), "failed assertion `exc'");
    EXPECT_DEATH(RaiseExceptionClass(nullptr), "failed assertion `exclass'");
}

} // namespace

// Calls of a cold function are unlikely paths, which the compiler moves into
// a part of the caller named "<caller>.cold". Declared here, at the end of
// the file, so that no other raise of this file is moved.
extern "C" void RaiseOutOfBoundsException(void) __attribute__((cold));

extern "C" __attribute__((noinline)) int32_t ExceptionTestUnlikelyRaise(const int* value)
{
    // Only this branch calls the cold function, so the compiler can split it off while the
    // arithmetic below stays in the main part.
    if (*value < 0) {
        RaiseOutOfBoundsException();
        return -1;
    }
    return *value * 3 + 1;
}

namespace {

TEST_F(Exceptions, ARaiseFromTheColdPartOfAFunctionNamesTheFunction)
{
    int value = -1;
    std::vector<std::string> stack;
    OMBRIX_TRY { ExceptionTestUnlikelyRaise(&value); }
    OMBRIX_CATCH(e) { stack = StackOf(e); }
    ASSERT_GE(stack.size(), 3u);
    // Entry 2 follows the two raising functions. The name must come without the ".cold" suffix,
    // although the call lies in the split-off part.
    EXPECT_EQ(stack[2], "ExceptionTestUnlikelyRaise");
}

} // namespace
