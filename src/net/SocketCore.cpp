#include "net/SocketCore.h"

SocketControlServices& GetSocketControlServices()
{
    static SocketControlServices services;
    return services;
}

SimpleVector<SocketCore*>& gSocketList()
{
    static SimpleVector<SocketCore*> list;
    return list;
}

SocketCore::SocketCore(SocketCoreControl* control) : mControl(control)
{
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
    SimpleVector<SocketCore*>& list = gSocketList();
    for (uint32_t i = 0; i < list.size(); ++i)
        if (list[i] == this) return;
    list.push_back(this);
}

void SocketCore::Listen(uint32_t port)
{
    auto isTCPSocket = GetSocketControlServices().isTCPSocket;
    if (mControl && isTCPSocket && isTCPSocket(mControl)) {
        RuntimeLockObject(mControl);
        mHoldsControl = true;
    }
    Register();
    mPort = port;
}

void SocketCore::Shutdown(bool final)
{
    SimpleVector<SocketCore*>& list = gSocketList();
    for (uint32_t i = list.size(); i-- > 0;) {
        if (list[i] == this) {
            list.erase(i);
            break;
        }
    }
    if (!final && mHoldsControl) {
        mHoldsControl = false;
        RuntimeUnlockObject(mControl);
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

void SocketCore::ShutdownAfterError()
{
    if (!(mEvents & kErrorBit)) return;
    // With only our own hold left, the shut-down destroys the object and this socket.
    bool stillAlive = !mControl || !mHoldsControl || mControl->refCount > 1 || mControl->refCount == 0;
    Shutdown(false);
    if (stillAlive) Reset(false);
}
