// Stepping and breakpoints over the real link: step into, over and out
// across the frames of compiled-style routines, on the main thread and on
// a language thread, and breakpoints set and cleared by code offset.
#include <ombrix/debugger.h>

#include "AppCode.h"
#include "DebuggerTestSupport.h"
#include "core/AssertRecorder.h"
#include "app/threads/ThreadTestSupport.h"
#include "debugger/DebugSession.h"
#include "debugger/DebuggerHex.h"
#include "debugger/ImageSections.h"
#include "debugger/Stepping.h"

namespace debugtest {
namespace {

using SteppingTest = DebuggerTest;

// The statement the application stopped at, read through the protocol.
int32_t StoppedLine(FrontEnd& fe)
{
    const std::string query = "DW " + Hex(&gLine);
    const std::string reply = fe.Ask(query);
    uint64_t value = 0;
    if (reply.size() < query.size() + 9 || !DehexNumber(reply.substr(reply.size() - 8), 4, value)) return -1;
    return int32_t(value);
}

// Sends the command, waits for the next stop and answers its line.
int32_t Next(FrontEnd& fe, const std::string& command)
{
    fe.Send(command);
    const auto stop = fe.Next();
    if (stop != "BREAK ") return -1;
    return StoppedLine(fe);
}

TEST_F(SteppingTest, StepIntoOverAndOutAcrossFrames)
{
    Run([] {
            RuntimeDebuggerBreak();
            AppTop();
        },
        [](FrontEnd& fe) {
            ASSERT_EQ(fe.Next(), "BREAK ");
            EXPECT_EQ(Next(fe, "STEP"), 31);
            EXPECT_EQ(Next(fe, "STEP 0000000000000000"), 32);
            // Into AppOuter, then over its calls of AppInner.
            EXPECT_EQ(Next(fe, "STEP"), 11);
            EXPECT_EQ(Next(fe, "STEPOVER"), 12);
            EXPECT_EQ(Next(fe, "STEPOVER"), 13);
            // Into AppInner, and out again to the statement after the call.
            EXPECT_EQ(Next(fe, "STEP"), 21);
            EXPECT_EQ(Next(fe, "STEP"), 22);
            EXPECT_EQ(Next(fe, "STEPOUT"), 14);
            // A step over the last statement of a routine stops in its caller.
            EXPECT_EQ(Next(fe, "STEPOVER"), 33);
            fe.Send("RUN");
        });
}

TEST_F(SteppingTest, StepOutOfANestedRoutineSkipsItsRemainingStatements)
{
    Run([] {
            RuntimeDebuggerBreak();
            AppTop();
        },
        [](FrontEnd& fe) {
            ASSERT_EQ(fe.Next(), "BREAK ");
            EXPECT_EQ(Next(fe, "STEP"), 31);
            EXPECT_EQ(Next(fe, "STEP"), 32);
            EXPECT_EQ(Next(fe, "STEP"), 11);
            EXPECT_EQ(Next(fe, "STEPOUT"), 33);
            fe.Send("RUN");
        });
}

// The code offset of the statement the application stopped at: from the
// first frame of the stack walk, its routine and offset.
int64_t StoppedOffset(FrontEnd& fe)
{
    fe.Send("SC 0");
    const std::vector<std::string> lines = fe.Until("SC ");
    if (lines.size() < 2 || lines[0].substr(0, 4) != "SFR ") return -1;
    // SFR frame enc(name) offset
    const std::string& sfr = lines[0];
    const size_t nameStart = sfr.find(' ', 4) + 1;
    const size_t nameEnd = sfr.find(' ', nameStart);
    string name;
    if (!TransferDecodeString(sfr.substr(nameStart, nameEnd - nameStart), name)) return -1;
    uint64_t offset = 0;
    if (!DehexNumber(sfr.substr(nameEnd + 1), 4, offset)) return -1;
    const struct {
        const char* name;
        const void* address;
    } routines[] = {{"AppInner", reinterpret_cast<const void*>(&AppInner)},
                    {"AppOuter", reinterpret_cast<const void*>(&AppOuter)},
                    {"AppThreadBody", reinterpret_cast<const void*>(&AppThreadBody)}};
    const void* symbol = nullptr;
    for (const auto& routine : routines)
        if (std::string(name.CString()) == routine.name) symbol = routine.address;
    if (!symbol) return -1;
    const ImageSections sections = LocateApplicationSections();
    return int64_t(reinterpret_cast<uintptr_t>(symbol) - sections.codeBase) + int64_t(offset) - 1;
}

TEST_F(SteppingTest, BreakpointsStopEveryTimeUntilCleared)
{
    Run([] {
            RuntimeDebuggerBreak();
            AppOuter();
            AppOuter();
        },
        [](FrontEnd& fe) {
            ASSERT_EQ(fe.Next(), "BREAK ");
            // Find the offset of line 22 by stepping there once.
            EXPECT_EQ(Next(fe, "STEP"), 11);
            EXPECT_EQ(Next(fe, "STEP"), 12);
            EXPECT_EQ(Next(fe, "STEP"), 21);
            EXPECT_EQ(Next(fe, "STEP"), 22);
            const int64_t offset = StoppedOffset(fe);
            ASSERT_GE(offset, 0);
            const std::string field = Hex(uint64_t(offset), 4);
            fe.Send("BPS " + field);
            // Once more in the first AppOuter (line 13), twice in the second.
            EXPECT_EQ(Next(fe, "RUN"), 22);
            EXPECT_EQ(Next(fe, "RUN"), 22);
            EXPECT_EQ(Next(fe, "RUN"), 22);
            fe.Send("BPC " + field);
            EXPECT_EQ(Next(fe, "BREAK"), 23);
            fe.Send("RUN");
        });
}

TEST_F(SteppingTest, BreakpointBitsFollowTheBitmapRule)
{
    DebugSession& session = Session();
    session.codeLength = 100;
    session.breakpoints.assign(size_t((100 + 31) / 32) + 1, 0);
    ASSERT_TRUE(SetBreakpointBit(0, true));
    ASSERT_TRUE(SetBreakpointBit(28, true));
    ASSERT_TRUE(SetBreakpointBit(32, true));
    EXPECT_EQ(session.breakpoints[0], 0x81);
    EXPECT_EQ(session.breakpoints[1], 0x01);
    // Offsets in the same four bytes share a bit; the last bytes of the section have one.
    EXPECT_TRUE(BreakpointBitAt(30));
    ASSERT_TRUE(SetBreakpointBit(99, true));
    EXPECT_TRUE(BreakpointBitAt(96));
    ASSERT_TRUE(SetBreakpointBit(29, false));
    EXPECT_EQ(session.breakpoints[0], 0x01);
    EXPECT_FALSE(BreakpointBitAt(100));
    EXPECT_FALSE(BreakpointBitAt(-4));
    AssertRecorder reports;
    EXPECT_FALSE(SetBreakpointBit(100, true));
    EXPECT_FALSE(SetBreakpointBit(-1, true));
    EXPECT_EQ(reports.Take().size(), 2u);
}

// The record of a thread, from the thread list as the front end sees it.
std::string ThreadRecord(FrontEnd& fe, bool mainThread)
{
    fe.Send("LTI");
    std::string found;
    for (const std::string& line : fe.Until("LTI ")) {
        if (line.substr(0, 4) != "TIE ") continue;
        const bool hasObject = line.substr(4 + 17 + 9, 16) != std::string(16, '0');
        if (hasObject != mainThread) found = line.substr(4, 16);
    }
    return found;
}

std::string CurrentThread(FrontEnd& fe)
{
    fe.Send("LTI");
    const std::vector<std::string> lines = fe.Until("LTI ");
    return lines.empty() ? std::string() : lines.back().substr(4);
}

TEST_F(SteppingTest, AStepNamingAThreadStopsOnlyThatThread)
{
    gGo = 0;
    threadtest::TestThread thread([] { AppThreadBody(); });
    Run([&] {
            thread.Run();
            RuntimeDebuggerBreak();
            gGo = 1;
            AppMainLoop();
            while (thread.Running()) YieldToNextThread();
        },
        [](FrontEnd& fe) {
            ASSERT_EQ(fe.Next(), "BREAK ");
            const std::string other = ThreadRecord(fe, false);
            ASSERT_FALSE(other.empty());
            // The main thread's statements pass; the thread's first one stops.
            EXPECT_EQ(Next(fe, "STEP " + other), 41);
            EXPECT_EQ(CurrentThread(fe), other);
            EXPECT_EQ(Next(fe, "STEPOVER " + other), 42);
            EXPECT_EQ(CurrentThread(fe), other);
            fe.Send("RUN");
        });
}

TEST_F(SteppingTest, AStepNamingTheMainThreadStopsTheFirstThreadThere)
{
    gGo = 0;
    threadtest::TestThread thread([] { AppThreadBody(); });
    Run([&] {
            thread.Run();
            RuntimeDebuggerBreak();
            gLine = 0;
            gGo = 1;
            // The thread's first statement comes before the main thread's.
            while (gLine < 41) YieldToNextThread();
            AppMainLoop();
            while (thread.Running()) YieldToNextThread();
        },
        [](FrontEnd& fe) {
            ASSERT_EQ(fe.Next(), "BREAK ");
            const std::string main = ThreadRecord(fe, true);
            EXPECT_EQ(Next(fe, "STEP " + main), 41);
            fe.Send("RUN");
        });
}

TEST_F(SteppingTest, ABreakpointOnAnotherThreadEndsAPendingStep)
{
    gGo = 0;
    threadtest::TestThread thread([] { AppThreadBody(); });
    int64_t offset43 = -1;
    Run([&] {
            thread.Run();
            RuntimeDebuggerBreak();
            gGo = 1;
            AppMainLoop();
            while (thread.Running()) YieldToNextThread();
        },
        [&](FrontEnd& fe) {
            ASSERT_EQ(fe.Next(), "BREAK ");
            const std::string other = ThreadRecord(fe, false);
            EXPECT_EQ(Next(fe, "STEP " + other), 41);
            offset43 = StoppedOffset(fe);
            ASSERT_GE(offset43, 0);
            // Every statement of the loop makes the same call.
            fe.Send("BPS " + Hex(uint64_t(offset43), 4));
            // A step out on the main thread is pending when the thread meets the breakpoint.
            const std::string main = ThreadRecord(fe, true);
            EXPECT_EQ(Next(fe, "STEPOUT " + main), 42);
            EXPECT_EQ(CurrentThread(fe), other);
            fe.Send("BPC " + Hex(uint64_t(offset43), 4));
            fe.Send("RUN");
        });
    EXPECT_EQ(Session().stepMode, kStepNone);
}

} // namespace
} // namespace debugtest
