// A second program for the IPC socket tests, written against the public
// headers: it connects an IPCSocket to the path it is given, sends its
// message as one line, prints the line that comes back and exits 0 (3 on a
// socket error, 4 when nothing came in time).
#include <ombrix/classes.h>
#include <ombrix/net.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string gMessage;
std::string gReceived;
bool gDone = false;

void Connected(RuntimeObject* socket)
{
    stringStorage* line = StringFromCString((gMessage + "\n").c_str());
    IPCSocketWrite(socket, line);
    RuntimeUnlockString(line);
}

void DataAvailable(RuntimeObject* socket)
{
    stringStorage* bytes = IPCSocketReadAll(socket, nullptr);
    if (bytes) gReceived.append(StringToCString(bytes), bytes->length);
    RuntimeUnlockString(bytes);
    size_t end = gReceived.find('\n');
    if (end == std::string::npos) return;
    std::printf("%s\n", gReceived.substr(0, end).c_str());
    std::fflush(stdout);
    IPCSocketClose(socket);
    gDone = true;
}

void Error(RuntimeObject*) { std::exit(3); }

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) return 2;
    gMessage = argv[2];
    RuntimeClass* base = RuntimeNewClass(nullptr, 0, 0, 3, 0, 0, 0);
    base->name = StringFromCString("IPCSocket");
    base->instanceSize = kIPCSocketInstanceSize;
    base->initializer = IPCSocketInitializer;
    base->finalizer = IPCSocketFinalizer;
    const char* events[] = {"Connected", "DataAvailable", "Error"};
    for (int i = 0; i < 3; ++i) base->events.entries[i].name = StringFromCString(events[i]);
    RuntimeClass* peer = RuntimeNewClass(base, 0, 0, 3, 0, 0, 0);
    peer->name = StringFromCString("Peer");
    peer->instanceSize = kIPCSocketInstanceSize;
    peer->events.entries[kIPCSocketEventConnected].vector = reinterpret_cast<RuntimeCode>(&Connected);
    peer->events.entries[kIPCSocketEventDataAvailable].vector = reinterpret_cast<RuntimeCode>(&DataAvailable);
    peer->events.entries[kIPCSocketEventError].vector = reinterpret_cast<RuntimeCode>(&Error);

    RuntimeObject* socket = RuntimeNewObject(peer);
    // Path, as the class's row gives it: a string field after the event manager and the socket.
    const intptr_t kPathOffset = intptr_t(sizeof(RuntimeObject) + 2 * sizeof(void*));
    stringStorage* path = StringFromCString(argv[1]);
    stringSetter(socket, kPathOffset, path);
    RuntimeUnlockString(path);
    IPCSocketConnect(socket);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!gDone && std::chrono::steady_clock::now() < deadline) {
        short events = POLLIN | (IPCSocketBytesLeftToSend(socket) > 0 ? POLLOUT : 0);
        pollfd set{IPCSocketGetHandle(socket), events, 0};
        if (set.fd >= 0) poll(&set, 1, 100);
        IPCSocketPoll(socket);
    }
    RuntimeUnlockObject(socket);
    return gDone ? 0 : 4;
}
