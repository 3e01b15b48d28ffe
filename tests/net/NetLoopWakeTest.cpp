// The event loop's wake-up for sockets: a ready socket posts one wake-up,
// and the next comes only after a polling pass has run.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "app/PlatformLayer.h"
#include "net/NetLoopWake.h"
#include "net/SocketCore.h"
#include "net/TCPSocket.h"

namespace {

std::mutex gLock;
std::condition_variable gPosted;
int gWakeUps = 0;

void CountWakeUp()
{
    std::lock_guard guard(gLock);
    ++gWakeUps;
    gPosted.notify_all();
}

bool WaitForWakeUps(int count)
{
    std::unique_lock lock(gLock);
    return gPosted.wait_for(lock, std::chrono::seconds(10), [&] { return gWakeUps >= count; });
}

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
    ASSERT_EQ(write(pair[1], "a", 1), 1);
    EXPECT_TRUE(WaitForWakeUps(1));
    // The pass takes the byte and lets the next readiness wake the loop again.
    NetIdle(false);
    EXPECT_EQ(socket->BytesAvailable(), 1);
    ASSERT_EQ(write(pair[1], "b", 1), 1);
    EXPECT_TRUE(WaitForWakeUps(2));
    StopNetLoopWake();

    layer.postWakeUp = previous;
    socket->Shutdown(false);
    close(pair[1]);
}

} // namespace
