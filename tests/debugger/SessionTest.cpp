// The debug session over a real loopback socket: attaching with the
// launch's token, the first break, the wait loop and its resume rules,
// refused peers, and the ways a session ends.
#include <arpa/inet.h>
#include <ombrix/debugger.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "AppCode.h"
#include "DebuggerTestSupport.h"
#include "app/Pollable.h"
#include "app/ShutdownTask.h"
#include "common/ManualClock.h"
#include "core/AssertRecorder.h"
#include "core/startup/Startup.h"
#include "debugger/DebugSession.h"
#include "debugger/LinkSettings.h"
#include "debugger/TCPSocketConnection.h"

namespace debugtest {
namespace {

using SessionTest = DebuggerTest;

// The first function is the application and the second plays the front end. The flag is set after
// the break returns, so it proves that the application went on. The command is in lower case here
// and upper case elsewhere; both resume.
TEST_F(SessionTest, TheFirstBreakWaitsForAFrontEndAndRunResumes)
{
    bool after = false;
    Run(
        [&] {
            RuntimeDebuggerBreak();
            after = true;
        },
        [&](FrontEnd& fe) {
            EXPECT_EQ(fe.Next(), "BREAK ");
            fe.Send("run");
        });
    EXPECT_TRUE(after);
    EXPECT_TRUE(Exits().empty());
}

TEST_F(SessionTest, WithoutTheDebugBuildNothingStops)
{
    gDebugBuild = false;
    // There is no front end here to send RUN, so the call has to return by itself. The zero count
    // shows that it did not even open a port.
    RuntimeDebuggerBreak();
    EXPECT_EQ(ListenPorts::Get().Count(), 0u);
}

TEST_F(SessionTest, AGeneratedTokenIsInASessionFileOnlyTheUserCanRead)
{
    unsetenv("OMBRIX_DEBUGGER_TOKEN");
    std::string path;
    // RunRaw passes the port and leaves attaching to the script, whereas Run has already attached
    // when its script starts. The script needs that here, since it must first read the token from
    // the file.
    RunRaw([] { RuntimeDebuggerBreak(); },
           [&](FrontEnd& fe, uint16_t port) {
               path = SessionFilePath();
               struct stat info {};
               ASSERT_EQ(stat(path.c_str(), &info), 0) << path;
               // The mask removes the file type bits from the mode; 0600 lets the owner read and
               // write and nobody else do either.
               EXPECT_EQ(info.st_mode & 0777, 0600u);
               std::ifstream file(path);
               unsigned filePort = 0;
               std::string token;
               file >> filePort >> token;
               EXPECT_EQ(filePort, port);
               EXPECT_EQ(token.size(), 32u);
               ASSERT_TRUE(fe.Attach(port, token));
               EXPECT_EQ(fe.Next(), "BREAK ");
               fe.Send("RUN");
           });
    // The file is there for as long as the session lasts, so the session has to be reset before
    // the second stat can find it gone.
    ResetDebuggerForTesting();
    struct stat gone {};
    EXPECT_NE(stat(path.c_str(), &gone), 0) << "the session file stays after the session";
}

TEST_F(SessionTest, TheTokenLeavesTheEnvironment)
{
    Run([] { RuntimeDebuggerBreak(); },
        [](FrontEnd& fe) {
            EXPECT_EQ(fe.Next(), "BREAK ");
            fe.Send("RUN");
        });
    // A variable left in place would be inherited by any process the application starts.
    EXPECT_EQ(getenv("OMBRIX_DEBUGGER_TOKEN"), nullptr);
}

TEST_F(SessionTest, AWrongTokenOrAnotherFirstLineIsRefusedAndTheLinkListensAgain)
{
    RunRaw([] { RuntimeDebuggerBreak(); },
           [&](FrontEnd& fe, uint16_t port) {
               // The third entry is the right token with one extra digit, so comparing just the
               // token's length or start would not be enough. RUN is a valid command but not
               // before AUTH, and the last entry is a long line without AUTH.
               for (const std::string& first : std::vector<std::string>{"AUTH 0000", "RUN", "AUTH " + Token() + "0", std::string(300, 'A')}) {
                   // Counted before connecting, so the wait below notices the new listen even if
                   // it happens before the wait begins.
                   const size_t listens = ListenPorts::Get().Count();
                   ASSERT_TRUE(fe.Connect(port));
                   fe.Send(first);
                   EXPECT_TRUE(fe.WaitClosed()) << first;
                   // The same port again, for the next peer.
                   EXPECT_EQ(ListenPorts::Get().Wait(listens), port);
               }
               ASSERT_TRUE(fe.Attach(port, Token()));
               EXPECT_EQ(fe.Next(), "BREAK ");
               fe.Send("RUN");
           });
    EXPECT_TRUE(Exits().empty());
}

TEST_F(SessionTest, AnOverLongLineDropsTheFrontEndAndTheApplicationRunsOn)
{
    bool after = false;
    Run(
        [&] {
            RuntimeDebuggerBreak();
            // No front end: a statement does not stop.
            AppOuter();
            after = true;
        },
        [&](FrontEnd& fe) {
            EXPECT_EQ(fe.Next(), "BREAK ");
            const size_t listens = ListenPorts::Get().Count();
            // Leaves the application in step mode when the link drops. AppOuter would stop at its
            // statements if that mode outlived the front end.
            fe.Send("STEP");
            // The command and kMaxLine zeros together exceed the limit by three characters, and no
            // line end is sent.
            fe.SendRaw("DS " + std::string(TCPSocketConnection::kMaxLine, '0'));
            EXPECT_TRUE(fe.WaitClosed());
            // A new front end may attach later.
            EXPECT_NE(ListenPorts::Get().Wait(listens), 0);
        });
    EXPECT_TRUE(after);
    EXPECT_TRUE(Exits().empty());
    EXPECT_FALSE(DebuggerAttached());
}

TEST_F(SessionTest, ResumingCommandsStayResumedWhateverFollowsInTheSameRead)
{
    const std::string line = Hex(&gLine);
    for (const char* order : {"run first", "query first"}) {
        // Each order needs a session of its own, and the token must be set again because the
        // session before took it out of the environment.
        ResetDebuggerForTesting();
        setenv("OMBRIX_DEBUGGER_TOKEN", Token().c_str(), 1);
        bool after = false;
        Run(
            [&] {
                RuntimeDebuggerBreak();
                after = true;
            },
            [&](FrontEnd& fe) {
                EXPECT_EQ(fe.Next(), "BREAK ");
                // A single SendRaw puts both commands, each ended by \r, into one write. The query
                // must be answered and the application must resume in either order.
                if (std::string(order) == "run first")
                    fe.SendRaw("RUN\rDW " + line + "\r");
                else
                    fe.SendRaw("DW " + line + "\rRUN\r");
                EXPECT_EQ(fe.Next()->substr(0, 6), "VAL32 ");
            });
        EXPECT_TRUE(after) << order;
    }
}

TEST_F(SessionTest, UnknownNamesAndTheEnvironmentsOwnNamesAreIgnored)
{
    Run([] { RuntimeDebuggerBreak(); },
        [](FrontEnd& fe) {
            EXPECT_EQ(fe.Next(), "BREAK ");
            for (const char* line : {"BR 00000010", "BRC 00000010", "BRLA 00000001", "SwitchToDebugger x", "GetHWND",
                                     "NOSUCH 1 2", ""})
                fe.Send(line);
            EXPECT_TRUE(fe.Silent());
            fe.Send("RUN");
        });
}

// Sets the flag from its destructor, so it records that the task was destroyed. The flag is held
// by reference and must outlive the task.
class Recorded final : public runShutdownTask {
public:
    explicit Recorded(bool& ran) : runShutdownTask("test"), mRan(ran) {}
    ~Recorded() override { mRan = true; }

private:
    bool& mRan;
};

TEST_F(SessionTest, QuitRunsTheShutDownTasksAndEndsTheProcess)
{
    bool ran = false;
    // The pointer is not kept: the flag turns true only if shutting down deletes the task.
    new Recorded(ran);
    Run([] { RuntimeDebuggerBreak(); },
        [](FrontEnd& fe) {
            EXPECT_EQ(fe.Next(), "BREAK ");
            fe.Send("QUIT");
            EXPECT_TRUE(fe.WaitClosed());
        });
    EXPECT_TRUE(ran);
    // The exit code is recorded and the test process lives on, which is why this can be checked at
    // all.
    EXPECT_EQ(Exits(), std::vector<int>{0});
}

TEST_F(SessionTest, TheFrontEndGoingAwayEndsTheProcess)
{
    Run([] { RuntimeDebuggerBreak(); },
        [](FrontEnd& fe) {
            EXPECT_EQ(fe.Next(), "BREAK ");
            // Closes while the application is still stopped and without RUN. Unlike the over-long
            // line above, this ends the process, with code 0.
            fe.Close();
        });
    EXPECT_EQ(Exits(), std::vector<int>{0});
}

// Advances the manual clock by ten ticks at every poll of the pollable list.
class TickPump final : public Pollable {
public:
    explicit TickPump(test_support::ManualClock& clock) : mClock(clock) {}
    void Poll() override { mClock.AdvanceTicks(10); }

private:
    test_support::ManualClock& mClock;
};

TEST_F(SessionTest, NoFrontEndWithinThreeHundredTicksEndsTheProcess)
{
    AssertRecorder reports;
    test_support::ManualClock clock;
    TickPump pump(clock);
    // The wait for a front end polls this list, so the pump moves the clock without real time
    // passing: at ten ticks a poll, 300 ticks take thirty polls. The pump is a local object and
    // must be removed before it goes out of scope.
    AddToPollableList(&pump);
    RuntimeDebuggerBreak();
    RemoveFromPollableList(&pump);
    EXPECT_EQ(reports.Take(), std::vector<std::string>{"Could not locate the target IDE for debugging."});
    // Code 1 sets this end apart from QUIT and a departing front end, which both give 0.
    EXPECT_EQ(Exits(), std::vector<int>{1});
}

TEST_F(SessionTest, APauseWhileTheApplicationIdlesStopsAtTheNextPoll)
{
    gGo = 0;
    Run(
        [] {
            RuntimeDebuggerBreak();
            while (!gGo) YieldToDebugger();
        },
        [](FrontEnd& fe) {
            EXPECT_EQ(fe.Next(), "BREAK ");
            fe.Send("RUN");
            // Harmless while running; then a pause, reported by the pause poller.
            fe.Send("RUN");
            fe.Send("BREAK");
            EXPECT_EQ(fe.Next(), "BREAK ");
            // The loop in the application ends when gGo is no longer zero, so the front end writes
            // it during the stop. With RUN alone the loop would go on for ever.
            fe.Send("SW " + Hex(&gGo) + " 00000001");
            fe.Send("RUN");
        });
    EXPECT_EQ(gGo, 1);
}

TEST(LinkSettingsFromEnvironment, LoopbackUnlessConfiguredOtherwise)
{
    unsetenv("OMBRIX_DEBUGGER_LISTEN");
    setenv("OMBRIX_DEBUGGER_TOKEN", "ABC", 1);
    // Without a listen setting, a 127.x address from the build is used, while another address or a
    // host name falls back to 127.0.0.1. A valid listen setting wins over the build's address and
    // may leave loopback or give port 0; an unreadable one falls back to the default address and
    // port.
    struct Case {
        const char* build;
        const char* listen;  // nil: not set
        const char* address;
        uint16_t port;
    } cases[] = {
        {"", nullptr, "127.0.0.1", kDebuggerPort},
        {"127.0.0.5", nullptr, "127.0.0.5", kDebuggerPort},
        {"10.1.2.3", nullptr, "127.0.0.1", kDebuggerPort},
        {"ide.example", nullptr, "127.0.0.1", kDebuggerPort},
        {"", "0.0.0.0:4000", "0.0.0.0", 4000},
        {"10.1.2.3", "127.0.0.1:0", "127.0.0.1", 0},
        {"", "nonsense", "127.0.0.1", kDebuggerPort},
    };
    // Keeps messages about the cases out of the test output; the captured text is not checked.
    testing::internal::CaptureStderr();
    for (const Case& c : cases) {
        if (c.listen)
            setenv("OMBRIX_DEBUGGER_LISTEN", c.listen, 1);
        else
            unsetenv("OMBRIX_DEBUGGER_LISTEN");
        const LinkSettings settings = TakeLinkSettings(c.build);
        // Sixteen bytes hold the longest dotted address, fifteen characters, and its terminator.
        char text[16];
        inet_ntop(AF_INET, &settings.address, text, sizeof text);
        EXPECT_STREQ(text, c.address) << c.build << " " << (c.listen ? c.listen : "");
        EXPECT_EQ(settings.port, c.port);
    }
    testing::internal::GetCapturedStderr();
    // The environment belongs to the whole process, so values left here would reach later tests.
    unsetenv("OMBRIX_DEBUGGER_LISTEN");
    unsetenv("OMBRIX_DEBUGGER_TOKEN");
}

} // namespace
} // namespace debugtest
