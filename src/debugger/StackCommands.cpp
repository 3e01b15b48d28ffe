// The call stack of a thread ("SC") and the thread list ("LTI").
//
// A thread's walk starts at its recorded position: the frame of the library
// routine through which it stopped (the statement hook, a break, the
// exception monitor) or through which it last entered the scheduler. Each
// frame's first word is its caller's frame and the next one the return
// address into that caller, so every step names the caller and the place
// where it continues. The words are read through the checked memory, from
// the start towards the thread's stack base, at most 64 frames.
#include "app/threads/RuntimeThread.h"
#include "core/exceptions/SymbolLookup.h"
#include "debugger/DebugCommands.h"
#include "debugger/DebugSession.h"
#include "debugger/DebuggerHex.h"
#include "debugger/Stepping.h"

namespace {

constexpr int kMaxFrames = 64;

} // namespace

bool StackCrawlCommand(const DebugCommandContext& context, const CommandArgs& args)
{
    uintptr_t named = 0;
    if (!args.Address(1, named)) return false;
    RuntimeThreadImp* thread = named ? ListedThread(named) : GetCurrentRuntimeThread();
    if (thread) {
        const uintptr_t start = thread->StackTop();
        const uintptr_t limit = thread->StackBase();
        uintptr_t frame = start;
        for (int visited = 0; frame != 0 && visited < kMaxFrames && (limit == 0 || frame < limit); ++visited) {
            uintptr_t words[2];
            if (!context.memory.Read(frame, words, sizeof words)) break;
            const uintptr_t caller = words[0];
            const uintptr_t returnAddress = words[1];
            if (caller <= frame || (limit != 0 && caller >= limit)) break;
            std::string name;
            uint32_t offset = 0;
            if (returnAddress != 0 && LocateFunctionInformation(returnAddress, &name, &offset)) {
                std::string line;
                AppendHexNumber(line, caller, sizeof(uintptr_t));
                line += ' ';
                AppendTransferBytes(line, name.data(), name.size(), kEncodingUnknown);
                line += ' ';
                AppendHexNumber(line, offset, 4);
                context.replies.Send("SFR", line);
            }
            frame = caller;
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
