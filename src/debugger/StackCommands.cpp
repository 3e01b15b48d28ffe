// The call stack of a thread ("SC") and the thread list ("LTI").
//
// A thread's walk starts at its recorded position: the frame of the library
// routine through which it stopped (the statement hook, a break, the
// exception monitor) or through which it last entered the scheduler, and
// names every routine outward from there, at most 64 frames. Each frame is
// reported with the frame pointer of its routine, the routine's name and
// where in it the routine continues.
//
// The stopped thread runs the command itself, so its walk uses the
// platform's unwinder, which also passes through library code built without
// frame pointers. Another thread sits in the scheduler; its walk follows
// the frame-pointer chain from there (a frame's first word is its caller's
// frame, the next one the return address into that caller), every word read
// through the checked memory, towards the thread's stack base.
#include <unwind.h>

#include <vector>

#include "app/threads/RuntimeThread.h"
#include "core/exceptions/SymbolLookup.h"
#include "debugger/DebugCommands.h"
#include "debugger/DebugSession.h"
#include "debugger/DebuggerHex.h"
#include "debugger/Stepping.h"

namespace {

constexpr int kMaxFrames = 64;
constexpr int kFramePointerRegister = 6;  // rbp in the DWARF numbering

struct Frame {
    uintptr_t frame;
    uintptr_t returnAddress;
};

struct UnwindWalk {
    uintptr_t firstReturn;  // where the routine that recorded the stop returns to
    bool started = false;
    std::vector<Frame> frames;
};

_Unwind_Reason_Code VisitFrame(_Unwind_Context* context, void* data)
{
    auto* walk = static_cast<UnwindWalk*>(data);
    const uintptr_t ip = _Unwind_GetIP(context);
    // The frames before are the debugger's own.
    if (!walk->started && ip != walk->firstReturn) return _URC_NO_REASON;
    walk->started = true;
    walk->frames.push_back({_Unwind_GetGR(context, kFramePointerRegister), ip});
    return walk->frames.size() >= size_t(kMaxFrames) ? _URC_END_OF_STACK : _URC_NO_REASON;
}

// The stopped thread's frames outward from the routine that called the one
// at its recorded position (a live frame of this very stack).
std::vector<Frame> UnwoundFrames(uintptr_t position)
{
    UnwindWalk walk{reinterpret_cast<const uintptr_t*>(position)[1]};
    _Unwind_Backtrace(VisitFrame, &walk);
    return walk.frames;
}

std::vector<Frame> ChainedFrames(DebugMemory& memory, uintptr_t start, uintptr_t limit)
{
    std::vector<Frame> frames;
    uintptr_t frame = start;
    for (int visited = 0; frame != 0 && visited < kMaxFrames && (limit == 0 || frame < limit); ++visited) {
        uintptr_t words[2];
        if (!memory.Read(frame, words, sizeof words)) break;
        const uintptr_t caller = words[0];
        if (caller <= frame || (limit != 0 && caller >= limit)) break;
        frames.push_back({caller, words[1]});
        frame = caller;
    }
    return frames;
}

} // namespace

bool StackCrawlCommand(const DebugCommandContext& context, const CommandArgs& args)
{
    uintptr_t named = 0;
    if (!args.Address(1, named)) return false;
    RuntimeThreadImp* thread = named ? ListedThread(named) : GetCurrentRuntimeThread();
    if (thread && thread->StackTop() != 0) {
        const uintptr_t start = thread->StackTop();
        const uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
        const std::vector<Frame> frames = thread == GetCurrentRuntimeThread() && start > here
                                              ? UnwoundFrames(start)
                                              : ChainedFrames(context.memory, start, thread->StackBase());
        for (const Frame& frame : frames) {
            std::string name;
            uint32_t offset = 0;
            if (frame.returnAddress == 0 || !LocateFunctionInformation(frame.returnAddress, &name, &offset)) continue;
            std::string line;
            AppendHexNumber(line, frame.frame, sizeof(uintptr_t));
            line += ' ';
            AppendTransferBytes(line, name.data(), name.size(), kEncodingUnknown);
            line += ' ';
            AppendHexNumber(line, offset, 4);
            context.replies.Send("SFR", line);
        }
    }
    std::string closing(args.Text());
    context.replies.Send("SC", closing);
    return false;
}

bool ThreadListCommand(const DebugCommandContext& context, const CommandArgs&)
{
    const int32_t count = DebuggerThreadStackCount();
    for (int32_t i = 0; i < count; ++i) {
        RuntimeThreadImp* record = nullptr;
        RuntimeObject* object = nullptr;
        uint32_t state = 0;
        DebuggerInspectThreadStack(i, &record, &object, &state);
        std::string line;
        AppendHexNumber(line, reinterpret_cast<uintptr_t>(record), sizeof(uintptr_t));
        line += ' ';
        AppendHexNumber(line, state, 4);
        line += ' ';
        AppendHexNumber(line, reinterpret_cast<uintptr_t>(object), sizeof(uintptr_t));
        if (object) {
            line += ' ';
            line += ClassNameText(object);
        }
        context.replies.Send("TIE", line);
    }
    context.replies.Send("LTI", EnhexNumber(reinterpret_cast<uintptr_t>(GetCurrentRuntimeThread()), sizeof(uintptr_t)));
    return false;
}
