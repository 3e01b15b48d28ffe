// Frames of compiled code that name the library's personality routine: their
// landing pads come from their exception tables, and they receive the
// exception through TakeCurrentException.
#include <gtest/gtest.h>

#include "core/AssertRecorder.h"
#include "EhFrameIndex.h"
#include "core/ObjectTestSupport.h"
#include "core/exceptions/FrameDescriptions.h"

using namespace testsupport;

// Three functions as a compiler would emit them, each taking a function to
// call and returning 0 when that call returns normally:
// - CompiledHandlerFrame has a landing pad for the call that returns 1;
// - CompiledPassThroughFrame's call-site record has no landing pad;
// - CompiledUncoveredFrame's table has no record for the call at all.
extern "C" int CompiledHandlerFrame(void (*call)());
extern "C" int CompiledPassThroughFrame(void (*call)());
extern "C" int CompiledUncoveredFrame(void (*call)());

// Builds one function plus its exception table. The LSDA is two 0xff bytes for the omitted landing
// pad base and type table, then 0x01 for uleb128 call-site fields, then the table length and the
// records. tableLines supplies four values per record: start, length, landing pad and action, the
// first three as offsets from the function or label differences. The pushq saves %rbx and also
// brings the stack to a 16-byte boundary for the call. The pad follows the ret in the text but
// runs with %rbx still pushed, so the CFI state remembered before the ret must be restored for it.
#define OX_COMPILED_FRAME(name, tableLines)                                   \
    ".text\n"                                                                          \
    ".p2align 4\n"                                                                     \
    ".globl " #name "\n"                                                               \
    ".type " #name ", @function\n" #name ":\n"                                         \
    ".cfi_startproc\n"                                                                 \
    ".cfi_personality 0x9b, DW.ref.RuntimeExceptionPersonality\n"                      \
    ".cfi_lsda 0x1b, .L" #name "_lsda\n"                                               \
    "pushq %rbx\n"                                                                     \
    ".cfi_def_cfa_offset 16\n"                                                         \
    ".cfi_offset %rbx, -16\n"                                                          \
    ".L" #name "_call:\n"                                                              \
    "call *%rdi\n"                                                                     \
    ".L" #name "_after:\n"                                                             \
    "xorl %eax, %eax\n"                                                                \
    ".L" #name "_out:\n"                                                               \
    "popq %rbx\n"                                                                      \
    ".cfi_remember_state\n"                                                            \
    ".cfi_def_cfa_offset 8\n"                                                          \
    "ret\n"                                                                            \
    ".cfi_restore_state\n"                                                             \
    ".L" #name "_pad:\n"                                                               \
    "movl $1, %eax\n"                                                                  \
    "jmp .L" #name "_out\n"                                                            \
    ".cfi_endproc\n"                                                                   \
    ".size " #name ", .-" #name "\n"                                                   \
    ".section .gcc_except_table,\"a\",@progbits\n"                                     \
    ".L" #name "_lsda:\n"                                                              \
    ".byte 0xff\n"                                                                     \
    ".byte 0xff\n"                                                                     \
    ".byte 0x01\n"                                                                     \
    ".uleb128 .L" #name "_table_end - .L" #name "_table\n"                             \
    ".L" #name "_table:\n" tableLines ".L" #name "_table_end:\n"                       \
    ".text\n"

// The record covers exactly the call instruction. With a one-byte pushq before it and a two-byte
// call, start is 1 and length 2. The pad comes after xorl, popq and ret, at offset 7. Action 0
// means a cleanup without type filters.
asm(OX_COMPILED_FRAME(CompiledHandlerFrame, ".uleb128 .LCompiledHandlerFrame_call - CompiledHandlerFrame\n"
                                              ".uleb128 .LCompiledHandlerFrame_after - .LCompiledHandlerFrame_call\n"
                                              ".uleb128 .LCompiledHandlerFrame_pad - CompiledHandlerFrame\n"
                                              ".uleb128 0\n"));
// A landing pad of 0 tells the personality that the call is known but has nothing to run here. The
// pad code is still assembled, but no record leads to it.
asm(OX_COMPILED_FRAME(CompiledPassThroughFrame,
                      ".uleb128 .LCompiledPassThroughFrame_call - CompiledPassThroughFrame\n"
                      ".uleb128 .LCompiledPassThroughFrame_after - .LCompiledPassThroughFrame_call\n"
                      ".uleb128 0\n"
                      ".uleb128 0\n"));
// The only record covers byte 0, the pushq, while the call occupies bytes 1 and 2. A lookup for
// the call therefore finds no record, although the table is well formed and names a pad.
asm(OX_COMPILED_FRAME(CompiledUncoveredFrame, ".uleb128 0\n"
                                                ".uleb128 1\n"
                                                ".uleb128 .LCompiledUncoveredFrame_pad - CompiledUncoveredFrame\n"
                                                ".uleb128 0\n"));
// The personality encoding 0x9b is pc-relative and indirect, so the CFI refers to this eight-byte
// pointer and not to the routine itself. Being weak, hidden and in a comdat group, the definition
// merges with an identical one from another object file instead of clashing with it.
asm(R"(
    .hidden DW.ref.RuntimeExceptionPersonality
    .weak DW.ref.RuntimeExceptionPersonality
    .section .data.rel.local.DW.ref.RuntimeExceptionPersonality,"awG",@progbits,DW.ref.RuntimeExceptionPersonality,comdat
    .p2align 3
    .type DW.ref.RuntimeExceptionPersonality, @object
    .size DW.ref.RuntimeExceptionPersonality, 8
DW.ref.RuntimeExceptionPersonality:
    .quad RuntimeExceptionPersonality
    .text
)");

namespace {

// Counts CountOnExit destructors run; SetUp sets it back to 0 before each test.
int gCleanups = 0;

struct CountOnExit {
    ~CountOnExit() { ++gCleanups; }
};

// Library code between the raise and the compiled frame, with a cleanup.
__attribute__((noinline)) void RaiseThroughCleanup()
{
    // RaiseOutOfBoundsException leaves by unwinding, so a count of 1 proves that this frame's
    // cleanup ran on the way to the handler.
    CountOnExit guard;
    RaiseOutOfBoundsException();
}

void NoRaise() {}

// The value -1 means that the inner frame has not returned; 0 and 1 are the frame's own results.
int gInnerResult = -1;

// A cleanup that, while an exception unwinds, calls compiled code whose
// own landing pad receives a raise and never takes it.
struct CompiledHandlerOnExit {
    // The raise must end at the inner frame's landing pad. A destructor is noexcept by default, so
    // an exception that left it would terminate the process.
    ~CompiledHandlerOnExit() { gInnerResult = CompiledHandlerFrame(RaiseThroughCleanup); }
};

__attribute__((noinline)) void RaiseNilThroughACompiledHandlerOnExit()
{
    // The guard has to exist before the raise, since only the unwinding of this frame starts the
    // second raise.
    CompiledHandlerOnExit guard;
    RaiseNilObjectException();
}

class CompiledFrames : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The raise functions need the application's exception classes, so these are installed
        // before a test body runs.
        InstallExceptionClasses();
        gCleanups = 0;
        // Each runtime exception raised in these tests has a frame that handles it, so a call of
        // this hook means that the search missed the handler.
        SetUnhandledExceptionHook([](RuntimeObject*) {
            ADD_FAILURE() << "no handler was found";
            return false;
        });
    }
    // The hook is global state and would otherwise report failures into later tests.
    void TearDown() override { SetUnhandledExceptionHook(nullptr); }
};

TEST_F(CompiledFrames, LandingPadReceivesTheExceptionThroughTakeCurrentException)
{
    // On a normal return the pad is not entered, and no exception may be left waiting.
    EXPECT_EQ(CompiledHandlerFrame(NoRaise), 0);
    EXPECT_EQ(TakeCurrentException(), nullptr);

    // The pad only returns 1 and does not take the exception, so it is still waiting when the
    // frame has returned.
    EXPECT_EQ(CompiledHandlerFrame(RaiseThroughCleanup), 1);
    EXPECT_EQ(gCleanups, 1);
    RuntimeObject* exception = TakeCurrentException();
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(ClassName(exception), "OutOfBoundsException");
    // The single reference passes to the caller of TakeCurrentException, which has to unlock it as
    // done below.
    EXPECT_EQ(exception->refCount, 1);
    // Taking the exception also clears it, so a second call gets null.
    EXPECT_EQ(TakeCurrentException(), nullptr);
    RuntimeUnlockObject(exception);
}

TEST_F(CompiledFrames, AnExceptionUnwindingPastAnInnerHandlerIsTheOneItsPadTakes)
{
    gInnerResult = -1;
    // Counted before either raise, so the comparison at the end covers both exceptions.
    const int32_t live = CountAllocatedObjects();
    // The outer raise is NilObjectException. Its unwinding runs the guard, whose inner frame
    // catches an OutOfBoundsException and returns 1 to gInnerResult. Unwinding then resumes to the
    // outer pad, which must find the outer exception and not the later, inner one.
    EXPECT_EQ(CompiledHandlerFrame(RaiseNilThroughACompiledHandlerOnExit), 1);
    EXPECT_EQ(gInnerResult, 1);
    RuntimeObject* exception = TakeCurrentException();
    ASSERT_NE(exception, nullptr);
    EXPECT_EQ(ClassName(exception), "NilObjectException");
    EXPECT_EQ(exception->refCount, 1);
    EXPECT_EQ(TakeCurrentException(), nullptr);
    RuntimeUnlockObject(exception);

    // The inner exception, which its pad never took, goes at the next raise.
    std::string next;
    // This raise is what releases the untaken OutOfBoundsException; without it the live count
    // would still include that object.
    OMBRIX_TRY { RaiseIllegalCastException(); }
    OMBRIX_CATCH(e) { next = ClassName(e); }
    EXPECT_EQ(next, "IllegalCastException");
    EXPECT_EQ(CountAllocatedObjects(), live);
}

TEST_F(CompiledFrames, RegisteredFrameDescriptionsAreSearchedFirst)
{
    const void* fde = FindOwnFDE(reinterpret_cast<const void*>(CompiledHandlerFrame));
    ASSERT_NE(fde, nullptr);
    RegisterFDE(fde);
    // One byte past the start is the call instruction, so the lookup has to match by range and not
    // only by the function's first address.
    EXPECT_EQ(FindFDE(reinterpret_cast<uintptr_t>(CompiledHandlerFrame) + 1), fde);
    EXPECT_EQ(CompiledHandlerFrame(RaiseThroughCleanup), 1);
    // Only EXPECT checks stand between registering and this line, so a failed check cannot skip it
    // and leave the record registered.
    UnregisterFDE(fde);
    RuntimeObject* exception = TakeCurrentException();
    EXPECT_EQ(ClassName(exception), "OutOfBoundsException");
    RuntimeUnlockObject(exception);
}

TEST_F(CompiledFrames, CallSiteWithoutLandingPadPassesTheExceptionOn)
{
    int result = -1;
    std::string caught;
    // The exception leaves the compiled frame before the assignment, so result keeps its -1. A 1
    // would mean that the pad had been entered.
    OMBRIX_TRY { result = CompiledPassThroughFrame(RaiseThroughCleanup); }
    OMBRIX_CATCH(e) { caught = ClassName(e); }
    EXPECT_EQ(result, -1);
    EXPECT_EQ(caught, "OutOfBoundsException");
    EXPECT_EQ(gCleanups, 1);
}

TEST_F(CompiledFrames, CallSiteMissingFromTheTableIsReportedAndPassedOver)
{
    // Collects the failed assertion, so that the test can examine its condition and message.
    AssertRecorder recorder;
    std::string caught;
    OMBRIX_TRY { CompiledUncoveredFrame(RaiseThroughCleanup); }
    OMBRIX_CATCH(e) { caught = ClassName(e); }
    EXPECT_EQ(caught, "OutOfBoundsException");
    EXPECT_EQ(recorder.conditions, std::vector<std::string>{"landingPad"});
    // Must be an ASSERT, because the next line indexes the first element.
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0], "No landing pad in the LSDA, but the FDE said we should have one!");
}

TEST_F(CompiledFrames, CppExceptionsPassFramesOfThePersonality)
{
    auto thrower = [] { throw 42; };
    // A lambda without captures can reach a static variable, and only such a lambda converts to
    // the plain function pointer that the frame takes.
    static void (*sThrower)() = thrower;
    int caught = 0;
    try {
        // The record for this call does name a pad, yet a C++ exception must go past it. Stopping
        // there would return 1 normally and leave caught at 0.
        CompiledHandlerFrame([] { sThrower(); });
    } catch (int value) {
        caught = value;
    }
    EXPECT_EQ(caught, 42);
}

} // namespace
