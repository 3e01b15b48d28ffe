/*
 * Runs the application's side of a debug session around the one shared DebugSession. The first
 * RuntimeDebuggerBreak opens the link and pumps until a front end attaches; the delegate then
 * installs the monitors, the poller and the breakpoint bitmap and arms the statement hook. A stop
 * records the caller's frame, sends "BREAK" and stays in DebuggerWaitLoop, where YieldToDebugger
 * keeps messages flowing to the dispatcher until a command sets mResume or the link is no longer
 * open. A closed link ends the process, while a dropped peer only cancels pending steps and
 * pauses.
 */
#include "debugger/DebugSession.h"

#include <ombrix/application.h>
#include <ombrix/debugger.h>
#include <ombrix/exceptions.h>
#include <ombrix/globals.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "app/BackgroundTask.h"
#include "app/Pollable.h"
#include "app/ShutdownTask.h"
#include "app/Timer.h"
#include "app/threads/RuntimeThread.h"
#include "core/entrypoints/NeighbourServices.h"
#include "core/startup/Startup.h"
#include "core/util/Assert.h"
#include "debugger/CommandDispatcher.h"
#include "debugger/DebugReports.h"
#include "debugger/ImageSections.h"
#include "net/SocketCore.h"
#include "net/serial/SerialControl.h"
#include "text/String.h"

bool gDebuggerHookArmed = false;

namespace {

// The pause poller: a requested pause stops an application that runs no
// compiled code at its next poll of the pollable list.
class DELPoller final : public Pollable {
public:
    void Poll() override
    {
        // The flag is not cleared here but by DebuggerWaitLoop, so a break that returns early, for
        // instance because the sentry is taken, is tried again at the next poll.
        if (Session().eventLoopBreakASAP) RuntimeDebuggerBreak();
    }
};

DELPoller& Poller()
{
    // Never deleted, because the pollable list holds its address for as long as it is registered.
    static DELPoller* poller = new DELPoller;
    return *poller;
}

constexpr uint32_t kConnectTicks = 300;
constexpr int kPumpMilliseconds = 17;  // one tick

// Evaluated during static initialisation; the constant exists only for its side effect of putting
// DebugBreakASAP in the shared service table.
[[maybe_unused]] const bool kInstalled = [] {
    GetNeighbourServices().debugBreakASAP = [] { DebugBreakASAP(); };
    return true;
}();

// What the first open of a link sets up: the monitors, the poller, the
// application's sections and the breakpoint bitmap.
void SetUpAfterFirstOpen()
{
    // Runs at every open, also when a new peer attaches after a drop, so each part has its own
    // guard against being set up twice.
    DebugSession& session = Session();
    if (!session.monitorsInstalled) {
        SetObjectDestructionMonitor(ObjectDeathWatcher);
        SetExceptionMonitor(ExceptionWatcher);
        session.monitorsInstalled = true;
    }
    if (!session.pollerAdded) {
        AddToPollableList(&Poller());
        session.pollerAdded = true;
    }
    if (session.breakpoints.empty()) {
        const ImageSections sections = LocateApplicationSections();
        session.codeBase = sections.codeBase;
        session.codeLength = sections.codeLength;
        session.globalData = sections.globalData;
        // One bit per 4 bytes of code makes each bitmap byte cover 32 bytes: 100 bytes of code
        // give (100 + 31) / 32 = 4, plus 1, so 5 bytes. The extra byte keeps the bitmap non-empty
        // even for a code length of 0, and empty() above relies on that to mean "not set up yet".
        session.breakpoints.assign(size_t((sections.codeLength + 31) / 32) + 1, 0);
    }
}

// The first break: a new link that listens, and the wait for a front end.
bool OpenLink()
{
    DebugSession& session = Session();
    NetInit();
    session.retired = std::move(session.link);
    session.link = DebuggerConnection::New(session.whoToConnectTo.empty() ? std::string("127.0.0.1")
                                                                          : session.whoToConnectTo);
    if (!OX_CHECK_TEXT(session.link, "sDebugClientSocket")) return false;
    session.delegate.mOpened = false;
    // The delegate is added before Listen so that no opening can be missed. It is a member of the
    // never-deleted session, so the pointer the link keeps stays valid.
    session.link->AddDelegate(&session.delegate);
    session.link->Listen();
    const uint32_t start = RuntimeTicks();
    while (!session.delegate.mOpened) {
        // The unsigned difference stays right when the tick counter wraps: a start of FFFFFFF0 and
        // a current 00000010 give 32 ticks.
        if (RuntimeTicks() - start > kConnectTicks) {
            DisplayRuntimeErrorAlert(132, 7, "DebuggerSupport", 0, "Could not locate the target IDE for debugging.",
                                     "Since we could not locate the target IDE to start a debug session, this "
                                     "application will now exit.");
            ExitToShell(1);
            return false;
        }
        YieldToDebugger();
    }
    return true;
}

} // namespace

DebugSession& Session()
{
    static DebugSession* session = new DebugSession;
    return *session;
}

bool DebuggerAttached()
{
    const DebugSession& session = Session();
    return session.link && session.link->IsOpen();
}

void SendDebuggerMessage(std::string_view name, std::string_view args)
{
    DebugSession& session = Session();
    if (session.link) session.link->SendMessage(name, args);
}

void RecordBreakPosition(uintptr_t hookFrame)
{
    // The caller must pass its own frame address, whose first word is the saved frame pointer. The
    // session and the thread get the same value, so both name the frame of the routine that called
    // into the library.
    const uintptr_t frame = *reinterpret_cast<const uintptr_t*>(hookFrame);
    Session().breakStackFrame = frame;
    DebuggerRegisterCurrentThreadBreak(hookFrame);
    GetCurrentRuntimeThread()->mStatementFrame = frame;
}

// ---- The delegate ----

void DSDelegate::DebuggerConnectionMessage(std::string_view name, std::string_view args)
{
    // Nothing a command runs (a getter's compiled code) stops the application.
    StackFrameSentry sentry;
    if (DispatchDebugCommand(name, args)) mResume = true;
}

void DSDelegate::DebuggerConnectionOpened()
{
    mOpened = true;
    SetUpAfterFirstOpen();
    // Armed last, when the code range and the bitmap exist.
    gDebuggerHookArmed = true;
}

void DSDelegate::DebuggerConnectionClosed()
{
    mOpened = false;
    gDebuggerHookArmed = false;
    DebuggerQuit();
}

// Unlike a close, this lets the application run on. If it happens during a stop, DebuggerWaitLoop
// ends once the link no longer reports itself open.
void DSDelegate::DebuggerConnectionDropped()
{
    mOpened = false;
    gDebuggerHookArmed = false;
    // No stop without a front end: pending steps and pauses lapse.
    DebugSession& session = Session();
    session.stepMode = kStepNone;
    session.eventLoopBreakASAP = false;
}

// ---- Stops ----

void YieldToDebugger()
{
    DebugSession& session = Session();
    const int descriptor = session.link ? session.link->WaitDescriptor() : -1;
    if (descriptor >= 0) {
        pollfd wait{descriptor, POLLIN, 0};
        // The result is not needed: readiness only cuts the wait short, and the passes below do
        // the work in either case. Without a descriptor the sleep keeps the same pace, so a
        // waiting loop does not spin.
        poll(&wait, 1, kPumpMilliseconds);
    } else {
        usleep(kPumpMilliseconds * 1000);
    }
    PollPollableList();
    NetIdle(true);
    TriggerBackgroundTasks(0);
}

// Each suspended dispatcher is resumed on the way out, before the objects locked during the stop
// are released. An object leaves the lock list before its reference is dropped, so the list never
// holds one that has already been released.
void DebuggerWaitLoop()
{
    DebugSession& session = Session();
    // Must come before the pumping: YieldToDebugger polls the list that holds the poller, which
    // would otherwise ask for another break on each pass.
    session.eventLoopBreakASAP = false;
    DebuggerSuspendThreadDispatcher();
    DebuggerSuspendTimerDispatcher();
    DebuggerSuspendSerialDispatcher();
    DebuggerSuspendSocketDispatcher();
    OX_CHECK_TEXT(session.link, "sDebugClientSocket");
    // A resuming command that arrived while the application was running may have left this set,
    // which would end the stop at once.
    session.delegate.mResume = false;
    while (!session.delegate.mResume && DebuggerAttached()) YieldToDebugger();
    session.delegate.mResume = false;
    DebuggerResumeThreadDispatcher();
    DebuggerResumeTimerDispatcher();
    DebuggerResumeSerialDispatcher();
    DebuggerResumeSocketDispatcher();
    while (session.lockList.size() > 0) RuntimeUnlockObject(session.lockList.pop_back());
    // Replies to what came with the resuming command go out now, not at
    // the next network pass.
    if (session.link) session.link->Flush();
}

void StopAndWait()
{
    // Any stop ends the step in progress, so a breakpoint hit halfway through a step over does not
    // leave that step active after "RUN".
    Session().stepMode = kStepNone;
    SendDebuggerMessage("BREAK", {});
    DebuggerWaitLoop();
}

void DebuggerQuit()
{
    DebugSession& session = Session();
    // Disarmed before the shut-down tasks run, so the statement hook no longer reacts to code they
    // execute.
    gDebuggerHookArmed = false;
    if (session.link) {
        session.link->Close();
        // The link may be calling out right now: it is destroyed later.
        session.retired = std::move(session.link);
    }
    runShutdownAll();
    ExitToShell(0);
}

void ResetDebuggerForTesting()
{
    DebugSession& session = Session();
    gDebuggerHookArmed = false;
    if (session.link) session.link->Close();
    session.link.Clear();
    session.retired.Clear();
    // The monitors and the poller are taken back while the flags that record them still hold;
    // clearing the flags first would leave them registered.
    if (session.monitorsInstalled) {
        SetObjectDestructionMonitor(nullptr);
        SetExceptionMonitor(nullptr);
    }
    if (session.pollerAdded) RemoveFromPollableList(&Poller());
    while (session.lockList.size() > 0) RuntimeUnlockObject(session.lockList.pop_back());
    session.whoToConnectTo.clear();
    session.delegate = DSDelegate();
    session.pollerAdded = false;
    session.monitorsInstalled = false;
    session.eventLoopBreakASAP = false;
    session.breakStackFrame = 0;
    session.codeBase = 0;
    session.codeLength = 0;
    session.globalData = 0;
    // An empty bitmap makes the next open locate the sections again.
    session.breakpoints.clear();
    // Simply replaced, since this list holds no references, whereas the lock list above has to
    // release its own.
    session.watchList = SimpleVector<RuntimeObject*>();
    session.stepMode = kStepNone;
    session.stepThread = nullptr;
    session.stepFrame = 0;
    session.breakOnExceptions = false;
    session.defaultBreakOnExceptions = false;
}

// ---- Entry points ----

extern "C" OMBRIX_API void RemoteDebuggerStartup(stringStorage* address)
{
    string text(address);
    string utf8 = text.GetUTF8String();
    // Read only when OpenLink creates a link, so an address set later does not move an existing
    // one.
    Session().whoToConnectTo.assign(utf8.CString(), size_t(utf8.Length()));
}

extern "C" OMBRIX_API void RuntimeDebuggerBreak(void)
{
    if (!gDebugBuild) return;
    // Held through the connection wait and the whole stop. Guards created further in, such as the
    // one around each command, are not owners and leave the flag set when they end.
    StackFrameSentry sentry;
    if (!sentry.Owner()) return;
    // Has to be taken in this routine itself: from a helper, the saved frame pointer would lead
    // here instead of to the caller.
    RecordBreakPosition(reinterpret_cast<uintptr_t>(__builtin_frame_address(0)));
    DebugSession& session = Session();
    if (!session.link) {
        if (!OpenLink()) return;
    }
    // Only the first break waits for a front end. If a link exists but its peer was dropped, the
    // break is passed over and the application continues.
    if (!DebuggerAttached()) return;
    StopAndWait();
}

// Requests the pause in two ways: the step mode is for compiled code that reaches the statement
// hook, the flag for an application that is idle and only polls.
extern "C" OMBRIX_API void DebugBreakASAP(void)
{
    DebugSession& session = Session();
    session.stepMode = kStepInto;
    session.stepFrame = 0;
    session.stepThread = GetMainThread();
    session.eventLoopBreakASAP = true;
}

// Closes the link as DebuggerQuit does, but leaves the ending of the process to RuntimeExit.
extern "C" OMBRIX_API void RuntimeDebuggerShutdown(void)
{
    DebugSession& session = Session();
    gDebuggerHookArmed = false;
    if (session.link) {
        session.link->Close();
        session.retired = std::move(session.link);
    }
    RuntimeExit();
}

extern "C" OMBRIX_API void DebugLog(const unsigned char* message)
{
    if (!message) return;
    // The message is a Pascal string: the first byte is the length, so 3 'a' 'b' 'c' prints "abc".
    // The precision bounds the read, as no terminating zero is required.
    std::fprintf(stderr, "%.*s\n", int(message[0]), reinterpret_cast<const char*>(message + 1));
}

extern "C" OMBRIX_API void DebugLogAddress(uintptr_t address)
{
    std::fprintf(stderr, "%016lX\n", static_cast<unsigned long>(address));
}
