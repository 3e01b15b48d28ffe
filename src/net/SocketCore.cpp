/*
 * Keeps the list of active sockets and the link between a socket's life and its object's. Register
 * lists a socket once and marks it ready, Listen also locks a TCPSocket's object, and Shutdown
 * undoes both. Reset only clears state, so it has to follow Shutdown.
 */
#include "net/SocketCore.h"

#include "app/IdleWork.h"
#include "net/ReadySockets.h"

SimpleVector<SocketCore*>& gSocketList()
{
    static SimpleVector<SocketCore*> list;
    return list;
}

SocketCore::SocketCore(SocketCoreControl* control) : mControl(control)
{
    mWatch.owner = this;
    NetInit();
    SocketCore::Reset(true);
    SetupPolling();
}

SocketCore::~SocketCore()
{
    SocketCore::Shutdown(true);
    DestroyPolling();
}

void SocketCore::Register()
{
    if (IsListed()) return;
    mListOrder = NextListOrder();
    gSocketList().push_back(this);
    // Its first step comes in the next pass.
    MarkReady();
    RaiseIdleWork(kIdleWorkNet);
}

void SocketCore::MarkReady() { AddReadySocket(this); }

void SocketCore::Listen(uint32_t port)
{
    if (IsTCPSocketObject(mControl)) {
        RuntimeLockObject(ControlObject());
        mHoldsControl = true;
    }
    Register();
    mPort = port;
}

void SocketCore::Shutdown(bool final)
{
    if (IsListed()) {
        RemoveReadySocket(this);
        SimpleVector<SocketCore*>& list = gSocketList();
        for (uint32_t i = list.size(); i-- > 0;) {
            if (list[i] == this) {
                list.erase(i);
                break;
            }
        }
        mListOrder = 0;
    }
    // The flag is cleared first because the unlock may destroy the object and this socket with it;
    // nothing here touches the socket afterwards.
    if (!final && mHoldsControl) {
        mHoldsControl = false;
        RuntimeUnlockObject(ControlObject());
    }
}

void SocketCore::Reset(bool full)
{
    mBytesSent = 0;
    mPort = 0;
    mLastError = 0;
    mEvents = 0;
    mConnected = false;
    mHoldsControl = false;
    mConnectedPending = mSendCompletePending = mErrorPending = mAddSocketPending = mSendProgressPending = false;
    if (full) mDataReceivedPending = false;
}

void SocketCore::FireEvents() { ShutdownAfterError(); }

void SocketCore::ShutdownAfterError(int32_t heldByCaller)
{
    if (!(mEvents & kErrorBit)) return;
    // With only our own hold left, the shut-down destroys the object and this socket.
    RuntimeObject* object = ControlObject();
    // References held by the caller are not counted as survivors: with a count of 2 and
    // heldByCaller at 1, one is left, our own, so Reset is skipped. This must be worked out before
    // Shutdown gives that hold up.
    bool stillAlive =
        !object || !mHoldsControl || object->refCount - heldByCaller > 1 || object->refCount == 0;
    Shutdown(false);
    if (stillAlive) Reset(false);
}
