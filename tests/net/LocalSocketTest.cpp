// The stream transport's local mode: sockets named by a path, driven
// through their delegates as the IPC socket and the debugger link drive them.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "NetTestSupport.h"
#include "net/SocketCore.h"
#include "net/TCPSocket.h"

namespace {

using namespace nettest;

// Writes down the delegate calls in order, with error codes in a list of their own. The socket
// argument is ignored, so each socket needs its own Recorder.
struct Recorder final : TCPSocketDelegate {
    void SocketConnected(TCPSocket*) override { log.push_back("connected"); }
    void SocketDataReceived(TCPSocket*) override { log.push_back("data"); }
    void SocketSendComplete(TCPSocket*) override { log.push_back("complete"); }
    void SocketError(TCPSocket*, long code) override
    {
        log.push_back("error");
        errors.push_back(code);
    }
    int Count(const std::string& what) const { return int(std::count(log.begin(), log.end(), what)); }
    std::vector<std::string> log;
    std::vector<long> errors;
};

// lstat looks at the name itself, so a link left at the path would count as present.
bool Exists(const std::string& path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

class LocalSocket : public SocketTest {
protected:
    // The socket keeps reporting to the recorder, so the recorder must outlive it; the tests
    // declare recorders first, and they are destroyed last. Setting the path is what puts the
    // socket in local mode, where Listen and Connect are given an empty address and port 0.
    std::unique_ptr<TCPSocketPosix> Make(Recorder& recorder, const std::string& path)
    {
        std::unique_ptr<TCPSocketPosix> socket(CreateTCPSocket(nullptr, &recorder));
        socket->SetLocalPath(path);
        return socket;
    }
    TempFolder folder;
};

TEST_F(LocalSocket, ListenAndConnectOnAPathThenTalk)
{
    const std::string path = folder.path() + "/pipe";
    Recorder serverLog, clientLog;
    auto server = Make(serverLog, path);
    server->Listen(0);
    ASSERT_TRUE(Exists(path));
    EXPECT_EQ(server->ActualPortBoundTo(), -1) << "no port in local mode";
    auto client = Make(clientLog, path);
    client->Connect("", 0);
    ASSERT_TRUE(PumpUntil([&] { return serverLog.Count("connected") == 1 && clientLog.Count("connected") == 1; }));
    EXPECT_EQ(client->GetRemoteAddress(), path);

    client->SendData("to the server");
    // "to the server" is 13 bytes; the wait covers delivery in pieces.
    ASSERT_TRUE(PumpUntil([&] { return server->BytesAvailable() == 13; }));
    EXPECT_GE(serverLog.Count("data"), 1);
    server->SendData("back");
    ASSERT_TRUE(PumpUntil([&] { return client->BytesAvailable() == 4; }));
    EXPECT_EQ(client->Lookahead(), "back");

    // The listening end, now the connection, removes its socket file when it closes.
    server->Shutdown(false);
    server->Reset(false);
    EXPECT_FALSE(Exists(path));
    ASSERT_TRUE(PumpUntil([&] { return clientLog.Count("error") == 1; }));
    EXPECT_EQ(clientLog.errors.back(), kSocketLostConnection);

    // Nobody listens there now.
    Recorder lateLog;
    auto late = Make(lateLog, path);
    late->Connect("", 0);
    // There is no pump before this check, as Connect reports the failure before it returns.
    ASSERT_EQ(lateLog.errors, std::vector<long>{kSocketNameResolutionError});
}

// The path alone does not decide removal: the file there must still be the socket file that this
// Listen made.
TEST_F(LocalSocket, OnlyTheSocketFileItMadeIsRemoved)
{
    const std::string path = folder.path() + "/pipe";
    Recorder log;
    auto server = Make(log, path);
    server->Listen(0);
    ASSERT_TRUE(Exists(path));
    // Someone replaces the socket file with a file of their own.
    ASSERT_EQ(unlink(path.c_str()), 0);
    // Same name, but now a regular file, which Shutdown has to tell from the socket file.
    int file = open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0);
    close(file);
    server->Shutdown(false);
    EXPECT_TRUE(Exists(path)) << "a regular file someone else put there stays";

    // A stale socket file at the path: Listen reports the address in use.
    ASSERT_EQ(unlink(path.c_str()), 0);
    Recorder firstLog, secondLog;
    auto first = Make(firstLog, path);
    first->Listen(0);
    // The first socket is still listening when the second tries the same path.
    auto second = Make(secondLog, path);
    second->Listen(0);
    EXPECT_EQ(secondLog.errors, std::vector<long>{kSocketAddressInUseError});
    EXPECT_TRUE(Exists(path)) << "the failed Listen removes nothing";
    // The first socket still owns the file after the second one's failure, and so removes it.
    first->Shutdown(false);
    EXPECT_FALSE(Exists(path));
}

TEST_F(LocalSocket, ConnectingToASocketFileNobodyListensOnIsRefused)
{
    const std::string path = folder.path() + "/pipe";
    Recorder serverLog;
    auto server = Make(serverLog, path);
    server->Listen(0);
    // The listener accepts one connection and stops listening; the file stays.
    Recorder firstLog;
    auto first = Make(firstLog, path);
    first->Connect("", 0);
    // The server's own event is the one to wait for: once it has come, the listener has accepted
    // its connection and stopped listening, so the next Connect meets a file with nobody behind
    // it.
    ASSERT_TRUE(PumpUntil([&] { return serverLog.Count("connected") == 1; }));
    ASSERT_TRUE(Exists(path));
    Recorder secondLog;
    auto second = Make(secondLog, path);
    second->Connect("", 0);
    EXPECT_EQ(secondLog.errors, std::vector<long>{kSocketNameResolutionError});
}

TEST_F(LocalSocket, APathTooLongIsRefusedNotCut)
{
    // On Linux sun_path holds 108 bytes with the terminator, and 120 letters exceed that whatever
    // the folder is.
    const std::string path = folder.path() + "/" + std::string(120, 'p');
    Recorder log;
    auto socket = Make(log, path);
    socket->Listen(0);
    EXPECT_EQ(log.errors, std::vector<long>{ENAMETOOLONG});
    // A path cut to fit would have 107 characters, so a file of that name would show that Listen
    // had shortened it.
    EXPECT_FALSE(Exists(path.substr(0, 107)));
    Recorder connectLog;
    auto client = Make(connectLog, path);
    client->Connect("", 0);
    EXPECT_EQ(connectLog.errors, std::vector<long>{ENAMETOOLONG});
}

TEST_F(LocalSocket, DelegateEventsFlowWhileTheDebuggerHoldsTheApplication)
{
    const std::string path = folder.path() + "/pipe";
    Recorder serverLog, clientLog;
    auto server = Make(serverLog, path);
    server->Listen(0);
    // From here to the resume no ASSERT is used, since its early return would leave the dispatcher
    // suspended for later tests.
    DebuggerSuspendSocketDispatcher();
    auto client = Make(clientLog, path);
    client->Connect("", 0);
    bool both = false;
    // NetIdle takes the place of PumpUntil, and the limit of 1000 turns makes a lost event fail
    // the test instead of hanging it.
    for (int i = 0; i < 1000 && !both; ++i) {
        NetIdle(true);  // what the debugger's wait loop runs
        both = serverLog.Count("connected") == 1 && clientLog.Count("connected") == 1;
    }
    DebuggerResumeSocketDispatcher();
    // Checked after the resume, so a failure also leaves the dispatcher running.
    EXPECT_TRUE(both);
}

} // namespace
