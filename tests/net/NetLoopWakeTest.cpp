// The event loop's wake-up for sockets: a ready socket posts one wake-up,
// and the next comes only after a polling pass has run.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <thread>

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
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair), 0);
    TCPSocketDelegate quiet;
    std::unique_ptr<TCPSocketPosix> socket(CreateTCPSocket(nullptr, &quiet));
    socket->TCPSocket::Connect(std::string(), 0);
    socket->AdoptDescriptor(pair[0]);
    NetIdle(false);

    StartNetLoopWake();
    LookOnce();
    EXPECT_EQ(gWakeUps, 0) << "nothing is ready yet";
    ASSERT_EQ(write(pair[1], "a", 1), 1);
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
    ASSERT_EQ(write(pair[1], "b", 1), 1);
    EXPECT_TRUE(WaitForWakeUps(2));
    // A pass on another thread re-arms the descriptor, also for a wait
    // that went to sleep without it.
    std::thread pass([&] {
        NetIdle(false);
        [[maybe_unused]] ssize_t n = write(pair[1], "c", 1);
    });
    EXPECT_TRUE(WaitForWakeUps(3));
    pass.join();
    NetIdle(false);
    EXPECT_EQ(socket->BytesAvailable(), 3);
    StopNetLoopWake();
    NetIdle(false);
    ASSERT_EQ(write(pair[1], "d", 1), 1);
    LookOnce();
    EXPECT_EQ(gWakeUps, 3) << "stopped: the loop no longer watches the set";

    layer.postWakeUp = previous;
    socket->Shutdown(false);
    close(pair[1]);
}

// A loopback port that nothing listens on: bound, then let go.
uint16_t ClosedPort()
{
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    close(probe);
    return ntohs(address.sin_port);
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
    orphan->Connect("127.0.0.1", ClosedPort());
    for (int pass = 0; pass < 1000 && orphan->GetLastError() == 0; ++pass) NetIdle(false);
    ASSERT_NE(orphan->GetLastError(), 0) << "the refused connect is noticed";
    NetIdle(false);
    EXPECT_EQ(WatchedDescriptorCount(), before) << "a refused socket would keep the set ready";
    EXPECT_FALSE(SetIsReady());
}

TEST(NetLoopWake, APassThatLeavesEventsToDeliverSignalsTheSet)
{
    ASSERT_EQ(NetInit(), 0);
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair), 0);
    struct Completes final : TCPSocketDelegate {
        void SocketSendComplete(TCPSocket*) override { ++completes; }
        int completes = 0;
    } delegate;
    std::unique_ptr<TCPSocketPosix> socket(CreateTCPSocket(nullptr, &delegate));
    socket->TCPSocket::Connect(std::string(), 0);
    socket->AdoptDescriptor(pair[0]);
    NetIdle(false);
    socket->SendData("hello");
    NetIdle(false);  // sends, reports the progress; the completion is for the next pass
    ASSERT_EQ(delegate.completes, 0);
    EXPECT_TRUE(SetIsReady()) << "nothing else would bring the next pass";
    NetIdle(false);
    EXPECT_EQ(delegate.completes, 1);
    EXPECT_FALSE(SetIsReady());
    socket->Shutdown(false);
    close(pair[1]);
}

} // namespace
