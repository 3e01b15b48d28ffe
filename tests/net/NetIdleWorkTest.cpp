// The network's bit of the idle-work word: up while sockets are listed or
// the polling set asked for a pass, lowered by a pass that finds no socket,
// which still clears the set's signal and re-arms the loop's wake-up. While
// the loop's wake-up runs, it is up only while sockets have work.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "NetTestSupport.h"
#include "app/IdleWork.h"
#include "app/PlatformLayer.h"
#include "net/NetLoopWake.h"
#include "net/NetPollSet.h"
#include "net/ReadySockets.h"
#include "net/SocketCore.h"
#include "net/TCPSocket.h"
#include "platform/appkit/Clock.h"
#include "platform/appkit/RunLoop.h"

namespace {

using platform::appkit::MonotonicSeconds;
using platform::appkit::RunLoop;

bool NetUp() { return (IdleWork() & kIdleWorkNet) != 0; }

int gWakeUps = 0;
void CountWakeUp() { ++gWakeUps; }

bool WaitForWakeUps(int count)
{
    const double deadline = MonotonicSeconds() + 10;
    while (gWakeUps < count && MonotonicSeconds() < deadline) RunLoop::mainRunLoop()->WaitUntil(deadline, 0);
    return gWakeUps >= count;
}

class NetIdleWork : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(NetInit(), 0);
        if (gSocketList().size() != 0) GTEST_SKIP() << "another test left a socket listed";
    }
};

TEST_F(NetIdleWork, AListedSocketKeepsTheBitUpUntilAPassFindsNone)
{
    NetIdle(false);
    EXPECT_FALSE(NetUp()) << "no socket, nothing signalled";
    TCPSocketDelegate quiet;
    nettest::ListedPair socket(&quiet);
    EXPECT_TRUE(NetUp()) << "listing the socket raises it";
    NetIdle(false);
    EXPECT_TRUE(NetUp()) << "a pass over a socket keeps it";
    socket.Close();
    EXPECT_TRUE(NetUp()) << "the pass after the last socket went lowers it";
    NetIdle(false);
    EXPECT_FALSE(NetUp());
}

TEST_F(NetIdleWork, ASignalWithoutSocketsRaisesItAndThePassThatLowersItRearmsTheWakeUp)
{
    PlatformLayer& layer = GetPlatformLayer();
    void (*previous)() = layer.postWakeUp;
    layer.postWakeUp = &CountWakeUp;
    gWakeUps = 0;
    StartNetLoopWake();
    NetIdle(false);
    ASSERT_FALSE(NetUp());

    // A lookup that finished for nobody signals the set.
    SignalNetPollingSet();
    EXPECT_TRUE(NetUp());
    ASSERT_TRUE(WaitForWakeUps(1));
    NetIdle(false);
    EXPECT_FALSE(NetUp());
    RunLoop::mainRunLoop()->WaitUntil(0, 0);
    EXPECT_EQ(gWakeUps, 1) << "the pass cleared the signal";
    SignalNetPollingSet();
    EXPECT_TRUE(WaitForWakeUps(2)) << "the pass re-armed the wake-up";
    NetIdle(false);
    EXPECT_FALSE(NetUp());

    StopNetLoopWake();
    layer.postWakeUp = previous;
}

TEST_F(NetIdleWork, WithTheLoopsWakeUpTheBitStaysUpOnlyWhileSocketsHaveWork)
{
    PlatformLayer& layer = GetPlatformLayer();
    void (*previous)() = layer.postWakeUp;
    layer.postWakeUp = &CountWakeUp;
    gWakeUps = 0;
    StartNetLoopWake();
    struct Taker final : TCPSocketDelegate {
        void SocketDataReceived(TCPSocket* socket) override
        {
            std::string bytes;
            socket->ReadDataAll(bytes);
        }
    } taker;
    nettest::ListedPair socket(&taker);
    EXPECT_TRUE(NetUp()) << "listed: its first step is to come";
    NetIdle(false);
    EXPECT_FALSE(NetUp()) << "listed but idle";
    socket->SendData("out");
    EXPECT_TRUE(NetUp()) << "bytes to send";
    NetIdle(false);
    EXPECT_TRUE(NetUp()) << "its send complete is for the next pass";
    NetIdle(false);
    EXPECT_FALSE(NetUp());
    // Readiness raises it through the loop's wake-up.
    ASSERT_EQ(write(socket.peer(), "in", 2), 2);
    ASSERT_TRUE(WaitForWakeUps(gWakeUps + 1));
    EXPECT_TRUE(NetUp());
    NetIdle(false);
    EXPECT_FALSE(NetUp()) << ReadySocketCount();
    StopNetLoopWake();
    layer.postWakeUp = previous;
}

} // namespace
