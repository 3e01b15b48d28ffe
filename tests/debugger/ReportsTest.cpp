// What the front end learns of control flow and life cycle: the stack walk
// with routine names, the thread list, watched objects' deaths, stops on
// raised exceptions, and failed internal checks reported while attached.
#include <ombrix/debugger.h>
#include <ombrix/exceptions.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "AppCode.h"
#include "DebuggerTestSupport.h"
#include "app/AppExceptionClasses.h"
#include "app/threads/ThreadTestSupport.h"
#include "common/ExceptionClassMaker.h"
#include "core/util/Assert.h"
#include "debugger/DebugSession.h"
#include "debugger/DebuggerHex.h"

namespace debugtest {
namespace {

using ReportsTest = DebuggerTest;

// The routine names of "SFR" lines, innermost first.
std::vector<std::string> Routines(const std::vector<std::string>& lines)
{
    std::vector<std::string> names;
    for (const std::string& line : lines) {
        if (line.substr(0, 4) != "SFR ") continue;
        const size_t start = line.find(' ', 4) + 1;
        string name;
        if (TransferDecodeString(line.substr(start, line.find(' ', start) - start), name)) names.push_back(name.CString());
    }
    return names;
}

TEST_F(ReportsTest, TheStackWalkNamesTheStoppedRoutineAndItsCallers)
{
    Run([] {
            RuntimeDebuggerBreak();
            AppTop();
        },
        [](FrontEnd& fe) {
            ASSERT_EQ(fe.Next(), "BREAK ");
            fe.Send("STEP");
            ASSERT_EQ(fe.Next(), "BREAK ");  // 31
            fe.Send("STEP");
            ASSERT_EQ(fe.Next(), "BREAK ");  // 32
            fe.Send("STEP");
            ASSERT_EQ(fe.Next(), "BREAK ");  // 11, in AppOuter called from AppTop
            fe.Send("SC 0");
            const std::vector<std::string> lines = fe.Until("SC ");
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.back(), "SC 0");
            const std::vector<std::string> names = Routines(lines);
            ASSERT_GE(names.size(), 2u);
            EXPECT_EQ(names[0], "AppOuter");
            EXPECT_EQ(names[1], "AppTop");
            EXPECT_LE(lines.size(), 65u);
            // Each frame: a 16-digit frame, the name, an 8-digit offset past the call.
            EXPECT_EQ(lines[0].size(), 4 + 16 + 1 + 9 + 2 * names[0].size() + 1 + 8);
            fe.Send("RUN");
        });
}

TEST_F(ReportsTest, AThreadThatNeverStoppedHasNoFrames)
{
    Run([] { RuntimeDebuggerBreak(); },
        [](FrontEnd& fe) {
            ASSERT_EQ(fe.Next(), "BREAK ");
            // An address that is no thread record names none.
            EXPECT_EQ(fe.Ask("SC 0000000000001000"), "SC 0000000000001000");
            fe.Send("RUN");
        });
}

TEST_F(ReportsTest, TheThreadListNamesEveryRecordAndTheCurrentOne)
{
    gGo = 0;
    threadtest::TestThread thread([] { AppThreadBody(); });
    Run([&] {
            RuntimeDebuggerBreak();
            thread.Run();
            RuntimeDebuggerBreak();
            gGo = 1;
            while (thread.Running()) YieldToNextThread();
        },
        [&](FrontEnd& fe) {
            ASSERT_EQ(fe.Next(), "BREAK ");
            fe.Send("LTI");
            std::vector<std::string> lines = fe.Until("LTI ");
            ASSERT_EQ(lines.size(), 2u);
            // Only the main thread, without a Thread object.
            EXPECT_EQ(lines[0].substr(0, 4), "TIE ");
            EXPECT_EQ(lines[0].substr(30), std::string(16, '0'));
            EXPECT_EQ(lines[1], "LTI " + lines[0].substr(4, 16));
            fe.Send("RUN");
            ASSERT_EQ(fe.Next(), "BREAK ");
            fe.Send("LTI");
            lines = fe.Until("LTI ");
            ASSERT_EQ(lines.size(), 3u);
            EXPECT_EQ(lines[0].substr(30), Hex(thread.object()) + " Thread");
            EXPECT_EQ(lines[2], "LTI " + lines[1].substr(4, 16));
            // The other thread's stack starts where it entered the scheduler.
            fe.Send("SC " + lines[0].substr(4, 16));
            const std::vector<std::string> names = Routines(fe.Until("SC "));
            EXPECT_NE(std::find(names.begin(), names.end(), "AppThreadBody"), names.end());
            fe.Send("RUN");
        });
}

TEST_F(ReportsTest, AWatchedObjectsDeathIsReportedOnce)
{
    RuntimeClass* cls = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
    cls->name = StringFromCString("Watched");
    cls->instanceSize = sizeof(RuntimeObject);
    RuntimeObject* first = RuntimeNewObject(cls);
    RuntimeObject* second = RuntimeNewObject(cls);
    Run([&] {
            RuntimeDebuggerBreak();
            RuntimeUnlockObject(second);
            RuntimeUnlockObject(first);
            RuntimeDebuggerBreak();
        },
        [&](FrontEnd& fe) {
            ASSERT_EQ(fe.Next(), "BREAK ");
            fe.Send("OWLS " + Hex(first));
            fe.Send("OWLS " + Hex(first));
            fe.Send("AWLS " + Hex(second));
            fe.Send("AWLR " + Hex(second));
            fe.Send("OWLS 0");
            fe.Send("RUN");
            // The short form of Hex: no leading zeros.
            char shortForm[32];
            std::snprintf(shortForm, sizeof shortForm, "%lX", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(first)));
            EXPECT_EQ(fe.Next(), std::string("ODN ") + shortForm);
            EXPECT_EQ(fe.Next(), "BREAK ");
            fe.Send("RUN");
        });
    EXPECT_EQ(Session().watchList.size(), 0u);
    RuntimeDestroyClass(cls);
}

TEST_F(ReportsTest, RaisedExceptionsStopWhileTrapIsOn)
{
    RuntimeClass* base = threadtest::InstallClasses().runtimeException;
    // The binary's one EndException class (a second of the same name would
    // make the library's lookup by name depend on the order of the tests).
    RuntimeClass* endException = apptest::AppExceptionClasses().endException;
    static RuntimeClass* custom = test_support::MakeExceptionClass("CustomError", base);
    std::vector<std::string> caught;
    auto raise = [&](RuntimeClass* cls) {
        OMBRIX_TRY { AppRaise(cls); }
        OMBRIX_CATCH(e) { caught.push_back(StringToCString(e.get()->classPtr->name)); }
    };
    Run([&] {
            RuntimeDebuggerBreak();
            raise(custom);        // off: no stop
            RuntimeDebuggerBreak();
            raise(endException);  // never stops
            raise(custom);        // stops
            BreakOnExceptions(1);
            raise(custom);        // silenced
            BreakOnExceptions(2);
            raise(custom);        // the front end's setting again
        },
        [&](FrontEnd& fe) {
            ASSERT_EQ(fe.Next(), "BREAK ");
            fe.Send("RUN");
            ASSERT_EQ(fe.Next(), "BREAK ");
            fe.Send("TRAP 00000001");
            fe.Send("RUN");
            EXPECT_EQ(fe.Next(), "TRAP CustomError");
            // The stop is at the raise: the walk passes through the raising routine.
            fe.Send("SC 0");
            const std::vector<std::string> names = Routines(fe.Until("SC "));
            EXPECT_NE(std::find(names.begin(), names.end(), "AppRaise"), names.end());
            fe.Send("RUN");
            EXPECT_EQ(fe.Next(), "TRAP CustomError");
            fe.Send("RUN");
        });
    EXPECT_EQ(caught, (std::vector<std::string>{"CustomError", "EndException", "CustomError", "CustomError", "CustomError"}));
}

TEST_F(ReportsTest, AFailedCheckIsReportedAndStopsUntilResumed)
{
    std::atomic<bool> after{false};
    Run([&] {
            RuntimeDebuggerBreak();
            DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "abc", 12, "", nullptr);
            after = true;
        },
        [&](FrontEnd& fe) {
            ASSERT_EQ(fe.Next(), "BREAK ");
            fe.Send("RUN");
            EXPECT_EQ(fe.Next(), "AF 00000600:616263 0000000C 00000600: 00000600:");
            EXPECT_EQ(fe.Next(), "BREAK ");
            EXPECT_FALSE(after);
            fe.Send("RUN");
        });
    EXPECT_TRUE(after);
}

} // namespace
} // namespace debugtest
