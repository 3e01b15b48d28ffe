// The UDPSocket and Datagram classes: their rows and the functions behind them.
#include <ombrix/exceptions.h>
#include <ombrix/net.h>
#include <ombrix/textencodings.h>

#include <iterator>
#include <string_view>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "net/AddressText.h"
#include "net/SocketClasses.h"
#include "net/UDPSocket.h"
#include "text/String.h"
#include "text/StringStorage.h"

namespace {

UDPSocketControl* Control(RuntimeObject* object) { return reinterpret_cast<UDPSocketControl*>(object); }

// The cast relies on core.socket holding only what CreateUDPSocket returned. The result is null
// for a null object and once the destructor has run, so callers test it before use.
UDPSocketPosix* Socket(RuntimeObject* object)
{
    return object ? static_cast<UDPSocketPosix*>(Control(object)->core.socket) : nullptr;
}

DatagramObject* AsDatagram(RuntimeObject* object) { return reinterpret_cast<DatagramObject*>(object); }

// The view borrows the string's bytes without copying them, so it must not outlive the storage. A
// null string reads as empty.
std::string_view BytesOf(stringStorage* text)
{
    return text ? std::string_view(reinterpret_cast<const char*>(StorageBytes(text)), text->length) : std::string_view();
}

// The length is passed along with the bytes, so a payload containing zero bytes is not cut at the
// first one. The caller takes over the returned storage.
stringStorage* Labelled(const std::string& bytes, uint32_t encoding)
{
    return string::FromBytes(bytes.data(), bytes.size(), encoding).ExtractStringStorage();
}

// Queues a datagram to the address with the port: a port of 0 takes the one
// an "address:port" text names, else the socket's Port.
void WriteTo(RuntimeObject* object, std::string_view address, int32_t port, std::string_view data)
{
    UDPSocketPosix* socket = Socket(object);
    if (!socket) return;
    auto datagram = std::make_unique<Datagram>();
    datagram->address.assign(address);
    datagram->port = port;
    // With the socket's Port at 5000, "host:7000" goes to port 7000 and plain "host" to 5000. A
    // nonzero port skips this step, and the address text is then queued exactly as given.
    if (port == 0) {
        uint32_t named = 0;
        switch (SplitAddressAndPort(address, datagram->address, named)) {
        case AddressPortForm::Split:
            datagram->port = int32_t(named);
            break;
        case AddressPortForm::Invalid:
            // The datagram is dropped here, never queued. Passing false keeps kInvalidPortError as
            // it is, since it is not a system error number to translate.
            socket->FireError(kInvalidPortError, false);
            return;
        case AddressPortForm::Plain:
            datagram->port = Control(object)->core.Port;
            break;
        }
    }
    // The payload is copied because the datagram may wait in the queue after the caller's string
    // is gone.
    datagram->data.assign(data);
    socket->Send(std::move(datagram));
}

// ---- UDPSocket rows ----

ParamRow sGroupParams[] = {{.name = "Group", .parameterType = &stringType}};
ParamRow sWriteParams[] = {
    {.name = "Address", .parameterType = &stringType},
    {.name = "Data", .parameterType = &stringType},
};
// The type stays null until the class's prepare step fills it in, because it comes from a function
// call and not from a constant.
ParamRow sWriteDatagramParams[] = {{.name = "data", .parameterType = nullptr}};
ParamRow sReadParams[] = {{.name = "encoding", .parameterType = nullptr, .hasDefault = 1, .defaultValue = 0}};

// RouterHops and SendToSelf are read straight from the control's fields, but their setters are
// functions, so that a change also reaches the socket.
PropertyRow sUDPProperties[] = {
    {.name = "RouterHops", .type = &integerType, OX_FIELD(intGetter, UDPSocketRouterHops, UDPSocketControl, RouterHops)},
    {.name = "SendToSelf", .type = &booleanType, OX_FIELD(boolGetter, UDPSocketSetLoopback, UDPSocketControl, SendToSelf)},
    {.name = "PacketsAvailable", .type = &integerType, OX_GETTER(PacketsAvailableGetter)},
    {.name = "BroadcastAddress", .type = &stringType, OX_GETTER(UDPSocketGetBroadcast)},
    {.name = "PacketsLeftToSend", .type = &integerType, OX_GETTER(UDPSocketPacketsLeftToSend)},
};

// Order matters: the prepare step patches the return type of Read as sUDPMethods[4]. A row
// inserted before it would shift that index and give the type to another method.
MethodRow sUDPMethods[] = {
    {.name = "JoinMulticastGroup", .returnType = &booleanType, OX_PARAMS(sGroupParams),
     .method = OX_IMPL(SocketJoinMulticastGroup)},
    {.name = "LeaveMulticastGroup", OX_PARAMS(sGroupParams), .method = OX_IMPL(SocketLeaveMulticastGroup)},
    {.name = "Write", OX_PARAMS(sWriteParams), .method = OX_IMPL(UDPSocketWrite)},
    {.name = "Write", OX_PARAMS(sWriteDatagramParams), .method = OX_IMPL(UDPSocketWriteDatagram)},
    {.name = "Read", .returnType = nullptr, OX_PARAMS(sReadParams), .method = OX_IMPL(UDPReadDatagram)},
};

// ---- Datagram rows ----

PropertyRow sDatagramProperties[] = {
    {.name = "Address", .type = &stringType, OX_FIELD(stringGetter, stringSetter, DatagramObject, Address)},
    {.name = "Data", .type = &stringType, OX_FIELD(stringGetter, stringSetter, DatagramObject, Data)},
    {.name = "Port", .type = &integerType, OX_FIELD(intGetter, intSetter, DatagramObject, Port)},
};

} // namespace

// The definition is a function static filled on the first call, so later calls return the same
// address and the class keeps one identity.
ObjectDefinition* DatagramClassLookup()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "Datagram",
                                     .objectSize = sizeof(DatagramObject),
                                     .finalizer = OX_IMPL(RuntimeDatagramFinalizer),
                                     .properties = sDatagramProperties,
                                     .consoleSafe = true,
                                 });
    return &sDefinition;
}

ObjectDefinition* UDPSocketClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "UDPSocket",
                                     .super = SocketCoreClass(),
                                     .objectSize = sizeof(UDPSocketControl),
                                     .initializer = OX_IMPL(RuntimeUDPSocketConstructor),
                                     .finalizer = OX_IMPL(RuntimeUDPSocketDestructor),
                                     .methods = sUDPMethods,
                                     .properties = sUDPProperties,
                                     .prepare =
                                         [] {
                                             sWriteDatagramParams[0].parameterType = DatagramClassLookup();
                                             sUDPMethods[4].returnType = DatagramClassLookup();
                                             // This tests the address of the function, not its
                                             // result. Where the function is absent, the encoding
                                             // parameter keeps its null type.
                                             if (TextEncodingClass) sReadParams[0].parameterType = TextEncodingClass();
                                         },
                                     .consoleSafe = true,
                                 });
    return &sDefinition;
}

extern "C" OMBRIX_API const int32_t kUDPSocketInstanceSize = sizeof(UDPSocketControl);
extern "C" OMBRIX_API const int32_t kDatagramInstanceSize = sizeof(DatagramObject);

extern "C" {

OMBRIX_API void UDPSocketCtor(RuntimeObject*) {}

OMBRIX_API void RuntimeUDPSocketConstructor(RuntimeObject* object)
{
    if (!object) return;
    // The null delegate makes FireEvents raise language events on the object.
    Control(object)->core.socket = CreateUDPSocket(&Control(object)->core, nullptr);
    // These defaults match the socket's own initial values, a TTL of 1 and loopback on, so fields
    // and socket agree without a call to the setters.
    Control(object)->RouterHops = 1;
    Control(object)->SendToSelf = true;
}

OMBRIX_API void RuntimeUDPSocketDestructor(RuntimeObject* object)
{
    if (!object) return;
    SocketCore* socket = Control(object)->core.socket;
    // The pointer is cleared before the delete, so a call that reaches this object during the
    // teardown finds no socket and returns early.
    Control(object)->core.socket = nullptr;
    delete socket;
}

OMBRIX_API void UDPSocketBind(RuntimeObject* object)
{
    UDPSocketPosix* socket = Socket(object);
    if (!socket) return;
    // The extra reference keeps the object alive if code run during the rebind drops the last
    // other one. Both the normal and the exception path must release it.
    RuntimeLockObject(object);
    OMBRIX_TRY
    {
        if (socket->IsConnected()) {
            // Binding again starts over: the old descriptor is closed first, and the full reset in
            // UDPSocket::Reset empties both queues, so unread datagrams do not survive a second
            // bind.
            socket->Shutdown(false);
            socket->Reset(true);
        }
        socket->Open(uint32_t(Control(object)->core.Port));
        if (socket->IsConnected()) {
            // UDPSocket::Reset turns loopback back on, so a SendToSelf of false has to be applied
            // again after each successful open.
            socket->SetMulticastLoopback(Control(object)->SendToSelf);
            socket->SetMulticastTTL(Control(object)->RouterHops);
        }
    }
    OMBRIX_CATCH(exception)
    {
        RuntimeUnlockObject(object);
        RuntimeReraiseException(exception);
        return;
    }
    RuntimeUnlockObject(object);
}

OMBRIX_API bool UDPSocketIsBound(RuntimeObject* object)
{
    UDPSocketPosix* socket = Socket(object);
    return socket && socket->IsConnected();
}

// The field is stored even without a socket, and UDPSocketBind applies it from there on the next
// bind.
OMBRIX_API void UDPSocketRouterHops(RuntimeObject* object, intptr_t, int32_t hops)
{
    if (!object) return;
    Control(object)->RouterHops = hops;
    if (UDPSocketPosix* socket = Socket(object)) socket->SetMulticastTTL(hops);
}

OMBRIX_API void UDPSocketSetLoopback(RuntimeObject* object, intptr_t, int32_t on)
{
    if (!object) return;
    Control(object)->SendToSelf = on != 0;
    if (UDPSocketPosix* socket = Socket(object)) socket->SetMulticastLoopback(on != 0);
}

OMBRIX_API int32_t PacketsAvailableGetter(RuntimeObject* object)
{
    UDPSocketPosix* socket = Socket(object);
    return socket ? socket->PacketsAvailable() : 0;
}

OMBRIX_API stringStorage* UDPSocketGetBroadcast(RuntimeObject* object)
{
    UDPSocketPosix* socket = Socket(object);
    return socket ? Labelled(socket->GetBroadcastAddress(), kEncodingASCII) : nullptr;
}

OMBRIX_API int32_t UDPSocketPacketsLeftToSend(RuntimeObject* object)
{
    UDPSocketPosix* socket = Socket(object);
    return socket ? socket->PacketsLeftToSend() : 0;
}

OMBRIX_API bool SocketJoinMulticastGroup(RuntimeObject* object, stringStorage* group)
{
    UDPSocketPosix* socket = Socket(object);
    return socket && socket->JoinMulticastGroup(std::string(BytesOf(group)));
}

OMBRIX_API void SocketLeaveMulticastGroup(RuntimeObject* object, stringStorage* group)
{
    if (UDPSocketPosix* socket = Socket(object)) socket->LeaveMulticastGroup(std::string(BytesOf(group)));
}

// The port of 0 lets the address text choose the port, with the socket's Port as the fallback.
OMBRIX_API void UDPSocketWrite(RuntimeObject* object, stringStorage* address, stringStorage* data)
{
    WriteTo(object, BytesOf(address), 0, BytesOf(data));
}

OMBRIX_API void UDPSocketWriteDatagram(RuntimeObject* object, RuntimeObject* datagram)
{
    if (!datagram) {
        RaiseNilObjectException();
        return;
    }
    DatagramObject* fields = AsDatagram(datagram);
    // A datagram whose Port is 0 follows the same path as a plain address and data write, so its
    // Address may carry the port.
    WriteTo(object, BytesOf(fields->Address), fields->Port, BytesOf(fields->Data));
}

OMBRIX_API RuntimeObject* UDPReadDatagram(RuntimeObject* object, RuntimeObject* encoding)
{
    UDPSocketPosix* socket = Socket(object);
    if (!socket) return nullptr;
    // The result object is created before the queue is touched. If creation fails, the datagram
    // stays queued for a later read instead of being lost.
    RuntimeObject* result = CreateInstance(DatagramClassLookup());
    if (!result) return nullptr;
    std::unique_ptr<Datagram> oldest = socket->Read();
    if (!oldest) {
        // Nothing was waiting, so the unused instance is released and the caller gets null.
        RuntimeUnlockObject(result);
        return nullptr;
    }
    const uint32_t label = GetEncodingFromTEObject(encoding);
    DatagramObject* fields = AsDatagram(result);
    // The new object owns both strings, and RuntimeDatagramFinalizer releases them. The encoding
    // applies to the address as well as the data.
    fields->Data = Labelled(oldest->data, label);
    fields->Address = Labelled(oldest->address, label);
    fields->Port = oldest->port;
    return result;
}

OMBRIX_API void RuntimeDatagramFinalizer(RuntimeObject* object)
{
    if (!object) return;
    DatagramObject* fields = AsDatagram(object);
    RuntimeUnlockString(fields->Address);
    RuntimeUnlockString(fields->Data);
    // Clearing the fields leaves no pointer to storage whose reference has just been given up.
    fields->Address = fields->Data = nullptr;
}

} // extern "C"
