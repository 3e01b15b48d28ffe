// The library's application sitting in its run loop with no input event:
// its sockets connect, receive and send (the socket layer wakes the loop
// when the polling set is ready), and due background tasks run from their
// platform timers.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <thread>

#include "CocoaFixture.h"
#include "app/BackgroundTask.h"
#include "net/NetLoopWake.h"
#include "net/TCPSocket.h"
#include "platform/appkit/Application.h"

namespace {

using platform::appkit::Application;
using platform::appkit::RunLoop;
using RunningLoop = cocoa_test::CocoaApplication;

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

TEST_F(RunningLoop, ASocketConnectsReceivesAndSendsWithNoInputEvent)
{
    ASSERT_EQ(NetInit(), 0);
    StartNetLoopWake();
    GreetingPeer peer;
    Responder responder;
    std::unique_ptr<TCPSocketPosix> client(CreateTCPSocket(nullptr, &responder));
    client->Connect("127.0.0.1", peer.Port());
    EXPECT_TRUE(responder.log.empty()) << "a loopback connect is still in progress";

    app()->run();
    StopNetLoopWake();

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

TEST_F(RunningLoop, ADueBackgroundTaskRunsWithNoInputEvent)
{
    StopAfterRuns task;
    app()->run();
    EXPECT_EQ(task.runs, 3);
}

} // namespace
