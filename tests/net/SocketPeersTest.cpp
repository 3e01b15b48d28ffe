// TCPSockets against socat processes on loopback: a 16 MB echo through the
// event loop's polling, a peer that sends a file and closes, a peer that
// takes what is written until the socket closes, and a peer that half-closes.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "NetTestSupport.h"
#include "net/SocketCore.h"
#include "text/String.h"

namespace {

using namespace nettest;

// Each test pairs one socket of the library with a socat process, an independent program that
// shows whether the bytes on the wire are right.
class SocketPeers : public SocketTest {
protected:
    void SetUp() override
    {
        // The base set-up runs before the check because gtest calls TearDown even for a skipped
        // test, and it must find the state it expects.
        SocketTest::SetUp();
        if (!Socat::Available()) GTEST_SKIP() << "socat is not installed (scripts/deps.sh installs it)";
    }
    static void Write(RuntimeObject* socket, const std::string& bytes)
    {
        // The bytes carry no known encoding, so arbitrary values pass through as they are. The
        // storage is owned here and unlocked after the write.
        stringStorage* text = string::FromBytes(bytes.data(), bytes.size(), kEncodingUnknown).ExtractStringStorage();
        SocketWrite(socket, text);
        RuntimeUnlockString(text);
    }
    // What the socket received so far, taken out of it.
    static void Drain(RuntimeObject* socket, std::string& into) { into += Take(SocketReadAll(socket, nullptr)); }
    TempFolder folder;
};

std::string FileContents(const std::string& path)
{
    // A file that cannot be opened gives an empty string, so the comparison in the test fails
    // instead of throwing.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(SocketPeers, SixteenMegabytesEchoedBackByteForByte)
{
    constexpr size_t kSize = 16 * 1024 * 1024;
    Listener listener;
    RuntimeObject* socket = NewSocket();
    SetAddress(socket, "127.0.0.1");
    SocketPortSetter(socket, 0, listener.port());
    SocketConnect(socket);
    int accepted = listener.Accept();
    ASSERT_GE(accepted, 0);
    // socat echoes everything on the connection back through a pipe.
    Socat echo({"FD:3", "PIPE"}, accepted);
    // The child has its own copy as descriptor 3. With this one still open, the connection would
    // not end when socat closes its side.
    close(accepted);
    ASSERT_TRUE(PumpUntil([&] { return Log().Count(socket, "Connected") == 1; }));

    const std::string payload = Pattern(kSize, 16);
    Write(socket, payload);
    std::string echoed;
    ASSERT_TRUE(PumpUntil(
        [&] {
            // Receiving happens while sending is still under way. If nobody took the echo out,
            // data would pile up in both directions.
            Drain(socket, echoed);
            return echoed.size() >= kSize;
        },
        60));
    EXPECT_EQ(TCPSocketBytesLeftToSend(socket), 0);
    ASSERT_EQ(echoed.size(), kSize);
    // Compared as a bool, so that a mismatch does not print both 16 MB strings.
    EXPECT_TRUE(echoed == payload) << "the echo differs from what was sent";
    // Our close is the end of input for socat, which then exits; Wait would otherwise have nothing
    // to wait for.
    socketClose(socket);
    EXPECT_EQ(echo.Wait(), 0);
}

TEST_F(SocketPeers, APeerThatSendsAFileAndClosesGivesAllBytesThenLostConnection)
{
    const std::string file = folder.path() + "/sent";
    // That is 3,145,745 bytes, not a round size, so the transfer ends in a partial block.
    const std::string content = Pattern(3 * 1024 * 1024 + 17, 5);
    std::ofstream(file, std::ios::binary) << content;
    RuntimeObject* server = NewSocket();
    // No port was set, so the kernel chooses one, and the getter supplies it for socat's command
    // line.
    SocketListen(server);
    Socat sender({"-u", "OPEN:" + file, "TCP:127.0.0.1:" + std::to_string(SocketPortGetter(server))});
    std::string received;
    Log().onEvent = [&](const Event& e) {
        if (e.name == "DataAvailable") Drain(e.object, received);
    };
    ASSERT_TRUE(PumpUntil([&] { return Log().Count(server, "Error") == 1; }));
    EXPECT_EQ(Log().events.back().a, kSocketLostConnection);
    EXPECT_EQ(Log().NamesOf(server).front(), "Connected");
    // Error is the last event and DataAvailable comes just before it, so the loss is not reported
    // ahead of the data.
    EXPECT_EQ(Log().NamesOf(server)[Log().NamesOf(server).size() - 2], "DataAvailable");
    // Takes out anything the handler left. Received bytes can still be read after the connection
    // is lost.
    Drain(server, received);
    EXPECT_TRUE(received == content) << received.size() << " of " << content.size() << " bytes";
    EXPECT_EQ(sender.Wait(), 0);
}

TEST_F(SocketPeers, APeerTakesEverythingWrittenBeforeTheClose)
{
    const std::string file = folder.path() + "/received";
    const std::string content = Pattern(5 * 1024 * 1024 + 3, 9);
    RuntimeObject* server = NewSocket();
    SocketListen(server);
    Socat receiver({"-u", "TCP:127.0.0.1:" + std::to_string(SocketPortGetter(server)), "CREATE:" + file});
    ASSERT_TRUE(PumpUntil([&] { return Log().Count(server, "Connected") == 1; }));
    Write(server, content);
    // Flush sends the rest without any further pumping, so the close finds nothing left in the
    // queue.
    TCPSocketFlush(server);
    EXPECT_EQ(TCPSocketBytesLeftToSend(server), 0);
    socketClose(server);
    // The file is read only after socat has exited, when its output is complete.
    ASSERT_EQ(receiver.Wait(), 0);
    EXPECT_TRUE(FileContents(file) == content);
}

TEST_F(SocketPeers, AHalfClosingPeerIsALostConnectionAfterItsLastBytes)
{
    Listener listener;
    RuntimeObject* socket = NewSocket();
    SetAddress(socket, "127.0.0.1");
    SocketPortSetter(socket, 0, listener.port());
    SocketConnect(socket);
    int peer = listener.Accept();
    ASSERT_TRUE(PumpUntil([&] { return Log().Count(socket, "Connected") == 1; }));
    ASSERT_TRUE(WriteAll(peer, "last words"));
    // This ends the peer's sending direction only. It can still read, which the last check uses to
    // see the socket close its own end.
    ASSERT_EQ(shutdown(peer, SHUT_WR), 0);
    ASSERT_TRUE(PumpUntil([&] { return Log().Count(socket, "Error") == 1; }));
    EXPECT_EQ(Log().events.back().a, kSocketLostConnection);
    EXPECT_EQ(Take(SocketReadAll(socket, nullptr)), "last words");
    // The socket closed its end: the peer reads the end of the stream.
    EXPECT_EQ(ReadBytes(peer, 1, 5), "");
    close(peer);
}

} // namespace
