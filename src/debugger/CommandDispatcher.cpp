/*
 * Turns a command name and its argument text into one handler call and hands back that handler's
 * verdict on whether the application resumes. The two-argument entry point binds the process
 * memory and the debugger link into a context, then the three-argument one searches the table and
 * wraps the text in CommandArgs. Handlers cut fields out of that text without copying it, so the
 * caller's buffer must outlive the call. Reply builds an answer by appending to an echo of the
 * query, and it leaves through the context's DebugReplies, which lets another memory or reply sink
 * be put in place.
 */
#include "debugger/CommandDispatcher.h"

#include <ombrix/debugger.h>
#include <unistd.h>

#include "core/util/TextRoutines.h"
#include "debugger/DebugCommands.h"
#include "debugger/DebugSession.h"
#include "debugger/DebuggerHex.h"
#include "debugger/Stepping.h"

// ---- Fields and replies ----

std::string_view CommandArgs::Field(int n) const
{
    // Skips n - 1 spaces, then cuts at the next one. For "10 20 30" and n = 2, one skip leaves "20
    // 30" and the cut gives "20". Two spaces in a row enclose an empty field, since runs of spaces
    // are not merged.
    std::string_view rest = mText;
    for (int i = 1; i < n; ++i) {
        const size_t space = rest.find(' ');
        if (space == std::string_view::npos) return {};
        rest.remove_prefix(space + 1);
    }
    // In the last field find gives npos, which substr takes as "up to the end".
    return rest.substr(0, rest.find(' '));
}

std::string_view CommandArgs::After(int n) const
{
    // Makes one skip more than Field for the same n, so After(1) of "10 20 30" is "20 30" and
    // After(0) is the whole text. Spaces in the remainder survive, which suits free text as a last
    // argument.
    std::string_view rest = mText;
    for (int i = 0; i < n; ++i) {
        const size_t space = rest.find(' ');
        if (space == std::string_view::npos) return {};
        rest.remove_prefix(space + 1);
    }
    return rest;
}

bool CommandArgs::Number(int n, size_t bytes, uint64_t& value) const { return DehexNumber(Field(n), bytes, value); }

bool CommandArgs::WholeNumber(size_t bytes, uint64_t& value) const { return DehexNumber(mText, bytes, value); }

bool CommandArgs::Address(int n, uintptr_t& value) const
{
    // Parsing into a local leaves the caller's value untouched when the field is rejected.
    uint64_t number = 0;
    if (!Number(n, sizeof(uintptr_t), number)) return false;
    value = uintptr_t(number);
    return true;
}

bool CommandArgs::WholeAddress(uintptr_t& value) const
{
    uint64_t number = 0;
    if (!WholeNumber(sizeof(uintptr_t), number)) return false;
    value = uintptr_t(number);
    return true;
}

Reply& Reply::Hex(uint64_t value, size_t bytes)
{
    // The separator goes before the value, so calls can be chained straight after the echo and no
    // trailing space is left.
    mArgs += ' ';
    AppendHexNumber(mArgs, value, bytes);
    return *this;
}

Reply& Reply::Text(std::string_view text)
{
    mArgs += ' ';
    mArgs += text;
    return *this;
}

Reply& Reply::Encoded(const string& text)
{
    mArgs += ' ';
    AppendTransferString(mArgs, text);
    return *this;
}

Reply& Reply::EncodedBytes(const void* bytes, size_t n, uint32_t encoding)
{
    mArgs += ' ';
    AppendTransferBytes(mArgs, bytes, n, encoding);
    return *this;
}

namespace {

// ---- Session commands ----

bool RunCommand(const DebugCommandContext&, const CommandArgs&)
{
    RunFreely();
    return true;
}

bool QuitCommand(const DebugCommandContext&, const CommandArgs&)
{
    // Should this call come back, false keeps the application stopped.
    DebuggerQuit();
    return false;
}

bool BreakpointCommand(const CommandArgs& args, bool on)
{
    uint64_t offset = 0;
    if (!args.WholeNumber(4, offset)) return false;
    // The offset is signed and 32 bits wide, so it is narrowed before it is widened. FFFFFFF0
    // becomes -16; widened directly it would be 4294967280.
    SetBreakpointBit(int64_t(int32_t(uint32_t(offset))), on);
    return false;
}

bool SetBreakpointCommand(const DebugCommandContext&, const CommandArgs& args) { return BreakpointCommand(args, true); }
bool ClearBreakpointCommand(const DebugCommandContext&, const CommandArgs& args) { return BreakpointCommand(args, false); }

// The three step commands differ only in the mode passed on; StartStep's result decides whether
// the application resumes.
bool StepIntoCommand(const DebugCommandContext&, const CommandArgs& args) { return StartStep(kStepInto, args.Text()); }
bool StepOverCommand(const DebugCommandContext&, const CommandArgs& args) { return StartStep(kStepOver, args.Text()); }
bool StepOutCommand(const DebugCommandContext&, const CommandArgs& args) { return StartStep(kStepOut, args.Text()); }

bool PauseCommand(const DebugCommandContext&, const CommandArgs&)
{
    // Only requests the stop. True lets the application run on so that it can reach it.
    DebugBreakASAP();
    return true;
}

bool ProcessCommand(const DebugCommandContext& context, const CommandArgs&)
{
    // The process serial number: a high word of 0, then the process id.
    std::string args;
    AppendHexNumber(args, 0, 4);
    AppendHexNumber(args, uint32_t(getpid()), 4);
    context.replies.Send("PID", args);
    return false;
}

bool GlobalDataCommand(const DebugCommandContext& context, const CommandArgs&)
{
    context.replies.Send("TOC", EnhexNumber(Session().globalData, sizeof(uintptr_t)));
    return false;
}

// Keeps a name in the table while neither replying nor resuming.
bool NothingCommand(const DebugCommandContext&, const CommandArgs&) { return false; }

template <char... Kind>
bool Getter(const DebugCommandContext& context, const CommandArgs& args)
{
    // Table entries are plain function pointers and can carry no data, so the kind letters travel
    // as template arguments. Getter<'C', 'S'> builds "CS"; the final 0 ends the text when it is
    // converted to a string_view.
    static constexpr char kKind[] = {Kind..., 0};
    return GetterCommand(context, args, kKind);
}

struct Command {
    const char* name;
    CommandHandler handler;
};

// In the order the names are compared.
constexpr Command kCommands[] = {
    {"RUN", RunCommand},
    {"QUIT", QuitCommand},
    {"BPS", SetBreakpointCommand},
    {"BPC", ClearBreakpointCommand},
    {"STEP", StepIntoCommand},
    {"STEPOVER", StepOverCommand},
    {"STEPOUT", StepOutCommand},
    {"BREAK", PauseCommand},
    {"DB", ReadByteCommand},
    {"DH", ReadHalfCommand},
    {"DW", ReadWordCommand},
    {"DL", ReadLongCommand},
    {"DS", ReadStringCommand},
    {"DCS", ReadCStringCommand},
    {"DCFS", ReadCFStringCommand},
    {"DPS", ReadPStringCommand},
    {"DWS", ReadWStringCommand},
    {"DO", ReadObjectCommand},
    {"DV", ReadVariantCommand},
    {"DOC", ObjectClassCommand},
    {"DSS", ReadStructureCommand},
    {"DDSG", DelegateSignatureCommand},
    {"SB", StoreByteCommand},
    {"SH", StoreHalfCommand},
    {"SW", StoreWordCommand},
    {"SL", StoreLongCommand},
    {"SLW", StoreLongWordsCommand},
    {"SF", StoreSingleCommand},
    {"SS", StoreStringCommand},
    {"SSS", StoreStringBytesCommand},
    {"PID", ProcessCommand},
    {"PMG", PictureMaskCommand},
    {"TOC", GlobalDataCommand},
    {"SC", StackCrawlCommand},
    {"GAD", ReadGuardedCommand},
    {"LTI", ThreadListCommand},
    {"OWLS", WatchSetCommand},
    {"OWLR", WatchRemoveCommand},
    {"DABB", ArrayGeometryCommand},
    {"AWLS", WatchSetCommand},
    {"AWLR", WatchRemoveCommand},
    {"DPVB", Getter<'B'>},
    {"DPVH", Getter<'H'>},
    {"DPVI", Getter<'I'>},
    {"DPVL", Getter<'L'>},
    {"DPVF", Getter<'F'>},
    {"DPVD", Getter<'D'>},
    {"DPVO", Getter<'O'>},
    {"DPVV", Getter<'V'>},
    {"DPVS", Getter<'S'>},
    {"DPVCS", Getter<'C', 'S'>},
    {"DPVWS", Getter<'W', 'S'>},
    {"DPVPS", Getter<'P', 'S'>},
    {"DPVCFS", Getter<'C', 'F', 'S'>},
    {"DMVI", GlobalGetterCommand},
    {"SwitchToDebugger", NothingCommand},
    {"GetHWND", NothingCommand},
    {"TRAP", TrapCommand},
};

// Holds no state, so one instance can serve all calls.
class LinkReplies final : public DebugReplies {
public:
    void Send(std::string_view name, std::string_view args) override { SendDebuggerMessage(name, args); }
};

} // namespace

bool DispatchDebugCommand(const DebugCommandContext& context, std::string_view name, std::string_view args)
{
    for (const Command& command : kCommands) {
        // Both lengths are passed because name is a view and need not end in a zero. The first
        // match wins, so of two equal names the later entry would never run.
        if (ustrcmpi(name.data(), long(name.size()), command.name, long(std::char_traits<char>::length(command.name))) != 0)
            continue;
        return command.handler(context, CommandArgs(args));
    }
    // An unknown name leaves the application stopped.
    return false;
}

bool DispatchDebugCommand(std::string_view name, std::string_view args)
{
    // The context holds references only, so the reply sink is static while the context itself is
    // rebuilt for each call.
    static LinkReplies replies;
    const DebugCommandContext context{ProcessMemory(), replies};
    return DispatchDebugCommand(context, name, args);
}
