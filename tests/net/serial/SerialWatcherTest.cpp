// Waking the event loop for the serial ports: bytes arriving, a port
// hanging up and a watched line changing each post one wake-up, which the
// idle step's pass re-arms; and the interruptible wait behind TIOCMIWAIT.
#include <gtest/gtest.h>

#include <ombrix/arrays.h>
#include <ombrix/serial.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "SerialTestSupport.h"
#include "app/IdleWork.h"
#include "app/PlatformLayer.h"
#include "cocoa/CocoaServices.h"
#include "core/startup/StartupServices.h"
#include "net/serial/SerialWatcher.h"

namespace {

using namespace serial_test;

// Counts wake-ups, which come from the watcher's thread.
struct WakeCounter {
    // Guards count, which the watcher's thread raises while the test reads it.
    std::mutex lock;
    std::condition_variable changed;
    int count = 0;

    // Waits until the count reaches n; false when it does not come.
    bool AwaitCount(int n)
    {
        std::unique_lock<std::mutex> hold(lock);
        // The condition is checked before sleeping, so a wake-up that came before the call still
        // counts.
        return changed.wait_for(hold, std::chrono::seconds(10), [&] { return count >= n; });
    }
    int Count()
    {
        std::lock_guard<std::mutex> hold(lock);
        return count;
    }
};

// The hook takes a plain function, which can carry no state, so the counter has to be global.
WakeCounter gWakes;

void CountWake()
{
    std::lock_guard<std::mutex> hold(gWakes.lock);
    ++gWakes.count;
    gWakes.changed.notify_all();
}

class SerialWatcher : public testing::Test {
protected:
    void SetUp() override
    {
        Events().Clear();
        {
            std::lock_guard<std::mutex> hold(gWakes.lock);
            gWakes.count = 0;
        }
        serial_watcher::SetWakeUpForTesting(&CountWake);
        // A wake-up left over from an earlier test would keep the watcher from posting another, so
        // each test starts armed.
        serial_watcher::ReArm();
    }
    void TearDown() override
    {
        // The ports are shut down while the counter is still installed, so late wake-ups are
        // counted here instead of reaching the real event loop.
        SerialShutdown();
        serial_watcher::SetWakeUpForTesting(nullptr);
        Events().Clear();
    }
};

TEST_F(SerialWatcher, TheIdleStepAndShutDownReachTheSerialPorts)
{
    // Compares function addresses: the idle step and the shutdown reach the serial code through
    // these service tables.
    EXPECT_EQ(GetCocoaServices().runFireSerial, &RunFireSerial);
    EXPECT_EQ(GetStartupServices().serialShutdown, &SerialShutdown);
    EXPECT_NE(GetPlatformLayer().postWakeUp, nullptr) << "the platform layer posts the wake-up";
}

TEST_F(SerialWatcher, ArrivingBytesWakeTheLoopOnceUntilThePassHasRun)
{
    PseudoTerminal pty;
    Port port(pty.path());
    ASSERT_TRUE(port.Open());
    pty.Send("ping");
    ASSERT_TRUE(gWakes.AwaitCount(1));
    EXPECT_TRUE(IdleWork() & kIdleWorkSerial) << "the idle step is told to call the serial pass";
    // The test runs the pass itself, since no event loop is running here to answer the wake-up.
    RunFireSerial();  // what the idle step after the wake-up does
    EXPECT_EQ(Events().events, std::vector<std::string>{"DataAvailable"});
    EXPECT_EQ(port.ReadAll(), "ping");

    pty.Send("again");
    ASSERT_TRUE(gWakes.AwaitCount(2)) << "re-armed by the pass";
    RunFireSerial();
    EXPECT_EQ(port.ReadAll(), "again");
    // Two sends with a pass after each make exactly two wake-ups, so neither the passes nor the
    // reads added one.
    EXPECT_EQ(gWakes.Count(), 2);
}

TEST_F(SerialWatcher, AHangUpWakesTheLoopAndThePassClosesThePort)
{
    PseudoTerminal pty;
    Port port(pty.path());
    ASSERT_TRUE(port.Open());
    pty.CloseMaster();
    ASSERT_TRUE(gWakes.AwaitCount(1));
    RunFireSerial();
    EXPECT_EQ(Events().events, std::vector<std::string>{"Error"});
    EXPECT_FALSE(port->mIsOpen);
}

TEST_F(SerialWatcher, TheSerialBitIsUpWhileSerialObjectsExistAndAfterAWakeUp)
{
    {
        PseudoTerminal pty;
        Port port(pty.path());
        EXPECT_TRUE(IdleWork() & kIdleWorkSerial) << "a Serial object raises it";
        RunFireSerial();
        EXPECT_TRUE(IdleWork() & kIdleWorkSerial) << "its pass keeps it while the object lives";
    }
    // The port's scope has ended, but the bit is lowered by a pass that finds no Serial object.
    // The check therefore depends on no other test leaving one alive.
    RunFireSerial();
    EXPECT_FALSE(IdleWork() & kIdleWorkSerial) << "the pass without Serial objects lowers it";
    // While the debugger holds the dispatcher the pass does nothing, the bit included.
    RaiseIdleWork(kIdleWorkSerial);
    // The bit was raised by hand, as no object is there to do it. The suspended pass must leave it
    // up so that the work is still pending after the resume.
    DebuggerSuspendSerialDispatcher();
    RunFireSerial();
    EXPECT_TRUE(IdleWork() & kIdleWorkSerial);
    DebuggerResumeSerialDispatcher();
    RunFireSerial();
    EXPECT_FALSE(IdleWork() & kIdleWorkSerial);
}

TEST_F(SerialWatcher, AWatchedLineChangingWakesTheLoop)
{
    if (!LinkedPorts::Available()) GTEST_SKIP() << "socat is not installed";
    LinkedPorts link;
    ASSERT_FALSE(link.first().empty());
    Port a(link.first()), b(link.second());
    ASSERT_TRUE(a.Open());
    ASSERT_TRUE(b.Open());
    RuntimeArrayObject* lines = CreateArray(1, kArrayInt32, 0);
    static_cast<int32_t*>(lines->data)[0] = kLineDSR;
    SerialWatchLines(a.get(), reinterpret_cast<RuntimeArray*>(lines));
    RuntimeUnlockArray(reinterpret_cast<RuntimeArray*>(lines));
    // This pass deals with wake-ups from opening the ports and arms the watcher again. The count
    // is taken after it, so the test waits for one more than whatever came before.
    RunFireSerial();
    const int before = gWakes.Count();

    // The link crosses the lines like a null-modem cable, so DTR on b appears as DSR on a. The
    // setter is followed by serialReset to bring the new state to the open port.
    LineStateSetter(b.get(), kLineDTR, true);
    serialReset(b.get());
    ASSERT_TRUE(gWakes.AwaitCount(before + 1));
    RunFireSerial();
    EXPECT_EQ(Events().changedLines, (std::vector<std::vector<int32_t>>{{kLineDSR}}));
}

TEST(InterruptibleWait, ReportsEachCompletionAndStopInterruptsABlockedCall)
{
    ASSERT_TRUE(serial_watcher::InterruptibleWait::Available());
    int pipe[2];
    ASSERT_EQ(::pipe2(pipe, O_CLOEXEC), 0);
    std::mutex lock;
    std::condition_variable changed;
    int completions = 0;
    {
        serial_watcher::InterruptibleWait wait(
            [&] {
                char byte;
                // Takes one byte per call, so the two bytes written below make two completions and
                // a third call blocks. A failed read answers its error number instead of 0.
                return ::read(pipe[0], &byte, 1) == 1 ? 0 : errno;
            },
            [&](int result) {
                std::lock_guard<std::mutex> hold(lock);
                // Only a result of 0 counts, so a report from the interrupted read would leave the
                // total at 2.
                completions += result == 0;
                changed.notify_all();
                return true;
            });
        ASSERT_EQ(::write(pipe[1], "ab", 2), 2);
        std::unique_lock<std::mutex> hold(lock);
        EXPECT_TRUE(changed.wait_for(hold, std::chrono::seconds(10), [&] { return completions == 2; }));
        // The completion callback takes this same lock, so holding it during Stop could block the
        // very thread that is to end.
        hold.unlock();
        // The thread is blocked in read again; Stop ends it.
        wait.Stop();
        // A repeated Stop has to be harmless, and the destructor at the end of the block follows
        // it.
        wait.Stop();
    }
    // The block has ended the wait, so the total is read without the lock and the pipe can be
    // closed with no read pending on it.
    EXPECT_EQ(completions, 2);
    ::close(pipe[0]);
    ::close(pipe[1]);
}

} // namespace
