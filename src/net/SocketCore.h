// SocketCore: the base of every socket. It holds the state that all kinds
// share (the language object, pending-event flags, error code, events word),
// registers itself in the global socket list, and turns an error into the
// shut-down of the socket. The polling pass steps only the listed sockets
// that have work (see ReadySockets.h): whatever gives a socket work marks it.
#pragma once

#include <ombrix/net.h>

#include <cstdint>

#include "core/util/SimpleVector.h"
#include "net/NetPollSet.h"
#include "net/SocketControl.h"

enum SocketErrorCode : int32_t {
    kOpenDriverError = 100,
    kLostConnection = 102,
    kNameResolutionError = 103,
    kAddressInUseError = 105,
    kInvalidStateError = 106,
    kInvalidPortError = 107,
    kOutOfMemoryError = 108,
};

enum SocketEventBit : uint32_t {
    kConnectedBit = 0x01,
    kErrorBit = 0x02,
    kDataAvailableBit = 0x04,
    kSendCompleteBit = 0x08,
    kAddSocketBit = 0x10,
    kSendProgressBit = 0x20,
};

class SocketCore {
public:
    explicit SocketCore(SocketCoreControl* control);
    virtual ~SocketCore();
    SocketCore(const SocketCore&) = delete;
    SocketCore& operator=(const SocketCore&) = delete;

    virtual void Listen(uint32_t port);
    virtual void Poll() {}
    virtual void FireEvents();
    virtual bool MoreDataToSend() { return false; }
    virtual bool MoreDataToReceive() { return false; }
    virtual void Purge() {}
    virtual void ClearSendBuffer() {}
    virtual int32_t ActualPortBoundTo() { return -1; }
    virtual intptr_t GetHandle() { return 0; }
    virtual void Shutdown(bool final);
    virtual void Reset(bool full);

    int32_t GetLastError() const { return mLastError; }
    bool IsConnected() const { return mConnected; }
    uint32_t GetEvents()
    {
        uint32_t events = mEvents;
        mEvents = 0;
        return events;
    }

    SocketCoreControl* mControl;
    uint32_t mBytesSent = 0;
    uint32_t mPort = 0;
    bool mConnectedPending = false;
    bool mDataReceivedPending = false;
    bool mSendCompletePending = false;
    bool mErrorPending = false;
    bool mAddSocketPending = false;
    bool mSendProgressPending = false;
    int32_t mLastError = 0;
    uint32_t mEvents = 0;
    bool mConnected = false;
    bool mHoldsControl = false;
    // The socket's descriptor in the layer's readiness set.
    PollWatch mWatch;

    // Whether events wait that the next firing pass would deliver (held
    // ones, with nobody to tell or the debugger holding them, do not count).
    virtual bool HasDeliverableEvents() { return false; }

    // Whether the socket's next Poll step could do something that no new
    // readiness of its descriptor brings about (events to fire, bytes to
    // send, a lookup out, a descriptor the readiness set does not cover as
    // it stands); the polling pass keeps stepping it while this holds. A
    // kind of socket that watches no descriptor in the readiness set is
    // stepped in every pass.
    virtual bool NeedsNextStep() { return true; }

    // Whether a firing pass would have anything to do.
    bool HasPendingEvents() const
    {
        return mConnectedPending || mDataReceivedPending || mSendCompletePending || mErrorPending ||
               mAddSocketPending || mSendProgressPending || (mEvents & kErrorBit);
    }

    // Appends the socket to the socket list unless it is listed already.
    void Register();
    bool IsListed() const { return mListOrder != 0; }
    // Puts a listed socket among those the next polling pass steps (or the
    // current one, when its turn has not come yet).
    void MarkReady();

    // The socket's place in registration order while listed, 0 when not.
    uint64_t mListOrder = 0;
    // Whether it is in the ready set.
    bool mReady = false;
    // The language object as an object (nil for a delegate-driven socket).
    RuntimeObject* ControlObject() const { return reinterpret_cast<RuntimeObject*>(mControl); }

protected:
    // Shuts the socket down after an Error event fired (bit 0x02), and resets
    // it when its language object lives on. heldByCaller counts references
    // the caller holds and drops afterwards. Without such references the
    // shut-down may destroy this socket with its language object; nothing
    // may touch it afterwards.
    void ShutdownAfterError(int32_t heldByCaller = 0);
    // At the end of a firing pass: events it left (held, or set by the pass
    // for the next) or other work keep the socket in the ready set.
    void KeepUndelivered()
    {
        if (NeedsNextStep()) MarkReady();
    }
};

// The registered sockets, in registration order.
SimpleVector<SocketCore*>& gSocketList();

// The layer's start and end, the polling pass (NetIdle, in ombrix/net.h)
// and the debugger's switch.
int32_t NetInit();
int32_t NetTerm();
bool IsNetInitialized();
bool SocketsHavePendingData();
void SetupPolling();
void DestroyPolling();
void DebuggerSuspendSocketDispatcher();
void DebuggerResumeSocketDispatcher();
bool IsSuspendedForDebugger();
// Lets a reference go once the polling pass running now has ended (at once
// outside a pass), for code that fired an event from inside a socket's pass
// step and must not destroy the socket under it.
void ReleaseAfterPollingPass(RuntimeObject* object);

// The live socket count, and whether the shared polling task runs every tick.
int32_t SocketPollingUsers();
bool SocketPollingTaskActive();

// The listed sockets that have a language object, and the index-th of them
// with a reference added (nil past the end). The first argument is unused.
int32_t DebuggerSocketCount(RuntimeObject* unused, int32_t index);
RuntimeObject* DebuggerSocketLookup(RuntimeObject* unused, int32_t index);
// Registers the two as named entry points; run when the SocketCore class is built.
void RegisterSocketDebuggerEntries();
