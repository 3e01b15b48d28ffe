// The functions behind the SocketCore and TCPSocket rows and the socket
// entries of the named entry-point table.
#include <fcntl.h>

#include <ombrix/exceptions.h>
#include <ombrix/net.h>
#include <ombrix/textencodings.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "app/services/NetworkInterfaces.h"
#include "core/util/Assert.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "net/SocketClasses.h"
#include "net/SocketFlush.h"
#include "net/SocketFunctions.h"
#include "net/TCPSocket.h"
#include "text/StringStorage.h"
#include "text/TextEncoding.h"

namespace {

// The cast relies on socket objects starting with SocketCoreControl, whose header sits at offset
// 0. It tests no class, so code that goes on to read TCPSocket fields such as Address must test
// the class first or be bound to TCPSocket objects only.
SocketCoreControl* Control(RuntimeObject* object) { return reinterpret_cast<SocketCoreControl*>(object); }

SocketCore* Socket(RuntimeObject* object) { return object ? Control(object)->socket : nullptr; }

// The stream socket of a TCPSocket object (these rows are bound to TCPSocket objects only).
TCPSocket* Stream(RuntimeObject* object) { return static_cast<TCPSocket*>(Socket(object)); }

// The object and its socket, checked as the members that need both check them.
SocketCore* CheckedSocket(RuntimeObject* object)
{
    // A nil object raises an exception, while a missing socket only fails the check. Both give
    // null, so callers test the result and must not touch the object on the nil path.
    if (!object) {
        RaiseNilObjectException();
        return nullptr;
    }
    SocketCore* socket = Socket(object);
    OX_CHECK_TEXT(socket, "ctl->socket");
    return socket;
}

stringStorage* Labelled(const std::string& bytes, RuntimeObject* encoding)
{
    return string::FromBytes(bytes.data(), bytes.size(), GetEncodingFromTEObject(encoding)).ExtractStringStorage();
}

// Up to count received bytes taken straight into a new string, labelled
// with the encoding; nil (empty) when none wait.
stringStorage* Take(TCPSocket* socket, int32_t count, RuntimeObject* encoding)
{
    // The smaller of the request and the queue wins: asking for 10 with 4 waiting gives 4, and a
    // zero or negative request gives nil without touching the queue.
    count = std::min(count, socket->BytesAvailable());
    if (count <= 0) return nullptr;
    stringStorage* text = AllocateStringStorage(size_t(count));
    if (!text) return nullptr;  // OutOfMemoryException was raised; the bytes stay queued
    socket->TakeBytes(StorageBytes(text), count);
    text->encoding = GetEncodingFromTEObject(encoding);
    return text;
}

// Holds the object while a step that may shut its socket down (and drop the
// socket's own hold) runs, so that the object outlives the step.
template <typename Body>
void Holding(RuntimeObject* object, Body body)
{
    // Socket steps can end in SocketCore::Shutdown, which gives up the socket's lock on its
    // object. If that were the last one, the finalizer would delete the socket while its own
    // method, or the Reset after it, is still to run.
    RuntimeLockObject(object);
    OMBRIX_TRY { body(); }
    OMBRIX_CATCH(exception)
    {
        // The lock is given back on the exception path too, or the object would never be freed.
        RuntimeUnlockObject(object);
        RuntimeReraiseException(exception);
        return;
    }
    RuntimeUnlockObject(object);
}

// Steps 1, 2 and 4 of Connect and Listen: collected events are polled out
// first, then whatever was open is closed without an event.
void PrepareForConnection(RuntimeObject* object, SocketCore* socket)
{
    // Reset sets mEvents to 0, so events collected but not yet reported would be lost if Poll came
    // later.
    if (socket->mEvents) socket->Poll();
    // Shutdown has to precede Reset: it unlocks the object only while mHoldsControl is set, and
    // Reset clears that flag without unlocking, so the other order would leak a reference.
    socket->Shutdown(false);
    socket->Reset(true);
    Control(object)->LastErrorCode = 0;
}

} // namespace

extern "C" {

// ---- SocketCore ----

OMBRIX_API void SocketCoreCtor(RuntimeObject*) {}
OMBRIX_API void TCPSocketCtor(RuntimeObject*) {}

// Prefers the port the socket is bound to and falls back on the Port field when ActualPortBoundTo
// gives -1 or there is no socket. With Port at 0 and a bound port of 50123 the answer is 50123.
OMBRIX_API int32_t SocketPortGetter(RuntimeObject* object)
{
    SocketCore* socket = CheckedSocket(object);
    if (!object) return 0;
    int32_t bound = socket ? socket->ActualPortBoundTo() : -1;
    return bound == -1 ? Control(object)->Port : bound;
}

OMBRIX_API void SocketPortSetter(RuntimeObject* object, intptr_t, int32_t port)
{
    if (object) Control(object)->Port = port;
}

OMBRIX_API stringStorage* socketLocalAddressGetter(RuntimeObject* object)
{
    int32_t index = object ? NetworkInterfaceObjectIndex(Control(object)->NetworkInterface) : -1;
    return ConvertIntegerQuadToString(GetLocalIPAddress(index)).ExtractStringStorage();
}

OMBRIX_API int32_t socketLastErrorCode(RuntimeObject* object) { return object ? Control(object)->LastErrorCode : 0; }

OMBRIX_API bool SocketIsConnected(RuntimeObject* object)
{
    SocketCore* socket = Socket(object);
    return socket && socket->IsConnected();
}

OMBRIX_API int32_t SocketGetHandle(RuntimeObject* object)
{
    SocketCore* socket = Socket(object);
    return socket ? int32_t(socket->GetHandle()) : 0;
}

// Closes without raising an Error event, unlike SocketDisconnect, and does not ask whether the
// socket is connected.
OMBRIX_API void socketClose(RuntimeObject* object)
{
    SocketCore* socket = Socket(object);
    if (!socket) return;
    Holding(object, [&] {
        socket->Shutdown(false);
        socket->Reset(true);
    });
}

OMBRIX_API void socketPoll(RuntimeObject* object)
{
    if (SocketCore* socket = Socket(object)) Holding(object, [&] { socket->Poll(); });
}

OMBRIX_API void SocketPurge(RuntimeObject* object)
{
    if (SocketCore* socket = Socket(object)) socket->Purge();
}

OMBRIX_API void SocketConnect(RuntimeObject* object)
{
    SocketCore* socket = Socket(object);
    if (!socket) return;
    // UDPSocket objects are handled before the SocketControl cast, since they hold other fields
    // where a TCPSocket object has Address.
    if (IsUDPSocketObject(Control(object))) {
        // A UDPSocket's Connect binds it.
        Control(object)->LastErrorCode = 0;
        UDPSocketBind(object);
        return;
    }
    if (!IsTCPSocketObject(Control(object))) return;
    auto* control = reinterpret_cast<SocketControl*>(object);
    Holding(object, [&] {
        // Address and Port are read only after this step, so a change made by an event handler
        // that Poll runs still counts for the new connection.
        PrepareForConnection(object, socket);
        string ascii = ConvertEncoding(string(control->Address), kEncodingASCII);
        std::string address(ascii.CString(), size_t(ascii.Length()));
        if (ascii == "localhost") address = "127.0.0.1";
        static_cast<TCPSocket*>(socket)->Connect(address, uint32_t(control->core.Port));
    });
}

// ---- TCPSocket ----

OMBRIX_API void RuntimeSocketConstructor(RuntimeObject* object)
{
    if (object) Control(object)->socket = CreateTCPSocket(Control(object), nullptr);
}

OMBRIX_API void RuntimeSocketDestructor(RuntimeObject* object)
{
    if (!object) return;
    auto* control = reinterpret_cast<SocketControl*>(object);
    RuntimeUnlockString(control->Address);
    control->Address = nullptr;
    SocketCore* socket = control->core.socket;
    // The field is cleared before the delete, so code reached from the socket's destructor finds
    // no socket through the object. The base destructor calls Shutdown(true), which skips
    // unlocking an object that is already being destroyed.
    control->core.socket = nullptr;
    delete socket;
}

OMBRIX_API stringStorage* socketRemoteAddressGetter(RuntimeObject* object)
{
    TCPSocket* socket = Stream(object);
    if (!socket) return nullptr;
    std::string address = socket->GetRemoteAddress();
    return string::FromBytes(address.data(), address.size(), kEncodingASCII).ExtractStringStorage();
}

OMBRIX_API int32_t SocketBytesAvailable(RuntimeObject* object)
{
    TCPSocket* socket = Stream(object);
    return socket ? socket->BytesAvailable() : 0;
}

OMBRIX_API int32_t TCPSocketBytesLeftToSend(RuntimeObject* object)
{
    TCPSocket* socket = Stream(object);
    return socket ? socket->BytesLeftToSend() : 0;
}

OMBRIX_API void SocketListen(RuntimeObject* object)
{
    SocketCore* socket = Socket(object);
    if (!socket) return;
    Holding(object, [&] {
        PrepareForConnection(object, socket);
        socket->Listen(uint32_t(Control(object)->Port));
    });
}

OMBRIX_API stringStorage* socketRead(RuntimeObject* object, int32_t count, RuntimeObject* encoding)
{
    TCPSocket* socket = Stream(object);
    return socket ? Take(socket, count, encoding) : nullptr;
}

OMBRIX_API stringStorage* SocketReadAll(RuntimeObject* object, RuntimeObject* encoding)
{
    TCPSocket* socket = Stream(object);
    return socket ? Take(socket, socket->BytesAvailable(), encoding) : nullptr;
}

OMBRIX_API stringStorage* socketLookahead(RuntimeObject* object, RuntimeObject* encoding)
{
    TCPSocket* socket = Stream(object);
    return socket ? Labelled(socket->Lookahead(), encoding) : nullptr;
}

OMBRIX_API void SocketWrite(RuntimeObject* object, stringStorage* text)
{
    TCPSocket* socket = Stream(object);
    if (socket && text) socket->SendData(std::string_view(reinterpret_cast<const char*>(StorageBytes(text)), text->length));
}

OMBRIX_API void SocketDisconnect(RuntimeObject* object)
{
    SocketCore* socket = Socket(object);
    if (!socket || !socket->IsConnected()) return;
    Holding(object, [&] {
        socket->Shutdown(false);
        socket->Reset(true);
        // Set after Reset, which zeroes mLastError; socketFireErrorEvent then copies it into
        // LastErrorCode, so the handler sees the lost-connection code.
        socket->mLastError = kLostConnection;
        socketFireErrorEvent(Control(object));
    });
}

OMBRIX_API bool TCPSocketEof(RuntimeObject* object)
{
    auto* socket = static_cast<TCPSocket*>(CheckedSocket(object));
    // Both conditions count: if the connection ends with 5 bytes still queued, this stays false
    // until they are read, so a read loop gets them all.
    return socket && !socket->IsConnected() && socket->BytesAvailable() == 0;
}

OMBRIX_API void TCPSocketFlush(RuntimeObject* object)
{
    auto* socket = static_cast<TCPSocket*>(CheckedSocket(object));
    if (socket) Holding(object, [&] { FlushSocket(socket); });
}

// ---- The socket entries of the named entry-point table ----

OMBRIX_API void socketDirectConnect(RuntimeObject* object, stringStorage* address, int32_t port)
{
    if (!object || !IsTCPSocketObject(Control(object))) return;
    auto* control = reinterpret_cast<SocketControl*>(object);
    // The new string is locked before the old one is unlocked, since both may be the same string
    // and the unlock could free it.
    RuntimeLockString(address);
    RuntimeUnlockString(control->Address);
    control->Address = address;
    control->core.Port = port;
    SocketConnect(object);
}

OMBRIX_API stringStorage* pluginSocketReadAll(RuntimeObject* object) { return SocketReadAll(object, nullptr); }

OMBRIX_API stringStorage* pluginSocketRead(RuntimeObject* object, int32_t count)
{
    return socketRead(object, count, nullptr);
}

OMBRIX_API stringStorage* pluginSocketLookahead(RuntimeObject* object) { return socketLookahead(object, nullptr); }

OMBRIX_API int32_t socketGetEvents(RuntimeObject* object)
{
    SocketCore* socket = Socket(object);
    return socket ? int32_t(socket->GetEvents()) : 0;
}

OMBRIX_API void pluginSocketListen(RuntimeObject* object)
{
    // SocketListen makes no class test of its own, so this entry point adds it and ignores other
    // objects.
    if (object && IsTCPSocketObject(Control(object))) SocketListen(object);
}

// Wraps an already open descriptor in a new TCPSocket object, whose initializer supplies the
// socket that adopts it. An object left without a socket is returned as it is, with the descriptor
// neither changed nor adopted.
OMBRIX_API RuntimeObject* MakeFromStream(int descriptor)
{
    RuntimeObject* object = CreateInstance(TCPSocketClass());
    if (!OX_CHECK_TEXT(object, "ret")) return nullptr;
    auto* socket = static_cast<TCPSocketPosix*>(Socket(object));
    if (!OX_CHECK_TEXT(socket, "ret->socket")) return object;
    SocketFunctions& f = gSocketFunctions;
    // The current flags are read and combined with the new one, so the others survive. The next
    // line does the same for close-on-exec, which keeps programs started later from inheriting the
    // connection.
    f.fcntl(descriptor, F_SETFL, f.fcntl(descriptor, F_GETFL, 0) | O_NONBLOCK);
    f.fcntl(descriptor, F_SETFD, f.fcntl(descriptor, F_GETFD, 0) | FD_CLOEXEC);
    // Registered and holding its object, as a socket connected by Connect is.
    socket->TCPSocket::Connect(std::string(), 0);
    // The qualified call above runs TCPSocket's own Connect and bypasses virtual dispatch; the
    // descriptor is handed over only after it.
    socket->AdoptDescriptor(descriptor);
    return object;
}

} // extern "C"
