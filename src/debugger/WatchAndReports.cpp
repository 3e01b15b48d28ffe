// Watches on objects whose death is reported ("ODN"), and stopping on raised
// exceptions ("TRAP" both ways, BreakOnExceptions).
#include <ombrix/debugger.h>

#include <charconv>

#include "core/exceptions/ExceptionClasses.h"
#include "debugger/DebugCommands.h"
#include "debugger/DebugReports.h"
#include "debugger/DebugSession.h"
#include "debugger/DebuggerHex.h"

namespace {

bool IsEndRequest(const std::string& name)
{
    const string text = string::FromBytes(name.data(), name.size(), kEncodingUTF8);
    for (ObjectDefinition* (*definition)() : {EndExceptionClass, ThreadEndExceptionClass})
        if (text.Compare(definition()->className) == 0) return true;
    return false;
}

} // namespace

bool WatchSetCommand(const DebugCommandContext&, const CommandArgs& args)
{
    uintptr_t object = 0;
    if (!args.WholeAddress(object) || object == 0) return false;
    SimpleVector<RuntimeObject*>& list = Session().watchList;
    for (uint32_t i = 0; i < list.size(); ++i)
        if (list[i] == reinterpret_cast<RuntimeObject*>(object)) return false;
    list.push_back(reinterpret_cast<RuntimeObject*>(object));
    return false;
}

bool WatchRemoveCommand(const DebugCommandContext&, const CommandArgs& args)
{
    uintptr_t object = 0;
    if (!args.WholeAddress(object) || object == 0) return false;
    SimpleVector<RuntimeObject*>& list = Session().watchList;
    SimpleVector<RuntimeObject*> kept;
    for (uint32_t i = 0; i < list.size(); ++i)
        if (list[i] != reinterpret_cast<RuntimeObject*>(object)) kept.push_back(list[i]);
    list = kept;
    return false;
}

void ObjectDeathWatcher(RuntimeObject* object)
{
    SimpleVector<RuntimeObject*>& list = Session().watchList;
    for (uint32_t i = list.size(); i-- > 0;) {
        if (list[i] != object) continue;
        SimpleVector<RuntimeObject*> kept;
        for (uint32_t j = 0; j < list.size(); ++j)
            if (j != i) kept.push_back(list[j]);
        list = kept;
        // The short form of Hex: upper-case digits without leading zeros.
        char digits[2 * sizeof(uintptr_t) + 1];
        auto [end, error] = std::to_chars(digits, digits + sizeof digits, reinterpret_cast<uintptr_t>(object), 16);
        (void)error;
        for (char* c = digits; c < end; ++c)
            if (*c >= 'a' && *c <= 'f') *c = char(*c - 'a' + 'A');
        SendDebuggerMessage("ODN", std::string_view(digits, size_t(end - digits)));
        return;
    }
}

void ExceptionWatcher(RuntimeObject* exception)
{
    DebugSession& session = Session();
    if (!session.breakOnExceptions) return;
    const std::string name = ClassNameText(exception);
    if (IsEndRequest(name)) return;
    StackFrameSentry sentry;
    if (!sentry.Owner()) return;
    RecordBreakPosition(reinterpret_cast<uintptr_t>(__builtin_frame_address(0)));
    if (!DebuggerAttached()) return;
    session.stepMode = kStepNone;
    SendDebuggerMessage("TRAP", name);
    DebuggerWaitLoop();
}

bool TrapCommand(const DebugCommandContext&, const CommandArgs& args)
{
    uint64_t flag = 0;
    if (!args.WholeNumber(1, flag)) return false;
    DebugSession& session = Session();
    session.breakOnExceptions = session.defaultBreakOnExceptions = flag != 0;
    return false;
}

extern "C" OMBRIX_API void BreakOnExceptions(int32_t mode)
{
    DebugSession& session = Session();
    if (mode == 0)
        session.breakOnExceptions = true;
    else if (mode == 1)
        session.breakOnExceptions = false;
    else
        session.breakOnExceptions = session.defaultBreakOnExceptions;
}
