// The run-time side of a debug session: the link to the front end, the
// state that says whether and where the application is stopped, and the
// wait loop in which a stopped application serves the front end's commands
// until one of them lets it continue.
//
// Not connected until the first RuntimeDebuggerBreak, which listens and
// waits up to 300 ticks for a front end to attach; then running (commands
// are handled as they arrive) or stopped (inside DebuggerWaitLoop). The
// front end going away, or "QUIT", ends the process. Everything runs on the
// thread that holds the scheduler lock; nothing here locks.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/SimpleVector.h"
#include "debugger/DebuggerConnection.h"
#include "debugger/SmartRef.h"

class RuntimeThreadImp;

// A scope guard over one process-wide flag: while a stop is being reported
// or served (or a command runs), no second stop starts. The guard that took
// the flag clears it.
class StackFrameSentry {
public:
    StackFrameSentry() : mOwner(!sLocked)
    {
        if (mOwner) sLocked = true;
    }
    ~StackFrameSentry()
    {
        if (mOwner) sLocked = false;
    }
    StackFrameSentry(const StackFrameSentry&) = delete;
    StackFrameSentry& operator=(const StackFrameSentry&) = delete;
    bool Owner() const { return mOwner; }
    static bool IsLocked() { return sLocked; }

private:
    bool mOwner;
    static inline bool sLocked = false;
};

// The one delegate of the link.
class DSDelegate final : public DebuggerConnectionDelegate {
public:
    void DebuggerConnectionMessage(std::string_view name, std::string_view args) override;
    void DebuggerConnectionOpened() override;
    void DebuggerConnectionClosed() override;
    void DebuggerConnectionDropped() override;

    // Set by a resuming command; stays set until the wait loop ends, so a
    // query after "RUN" in the same read does not cancel it.
    bool mResume = false;
    bool mOpened = false;
};

// Step modes of the statement hook.
enum StepMode : int32_t { kStepNone = 0, kStepInto = 1, kStepOver = 2, kStepOut = 3 };

struct DebugSession {
    std::string whoToConnectTo;                 // RemoteDebuggerStartup's address
    SmartRef<DebuggerConnection> link;          // empty until the first break
    SmartRef<DebuggerConnection> retired;       // a link closed from inside its own callback
    DSDelegate delegate;
    bool pollerAdded = false;
    bool monitorsInstalled = false;
    bool eventLoopBreakASAP = false;
    uintptr_t breakStackFrame = 0;              // the routine's frame at the latest hook or stop
    uintptr_t codeBase = 0;
    int64_t codeLength = 0;
    uintptr_t globalData = 0;
    std::vector<uint8_t> breakpoints;           // one bit per 4 bytes of code
    SimpleVector<RuntimeObject*> lockList;      // kept alive (one reference each) while stopped
    SimpleVector<RuntimeObject*> watchList;     // no references; no duplicates
    int32_t stepMode = kStepNone;
    RuntimeThreadImp* stepThread = nullptr;     // nil or the main thread: any thread (step into)
    intptr_t stepFrame = 0;                     // reference frame of step over / out
    bool breakOnExceptions = false;
    bool defaultBreakOnExceptions = false;
};
DebugSession& Session();

// Set while a front end is attached: the statement hook's one test.
extern bool gDebuggerHookArmed __attribute__((visibility("hidden")));

// Sends through the link when a front end is attached; nothing otherwise.
void SendDebuggerMessage(std::string_view name, std::string_view args = {});
bool DebuggerAttached();

// Records where the current thread stopped: hookFrame is the frame of the
// library routine that was called (its saved frame pointer is the caller's
// frame, its return address points into the caller).
void RecordBreakPosition(uintptr_t hookFrame);

// Serves commands until one resumes (or the front end goes).
void DebuggerWaitLoop();
// One pump step: waits up to a tick for the link, polls the pollable list,
// the sockets without a language object and the due background tasks.
void YieldToDebugger();
// Closes the link, runs every shut-down task and ends the process.
void DebuggerQuit();
// Reports "BREAK" and waits (the caller holds the sentry).
void StopAndWait();

// Forgets the session: closes the link, takes the monitors and the poller
// back, clears every state. For tests, between sessions.
void ResetDebuggerForTesting();
