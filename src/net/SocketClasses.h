// The class definitions of the socket classes, each built once on its first
// call, and the hooks of their events.
#pragma once

#include "core/classes/ObjectDefinition.h"

ObjectDefinition* SocketCoreClass();
ObjectDefinition* TCPSocketClass();
ObjectDefinition* ServerSocketClass();
ObjectDefinition* UDPSocketClass();
ObjectDefinition* DatagramClassLookup();
ObjectDefinition* IPCSocketClass();

// The events of SocketCore and TCPSocket, by the indexes of ombrix/net.h.
const ObjectHook* SocketEventHook(int32_t index);
// The events of ServerSocket.
const ObjectHook* ServerSocketEventHook(int32_t index);
// The events of IPCSocket (Connected 0, DataAvailable 1, Error 2).
const ObjectHook* IPCSocketEventHook(int32_t index);
