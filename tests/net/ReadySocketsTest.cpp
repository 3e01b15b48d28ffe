// The polling pass over the sockets that have work against a pass over every
// listed socket: the same scripted mix of readiness, sends, errors, closes,
// frees and re-opens, over stream and datagram sockets and over a
// ServerSocket's pool, gives the same events in the same order, and idle
// sockets leave the set. Also: a socket made ready from a handler, one freed
// while in the set, and name lookups answered on their own threads.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <ombrix/net.h>
#include <ombrix/strings.h>

#include "NetTestSupport.h"
#include "net/ReadySockets.h"
#include "net/SocketCore.h"
#include "net/TCPSocket.h"
#include "net/UDPSocket.h"

namespace {

using nettest::ListedPair;

// The passes of a script run either way.
enum class Walk { ReadySet, Full };

class ReadySockets : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(NetInit(), 0);
        if (gSocketList().size() != 0) GTEST_SKIP() << "another test left a socket listed";
    }
    void TearDown() override { SetFullSocketWalk(false); }
};

// A plain datagram socket that sends to loopback ports.
struct DatagramSender {
    int descriptor = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ~DatagramSender() { close(descriptor); }
    void SendTo(int32_t port, const std::string& bytes) const
    {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(uint16_t(port));
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        sendto(descriptor, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
};

// One run of the script: stream sockets over socket pairs and datagram
// sockets, interleaved in registration order, whose handlers also act on
// other sockets as the seeded draws say. Answers the log of every event and
// every pass's result.
class Script final : public TCPSocketDelegate, public UDPSocketDelegate {
public:
    static constexpr int kStreams = 24;
    static constexpr int kDatagrams = 6;
    static constexpr int kPasses = 60;

    explicit Script(uint32_t seed) : mDraw(seed) {}

    std::vector<std::string> Run(Walk walk)
    {
        const bool oldWalk = SetFullSocketWalk(walk == Walk::Full);
        for (int i = 0; i < kStreams + kDatagrams; ++i) {
            if (i % 5 == 4) {
                mDatagrams.emplace_back(CreateUDPSocket(nullptr, this));
                mDatagrams.back()->Open(0);
                mDatagramPorts.push_back(mDatagrams.back()->ActualPortBoundTo());
            } else {
                mStreams.push_back(std::make_unique<ListedPair>(this));
            }
        }
        for (int pass = 0; pass < kPasses; ++pass) {
            Drive(pass);
            const bool pending = NetIdle(false);
            Note("pass " + std::to_string(pass) + (pending ? " pending" : ""));
            if (walk == Walk::ReadySet) {
                EXPECT_LE(ReadySocketCount(), int32_t(gSocketList().size())) << "only listed sockets are in the set";
            }
        }
        // Quiet now: the passes deliver what is left (a datagram socket fires
        // one event a pass, and its echoes may run on), and then nothing has work.
        for (int pass = 0; pass < 20; ++pass) {
            DrainPeers();
            NetIdle(false);
        }
        if (walk == Walk::ReadySet) {
            EXPECT_EQ(ReadySocketCount(), 0) << "idle sockets leave the set";
        }
        mStreams.clear();
        mDatagrams.clear();
        SetFullSocketWalk(oldWalk);
        return mLog;
    }

private:
    int Draw(int n) { return int(mDraw() % uint32_t(n)); }

    void Note(const std::string& line) { mLog.push_back(line); }

    int IndexOf(TCPSocket* socket) const
    {
        for (size_t i = 0; i < mStreams.size(); ++i)
            if (mStreams[i] && mStreams[i]->socket() == socket) return int(i);
        return -1;
    }

    int IndexOf(UDPSocket* socket) const
    {
        for (size_t i = 0; i < mDatagrams.size(); ++i)
            if (mDatagrams[i].get() == socket) return int(i);
        return -1;
    }

    // The peers take what was sent to them, so that nothing fills up.
    void DrainPeers()
    {
        char buffer[4096];
        for (auto& stream : mStreams)
            if (stream && stream->peer() >= 0)
                while (read(stream->peer(), buffer, sizeof buffer) > 0) {
                }
    }

    // Between passes: peers write, close, and sockets queue bytes.
    void Drive(int pass)
    {
        DrainPeers();
        for (size_t i = 0; i < mStreams.size(); ++i) {
            ListedPair* stream = mStreams[i].get();
            if (!stream || stream->peer() < 0) continue;
            switch (Draw(12)) {
            case 0:
            case 1:
            case 2: {
                std::string bytes(size_t(1 + Draw(300)), char('a' + i % 26));
                // Refused once the socket is closed (its descriptor went).
                send(stream->peer(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
                break;
            }
            case 3:
                if (pass > 10 && Draw(4) == 0) {
                    // The peer leaves: the socket's Error comes in the next pass.
                    stream->ClosePeer();
                }
                break;
            case 4:
                (*stream)->SendData(std::string(size_t(1 + Draw(500)), 'x'));
                break;
            default:
                break;  // idle
            }
        }
        for (size_t i = 0; i < mDatagrams.size(); ++i)
            if (Draw(4) == 0) {
                mSender.SendTo(mDatagramPorts[i], "datagram " + std::to_string(i));
                mInFlight[i] = true;
            }
        // Loopback delivers at once; waited for all the same, so that each
        // pass finds the same datagrams whichever way it walks.
        for (size_t i = 0; i < mDatagrams.size(); ++i) {
            if (!mInFlight[i]) continue;
            pollfd set{int(mDatagrams[i]->GetHandle()), POLLIN, 0};
            if (set.fd >= 0 && poll(&set, 1, 5000) != 1) ADD_FAILURE() << "a datagram did not arrive";
            mInFlight[i] = false;
        }
    }

    // What a handler does besides recording: acts on another socket.
    void Act(int self)
    {
        if (mStreams.empty()) return;
        const int other = Draw(int(mStreams.size()));
        if (other == self || !mStreams[size_t(other)]) return;
        ListedPair& target = *mStreams[size_t(other)];
        switch (Draw(16)) {
        case 0:
            // Ready from a handler: bytes queued on an older or a newer socket.
            target->SendData(std::string(size_t(1 + Draw(100)), 'h'));
            break;
        case 1:
            // Readable after the pass asked: its step in this pass does not see it.
            if (target.peer() >= 0) send(target.peer(), "late", 4, MSG_NOSIGNAL);
            break;
        case 2:
            // Closed while it may be in the set.
            target->Shutdown(false);
            break;
        case 3:
            // Freed while it may be in the set.
            Note("free " + std::to_string(other));
            mStreams[size_t(other)].reset();
            break;
        case 4:
            // Listed again, on a new pair: it gets its steps from the next pass.
            if (!target->IsListed()) {
                Note("reopen " + std::to_string(other));
                mStreams[size_t(other)] = std::make_unique<ListedPair>(this);
            }
            break;
        default:
            break;
        }
    }

    void SocketConnected(TCPSocket* socket) override { Note("connected " + std::to_string(IndexOf(socket))); }
    void SocketDataReceived(TCPSocket* socket) override
    {
        std::string bytes;
        socket->ReadDataAll(bytes);
        const int self = IndexOf(socket);
        Note("data " + std::to_string(self) + " " + std::to_string(bytes.size()));
        Act(self);
    }
    void SocketSendComplete(TCPSocket* socket) override
    {
        const int self = IndexOf(socket);
        Note("complete " + std::to_string(self));
        Act(self);
    }
    void SocketError(TCPSocket* socket, long code) override
    {
        Note("error " + std::to_string(IndexOf(socket)) + " " + std::to_string(code));
    }
    void SocketSendProgress(TCPSocket* socket, unsigned long sent, unsigned long left) override
    {
        Note("progress " + std::to_string(IndexOf(socket)) + " " + std::to_string(sent) + " " + std::to_string(left));
    }
    void DataReceived(UDPSocket* socket) override
    {
        const int self = IndexOf(socket);
        std::unique_ptr<Datagram> datagram = socket->Read();
        Note("datagram " + std::to_string(self) + " " + (datagram ? datagram->data : "none"));
        // A reply to itself: sent now, its SendComplete fires in a later pass.
        if (Draw(3) == 0) {
            auto reply = std::make_unique<Datagram>();
            reply->address = "127.0.0.1";
            reply->port = mDatagramPorts[size_t(self)];
            reply->data = "echo";
            socket->Send(std::move(reply));
            mInFlight[size_t(self)] = true;
        }
    }
    void SendComplete(UDPSocket* socket) override { Note("sent " + std::to_string(IndexOf(socket))); }
    void Error(UDPSocket* socket, long code) override
    {
        Note("udp error " + std::to_string(IndexOf(socket)) + " " + std::to_string(code));
    }

    std::mt19937 mDraw;
    std::vector<std::string> mLog;
    std::vector<std::unique_ptr<ListedPair>> mStreams;
    std::vector<std::unique_ptr<UDPSocketPosix>> mDatagrams;
    std::vector<int32_t> mDatagramPorts;
    bool mInFlight[kDatagrams] = {};
    DatagramSender mSender;
};

TEST_F(ReadySockets, TheReadySetGivesTheEventsOfAWalkOverEverySocketInTheSameOrder)
{
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::vector<std::string> full = Script(seed).Run(Walk::Full);
        std::vector<std::string> ready = Script(seed).Run(Walk::ReadySet);
        ASSERT_GT(full.size(), size_t(Script::kPasses) * 2) << "the script does something";
        EXPECT_EQ(ready, full);
        EXPECT_EQ(gSocketList().size(), 0u);
    }
}

// Records the events of the sockets it is given, by their names.
struct Recorder final : TCPSocketDelegate {
    std::vector<std::pair<TCPSocket*, std::string>> names;
    std::vector<std::string> log;
    std::function<void(TCPSocket*)> onData;
    void Name(TCPSocket* socket, std::string name) { names.emplace_back(socket, std::move(name)); }
    std::string NameOf(TCPSocket* socket) const
    {
        for (const auto& [known, name] : names)
            if (known == socket) return name;
        return "?";
    }
    void SocketConnected(TCPSocket* socket) override { log.push_back("connected " + NameOf(socket)); }
    void SocketDataReceived(TCPSocket* socket) override
    {
        std::string bytes;
        socket->ReadDataAll(bytes);
        log.push_back("data " + NameOf(socket));
        if (onData) onData(socket);
    }
    void SocketSendComplete(TCPSocket* socket) override { log.push_back("complete " + NameOf(socket)); }
    void SocketSendProgress(TCPSocket* socket, unsigned long, unsigned long) override
    {
        log.push_back("progress " + NameOf(socket));
    }
    void SocketError(TCPSocket* socket, long) override { log.push_back("error " + NameOf(socket)); }
    // The events of one pass.
    std::vector<std::string> Pass()
    {
        log.clear();
        NetIdle(false);
        return log;
    }
};

using Events = std::vector<std::string>;

TEST_F(ReadySockets, IdleSocketsLeaveTheSetAndAReadyOneIsSteppedAlone)
{
    Recorder recorder;
    std::vector<std::unique_ptr<ListedPair>> pairs;
    for (int i = 0; i < 100; ++i) {
        pairs.push_back(std::make_unique<ListedPair>(&recorder));
        recorder.Name(pairs.back()->socket(), std::to_string(i));
    }
    EXPECT_EQ(ReadySocketCount(), 100) << "a socket listed or given a descriptor has its first step to come";
    EXPECT_EQ(recorder.Pass(), Events{});
    EXPECT_EQ(ReadySocketCount(), 0);
    ASSERT_EQ(write(pairs[37]->peer(), "x", 1), 1);
    ASSERT_EQ(write(pairs[5]->peer(), "y", 1), 1);
    EXPECT_EQ(recorder.Pass(), (Events{"data 37", "data 5"})) << "newest first";
    EXPECT_EQ(ReadySocketCount(), 0);
    (*pairs[80])->SendData("bytes");
    EXPECT_EQ(ReadySocketCount(), 1) << "bytes to send";
    EXPECT_EQ(recorder.Pass(), Events{"progress 80"});
    EXPECT_EQ(ReadySocketCount(), 1) << "its send complete is for the next pass";
    EXPECT_EQ(recorder.Pass(), Events{"complete 80"});
    EXPECT_EQ(ReadySocketCount(), 0);
    pairs[12]->ClosePeer();
    EXPECT_EQ(recorder.Pass(), Events{"error 12"});
    EXPECT_FALSE((*pairs[12])->IsListed());
    EXPECT_EQ(ReadySocketCount(), 0);
}

// Three sockets, oldest first; the middle one's data handler queues bytes on
// the other two. The older one is stepped later in the same pass, the newer
// one only in the next, as in a walk over the whole list.
Events ReadiedFromAHandler(Walk walk)
{
    const bool old = SetFullSocketWalk(walk == Walk::Full);
    Recorder recorder;
    ListedPair a(&recorder), b(&recorder), c(&recorder);
    recorder.Name(a.socket(), "a");
    recorder.Name(b.socket(), "b");
    recorder.Name(c.socket(), "c");
    recorder.Pass();
    recorder.onData = [&](TCPSocket* socket) {
        if (socket != b.socket()) return;
        a->SendData("to a");
        c->SendData("to c");
    };
    if (write(b.peer(), "go", 2) != 2) ADD_FAILURE();
    Events events;
    for (int pass = 0; pass < 4; ++pass) {
        for (const std::string& event : recorder.Pass()) events.push_back(event);
        events.push_back("|");
    }
    SetFullSocketWalk(old);
    return events;
}

TEST_F(ReadySockets, ASocketReadiedFromAHandlerIsSteppedWhereAWalkWouldStepIt)
{
    const Events expected{"data b",     "progress a", "|", "progress c", "complete a", "|",
                          "complete c", "|",          "|"};
    EXPECT_EQ(ReadiedFromAHandler(Walk::Full), expected);
    EXPECT_EQ(ReadiedFromAHandler(Walk::ReadySet), expected);
    EXPECT_EQ(ReadySocketCount(), 0);
}

TEST_F(ReadySockets, ASocketFreedOrClosedWhileInTheSetIsNotStepped)
{
    Recorder recorder;
    auto older = std::make_unique<ListedPair>(&recorder);
    auto closed = std::make_unique<ListedPair>(&recorder);
    ListedPair newer(&recorder);
    recorder.Name(older->socket(), "older");
    recorder.Name(closed->socket(), "closed");
    recorder.Name(newer.socket(), "newer");
    recorder.Pass();
    // All three readable: the newest is stepped first and frees the oldest
    // and closes the middle one, both in the set by now.
    for (ListedPair* pair : {older.get(), closed.get(), &newer})
        ASSERT_EQ(write(pair->peer(), "z", 1), 1);
    recorder.onData = [&](TCPSocket* socket) {
        if (socket != newer.socket()) return;
        older.reset();
        (*closed)->Shutdown(false);
    };
    EXPECT_EQ(recorder.Pass(), Events{"data newer"});
    EXPECT_EQ(gSocketList().size(), 1u);
    EXPECT_EQ(ReadySocketCount(), 0);
    EXPECT_EQ(recorder.Pass(), Events{});
}

TEST_F(ReadySockets, NamesLookedUpOnOtherThreadsConnectTheirSocketsAmongIdleOnes)
{
    Recorder recorder;
    std::vector<std::unique_ptr<ListedPair>> idle;
    for (int i = 0; i < 50; ++i) idle.push_back(std::make_unique<ListedPair>(&recorder));
    nettest::Listener listener(16);
    std::vector<std::unique_ptr<TCPSocketPosix>> byName;
    for (int i = 0; i < 4; ++i) {
        byName.emplace_back(CreateTCPSocket(nullptr, &recorder));
        recorder.Name(byName.back().get(), "named " + std::to_string(i));
        byName.back()->Connect("localhost", listener.port());
    }
    EXPECT_TRUE(nettest::PumpUntil([&] {
        for (auto& socket : byName)
            if (!socket->IsConnected()) return false;
        return true;
    }));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::count(recorder.log.begin(), recorder.log.end(), "connected named " + std::to_string(i)), 1);
    recorder.Pass();
    recorder.Pass();
    EXPECT_EQ(ReadySocketCount(), 0) << "connected and idle, the named ones leave the set too";
    std::vector<int> accepted;
    for (int i = 0; i < 4; ++i) accepted.push_back(listener.Accept());
    for (int descriptor : accepted) close(descriptor);
}

// A ServerSocket and its pool under the same comparison: clients connect,
// write and leave as the draws say, and the handlers answer some of them.
// Loopback TCP may finish its work on another CPU a little later, so before
// each pass the script waits until the kernel shows what it did.
class ReadyServer : public nettest::SocketTest {
protected:
    std::vector<std::string> Serve(Walk walk, uint32_t seed)
    {
        const bool oldWalk = SetFullSocketWalk(walk == Walk::Full);
        std::mt19937 draw(seed);
        std::vector<RuntimeObject*> seen;
        auto index = [&](RuntimeObject* object) {
            auto at = std::find(seen.begin(), seen.end(), object);
            if (at != seen.end()) return int(at - seen.begin());
            seen.push_back(object);
            return int(seen.size() - 1);
        };
        nettest::Log().Clear();
        RuntimeObject* server = NewServer(2, 30);
        index(server);
        // Every socket the pool asks for is kept for the test, so that no
        // object of one run takes the address of an earlier one.
        nettest::Log().makeSocket = [&] {
            RuntimeObject* socket = RuntimeNewObject(nettest::SocketClasses().testSocket);
            RuntimeLockObject(socket);
            Keep(nettest::Owned(socket));
            index(socket);
            return socket;
        };
        ServerSocketListen(server);
        const uint16_t port = uint16_t(ServerSocketPortGetter(server));
        nettest::Log().onEvent = [&](const nettest::Event& event) {
            if (event.name != "DataAvailable") return;
            nettest::Take(SocketReadAll(event.object, nullptr));
            if (draw() % 2 == 0) {
                stringStorage* answer = StringFromCString("answer");
                SocketWrite(event.object, answer);
                RuntimeUnlockString(answer);
            }
        };
        std::vector<int> clients;
        std::vector<int> settle;  // what the next pass must find ready
        for (int pass = 0; pass < 40; ++pass) {
            settle.clear();
            if (draw() % 4 == 0 && clients.size() < 20) {
                clients.push_back(nettest::ConnectTo(port));
                settle.push_back(int(nettest::ServerFields(server)->core.socket->GetHandle()));
            }
            for (int& client : clients) {
                if (client < 0) continue;
                char buffer[4096];
                while (recv(client, buffer, sizeof buffer, MSG_DONTWAIT) > 0) {
                }
                const uint32_t what = draw() % 8;
                const int served = ServedBy(client);
                if (served < 0 || what > 1 || (what == 1 && pass <= 8)) continue;
                settle.push_back(served);
                if (what == 0) {
                    send(client, "hello", 5, MSG_NOSIGNAL);
                } else {
                    close(client);
                    client = -1;
                }
            }
            for (int descriptor : settle) {
                pollfd set{descriptor, POLLIN, 0};
                if (poll(&set, 1, 5000) != 1) ADD_FAILURE() << "the kernel did not show it";
            }
            NetIdle(false);
        }
        for (int pass = 0; pass < 5; ++pass) NetIdle(false);
        std::vector<std::string> log;
        for (const nettest::Event& event : nettest::Log().events)
            log.push_back(event.name + " " + std::to_string(index(event.object)) + " " + std::to_string(event.a) + " " +
                          std::to_string(event.b));
        if (walk == Walk::ReadySet) {
            EXPECT_EQ(ReadySocketCount(), 0) << "waiting and idle connections leave the set";
        }
        for (int client : clients)
            if (client >= 0) close(client);
        CloseListed();
        nettest::Log().Clear();
        SetFullSocketWalk(oldWalk);
        return log;
    }

    // The listed socket serving the client (the one whose peer is its port), -1 when none.
    static int ServedBy(int client)
    {
        sockaddr_in own{};
        socklen_t length = sizeof own;
        if (getsockname(client, reinterpret_cast<sockaddr*>(&own), &length) != 0) return -1;
        for (uint32_t i = 0; i < gSocketList().size(); ++i) {
            int descriptor = int(gSocketList()[i]->GetHandle());
            sockaddr_in peer{};
            length = sizeof peer;
            if (descriptor >= 0 && getpeername(descriptor, reinterpret_cast<sockaddr*>(&peer), &length) == 0 &&
                peer.sin_port == own.sin_port)
                return descriptor;
        }
        return -1;
    }

    static void CloseListed()
    {
        while (gSocketList().size() > 0) {
            SocketCore* socket = gSocketList()[gSocketList().size() - 1];
            RuntimeObject* object = socket->ControlObject();
            RuntimeLockObject(object);
            socketClose(object);
            RuntimeUnlockObject(object);
        }
    }
};

TEST_F(ReadyServer, ThePoolsConnectionsGetTheEventsOfAWalkOverEverySocket)
{
    for (uint32_t seed : {11u, 12u, 13u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::vector<std::string> full = Serve(Walk::Full, seed);
        std::vector<std::string> ready = Serve(Walk::ReadySet, seed);
        ASSERT_GT(std::count_if(full.begin(), full.end(),
                                [](const std::string& line) { return line.rfind("Connected", 0) == 0; }),
                  3)
            << "clients came";
        EXPECT_EQ(ready, full);
    }
}

} // namespace
