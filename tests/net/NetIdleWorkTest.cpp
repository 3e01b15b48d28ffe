// The network's bit of the idle-work word: up while sockets are listed or
// the polling set asked for a pass, lowered by a pass that finds no socket,
// which still clears the set's signal and re-arms the loop's wake-up.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

#include "app/IdleWork.h"
#include "app/PlatformLayer.h"
#include "net/NetLoopWake.h"
#include "net/NetPollSet.h"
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
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair), 0);
    TCPSocketDelegate quiet;
    std::unique_ptr<TCPSocketPosix> socket(CreateTCPSocket(nullptr, &quiet));
    socket->TCPSocket::Connect(std::string(), 0);
    socket->AdoptDescriptor(pair[0]);
    EXPECT_TRUE(NetUp()) << "listing the socket raises it";
    NetIdle(false);
    EXPECT_TRUE(NetUp()) << "a pass over a socket keeps it";
    socket->Shutdown(false);
    close(pair[1]);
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

} // namespace
