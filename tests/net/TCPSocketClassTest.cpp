// The TCPSocket class against plain BSD peers on loopback: connecting,
// reading and writing, the events and their order, the properties, and the
// failures with their codes.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

#include <arpa/inet.h>
#include <ombrix/classes.h>

#include "NetTestSupport.h"
#include "app/services/NetworkInterfaces.h"
#include "net/NetPollSet.h"
#include "net/SocketCore.h"
#include "net/SocketFlush.h"
#include "net/TCPSocket.h"
#include "text/TextEncodingObjects.h"

namespace {

using namespace nettest;

// Drives the socket through its callable entry points on one side and raw descriptors on the
// other, so that each claim about the class is checked against what the kernel really did. Events
// land in a log shared by the fixture, and they arrive only while a test pumps or calls something
// that fires at once. A test therefore sets up a listener, connects, acts on one end, pumps until
// the log or a counter shows the result, and then compares names, order and codes.
class TCPSocketClass : public SocketTest {
protected:
    // Connects the socket to the listener and answers the accepted peer descriptor.
    int ConnectToListener(RuntimeObject* socket, Listener& listener, const char* address = "127.0.0.1")
    {
        // Address and Port must both be in place before the connect, since SocketConnect takes no
        // arguments of its own and works from the two properties.
        SetAddress(socket, address);
        SocketPortSetter(socket, 0, listener.port());
        SocketConnect(socket);
        int peer = listener.Accept();
        // This uses EXPECT because the ASSERT macros need a function that returns void. The count
        // must be exactly 1, so the helper suits only the first connection of a socket since the
        // log was last cleared; a test that connects again has to wait for a count of 2 itself.
        EXPECT_TRUE(PumpUntil([&] { return Log().Count(socket, "Connected") == 1; }));
        return peer;
    }
};

// Asks from the accepted end who is at the far side. That far side is the socket under test, so
// the answer is its local port, obtained without going through the class being checked.
uint16_t PeerPortOf(int descriptor)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getpeername(descriptor, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

TEST_F(TCPSocketClass, ConnectReadWriteAndTheProperties)
{
    Listener listener;
    RuntimeObject* socket = NewSocket();
    // A value unlike any the test connects to, which shows the getter returning stored text before
    // a connection. ConnectToListener then overwrites it with the listener's port, and once
    // connected the same getter answers the local end's port instead.
    SocketPortSetter(socket, 0, 4321);
    EXPECT_EQ(SocketPortGetter(socket), 4321) << "the stored Port before a connection";
    EXPECT_FALSE(SocketIsConnected(socket));

    // Localhost in capitals connects to 127.0.0.1.
    int peer = ConnectToListener(socket, listener, "LocalHost");
    ASSERT_GE(peer, 0);
    EXPECT_TRUE(SocketIsConnected(socket));
    EXPECT_EQ(Take(socketRemoteAddressGetter(socket)), "127.0.0.1");
    EXPECT_EQ(SocketPortGetter(socket), PeerPortOf(peer)) << "the local end's port";
    EXPECT_GE(SocketGetHandle(socket), 0);
    EXPECT_FALSE(TCPSocketEof(socket)) << "connected, even with nothing buffered";

    ASSERT_TRUE(WriteAll(peer, "hello world"));
    // "hello world" is 11 bytes. Waiting for the full count, not just for DataAvailable, keeps the
    // exact reads below from depending on how the bytes were split on arrival.
    ASSERT_TRUE(PumpUntil([&] { return SocketBytesAvailable(socket) == 11; }));
    EXPECT_GE(Log().Count(socket, "DataAvailable"), 1);

    // Read labels with the encoding given (unknown without one) and converts nothing.
    TextEncodingObject latin1{};
    latin1.mCode = 0x0201;
    stringStorage* head = socketRead(socket, 5, reinterpret_cast<RuntimeObject*>(&latin1));
    EXPECT_EQ(head->encoding, 0x0201u);
    EXPECT_EQ(Take(head), "hello");
    // Of the 11 bytes, 5 are gone, so 6 remain as " world". Passing no encoding must not reuse the
    // label given to the previous read.
    stringStorage* rest = socketLookahead(socket, nullptr);
    EXPECT_EQ(rest->encoding, kEncodingUnknown);
    EXPECT_EQ(Take(rest), " world");
    EXPECT_EQ(SocketBytesAvailable(socket), 6) << "Lookahead leaves the bytes";
    // Asking for 100 with 6 buffered returns the 6 at once. The read neither waits for more nor
    // fails, and the next one on the empty buffer gives a null string.
    EXPECT_EQ(Take(socketRead(socket, 100, nullptr)), " world") << "only the bytes there are";
    EXPECT_EQ(socketRead(socket, 10, nullptr), nullptr) << "nothing left: empty";

    stringStorage* out = StringFromCString("ping");
    SocketWrite(socket, out);
    // The test drops its reference while the 4 bytes are still waiting, so the queue must not
    // depend on the caller keeping the string alive.
    RuntimeUnlockString(out);
    // No pass has run since the write, so all 4 bytes still count as unsent. This check must stay
    // ahead of the pump, which brings the count down to 0.
    EXPECT_EQ(TCPSocketBytesLeftToSend(socket), 4);
    ASSERT_TRUE(PumpUntil([&] { return Log().Count(socket, "SendComplete") == 1; }));
    EXPECT_EQ(ReadBytes(peer, 4), "ping");
    EXPECT_EQ(TCPSocketBytesLeftToSend(socket), 0);
    close(peer);
}

TEST_F(TCPSocketClass, EventsFireInOrderOverAWholeConnection)
{
    Listener listener;
    RuntimeObject* socket = NewSocket();
    int peer = ConnectToListener(socket, listener);
    stringStorage* out = StringFromCString("request");
    SocketWrite(socket, out);
    RuntimeUnlockString(out);
    ASSERT_TRUE(PumpUntil([&] { return Log().Count(socket, "SendComplete") == 1; }));
    ASSERT_EQ(ReadBytes(peer, 7), "request");
    // The answer and the close both happen before the socket gets another pass, so it has to deal
    // with data and end of stream together. DataAvailable must still come before Error.
    ASSERT_TRUE(WriteAll(peer, "answer"));
    close(peer);
    ASSERT_TRUE(PumpUntil([&] { return Log().Count(socket, "Error") == 1; }));
    // The whole list is compared, so an extra or repeated event fails the test as well as a
    // missing one. Seven bytes go out in a single pass, hence exactly one SendProgress.
    EXPECT_EQ(Log().NamesOf(socket), (std::vector<std::string>{"Connected", "SendProgress", "SendComplete",
                                                               "DataAvailable", "Error"}));
    EXPECT_EQ(Log().events.back().a, kSocketLostConnection);
    // The bytes that came before the close are all there; then EOF.
    EXPECT_FALSE(SocketIsConnected(socket));
    // EOF needs both conditions: the connection gone and the buffer empty. Here 6 bytes of
    // "answer" are still unread, so it is false, and it turns true only after ReadAll has taken
    // them.
    EXPECT_FALSE(TCPSocketEof(socket));
    EXPECT_EQ(Take(SocketReadAll(socket, nullptr)), "answer");
    EXPECT_TRUE(TCPSocketEof(socket));
}

TEST_F(TCPSocketClass, SendProgressReportsEachPassAndSendCompleteFollows)
{
    Listener listener;
    RuntimeObject* socket = NewSocket();
    int peer = ConnectToListener(socket, listener);
    // 3 * 0x100000 is 3145728 bytes, enough that the send has to be spread over several passes.
    // The pattern lets the final comparison catch lost, repeated or reordered pieces that a run of
    // one letter would hide.
    const std::string payload = Pattern(3 * 0x100000, 7);
    stringStorage* text = string::FromBytes(payload.data(), payload.size(), kEncodingUnknown).ExtractStringStorage();
    SocketWrite(socket, text);
    RuntimeUnlockString(text);
    std::string arrived;
    // The peer is drained inside the pump's condition because one thread plays both ends. If
    // nobody read, the kernel's buffers would fill and SendComplete would never come. MSG_DONTWAIT
    // keeps recv from blocking the passes that do the sending.
    ASSERT_TRUE(PumpUntil([&] {
        char buffer[65536];
        ssize_t n;
        while ((n = recv(peer, buffer, sizeof buffer, MSG_DONTWAIT)) > 0) arrived.append(buffer, size_t(n));
        // Both conditions are needed: SendComplete says the queue is empty, yet the last bytes may
        // still sit in kernel buffers and not in arrived.
        return Log().Count(socket, "SendComplete") == 1 && arrived.size() == payload.size();
    }));
    EXPECT_EQ(arrived, payload);
    int64_t sent = 0, lastLeft = int64_t(payload.size());
    int reports = 0;
    bool completeAfterLastReport = false;
    for (const Event& e : Log().events) {
        // The log is shared by all objects of the test, so events of others must not enter the
        // sums.
        if (e.object != socket) continue;
        if (e.name == "SendProgress") {
            ++reports;
            sent += e.a;
            EXPECT_LE(e.b, lastLeft);
            // In SendProgress, a is the bytes that left in this pass and b the bytes still queued.
            // If a first report had a = 1048576, b would have to be 3145728 - 1048576 = 2097152.
            // Any byte reported twice or skipped breaks the equality from then on.
            EXPECT_EQ(e.b, int64_t(payload.size()) - sent) << "bytes left after the bytes reported";
            lastLeft = e.b;
            // Reset by each report, so the flag ends true only if no SendProgress follows the last
            // SendComplete.
            completeAfterLastReport = false;
        }
        if (e.name == "SendComplete") {
            completeAfterLastReport = true;
            EXPECT_EQ(e.a, 0) << "not aborted";
        }
    }
    EXPECT_GE(reports, 3) << "at most one chunk leaves per pass";
    EXPECT_EQ(sent, int64_t(payload.size()));
    EXPECT_TRUE(completeAfterLastReport);
    close(peer);
}

TEST_F(TCPSocketClass, ASendProgressAnsweringTrueAbortsTheSend)
{
    Listener listener;
    RuntimeObject* socket = NewSocket();
    int peer = ConnectToListener(socket, listener);
    // Answering true from the event asks the socket to stop sending. The answer must be installed
    // before the write, so that the very first report already meets it.
    Log().sendProgressAnswer = [](const Event&) { return true; };
    // 8 MiB towards a peer that is never read, so that plenty is still queued when the first
    // report comes and there is something to abort.
    const std::string payload = Pattern(8 * 0x100000, 3);
    stringStorage* text = string::FromBytes(payload.data(), payload.size(), kEncodingUnknown).ExtractStringStorage();
    SocketWrite(socket, text);
    RuntimeUnlockString(text);
    ASSERT_TRUE(PumpUntil([&] { return Log().Count(socket, "SendComplete") == 1; }));
    EXPECT_EQ(Log().Count(socket, "SendProgress"), 1);
    EXPECT_EQ(Log().NamesOf(socket).back(), "SendComplete");
    // The a field of SendComplete tells the two endings apart: 0 after a full send, 1 after an
    // abort. An abort also empties the queue, which the next check confirms.
    EXPECT_EQ(Log().events.back().a, 1) << "userAborted";
    EXPECT_EQ(TCPSocketBytesLeftToSend(socket), 0);
    close(peer);
}

TEST_F(TCPSocketClass, FailuresGiveTheirCodes)
{
    TempFolder folder;
    const std::string socketFile = folder.path() + "/listening";
    Listener busy;
    Listener refusing;
    uint16_t unused = UnusedPort();
    struct Case {
        const char* what;
        std::function<void(RuntimeObject*)> run;
        int32_t code;
        // Tells failures found during the call from those that need a later pass. For the first
        // kind the Error is counted before any pump, so delaying it would fail the test.
        bool beforeReturn;  // the Error event fires inside the call
        bool connects = false;
    };
    std::vector<Case> cases = {
        {"connection refused",
         [&](RuntimeObject* s) {
             SetAddress(s, "127.0.0.1");
             SocketPortSetter(s, 0, unused);
             SocketConnect(s);
         },
         kSocketNameResolutionError, false},
        {"name that does not resolve",
         [&](RuntimeObject* s) {
             SetAddress(s, "no-such-host.invalid");
             SocketPortSetter(s, 0, 80);
             SocketConnect(s);
         },
         kSocketNameResolutionError, false},
        {"address in use",
         [&](RuntimeObject* s) {
             // The busy listener holds this port for the whole test, so binding it again has to be
             // refused inside the call.
             SocketPortSetter(s, 0, busy.port());
             SocketListen(s);
         },
         kSocketAddressInUseError, true},
        {"peer closes",
         [&](RuntimeObject* s) {
             SetAddress(s, "127.0.0.1");
             SocketPortSetter(s, 0, refusing.port());
             SocketConnect(s);
             // The kernel finishes the handshake from the listener's backlog, so the peer can be
             // accepted and closed before the loop pumps. The socket must still report Connected
             // before the loss, which is why this case sets connects.
             int peer = refusing.Accept();
             close(peer);
         },
         kSocketLostConnection, false, true},
        {"local path too long",
         [&](RuntimeObject* s) {
             // Local paths are set on the transport beneath the class, so the case reaches it
             // through the object's fields. The cast relies on core.socket being a TCPSocketPosix.
             auto* transport = static_cast<TCPSocketPosix*>(Fields(s)->core.socket);
             // A Unix socket address on Linux has room for 108 bytes of path, so 200 letters plus
             // the folder cannot fit, whatever the folder is called.
             transport->SetLocalPath(folder.path() + "/" + std::string(200, 'x'));
             transport->Listen(0);
         },
         ENAMETOOLONG, true},
        {"local path nobody made",
         [&](RuntimeObject* s) {
             auto* transport = static_cast<TCPSocketPosix*>(Fields(s)->core.socket);
             transport->SetLocalPath(folder.path() + "/absent");
             transport->Connect("", 0);
         },
         kSocketNameResolutionError, true},
    };
    // Root may bind ports below 1024, so for root the listen on port 1 would succeed and the case
    // would prove nothing.
    if (geteuid() != 0)
        cases.push_back({"privileged port",
                         [&](RuntimeObject* s) {
                             SocketPortSetter(s, 0, 1);
                             SocketListen(s);
                         },
                         kSocketInvalidPortError, true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the counts and events.back() below could see the previous case's Error and
        // pass on it.
        Log().Clear();
        RuntimeObject* socket = NewSocket();
        c.run(socket);
        if (c.beforeReturn) {
            EXPECT_EQ(Log().Count(socket, "Error"), 1) << "fired inside the call";
        }
        // Returns immediately for the cases that have already fired. The count must be exactly 1,
        // so an Error fired a second time would not pass.
        ASSERT_TRUE(PumpUntil([&] { return Log().Count(socket, "Error") == 1; }));
        EXPECT_EQ(Log().events.back().a, c.code);
        // The code is given twice, as the event's argument and as the state kept on the socket,
        // and the two must agree after the event is over.
        EXPECT_EQ(socketLastErrorCode(socket), c.code);
        EXPECT_FALSE(SocketIsConnected(socket));
        EXPECT_EQ(Log().Count(socket, "Connected"), c.connects ? 1 : 0);
        EXPECT_FALSE(Fields(socket)->core.socket->IsListed()) << "an error shuts the socket down";
    }
    EXPECT_EQ(access(socketFile.c_str(), F_OK), -1) << "no socket file made by a refused path";
}

TEST_F(TCPSocketClass, ANameIsLookedUpWithoutBlockingTheConnect)
{
    Listener listener;
    RuntimeObject* socket = NewSocket();
    auto* transport = static_cast<TCPSocketPosix*>(Fields(socket)->core.socket);
    transport->Connect("localhost", listener.port());
    EXPECT_TRUE(transport->IsResolving()) << "the answer comes in a later pass";
    EXPECT_EQ(Log().Count(socket, "Connected"), 0);
    // Pumping comes before Accept here, because the lookup must answer in a pass before there is
    // an address to connect to. Connected does not need the accept, since the kernel completes the
    // handshake from the backlog.
    ASSERT_TRUE(PumpUntil([&] { return Log().Count(socket, "Connected") == 1; }));
    EXPECT_FALSE(transport->IsResolving());
    int peer = listener.Accept();
    ASSERT_GE(peer, 0);
    close(peer);
}

TEST_F(TCPSocketClass, DisconnectFiresErrorAtOnceOnlyWhenConnected)
{
    RuntimeObject* idle = NewSocket();
    SocketDisconnect(idle);
    EXPECT_EQ(Log().events.size(), 0u);

    Listener listener;
    RuntimeObject* socket = NewSocket();
    int peer = ConnectToListener(socket, listener);
    SocketDisconnect(socket);
    // Nothing is pumped between Disconnect and this count, so the Error has to be fired by the
    // call itself. The idle socket above takes the same call and logs nothing at all.
    ASSERT_EQ(Log().Count(socket, "Error"), 1) << "before Disconnect returns";
    EXPECT_EQ(socketLastErrorCode(socket), kSocketLostConnection);
    EXPECT_NE(socketLastErrorCode(socket), 0) << "ReadError and WriteError read it as True";
    EXPECT_FALSE(SocketIsConnected(socket));
    EXPECT_EQ(ReadBytes(peer, 1, 5), "") << "the peer sees the close";
    close(peer);
}

TEST_F(TCPSocketClass, ConnectOrListenOnAConnectedSocketClosesItWithoutAnError)
{
    Listener first, second;
    RuntimeObject* socket = NewSocket();
    int firstPeer = ConnectToListener(socket, first);
    RuntimeObject* object = socket;
    // Read while connected, so the number includes the hold a connected socket has on itself.
    // Reconnecting must keep it level: a second hold would never be released and the object would
    // outlive its last user.
    const int32_t references = object->refCount;

    SocketPortSetter(socket, 0, second.port());
    SocketConnect(socket);
    EXPECT_EQ(ReadBytes(firstPeer, 1, 5), "") << "the old connection is closed";
    int secondPeer = second.Accept();
    ASSERT_TRUE(PumpUntil([&] { return Log().Count(socket, "Connected") == 2; }));
    EXPECT_EQ(Log().Count(socket, "Error"), 0);
    EXPECT_EQ(object->refCount, references) << "one hold, not two";

    // Port 0 lets the kernel pick a free port for the listen, which the getter then has to report
    // in place of the stored 0.
    SocketPortSetter(socket, 0, 0);
    SocketListen(socket);
    EXPECT_EQ(ReadBytes(secondPeer, 1, 5), "");
    EXPECT_EQ(Log().Count(socket, "Error"), 0);
    EXPECT_GT(SocketPortGetter(socket), 0) << "Port reads the port the kernel chose";
    EXPECT_EQ(object->refCount, references);
    close(firstPeer);
    close(secondPeer);
}

TEST_F(TCPSocketClass, APlainListenerAcceptsOneConnection)
{
    RuntimeObject* server = NewSocket();
    SocketListen(server);
    uint16_t port = uint16_t(SocketPortGetter(server));
    ASSERT_GT(port, 0);
    // The backlog completes this connect before the server has run a pass. The pump that follows
    // lets the server accept it and fire Connected.
    int client = ConnectTo(port);
    ASSERT_GE(client, 0);
    ASSERT_TRUE(PumpUntil([&] { return Log().Count(server, "Connected") == 1; }));
    EXPECT_TRUE(SocketIsConnected(server));
    // Accepting turns the server into the connection itself and gives up the listening descriptor,
    // so a second client on the same port is refused.
    EXPECT_EQ(ConnectTo(port), -1) << "it no longer listens";
    ASSERT_TRUE(WriteAll(client, "x"));
    ASSERT_TRUE(PumpUntil([&] { return SocketBytesAvailable(server) == 1; }));
    close(client);
}

TEST_F(TCPSocketClass, ASocketHeldOnlyByItselfGoesAfterItsErrorEvent)
{
    Listener listener;
    // Counted before the socket exists, so that before + 1 means the socket is alive and before
    // means it is gone.
    const int32_t before = CountAllocatedObjects();
    // Created directly so that the test owns one plain reference it can drop while the connection
    // is open.
    RuntimeObject* socket = RuntimeNewObject(SocketClasses().testSocket);
    SetAddress(socket, "127.0.0.1");
    SocketPortSetter(socket, 0, listener.port());
    SocketConnect(socket);
    RuntimeUnlockObject(socket);  // only its own hold is left
    int peer = listener.Accept();
    ASSERT_TRUE(PumpUntil([&] { return Log().Count(socket, "Connected") == 1; }));
    // With the test's reference gone, only the connection keeps the object. Destroying it earlier
    // would lose the Error event that must still come.
    EXPECT_EQ(CountAllocatedObjects(), before + 1) << "connected, it lives on";
    close(peer);
    ASSERT_TRUE(PumpUntil([&] { return Log().Count(socket, "Error") == 1; }));
    // The hold is given up after the handler has run, not before, so the handler still works on a
    // live object. The socket list must be empty too, or later passes would visit a dead entry.
    EXPECT_EQ(CountAllocatedObjects(), before) << "destroyed after its Error event";
    EXPECT_EQ(gSocketList().size(), 0u);
}

TEST_F(TCPSocketClass, LanguageEventsWaitWhileTheDebuggerHoldsTheApplication)
{
    Listener listener;
    RuntimeObject* socket = NewSocket();
    int peer = ConnectToListener(socket, listener);
    DebuggerSuspendSocketDispatcher();
    ASSERT_TRUE(WriteAll(peer, "data"));
    close(peer);
    // The bytes arrive and the close is seen, but no event fires.
    ASSERT_TRUE(PumpUntil([&] { return Fields(socket)->core.socket->mErrorPending; }));
    // Extra passes give a held event every chance to slip out. The pump above had to wait on
    // mErrorPending, because no event appears in the log while the dispatcher is suspended.
    for (int i = 0; i < 10; ++i) NetIdle(false);
    EXPECT_EQ(Log().Count(socket, "DataAvailable"), 0);
    EXPECT_EQ(Log().Count(socket, "Error"), 0);
    // An Error normally takes the socket off the list. Here it has to stay listed, since the
    // pending events are delivered by a later pass.
    EXPECT_TRUE(Fields(socket)->core.socket->IsListed());
    DebuggerResumeSocketDispatcher();
    ASSERT_TRUE(PumpUntil([&] { return Log().Count(socket, "Error") == 1; }));
    EXPECT_EQ(Log().NamesOf(socket), (std::vector<std::string>{"Connected", "DataAvailable", "Error"}));
    EXPECT_EQ(Take(SocketReadAll(socket, nullptr)), "data");
}

TEST_F(TCPSocketClass, AnInternalPassLeavesLanguageSocketsAlone)
{
    Listener listener;
    RuntimeObject* socket = NewSocket();
    int peer = ConnectToListener(socket, listener);
    ASSERT_TRUE(WriteAll(peer, "data"));
    // NetIdle(true) is the internal kind of pass, and twenty of them must not even read the 4
    // bytes that are waiting. Ordinary pumping afterwards picks them up, which shows they were
    // left in place and not lost.
    for (int i = 0; i < 20; ++i) NetIdle(true);
    EXPECT_EQ(SocketBytesAvailable(socket), 0);
    ASSERT_TRUE(PumpUntil([&] { return SocketBytesAvailable(socket) == 4; }));
    close(peer);
}

TEST_F(TCPSocketClass, EventsWordAndExplicitPoll)
{
    Listener listener;
    RuntimeObject* socket = NewSocket();
    int peer = ConnectToListener(socket, listener);
    ASSERT_TRUE(WriteAll(peer, "abc"));
    // Outside a polling pass the socket asks the kernel itself.
    ASSERT_TRUE(PumpUntil([&] {
        socketPoll(socket);
        return SocketBytesAvailable(socket) == 3;
    }));
    // Masked to the two bits of interest, so that other bits in the word do not decide the result.
    // Collecting empties the word, hence the 0 from the next call; a null socket also gives 0.
    EXPECT_EQ(socketGetEvents(socket) & (kSocketEventBitConnected | kSocketEventBitDataAvailable),
              kSocketEventBitConnected | kSocketEventBitDataAvailable);
    EXPECT_EQ(socketGetEvents(socket), 0) << "collecting clears the word";
    EXPECT_EQ(socketGetEvents(nullptr), 0);
    EXPECT_EQ(Take(pluginSocketLookahead(socket)), "abc");
    EXPECT_EQ(Take(pluginSocketRead(socket, 1)), "a");
    EXPECT_EQ(Take(pluginSocketReadAll(socket)), "bc");
    close(peer);
}

TEST_F(TCPSocketClass, DirectConnectSetsAddressAndPort)
{
    Listener listener;
    RuntimeObject* socket = NewSocket();
    stringStorage* address = StringFromCString("127.0.0.1");
    socketDirectConnect(socket, address, listener.port());
    RuntimeUnlockString(address);
    // The test has already released its own string, so the property has to hold the text
    // independently. It is read by field offset through the generic getter.
    EXPECT_EQ(Take(stringGetter(socket, intptr_t(offsetof(SocketControl, Address)))), "127.0.0.1");
    int peer = listener.Accept();
    ASSERT_TRUE(PumpUntil([&] { return Log().Count(socket, "Connected") == 1; }));
    close(peer);
}

TEST_F(TCPSocketClass, MakeFromStreamOwnsAConnectedDescriptor)
{
    int pair[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    // Takes over pair[0], which the test must not close again: the number could by then belong to
    // another descriptor. Only pair[1] stays with the test.
    RuntimeObject* socket = Keep(Owned(MakeFromStream(pair[0])));
    ASSERT_NE(socket, nullptr);
    EXPECT_TRUE(SocketIsConnected(socket));
    EXPECT_EQ(SocketGetHandle(socket), pair[0]);
    ASSERT_TRUE(WriteAll(pair[1], "in"));
    ASSERT_TRUE(PumpUntil([&] { return SocketBytesAvailable(socket) == 2; }));
    stringStorage* out = StringFromCString("out");
    SocketWrite(socket, out);
    RuntimeUnlockString(out);
    // Sends the queue within the call, so the bytes can be read at the other end without a pump in
    // between.
    TCPSocketFlush(socket);
    EXPECT_EQ(ReadBytes(pair[1], 3), "out");
    close(pair[1]);
}

TEST_F(TCPSocketClass, FlushDrainsTheQueueAndGivesUpOnAStalledPeer)
{
    Listener listener;
    RuntimeObject* socket = NewSocket();
    int peer = ConnectToListener(socket, listener);
    const std::string payload = Pattern(6 * 0x100000, 11);
    std::string arrived;
    // Flush keeps the calling thread busy until the queue is empty, so someone else has to read
    // the 6 MiB. The result in arrived may be looked at only after the join.
    std::thread reader([&] { arrived = ReadBytes(peer, payload.size()); });
    stringStorage* text = string::FromBytes(payload.data(), payload.size(), kEncodingUnknown).ExtractStringStorage();
    SocketWrite(socket, text);
    TCPSocketFlush(socket);
    EXPECT_EQ(TCPSocketBytesLeftToSend(socket), 0);
    reader.join();
    EXPECT_EQ(arrived, payload);

    // Nobody reads now: the flush ends after the stall timeout with the bytes still queued.
    uint32_t old = SetFlushStallTimeout(100);
    // The same string is queued twice, 12 MiB in all, which is why the test keeps its reference
    // until after the second flush.
    SocketWrite(socket, text);
    SocketWrite(socket, text);
    TCPSocketFlush(socket);
    // The timeout outlives this test, so the old value goes back before any check that follows.
    SetFlushStallTimeout(old);
    RuntimeUnlockString(text);
    EXPECT_GT(TCPSocketBytesLeftToSend(socket), 0);
    // A stalled flush is not a failure: no code is stored, the connection stays up and the unsent
    // bytes remain queued.
    EXPECT_EQ(socketLastErrorCode(socket), 0);
    EXPECT_TRUE(SocketIsConnected(socket));
    close(peer);
}

TEST_F(TCPSocketClass, ANetworkInterfaceChoosesTheLocalAddress)
{
    if (GetNetworkInterfaceCount() == 0) GTEST_SKIP() << "no interface other than loopback";
    const uint32_t address = GetLocalIPAddress(-1);
    Owned chosen(RuntimeNewObject(SocketClasses().networkInterface));
    // Writes straight into the object's memory, so it depends on the index being the first field
    // after the header. The same -1 was passed to GetLocalIPAddress, so both sides name one
    // interface.
    reinterpret_cast<int32_t*>(chosen.get() + 1)[0] = -1;  // the index after the header: the first interface
    RuntimeObject* socket = NewSocket();
    objSetter(socket, intptr_t(offsetof(SocketCoreControl, NetworkInterface)), chosen);
    EXPECT_EQ(Take(socketLocalAddressGetter(socket)), Take(ConvertIntegerQuadToString(address).ExtractStringStorage()));
    SocketListen(socket);
    // Bind failures fire inside the call, as the address-in-use case shows, so no pump is needed
    // before looking for an Error.
    ASSERT_EQ(Log().Count(socket, "Error"), 0);
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    // Asks the kernel for the bound address and not the class, as the property could be right
    // while the bind went to every address.
    ASSERT_EQ(getsockname(SocketGetHandle(socket), reinterpret_cast<sockaddr*>(&bound), &length), 0);
    EXPECT_EQ(ntohl(bound.sin_addr.s_addr), address) << "bound to the interface's address, not to any";
}

TEST_F(TCPSocketClass, NilObjects)
{
    // Calls that must answer with a value raise on nil, while the group below does nothing or
    // gives an empty answer. Moving a call between the groups changes what callers have to handle.
    EXPECT_EQ(RaisedBy([] { SocketPortGetter(nullptr); }), "NilObjectException");
    EXPECT_EQ(RaisedBy([] { TCPSocketEof(nullptr); }), "NilObjectException");
    EXPECT_EQ(RaisedBy([] { TCPSocketFlush(nullptr); }), "NilObjectException");
    // One lambda covers the whole group: an exception from any of the calls would make the name
    // non-empty and fail the check.
    EXPECT_EQ(RaisedBy([] {
                  socketClose(nullptr);
                  socketPoll(nullptr);
                  SocketConnect(nullptr);
                  SocketListen(nullptr);
                  SocketWrite(nullptr, nullptr);
                  SocketDisconnect(nullptr);
                  EXPECT_EQ(socketRead(nullptr, 1, nullptr), nullptr);
                  EXPECT_EQ(socketLastErrorCode(nullptr), 0);
                  EXPECT_FALSE(SocketIsConnected(nullptr));
              }),
              "");
}

} // namespace
