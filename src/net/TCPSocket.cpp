/*
 * Turns the pending flags a transport sets into delegate calls or language events, and ties a
 * listener to its pool and connections. FireEvents runs a pass: it holds the language object, lets
 * FireSteps deliver in a fixed order, shuts down after an error and keeps the socket ready if work
 * remains. Listeners and connections point at each other through mOwner and mWaitingIn, and
 * Shutdown cuts these links before the base class finishes.
 */
#include "net/TCPSocket.h"

#include <ombrix/exceptions.h>

#include "net/ServerSocketPackage.h"

namespace {

// Set while a firing pass is inside its add-socket step.
bool sInAddSocket = false;
// The user's answer to the last SendProgress event, shared by all sockets.
bool sUserAborted = false;

bool LanguageEventsHeld() { return IsSuspendedForDebugger(); }

} // namespace

TCPSocket::TCPSocket(SocketCoreControl* control, TCPSocketDelegate* delegate) : SocketCore(control), mDelegate(delegate)
{
}

// A final Shutdown leaves the pool in place, so it is freed here.
TCPSocket::~TCPSocket() { delete mServerPool; }

void TCPSocket::Connect(const std::string& address, uint32_t port)
{
    if (mControl) {
        RuntimeLockObject(ControlObject());
        // Records the reference just taken. The transport also reads it as a sign that the socket
        // is in use and must be shut down before a new Connect or Listen.
        mHoldsControl = true;
    }
    Register();
    mPort = port;
    mAddress = address;
}

void TCPSocket::Listen(uint32_t port)
{
    SocketCore::Listen(port);
    if (mServerPool) {
        // The pool exists only for a ServerSocket object, which makes the cast valid. The
        // transport later derives its listen backlog from this number.
        mServerPool->mMinimumAvailable = reinterpret_cast<ServerSocketControl*>(mControl)->MinimumSocketsAvailable;
        mAddSocketPending = true;
    }
}

void TCPSocket::StopListening() { mServerListening = false; }

// Only stores the code and fires nothing; zero leaves the last error as it was.
bool TCPSocket::SocketError(int32_t code)
{
    if (code != 0) mLastError = code;
    return false;
}

void TCPSocket::SocketBeingReleased(TCPSocket* child)
{
    if (!mServerPool) return;
    mServerPool->ReleaseActiveSocket(reinterpret_cast<SocketControl*>(child->mControl));
    mAddSocketPending = true;
    // No readiness of the listener's descriptor announces the freed place, so the socket is marked
    // by hand for the refill.
    MarkReady();
}

void TCPSocket::DropServerPool()
{
    if (!mServerPool) return;
    ServerSocketPackage* pool = mServerPool;
    // Cleared before the waiting sockets shut down: their Shutdown looks for the pool through
    // mWaitingIn, finds none and does not call back into it.
    mServerPool = nullptr;
    pool->ShutdownWaitingSockets();
    delete pool;
}

void TCPSocket::Reset(bool full)
{
    SocketCore::Reset(full);
    mAddress.clear();
    mBytesSent = 0;
    mOwner = nullptr;
    mServerListening = false;
    // A pool left from before (a Reset without a shut-down) goes first.
    DropServerPool();
    if (IsServerSocketObject(mControl))
        mServerPool = new ServerSocketPackage(reinterpret_cast<ServerSocketControl*>(mControl), this);
}

void TCPSocket::Shutdown(bool final)
{
    if (mServerPool) {
        // Established connections live on without reporting back.
        SimpleVector<SocketCore*>& list = gSocketList();
        for (uint32_t i = 0; i < list.size(); ++i) {
            auto* socket = dynamic_cast<TCPSocket*>(list[i]);
            if (socket && socket->mOwner == this) socket->mOwner = nullptr;
        }
        if (!final) DropServerPool();
    } else if (mOwner) {
        TCPSocket* owner = mOwner;
        // Cleared before the call, so a connection reports its release once.
        mOwner = nullptr;
        owner->SocketBeingReleased(this);
    }
    if (mWaitingIn) {
        // The listener may have dropped its pool already.
        if (mWaitingIn->mServerPool)
            mWaitingIn->mServerPool->ForgetWaitingSocket(reinterpret_cast<SocketControl*>(mControl));
        mWaitingIn = nullptr;
    }
    // Goes last, because the shut-down may let the language object go and this socket with it.
    SocketCore::Shutdown(final);
}

bool TCPSocket::FireSteps()
{
    SocketCoreControl* control = mControl;
    // A delegate takes precedence over the language object. When neither can be told, the flags
    // stay set for a later pass.
    const bool toLanguage = !mDelegate && control && !LanguageEventsHeld();
    for (;;) {
        if (mConnectedPending && (mDelegate || toLanguage)) {
            // Here and below the flag is cleared before the call, so an event raised by the
            // handler itself is not lost.
            mConnectedPending = false;
            mConnected = true;
            mEvents |= kConnectedBit;
            if (mDelegate) mDelegate->SocketConnected(this);
            else socketFireConnectedEvent(control);
        }
        if (mDataReceivedPending && (mDelegate || toLanguage)) {
            mDataReceivedPending = false;
            mEvents |= kDataAvailableBit;
            if (mDelegate) mDelegate->SocketDataReceived(this);
            else socketFireDataReceivedEvent(control);
        }
        if (mSendCompletePending && (mDelegate || toLanguage)) {
            mSendCompletePending = false;
            mEvents |= kSendCompleteBit;
            if (mDelegate) mDelegate->SocketSendComplete(this);
            else socketFireSendCompleteEvent(control, sUserAborted);
            // The abort answer is used up by one SendComplete, so that the next one does not
            // report it again.
            sUserAborted = false;
        }
        if (!mAddSocketPending) break;
        // The flag is still set while AddSocketEvent runs, so a handler that fires this listener
        // again ends up here. The inner pass stops without its progress, error and shut-down
        // steps, and the outer one carries on.
        if (sInAddSocket) return false;
        mEvents |= kAddSocketBit;
        // Held by the debugger, the refill stays pending, but the steps after the loop still run.
        if (LanguageEventsHeld()) break;
        if (!mServerPool) {
            mAddSocketPending = false;
            break;
        }
        sInAddSocket = true;
        bool satisfied = true;
        OMBRIX_TRY { satisfied = mServerPool->AddSocketEvent(); }
        OMBRIX_CATCH(exception)
        {
            sInAddSocket = false;
            RuntimeReraiseException(exception);
            return false;
        }
        sInAddSocket = false;
        if (satisfied) {
            mAddSocketPending = false;
            break;
        }
        // Still short: the whole pass again, which repeats the refill.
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
            sUserAborted = socketFireSendProgressEvent(control, mBytesSent, left);
            delivered = true;
        }
        if (delivered) {
            // Read again because the handler may have queued more. If 0 bytes were left and it
            // added 500, the send is not complete and no SendComplete is set.
            left = uint32_t(BytesLeftToSend());
            // Sends add up until a delivery: 4096 and then 1000 bytes are reported as 5096, and
            // counting starts afresh.
            mBytesSent = 0;
            if (left == 0 || sUserAborted) {
                if (sUserAborted) DiscardSendQueue();
                // The SendComplete step has already passed, so this waits for the next pass, for
                // which KeepUndelivered marks the socket.
                mSendCompletePending = true;
                mEvents |= kSendCompleteBit;
            }
        }
    }

    if (mErrorPending && (mDelegate || toLanguage)) {
        // This bit is what the shut-down after the pass acts on; mConnected is false before the
        // handler runs.
        mEvents |= kErrorBit;
        mErrorPending = false;
        mConnected = false;
        if (mDelegate) mDelegate->SocketError(this, mLastError);
        else if (mServerPool) ServerSocketFireErrorEvent(reinterpret_cast<ServerSocketControl*>(control), mLastError);
        else {
            control->LastErrorCode = mLastError;
            socketFireErrorEvent(control);
        }
    }
    return true;
}

// Uses the same conditions as FireSteps. A pending refill alone does not count.
bool TCPSocket::HasDeliverableEvents()
{
    if (!mDelegate && !(mControl && !LanguageEventsHeld())) return false;
    return mConnectedPending || mDataReceivedPending || mSendCompletePending || mSendProgressPending || mErrorPending;
}

void TCPSocket::FireEvents()
{
    RuntimeObject* object = ControlObject();
    if (!object) {
        if (FireSteps()) ShutdownAfterError();
        KeepUndelivered();
        return;
    }
    // The object is held for the pass; the shut-down after an error runs
    // while it is, and letting it go is the last thing the pass does (it
    // may destroy the object and this socket).
    RuntimeLockObject(object);
    // The 1 passed to ShutdownAfterError stands for the lock taken above. An exception from a
    // handler skips the shut-down but still gives the lock back.
    OMBRIX_TRY
    {
        if (FireSteps()) ShutdownAfterError(1);
        KeepUndelivered();
    }
    OMBRIX_CATCH(exception)
    {
        RuntimeUnlockObject(object);
        RuntimeReraiseException(exception);
        return;
    }
    RuntimeUnlockObject(object);
}
