/* Sockets: the SocketCore, TCPSocket, ServerSocket, UDPSocket, Datagram and IPCSocket classes,
   the socket entry points offered to plug-ins, and the polling pass of the event loop.

   An application makes its classes "SocketCore", "TCPSocket" and "UDPSocket" (subclasses of
   SocketCore), "ServerSocket", "Datagram" and "IPCSocket" with these instance sizes,
   initializers and finalizers, and their events in the order of the event indexes below;
   subclasses implement the events they handle. Events fire from the event loop's idle step, or
   from inside the socket call that detected the condition. */
#ifndef OMBRIX_NET_H
#define OMBRIX_NET_H

#include <stdbool.h>
#include <stdint.h>
#include <ombrix/arrays.h>
#include <ombrix/export.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

/* Error codes in LastErrorCode and the Error events (the SocketCore class constants); any other
   code is the system's error number. */
enum {
    kSocketNoError = 0,
    kSocketOpenDriverError = 100,
    kSocketLostConnection = 102,
    kSocketNameResolutionError = 103,
    kSocketAddressInUseError = 105,
    kSocketInvalidStateError = 106,
    kSocketInvalidPortError = 107,
    kSocketOutOfMemoryError = 108
};

/* Event indexes: SocketCore's first, then TCPSocket's. */
enum {
    kSocketEventDataAvailable = 0, /* (socket) */
    kSocketEventError = 1,         /* (socket); LastErrorCode holds the code */
    kSocketEventSendComplete = 2,  /* (socket, bool userAborted) */
    kSocketEventConnected = 3,     /* (socket) */
    kSocketEventSendProgress = 4   /* (socket, int32 bytesSent, int32 bytesLeft) -> bool: true aborts the send */
};

/* UDPSocket's events are SocketCore's three. IPCSocket event indexes: */
enum {
    kIPCSocketEventConnected = 0,     /* (socket) */
    kIPCSocketEventDataAvailable = 1, /* (socket) */
    kIPCSocketEventError = 2          /* (socket); LastErrorCode holds the code */
};

/* ServerSocket event indexes. */
enum {
    kServerSocketEventAddSocket = 0, /* (server) -> a new TCPSocket with one reference for the server */
    kServerSocketEventError = 1      /* (server, int32 errorCode) */
};

/* Bits of the word socketGetEvents answers: the events fired since it was last read. */
enum {
    kSocketEventBitConnected = 0x01,
    kSocketEventBitError = 0x02,
    kSocketEventBitDataAvailable = 0x04,
    kSocketEventBitSendComplete = 0x08,
    kSocketEventBitAddSocket = 0x10,
    kSocketEventBitSendProgress = 0x20
};

/* ---- The polling pass ---- */

/* One polling pass over every socket (internalOnly: only those without a language object);
   true when some socket still has bytes to send or to receive. False before the network starts. */
OMBRIX_API bool NetIdle(bool internalOnly);

/* ---- SocketCore ---- */

/* Constructors of the SocketCore, TCPSocket and UDPSocket classes' constructor methods: nothing. */
OMBRIX_API void SocketCoreCtor(RuntimeObject* socket);
OMBRIX_API void TCPSocketCtor(RuntimeObject* socket);
/* Port: the local port the descriptor is bound to, else the stored Port. NilObjectException for nil. */
OMBRIX_API int32_t SocketPortGetter(RuntimeObject* socket);
OMBRIX_API void SocketPortSetter(RuntimeObject* socket, intptr_t ignored, int32_t port);
/* Dotted-quad IPv4 address of the socket's NetworkInterface, or of the first one other than
   loopback; "0.0.0.0" when there is none. Also ServerSocket's LocalAddress. */
OMBRIX_API stringStorage* socketLocalAddressGetter(RuntimeObject* socket);
/* LastErrorCode; also ReadError and WriteError (true when not 0). */
OMBRIX_API int32_t socketLastErrorCode(RuntimeObject* socket);
OMBRIX_API bool SocketIsConnected(RuntimeObject* socket);
/* The socket's descriptor, -1 when it has none. */
OMBRIX_API int32_t SocketGetHandle(RuntimeObject* socket);
/* Close: shuts the socket down and resets it; no event fires. */
OMBRIX_API void socketClose(RuntimeObject* socket);
/* One Poll step of the socket: progress and its events. */
OMBRIX_API void socketPoll(RuntimeObject* socket);
/* Discards the bytes received and not yet read. */
OMBRIX_API void SocketPurge(RuntimeObject* socket);
/* Connect: closes what the socket had open, then connects to Address:Port ("localhost" in any
   case is 127.0.0.1). The outcome is the Connected or the Error event. */
OMBRIX_API void SocketConnect(RuntimeObject* socket);

/* ---- TCPSocket ---- */

/* Bytes of a TCPSocket object, header included: the instance size of the TCPSocket class. */
OMBRIX_API extern const int32_t kTCPSocketInstanceSize;
OMBRIX_API void RuntimeSocketConstructor(RuntimeObject* socket);
OMBRIX_API void RuntimeSocketDestructor(RuntimeObject* socket);
/* Address is kept by the shared string accessors; RemoteAddress is the peer's address, ASCII. */
OMBRIX_API stringStorage* socketRemoteAddressGetter(RuntimeObject* socket);
OMBRIX_API int32_t SocketBytesAvailable(RuntimeObject* socket);
OMBRIX_API int32_t TCPSocketBytesLeftToSend(RuntimeObject* socket);
/* Listen: closes what the socket had open, then listens on Port for one connection. */
OMBRIX_API void SocketListen(RuntimeObject* socket);
/* Takes up to count received bytes, labelled with the encoding (nil: unknown); not converted. */
OMBRIX_API stringStorage* socketRead(RuntimeObject* socket, int32_t count, RuntimeObject* encoding);
OMBRIX_API stringStorage* SocketReadAll(RuntimeObject* socket, RuntimeObject* encoding);
/* The received bytes, left in place. */
OMBRIX_API stringStorage* socketLookahead(RuntimeObject* socket, RuntimeObject* encoding);
/* Queues the text's bytes; they leave during later polling passes. */
OMBRIX_API void SocketWrite(RuntimeObject* socket, stringStorage* text);
/* When connected: closes the socket and fires Error with LostConnection (102). */
OMBRIX_API void SocketDisconnect(RuntimeObject* socket);
/* True when not connected and nothing received is left. */
OMBRIX_API bool TCPSocketEof(RuntimeObject* socket);
/* Polls until nothing is left to send or an error occurs, yielding to other threads; gives up
   after ten seconds in which the peer took nothing. */
OMBRIX_API void TCPSocketFlush(RuntimeObject* socket);

/* The socket entries of the named entry-point table. */
/* Sets Address (which gains a reference) and Port, then connects; TCPSocket objects only. */
OMBRIX_API void socketDirectConnect(RuntimeObject* socket, stringStorage* address, int32_t port);
OMBRIX_API stringStorage* pluginSocketReadAll(RuntimeObject* socket);
OMBRIX_API stringStorage* pluginSocketRead(RuntimeObject* socket, int32_t count);
OMBRIX_API stringStorage* pluginSocketLookahead(RuntimeObject* socket);
/* The events word (the kSocketEventBit values) fired since the last call, cleared; 0 for nil. */
OMBRIX_API int32_t socketGetEvents(RuntimeObject* socket);
/* Listen, for TCPSocket objects only. */
OMBRIX_API void pluginSocketListen(RuntimeObject* socket);
/* A new TCPSocket object that owns the connected descriptor (one reference for the caller). */
OMBRIX_API RuntimeObject* MakeFromStream(int descriptor);

/* ---- ServerSocket ---- */

/* Bytes of a ServerSocket object, header included. */
OMBRIX_API extern const int32_t kServerSocketInstanceSize;
/* Raises MinimumSocketsAvailable and MaximumSocketsConnected to at least 1 and makes the listener. */
OMBRIX_API void RuntimeServerSocketConstructor(RuntimeObject* server);
OMBRIX_API void RuntimeServerSocketDestructor(RuntimeObject* server);
/* Port: while listening the port the kernel bound, else the stored value. */
OMBRIX_API int32_t ServerSocketPortGetter(RuntimeObject* server);
OMBRIX_API void ServerSocketPortSetter(RuntimeObject* server, intptr_t ignored, int32_t port);
/* Store MinimumSocketsAvailable / MaximumSocketsConnected; they apply from the next Listen. */
OMBRIX_API void ServerSocketSetMinSockets(RuntimeObject* server, intptr_t ignored, int32_t count);
OMBRIX_API void ServerSocketSetMaxSockets(RuntimeObject* server, intptr_t ignored, int32_t count);
OMBRIX_API bool serverSocketIsListening(RuntimeObject* server);
OMBRIX_API int32_t ServerSocketGetHandle(RuntimeObject* server);
/* Listens on Port; the first polling pass fills the pool through AddSocket. */
OMBRIX_API void ServerSocketListen(RuntimeObject* server);
/* Stops accepting; the descriptor stays open until Close or the next Listen. */
OMBRIX_API void ServerSocketStopListening(RuntimeObject* server);
/* A new one-dimensional array of the connected TCPSockets, in the order they were handed out. */
OMBRIX_API RuntimeArray* ServerSocketGetActiveSockets(RuntimeObject* server);

/* ---- UDPSocket and Datagram ---- */

/* Bytes of a UDPSocket object (the SocketCore fields, RouterHops, SendToSelf) and of a Datagram
   object (Address, Data, Port), headers included. */
OMBRIX_API extern const int32_t kUDPSocketInstanceSize;
OMBRIX_API extern const int32_t kDatagramInstanceSize;
OMBRIX_API void UDPSocketCtor(RuntimeObject* socket);
/* RouterHops 1, SendToSelf true. */
OMBRIX_API void RuntimeUDPSocketConstructor(RuntimeObject* socket);
OMBRIX_API void RuntimeUDPSocketDestructor(RuntimeObject* socket);
/* The class's Connect: binds Port (0: the kernel chooses), broadcast enabled, then applies
   SendToSelf and RouterHops. */
OMBRIX_API void UDPSocketBind(RuntimeObject* socket);
OMBRIX_API bool UDPSocketIsBound(RuntimeObject* socket);
/* Setters of RouterHops (the multicast time-to-live) and SendToSelf (multicast loopback). */
OMBRIX_API void UDPSocketRouterHops(RuntimeObject* socket, intptr_t ignored, int32_t hops);
OMBRIX_API void UDPSocketSetLoopback(RuntimeObject* socket, intptr_t ignored, int32_t on);
/* Received datagrams waiting to be read. */
OMBRIX_API int32_t PacketsAvailableGetter(RuntimeObject* socket);
/* Dotted broadcast address of the NetworkInterface or the first interface other than loopback. */
OMBRIX_API stringStorage* UDPSocketGetBroadcast(RuntimeObject* socket);
OMBRIX_API int32_t UDPSocketPacketsLeftToSend(RuntimeObject* socket);
/* Join and leave a multicast group (dotted IPv4); an unbound socket fires Error with 106. */
OMBRIX_API bool SocketJoinMulticastGroup(RuntimeObject* socket, stringStorage* group);
OMBRIX_API void SocketLeaveMulticastGroup(RuntimeObject* socket, stringStorage* group);
/* Sends the data to the address: "a.b.c.d:port" names the port, else the socket's Port. */
OMBRIX_API void UDPSocketWrite(RuntimeObject* socket, stringStorage* address, stringStorage* data);
/* Sends the Datagram: its Port, or when 0 as UDPSocketWrite does with its Address. */
OMBRIX_API void UDPSocketWriteDatagram(RuntimeObject* socket, RuntimeObject* datagram);
/* The oldest received datagram as a new Datagram, its texts labelled with the encoding (nil:
   unknown); nil when none waits. */
OMBRIX_API RuntimeObject* UDPReadDatagram(RuntimeObject* socket, RuntimeObject* encoding);
/* Finalizer of the Datagram class: releases Address and Data. */
OMBRIX_API void RuntimeDatagramFinalizer(RuntimeObject* datagram);

/* ---- IPCSocket ---- */

/* Bytes of an IPCSocket object, header included. */
OMBRIX_API extern const int32_t kIPCSocketInstanceSize;
OMBRIX_API void IPCSocketInitializer(RuntimeObject* socket);
/* Closes the connection (removing the socket file this end made). */
OMBRIX_API void IPCSocketFinalizer(RuntimeObject* socket);
/* The transport's last error, also stored as the object's. */
OMBRIX_API int32_t IPCSocketLastErrorGetter(RuntimeObject* socket);
OMBRIX_API bool IPCSocketIsConnected(RuntimeObject* socket);
OMBRIX_API int32_t IPCSocketGetHandle(RuntimeObject* socket);
OMBRIX_API int32_t IPCSocketBytesAvailable(RuntimeObject* socket);
OMBRIX_API int32_t IPCSocketBytesLeftToSend(RuntimeObject* socket);
OMBRIX_API void IPCSocketClose(RuntimeObject* socket);
OMBRIX_API void IPCSocketPoll(RuntimeObject* socket);
/* One Poll step. */
OMBRIX_API void IPCSocketFlush(RuntimeObject* socket);
/* Connect to / listen on Path: a path with a "/" as it stands, a bare name in the user's own
   folder (mode 0700). Without a Path, Error fires at once with InvalidStateError (106). */
OMBRIX_API void IPCSocketConnect(RuntimeObject* socket);
OMBRIX_API void IPCSocketListen(RuntimeObject* socket);
OMBRIX_API stringStorage* IPCSocketRead(RuntimeObject* socket, int32_t count, RuntimeObject* encoding);
OMBRIX_API stringStorage* IPCSocketReadAll(RuntimeObject* socket, RuntimeObject* encoding);
OMBRIX_API stringStorage* IPCSocketLookahead(RuntimeObject* socket, RuntimeObject* encoding);
/* Queues the text's bytes; nil writes nothing. */
OMBRIX_API void IPCSocketWrite(RuntimeObject* socket, stringStorage* text);
OMBRIX_API bool IPCSocketEOF(RuntimeObject* socket);
/* ReadError and WriteError: the object's stored last error is not 0. */
OMBRIX_API bool IPCSocketHadError(RuntimeObject* socket);

OMBRIX_END_DECLS

#endif
