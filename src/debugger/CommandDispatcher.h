// The commands a front end sends, picked by name (without regard to case)
// from one table, run, and answered. The result says whether the stopped
// application may go on: "RUN", "STEP", "STEPOVER", "STEPOUT" and "BREAK"
// resume; "QUIT" does not return; the rest stay stopped.
//
// A name the table does not know, a number field holding anything but the
// digits 0-9 and A-F, and an address that cannot be read or written are all
// dropped without a reply and without effect.
#pragma once

#include <string_view>

class DebugMemory;

// Where replies go.
class DebugReplies {
public:
    virtual void Send(std::string_view name, std::string_view args) = 0;

protected:
    ~DebugReplies() = default;
};

struct DebugCommandContext {
    DebugMemory& memory;
    DebugReplies& replies;
};

// The link of the session and the process's own memory.
bool DispatchDebugCommand(std::string_view name, std::string_view args);
bool DispatchDebugCommand(const DebugCommandContext& context, std::string_view name, std::string_view args);
