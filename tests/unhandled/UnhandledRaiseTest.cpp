// Raises that no frame handles, on the main thread. GoogleTest's own catch
// (...) would take them, so this binary runs its tests with exception
// catching off: nothing between the raise and the end of the stack handles
// the exception, and the raise must return to its caller.
#include <gtest/gtest.h>

#include <ombrix/exceptions.h>
#include <ombrix/objects.h>

#include "common/ExceptionClassMaker.h"

namespace {

using test_support::MakeExceptionClass;

// Filled by the hook and emptied in SetUp. The tests compare the whole vector with a single name,
// so a second run of the hook for the same raise would fail them too.
std::vector<std::string> gHookSaw;
RuntimeClass* gIllegalCast = nullptr;

bool RecordUnhandled(RuntimeObject* exception)
{
    gHookSaw.push_back(StringToCString(RuntimeClassOf(exception)->name));
    return true;
}

struct CountOnExit {
    int* counter;
    ~CountOnExit() { ++*counter; }
};

// Kept out of line so that the guard lives in a frame of its own between the raise and the test.
// The return of -1 is reached when the raise comes back, and the guard then counts once on the
// ordinary way out.
__attribute__((noinline)) int32_t LibraryFunction(int* cleanups)
{
    CountOnExit guard{cleanups};
    RaiseNilObjectException();
    return -1;
}

class Unhandled : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The root has to exist first, since the other classes are made with it as their base.
        RuntimeClass* root = MakeExceptionClass("RuntimeException", nullptr);
        SetExceptionClass(root);
        SetNilObjectExceptionClass(MakeExceptionClass("NilObjectException", root));
        SetOutOfBoundsExceptionClass(MakeExceptionClass("OutOfBoundsException", root));
        gIllegalCast = MakeExceptionClass("IllegalCastException", root);
        SetIllegalCastExceptionClass(gIllegalCast);
    }
    void SetUp() override
    {
        gHookSaw.clear();
        SetUnhandledExceptionHook(RecordUnhandled);
        // Counted before the test body makes anything, so TearDown notices an exception or stack
        // object that was not released.
        live = CountAllocatedObjects();
    }
    void TearDown() override
    {
        SetUnhandledExceptionHook(nullptr);
        EXPECT_EQ(TakeCurrentException(), nullptr);
        EXPECT_EQ(CountAllocatedObjects(), live);
    }
    int32_t live = 0;
};

TEST_F(Unhandled, TheHookRunsOnceAndTheRaiseReturnsItsNeutralResult)
{
    int cleanups = 0;
    EXPECT_EQ(LibraryFunction(&cleanups), -1);
    EXPECT_EQ(cleanups, 1);
    EXPECT_EQ(gHookSaw, std::vector<std::string>{"NilObjectException"});
}

TEST_F(Unhandled, AReraiseFromAHandlerWithNoOuterHandlerReachesTheHook)
{
    bool afterReraise = false;
    OMBRIX_TRY { RaiseOutOfBoundsException(); }
    OMBRIX_CATCH(e)
    {
        RuntimeReraiseException(e);
        afterReraise = true;
        // The handler's e still holds exactly one reference after the reraise has returned.
        EXPECT_EQ(e.get()->refCount, 1);
    }
    EXPECT_TRUE(afterReraise);
    EXPECT_EQ(gHookSaw, std::vector<std::string>{"OutOfBoundsException"});
}

TEST_F(Unhandled, TheCallerKeepsItsExceptionWithItsStackFilled)
{
    RuntimeObject* exception = RuntimeNewObject(gIllegalCast);
    ASSERT_NE(exception, nullptr);
    RuntimeRaiseException(exception);
    EXPECT_EQ(gHookSaw, std::vector<std::string>{"IllegalCastException"});
    EXPECT_EQ(exception->refCount, 1);
    RuntimeObject* stack = RuntimeExceptionStack(exception);
    EXPECT_NE(stack, nullptr);
    // The stack is handed out with a reference to release. It and the exception both go before
    // TearDown compares the object count.
    RuntimeUnlockObject(stack);
    RuntimeUnlockObject(exception);
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Set after InitGoogleTest has read the command line, so an argument cannot turn catching back
    // on.
    GTEST_FLAG_SET(catch_exceptions, false);
    return RUN_ALL_TESTS();
}
