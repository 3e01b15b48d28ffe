// The modem lines of two ports joined like a null-modem cable (socat's
// pseudo-terminals, linked by the driver stand-in): the line properties,
// the wanted DTR and RTS, LineStateChanged, and DTR at close.
#include <gtest/gtest.h>

#include <ombrix/arrays.h>
#include <ombrix/serial.h>

#include <string>
#include <vector>

#include "SerialTestSupport.h"

namespace {

using namespace serial_test;

using Lines = std::vector<std::vector<int32_t>>;

// An Integer array of the values, as compiled code passes LineChangeNotification's argument.
RuntimeArray* IntegerArray(std::initializer_list<int32_t> values)
{
    // The last argument is the highest index, not the count: three values give 2, and an empty
    // list gives -1.
    RuntimeArrayObject* array = CreateArray(1, kArrayInt32, int32_t(values.size()) - 1);
    int32_t i = 0;
    for (int32_t value : values) static_cast<int32_t*>(array->data)[i++] = value;
    return reinterpret_cast<RuntimeArray*>(array);
}

void Watch(Port& port, std::initializer_list<int32_t> lines)
{
    RuntimeArray* array = IntegerArray(lines);
    SerialWatchLines(port.get(), array);
    // The array may be released at once because the port keeps the watched lines as bits in
    // mWatchedLines.
    RuntimeUnlockArray(array);
}

// Sets the wanted DTR and RTS of the port and applies them.
void SetOutputs(Port& port, bool dtr, bool rts)
{
    LineStateSetter(port.get(), kLineDTR, dtr);
    LineStateSetter(port.get(), kLineRTS, rts);
    // Both wanted states are recorded first, so one Reset applies them together.
    serialReset(port.get());
}

// Only port a is opened here. The tests open b themselves, since some of them check what a sees
// before that or after b closes.
class SerialLines : public testing::Test {
protected:
    void SetUp() override
    {
        if (!LinkedPorts::Available()) GTEST_SKIP() << "socat is not installed";
        ASSERT_FALSE(link.first().empty());
        Events().Clear();
        a.Choose(link.first());
        b.Choose(link.second());
        ASSERT_TRUE(a.Open());
    }
    void TearDown() override { Events().Clear(); }

    LinkedPorts link;
    Port a, b;
};

TEST_F(SerialLines, TheOtherSidesDTRAndRTSShowAsDSRDCDAndCTS)
{
    EXPECT_FALSE(LineStateGetter(a.get(), kLineDSR)) << "the other side is not open";
    ASSERT_TRUE(b.Open());  // RTS on, DTR off
    const struct {
        bool dtr, rts;
    } cases[] = {{false, true}, {true, true}, {true, false}, {false, false}};
    for (const auto& c : cases) {
        SetOutputs(b, c.dtr, c.rts);
        EXPECT_EQ(LineStateGetter(b.get(), kLineDTR), c.dtr);
        EXPECT_EQ(LineStateGetter(b.get(), kLineRTS), c.rts);
        // DTR of one side drives two inputs of the other, DSR and DCD, while RTS drives CTS.
        // Nothing in the link drives RI, so it stays off.
        EXPECT_EQ(LineStateGetter(a.get(), kLineDSR), c.dtr);
        EXPECT_EQ(LineStateGetter(a.get(), kLineDCD), c.dtr);
        EXPECT_EQ(LineStateGetter(a.get(), kLineCTS), c.rts);
        EXPECT_FALSE(LineStateGetter(a.get(), kLineRI));
        // 3 is the DTR and RTS bits together. The getter answers false for it even in the case
        // where both are on.
        EXPECT_FALSE(LineStateGetter(a.get(), 3)) << "not a line";
    }
    // Setting a line only records it; Reset applies it.
    LineStateSetter(b.get(), kLineDTR, true);
    EXPECT_FALSE(LineStateGetter(a.get(), kLineDSR));
    serialReset(b.get());
    EXPECT_TRUE(LineStateGetter(a.get(), kLineDSR));
    LineStateSetter(b.get(), kLineCTS, true);  // other lines are not set
    EXPECT_EQ(b->mDTRState, 1);
}

TEST_F(SerialLines, DroppingTheCarrierFiresLineStateChangedOnce)
{
    SetOutputs(b, true, true);
    ASSERT_TRUE(b.Open());
    // The carrier must be up before Watch, so that the reference state has DCD on and the later
    // drop counts as a change.
    SetOutputs(b, true, true);
    Watch(a, {kLineDCD});
    a.Poll();
    EXPECT_EQ(Events().changedLines, Lines{}) << "the state when watching began is the reference";

    SetOutputs(b, false, true);
    a.Poll();
    EXPECT_EQ(Events().changedLines, Lines{{kLineDCD}});
    a.Poll();
    a.Poll();
    EXPECT_EQ(Events().changedLines, Lines{{kLineDCD}}) << "nothing while the line stays down";
    EXPECT_FALSE(LineStateGetter(a.get(), kLineDCD));

    // A line coming back is a change just like one going down. DSR and CTS change in the same step
    // but are left out, and the list keeps the earlier event.
    SetOutputs(b, true, false);  // carrier back, CTS gone: only DCD is watched
    a.Poll();
    EXPECT_EQ(Events().changedLines, (Lines{{kLineDCD}, {kLineDCD}}));
}

TEST_F(SerialLines, SeveralLinesChangeTogetherInIndexOrderAndMinusOneStopsWatching)
{
    ASSERT_TRUE(b.Open());
    SetOutputs(b, false, false);
    // With the values of the class rows this is 32 + (4 | 8) + 16 = 60. The sum equals the OR
    // below only because no line is given twice.
    Watch(a, {kLineDSR, kLineCTS | kLineDCD, kLineRI});  // elements are summed
    EXPECT_EQ(a->mWatchedLines, uint32_t(kLineDSR | kLineCTS | kLineDCD | kLineRI));
    SetOutputs(b, true, true);
    a.Poll();
    // One tick gives one event for all three changes, sorted by value: 4, 8, 32. RI is watched but
    // did not change, so it is missing.
    EXPECT_EQ(Events().changedLines, (Lines{{kLineCTS, kLineDCD, kLineDSR}}));

    // A -1 at any position turns watching off, whatever lines stand before or after it.
    Watch(a, {kLineCTS, -1, kLineDSR});
    EXPECT_EQ(a->mWatchedLines, 0u);
    SetOutputs(b, false, false);
    a.Poll();
    EXPECT_EQ(Events().changedLines.size(), 1u) << "-1 turned watching off";

    // A null array is accepted and leaves nothing watched.
    SerialWatchLines(a.get(), nullptr);
    EXPECT_EQ(a->mWatchedLines, 0u);
}

TEST_F(SerialLines, LineChangeNotificationTakesOnlyAnIntegerArray)
{
    RuntimeArrayObject* strings = CreateArray(1, kArrayString, 0);
    // The call raises before it takes anything over, so the test still owns its array and releases
    // it below.
    EXPECT_EQ(RaisedBy([&] { SerialWatchLines(a.get(), reinterpret_cast<RuntimeArray*>(strings)); }).className,
              "IllegalCastException");
    RuntimeUnlockArray(reinterpret_cast<RuntimeArray*>(strings));
}

TEST_F(SerialLines, DTRDropsAtCloseUnlessLeftOn)
{
    ASSERT_TRUE(b.Open());
    SetOutputs(b, true, true);
    ASSERT_TRUE(LineStateGetter(a.get(), kLineDSR));
    b.Close();
    EXPECT_FALSE(LineStateGetter(a.get(), kLineDSR)) << "closing hangs up";
    EXPECT_FALSE(LineStateGetter(a.get(), kLineCTS));

    ASSERT_TRUE(b.Open());
    SetOutputs(b, true, true);
    // Must come before Close, which would otherwise drop DTR as in the first half of the test.
    serialLeaveDTROnClose(b.get());
    b.Close();
    EXPECT_TRUE(LineStateGetter(a.get(), kLineDSR)) << "LeaveDTROnClose followed by Close leaves DTR asserted";
}

TEST(SerialLinesOfAPlainPseudoTerminal, APortWithoutModemLinesReadsThemOffAndOpensWithoutError)
{
    PseudoTerminal pty;
    Port port(pty.path());
    // This test has no fixture, so it clears the shared recorder itself before opening the port.
    Events().Clear();
    ASSERT_TRUE(port.Open());
    EXPECT_EQ(port->LastErrorCode, 0);
    EXPECT_EQ(Events().events, std::vector<std::string>{});
    // Each value is one line's bit, so the loop asks for all six lines in turn.
    for (intptr_t line : {1, 2, 4, 8, 16, 32}) EXPECT_FALSE(LineStateGetter(port.get(), line)) << line;
    // Watching lines the terminal does not have is no error, and with all of them reading off
    // there is no change to report.
    Watch(port, {kLineDCD, kLineCTS});
    port.Poll();
    EXPECT_EQ(Events().events, std::vector<std::string>{});
}

} // namespace
