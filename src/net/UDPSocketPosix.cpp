/*
 * Drives an IPv4 datagram socket from a queue and an event word. Open binds a descriptor and
 * starts watching it; Send appends to the queue and tries its front at once; Poll takes in at most
 * one datagram, tries at most one send and then fires events. Failures go through FireError, which
 * records the code and raises the error bit. Most calls need mConnected, which Open sets last, and
 * the watch on the descriptor must end before the descriptor is closed.
 */
#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/ioctl.h>

#include <cstring>

#include "app/services/NetworkInterfaces.h"
#include "net/NameLookup.h"
#include "net/SocketFunctions.h"
#include "net/UDPSocket.h"

// Folds several errno values into one error code each. A value not listed passes through
// unchanged, so EMSGSIZE from Send is reported as EMSGSIZE.
int32_t TranslateDatagramError(int error)
{
    switch (error) {
    case EPERM:
    case EACCES:
    case EADDRNOTAVAIL:
        return kInvalidPortError;
    case ENOMEM:
    case ENFILE:
    case ENOBUFS:
        return kOutOfMemoryError;
    case EPIPE:
    case ECONNABORTED:
        return kLostConnection;
    case EADDRINUSE:
        return kAddressInUseError;
    case ENETUNREACH:
    case ENOTCONN:
    case ETIMEDOUT:
    case ECONNREFUSED:
        return kNameResolutionError;
    default:
        return error;
    }
}

UDPSocketPosix* CreateUDPSocket(SocketCoreControl* control, UDPSocketDelegate* delegate)
{
    return new UDPSocketPosix(control, delegate);
}

UDPSocketPosix::UDPSocketPosix(SocketCoreControl* control, UDPSocketDelegate* delegate) : UDPSocket(control, delegate)
{
    UDPSocketPosix::Reset(true);
}

UDPSocketPosix::~UDPSocketPosix() { UDPSocketPosix::Shutdown(true); }

void UDPSocketPosix::FireError(int32_t code, bool translate)
{
    // Zero means no error, so it neither overwrites the last code nor raises an event.
    if (code == 0) return;
    mLastError = code;
    if (mControl) mControl->LastErrorCode = code;
    if (translate) mLastError = TranslateDatagramError(code);
    mEvents |= kErrorBit;
    FireEvents();
}

uint32_t UDPSocketPosix::InterfaceAddress() const
{
    if (!mControl || !mControl->NetworkInterface) return INADDR_ANY;
    return htonl(GetLocalIPAddress(NetworkInterfaceObjectIndex(mControl->NetworkInterface)));
}

void UDPSocketPosix::UpdateWatch()
{
    if (mDescriptor >= 0) WatchDescriptor(mWatch, mDescriptor, kWantRead);
}

void UDPSocketPosix::Open(uint32_t port)
{
    SocketFunctions& f = gSocketFunctions;
    // Whatever was open is closed rather than forgotten.
    if (mDescriptor >= 0) Shutdown(false);
    Reset(true);
    UDPSocket::Open(port);
    if (NetInit() != 0) {
        FireError(kOpenDriverError, false);
        return;
    }
    // Close-on-exec keeps programs started by this process from inheriting the socket and holding
    // the port.
    mDescriptor = f.socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (mDescriptor < 0) {
        mDescriptor = -1;
        FireError(kOpenDriverError, false);
        return;
    }
    sockaddr_in local{};
    local.sin_family = AF_INET;
    // Port 0 lets the kernel pick a free port, which ActualPortBoundTo can then report.
    local.sin_port = (f.htons)(uint16_t(port));
    local.sin_addr.s_addr = InterfaceAddress();
    if (f.bind(mDescriptor, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        FireError(SocketErrno());
        return;
    }
    // Without this option the kernel refuses a send to a broadcast address with EACCES.
    int on = 1;
    if (f.setsockopt(mDescriptor, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) {
        FireError(SocketErrno());
        return;
    }
    // Blocking: reads happen only when the kernel reports queued bytes.
    f.fcntl(mDescriptor, F_SETFL, f.fcntl(mDescriptor, F_GETFL, 0) & ~O_NONBLOCK);
    // Set only after bind and the broadcast option have succeeded, since Send, Membership and the
    // multicast setters take it as proof of a usable socket.
    mConnected = true;
    UpdateWatch();
}

void UDPSocketPosix::Poll()
{
    SocketFunctions& f = gSocketFunctions;
    if (mDescriptor < 0) return;
    int32_t queued = 0;
    bool readable = false;
    if (mConnected) {
        int32_t ready = DescriptorReadiness(mWatch, mDescriptor, kWantRead);
        // The sign is tested before the mask because a negative result such as -1 has all its bits
        // set and would look readable.
        readable = ready > 0 && (ready & kReadReady);
        if (readable && f.ioctl(mDescriptor, FIONREAD, &queued) != 0) queued = 0;
    }
    // With no input, an empty queue and none of these event bits set there is nothing to do. A
    // waiting name lookup keeps its datagram in the queue, so polling goes on to SendOne.
    if (!readable && mToSend.empty() && !(mEvents & (kErrorBit | kDataAvailableBit | kSendCompleteBit))) return;
    if (queued > 0) {
        ReceiveOne(queued);
    } else if (readable) {
        // An empty datagram: taken off the queue and dropped, so that it
        // does not stand before every later one (and keep the socket ready).
        char byte;
        // One byte is room enough, because the kernel discards the rest of a datagram that does
        // not fit. MSG_DONTWAIT is needed on this blocking descriptor.
        f.recvfrom(mDescriptor, &byte, sizeof byte, MSG_DONTWAIT, nullptr, nullptr);
    }
    // ReceiveOne can fire an error on its way, so the descriptor is tested again instead of being
    // assumed open.
    if (mDescriptor >= 0 && !mToSend.empty()) SendOne();
    FireEvents();
}

bool UDPSocketPosix::NeedsNextStep()
{
    // A step fires one event: the others wait for the next.
    if (HasPendingEvents() || !mToSend.empty() || (mEvents & (kDataAvailableBit | kSendCompleteBit))) return true;
    // An open descriptor that the watch does not hold also asks for a step, as nothing would
    // report its input otherwise.
    return mConnected && mDescriptor >= 0 && mWatch.descriptor != mDescriptor;
}

// Reads one datagram of the size Poll found and appends it to the received list. With 12 bytes
// queued the buffer starts at 13, recvfrom may fill 12, and the data is cut to the count received.
void UDPSocketPosix::ReceiveOne(int32_t queued)
{
    auto datagram = std::make_unique<Datagram>();
    datagram->data.resize(size_t(queued) + 1);
    sockaddr_in from{};
    socklen_t length = sizeof from;
    ssize_t received = gSocketFunctions.recvfrom(mDescriptor, datagram->data.data(), size_t(queued), MSG_DONTWAIT,
                                                 reinterpret_cast<sockaddr*>(&from), &length);
    if (received < 0) {
        int error = SocketErrno();
        // Readiness can be stale by the time of the read, so finding nothing there is not an
        // error.
        if (error != EAGAIN && error != EWOULDBLOCK) FireError(error);
        return;
    }
    if (received == 0) return;
    datagram->data.resize(size_t(received));
    datagram->port = (gSocketFunctions.ntohs)(from.sin_port);
    // inet_ntoa reuses its buffer on later calls, so the text is stored in the datagram at once.
    datagram->address = gSocketFunctions.inet_ntoa(from.sin_addr);
    mReceived.push_back(std::move(datagram));
    mEvents |= kDataAvailableBit;
}

// Tries only the front of the queue. A front datagram whose name is still being looked up stays
// there and holds back those behind it, which keeps the sending order.
void UDPSocketPosix::SendOne()
{
    SocketFunctions& f = gSocketFunctions;
    if (mDescriptor < 0 || !mConnected || mToSend.empty()) return;
    Datagram& next = *mToSend.front();
    in_addr_t address = INADDR_NONE;
    if (next.lookup) {
        if (!next.lookup->Done()) return;  // sent once the name is answered
        for (const sockaddr_storage& answer : next.lookup->Addresses()) {
            // The socket is AF_INET, so the first IPv4 answer is taken. If there is none, address
            // stays INADDR_NONE and the datagram is dropped with an error.
            if (answer.ss_family != AF_INET) continue;
            address = reinterpret_cast<const sockaddr_in&>(answer).sin_addr.s_addr;
            break;
        }
        if (address == INADDR_NONE) {
            mToSend.pop_front();
            FireError(kNameResolutionError, false);
            return;
        }
    } else {
        address = f.inet_addr(next.address.c_str());
        if (address == INADDR_NONE && next.address != "255.255.255.255") {
            if (next.address.empty() || next.address.find('\0') != std::string::npos) {
                mToSend.pop_front();
                FireError(kNameResolutionError, false);
                return;
            }
            // The lookup is kept in the datagram, so a later SendOne enters the branch above and
            // collects the answer.
            next.lookup = StartNameLookup(next.address, AF_INET, 0);
            return;
        }
    }
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = (f.htons)(uint16_t(next.port));
    peer.sin_addr.s_addr = address;
    // Leaves the queue before the send, so a datagram that fails is reported once and not tried
    // again.
    std::unique_ptr<Datagram> sending = std::move(mToSend.front());
    mToSend.pop_front();
    ssize_t sent = f.sendto(mDescriptor, sending->data.data(), sending->data.size(), MSG_NOSIGNAL,
                            reinterpret_cast<sockaddr*>(&peer), sizeof peer);
    if (sent >= 0) {
        // Only the bit is set here; the event goes out when FireEvents next runs, for example at
        // the end of Poll.
        mEvents |= kSendCompleteBit;
        return;
    }
    FireError(SocketErrno());
}

void UDPSocketPosix::Send(std::unique_ptr<Datagram> datagram)
{
    if (!mConnected) {
        FireError(kInvalidStateError, false);
        return;
    }
    // A datagram larger than one can carry is refused whole.
    if (datagram->data.size() > kMaxDatagramPayload) {
        FireError(EMSGSIZE);
        return;
    }
    mToSend.push_back(std::move(datagram));
    // This tries the front of the queue, which may be an older datagram; the new one then waits
    // for a later Poll.
    SendOne();
    MarkReady();
}

bool UDPSocketPosix::Membership(const std::string& group, int option)
{
    if (mDescriptor < 0 || !mConnected) {
        FireError(kInvalidStateError, false);
        return false;
    }
    ip_mreq request{};
    request.imr_multiaddr.s_addr = gSocketFunctions.inet_addr(group.c_str());
    request.imr_interface.s_addr = InterfaceAddress();
    if (gSocketFunctions.setsockopt(mDescriptor, IPPROTO_IP, option, &request, sizeof request) != 0) {
        FireError(SocketErrno());
        return false;
    }
    return true;
}

bool UDPSocketPosix::JoinMulticastGroup(const std::string& group) { return Membership(group, IP_ADD_MEMBERSHIP); }

void UDPSocketPosix::LeaveMulticastGroup(const std::string& group) { Membership(group, IP_DROP_MEMBERSHIP); }

void UDPSocketPosix::SetMulticastTTL(int32_t ttl)
{
    SocketFunctions& f = gSocketFunctions;
    if (mDescriptor < 0) return;
    if (!mConnected) {
        FireError(kInvalidStateError, false);
        return;
    }
    if (ActualPortBoundTo() == -1) return;
    mMulticastTTL = ttl;
    // The plain TTL is set as well, but its result is ignored; only a failure of the multicast
    // option is reported, and ENOPROTOOPT is tolerated there.
    f.setsockopt(mDescriptor, IPPROTO_IP, IP_TTL, &ttl, sizeof ttl);
    if (f.setsockopt(mDescriptor, IPPROTO_IP, IP_MULTICAST_TTL, &ttl, sizeof ttl) != 0) {
        int error = SocketErrno();
        if (error != ENOPROTOOPT) FireError(error);
    }
}

void UDPSocketPosix::SetMulticastLoopback(bool on)
{
    if (mDescriptor < 0) return;
    if (!mConnected) {
        FireError(kInvalidStateError, false);
        return;
    }
    if (ActualPortBoundTo() == -1) return;
    mMulticastLoopback = on;
    int value = on ? 1 : 0;
    if (gSocketFunctions.setsockopt(mDescriptor, IPPROTO_IP, IP_MULTICAST_LOOP, &value, sizeof value) != 0) {
        int error = SocketErrno();
        if (error != ENOPROTOOPT) FireError(error);
    }
}

std::string UDPSocketPosix::GetBroadcastAddress()
{
    int32_t index = mControl ? NetworkInterfaceObjectIndex(mControl->NetworkInterface) : -1;
    // The leading :: picks the free function; without it the name would find this method, which
    // takes no argument.
    string text = ConvertIntegerQuadToString(::GetBroadcastAddress(index));
    return std::string(text.CString(), size_t(text.Length()));
}

// Returns the bound port in host order, or -1 when no socket is open or the kernel can't tell. The
// multicast setters use -1 as a sign to do nothing.
int32_t UDPSocketPosix::ActualPortBoundTo()
{
    sockaddr_in local{};
    socklen_t length = sizeof local;
    if (mDescriptor < 0 ||
        gSocketFunctions.getsockname(mDescriptor, reinterpret_cast<sockaddr*>(&local), &length) != 0)
        return -1;
    return (gSocketFunctions.ntohs)(local.sin_port);
}

void UDPSocketPosix::Shutdown(bool final)
{
    // Unwatching comes before close, because the kernel may give the same descriptor number to the
    // next file opened and the watch would then refer to that.
    UnwatchDescriptor(mWatch);
    if (mDescriptor >= 0) gSocketFunctions.close(mDescriptor);
    mDescriptor = -1;
    UDPSocket::Shutdown(final);
}

// Closes the descriptor if one is open, then has the base class clear its own state. Open calls
// this before each new socket.
void UDPSocketPosix::Reset(bool full)
{
    if (mDescriptor >= 0) {
        UnwatchDescriptor(mWatch);
        gSocketFunctions.close(mDescriptor);
    }
    mDescriptor = -1;
    UDPSocket::Reset(full);
}
