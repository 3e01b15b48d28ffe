#include "net/TCPSocket.h"

namespace {

// Set while a firing pass is inside its add-socket step.
bool sInAddSocket = false;
// The user's answer to the last SendProgress event, shared by all sockets.
bool sUserAborted = false;

bool LanguageEventsHeld() { return IsSuspendedForDebugger(); }

} // namespace

TCPSocket::TCPSocket(SocketControl* control, TCPSocketDelegate* delegate) : SocketCore(control), mDelegate(delegate) {}

void TCPSocket::Connect(const std::string& address, uint32_t port)
{
    if (mControl) {
        RuntimeLockObject(mControl);
        mHoldsControl = true;
    }
    Register();
    mPort = port;
    mAddress = address;
}

bool TCPSocket::SocketError(int32_t code)
{
    if (code != 0) mLastError = code;
    return false;
}

void TCPSocket::Reset(bool full)
{
    SocketCore::Reset(full);
    mAddress.clear();
    mBytesSent = 0;
    mOwner = nullptr;
    mServerListening = false;
}

void TCPSocket::Shutdown(bool final)
{
    if (mOwner) mOwner = nullptr;
    SocketCore::Shutdown(final);
}

bool TCPSocket::HasDeliverableEvents()
{
    // Held events (no receiver, or the debugger holding the language's) do
    // not count: nothing a pass does would deliver them.
    if (!mDelegate && !(mControl && !LanguageEventsHeld())) return false;
    return mConnectedPending || mDataReceivedPending || mSendCompletePending || mSendProgressPending || mErrorPending;
}

void TCPSocket::FireEvents()
{
    SocketControlServices& services = GetSocketControlServices();
    SocketCoreControl* control = mControl;
    auto fire = [&](SocketEvent event, bool aborted) {
        if (services.fireEvent) services.fireEvent(control, event, aborted);
    };
    bool toLanguage = !mDelegate && control && !LanguageEventsHeld();
    if (control) RuntimeLockObject(control);

    if (mConnectedPending && (mDelegate || toLanguage)) {
        mConnectedPending = false;
        mConnected = true;
        mEvents |= kConnectedBit;
        if (mDelegate) mDelegate->SocketConnected(this);
        else fire(SocketEvent::Connected, false);
    }
    if (mDataReceivedPending && (mDelegate || toLanguage)) {
        mDataReceivedPending = false;
        mEvents |= kDataAvailableBit;
        if (mDelegate) mDelegate->SocketDataReceived(this);
        else fire(SocketEvent::DataAvailable, false);
    }
    if (mSendCompletePending && (mDelegate || toLanguage)) {
        mSendCompletePending = false;
        mEvents |= kSendCompleteBit;
        if (mDelegate) mDelegate->SocketSendComplete(this);
        else fire(SocketEvent::SendComplete, sUserAborted);
        sUserAborted = false;
    }
    if (mAddSocketPending) {
        if (sInAddSocket) {
            if (control) RuntimeUnlockObject(control);
            return;
        }
        // No server pool behind a plain stream socket.
        mEvents |= kAddSocketBit;
        mAddSocketPending = false;
    }
    if (mSendProgressPending) {
        bool delivered = false;
        uint32_t left = uint32_t(BytesLeftToSend());
        if (mDelegate) {
            mSendProgressPending = false;
            mEvents |= kSendProgressBit;
            mDelegate->SocketSendProgress(this, mBytesSent, left);
            delivered = true;
        } else if (toLanguage) {
            mSendProgressPending = false;
            mEvents |= kSendProgressBit;
            sUserAborted = services.fireSendProgress && services.fireSendProgress(control, mBytesSent, left);
            delivered = true;
        }
        if (delivered) {
            left = uint32_t(BytesLeftToSend());
            mBytesSent = 0;
            if (left == 0 || sUserAborted) {
                if (sUserAborted) DiscardSendQueue();
                mSendCompletePending = true;
                mEvents |= kSendCompleteBit;
            }
        }
    }
    if (mErrorPending && (mDelegate || toLanguage)) {
        mEvents |= kErrorBit;
        mErrorPending = false;
        mConnected = false;
        if (mDelegate) {
            mDelegate->SocketError(this, mLastError);
        } else {
            if (services.setLastErrorCode) services.setLastErrorCode(control, mLastError);
            fire(SocketEvent::Error, false);
        }
    }
    if (control) RuntimeUnlockObject(control);
    ShutdownAfterError();
}
