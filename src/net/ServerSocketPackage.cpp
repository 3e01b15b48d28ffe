/*
 * Stocks TCPSocket objects by firing AddSocket and moves them from the waiting list to the active
 * list as connections are handed out. AddSocketEvent does the stocking, while the setters only
 * flag the listener's events to ask for that step. TakeWaitingSocket uses up one of
 * mConnectionsLeft and ReleaseActiveSocket gives it back.
 */
#include "net/ServerSocketPackage.h"

#include <ombrix/exceptions.h>

#include "core/util/Assert.h"
#include "net/TCPSocket.h"

namespace {

constexpr int32_t kAdditionStep = 10;

// Walks from the end, so an erase does not shift entries still to be visited. Without all, only
// the newest match goes.
void Remove(SimpleVector<SocketControl*>& list, SocketControl* socket, bool all)
{
    for (uint32_t i = list.size(); i-- > 0;) {
        if (list[i] != socket) continue;
        list.erase(i);
        if (!all) return;
    }
}

} // namespace

ServerSocketPackage::ServerSocketPackage(ServerSocketControl* control, TCPSocket* listener)
    : mMinimumAvailable(control ? control->MinimumSocketsAvailable : 1),
      mConnectionsLeft(control ? control->MaximumSocketsConnected : 1), mServerSocketControl(control),
      mListener(listener)
{
}

// The first fill asks for the minimum plus ten: a minimum of 1 means 11 AddSocket events. mFilled
// is set only after the whole round, so an exception leaves the next call to start the first fill
// again.
bool ServerSocketPackage::AddSocketEvent()
{
    if (!mFilled) {
        if (!mServerSocketControl) {
            DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, __FILE__, __LINE__, "ss->mServerSocketControl",
                                     "Trying to fill the server socket up, but there was no control specified");
            return true;
        }
        RuntimeObject* server = AsObject(&mServerSocketControl->core);
        RuntimeLockObject(server);
        OMBRIX_TRY
        {
            for (int32_t i = 0; i < mMinimumAvailable + kAdditionStep; ++i) DoTheSocketAddition();
        }
        OMBRIX_CATCH(exception)
        {
            RuntimeUnlockObject(server);
            RuntimeReraiseException(exception);
            return true;
        }
        mFilled = true;
        RuntimeUnlockObject(server);
        return true;
    }
    if (int32_t(mWaiting.size()) >= mMinimumAvailable) return true;
    for (int32_t i = 0; i < kAdditionStep; ++i) DoTheSocketAddition();
    return int32_t(mWaiting.size()) >= mMinimumAvailable;
}

// AddSocket's result arrives with a reference that this method must settle: the failing exits
// unlock it, and success keeps it for the pool.
void ServerSocketPackage::DoTheSocketAddition()
{
    RuntimeObject* object = ServerSocketFireAddSocketEvent(mServerSocketControl);
    if (!object) return;
    auto* control = reinterpret_cast<SocketControl*>(object);
    if (!IsTCPSocketObject(&control->core)) {
        RuntimeUnlockObject(object);
        RaiseIllegalCastException();
        return;
    }
    auto* socket = static_cast<TCPSocket*>(control->core.socket);
    if (!socket) {
        RuntimeUnlockObject(object);
        return;
    }
    // A socket that is in use (connected, listening, or waiting in a pool)
    // is closed first; the pool's reference keeps its object alive.
    if (socket->IsListed() || socket->mHoldsControl || socket->GetHandle() >= 0) {
        socket->Shutdown(false);
        socket->Reset(true);
    }
    // The pool's reference becomes the socket's hold on its object.
    socket->mHoldsControl = true;
    socket->mWaitingIn = mListener;
    mWaiting.push_back(control);
    socket->Register();
}

void ServerSocketPackage::SetMinNumberOfSockets(int32_t n)
{
    mMinimumAvailable = n;
    mListener->mEvents |= kAddSocketBit;
}

void ServerSocketPackage::SetMaxNumberOfConnections(int32_t) { mListener->mEvents |= kAddSocketBit; }

SocketControl* ServerSocketPackage::TakeWaitingSocket()
{
    // Both tests come before the pop, so a refusal leaves the pool unchanged. With
    // mConnectionsLeft at 1, one call succeeds and the next answers nullptr until a release.
    if (mWaiting.size() == 0 || mConnectionsLeft <= 0) return nullptr;
    SocketControl* socket = mWaiting.pop_back();
    if (!socket) return nullptr;
    mActive.push_back(socket);
    --mConnectionsLeft;
    return socket;
}

void ServerSocketPackage::ForgetWaitingSocket(SocketControl* socket) { Remove(mWaiting, socket, false); }

void ServerSocketPackage::ReleaseActiveSocket(SocketControl* socket)
{
    // The count rises whether or not the socket is found, so call this once for each socket taken.
    ++mConnectionsLeft;
    Remove(mActive, socket, true);
}

void ServerSocketPackage::ShutdownWaitingSockets()
{
    // The size is read afresh each round, so the loop holds even if a Shutdown changes the list.
    while (mWaiting.size() > 0) {
        SocketControl* control = mWaiting.pop_back();
        if (!control || !control->core.socket) continue;
        auto* socket = static_cast<TCPSocket*>(control->core.socket);
        // The entry has already left the list, so its link to the listener is cut before Shutdown
        // runs.
        socket->mWaitingIn = nullptr;
        socket->Shutdown(false);
    }
}
