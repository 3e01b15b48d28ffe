// An application that sits in its run loop with no input event: the run
// loop waits on the sockets' descriptors, so a connect, incoming bytes and
// queued sends make progress without an idle step, and due background tasks
// run from their platform timers.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <thread>

#include "app/BackgroundTask.h"
#include "net/TCPSocket.h"
#include "platform/appkit/Application.h"

namespace {

using platform::appkit::Application;
using platform::appkit::RunLoop;

// A blocking loopback peer on a thread of its own: accepts one connection,
// sends a greeting, reads what the client sends until it closes.
class GreetingPeer {
public:
    GreetingPeer()
    {
        mListener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(mListener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(mListener, 1);
        socklen_t length = sizeof address;
        getsockname(mListener, reinterpret_cast<sockaddr*>(&address), &length);
        mPort = ntohs(address.sin_port);
        mThread = std::thread([this] {
            int connection = accept(mListener, nullptr, nullptr);
            if (connection < 0) return;
            [[maybe_unused]] ssize_t sent = write(connection, "hello", 5);
            char buffer[256];
            ssize_t n;
            while ((n = read(connection, buffer, sizeof buffer)) > 0) mReceived.append(buffer, size_t(n));
            close(connection);
        });
    }
    ~GreetingPeer()
    {
        if (mThread.joinable()) mThread.join();
        close(mListener);
    }
    uint16_t Port() const { return mPort; }
    // What the client sent, once it has closed its end.
    const std::string& Received()
    {
        mThread.join();
        return mReceived;
    }

private:
    int mListener = -1;
    uint16_t mPort = 0;
    std::thread mThread;
    std::string mReceived;
};

// Answers the greeting and stops the run loop once the whole greeting is in.
struct Responder final : TCPSocketDelegate {
    void SocketConnected(TCPSocket*) override { log.push_back("connected"); }
    void SocketDataReceived(TCPSocket* socket) override
    {
        log.push_back("data");
        auto* posix = static_cast<TCPSocketPosix*>(socket);
        if (posix->BytesAvailable() < 5) return;
        posix->ReadDataAll(greeting);
        posix->SendData("hi there");
    }
    void SocketSendComplete(TCPSocket*) override
    {
        log.push_back("complete");
        Application::Shared()->stop(nullptr);
    }
    void SocketError(TCPSocket*, long) override { log.push_back("error"); }
    std::vector<std::string> log;
    std::string greeting;
};

TEST(RunningLoop, ConnectsReceivesAndSendsWithNoInputEvent)
{
    ASSERT_EQ(NetInit(), 0);
    GreetingPeer peer;
    Responder responder;
    std::unique_ptr<TCPSocketPosix> client(CreateTCPSocket(nullptr, &responder));
    client->Connect("127.0.0.1", peer.Port());
    EXPECT_TRUE(responder.log.empty()) << "a loopback connect is still in progress";

    Application* app = Application::sharedApplication();
    app->run();
    EXPECT_EQ(RunLoop::mainRunLoop()->QueuedEventCount(), 0u);
    Application::DestroySharedApplication();

    EXPECT_EQ(responder.greeting, "hello");
    ASSERT_FALSE(responder.log.empty());
    EXPECT_EQ(responder.log.front(), "connected");
    EXPECT_EQ(responder.log.back(), "complete");
    client.reset();  // closes the connection, so the peer's read ends
    EXPECT_EQ(peer.Received(), "hi there");
}

class StopAfterRuns final : public BackgroundTask {
public:
    StopAfterRuns() : BackgroundTask(1) {}
    void PerformTask() override
    {
        if (++runs == 3) Application::Shared()->stop(nullptr);
    }
    int runs = 0;
};

TEST(RunningLoop, ADueBackgroundTaskRunsWithNoInputEvent)
{
    StopAfterRuns task;
    Application* app = Application::sharedApplication();
    app->run();
    Application::DestroySharedApplication();
    EXPECT_EQ(task.runs, 3);
}

TEST(RunningLoop, AnIdleSocketAddsNothingToTheWait)
{
    ASSERT_EQ(NetInit(), 0);
    Responder responder;
    std::unique_ptr<TCPSocketPosix> unused(CreateTCPSocket(nullptr, &responder));
    std::vector<pollfd> fds;
    EXPECT_FALSE(CollectSocketDescriptors(fds));
    EXPECT_TRUE(fds.empty()) << "a socket without a descriptor waits for nothing";
}

TEST(RunningLoop, ASocketWithAnUndeliveredErrorAddsNothingToTheWait)
{
    ASSERT_EQ(NetInit(), 0);
    // A loopback port that nothing listens on: bound, then let go.
    int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    const uint16_t closedPort = ntohs(address.sin_port);
    close(probe);
    std::unique_ptr<TCPSocketPosix> orphan(CreateTCPSocket(nullptr, nullptr));  // no one to tell
    orphan->Connect("127.0.0.1", closedPort);
    for (int pass = 0; pass < 1000 && orphan->GetLastError() == 0; ++pass) NetIdle(false);
    ASSERT_NE(orphan->GetLastError(), 0) << "the refused connect is noticed";
    std::vector<pollfd> fds;
    EXPECT_FALSE(CollectSocketDescriptors(fds));
    EXPECT_TRUE(fds.empty()) << "its descriptor would stay ready for ever";
}

} // namespace
