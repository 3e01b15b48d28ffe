// The ServerSocket class: a listener and its pool, and the functions behind its rows.
#include <ombrix/arrays.h>
#include <ombrix/exceptions.h>
#include <ombrix/net.h>

#include <algorithm>
#include <iterator>

#include "app/services/SystemClasses.h"
#include "core/util/Assert.h"
#include "core/classes/ClassDefinition.h"
#include "net/ServerSocketPackage.h"
#include "net/SocketClasses.h"
#include "net/TCPSocket.h"

namespace {

// An unchecked cast: the object must be laid out as a ServerSocketControl. A null pointer stays
// null, so callers test before they read through it.
ServerSocketControl* Server(RuntimeObject* object) { return reinterpret_cast<ServerSocketControl*>(object); }

// Null stands for two cases, a nil object and an object whose listener does not exist (before
// construction has made it, or after the destructor has run). Callers that need to tell them apart
// test the object themselves.
TCPSocket* Listener(RuntimeObject* object)
{
    return object ? static_cast<TCPSocket*>(Server(object)->core.socket) : nullptr;
}

// ActiveConnections returns TCPSocket().
PropertyType sSocketArrayType = {.kind = kPropertyTypeArray, .elementType = nullptr, .dimensions = 1};

// The order of the rows matters: ServerSocketClass fills in the type of row 5, NetworkInterface,
// by its index. A row inserted above it means changing that index as well.
PropertyRow sServerProperties[] = {
    {.name = "Port", .type = &integerType, OX_GETTER(ServerSocketPortGetter), OX_SETTER(ServerSocketPortSetter)},
    {.name = "MinimumSocketsAvailable", .type = &integerType,
     OX_FIELD(intGetter, ServerSocketSetMinSockets, ServerSocketControl, MinimumSocketsAvailable)},
    {.name = "MaximumSocketsConnected", .type = &integerType,
     OX_FIELD(intGetter, ServerSocketSetMaxSockets, ServerSocketControl, MaximumSocketsConnected)},
    {.name = "LocalAddress", .type = &stringType, OX_GETTER(socketLocalAddressGetter)},
    {.name = "IsListening", .type = &booleanType, OX_GETTER(serverSocketIsListening)},
    {.name = "NetworkInterface", .type = nullptr,
     OX_FIELD(objGetter, objSetter, ServerSocketControl, core.NetworkInterface)},
    {.name = "Handle", .type = &integerType, OX_GETTER(ServerSocketGetHandle)},
};

// A row's position is the index that ServerSocketEventHook takes: 0 for AddSocket, 1 for Error.
// Reordering the rows changes which hook a caller gets.
EventRow sServerEvents[] = {
    {.name = "AddSocket", .returnType = "TCPSocket"},
    {.name = "Error", .params = "ErrorCode As Integer"},
};

MethodRow sServerMethods[] = {
    {.name = "Listen", .method = OX_IMPL(ServerSocketListen)},
    {.name = "StopListening", .method = OX_IMPL(ServerSocketStopListening)},
    {.name = "ActiveConnections", .returnType = &sSocketArrayType, .method = OX_IMPL(ServerSocketGetActiveSockets)},
};

} // namespace

// Defines the class on the first call and answers the same static definition from then on, so
// callers may ask for it as often as they like.
ObjectDefinition* ServerSocketClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "ServerSocket",
                                     .objectSize = sizeof(ServerSocketControl),
                                     .initializer = OX_IMPL(RuntimeServerSocketConstructor),
                                     .finalizer = OX_IMPL(RuntimeServerSocketDestructor),
                                     .methods = sServerMethods,
                                     .properties = sServerProperties,
                                     .events = sServerEvents,
                                     .prepare =
                                         [] {
                                             // These two types are results of function calls on
                                             // other classes, so the tables start with nullptr in
                                             // their place and receive them here.
                                             sSocketArrayType.elementType = TCPSocketClass();
                                             sServerProperties[5].type = NetworkInterfaceClass();
                                         },
                                     .consoleSafe = true,
                                 });
    return &sDefinition;
}

// Asks for the class first, so that its definition has been made before a hook is read from the
// event table. An index outside 0 to 1 answers nullptr.
const ObjectHook* ServerSocketEventHook(int32_t index)
{
    ServerSocketClass();
    return index >= 0 && index < int32_t(std::size(sServerEvents)) ? sServerEvents[index].hook : nullptr;
}

extern "C" OMBRIX_API const int32_t kServerSocketInstanceSize = sizeof(ServerSocketControl);

extern "C" {

// Raises both limits to at least 1 before the listener is created: a value of 0 becomes 1, while 5
// stays 5. The listener gets this object's core as its control.
OMBRIX_API void RuntimeServerSocketConstructor(RuntimeObject* object)
{
    if (!object) return;
    ServerSocketControl* server = Server(object);
    server->MaximumSocketsConnected = std::max(server->MaximumSocketsConnected, 1);
    server->MinimumSocketsAvailable = std::max(server->MinimumSocketsAvailable, 1);
    server->core.socket = CreateTCPSocket(&server->core, nullptr);
}

// Shutdown and Reset run while the control still points to the listener. The pointer is cleared
// before the delete, so Listener answers null from then on and a second call returns early.
OMBRIX_API void RuntimeServerSocketDestructor(RuntimeObject* object)
{
    TCPSocket* listener = Listener(object);
    if (!listener) return;
    listener->Shutdown(false);
    listener->Reset(true);
    Server(object)->core.socket = nullptr;
    delete listener;
}

// While listening, answers the port really bound, which can differ from the one asked for: with
// Port 0 and a bound port of 49200 it answers 49200. When not listening, or when the bound port is
// reported as -1, it answers the stored Port.
OMBRIX_API int32_t ServerSocketPortGetter(RuntimeObject* object)
{
    TCPSocket* listener = Listener(object);
    if (!listener) return object ? Server(object)->core.Port : 0;
    int32_t bound = listener->mServerListening ? listener->ActualPortBoundTo() : -1;
    return bound == -1 ? Server(object)->core.Port : bound;
}

// Only stores the number. ServerSocketListen reads it when called, so a listener that is already
// running stays on its port.
OMBRIX_API void ServerSocketPortSetter(RuntimeObject* object, intptr_t, int32_t port)
{
    if (object) Server(object)->core.Port = port;
}

OMBRIX_API void ServerSocketSetMinSockets(RuntimeObject* object, intptr_t, int32_t count)
{
    if (object) Server(object)->MinimumSocketsAvailable = count;
}

OMBRIX_API void ServerSocketSetMaxSockets(RuntimeObject* object, intptr_t, int32_t count)
{
    if (!object) return;
    Server(object)->MaximumSocketsConnected = count;
    TCPSocket* listener = Listener(object);
    if (listener && listener->mServerPool) listener->mServerPool->SetMaxNumberOfConnections(count);
}

OMBRIX_API bool serverSocketIsListening(RuntimeObject* object)
{
    TCPSocket* listener = Listener(object);
    return listener && listener->mServerListening;
}

// 0 means that there is no listener; otherwise the listener's own handle value is passed on, cut
// to 32 bits.
OMBRIX_API int32_t ServerSocketGetHandle(RuntimeObject* object)
{
    TCPSocket* listener = Listener(object);
    return listener ? int32_t(listener->GetHandle()) : 0;
}

OMBRIX_API void ServerSocketListen(RuntimeObject* object)
{
    TCPSocket* listener = Listener(object);
    if (!listener) return;
    // This reference keeps the object, and with it the listener that its destructor deletes, alive
    // until the calls below are done. Both ways out must give it back.
    RuntimeLockObject(object);
    OMBRIX_TRY
    {
        if (listener->GetLastError() != 0 || listener->mServerListening) {
            // A listener that still listens or carries an earlier error is closed and reset first,
            // so calling Listen again starts over with the current Port.
            listener->Shutdown(false);
            listener->Reset(true);
        }
        listener->Listen(uint32_t(Server(object)->core.Port));
    }
    OMBRIX_CATCH(exception)
    {
        // The reference goes back before the exception travels on, and the return keeps this path
        // from reaching the second unlock below.
        RuntimeUnlockObject(object);
        RuntimeReraiseException(exception);
        return;
    }
    RuntimeUnlockObject(object);
}

OMBRIX_API void ServerSocketStopListening(RuntimeObject* object)
{
    if (TCPSocket* listener = Listener(object)) listener->StopListening();
}

// Builds a new array from the pool's active list, so sockets that become active later do not
// appear in it. A nil object raises an exception, while an object without a listener answers a
// null array.
OMBRIX_API RuntimeArray* ServerSocketGetActiveSockets(RuntimeObject* object)
{
    TCPSocket* listener = Listener(object);
    if (!listener) {
        if (!object) RaiseNilObjectException();
        return nullptr;
    }
    ServerSocketPackage* pool = listener->mServerPool;
    OX_CLASSIC_ASSERT_TEXT(pool, "server");
    const int32_t count = int32_t(pool->mActive.size());
    // The argument is the upper bound, not the length: three sockets give 2, and an empty list
    // gives -1, for an array without elements.
    auto* array = reinterpret_cast<RuntimeArray*>(RuntimeArrayCreateSingleDimBoundedArray(kArrayObject, count - 1));
    for (int32_t i = 0; i < count; ++i)
        RuntimeDirectWriteObjectArray(array, i, AsObject(&pool->mActive[uint32_t(i)]->core));
    return array;
}

} // extern "C"
