/*
 * Runs TCPSocket over real loopback connections without a language object, so its results arrive
 * through a delegate. Recorder keeps the delegate's calls, and PollUntil repeats NetIdle until a
 * condition on that record or on a socket holds. The other end is a plain kernel socket served
 * from the same thread, so a call that blocked while waiting for the library would stop the passes
 * it depends on. The last test needs no connection and checks how error numbers are translated.
 */
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/TCPSocket.h"

namespace {

// Keeps the calls in order by name, and the error codes in a list of their own, so a test can also
// check that an error came exactly once.
struct Recorder final : TCPSocketDelegate {
    void SocketConnected(TCPSocket*) override { log.push_back("connected"); }
    void SocketDataReceived(TCPSocket*) override { log.push_back("data"); }
    void SocketSendComplete(TCPSocket*) override { log.push_back("complete"); }
    void SocketError(TCPSocket*, long code) override
    {
        log.push_back("error");
        errors.push_back(code);
    }
    std::vector<std::string> log;
    std::vector<long> errors;
    // True once the call has happened at any time; it says nothing about order or number.
    bool Saw(const std::string& what) const { return std::find(log.begin(), log.end(), what) != log.end(); }
};

// Drives the polling pass until the condition holds, within a bounded number of passes.
bool PollUntil(const std::function<bool()>& done, int passes = 200000)
{
    for (int i = 0; i < passes; ++i) {
        if (done()) return true;
        NetIdle(false);
    }
    // The condition is checked before each pass, so the effect of the last pass needs this one
    // more look.
    return done();
}

// A plain listening socket on an ephemeral loopback port.
struct Peer {
    Peer()
    {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port is still 0 here, which lets the kernel choose; getsockname below overwrites the
        // address with the real one.
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener, 4);
        socklen_t length = sizeof address;
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        // Without this, accept would block inside the polling loop and the client would never get
        // its next pass.
        fcntl(listener, F_SETFL, fcntl(listener, F_GETFL) | O_NONBLOCK);
    }
    ~Peer()
    {
        if (connection >= 0) close(connection);
        close(listener);
    }
    // Can be called repeatedly: it accepts at most one connection and goes on returning true once
    // it has it. That connection is made non-blocking for the read loops.
    bool TryAccept()
    {
        if (connection < 0) connection = accept(listener, nullptr, nullptr);
        if (connection >= 0) fcntl(connection, F_SETFL, fcntl(connection, F_GETFL) | O_NONBLOCK);
        return connection >= 0;
    }
    int listener = -1;
    int connection = -1;
    uint16_t port = 0;
};

int FreePort()
{
    // The listener is closed on return, after the port has been copied, so a connection to that
    // port is refused.
    Peer peer;
    return peer.port;
}

TEST(StreamTransport, ConnectSendAndReceiveOverLoopback)
{
    ASSERT_EQ(NetInit(), 0);
    Peer peer;
    // Declared before the client and so destroyed after it, which keeps the delegate valid for the
    // socket's whole life.
    Recorder recorder;
    std::unique_ptr<TCPSocket> client(CreateTCPSocket(nullptr, &recorder));
    client->Connect("127.0.0.1", peer.port);
    // The peer is asked to accept only after the client has reported its connection; the kernel
    // holds it in the queue until then.
    ASSERT_TRUE(PollUntil([&] { return recorder.Saw("connected") && peer.TryAccept(); }));
    EXPECT_TRUE(client->IsConnected());
    EXPECT_EQ(client->GetRemoteAddress(), "127.0.0.1");
    EXPECT_GT(client->ActualPortBoundTo(), 0);

    // Out: a payload larger than one chunk, so it leaves over several passes.
    std::string payload(0x100000 * 2 + 77, '\0');
    // Because 7 is odd, the values repeat only every 256 bytes. A chunk lost or put in the wrong
    // place by less than that changes the comparison.
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = char(i * 7);
    client->SendData(payload);
    std::string arrived;
    char buffer[65536];
    ASSERT_TRUE(PollUntil([&] {
        ssize_t n;
        while ((n = read(peer.connection, buffer, sizeof buffer)) > 0) arrived.append(buffer, size_t(n));
        // Both parts are needed, since the last bytes and the completion call may come in
        // different passes.
        return arrived.size() >= payload.size() && recorder.Saw("complete");
    }));
    EXPECT_EQ(arrived, payload);
    EXPECT_EQ(client->BytesLeftToSend(), 0);

    // In: the peer's bytes wait in the receive queue.
    ASSERT_EQ(write(peer.connection, "hello world", 11), 11);
    ASSERT_TRUE(PollUntil([&] { return client->BytesAvailable() == 11; }));
    EXPECT_TRUE(recorder.Saw("data"));
    // Lookahead leaves the queue as it is: the read below still starts at the first byte.
    EXPECT_EQ(client->Lookahead(), "hello world");
    std::string out = "unchanged";
    client->ReadData(out, 5);
    EXPECT_EQ(out, "hello");
    client->ReadDataAll(out);
    EXPECT_EQ(out, " world");
    // With an empty queue the string is not touched, so a caller must not take its old content for
    // new data.
    out = "unchanged";
    client->ReadDataAll(out);
    EXPECT_EQ(out, "unchanged");

    // The peer closing is a lost connection, and the socket shuts down.
    close(peer.connection);
    // Keeps the destructor from closing the same descriptor number a second time.
    peer.connection = -1;
    ASSERT_TRUE(PollUntil([&] { return recorder.Saw("error"); }));
    EXPECT_EQ(recorder.errors, std::vector<long>{kLostConnection});
    EXPECT_FALSE(client->IsConnected());
    EXPECT_EQ(client->GetHandle(), -1);
    // The lost connection also takes the socket off the polling list, although the object still
    // exists.
    EXPECT_EQ(gSocketList().size(), 0u);
}

TEST(StreamTransport, ConnectFailures)
{
    struct Case {
        const char* address;
        int port;
        long code;
    } cases[] = {
        {"127.0.0.1", FreePort(), kNameResolutionError},  // refused
        {"no-such-host.invalid", 80, kNameResolutionError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        Recorder recorder;
        std::unique_ptr<TCPSocket> client(CreateTCPSocket(nullptr, &recorder));
        client->Connect(c.address, uint32_t(c.port));
        // Waiting covers an error reported by Connect itself as well as one from a later pass.
        ASSERT_TRUE(PollUntil([&] { return recorder.Saw("error"); }));
        EXPECT_EQ(recorder.errors, std::vector<long>{c.code});
        EXPECT_FALSE(recorder.Saw("connected"));
        EXPECT_EQ(gSocketList().size(), 0u);
    }
}

TEST(StreamTransport, ListenAcceptsOneConnectionAndAPortInUseFails)
{
    Recorder recorder;
    std::unique_ptr<TCPSocket> server(CreateTCPSocket(nullptr, &recorder));
    server->Listen(0);
    int port = server->ActualPortBoundTo();
    ASSERT_GT(port, 0);

    Recorder second;
    std::unique_ptr<TCPSocket> clash(CreateTCPSocket(nullptr, &second));
    clash->Listen(uint32_t(port));
    // Checked without a pass: a port in use is reported during Listen.
    EXPECT_EQ(second.errors, std::vector<long>{kAddressInUseError});

    int peer = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // This blocking connect returns although no pass is running, because the kernel completes it;
    // the server learns of it in the polling below.
    ASSERT_EQ(connect(peer, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_TRUE(PollUntil([&] { return recorder.Saw("connected"); }));
    // The listening object itself becomes the connection, so the data is read from it and not from
    // a new socket.
    EXPECT_TRUE(server->IsConnected());
    ASSERT_EQ(write(peer, "ping", 4), 4);
    ASSERT_TRUE(PollUntil([&] { return server->BytesAvailable() == 4; }));
    EXPECT_EQ(server->Lookahead(), "ping");
    close(peer);
}

TEST(StreamTransport, ErrorTableTranslatesByName)
{
    struct Case {
        int error;
        int32_t code;
    } cases[] = {
        {EPERM, 107}, {EACCES, 107}, {ENOENT, 103}, {ENETUNREACH, 103}, {ENOTCONN, 103},
        {ETIMEDOUT, 103}, {ECONNREFUSED, 103}, {ENOMEM, 108}, {ENFILE, 108}, {ENOBUFS, 108},
        {EPIPE, 102}, {ENETRESET, 102}, {ECONNABORTED, 102}, {ECONNRESET, 102}, {EADDRINUSE, 105},
        {EINVAL, EINVAL},
    };
    // Several system errors share one code, for example EPIPE and ECONNRESET both give 102. EINVAL
    // stands for a number without a translation, which comes back unchanged.
    for (const Case& c : cases) EXPECT_EQ(TranslateStreamError(c.error), c.code) << c.error;
}

} // namespace
