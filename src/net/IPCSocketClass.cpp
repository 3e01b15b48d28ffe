// The IPCSocket class over an IPCSocket, whose events reach the language
// object through the event manager (the delegate path: not held back while
// the debugger holds the application).
#include <ombrix/exceptions.h>
#include <ombrix/net.h>
#include <ombrix/textencodings.h>

#include <algorithm>
#include <iterator>

#include "core/classes/ClassDefinition.h"
#include "core/util/Assert.h"
#include "net/IPCSocket.h"
#include "net/SocketClasses.h"
#include "text/String.h"
#include "text/StringStorage.h"

namespace {

IPCSocketObject* Fields(RuntimeObject* object) { return reinterpret_cast<IPCSocketObject*>(object); }

IPCSocket* Socket(RuntimeObject* object)
{
    if (!object) return nullptr;
    IPCSocket* socket = Fields(object)->socket;
    OX_CHECK_TEXT(socket, "ctl->mImp");
    return socket;
}

enum { kConnectedEvent = 0, kDataAvailableEvent = 1, kErrorEvent = 2 };

} // namespace

// The IPC socket's delegate, raising the events of its language object.
class IPCSocketEventManager final : public IPCSocketDelegate {
public:
    explicit IPCSocketEventManager(RuntimeObject* owner) : mOwningControl(owner) {}

    void IPCSocketConnected(IPCSocket*) override { Fire(kConnectedEvent); }
    void IPCSocketDataReceived(IPCSocket*) override { Fire(kDataAvailableEvent); }
    void IPCSocketError(IPCSocket*, long code) override
    {
        if (!OX_CHECK_TEXT(mOwningControl, "mOwningControl")) return;
        Fields(mOwningControl)->lastError = int32_t(code);
        Fire(kErrorEvent);
    }

private:
    // The object is held through the event and let go only after the pass
    // that fired it: a handler that drops its last reference must not
    // destroy the transport while the transport still runs its pass.
    void Fire(int32_t event)
    {
        if (!OX_CHECK_TEXT(mOwningControl, "mOwningControl")) return;
        RuntimeCode handler = FindObjectCode(mOwningControl, IPCSocketEventHook(event));
        if (!handler) return;
        RuntimeObject* owner = mOwningControl;
        RuntimeLockObject(owner);
        OMBRIX_TRY { reinterpret_cast<void (*)(RuntimeObject*)>(handler)(owner); }
        OMBRIX_CATCH(exception)
        {
            ReleaseAfterPollingPass(owner);
            RuntimeReraiseException(exception);
            return;
        }
        ReleaseAfterPollingPass(owner);
    }

    RuntimeObject* mOwningControl;
};

namespace {

// Holds the object across a call that may fire its events.
template <typename Body>
void Holding(RuntimeObject* object, Body body)
{
    RuntimeLockObject(object);
    OMBRIX_TRY { body(); }
    OMBRIX_CATCH(exception)
    {
        RuntimeUnlockObject(object);
        RuntimeReraiseException(exception);
        return;
    }
    RuntimeUnlockObject(object);
}

stringStorage* Take(TCPSocket* transport, int32_t count, RuntimeObject* encoding)
{
    count = std::min(count, transport->BytesAvailable());
    if (count <= 0) return nullptr;
    stringStorage* text = AllocateStringStorage(size_t(count));
    if (!text) return nullptr;  // OutOfMemoryException was raised; the bytes stay queued
    transport->TakeBytes(StorageBytes(text), count);
    text->encoding = GetEncodingFromTEObject(encoding);
    return text;
}

// Connect and Listen: the Path applies again each time; without one the
// Error event fires at once with InvalidStateError.
template <typename Start>
void Open(RuntimeObject* object, Start start)
{
    IPCSocket* socket = Socket(object);
    if (!socket) return;
    IPCSocketObject* fields = Fields(object);
    Holding(object, [&] {
        if (!fields->Path || fields->Path->length == 0) {
            fields->manager->IPCSocketError(socket, kSocketInvalidStateError);
            return;
        }
        string path(fields->Path);
        std::string where = IPCSocketPath(std::string_view(path.CString(), size_t(path.Length())));
        if (where.empty()) {
            fields->manager->IPCSocketError(socket, kSocketInvalidPortError);
            return;
        }
        socket->SetPipeName(where);
        start(socket);
    });
}

ParamRow sReadParams[] = {
    {.name = "byteCount", .parameterType = &integerType},
    {.name = "encoding", .parameterType = nullptr, .hasDefault = 1, .defaultValue = 0},
};
ParamRow sEncodingParams[] = {{.name = "encoding", .parameterType = nullptr, .hasDefault = 1, .defaultValue = 0}};
ParamRow sWriteParams[] = {{.name = "Text", .parameterType = &stringType}};

PropertyRow sIPCProperties[] = {
    {.name = "Path", .type = &stringType, OX_FIELD(stringGetter, stringSetter, IPCSocketObject, Path)},
    {.name = "LastErrorCode", .type = &integerType, OX_GETTER(IPCSocketLastErrorGetter)},
    {.name = "IsConnected", .type = &booleanType, OX_GETTER(IPCSocketIsConnected)},
    {.name = "Handle", .type = &integerType, OX_GETTER(IPCSocketGetHandle)},
    {.name = "BytesAvailable", .type = &integerType, OX_GETTER(IPCSocketBytesAvailable)},
    {.name = "BytesLeftToSend", .type = &integerType, OX_GETTER(IPCSocketBytesLeftToSend)},
};

EventRow sIPCEvents[] = {{.name = "Connected"}, {.name = "DataAvailable"}, {.name = "Error"}};

MethodRow sIPCMethods[] = {
    {.name = "Close", .method = OX_IMPL(IPCSocketClose)},
    {.name = "Poll", .method = OX_IMPL(IPCSocketPoll)},
    {.name = "Connect", .method = OX_IMPL(IPCSocketConnect)},
    {.name = "Listen", .method = OX_IMPL(IPCSocketListen)},
    {.name = "Read", .returnType = &stringType, OX_PARAMS(sReadParams), .method = OX_IMPL(IPCSocketRead)},
    {.name = "ReadAll", .returnType = &stringType, OX_PARAMS(sEncodingParams), .method = OX_IMPL(IPCSocketReadAll)},
    {.name = "Write", OX_PARAMS(sWriteParams), .method = OX_IMPL(IPCSocketWrite)},
    {.name = "Lookahead", .returnType = &stringType, OX_PARAMS(sEncodingParams), .method = OX_IMPL(IPCSocketLookahead)},
    {.name = "EOF", .returnType = &booleanType, .method = OX_IMPL(IPCSocketEOF)},
    {.name = "ReadError", .returnType = &booleanType, .method = OX_IMPL(IPCSocketHadError)},
    {.name = "Flush", .method = OX_IMPL(IPCSocketFlush)},
    {.name = "WriteError", .returnType = &booleanType, .method = OX_IMPL(IPCSocketHadError)},
};

ConstantRow sIPCConstants[] = {
    {0, "OpenDriverError", 1, "100"},   {0, "LostConnection", 1, "102"},  {0, "NameResolutionError", 1, "103"},
    {0, "AddressInUseError", 1, "105"}, {0, "InvalidStateError", 1, "106"}, {0, "InvalidPortError", 1, "107"},
    {0, "OutOfMemoryError", 1, "108"},
};

} // namespace

ObjectDefinition* IPCSocketClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined()) {
        DefineClass(sDefinition, {
                                     .name = "IPCSocket",
                                     .objectSize = sizeof(IPCSocketObject),
                                     .initializer = OX_IMPL(IPCSocketInitializer),
                                     .finalizer = OX_IMPL(IPCSocketFinalizer),
                                     .methods = sIPCMethods,
                                     .properties = sIPCProperties,
                                     .events = sIPCEvents,
                                     .interfaces = {ReadableInterface(), WriteableInterface()},
                                     .prepare =
                                         [] {
                                             if (!TextEncodingClass) return;
                                             sReadParams[1].parameterType = TextEncodingClass();
                                             sEncodingParams[0].parameterType = TextEncodingClass();
                                         },
                                     .consoleSafe = true,
                                 });
        FillConstants(&sDefinition, sIPCConstants, int32_t(std::size(sIPCConstants)));
    }
    return &sDefinition;
}

const ObjectHook* IPCSocketEventHook(int32_t index)
{
    IPCSocketClass();
    return index >= 0 && index < int32_t(std::size(sIPCEvents)) ? sIPCEvents[index].hook : nullptr;
}

extern "C" OMBRIX_API const int32_t kIPCSocketInstanceSize = sizeof(IPCSocketObject);

extern "C" {

OMBRIX_API void IPCSocketInitializer(RuntimeObject* object)
{
    if (!OX_CHECK_TEXT(object, "obj")) return;
    IPCSocketObject* fields = Fields(object);
    fields->manager = new IPCSocketEventManager(object);
    fields->socket = new IPCSocket(fields->manager);
    fields->Path = nullptr;
    fields->lastError = 0;
}

OMBRIX_API void IPCSocketFinalizer(RuntimeObject* object)
{
    if (!OX_CHECK_TEXT(object, "obj")) return;
    IPCSocketObject* fields = Fields(object);
    RuntimeUnlockString(fields->Path);
    fields->Path = nullptr;
    delete fields->socket;
    delete fields->manager;
    fields->socket = nullptr;
    fields->manager = nullptr;
}

OMBRIX_API int32_t IPCSocketLastErrorGetter(RuntimeObject* object)
{
    IPCSocket* socket = Socket(object);
    if (!socket) return 0;
    Fields(object)->lastError = socket->GetLastError();
    return Fields(object)->lastError;
}

OMBRIX_API bool IPCSocketIsConnected(RuntimeObject* object)
{
    IPCSocket* socket = Socket(object);
    return socket && socket->IsConnected();
}

OMBRIX_API int32_t IPCSocketGetHandle(RuntimeObject* object)
{
    IPCSocket* socket = Socket(object);
    return socket ? int32_t(socket->Transport()->GetHandle()) : 0;
}

OMBRIX_API int32_t IPCSocketBytesAvailable(RuntimeObject* object)
{
    IPCSocket* socket = Socket(object);
    return socket ? socket->Transport()->BytesAvailable() : 0;
}

OMBRIX_API int32_t IPCSocketBytesLeftToSend(RuntimeObject* object)
{
    IPCSocket* socket = Socket(object);
    return socket ? socket->Transport()->BytesLeftToSend() : 0;
}

OMBRIX_API void IPCSocketClose(RuntimeObject* object)
{
    if (IPCSocket* socket = Socket(object)) Holding(object, [&] { socket->Close(); });
}

OMBRIX_API void IPCSocketPoll(RuntimeObject* object)
{
    if (IPCSocket* socket = Socket(object)) Holding(object, [&] { socket->Poll(); });
}

OMBRIX_API void IPCSocketFlush(RuntimeObject* object) { IPCSocketPoll(object); }

OMBRIX_API void IPCSocketConnect(RuntimeObject* object)
{
    Open(object, [](IPCSocket* socket) { socket->Connect(); });
}

OMBRIX_API void IPCSocketListen(RuntimeObject* object)
{
    Open(object, [](IPCSocket* socket) { socket->Listen(); });
}

OMBRIX_API stringStorage* IPCSocketRead(RuntimeObject* object, int32_t count, RuntimeObject* encoding)
{
    IPCSocket* socket = Socket(object);
    return socket ? Take(socket->Transport(), count, encoding) : nullptr;
}

OMBRIX_API stringStorage* IPCSocketReadAll(RuntimeObject* object, RuntimeObject* encoding)
{
    IPCSocket* socket = Socket(object);
    return socket ? Take(socket->Transport(), socket->Transport()->BytesAvailable(), encoding) : nullptr;
}

OMBRIX_API stringStorage* IPCSocketLookahead(RuntimeObject* object, RuntimeObject* encoding)
{
    IPCSocket* socket = Socket(object);
    if (!socket) return nullptr;
    std::string bytes = socket->Transport()->Lookahead();
    return string::FromBytes(bytes.data(), bytes.size(), GetEncodingFromTEObject(encoding)).ExtractStringStorage();
}

OMBRIX_API void IPCSocketWrite(RuntimeObject* object, stringStorage* text)
{
    IPCSocket* socket = Socket(object);
    if (socket && text)
        socket->SendData(std::string_view(reinterpret_cast<const char*>(StorageBytes(text)), text->length));
}

OMBRIX_API bool IPCSocketEOF(RuntimeObject* object)
{
    IPCSocket* socket = Socket(object);
    return socket && !socket->IsConnected() && socket->Transport()->BytesAvailable() == 0;
}

OMBRIX_API bool IPCSocketHadError(RuntimeObject* object) { return object && Fields(object)->lastError != 0; }

} // extern "C"
