// The language objects that own sockets (SocketCore and its subclasses
// TCPSocket and UDPSocket, and ServerSocket), their fields in order after the
// object header, and the functions that raise their events. Every raiser is
// a no-op for a nil object or one whose class has no handler for the event.
#pragma once

#include <ombrix/objects.h>
#include <ombrix/strings.h>

#include <cstddef>
#include <cstdint>

class SocketCore;

// Every socket object begins so; a ServerSocket's socket is its listener.
struct SocketCoreControl {
    RuntimeObject header;
    SocketCore* socket;
    int32_t Port;
    int32_t LastErrorCode;
    RuntimeObject* NetworkInterface;
};

// A TCPSocket object.
struct SocketControl {
    SocketCoreControl core;
    stringStorage* Address;
};

// A UDPSocket object.
struct UDPSocketControl {
    SocketCoreControl core;
    int32_t RouterHops;
    bool SendToSelf;
};

// A Datagram object.
struct DatagramObject {
    RuntimeObject header;
    stringStorage* Address;
    stringStorage* Data;
    int32_t Port;
};

// An IPCSocket object.
class IPCSocket;
class IPCSocketEventManager;
struct IPCSocketObject {
    RuntimeObject header;
    IPCSocketEventManager* manager;
    IPCSocket* socket;
    stringStorage* Path;
    int32_t lastError;
};

// A ServerSocket object.
struct ServerSocketControl {
    SocketCoreControl core;
    int32_t MinimumSocketsAvailable;
    int32_t MaximumSocketsConnected;
};

static_assert(offsetof(SocketCoreControl, header) == 0 && offsetof(SocketCoreControl, socket) == sizeof(RuntimeObject) &&
                  offsetof(SocketCoreControl, Port) > offsetof(SocketCoreControl, socket) &&
                  offsetof(SocketCoreControl, LastErrorCode) > offsetof(SocketCoreControl, Port) &&
                  offsetof(SocketCoreControl, NetworkInterface) > offsetof(SocketCoreControl, LastErrorCode) &&
                  offsetof(SocketControl, Address) >= sizeof(SocketCoreControl) &&
                  offsetof(ServerSocketControl, MaximumSocketsConnected) >
                      offsetof(ServerSocketControl, MinimumSocketsAvailable),
              "socket objects keep their fields in order after the object header");

inline RuntimeObject* AsObject(SocketCoreControl* control) { return reinterpret_cast<RuntimeObject*>(control); }
inline SocketCoreControl* AsSocketControl(RuntimeObject* object) { return reinterpret_cast<SocketCoreControl*>(object); }

// Class tests against the built-in classes (false for nil, or while the
// application has no class of that name).
bool IsTCPSocketObject(SocketCoreControl* control);
bool IsServerSocketObject(SocketCoreControl* control);
bool IsUDPSocketObject(SocketCoreControl* control);

// The SocketCore and TCPSocket events.
void socketFireConnectedEvent(SocketCoreControl* control);
void socketFireDataReceivedEvent(SocketCoreControl* control);
void socketFireSendCompleteEvent(SocketCoreControl* control, bool userAborted);
// The handler's answer (true: abort the send); false without a handler.
bool socketFireSendProgressEvent(SocketCoreControl* control, uint32_t bytesSent, uint32_t bytesLeft);
// Copies the socket's last error into LastErrorCode first.
void socketFireErrorEvent(SocketCoreControl* control);

// The ServerSocket events. AddSocket answers the new TCPSocket object with the
// handler's reference; a missing handler or a nil answer raises
// NilObjectException (and answers nil).
RuntimeObject* ServerSocketFireAddSocketEvent(ServerSocketControl* control);
void ServerSocketFireErrorEvent(ServerSocketControl* control, int32_t code);
