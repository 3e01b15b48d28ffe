#include "debugger/Stepping.h"

#include <ombrix/debugger.h>

#include "app/threads/RuntimeThread.h"
#include "core/util/Assert.h"
#include "debugger/DebugMemory.h"
#include "debugger/DebugSession.h"
#include "debugger/DebuggerHex.h"

namespace {

// The word at a frame address of the running thread's stack, or 0 when the
// address does not lie between the hook's frame and the stack's base (code
// without frame pointers leaves anything in that register).
uintptr_t StackWord(uintptr_t address, uintptr_t low, uintptr_t base)
{
    if (address <= low || address % sizeof(uintptr_t) != 0) return 0;
    if (base != 0 && address + sizeof(uintptr_t) <= base) return *reinterpret_cast<const uintptr_t*>(address);
    // Outside the known stack: only a checked read.
    uintptr_t word = 0;
    return base == 0 && ProcessMemory().ReadValue(address, word) ? word : 0;
}

bool StepTestHolds(intptr_t callerFrame, RuntimeThreadImp* current)
{
    const DebugSession& session = Session();
    const RuntimeThreadImp* stepping = session.stepThread;
    switch (session.stepMode) {
    case kStepInto:
        // The main thread (or none) named: the first thread that reaches a statement stops.
        return !stepping || stepping == GetMainThread() || stepping == current;
    case kStepOver:
        return stepping == current && callerFrame >= session.stepFrame;
    case kStepOut:
        return stepping == current && callerFrame > session.stepFrame;
    default:
        return false;
    }
}

bool BreakpointTestHolds(uintptr_t returnAddress)
{
    const DebugSession& session = Session();
    const int64_t offset = int64_t(returnAddress - 1 - session.codeBase);
    return BreakpointBitAt(offset);
}

// The caller frame of a thread's latest statement, 0 when it has none yet.
intptr_t StatementCallerFrame(const RuntimeThreadImp* thread)
{
    const uintptr_t frame = thread->mStatementFrame;
    if (frame == 0) return 0;
    uintptr_t caller = 0;
    // The frame lies in that thread's stack; read it through the checked path all the same.
    if (!ProcessMemory().ReadValue(frame, caller)) return 0;
    return intptr_t(caller);
}

} // namespace

extern "C" OMBRIX_API void DebuggerHook(void)
{
    if (__builtin_expect(!gDebuggerHookArmed, 1)) return;
    DebuggerHookArmed(reinterpret_cast<uintptr_t>(__builtin_frame_address(0)));
    // Not a tail call: the hook's frame, from which the stop's stack is
    // walked, must live until the slow part returns.
    asm volatile("" ::: "memory");
}

__attribute__((noinline)) void DebuggerHookArmed(uintptr_t hookFrame)
{
    StackFrameSentry sentry;
    if (!sentry.Owner()) return;
    // hookFrame is the hook's own frame: its first word is the frame of
    // the compiled routine, its second the return address into it.
    const uintptr_t* words = reinterpret_cast<const uintptr_t*>(hookFrame);
    const uintptr_t frame = words[0];
    const uintptr_t returnAddress = words[1];
    RuntimeThreadImp* current = GetCurrentRuntimeThread();
    DebugSession& session = Session();
    session.breakStackFrame = frame;
    current->mSavedStackPosition = hookFrame;
    current->mStatementFrame = frame;
    const intptr_t callerFrame = intptr_t(StackWord(frame, hookFrame, current->StackBase()));
    if (!StepTestHolds(callerFrame, current) && !BreakpointTestHolds(returnAddress)) return;
    if (!DebuggerAttached()) return;
    StopAndWait();
}

RuntimeThreadImp* ListedThread(uintptr_t address)
{
    if (address == 0) return nullptr;
    const int32_t count = DebuggerThreadStackCount();
    for (int32_t i = 0; i < count; ++i) {
        RuntimeThreadImp* record = nullptr;
        DebuggerInspectThreadStack(i, &record, nullptr, nullptr);
        if (reinterpret_cast<uintptr_t>(record) == address) return record;
    }
    return nullptr;
}

bool StartStep(int32_t mode, std::string_view args)
{
    const std::string_view field = args.substr(0, args.find(' '));
    uint64_t named = 0;
    if (!DehexNumber(field, 8, named)) return false;
    DebugSession& session = Session();
    RuntimeThreadImp* thread = ListedThread(uintptr_t(named));
    session.stepMode = mode;
    session.stepFrame = 0;
    if (mode == kStepInto) {
        session.stepThread = thread;
        return true;
    }
    // Step over and out compare the stepping thread's caller frames only:
    // by default the thread that stopped.
    if (!thread) thread = GetCurrentRuntimeThread();
    session.stepThread = thread;
    session.stepFrame = StatementCallerFrame(thread);
    return true;
}

void RunFreely()
{
    DebugSession& session = Session();
    session.stepMode = kStepNone;
    session.eventLoopBreakASAP = false;
}

bool BreakpointBitAt(int64_t offset)
{
    const DebugSession& session = Session();
    if (offset < 0 || offset >= session.codeLength) return false;
    const size_t byte = size_t(offset / 32);
    if (byte >= session.breakpoints.size()) return false;
    return (session.breakpoints[byte] >> ((offset / 4) % 8)) & 1;
}

bool SetBreakpointBit(int64_t offset, bool on)
{
    DebugSession& session = Session();
    const size_t byte = size_t(offset / 32);
    if (!OX_CHECK_TEXT(offset >= 0 && offset < session.codeLength && byte < session.breakpoints.size(),
                       "breakaddr >= 0 and breakaddr < sCodeSectionLength"))
        return false;
    const uint8_t bit = uint8_t(1u << ((offset / 4) % 8));
    if (on)
        session.breakpoints[byte] |= bit;
    else
        session.breakpoints[byte] &= uint8_t(~bit);
    return true;
}
