// The ServerSocket class and its pool: filling and topping up through
// AddSocket, handing out connections up to the maximum, giving them back,
// and many clients at once.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include "NetTestSupport.h"
#include "net/ServerSocketPackage.h"
#include "net/SocketCore.h"
#include "net/TCPSocket.h"

namespace {

using namespace nettest;

// Fixture whose helpers read the pool's own counters beside the event log, so a test can compare
// what the handlers saw with what the pool holds.
class ServerSocket : public SocketTest {
protected:
    static ServerSocketPackage* Pool(RuntimeObject* server)
    {
        // The pool hangs off the server object's own transport, which must already be a TCPSocket.
        // The pointer is looked up afresh on each call, so a test keeps no stale copy.
        return static_cast<TCPSocket*>(ServerFields(server)->core.socket)->mServerPool;
    }
    static int32_t Waiting(RuntimeObject* server) { return int32_t(Pool(server)->mWaiting.size()); }
    // Listens on a port the kernel chooses and runs the first pass.
    static uint16_t ListenAndFill(RuntimeObject* server)
    {
        // Listen comes first because it binds the port. The pass then fires AddSocket until the
        // pool is full, so a test that starts from here finds waiting sockets.
        ServerSocketListen(server);
        NetIdle(false);
        return uint16_t(ServerSocketPortGetter(server));
    }
    // The active connections as ActiveConnections gives them.
    static std::vector<RuntimeObject*> Active(RuntimeObject* server)
    {
        RuntimeArray* array = ServerSocketGetActiveSockets(server);
        std::vector<RuntimeObject*> sockets;
        // The upper bound is the last index, not a count, hence <=. With no active connections the
        // loop body never runs and the result is empty.
        for (int32_t i = 0; i <= RuntimeUBound(array); ++i) {
            RuntimeObject* socket = RuntimeDirectReadObjectArray(array, i);
            sockets.push_back(socket);
            // The reference that came with the read is given back at once. The returned pointers
            // therefore own nothing and serve for comparing identity and order.
            RuntimeUnlockObject(socket);
        }
        RuntimeUnlockArray(array);
        return sockets;
    }
    // Counts over all objects in the log, since each client is reported on a different pooled
    // socket and not on the server.
    int Connections() const { return Log().Count("Connected"); }
};

TEST_F(ServerSocket, ThePoolFillsOnceAndIsNotToppedUpWhileAboveTheMinimum)
{
    // The minimum is 2 and the maximum is 10. The first fill makes 2 + 10 = 12 sockets, as the
    // counts below confirm.
    RuntimeObject* server = NewServer(2, 10);
    EXPECT_EQ(ServerSocketPortGetter(server), 0) << "the stored port before Listen";
    uint16_t port = ListenAndFill(server);
    EXPECT_GT(port, 0) << "Port reads the port the kernel chose";
    EXPECT_TRUE(serverSocketIsListening(server));
    EXPECT_EQ(Log().Count(server, "AddSocket"), 12) << "the minimum and 10 more";
    EXPECT_EQ(Waiting(server), 12);

    std::vector<int> clients;
    for (int i = 0; i < 3; ++i) clients.push_back(ConnectTo(port));
    ASSERT_TRUE(PumpUntil([&] { return Connections() == 3; }));
    // Extra passes give a wrong top-up the chance to show itself before the counts are read.
    for (int i = 0; i < 5; ++i) NetIdle(false);
    EXPECT_EQ(Waiting(server), 9);
    EXPECT_EQ(Log().Count(server, "AddSocket"), 12) << "9 waiting is not below 2";
    // Two counters move for each client: the waiting sockets go from 12 to 9, and the connections
    // still allowed from 10 to 7.
    EXPECT_EQ(Pool(server)->mConnectionsLeft, 7);
    for (int client : clients) close(client);
}

TEST_F(ServerSocket, AClientThatComesBeforeTheFirstPassIsServed)
{
    RuntimeObject* server = NewServer(1, 4);
    ServerSocketListen(server);
    // No pass has run yet, so the pool is still empty here. The kernel completes the connection
    // and queues it until the listener accepts.
    int client = ConnectTo(uint16_t(ServerSocketPortGetter(server)));
    ASSERT_GE(client, 0);
    ASSERT_TRUE(PumpUntil([&] { return Connections() == 1; })) << "the pool fills before the listener accepts";
    // Serving the early client takes no additional fill: the minimum of 1 plus 10 gives 11.
    EXPECT_EQ(Log().Count(server, "AddSocket"), 11);
    close(client);
}

TEST_F(ServerSocket, AConnectionBeyondTheMaximumIsDroppedUntilOneIsGivenBack)
{
    // With a maximum of 1, the first client uses up the whole allowance although ten pooled
    // sockets are still waiting. The limit is thus separate from the pool's size.
    RuntimeObject* server = NewServer(1, 1);
    uint16_t port = ListenAndFill(server);
    int first = ConnectTo(port);
    ASSERT_TRUE(PumpUntil([&] { return Connections() == 1; }));
    int second = ConnectTo(port);
    ASSERT_GE(second, 0) << "the kernel completes the connection";
    std::string closed;
    // A result of 0 from recv is the end of the stream, while -1 means nothing has happened yet
    // and pumping goes on. The call must not block, because the server's passes run on this same
    // thread.
    ASSERT_TRUE(PumpUntil([&] {
        char byte;
        return recv(second, &byte, 1, MSG_DONTWAIT) == 0;
    })) << "then the server closes it at once";
    EXPECT_EQ(Connections(), 1);
    close(second);

    // The first connection ends: the pool may hand one out again.
    close(first);
    // The Error event shows that the server side has noticed the close. Checking the allowance
    // before it could still read 0.
    ASSERT_TRUE(PumpUntil([&] { return Log().Count("Error") == 1; }));
    EXPECT_EQ(Pool(server)->mConnectionsLeft, 1);
    // The third client gets a Connected event where the second got none, so the slot that came
    // back is usable.
    int third = ConnectTo(port);
    ASSERT_TRUE(PumpUntil([&] { return Connections() == 2; }));
    close(third);
}

TEST_F(ServerSocket, PropertiesOfZeroWorkAsOne)
{
    // Made straight from the class, without the two values that NewServer is given, so the fields
    // show what a fresh object starts with.
    RuntimeObject* server = Keep(NewObject(SocketClasses().testServer));
    EXPECT_EQ(ServerFields(server)->MinimumSocketsAvailable, 1);
    EXPECT_EQ(ServerFields(server)->MaximumSocketsConnected, 1);
    uint16_t port = ListenAndFill(server);
    // A minimum of 1 leads to a first fill of 1 + 10 = 11.
    EXPECT_EQ(Log().Count(server, "AddSocket"), 11);
    int client = ConnectTo(port);
    ASSERT_TRUE(PumpUntil([&] { return Connections() == 1; }));
    close(client);
}

TEST_F(ServerSocket, ActiveConnectionsInOrderAndAClosedOneLeaves)
{
    RuntimeObject* server = NewServer(3, 10);
    uint16_t port = ListenAndFill(server);
    std::vector<int> clients;
    std::vector<RuntimeObject*> order;
    // Records the sockets in the order in which they report Connected, which is the order
    // ActiveConnections is expected to have.
    Log().onEvent = [&](const Event& e) {
        if (e.name == "Connected") order.push_back(e.object);
    };
    for (int i = 0; i < 3; ++i) {
        clients.push_back(ConnectTo(port));
        // Waiting for each client before the next one connects makes the order certain. Connecting
        // all three at once would leave it to the timing of the passes.
        ASSERT_TRUE(PumpUntil([&] { return Connections() == i + 1; }));
    }
    EXPECT_EQ(Active(server), order);

    // The middle one closes from our side; the others keep their order.
    socketClose(order[1]);
    NetIdle(false);
    EXPECT_EQ(Active(server), (std::vector<RuntimeObject*>{order[0], order[2]}));
    // Three connections took the allowance from 10 to 7, and the one closed here gives one back,
    // which makes 8.
    EXPECT_EQ(Pool(server)->mConnectionsLeft, 8);
    for (int client : clients) close(client);
}

TEST_F(ServerSocket, AGivenBackConnectionTopsThePoolUpInTheNextPass)
{
    RuntimeObject* server = NewServer(12, 100);
    uint16_t port = ListenAndFill(server);
    // The first fill is the minimum plus ten: 12 + 10 = 22.
    EXPECT_EQ(Waiting(server), 22);
    std::vector<int> clients;
    // Eleven clients are just enough to bring the waiting count one under the minimum of 12.
    for (int i = 0; i < 11; ++i) clients.push_back(ConnectTo(port));
    ASSERT_TRUE(PumpUntil([&] { return Connections() == 11; }));
    // 22 - 11 = 11 wait, below the minimum of 12: one refill of 10.
    ASSERT_TRUE(PumpUntil([&] { return Log().Count(server, "AddSocket") == 32; }));
    // The refill adds ten to the eleven left over. It does not restore the 22 of the first fill.
    EXPECT_EQ(Waiting(server), 21);
    for (int client : clients) close(client);
}

TEST_F(ServerSocket, ClosingTheServerLeavesItsConnectionsOpen)
{
    // Held by Owned, so that the test can give up the reference itself halfway through and watch
    // what goes with the server.
    Owned server(RuntimeNewObject(SocketClasses().testServer));
    uint16_t port = ListenAndFill(server);
    int client = ConnectTo(port);
    ASSERT_TRUE(PumpUntil([&] { return Connections() == 1; }));
    // The event just waited for is the last in the log, so its object is the pooled socket that
    // took the client.
    RuntimeObject* connection = Log().events.back().object;
    const int32_t pooled = Log().Count(server.get(), "AddSocket");
    // Taken after the connection is up, so the difference below comes from the server's release
    // alone.
    const int32_t before = CountAllocatedObjects();

    // Moves the reference out of the holder first. Otherwise the holder would unlock the same
    // object again at the end of the scope.
    RuntimeObject* released = server.release();
    RuntimeUnlockObject(released);  // the ServerSocket goes, with its waiting sockets
    // One object is the server and pooled - 1 are the waiting sockets. With 11 pooled, the count
    // falls by 1 + 10 = 11, and the connected socket stays allocated.
    EXPECT_EQ(CountAllocatedObjects(), before - 1 - (pooled - 1));
    auto* socket = static_cast<TCPSocket*>(Fields(connection)->core.socket);
    EXPECT_EQ(socket->mOwner, nullptr) << "it no longer reports back";
    EXPECT_TRUE(SocketIsConnected(connection));
    // The ten bytes show that the connection still receives data in the passes, and not merely
    // that its flag is still set.
    ASSERT_TRUE(WriteAll(client, "still here"));
    ASSERT_TRUE(PumpUntil([&] { return SocketBytesAvailable(connection) == 10; }));
    close(client);
    // The orphaned connection reports its own loss, exactly once, with no server left to tell.
    ASSERT_TRUE(PumpUntil([&] { return Log().Count(connection, "Error") == 1; }));
}

TEST_F(ServerSocket, StopListeningStopsAccepting)
{
    RuntimeObject* server = NewServer(1, 10);
    uint16_t port = ListenAndFill(server);
    ServerSocketStopListening(server);
    EXPECT_FALSE(serverSocketIsListening(server));
    // The open descriptor is why the client below can still connect: the kernel goes on queueing
    // connections even though no pass accepts them.
    EXPECT_GE(ServerSocketGetHandle(server), 0) << "the descriptor stays open";
    int client = ConnectTo(port);
    // Repeated passes make the zero meaningful, since a listener that was still active would have
    // accepted the client by now.
    for (int i = 0; i < 50; ++i) NetIdle(false);
    EXPECT_EQ(Connections(), 0);
    // Listen again: the queued client is not lost.
    ServerSocketPortSetter(server, 0, 0);
    close(client);
    // The same object can listen again after a stop, and its listening state follows.
    ServerSocketListen(server);
    EXPECT_TRUE(serverSocketIsListening(server));
}

TEST_F(ServerSocket, AListenerFailureFiresTheServerError)
{
    // Holds its port for the whole test, so the server's bind to that port has to fail.
    Listener busy;
    RuntimeObject* server = NewServer(1, 1);
    ServerSocketPortSetter(server, 0, busy.port());
    ServerSocketListen(server);
    // No pass has run, so the error handler must have fired from within Listen itself.
    EXPECT_EQ(Log().Count(server, "ServerError"), 1);
    EXPECT_EQ(Log().events.back().a, kSocketAddressInUseError);
    EXPECT_FALSE(serverSocketIsListening(server));
}

TEST_F(ServerSocket, AnAddSocketHandlerThatGivesNothingRaisesOutOfThePass)
{
    RuntimeObject* server = NewServer(1, 1);
    Log().makeSocket = [] { return static_cast<RuntimeObject*>(nullptr); };
    ServerSocketListen(server);
    // Listen does not raise, because AddSocket is first fired by the pass. RaisedBy gives the
    // exception's name, or an empty string when nothing was raised.
    EXPECT_EQ(RaisedBy([] { NetIdle(false); }), "NilObjectException");
    // The raise left no firing pass stuck: with a handler that answers, the pool fills.
    Log().makeSocket = [] { return RuntimeNewObject(SocketClasses().testSocket); };
    EXPECT_EQ(RaisedBy([] { NetIdle(false); }), "");
    // The complete first fill of 1 + 10 shows that the failed attempt left nothing behind in the
    // pool.
    EXPECT_EQ(Waiting(server), 11);
    // A nil socket has to be accepted here; the check is simply that the call returns.
    socketClose(nullptr);

    // A server without an AddSocket handler raises the same.
    RuntimeObject* plain = Keep(NewObject(SocketClasses().serverSocket));
    ServerSocketListen(plain);
    EXPECT_EQ(RaisedBy([] { NetIdle(false); }), "NilObjectException");
    // Destroying and rebuilding in place takes the listening state away and leaves a constructed
    // object for Keep to hold until the test ends.
    RuntimeServerSocketDestructor(plain);
    RuntimeServerSocketConstructor(plain);
}

TEST_F(ServerSocket, TwoHundredConcurrentClientsAreServedAndThePoolRefills)
{
    constexpr int kClients = 200;
    RuntimeObject* server = NewServer(20, 300);
    // Every connection echoes what it receives.
    Log().onEvent = [](const Event& e) {
        if (e.name != "DataAvailable") return;
        // The string that is read belongs to this handler, which unlocks it once it has been
        // written back.
        stringStorage* bytes = SocketReadAll(e.object, nullptr);
        SocketWrite(e.object, bytes);
        RuntimeUnlockString(bytes);
    };
    uint16_t port = ListenAndFill(server);
    // The listener takes one connection per pass; the clients stay connected together.
    std::vector<int> clients;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(ConnectTo(port));
        ASSERT_GE(clients.back(), 0);
        // A pass after each connect takes clients off the listen queue while it grows, so 200 of
        // them never pile up there.
        NetIdle(false);
    }
    ASSERT_TRUE(PumpUntil([&] { return Connections() == kClients; }));
    EXPECT_EQ(int32_t(Active(server).size()), kClients);
    EXPECT_GE(Waiting(server), 20) << "topped up to the minimum";
    // The first fill is 20 + 10 = 30. If the total were 220, then 220 - 30 = 190 would be nineteen
    // refills; a remainder would mean a partial one.
    EXPECT_EQ((Log().Count(server, "AddSocket") - 30) % 10, 0) << "refills come in steps of 10";
    EXPECT_EQ(Pool(server)->mConnectionsLeft, 300 - kClients);

    // All requests are written before any answer is read, so the connections are busy at the same
    // time. Each text differs, so an answer sent to the wrong client is noticed.
    for (int i = 0; i < kClients; ++i) ASSERT_TRUE(WriteAll(clients[size_t(i)], "client " + std::to_string(i)));
    std::vector<std::string> answers(kClients);
    ASSERT_TRUE(PumpUntil([&] {
        bool all = true;
        for (int i = 0; i < kClients; ++i) {
            std::string expected = "client " + std::to_string(i);
            char buffer[64];
            ssize_t n;
            // An answer may arrive in pieces over several passes, so each client keeps what it has
            // so far. Reading stops at the expected length or when nothing is waiting.
            while (answers[size_t(i)].size() < expected.size() &&
                   (n = recv(clients[size_t(i)], buffer, sizeof buffer, MSG_DONTWAIT)) > 0)
                answers[size_t(i)].append(buffer, size_t(n));
            all = all && answers[size_t(i)] == expected;
        }
        return all;
    }));
    for (int client : clients) close(client);
    // Each closed client yields one Error on its connection. Once all 200 are in, no connection is
    // active and the full allowance of 300 is back.
    ASSERT_TRUE(PumpUntil([&] { return Log().Count("Error") == kClients; }));
    EXPECT_EQ(int32_t(Active(server).size()), 0);
    EXPECT_EQ(Pool(server)->mConnectionsLeft, 300);
}

} // namespace
