/*
 * Runs application code on the test's thread while a script on a second thread drives the debugger
 * over a loopback socket. SetUp puts the listen address and a random token in the environment and
 * installs an observer that records each port in ListenPorts. RunRaw notes how many ports are
 * recorded, starts the script thread, which waits for the next one, and then calls the
 * application. Run adds the connection and the AUTH line. TearDown ends the session before it
 * removes these hooks.
 */
#include "DebuggerTestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <thread>

#include "app/threads/ThreadTestSupport.h"
#include "core/startup/Startup.h"
#include "core/startup/StartupServices.h"
#include "debugger/DebugSession.h"
#include "debugger/DebuggerHex.h"
#include "debugger/TCPSocketConnection.h"

namespace debugtest {

FrontEnd::~FrontEnd() { Close(); }

// The -1 makes a repeated call harmless. Lines already received stay in mBuffer, so Next can still
// return them.
void FrontEnd::Close()
{
    if (mSocket >= 0) close(mSocket);
    mSocket = -1;
}

// Drops any earlier connection with its unread text and closed flag, so one front end can
// reconnect within a script.
bool FrontEnd::Connect(uint16_t port)
{
    Close();
    mBuffer.clear();
    mPeerClosed = false;
    mSocket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (mSocket < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(mSocket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        Close();
        return false;
    }
    return true;
}

// True means only that the connection was made and the AUTH line handed to Send; an answer to it
// is left for the script to read.
bool FrontEnd::Attach(uint16_t port, const std::string& token)
{
    if (!Connect(port)) return false;
    Send("AUTH " + token);
    return true;
}

void FrontEnd::SendRaw(std::string_view bytes)
{
    // send may take only part of the bytes, so the rest is tried again. MSG_NOSIGNAL turns a
    // connection closed by the peer into an error return instead of a SIGPIPE that would end the
    // test process.
    while (!bytes.empty() && mSocket >= 0) {
        const ssize_t n = send(mSocket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) return;
        bytes.remove_prefix(size_t(n));
    }
}

void FrontEnd::Send(std::string_view line)
{
    std::string text(line);
    text += '\r';
    SendRaw(text);
}

// Appends whatever one recv delivers, which may be part of a line or several lines. A timeout
// returns false and leaves mPeerClosed alone; end of stream or a recv error sets it.
bool FrontEnd::Fill(double seconds)
{
    if (mSocket < 0 || mPeerClosed) return false;
    pollfd wait{mSocket, POLLIN, 0};
    if (poll(&wait, 1, int(seconds * 1000)) <= 0) return false;
    char chunk[65536];
    const ssize_t n = recv(mSocket, chunk, sizeof chunk, 0);
    if (n <= 0) {
        mPeerClosed = true;
        return false;
    }
    mBuffer.append(chunk, size_t(n));
    return true;
}

std::optional<std::string> FrontEnd::Next(double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        // The buffer is searched before the clock is checked, so lines that arrived earlier are
        // returned even after the peer has closed. With "A\rB" buffered, this returns "A" and
        // keeps "B" until its CR arrives.
        const size_t cr = mBuffer.find('\r');
        if (cr != std::string::npos) {
            std::string line = mBuffer.substr(0, cr);
            mBuffer.erase(0, cr + 1);
            return line;
        }
        const double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0 || !Fill(left)) return std::nullopt;
    }
}

// The time applies to each line, not to the whole call. If no line matches, the result holds the
// lines read so far, so callers must check the last one.
std::vector<std::string> FrontEnd::Until(std::string_view prefix, double seconds)
{
    std::vector<std::string> lines;
    while (auto line = Next(seconds)) {
        lines.push_back(*line);
        if (line->compare(0, prefix.size(), prefix) == 0) break;
    }
    return lines;
}

// Takes the oldest unread line as the reply, so earlier output must be read first.
std::string FrontEnd::Ask(std::string_view line)
{
    Send(line);
    return Next().value_or("<no reply>");
}

bool FrontEnd::WaitClosed(double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!mPeerClosed) {
        const double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return false;
        if (mSocket < 0) return true;
        // Text that arrives while waiting is kept in mBuffer for a later Next.
        Fill(left);
    }
    return true;
}

bool FrontEnd::Silent(double seconds)
{
    // Whatever the application still sends within the time: a reply would come first.
    return !Next(seconds).has_value() && !mPeerClosed;
}

ListenPorts& ListenPorts::Get()
{
    // Never deleted, so the object stays valid for a late Observe call during process exit.
    static ListenPorts* ports = new ListenPorts;
    return *ports;
}

void ListenPorts::Observe(uint16_t port)
{
    ListenPorts& self = Get();
    std::lock_guard<std::mutex> lock(self.mMutex);
    self.mPorts.push_back(port);
    self.mChanged.notify_all();
}

uint16_t ListenPorts::Wait(size_t index, double seconds)
{
    std::unique_lock<std::mutex> lock(mMutex);
    // The index counts from 0: with one port recorded, index 1 waits for the second. The condition
    // is tested before sleeping, so a port recorded earlier is not missed.
    if (!mChanged.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return mPorts.size() > index; }))
        return 0;
    return mPorts[index];
}

size_t ListenPorts::Count()
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mPorts.size();
}

void ListenPorts::Reset()
{
    std::lock_guard<std::mutex> lock(mMutex);
    mPorts.clear();
}

std::string Hex(const volatile void* address) { return EnhexNumber(reinterpret_cast<uintptr_t>(address), 8); }
std::string Hex(uint64_t value, size_t bytes) { return EnhexNumber(value, bytes); }

std::vector<int>& DebuggerTest::Exits()
{
    static std::vector<int> exits;
    return exits;
}

void DebuggerTest::SetUp()
{
    threadtest::InstallClasses();
    std::random_device random;
    // Four numbers of 8 hex digits each make 32 characters, plus the terminating null.
    char token[33];
    std::snprintf(token, sizeof token, "%08X%08X%08X%08X", random(), random(), random(), random());
    mToken = token;
    setenv("OMBRIX_DEBUGGER_LISTEN", "127.0.0.1:0", 1);
    setenv("OMBRIX_DEBUGGER_TOKEN", mToken.c_str(), 1);
    ListenPorts::Get().Reset();
    TCPSocketConnection::SetListenObserverForTesting(ListenPorts::Observe);
    Exits().clear();
    mPreviousExit = GetStartupServices().exitToShell;
    // Records the status and returns, so the test process keeps running. A lambda without captures
    // is needed for the plain function pointer, which is why Exits is static.
    GetStartupServices().exitToShell = [](int status) { Exits().push_back(status); };
    gDebugBuild = true;
}

void DebuggerTest::TearDown()
{
    // Done while the recorder is still installed, so an exit requested during the reset would not
    // reach the real handler.
    ResetDebuggerForTesting();
    gDebugBuild = false;
    GetStartupServices().exitToShell = mPreviousExit;
    TCPSocketConnection::SetListenObserverForTesting(nullptr);
    unsetenv("OMBRIX_DEBUGGER_LISTEN");
    unsetenv("OMBRIX_DEBUGGER_TOKEN");
}

void DebuggerTest::RunRaw(const std::function<void()>& app,
                          const std::function<void(FrontEnd&, uint16_t)>& script)
{
    FrontEnd frontEnd;
    std::mutex mutex;
    std::condition_variable finished;
    bool appDone = false;
    // Taken before the application starts; counting later could include its port and leave the
    // script waiting for another.
    const size_t listenIndex = ListenPorts::Get().Count();
    std::thread peer([&] {
        const uint16_t port = ListenPorts::Get().Wait(listenIndex);
        if (port == 0) {
            ADD_FAILURE() << "the application did not listen";
            return;
        }
        script(frontEnd, port);
        // A script that ended early must not leave the application waiting.
        std::unique_lock<std::mutex> lock(mutex);
        // Gives the application 20 seconds to finish after the script, then closes the connection
        // to release it.
        if (!finished.wait_for(lock, std::chrono::seconds(20), [&] { return appDone; })) frontEnd.Close();
    });
    app();
    {
        // Setting the flag under the mutex keeps the change from falling between the peer's test
        // of it and its sleep, which would lose the wakeup.
        std::lock_guard<std::mutex> lock(mutex);
        appDone = true;
    }
    finished.notify_all();
    // The thread uses this function's locals by reference, so it must end before they are
    // destroyed.
    peer.join();
}

void DebuggerTest::Run(const std::function<void()>& app, const std::function<void(FrontEnd&)>& script)
{
    RunRaw(app, [&](FrontEnd& frontEnd, uint16_t port) {
        if (!frontEnd.Attach(port, mToken)) {
            ADD_FAILURE() << "cannot connect to port " << port;
            return;
        }
        script(frontEnd);
    });
}

} // namespace debugtest
