#include "core/exceptions/StackTrace.h"

#include "core/exceptions/StackBounds.h"
#include "core/exceptions/SymbolLookup.h"

#include <unwind.h>

#include <vector>

namespace {

struct Walk {
    uintptr_t start;
    uintptr_t limit;
    bool started = false;
    std::vector<uintptr_t> returnAddresses;
};

_Unwind_Reason_Code VisitFrame(struct _Unwind_Context* context, void* data)
{
    auto* walk = static_cast<Walk*>(data);
    int beforeInstruction = 0;
    uintptr_t ip = _Unwind_GetIPInfo(context, &beforeInstruction);
    if (ip == 0) return _URC_END_OF_STACK;
    if (!walk->started) {
        if (ip != walk->start) return _URC_NO_REASON;
        walk->started = true;
    }
    uintptr_t cfa = _Unwind_GetCFA(context);
    if (walk->limit != 0 && cfa > walk->limit) return _URC_END_OF_STACK;
    // A return address may lie just past the end of its function (a call
    // that never returns); the call instruction itself names the frame.
    walk->returnAddresses.push_back(beforeInstruction ? ip : ip - 1);
    return _URC_NO_REASON;
}

// The compiler moves the unlikely paths of a function (raises among them)
// into a part of its own named "<function>.cold"; that part is the function.
void DropColdPartSuffix(std::string& name)
{
    size_t dot = name.rfind(".cold");
    if (dot == std::string::npos || dot == 0) return;
    size_t end = dot + 5;
    if (end < name.size()) {
        if (name[end] != '.') return;
        for (size_t i = end + 1; i < name.size(); ++i)
            if (name[i] < '0' || name[i] > '9') return;
    }
    name.erase(dot);
}

} // namespace

void RecordStack(const void* returnAddress, const std::function<void(const std::string&)>& add)
{
    uintptr_t limit = CurrentStackBase();
    if (!returnAddress || limit == 0) return;
    Walk walk{reinterpret_cast<uintptr_t>(returnAddress), limit};
    _Unwind_Backtrace(VisitFrame, &walk);
    std::string name;
    for (uintptr_t address : walk.returnAddresses)
        if (LocateFunctionInformation(address, &name, nullptr) && !name.empty()) {
            DropColdPartSuffix(name);
            add(name);
        }
}
