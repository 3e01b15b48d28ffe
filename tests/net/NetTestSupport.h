// Helpers for the socket tests: the socket classes as a compiled
// application has them (made once for the process), with subclasses whose
// event handlers record every event; driving the polling pass until a
// condition holds, within a bounded time; plain BSD peers on loopback; and
// socat as a peer process.
#pragma once

#include <ombrix/exceptions.h>
#include <ombrix/net.h>
#include <ombrix/objects.h>
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/HeldObject.h"
#include "common/TakenString.h"
#include "net/SocketControl.h"

class TCPSocketDelegate;
class TCPSocketPosix;

namespace nettest {

// The run-time classes.
struct Classes {
    RuntimeClass* tcpSocket;     // the built-in class, no handlers
    RuntimeClass* testSocket;    // TCPSocket subclass recording all its events
    RuntimeClass* serverSocket;  // the built-in class, no handlers
    RuntimeClass* testServer;    // ServerSocket subclass recording AddSocket (making a testSocket) and Error
    RuntimeClass* networkInterface;
    RuntimeClass* udpSocket;     // the built-in class
    RuntimeClass* testUDP;       // UDPSocket subclass recording its events
    RuntimeClass* datagram;
    RuntimeClass* ipcSocket;     // the built-in class
    RuntimeClass* testIPC;       // IPCSocket subclass recording its events
};
const Classes& SocketClasses();

// One event as a handler saw it.
struct Event {
    RuntimeObject* object;
    std::string name;  // "Connected", "DataAvailable", "SendComplete", "SendProgress", "Error", "AddSocket", "ServerError"
    int64_t a = 0;     // SendComplete: userAborted; SendProgress: bytesSent; Error: LastErrorCode; ServerError: code
    int64_t b = 0;     // SendProgress: bytesLeft
};

// Every event recorded since the last Clear, and what the handlers do on
// top of recording (an empty function does nothing). Handlers run the
// hooks after recording.
struct EventLog {
    std::vector<Event> events;
    std::function<void(const Event&)> onEvent;
    std::function<bool(const Event&)> sendProgressAnswer;  // SendProgress's result
    std::function<RuntimeObject*()> makeSocket;            // AddSocket's answer (default: a new testSocket)
    void Clear();
    int Count(RuntimeObject* object, const std::string& name) const;
    int Count(const std::string& name) const;
    // The names of the object's events in order.
    std::vector<std::string> NamesOf(RuntimeObject* object) const;
};
EventLog& Log();

using Owned = ::OwnedObject;

Owned NewObject(RuntimeClass* cls);
SocketControl* Fields(RuntimeObject* socket);
ServerSocketControl* ServerFields(RuntimeObject* server);
void SetAddress(RuntimeObject* socket, const std::string& address);

// The text of a string storage the caller owns, which this releases.
using test_support::Take;

// Polling passes until the condition holds; false when it does not within
// the time (seconds). Between passes it waits on the polling set's
// descriptor, so it costs no CPU while nothing is ready.
bool PumpUntil(const std::function<bool()>& done, double seconds = 20);

// The name of the language exception the work raised, "" when none.
std::string RaisedBy(const std::function<void()>& work);

// A listening BSD socket on an ephemeral loopback port.
class Listener {
public:
    Listener(int backlog = 16);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    // The next accepted connection (blocking at most the seconds), -1 when none came.
    int Accept(double seconds = 10);
    uint16_t port() const { return mPort; }
    int descriptor() const { return mDescriptor; }

private:
    int mDescriptor = -1;
    uint16_t mPort = 0;
};

// A blocking loopback client connected to the port; -1 on failure.
int ConnectTo(uint16_t port);
// A port nothing listens on (bound and released at once).
uint16_t UnusedPort();
// Reads exactly n bytes (or until the peer closes or the time passes).
std::string ReadBytes(int descriptor, size_t n, double seconds = 20);
// Writes all of the bytes.
bool WriteAll(int descriptor, const std::string& bytes);
// n bytes of a fixed pattern that varies with the seed.
std::string Pattern(size_t n, uint32_t seed);

// A socat process; its descriptor 3 is the one given (when not -1), and its
// standard output a pipe the test reads when captured.
class Socat {
public:
    static bool Available();
    Socat(const std::vector<std::string>& args, int passDescriptor = -1, bool captureOutput = false);
    // Reads n bytes of its output (fewer when it ends or the time passes).
    std::string ReadOutput(size_t n, double seconds = 20);
    ~Socat();
    Socat(const Socat&) = delete;
    Socat& operator=(const Socat&) = delete;
    // Waits for the process to end (at most the seconds); its exit status, -1 when it did not end.
    int Wait(double seconds = 20);

private:
    pid_t mPid = -1;
    int mStatus = -1;
    int mOutput = -1;
};

// A delegate-driven stream socket, listed and connected to a peer end over
// a local socket pair (as a pool's accept leaves one); shut down, and the
// peer closed, at the end.
class ListedPair {
public:
    explicit ListedPair(TCPSocketDelegate* delegate);
    ~ListedPair();
    ListedPair(const ListedPair&) = delete;
    ListedPair& operator=(const ListedPair&) = delete;
    TCPSocketPosix* socket() const { return mSocket.get(); }
    TCPSocketPosix* operator->() const { return mSocket.get(); }
    // The other end, for the test to write to or read from.
    int peer() const { return mPeer; }
    // Shuts the socket down and closes the peer now.
    void Close();
    // Closes the peer only: the socket sees its peer leave.
    void ClosePeer();

private:
    std::unique_ptr<TCPSocketPosix> mSocket;
    int mPeer = -1;
};

// A temporary folder, removed with what it holds.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& path() const { return mPath; }

private:
    std::string mPath;
};

} // namespace nettest

#include <gtest/gtest.h>

namespace nettest {

// Starts each test with the classes made, an empty log and the network up,
// and ends it by closing every socket still listed (what holds itself).
class SocketTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A new socket object the fixture keeps until the end of the test.
    RuntimeObject* Keep(Owned object);
    RuntimeObject* NewSocket() { return Keep(NewObject(SocketClasses().testSocket)); }
    RuntimeObject* NewServer(int32_t minimum, int32_t maximum);
    RuntimeObject* NewUDP() { return Keep(NewObject(SocketClasses().testUDP)); }
    RuntimeObject* NewIPC() { return Keep(NewObject(SocketClasses().testIPC)); }

private:
    std::vector<Owned> mKept;
};

} // namespace nettest
