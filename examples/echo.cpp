// An echo server and client written the way compiled code uses the runtime,
// through the public headers only. The server is a ServerSocket whose pool
// of TCPSockets echo every byte back; the client connects, sends its lines
// one at a time and prints what comes back. Both run from the event loop.
//
//   echo server [port]            listens on 127.0.0.1 (port 0: the kernel chooses; printed)
//   echo client port line...      sends each line to 127.0.0.1:port and prints the echoes
//   echo                          both in one process: a server, and a client sending three lines
#include <ombrix/application.h>
#include <ombrix/exceptions.h>
#include <ombrix/net.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

#include "ExampleClasses.h"
#include "ExampleStrings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using example::MakeClass;

// Slots are filled from index 0 in list order, and events are later reached by index, so the order
// of the names matters. The list may hold no more names than the event count given to MakeClass.
void NameEvents(RuntimeClass* cls, std::initializer_list<const char*> names)
{
    int32_t i = 0;
    for (const char* name : names) cls->events.entries[i++].name = StringFromCString(name);
}

using example::Code;

using example::Take;

void Write(RuntimeObject* socket, const std::string& text)
{
    stringStorage* s = StringFromCString(text.c_str());
    SocketWrite(socket, s);
    RuntimeUnlockString(s);
}

// ---- Options and state ----

bool gRunServer = false;
bool gRunClient = false;
int32_t gServerPort = 0;
int32_t gClientPort = 0;
std::vector<std::string> gLines;
// Index of the line whose echo is awaited. It moves on when a whole echo has arrived, not when the
// line is sent, so a value equal to gLines.size() means nothing is outstanding.
size_t gNextLine = 0;
// Received bytes not yet ended by a newline. TCP keeps no message boundaries, so an echo can
// arrive in pieces and must be gathered across events.
std::string gEchoed;

RuntimeClass* gConnectionClass = nullptr;
RuntimeClass* gServerClass = nullptr;
RuntimeClass* gClientClass = nullptr;
RuntimeClass* gAppClass = nullptr;
RuntimeObject* gServer = nullptr;
RuntimeObject* gClient = nullptr;

// ---- The server: each connection echoes what arrives ----

void ConnectionConnected(RuntimeObject* socket)
{
    std::printf("server: a client connected from %s\n", Take(socketRemoteAddressGetter(socket)).c_str());
}

// Echoes each chunk as it comes, without looking for line ends; splitting the stream into lines is
// left to the client.
void ConnectionDataAvailable(RuntimeObject* socket)
{
    stringStorage* bytes = SocketReadAll(socket, nullptr);
    SocketWrite(socket, bytes);
    RuntimeUnlockString(bytes);
}

// A client that leaves is reported through the error event too. Neither case quits the
// application, so one ended connection does not stop the server.
void ConnectionError(RuntimeObject* socket)
{
    if (socketLastErrorCode(socket) == kSocketLostConnection) std::printf("server: the client left\n");
    else std::printf("server: connection error %d\n", socketLastErrorCode(socket));
}

// The new object is returned without being unlocked, so its reference passes to the caller. Its
// class carries the Connection handlers, which is what makes a pooled socket echo.
RuntimeObject* ServerAddSocket(RuntimeObject*) { return RuntimeNewObject(gConnectionClass); }

void ServerError(RuntimeObject*, int32_t code)
{
    std::printf("server: cannot listen (error %d)\n", code);
    OX_ApplicationQuit(1);
}

// ---- The client: one line at a time, each sent when the previous came back ----

void SendNextLine(RuntimeObject* socket)
{
    // With three lines, the third echo raises gNextLine to 3 and this branch ends the run with
    // exit code 0.
    if (gNextLine == gLines.size()) {
        std::printf("client: every line came back; closing\n");
        socketClose(socket);
        OX_ApplicationQuit(0);
        return;
    }
    std::printf("client: sending \"%s\"\n", gLines[gNextLine].c_str());
    // The newline marks where the echo ends. It also means that an empty argument still sends one
    // byte and gets an answer.
    Write(socket, gLines[gNextLine] + "\n");
}

void ClientConnected(RuntimeObject* socket)
{
    std::printf("client: connected to %s port %d\n", Take(socketRemoteAddressGetter(socket)).c_str(), gClientPort);
    SendNextLine(socket);
}

// If "hel" arrives first, it stays in gEchoed and the loop does not run; when "lo\n" follows,
// "hello" is printed and the next line is sent.
void ClientDataAvailable(RuntimeObject* socket)
{
    gEchoed += Take(SocketReadAll(socket, nullptr));
    size_t end;
    while ((end = gEchoed.find('\n')) != std::string::npos) {
        std::printf("client: echoed \"%s\"\n", gEchoed.substr(0, end).c_str());
        gEchoed.erase(0, end + 1);
        // Must come before SendNextLine, which picks the line to send by this index.
        ++gNextLine;
        SendNextLine(socket);
        // SendNextLine closes the socket after the last line, so the loop must not go on with it.
        if (!SocketIsConnected(socket)) return;
    }
}

// Unlike the server's connections, the client treats a lost connection like any other error and
// ends the program with code 1.
void ClientError(RuntimeObject* socket)
{
    std::printf("client: error %d\n", socketLastErrorCode(socket));
    OX_ApplicationQuit(1);
}

// ---- The application ----

void StartApplication()
{
    RuntimeObject* app = RuntimeNewObject(gAppClass);
    RuntimeRegisterAppObject(app);
    RuntimeUnlockObject(app);

    // The server starts first because a client in the same process needs its port.
    if (gRunServer) {
        gServer = RuntimeNewObject(gServerClass);
        ServerSocketPortSetter(gServer, 0, gServerPort);
        ServerSocketSetMinSockets(gServer, 0, 4);
        ServerSocketSetMaxSockets(gServer, 0, 64);
        ServerSocketListen(gServer);
        // Without a listening server there is no port to connect to, so the client is not started
        // either.
        if (!serverSocketIsListening(gServer)) return;
        // Read back after listening, since the requested port may have been 0. This replaces
        // gClientPort, which the client below connects to.
        gClientPort = ServerSocketPortGetter(gServer);
        std::printf("server: listening on 127.0.0.1 port %d\n", gClientPort);
        std::fflush(stdout);
    }
    if (gRunClient) {
        gClient = RuntimeNewObject(gClientClass);
        stringStorage* address = StringFromCString("127.0.0.1");
        socketDirectConnect(gClient, address, gClientPort);
        RuntimeUnlockString(address);
    }
}

// Must run before the event loop starts, as StartApplication and ServerAddSocket create objects
// from these classes. Parents are made before the classes that name them.
void MakeClasses()
{
    gAppClass = example::MakeApplicationClasses();

    // The socket classes, with their events in the order of ombrix/net.h.
    RuntimeClass* socketCore = MakeClass("SocketCore", nullptr, kTCPSocketInstanceSize, 0, 3);
    NameEvents(socketCore, {"DataAvailable", "Error", "SendComplete"});
    RuntimeClass* tcpSocket = MakeClass("TCPSocket", socketCore, kTCPSocketInstanceSize, 0, 5);
    // The first three names repeat SocketCore's in the same order, so those events keep indexes 0
    // to 2 and the two new ones take 3 and 4.
    NameEvents(tcpSocket, {"DataAvailable", "Error", "SendComplete", "Connected", "SendProgress"});
    tcpSocket->initializer = RuntimeSocketConstructor;
    tcpSocket->finalizer = RuntimeSocketDestructor;
    RuntimeClass* serverSocket = MakeClass("ServerSocket", nullptr, kServerSocketInstanceSize, 0, 2);
    NameEvents(serverSocket, {"AddSocket", "Error"});
    serverSocket->initializer = RuntimeServerSocketConstructor;
    serverSocket->finalizer = RuntimeServerSocketDestructor;

    // The event count equals the parent's 5, which keeps the kSocketEvent indexes below within the
    // table.
    gConnectionClass = MakeClass("EchoConnection", tcpSocket, kTCPSocketInstanceSize, 0, 5);
    gConnectionClass->events.entries[kSocketEventConnected].vector = Code(&ConnectionConnected);
    gConnectionClass->events.entries[kSocketEventDataAvailable].vector = Code(&ConnectionDataAvailable);
    gConnectionClass->events.entries[kSocketEventError].vector = Code(&ConnectionError);
    gServerClass = MakeClass("EchoServer", serverSocket, kServerSocketInstanceSize, 0, 2);
    gServerClass->events.entries[kServerSocketEventAddSocket].vector = Code(&ServerAddSocket);
    gServerClass->events.entries[kServerSocketEventError].vector = Code(&ServerError);
    gClientClass = MakeClass("EchoClient", tcpSocket, kTCPSocketInstanceSize, 0, 5);
    gClientClass->events.entries[kSocketEventConnected].vector = Code(&ClientConnected);
    gClientClass->events.entries[kSocketEventDataAvailable].vector = Code(&ClientDataAvailable);
    gClientClass->events.entries[kSocketEventError].vector = Code(&ClientError);
}

int Usage()
{
    std::fprintf(stderr, "usage: echo                     (a server and a client in one process)\n"
                         "       echo server [port]\n"
                         "       echo client port line...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 1) {
        gRunServer = gRunClient = true;
        gLines = {"hello", "echo through the event loop", "bye"};
    } else if (std::strcmp(argv[1], "server") == 0 && argc <= 3) {
        gRunServer = true;
        // atoi gives 0 for text that is not a number, which then acts like leaving the port out.
        gServerPort = argc == 3 ? std::atoi(argv[2]) : 0;
    } else if (std::strcmp(argv[1], "client") == 0 && argc >= 4) {
        gRunClient = true;
        gClientPort = std::atoi(argv[2]);
        // The check for at least four arguments guarantees one line or more here.
        gLines.assign(argv + 3, argv + argc);
    } else {
        return Usage();
    }
    // Line buffering makes each message appear at once even when the output goes to a pipe; it has
    // to be set before anything is printed.
    setvbuf(stdout, nullptr, _IOLBF, 0);
    MakeClasses();
    return example::RunApplication(&StartApplication);
}
