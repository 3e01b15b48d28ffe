/*
 * Gives socket tests their runtime classes, a log of events, far ends to talk to and a fixture
 * that cleans up. SocketClasses builds the classes once and hooks in handlers that record into the
 * one shared Log, which can also call back into the test. PumpUntil runs network passes until the
 * awaited state is reached, while Listener, ConnectTo, Socat and ListedPair supply plain
 * descriptors or a child process as the peer. SocketTest clears the log around each test and
 * closes listed sockets before it releases the kept objects.
 */
#include "NetTestSupport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "common/ExceptionClassMaker.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/IntrinsicClasses.h"
#include "app/services/SystemClasses.h"
#include "net/NetPollSet.h"
#include "net/SocketClasses.h"
#include "net/SocketCore.h"
#include "net/TCPSocket.h"
#include "text/String.h"

extern char** environ;

namespace nettest {

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point After(double seconds)
{
    return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

// Stops at 0 because poll takes a negative timeout as a wait without end.
int MillisecondsLeft(Clock::time_point deadline)
{
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left < 0 ? 0 : int(left);
}

void Record(RuntimeObject* object, const char* name, int64_t a = 0, int64_t b = 0)
{
    Event event{object, name, a, b};
    Log().events.push_back(event);
    // The callback gets the local copy, not the element in the vector: if it causes another event,
    // push_back may move the elements and leave a reference to one dangling.
    if (Log().onEvent) Log().onEvent(event);
}

void OnConnected(RuntimeObject* s) { Record(s, "Connected"); }
void OnDataAvailable(RuntimeObject* s) { Record(s, "DataAvailable"); }
void OnSendComplete(RuntimeObject* s, bool aborted) { Record(s, "SendComplete", aborted); }
void OnError(RuntimeObject* s) { Record(s, "Error", Fields(s)->core.LastErrorCode); }
void OnIPCError(RuntimeObject* s) { Record(s, "Error", reinterpret_cast<IPCSocketObject*>(s)->lastError); }
bool OnSendProgress(RuntimeObject* s, int32_t sent, int32_t left)
{
    Record(s, "SendProgress", sent, left);
    return Log().sendProgressAnswer && Log().sendProgressAnswer(Event{s, "SendProgress", sent, left});
}

RuntimeObject* OnAddSocket(RuntimeObject* server)
{
    Record(server, "AddSocket");
    if (Log().makeSocket) return Log().makeSocket();
    return RuntimeNewObject(SocketClasses().testSocket);
}

void OnServerError(RuntimeObject* server, int32_t code) { Record(server, "ServerError", code); }

// Makes a class with the base's member counts and instance size, then replaces the vector of each
// event whose name equals a handler's. A name that matches no event changes nothing.
RuntimeClass* Subclass(const char* name, RuntimeClass* base,
                       std::initializer_list<std::pair<const char*, RuntimeCode>> handlers)
{
    RuntimeClass* cls = RuntimeNewClass(base, base->methods.count, base->interfaceCount, base->events.count, 0,
                                        base->properties.count, 0);
    cls->name = StringFromCString(name);
    cls->instanceSize = base->instanceSize;
    for (const auto& [event, handler] : handlers)
        for (int32_t i = 0; i < cls->events.count; ++i)
            if (std::strcmp(StringToCString(cls->events.entries[i].name), event) == 0)
                cls->events.entries[i].vector = handler;
    return cls;
}

RuntimeClass* Make(ObjectDefinition* definition)
{
    addIntrinsicClass(definition);
    if (RuntimeClass* cls = LookupObjectDefinition(definition)) return cls;
    return PluginLookupObjectDefinition(definition);
}

// Gives handlers of different signatures one pointer type. The compiler no longer checks them, so
// each handler must have the exact signature its event is called with.
template <class F>
RuntimeCode Code(F* function)
{
    return reinterpret_cast<RuntimeCode>(function);
}

} // namespace

const Classes& SocketClasses()
{
    static const Classes classes = [] {
        auto make = test_support::MakeExceptionClass;
        RuntimeClass* root = make("RuntimeException", nullptr);
        SetExceptionClass(root);
        SetNilObjectExceptionClass(make("NilObjectException", root));
        SetOutOfBoundsExceptionClass(make("OutOfBoundsException", root));
        SetIllegalCastExceptionClass(make("IllegalCastException", root));
        Make(ObjectClass());
        Classes c{};
        c.networkInterface = Make(NetworkInterfaceClass());
        Make(SocketCoreClass());
        c.tcpSocket = Make(TCPSocketClass());
        c.serverSocket = Make(ServerSocketClass());
        c.testSocket = Subclass("TestSocket", c.tcpSocket,
                                {{"Connected", Code(&OnConnected)},
                                 {"DataAvailable", Code(&OnDataAvailable)},
                                 {"SendComplete", Code(&OnSendComplete)},
                                 {"SendProgress", Code(&OnSendProgress)},
                                 {"Error", Code(&OnError)}});
        c.testServer =
            Subclass("TestServer", c.serverSocket, {{"AddSocket", Code(&OnAddSocket)}, {"Error", Code(&OnServerError)}});
        c.udpSocket = Make(UDPSocketClass());
        c.datagram = Make(DatagramClassLookup());
        c.testUDP = Subclass("TestUDP", c.udpSocket,
                             {{"DataAvailable", Code(&OnDataAvailable)},
                              {"SendComplete", Code(&OnSendComplete)},
                              {"Error", Code(&OnError)}});
        c.ipcSocket = Make(IPCSocketClass());
        c.testIPC = Subclass("TestIPC", c.ipcSocket,
                             {{"Connected", Code(&OnConnected)},
                              {"DataAvailable", Code(&OnDataAvailable)},
                              {"Error", Code(&OnIPCError)}});
        return c;
    }();
    return classes;
}

// Callbacks go too, since they may capture locals of a test that has ended.
void EventLog::Clear()
{
    events.clear();
    onEvent = nullptr;
    sendProgressAnswer = nullptr;
    makeSocket = nullptr;
}

int EventLog::Count(RuntimeObject* object, const std::string& name) const
{
    int n = 0;
    for (const Event& e : events) n += e.object == object && e.name == name;
    return n;
}

int EventLog::Count(const std::string& name) const
{
    int n = 0;
    for (const Event& e : events) n += e.name == name;
    return n;
}

std::vector<std::string> EventLog::NamesOf(RuntimeObject* object) const
{
    std::vector<std::string> names;
    for (const Event& e : events)
        if (e.object == object) names.push_back(e.name);
    return names;
}

EventLog& Log()
{
    static EventLog log;
    return log;
}

Owned NewObject(RuntimeClass* cls) { return Owned(RuntimeNewObject(cls)); }

SocketControl* Fields(RuntimeObject* socket) { return reinterpret_cast<SocketControl*>(socket); }
ServerSocketControl* ServerFields(RuntimeObject* server) { return reinterpret_cast<ServerSocketControl*>(server); }

// Writes the field directly. The old text is unlocked because the field held a reference to it;
// the new one gets no extra lock, so the field takes over the reference it was extracted with.
void SetAddress(RuntimeObject* socket, const std::string& address)
{
    stringStorage* text = string::FromBytes(address.data(), address.size(), kEncodingASCII).ExtractStringStorage();
    RuntimeUnlockString(Fields(socket)->Address);
    Fields(socket)->Address = text;
}

// Tests the condition before the first pass, so a state already reached costs none, and looks at
// the deadline only after a pass, so zero seconds still allows one. The sleep is at most 10 ms
// because the condition may depend on something that does not make the polling descriptor ready,
// such as a child process.
bool PumpUntil(const std::function<bool()>& done, double seconds)
{
    Clock::time_point deadline = After(seconds);
    for (;;) {
        if (done()) return true;
        NetIdle(false);
        if (done()) return true;
        if (Clock::now() >= deadline) return false;
        pollfd set{NetPollingDescriptor(), POLLIN, 0};
        poll(&set, 1, std::min(10, MillisecondsLeft(deadline)));
    }
}

std::string RaisedBy(const std::function<void()>& work)
{
    std::string raised;
    OMBRIX_TRY { work(); }
    OMBRIX_CATCH(e) { raised = StringToCString(e.get()->classPtr->name); }
    return raised;
}

// The port is left at 0, so the kernel picks a free one, and getsockname reads it back.
Listener::Listener(int backlog)
{
    mDescriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(mDescriptor, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(mDescriptor, backlog);
    socklen_t length = sizeof address;
    getsockname(mDescriptor, reinterpret_cast<sockaddr*>(&address), &length);
    mPort = ntohs(address.sin_port);
}

Listener::~Listener() { close(mDescriptor); }

// Returns -1 on timeout. The caller owns the descriptor; accept4 sets close-on-exec because an
// accepted socket does not inherit it from the listener.
int Listener::Accept(double seconds)
{
    pollfd set{mDescriptor, POLLIN, 0};
    if (poll(&set, 1, int(seconds * 1000)) <= 0) return -1;
    return accept4(mDescriptor, nullptr, nullptr, SOCK_CLOEXEC);
}

int ConnectTo(uint16_t port)
{
    int descriptor = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(descriptor);
        return -1;
    }
    return descriptor;
}

// The listener closes on return, so a connect to this port is refused unless something else binds
// it meanwhile.
uint16_t UnusedPort()
{
    Listener listener;
    return listener.port();
}

// One deadline covers the whole read. A timeout, end of stream or error gives a short result, and
// bytes beyond n stay unread: for n = 70000, after a full first read of 65536, the next asks for
// at most 4464.
std::string ReadBytes(int descriptor, size_t n, double seconds)
{
    Clock::time_point deadline = After(seconds);
    std::string bytes;
    char buffer[65536];
    while (bytes.size() < n) {
        pollfd set{descriptor, POLLIN, 0};
        if (poll(&set, 1, MillisecondsLeft(deadline)) <= 0) break;
        ssize_t got = read(descriptor, buffer, std::min(sizeof buffer, n - bytes.size()));
        if (got <= 0) break;
        bytes.append(buffer, size_t(got));
    }
    return bytes;
}

bool WriteAll(int descriptor, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        // A send may take only part of the bytes, hence the loop. MSG_NOSIGNAL makes a closed peer
        // an error return instead of a SIGPIPE that would end the test process.
        ssize_t n = send(descriptor, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

std::string Pattern(size_t n, uint32_t seed)
{
    std::string bytes(n, '\0');
    // The added 1 keeps seed 0 from starting at zero, a state the shifts and xors below never
    // leave. Seed 0 starts at 1, which the first round turns into 270369, giving the byte 0x21.
    uint32_t x = seed * 2654435761u + 1;
    for (size_t i = 0; i < n; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        bytes[i] = char(x);
    }
    return bytes;
}

bool Socat::Available() { return access("/usr/bin/socat", X_OK) == 0; }

Socat::Socat(const std::vector<std::string>& args, int passDescriptor, bool captureOutput)
{
    std::vector<char*> argv;
    std::string program = "/usr/bin/socat";
    argv.push_back(program.data());
    // argv needs writable strings that live until posix_spawn returns, so the vector must not
    // change once its pointers are taken.
    std::vector<std::string> copies(args);
    for (std::string& arg : copies) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    int output[2] = {-1, -1};
    if (captureOutput && pipe2(output, O_CLOEXEC) == 0) {
        posix_spawn_file_actions_adddup2(&actions, output[1], 1);
        mOutput = output[0];
    } else {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    // The child sees the passed descriptor as number 3. Actions run in the order added, so a pipe
    // end that is itself 3 has already been copied to 1 before this replaces it.
    if (passDescriptor >= 0) posix_spawn_file_actions_adddup2(&actions, passDescriptor, 3);
    if (posix_spawn(&mPid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) mPid = -1;
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end left open, reading the output would never reach end of file
    // after the child exits.
    if (output[1] >= 0) close(output[1]);
}

std::string Socat::ReadOutput(size_t n, double seconds) { return mOutput >= 0 ? ReadBytes(mOutput, n, seconds) : ""; }

Socat::~Socat()
{
    if (mOutput >= 0) close(mOutput);
    // Covers a failed spawn and a child already reaped. It must come before kill, which takes -1
    // as every process it may signal.
    if (mPid <= 0) return;
    kill(mPid, SIGKILL);
    waitpid(mPid, nullptr, 0);
}

// Polls a pidfd, readable once the child exits, because waitpid has no timeout; without one it
// checks just once. Returns -1 while the child runs, else its exit code or 128 plus the signal, so
// SIGKILL gives 137. Later calls return the stored status.
int Socat::Wait(double seconds)
{
    if (mPid <= 0) return mStatus;
    int pidfd = int(syscall(SYS_pidfd_open, mPid, 0));
    if (pidfd >= 0) {
        pollfd set{pidfd, POLLIN, 0};
        poll(&set, 1, int(seconds * 1000));
        close(pidfd);
    }
    int status = 0;
    if (waitpid(mPid, &status, WNOHANG) != mPid) return -1;
    mPid = -1;
    mStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return mStatus;
}

TempFolder::TempFolder()
{
    // mkdtemp rewrites the X characters in place, so this must be a writable array. On failure the
    // path stays empty and the destructor removes nothing.
    char pattern[] = "/tmp/oxnet.XXXXXX";
    if (mkdtemp(pattern)) mPath = pattern;
}

ListedPair::ListedPair(TCPSocketDelegate* delegate)
{
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair) != 0) {
        ADD_FAILURE() << "socketpair: " << std::strerror(errno);
        pair[0] = pair[1] = -1;
    }
    mSocket.reset(CreateTCPSocket(nullptr, delegate));
    // The qualified name runs TCPSocket's own Connect and not an override, before the socket is
    // given one end of the pair as its descriptor.
    mSocket->TCPSocket::Connect(std::string(), 0);
    if (pair[0] >= 0) mSocket->AdoptDescriptor(pair[0]);
    mPeer = pair[1];
}

ListedPair::~ListedPair() { Close(); }

void ListedPair::Close()
{
    if (mSocket) mSocket->Shutdown(false);
    ClosePeer();
}

void ListedPair::ClosePeer()
{
    if (mPeer >= 0) close(mPeer);
    mPeer = -1;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    if (!mPath.empty()) std::filesystem::remove_all(mPath, ignored);
}

void SocketTest::SetUp()
{
    SocketClasses();
    Log().Clear();
    ASSERT_EQ(NetInit(), 0);
}

void SocketTest::TearDown()
{
    // Callbacks must go before the closing below, which may still raise events after the test's
    // locals are gone.
    Log().Clear();
    SimpleVector<SocketCore*>& list = gSocketList();
    while (list.size() > 0) {
        // Takes the last entry afresh each time, because closing changes the list. The loop ends
        // only if each close takes its socket off. The lock keeps the object alive until
        // socketClose has returned.
        SocketCore* socket = list[list.size() - 1];
        if (RuntimeObject* object = socket->ControlObject()) {
            RuntimeLockObject(object);
            socketClose(object);
            RuntimeUnlockObject(object);
        } else {
            socket->Shutdown(false);
        }
    }
    mKept.clear();
    EXPECT_EQ(gSocketList().size(), 0u);
}

// The pointer stays valid until TearDown: growth of mKept moves the owning handles, not the
// objects.
RuntimeObject* SocketTest::Keep(Owned object)
{
    mKept.push_back(std::move(object));
    return mKept.back().get();
}

RuntimeObject* SocketTest::NewServer(int32_t minimum, int32_t maximum)
{
    // Set as properties after construction; they apply from the next Listen.
    Owned server = NewObject(SocketClasses().testServer);
    ServerSocketSetMinSockets(server, 0, minimum);
    ServerSocketSetMaxSockets(server, 0, maximum);
    return Keep(std::move(server));
}

} // namespace nettest
