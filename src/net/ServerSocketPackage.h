// The pool behind a ServerSocket's listener: TCPSocket objects that the
// application supplies through the AddSocket event and that wait,
// unconnected, for the listener to hand each an accepted connection. The
// pool keeps at least mMinimumAvailable sockets waiting (topping up in steps
// of 10) and hands out at most MaximumSocketsConnected connections at a time.
#pragma once

#include <cstdint>

#include "core/util/SimpleVector.h"
#include "net/SocketControl.h"

class TCPSocket;

class ServerSocketPackage {
public:
    ServerSocketPackage(ServerSocketControl* control, TCPSocket* listener);
    ServerSocketPackage(const ServerSocketPackage&) = delete;
    ServerSocketPackage& operator=(const ServerSocketPackage&) = delete;

    // The add-socket step of a firing pass: true when the pool is satisfied,
    // false when it is still short (the pass then runs again). May raise
    // NilObjectException from AddSocket.
    bool AddSocketEvent();
    void SetMinNumberOfSockets(int32_t n);
    void SetMaxNumberOfConnections(int32_t n);

    // The last waiting socket, moved to the active list; nil when none
    // waits or no connection may be handed out.
    SocketControl* TakeWaitingSocket();
    // A waiting socket leaves the pool without a connection (it was shut
    // down); the pool's reference went with its hold.
    void ForgetWaitingSocket(SocketControl* socket);
    // An active connection was shut down.
    void ReleaseActiveSocket(SocketControl* socket);
    // Shuts every waiting socket down, newest first, dropping the pool's references.
    void ShutdownWaitingSockets();

    SimpleVector<SocketControl*> mWaiting;
    SimpleVector<SocketControl*> mActive;
    int32_t mMinimumAvailable;
    int32_t mConnectionsLeft;
    ServerSocketControl* mServerSocketControl;
    bool mFilled = false;

private:
    void DoTheSocketAddition();

    TCPSocket* mListener;
};
