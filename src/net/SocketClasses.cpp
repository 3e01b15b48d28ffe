// The SocketCore and TCPSocket classes: their rows, constants and events.
#include "net/SocketClasses.h"

#include <ombrix/net.h>

#include <iterator>

#include "app/services/SystemClasses.h"
#include "core/classes/ClassDefinition.h"
#include "net/SocketCore.h"

namespace {

// ---- SocketCore ----

PropertyRow sSocketCoreProperties[] = {
    {.name = "Port", .type = &integerType, OX_GETTER(SocketPortGetter), OX_SETTER(SocketPortSetter)},
    {.name = "LocalAddress", .type = &stringType, OX_GETTER(socketLocalAddressGetter)},
    {.name = "LastErrorCode", .type = &integerType, OX_GETTER(socketLastErrorCode)},
    {.name = "IsConnected", .type = &booleanType, OX_GETTER(SocketIsConnected)},
    {.name = "NetworkInterface", .type = nullptr, OX_FIELD(objGetter, objSetter, SocketCoreControl, NetworkInterface)},
    {.name = "Handle", .type = &integerType, OX_GETTER(SocketGetHandle)},
};

// The order of these rows is part of the interface: SocketEventHook finds them by position, with
// DataAvailable at 0, Error at 1 and SendComplete at 2. A row inserted here also shifts the
// indexes of the TCPSocket events.
EventRow sSocketCoreEvents[] = {
    {.name = "DataAvailable"},
    {.name = "Error"},
    {.name = "SendComplete", .params = "userAborted As Boolean"},
};

// Connect belongs to the base class, yet SocketConnect acts only on TCPSocket and UDPSocket
// objects; it tells them apart by class and does nothing for others.
MethodRow sSocketCoreMethods[] = {
    {.name = "Close", .method = OX_IMPL(socketClose)},
    {.name = "Poll", .method = OX_IMPL(socketPoll)},
    {.name = "Purge", .method = OX_IMPL(SocketPurge)},
    {.name = "Connect", .method = OX_IMPL(SocketConnect)},
};

// The values are given as text. The row count handed to FillConstants comes from std::size, so a
// new constant needs only a new row.
ConstantRow sSocketCoreConstants[] = {
    {0, "NoError", 1, "0"},
    {0, "OpenDriverError", 1, "100"},
    {0, "LostConnection", 1, "102"},
    {0, "NameResolutionError", 1, "103"},
    {0, "AddressInUseError", 1, "105"},
    {0, "InvalidStateError", 1, "106"},
    {0, "InvalidPortError", 1, "107"},
    {0, "OutOfMemoryError", 1, "108"},
};

// ---- TCPSocket ----

ParamRow sReadParams[] = {
    {.name = "byteCount", .parameterType = &integerType},
    {.name = "encoding", .parameterType = nullptr, .hasDefault = 1, .defaultValue = 0},
};
// Shared by ReadAll and Lookahead, so setting the type of this one row in TCPSocketClass serves
// both methods.
ParamRow sEncodingParams[] = {
    {.name = "encoding", .parameterType = nullptr, .hasDefault = 1, .defaultValue = 0},
};
ParamRow sWriteParams[] = {{.name = "Text", .parameterType = &stringType}};

// Address is bound straight to the object's field, with no function of its own. Assigning it
// leaves an open connection as it is; SocketConnect reads the field when it next runs.
PropertyRow sTCPSocketProperties[] = {
    {.name = "Address", .type = &stringType, OX_FIELD(stringGetter, stringSetter, SocketControl, Address)},
    {.name = "RemoteAddress", .type = &stringType, OX_GETTER(socketRemoteAddressGetter)},
    {.name = "BytesAvailable", .type = &integerType, OX_GETTER(SocketBytesAvailable)},
    {.name = "BytesLeftToSend", .type = &integerType, OX_GETTER(TCPSocketBytesLeftToSend)},
};

// These rows follow the SocketCore events in the numbering of SocketEventHook, so Connected is 3
// and SendProgress is 4.
EventRow sTCPSocketEvents[] = {
    {.name = "Connected"},
    {.name = "SendProgress", .params = "bytesSent As Integer, bytesLeft As Integer", .returnType = "Boolean"},
};

MethodRow sTCPSocketMethods[] = {
    {.name = "Listen", .method = OX_IMPL(SocketListen)},
    {.name = "Read", .returnType = &stringType, OX_PARAMS(sReadParams), .method = OX_IMPL(socketRead)},
    {.name = "ReadAll", .returnType = &stringType, OX_PARAMS(sEncodingParams), .method = OX_IMPL(SocketReadAll)},
    {.name = "Write", OX_PARAMS(sWriteParams), .method = OX_IMPL(SocketWrite)},
    {.name = "Disconnect", .method = OX_IMPL(SocketDisconnect)},
    {.name = "Lookahead", .returnType = &stringType, OX_PARAMS(sEncodingParams), .method = OX_IMPL(socketLookahead)},
    {.name = "EOF", .returnType = &booleanType, .method = OX_IMPL(TCPSocketEof)},
    {.name = "ReadError", .returnType = &booleanType, .method = OX_IMPL(socketLastErrorCode)},
    {.name = "Flush", .method = OX_IMPL(TCPSocketFlush)},
    {.name = "WriteError", .returnType = &booleanType, .method = OX_IMPL(socketLastErrorCode)},
};

} // namespace

ObjectDefinition* SocketCoreClass()
{
    static ObjectDefinition sDefinition;
    // The class is defined on the first call; later calls skip the block, so the constants and
    // debugger entries are not added twice.
    if (!sDefinition.IsDefined()) {
        // The prepare step fills in the type of row 4, NetworkInterface, which the static table
        // leaves null because it comes from a function call. The index is fixed, so a row added
        // before it means changing the number too.
        DefineClass(sDefinition, {
                                     .name = "SocketCore",
                                     .objectSize = sizeof(SocketCoreControl),
                                     .methods = sSocketCoreMethods,
                                     .properties = sSocketCoreProperties,
                                     .events = sSocketCoreEvents,
                                     .prepare = [] { sSocketCoreProperties[4].type = NetworkInterfaceClass(); },
                                     .consoleSafe = true,
                                     .builtinMark = false,
                                 });
        FillConstants(&sDefinition, sSocketCoreConstants, int32_t(std::size(sSocketCoreConstants)));
        RegisterSocketDebuggerEntries();
    }
    return &sDefinition;
}

// Naming SocketCoreClass() as the parent defines that class first if needed. The object size is
// that of SocketControl, which leaves room for Address after the common fields. The initializer
// creates the socket and the finalizer deletes it, so the two belong together.
ObjectDefinition* TCPSocketClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "TCPSocket",
                                     .super = SocketCoreClass(),
                                     .objectSize = sizeof(SocketControl),
                                     .initializer = OX_IMPL(RuntimeSocketConstructor),
                                     .finalizer = OX_IMPL(RuntimeSocketDestructor),
                                     .methods = sTCPSocketMethods,
                                     .properties = sTCPSocketProperties,
                                     .events = sTCPSocketEvents,
                                     .interfaces = {ReadableInterface(), WriteableInterface()},
                                     .prepare =
                                         [] {
                                             // This tests the function itself, not its result.
                                             // Where it is absent, the encoding parameters keep
                                             // their null type.
                                             if (!TextEncodingClass) return;
                                             // The encoding comes second in sReadParams, after
                                             // byteCount, but first in sEncodingParams, hence the
                                             // indexes 1 and 0.
                                             sReadParams[1].parameterType = TextEncodingClass();
                                             sEncodingParams[0].parameterType = TextEncodingClass();
                                         },
                                     .consoleSafe = true,
                                 });
    return &sDefinition;
}

const ObjectHook* SocketEventHook(int32_t index)
{
    // Called for its effect, not its result: it makes sure both classes are defined before a hook
    // is read from their rows.
    TCPSocketClass();
    constexpr int32_t kCoreEvents = int32_t(std::size(sSocketCoreEvents));
    if (index < 0) return nullptr;
    if (index < kCoreEvents) return sSocketCoreEvents[index].hook;
    // With three core events, index 3 gives row 0 of the TCPSocket table and index 4 gives row 1;
    // 5 and above give null.
    if (index < kCoreEvents + int32_t(std::size(sTCPSocketEvents))) return sTCPSocketEvents[index - kCoreEvents].hook;
    return nullptr;
}

// Spelled extern "C" on the declaration itself, which gives the constant external linkage; a plain
// const at this level would be private to the file. It equals the object size used in
// TCPSocketClass.
extern "C" OMBRIX_API const int32_t kTCPSocketInstanceSize = sizeof(SocketControl);
