// The event loop's wake-up for sockets: a ready socket posts one wake-up,
// and the next comes only after a polling pass has run.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <memory>
#include <thread>

#include "NetTestSupport.h"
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

int gWakeUps = 0;

void CountWakeUp() { ++gWakeUps; }

// Runs the main run loop's wait (this is the main thread) until the count
// of wake-ups reaches the number, or ten seconds pass.
bool WaitForWakeUps(int count)
{
    RunLoop* loop = RunLoop::mainRunLoop();
    const double deadline = MonotonicSeconds() + 10;
    while (gWakeUps < count && MonotonicSeconds() < deadline) loop->WaitUntil(deadline, 0);
    return gWakeUps >= count;
}

// One look at the watched descriptors, with no sleep.
void LookOnce() { RunLoop::mainRunLoop()->WaitUntil(0, 0); }

TEST(NetLoopWake, AReadySocketWakesTheLoopOncePerPass)
{
    ASSERT_EQ(NetInit(), 0);
    PlatformLayer& layer = GetPlatformLayer();
    void (*previous)() = layer.postWakeUp;
    layer.postWakeUp = &CountWakeUp;
    gWakeUps = 0;
    TCPSocketDelegate quiet;
    nettest::ListedPair socket(&quiet);
    NetIdle(false);

    StartNetLoopWake();
    LookOnce();
    EXPECT_EQ(gWakeUps, 0) << "nothing is ready yet";
    ASSERT_EQ(write(socket.peer(), "a", 1), 1);
    EXPECT_TRUE(WaitForWakeUps(1));
    // Still readable, but disarmed until a pass has run.
    LookOnce();
    LookOnce();
    EXPECT_EQ(gWakeUps, 1);
    // The pass takes the byte and lets the next readiness wake the loop again.
    NetIdle(false);
    EXPECT_EQ(socket->BytesAvailable(), 1);
    LookOnce();
    EXPECT_EQ(gWakeUps, 1) << "the byte was taken: the set is not ready";
    ASSERT_EQ(write(socket.peer(), "b", 1), 1);
    EXPECT_TRUE(WaitForWakeUps(2));
    // A pass on another thread re-arms the descriptor, also for a wait
    // that went to sleep without it.
    std::thread pass([&] {
        NetIdle(false);
        [[maybe_unused]] ssize_t n = write(socket.peer(), "c", 1);
    });
    EXPECT_TRUE(WaitForWakeUps(3));
    pass.join();
    NetIdle(false);
    EXPECT_EQ(socket->BytesAvailable(), 3);
    StopNetLoopWake();
    NetIdle(false);
    ASSERT_EQ(write(socket.peer(), "d", 1), 1);
    LookOnce();
    EXPECT_EQ(gWakeUps, 3) << "stopped: the loop no longer watches the set";

    layer.postWakeUp = previous;
}

bool SetIsReady()
{
    pollfd fd{NetPollingDescriptor(), POLLIN, 0};
    return poll(&fd, 1, 0) == 1;
}

TEST(NetLoopWake, ASocketWhoseErrorWaitsForDeliveryLeavesTheSet)
{
    ASSERT_EQ(NetInit(), 0);
    const int32_t before = WatchedDescriptorCount();
    std::unique_ptr<TCPSocketPosix> orphan(CreateTCPSocket(nullptr, nullptr));  // nobody to tell
    orphan->Connect("127.0.0.1", nettest::UnusedPort());
    for (int pass = 0; pass < 1000 && orphan->GetLastError() == 0; ++pass) NetIdle(false);
    ASSERT_NE(orphan->GetLastError(), 0) << "the refused connect is noticed";
    NetIdle(false);
    EXPECT_EQ(WatchedDescriptorCount(), before) << "a refused socket would keep the set ready";
    EXPECT_FALSE(SetIsReady());
}

TEST(NetLoopWake, APassThatLeavesEventsToDeliverSignalsTheSet)
{
    ASSERT_EQ(NetInit(), 0);
    struct Completes final : TCPSocketDelegate {
        void SocketSendComplete(TCPSocket*) override { ++completes; }
        int completes = 0;
    } delegate;
    nettest::ListedPair socket(&delegate);
    NetIdle(false);
    socket->SendData("hello");
    NetIdle(false);  // sends, reports the progress; the completion is for the next pass
    ASSERT_EQ(delegate.completes, 0);
    EXPECT_TRUE(SetIsReady()) << "nothing else would bring the next pass";
    NetIdle(false);
    EXPECT_EQ(delegate.completes, 1);
    EXPECT_FALSE(SetIsReady());
}

} // namespace
