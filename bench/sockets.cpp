// Sockets through the polling pass against plain BSD sockets doing the same
// job: loopback throughput of a TCPSocket (receiving and sending) against
// blocking recv/send, the cost of one polling pass over idle sockets
// against one epoll_wait over their descriptors, connections taken
// through a ServerSocket against a bare accept loop, and datagram round
// trips through a UDPSocket against sendto/recvfrom.
#include <benchmark/benchmark.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <ombrix/exceptions.h>
#include <ombrix/net.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/services/SystemClasses.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/IntrinsicClasses.h"
#include "net/NetPollSet.h"
#include "net/SocketClasses.h"
#include "net/SocketCore.h"
#include "net/TCPSocket.h"
#include "net/UDPSocket.h"

namespace {

// Bytes moved in one iteration of each throughput benchmark: 67,108,864, or 64 chunks of a
// megabyte.
constexpr size_t kTransfer = 64 * 1024 * 1024;

// ---- plain loopback sockets ----

struct Listening {
    int descriptor = -1;
    uint16_t port = 0;
    // No port is set in the address, so bind gets port 0 and the kernel picks a free one.
    // Benchmarks therefore need no fixed port and cannot collide over one.
    explicit Listening(int backlog = 128)
    {
        descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(descriptor, backlog);
        socklen_t length = sizeof address;
        // The chosen port is known only after bind, so it is read back here and turned to host
        // order for Connect.
        getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~Listening() { close(descriptor); }
};

// Takes the port in host order and returns a blocking descriptor that the caller closes. The
// kernel completes the handshake from the listener's backlog, so this returns before anyone
// accepts, and one thread can connect first and accept afterwards.
int Connect(uint16_t port)
{
    int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address);
    return descriptor;
}

// A connected pair: the first end for our side or the reference, the second for the peer thread.
std::pair<int, int> ConnectedPair()
{
    // The listener closes when this function returns; the accepted connection does not depend on
    // it and lives on.
    Listening listening;
    int one = Connect(listening.port);
    int other = accept4(listening.descriptor, nullptr, nullptr, SOCK_CLOEXEC);
    return {one, other};
}

// Blocks until total bytes are handed to the kernel, or stops early when the connection fails. It
// fills the socket's buffer, so somebody else has to be receiving meanwhile.
void SendAll(int descriptor, size_t total)
{
    std::vector<char> buffer(1 << 20, 'x');
    size_t done = 0;
    while (done < total) {
        // The last piece is cut to what remains. MSG_NOSIGNAL makes a departed peer an error
        // return instead of a SIGPIPE that would end the process.
        ssize_t n = send(descriptor, buffer.data(), std::min(buffer.size(), total - done), MSG_NOSIGNAL);
        if (n <= 0) return;
        done += size_t(n);
    }
}

void ReceiveAll(int descriptor, size_t total)
{
    std::vector<char> buffer(1 << 20);
    size_t done = 0;
    while (done < total) {
        ssize_t n = recv(descriptor, buffer.data(), buffer.size(), 0);
        // Zero means the peer has closed, negative an error; both end the loop before total is
        // reached.
        if (n <= 0) return;
        done += size_t(n);
    }
}

// Polling passes until the condition holds, sleeping on the polling set
// while nothing is ready, as an event loop does.
template <class Done>
void Pump(Done done)
{
    // The condition is called repeatedly and may do work of its own, as the sending benchmark's
    // does.
    while (!done()) {
        NetIdle(false);
        // Tested again right after the pass, because the pass may just have fulfilled it; going
        // straight to poll could then sleep for up to 100 ms with nothing left to wait for.
        if (done()) return;
        pollfd set{NetPollingDescriptor(), POLLIN, 0};
        // The timeout bounds the sleep, so the condition is looked at again even if no descriptor
        // wakes the set.
        poll(&set, 1, 100);
    }
}

// A delegate that takes the bytes as they arrive.
struct Sink final : TCPSocketDelegate {
    // Running total that the receiving benchmark's Pump compares with kTransfer.
    size_t received = 0;
    std::string scratch;
    void SocketDataReceived(TCPSocket* socket) override
    {
        socket->ReadDataAll(scratch);
        received += scratch.size();
        // Emptied after counting, so that the next event adds only its own bytes to the total.
        scratch.clear();
    }
};

// ---- throughput ----

void BM_LoopbackReceive64MB_Ours(benchmark::State& state)
{
    NetInit();
    for (auto _ : state) {
        Listening listening;
        // Declared before the socket that points to it, so it is destroyed after it.
        Sink sink;
        std::unique_ptr<TCPSocketPosix> socket(CreateTCPSocket(nullptr, &sink));
        socket->Connect("127.0.0.1", listening.port);
        // This accept blocks the only thread that runs polling passes, so the call to Connect must
        // already have started the handshake by itself.
        int peer = accept4(listening.descriptor, nullptr, nullptr, SOCK_CLOEXEC);
        Pump([&] { return socket->IsConnected(); });
        // The peer sends from its own thread: 64 MB does not fit in the kernel's buffers, and this
        // thread has to keep pumping to drain them.
        std::thread sender([peer] { SendAll(peer, kTransfer); });
        Pump([&] { return sink.received >= kTransfer; });
        // Joined before the close, since the thread is still using the descriptor until then.
        sender.join();
        close(peer);
        socket->Shutdown(false);
    }
    state.SetBytesProcessed(int64_t(state.iterations() * kTransfer));
}
BENCHMARK(BM_LoopbackReceive64MB_Ours)->Unit(benchmark::kMillisecond);

void BM_LoopbackReceive64MB_Ref(benchmark::State& state)
{
    for (auto _ : state) {
        auto [ours, peer] = ConnectedPair();
        // The init capture makes a plain copy of the structured binding, which a lambda could not
        // capture by name before C++20.
        std::thread sender([peer = peer] { SendAll(peer, kTransfer); });
        ReceiveAll(ours, kTransfer);
        sender.join();
        close(peer);
        close(ours);
    }
    state.SetBytesProcessed(int64_t(state.iterations() * kTransfer));
}
BENCHMARK(BM_LoopbackReceive64MB_Ref)->Unit(benchmark::kMillisecond);

// Write queues the application's bytes (one copy the reference does not
// make): that copy is most of the difference.
void BM_LoopbackSend64MB_Ours(benchmark::State& state)
{
    NetInit();
    const std::string chunk(1 << 20, 'x');
    for (auto _ : state) {
        Listening listening;
        TCPSocketDelegate quiet;
        std::unique_ptr<TCPSocketPosix> socket(CreateTCPSocket(nullptr, &quiet));
        socket->Connect("127.0.0.1", listening.port);
        int peer = accept4(listening.descriptor, nullptr, nullptr, SOCK_CLOEXEC);
        Pump([&] { return socket->IsConnected(); });
        std::thread receiver([peer] { ReceiveAll(peer, kTransfer); });
        // Written as an application writes: a megabyte at a time, kept ahead of the kernel.
        size_t written = 0;
        // The condition does the writing. It tops up the queue while less than 4 MB waits, so a
        // megabyte chunk can take it to just under 5 MB, and it stops after 64 chunks, exactly
        // kTransfer.
        Pump([&] {
            while (written < kTransfer && socket->BytesLeftToSend() < int32_t(4 * chunk.size())) {
                socket->SendData(chunk);
                written += chunk.size();
            }
            // Having written everything is not enough: passes must go on until the queue is empty,
            // or the receiver would wait for bytes that never leave.
            return written >= kTransfer && socket->BytesLeftToSend() == 0;
        });
        // The receiver ends after counting kTransfer bytes, so the timing covers their arrival and
        // not only their sending.
        receiver.join();
        close(peer);
        socket->Shutdown(false);
    }
    state.SetBytesProcessed(int64_t(state.iterations() * kTransfer));
}
BENCHMARK(BM_LoopbackSend64MB_Ours)->Unit(benchmark::kMillisecond);

void BM_LoopbackSend64MB_Ref(benchmark::State& state)
{
    for (auto _ : state) {
        auto [ours, peer] = ConnectedPair();
        std::thread receiver([peer = peer] { ReceiveAll(peer, kTransfer); });
        // Sending happens on this thread and receiving on the other, the reverse of the receive
        // benchmark.
        SendAll(ours, kTransfer);
        receiver.join();
        close(peer);
        close(ours);
    }
    state.SetBytesProcessed(int64_t(state.iterations() * kTransfer));
}
BENCHMARK(BM_LoopbackSend64MB_Ref)->Unit(benchmark::kMillisecond);

// ---- one pass over idle sockets ----
// The pass asks the kernel once (one epoll_wait, as the reference) and
// steps only the sockets that have work: idle ones cost it nothing, so the
// rows do not grow with their number.

void BM_IdlePass_Ours(benchmark::State& state)
{
    NetInit();
    const int n = int(state.range(0));
    TCPSocketDelegate quiet;
    std::vector<std::unique_ptr<TCPSocketPosix>> sockets;
    std::vector<int> peers;
    for (int i = 0; i < n; ++i) {
        int pair[2];
        socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair);
        sockets.emplace_back(CreateTCPSocket(nullptr, &quiet));
        // The qualified name calls TCPSocket's own Connect, past any override in TCPSocketPosix.
        // The connected descriptor comes from AdoptDescriptor on the next line.
        sockets.back()->TCPSocket::Connect(std::string(), 0);
        // Only the far end is kept in peers; this end is left to the socket, and the clean-up
        // closes just the peers itself.
        sockets.back()->AdoptDescriptor(pair[0]);
        peers.push_back(pair[1]);
    }
    // One pass before the timing, so that whatever the first pass does for new sockets is not
    // measured.
    NetIdle(false);
    for (auto _ : state) benchmark::DoNotOptimize(NetIdle(false));
    for (auto& socket : sockets) socket->Shutdown(false);
    for (int peer : peers) close(peer);
}
// Each socket takes two descriptors, so the largest run holds 2000 open at once, which the process
// limit has to allow.
BENCHMARK(BM_IdlePass_Ours)->Arg(1)->Arg(100)->Arg(1000);

void BM_IdlePass_Ref(benchmark::State& state)
{
    const int n = int(state.range(0));
    int set = epoll_create1(EPOLL_CLOEXEC);
    std::vector<int> descriptors;
    for (int i = 0; i < n; ++i) {
        int pair[2];
        socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair);
        epoll_event event{};
        event.events = EPOLLIN | EPOLLPRI;
        event.data.fd = pair[0];
        epoll_ctl(set, EPOLL_CTL_ADD, pair[0], &event);
        descriptors.push_back(pair[0]);
        descriptors.push_back(pair[1]);
    }
    // Room for one more than n; epoll_wait demands a maximum above zero.
    std::vector<epoll_event> events(size_t(n) + 1);
    // A timeout of 0 returns at once, and as nothing is ever written to the pairs, no event is
    // reported.
    for (auto _ : state) benchmark::DoNotOptimize(epoll_wait(set, events.data(), int(events.size()), 0));
    for (int descriptor : descriptors) close(descriptor);
    close(set);
}
BENCHMARK(BM_IdlePass_Ref)->Arg(1)->Arg(100)->Arg(1000);

// ---- connections accepted through a ServerSocket ----

int gConnected = 0;
// Set by ServerClass, which must therefore run before a server asks NewConnection for a socket.
RuntimeClass* gConnectionClass = nullptr;

void CountConnected(RuntimeObject*) { ++gConnected; }
// Handler for the server's AddSocket event. It supplies objects of the class whose Connected event
// is CountConnected, which is how accepted connections come to be counted.
RuntimeObject* NewConnection(RuntimeObject*) { return RuntimeNewObject(gConnectionClass); }

// Makes a class with the base's method, event and property counts and its instance size, then
// points the named event at handler. A name that matches no event changes nothing and is not
// reported.
RuntimeClass* Subclass(const char* name, RuntimeClass* base, const char* event, RuntimeCode handler)
{
    RuntimeClass* cls = RuntimeNewClass(base, base->methods.count, base->interfaceCount, base->events.count, 0,
                                        base->properties.count, 0);
    cls->name = StringFromCString(name);
    cls->instanceSize = base->instanceSize;
    for (int32_t i = 0; i < cls->events.count; ++i)
        if (std::string(StringToCString(cls->events.entries[i].name)) == event) cls->events.entries[i].vector = handler;
    return cls;
}

RuntimeClass* ServerClass()
{
    static RuntimeClass* server = [] {
        // The definitions have to be registered before the two LookupObjectDefinition calls below
        // can use them as base classes.
        for (ObjectDefinition* definition : {ObjectClass(), NetworkInterfaceClass(), SocketCoreClass(),
                                             TCPSocketClass(), ServerSocketClass()}) {
            addIntrinsicClass(definition);
            PluginLookupObjectDefinition(definition);
        }
        gConnectionClass = Subclass("BenchConnection", LookupObjectDefinition(TCPSocketClass()), "Connected",
                                    reinterpret_cast<RuntimeCode>(&CountConnected));
        return Subclass("BenchServer", LookupObjectDefinition(ServerSocketClass()), "AddSocket",
                        reinterpret_cast<RuntimeCode>(&NewConnection));
    }();
    return server;
}

void BM_AcceptConnection_Ours(benchmark::State& state)
{
    NetInit();
    RuntimeObject* server = RuntimeNewObject(ServerClass());
    ServerSocketSetMinSockets(server, 0, 64);
    ServerSocketSetMaxSockets(server, 0, 1 << 20);
    ServerSocketListen(server);
    NetIdle(false);
    const uint16_t port = uint16_t(ServerSocketPortGetter(server));
    for (auto _ : state) {
        // The counter is not reset between runs, so each wait compares with its value just before
        // connecting.
        const int before = gConnected;
        int client = Connect(port);
        Pump([&] { return gConnected > before; });
        close(client);
    }
    // The closed connections go as the passes see their peers leave.
    RuntimeUnlockObject(server);
    // Gives the passes up to 100 chances to retire connections whose clients have closed. Whatever
    // is left is closed by hand below, so that later benchmarks do not poll leftover sockets.
    for (int i = 0; i < 100 && gSocketList().size() > 0; ++i) NetIdle(false);
    while (gSocketList().size() > 0) {
        // Takes the last entry anew each time, because the list shrinks as sockets close; an index
        // kept across socketClose could go stale.
        SocketCore* socket = gSocketList()[gSocketList().size() - 1];
        socketClose(socket->ControlObject());
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_AcceptConnection_Ours);

void BM_AcceptConnection_Ref(benchmark::State& state)
{
    Listening listening(64);
    for (auto _ : state) {
        int client = Connect(listening.port);
        int accepted = accept4(listening.descriptor, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        close(client);
        close(accepted);
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_AcceptConnection_Ref);

// ---- datagrams ----

int BoundDatagramSocket(uint16_t* port)
{
    int descriptor = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Bound to port 0, so the kernel chooses; getsockname then reports the port that the sender
    // needs.
    bind(descriptor, reinterpret_cast<sockaddr*>(&local), sizeof local);
    socklen_t length = sizeof local;
    getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &length);
    *port = ntohs(local.sin_port);
    return descriptor;
}

// The peer of a round trip: takes one datagram and sends it back.
void Bounce(int peer)
{
    char buffer[2048];
    sockaddr_in from{};
    socklen_t length = sizeof from;
    // Blocks until a datagram arrives, so it must already have been sent. The address filled in
    // here is where the reply goes.
    ssize_t n = recvfrom(peer, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
    if (n >= 0) sendto(peer, buffer, size_t(n), 0, reinterpret_cast<sockaddr*>(&from), length);
}

void BM_DatagramRoundTrip_Ours(benchmark::State& state)
{
    NetInit();
    uint16_t peerPort = 0;
    int peer = BoundDatagramSocket(&peerPort);
    UDPSocketDelegate quiet;
    UDPSocketPosix socket(nullptr, &quiet);
    socket.Open(0);
    const std::string payload(64, 'd');
    const std::string to = "127.0.0.1";
    for (auto _ : state) {
        // Send takes ownership of the datagram, so each round trip needs a new one.
        auto datagram = std::make_unique<Datagram>();
        datagram->address = to;
        datagram->port = peerPort;
        datagram->data = payload;
        socket.Send(std::move(datagram));
        // Runs on this same thread without a pass before it, so Send must have put the datagram
        // out already or this would wait forever.
        Bounce(peer);
        Pump([&] { return socket.PacketsAvailable() > 0; });
        // Taking the reply out of the queue makes the next iteration wait for its own reply and
        // not find this one.
        benchmark::DoNotOptimize(socket.Read());
    }
    socket.Shutdown(false);
    close(peer);
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_DatagramRoundTrip_Ours);

void BM_DatagramRoundTrip_Ref(benchmark::State& state)
{
    uint16_t peerPort = 0, ownPort = 0;
    int peer = BoundDatagramSocket(&peerPort);
    int own = BoundDatagramSocket(&ownPort);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(peerPort);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const std::string payload(64, 'd');
    char buffer[2048];
    for (auto _ : state) {
        sendto(own, payload.data(), payload.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
        // Send, bounce and receive can share one thread because the kernel holds each datagram in
        // the receiving socket's buffer until it is read.
        Bounce(peer);
        sockaddr_in from{};
        // recvfrom overwrites the length with the real address size, so it is set afresh for each
        // call.
        socklen_t length = sizeof from;
        benchmark::DoNotOptimize(
            recvfrom(own, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length));
    }
    close(peer);
    close(own);
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_DatagramRoundTrip_Ref);

} // namespace

BENCHMARK_MAIN();
