/*
 * Holds datagrams in two queues, one for arrivals not yet read and one for sends not yet made, and
 * turns pending event bits into callbacks. Send appends to the back of its queue and Read takes
 * from the front of the other. FireEvents works on the events word and connection state it shares
 * with SocketCore, calling the delegate if there is one and otherwise raising a language event.
 */
#include "net/UDPSocket.h"

#include <ombrix/exceptions.h>

UDPSocket::UDPSocket(SocketCoreControl* control, UDPSocketDelegate* delegate)
    : SocketCore(control), mUDPDelegate(delegate)
{
    NetInit();
}

void UDPSocket::Reset(bool full)
{
    SocketCore::Reset(full);
    mToSend.clear();
    // A partial reset leaves arrivals readable, while unsent datagrams are dropped either way.
    if (full) mReceived.clear();
    mMulticastLoopback = true;
}

void UDPSocket::Open(uint32_t port) { SocketCore::Listen(port); }

void UDPSocket::Send(std::unique_ptr<Datagram> datagram) { mToSend.push_back(std::move(datagram)); }

std::unique_ptr<Datagram> UDPSocket::Read()
{
    if (mReceived.empty()) return nullptr;
    std::unique_ptr<Datagram> oldest = std::move(mReceived.front());
    mReceived.pop_front();
    return oldest;
}

bool UDPSocket::JoinMulticastGroup(const std::string&) { return false; }

void UDPSocket::LeaveMulticastGroup(const std::string&) {}

void UDPSocket::FireEvents()
{
    RuntimeObject* object = ControlObject();
    bool errorDelivered = false;
    // At most one event per pass.
    auto fire = [&] {
        // A held event keeps its bit for a later pass, but a delegate is called regardless.
        const bool held = IsSuspendedForDebugger();
        if (mEvents & kDataAvailableBit) {
            if (mUDPDelegate) {
                // Clearing the bit before the call keeps one that the handler sets meanwhile from
                // being erased.
                mEvents &= ~kDataAvailableBit;
                mUDPDelegate->DataReceived(this);
            } else if (!held) {
                mEvents &= ~kDataAvailableBit;
                socketFireDataReceivedEvent(mControl);
            }
        } else if (mEvents & kErrorBit) {
            if (mUDPDelegate) {
                mConnected = false;
                mEvents &= ~kErrorBit;
                errorDelivered = true;
                mUDPDelegate->Error(this, mLastError);
            } else if (!held) {
                mConnected = false;
                mEvents &= ~kErrorBit;
                errorDelivered = true;
                if (mControl) mControl->LastErrorCode = mLastError;
                socketFireErrorEvent(mControl);
            }
        } else if (mEvents & kSendCompleteBit) {
            if (mUDPDelegate) {
                mEvents &= ~kSendCompleteBit;
                mUDPDelegate->SendComplete(this);
            } else if (!held) {
                mEvents &= ~kSendCompleteBit;
                socketFireSendCompleteEvent(mControl, false);
            }
        }
        // A delivered error also closes the descriptor, so that the next
        // Connect binds afresh instead of failing with the port in use.
        if (errorDelivered && !mConnected) Shutdown(false);
        ShutdownAfterError(object ? 1 : 0);
        KeepUndelivered();
    };
    if (!object) {
        fire();
        return;
    }
    RuntimeLockObject(object);
    OMBRIX_TRY { fire(); }
    OMBRIX_CATCH(exception)
    {
        RuntimeUnlockObject(object);
        RuntimeReraiseException(exception);
        return;
    }
    RuntimeUnlockObject(object);
}
