// Raising the socket classes' events on their language objects, and the
// class tests the socket layer makes.
#include <ombrix/exceptions.h>
#include <ombrix/net.h>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "net/SocketClasses.h"
#include "net/SocketCore.h"

namespace {

// A null control gives a null handler without a lookup, so the firing functions cover a socket
// without a language object and a missing handler with one test.
RuntimeCode Handler(SocketCoreControl* control, const ObjectHook* hook)
{
    return control ? FindObjectCode(AsObject(control), hook) : nullptr;
}

RuntimeCode SocketHandler(SocketCoreControl* control, int32_t index)
{
    return Handler(control, SocketEventHook(index));
}

} // namespace

// A null control answers false here and in the two tests below, so a delegate-driven socket counts
// as none of these classes.
bool IsTCPSocketObject(SocketCoreControl* control)
{
    return control && ObjectIsa(AsObject(control), TCPSocketClass(), false);
}

bool IsServerSocketObject(SocketCoreControl* control)
{
    return control && ObjectIsa(AsObject(control), ServerSocketClass(), false);
}

bool IsUDPSocketObject(SocketCoreControl* control)
{
    return control && ObjectIsa(AsObject(control), UDPSocketClass(), false);
}

void socketFireConnectedEvent(SocketCoreControl* control)
{
    if (RuntimeCode handler = SocketHandler(control, kSocketEventConnected))
        reinterpret_cast<void (*)(RuntimeObject*)>(handler)(AsObject(control));
}

void socketFireDataReceivedEvent(SocketCoreControl* control)
{
    if (RuntimeCode handler = SocketHandler(control, kSocketEventDataAvailable))
        reinterpret_cast<void (*)(RuntimeObject*)>(handler)(AsObject(control));
}

// userAborted tells the handler whether the send ended because SendProgress answered true, or
// because the queue ran empty.
void socketFireSendCompleteEvent(SocketCoreControl* control, bool userAborted)
{
    if (RuntimeCode handler = SocketHandler(control, kSocketEventSendComplete))
        reinterpret_cast<void (*)(RuntimeObject*, bool)>(handler)(AsObject(control), userAborted);
}

// Without a control or handler the answer is false, which TCPSocket takes as leave to go on. True
// makes it discard the bytes still queued and finish with SendComplete.
bool socketFireSendProgressEvent(SocketCoreControl* control, uint32_t bytesSent, uint32_t bytesLeft)
{
    RuntimeCode handler = SocketHandler(control, kSocketEventSendProgress);
    if (!handler) return false;
    return reinterpret_cast<bool (*)(RuntimeObject*, int32_t, int32_t)>(handler)(AsObject(control), int32_t(bytesSent),
                                                                                int32_t(bytesLeft));
}

void socketFireErrorEvent(SocketCoreControl* control)
{
    if (!control) return;
    // The code is copied before the handler is looked up, so the object carries it even when no
    // handler exists. Without a socket the object keeps the code it had.
    if (control->socket) control->LastErrorCode = control->socket->GetLastError();
    if (RuntimeCode handler = SocketHandler(control, kSocketEventError))
        reinterpret_cast<void (*)(RuntimeObject*)>(handler)(AsObject(control));
}

// Asks the handler for a new socket object and returns what it answers. The server is locked
// around the call, so a handler that drops other references cannot destroy it before the unlock;
// an exception gives the lock back before it travels on.
RuntimeObject* ServerSocketFireAddSocketEvent(ServerSocketControl* control)
{
    if (!control) {
        RaiseNilObjectException();
        return nullptr;
    }
    RuntimeObject* server = AsObject(&control->core);
    RuntimeCode handler = Handler(&control->core, ServerSocketEventHook(kServerSocketEventAddSocket));
    RuntimeObject* socket = nullptr;
    if (handler) {
        RuntimeLockObject(server);
        OMBRIX_TRY { socket = reinterpret_cast<RuntimeObject* (*)(RuntimeObject*)>(handler)(server); }
        OMBRIX_CATCH(exception)
        {
            RuntimeUnlockObject(server);
            RuntimeReraiseException(exception);
            return nullptr;
        }
        RuntimeUnlockObject(server);
    }
    // Reached both when there is no handler and when the handler answered nil.
    if (!socket) RaiseNilObjectException();
    return socket;
}

// Passes the code as an argument and, unlike socketFireErrorEvent, leaves LastErrorCode alone.
void ServerSocketFireErrorEvent(ServerSocketControl* control, int32_t code)
{
    if (!control) return;
    if (RuntimeCode handler = Handler(&control->core, ServerSocketEventHook(kServerSocketEventError)))
        reinterpret_cast<void (*)(RuntimeObject*, int32_t)>(handler)(AsObject(&control->core), code);
}
