// Bytes through a Serial object over real pseudo-terminals: queued output,
// reading and looking ahead, DataAvailable, the debugger's hold, a port
// that hangs up, waiting for the output, breaks, and two ports linked by
// socat at every speed and framing.
#include <gtest/gtest.h>

#include <ombrix/serial.h>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>
#include <thread>

#include "SerialTestSupport.h"
#include "common/Watchdog.h"
#include "net/MemoryBuffer.h"
#include "platform/iokit/SerialDriver.h"

namespace {

using namespace serial_test;

// The step of 7 shares no factor with 256, so 251 bytes in a row never repeat a value, and i / 251
// adds one more per block of 251. Byte 1 is 7, byte 250 is 214 and byte 251 is (1757 + 1) & 0xFF =
// 222. Data lost or repeated in a multiple of 256 bytes therefore still shows up as a mismatch.
std::string Pattern(size_t count)
{
    std::string bytes(count, 0);
    for (size_t i = 0; i < count; ++i) bytes[i] = char((i * 7 + i / 251) & 0xFF);
    return bytes;
}

// Waits until the port's descriptor has bytes for it.
void AwaitInput(Port& port)
{
    // Gives up after ten seconds. The ASSERT returns only from this helper, so a test goes on
    // after a timeout with the failure recorded. A hang-up also ends the wait, because poll
    // reports it without being asked.
    pollfd entry{port->mDescriptor, POLLIN, 0};
    ASSERT_GT(::poll(&entry, 1, 10000), 0);
}

// Each test gets its own terminal and a port that is chosen but not yet open. The terminal is
// declared first, so the port is destroyed while the terminal still exists.
class SerialIO : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test has to check the
        // path again.
        ASSERT_FALSE(pty.path().empty());
        Events().Clear();
        port.Choose(pty.path());
    }
    void TearDown() override { Events().Clear(); }

    PseudoTerminal pty;
    Port port;
};

TEST_F(SerialIO, BytesWrittenBeforeOpenWaitForTheFirstTick)
{
    // The port is still closed, so the bytes only queue up. The empty write adds nothing: 5 is the
    // length of "hello". EOF stays false for as long as output is queued.
    port.Write("hello");
    port.Write("");
    EXPECT_EQ(SerialBytesLeftToSend(port.get(), 0), 5);
    EXPECT_FALSE(SerialEof(port.get()));
    ASSERT_TRUE(port.Open());
    EXPECT_EQ(pty.ReceiveAvailable(), "") << "opening sends nothing";
    port.Poll();
    EXPECT_EQ(pty.Receive(5), "hello");
    EXPECT_EQ(SerialBytesLeftToSend(port.get(), 0), 0);
    EXPECT_TRUE(SerialEof(port.get()));

    port.Write("\r\nline\n");
    EXPECT_EQ(pty.Receive(7), "\r\nline\n") << "written at once, unchanged";
}

TEST_F(SerialIO, ReadTakesFromTheFrontAndLookAheadLeavesTheRest)
{
    ASSERT_TRUE(port.Open());
    pty.Send("abcde");
    AwaitInput(port);
    // No Poll is needed first because Read ticks by itself. That tick takes in all five bytes;
    // three are returned and two stay buffered.
    EXPECT_EQ(port.Read(3), "abc");
    EXPECT_EQ(SerialBytesAvailable(port.get(), 0), 2);
    EXPECT_EQ(port.LookAhead(), "de");
    EXPECT_EQ(port.LookAhead(), "de") << "nothing consumed";
    // A negative count returns nothing and consumes nothing, which the next read proves by still
    // getting "de". Asking for 10 with 2 buffered returns the 2 without waiting for more.
    EXPECT_EQ(port.Read(-4), "");
    EXPECT_EQ(port.Read(10), "de");
    EXPECT_EQ(port.Read(1), "");
    EXPECT_TRUE(SerialEof(port.get())) << "EOF looks at the output only";

    // The length is given because the literal holds a NUL, which would otherwise end the string
    // after one byte. A terminal left in its usual line mode could turn the carriage return into a
    // newline and take 0x11 and 0x13 as flow control.
    pty.Send(std::string("\r\x00\xff\x11\x13", 5));
    AwaitInput(port);
    stringStorage* all = serialReadAll(port.get(), nullptr);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->encoding, kEncodingUnknown) << "without an encoding the bytes are unlabelled";
    EXPECT_EQ(Take(all), std::string("\r\x00\xff\x11\x13", 5)) << "carriage returns and control bytes arrive as sent";
}

TEST_F(SerialIO, DataAvailableFiresOncePerArrivalAndAReadingHandlerSeesOnlyNewerData)
{
    ASSERT_TRUE(port.Open());
    port.Poll();
    EXPECT_EQ(Events().Count("DataAvailable"), 0);

    std::string seen;
    // The handler's own tick finds no further bytes, so it fires no second event and the handler
    // does not re-enter itself. The count of 1 below depends on that.
    Events().onEvent = [&](RuntimeObject* serial, const std::string& event) {
        if (event != "DataAvailable") return;
        seen += Take(serialReadAll(serial, nullptr));  // ticks again inside the handler
    };
    pty.Send("first");
    AwaitInput(port);
    port.Poll();
    EXPECT_EQ(seen, "first");
    EXPECT_EQ(Events().Count("DataAvailable"), 1);
    port.Poll();
    EXPECT_EQ(Events().Count("DataAvailable"), 1) << "nothing new, no event";

    // With no handler to consume them, the next bytes stay buffered after the event, so LookAhead
    // can show them at the end.
    Events().onEvent = nullptr;
    pty.Send("second");
    AwaitInput(port);
    EXPECT_EQ(port.LookAhead(), "") << "LookAhead does not tick";
    port.Poll();
    // The recorder still holds the first arrival, so 2 means one new event.
    EXPECT_EQ(Events().Count("DataAvailable"), 2);
    EXPECT_EQ(port.LookAhead(), "second");
}

TEST_F(SerialIO, WhileTheDebuggerHoldsTheDispatcherNoTickRuns)
{
    ASSERT_TRUE(port.Open());
    // The call names no port, so the hold is not tied to this one and must be undone before the
    // test ends. Up to the resume the body uses only EXPECT checks, which do not return early; an
    // ASSERT here could skip the resume.
    DebuggerSuspendSerialDispatcher();
    port.Write("held");
    pty.Send("waiting");
    AwaitInput(port);
    port.Poll();
    RunFireSerial();
    EXPECT_EQ(Events().events, std::vector<std::string>{});
    EXPECT_EQ(SerialBytesAvailable(port.get(), 0), 0);
    EXPECT_EQ(port.Read(10), "") << "Read's tick is held too";
    EXPECT_EQ(pty.Receive(4), "held") << "Write itself offers the bytes at once";

    DebuggerResumeSerialDispatcher();
    port.Poll();
    // The bytes that arrived during the hold are taken in by the first tick after it, with a
    // single event.
    EXPECT_EQ(Events().events, std::vector<std::string>{"DataAvailable"});
    EXPECT_EQ(port.ReadAll(), "waiting");
}

TEST_F(SerialIO, APortThatHangsUpFiresErrorOnceAndClosesKeepingWhatArrived)
{
    ASSERT_TRUE(port.Open());
    pty.Send("last words");
    AwaitInput(port);
    port.Poll();
    ASSERT_EQ(SerialBytesAvailable(port.get(), 0), 10);
    // Removes the DataAvailable event of the first tick, so the list compared below can hold
    // nothing but the error.
    Events().Clear();

    pty.CloseMaster();
    // The hang-up is noticed by a tick, not at the moment the other side closes. That one tick
    // records 101, fires Error and closes the port.
    port.Poll();
    EXPECT_EQ(Events().events, std::vector<std::string>{"Error"});
    EXPECT_EQ(port->LastErrorCode, 101);
    EXPECT_FALSE(port->mIsOpen);
    EXPECT_EQ(port->mDescriptor, -1);
    // On the closed port a tick does nothing, and Write only queues its 4 bytes, so neither raises
    // a second error. The ten bytes buffered before the hang-up can still be read.
    port.Poll();
    port.Write("more");
    EXPECT_EQ(Events().events, std::vector<std::string>{"Error"}) << "nothing fails again";
    EXPECT_EQ(port.ReadAll(), "last words");
    EXPECT_EQ(SerialBytesLeftToSend(port.get(), 0), 4) << "unsent bytes stay queued";
}

TEST_F(SerialIO, ADescriptorClosedElsewhereFiresErrorOnceAndIsOnlyForgotten)
{
    ASSERT_TRUE(port.Open());
    const int fd = GetPosixDescriptor(port.get(), 0);
    // Closes the descriptor behind the object's back. Its number may be given to the next file
    // opened in the process, so a later close of the same number could hit something unrelated.
    ASSERT_EQ(::close(fd), 0);
    port.Poll();
    port.Poll();
    EXPECT_EQ(Events().events, std::vector<std::string>{"Error"});
    // The code is the system's own error here, not the 101 of a hang-up.
    EXPECT_EQ(port->LastErrorCode, EBADF);
    EXPECT_FALSE(port->mIsOpen);
    EXPECT_EQ(port->mDescriptor, -1);
}

TEST_F(SerialIO, XmitWaitSendsEverythingThePortTakesAndGivesUpOnAStalledPort)
{
    ASSERT_TRUE(port.Open());
    const std::string bytes = Pattern(300000);
    std::string received;
    // The terminal cannot hold 300000 bytes, so something must drain it while the port sends. The
    // string belongs to the thread until join returns; reading it earlier would be a data race.
    std::thread reader([&] { received = pty.Receive(bytes.size()); });
    port.Write(bytes);
    serialXmitWait(port.get());
    EXPECT_EQ(SerialBytesLeftToSend(port.get(), 0), 0);
    reader.join();
    // Compared inside EXPECT_TRUE so that a failure does not print both long strings.
    EXPECT_TRUE(received == bytes);
    EXPECT_EQ(port->LastErrorCode, 0);

    // Nobody reads now: the terminal fills up, and the wait ends anyway.
    port.Write(bytes);
    serialXmitWait(port.get());
    // The count lies strictly between 0 and 300000: the terminal took a part and the rest is still
    // queued. Running out of patience is not recorded as an error.
    EXPECT_GT(SerialBytesLeftToSend(port.get(), 0), 0);
    EXPECT_LT(SerialBytesLeftToSend(port.get(), 0), int32_t(bytes.size()));
    EXPECT_EQ(port->LastErrorCode, 0);

    // Flush drops the input and what the port would not take.
    pty.Send("stale");
    AwaitInput(port);
    serialFlush(port.get());
    EXPECT_EQ(SerialBytesAvailable(port.get(), 0), 0);
    EXPECT_EQ(SerialBytesLeftToSend(port.get(), 0), 0);
}

TEST_F(SerialIO, TheIdlePassTicksEveryObjectAndSurvivesHandlersThatDropObjects)
{
    PseudoTerminal olderPty, newerPty;
    // Held by pointer so that the handler can destroy both in the middle of the pass.
    auto* older = new Port(olderPty.path());
    auto* newer = new Port(newerPty.path());
    ASSERT_TRUE(older->Open());
    ASSERT_TRUE(newer->Open());
    olderPty.Send("1");
    newerPty.Send("2");
    AwaitInput(*older);
    AwaitInput(*newer);
    // The newer object ticks first. Its handler drops the test's references
    // to both: the older one goes at once, the newer one when its tick ends.
    std::vector<std::string> ticked;
    // The pointers are captured by reference, so the handler's nulling is visible afterwards. The
    // name must be recorded before the deletes, as it is found through newer.
    Events().onEvent = [&](RuntimeObject* serial, const std::string&) {
        ticked.push_back(serial == newer->get() ? "newer" : "older");
        if (serial == newer->get()) {
            delete older;
            delete newer;
            older = newer = nullptr;
        }
    };
    RunFireSerial();
    // The older port had input waiting too, so its absence shows that the pass did not go on to an
    // object that was already gone.
    EXPECT_EQ(ticked, std::vector<std::string>{"newer"});
    EXPECT_EQ(newer, nullptr);

    Events().onEvent = nullptr;
    ASSERT_TRUE(port.Open());
    pty.Send("3");
    AwaitInput(port);
    RunFireSerial();
    EXPECT_EQ(port.ReadAll(), "3") << "the list is whole again";

    // Shut-down closes the port but leaves the object to its owner, so its fields can still be
    // read.
    SerialShutdown();
    EXPECT_FALSE(port->mIsOpen) << "shut-down closes every port";
}

TEST_F(SerialIO, DroppingTheLastReferenceClosesThePort)
{
    int fd = -1;
    {
        Port temporary(pty.path());
        ASSERT_TRUE(temporary.Open());
        // The number is kept outside the scope because the object is gone when it is checked.
        // F_GETFD only asks whether the number is in use and changes nothing.
        fd = temporary->mDescriptor;
        ASSERT_GE(::fcntl(fd, F_GETFD), 0);
    }
    EXPECT_EQ(::fcntl(fd, F_GETFD), -1) << "the descriptor is closed";
    EXPECT_EQ(errno, EBADF);
    ASSERT_TRUE(port.Open()) << "and the port free again";
}

// ---- Two ports linked by socat

class LinkedSerial : public testing::Test {
protected:
    void SetUp() override
    {
        // Skipping in SetUp also keeps the test body from running, so the tests may count on both
        // ports being open.
        if (!LinkedPorts::Available()) GTEST_SKIP() << "socat is not installed";
        ASSERT_FALSE(link.first().empty());
        Events().Clear();
        a.Choose(link.first());
        b.Choose(link.second());
        ASSERT_TRUE(a.Open());
        ASSERT_TRUE(b.Open());
    }
    void TearDown() override { Events().Clear(); }

    LinkedPorts link;
    Port a, b;
};

TEST_F(LinkedSerial, BytesCrossAtEverySpeedAndFraming)
{
    // With 14 speeds and 5 framings this makes 70 rounds, each sending once in both directions.
    const int32_t speeds[] = {0, 1, 2, 3, 4, 6, 8, 10, 12, 13, 14, 15, 31250, 1000000};
    // The columns are Bits, Stop and Parity, in the order the loop below assigns them.
    const int16_t framings[][3] = {{0, 0, 0}, {1, 2, 1}, {2, 0, 2}, {3, 2, 0}, {3, 0, 1}};
    int round = 0;
    for (int32_t speed : speeds) {
        for (const auto& framing : framings) {
            for (Port* port : {&a, &b}) {
                (*port)->Baud = speed;
                (*port)->Bits = framing[0];
                (*port)->Stop = framing[1];
                (*port)->Parity = framing[2];
                // Assigning the fields does not reach the open port by itself; Reset applies them.
                // Both ends are set before any byte is sent, so they agree on the framing.
                serialReset(port->get());
                ASSERT_EQ((*port)->LastErrorCode, 0);
            }
            // The round number makes each message different, so bytes left over from an earlier
            // round cannot pass for this one. The length 3 keeps the NUL in the string.
            const std::string forth = "round " + std::to_string(++round) + std::string("\x00\x80\xff", 3);
            a.Write(forth);
            EXPECT_EQ(Transfer(a, b, forth.size()), forth) << speed << " " << framing[0];
            // 997 bytes are enough for Pattern to produce every byte value at least once.
            const std::string back = Pattern(997);
            b.Write(back);
            EXPECT_TRUE(Transfer(b, a, back.size()) == back) << speed << " " << framing[0];
        }
    }
}

TEST_F(LinkedSerial, AMegabyteCrossesBothWaysAtOnce)
{
    const std::string forth = Pattern(1 << 20);
    // The same bytes rotated by 1000, so the directions have equal length but different content:
    // forth starts with 0 and back with 91. A port that received its own output would fail the
    // comparison.
    const std::string back = forth.substr(1000) + forth.substr(0, 1000);
    a.Write(forth);
    b.Write(back);
    std::string atA, atB;
    // Both ports are ticked in each turn because the queued output of either side moves on only
    // through its own calls.
    while (atA.size() < back.size() || atB.size() < forth.size()) {
        const size_t before = atA.size() + atB.size();
        a.Poll();
        b.Poll();
        atA += a.ReadAll();
        atB += b.ReadAll();
        // Sleeps only after a turn that delivered nothing. Input on either port ends the wait, and
        // ten seconds without any counts as a stall and prints how far each side got.
        if (atA.size() + atB.size() == before) {
            pollfd entries[] = {{a->mDescriptor, POLLIN, 0}, {b->mDescriptor, POLLIN, 0}};
            ASSERT_GT(::poll(entries, 2, 10000), 0) << atA.size() << " " << atB.size();
        }
    }
    EXPECT_TRUE(atB == forth);
    EXPECT_TRUE(atA == back);
}

TEST_F(LinkedSerial, SetBreakSendsABreakOnEveryTickUntilClearBreak)
{
    // The counter is not reset between tests, so only the difference counts. SetBreak itself sends
    // nothing: three ticks give exactly three breaks.
    const int before = platform::iokit::BreaksReceived(link.second());
    serialSetBreak(a.get());
    a.Poll();
    a.Poll();
    a.Poll();
    EXPECT_EQ(platform::iokit::BreaksReceived(link.second()), before + 3);
    serialClearBreak(a.get());
    a.Poll();
    EXPECT_EQ(platform::iokit::BreaksReceived(link.second()), before + 3);
    EXPECT_EQ(a->LastErrorCode, 0);
}

TEST_F(LinkedSerial, TheOtherEndGoingAwayFiresErrorOnEachPort)
{
    link.Kill();
    // Each port learns of the loss in its own tick. The recorder is shared by both, hence two
    // entries.
    a.Poll();
    b.Poll();
    EXPECT_EQ(Events().events, (std::vector<std::string>{"Error", "Error"}));
    EXPECT_FALSE(a->mIsOpen);
    EXPECT_FALSE(b->mIsOpen);
    EXPECT_EQ(a->LastErrorCode, 101);
}

} // namespace
