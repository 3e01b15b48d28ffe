#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/un.h>

#include <cstring>

#include "net/SocketFunctions.h"
#include "net/TCPSocket.h"

namespace {

constexpr int32_t kMinBufferSize = 8192;
constexpr uint32_t kScratchSize = 0x100000;

uint8_t* ReceiveScratch()
{
    static uint8_t* scratch = new uint8_t[kScratchSize];
    return scratch;
}

bool IsWouldBlock(int error) { return error == EWOULDBLOCK || error == EAGAIN || error == EINPROGRESS || error == EALREADY; }

} // namespace

int32_t TranslateStreamError(int error)
{
    switch (error) {
    case EPERM:
    case EACCES:
        return kInvalidPortError;
    case ENOENT:
    case ENETUNREACH:
    case ENOTCONN:
    case ETIMEDOUT:
    case ECONNREFUSED:
        return kNameResolutionError;
    case ENOMEM:
    case ENFILE:
    case ENOBUFS:
        return kOutOfMemoryError;
    case EPIPE:
    case ENETRESET:
    case ECONNABORTED:
    case ECONNRESET:
        return kLostConnection;
    case EADDRINUSE:
        return kAddressInUseError;
    default:
        return error;
    }
}

TCPSocketPosix* CreateTCPSocket(SocketControl* control, TCPSocketDelegate* delegate)
{
    return new TCPSocketPosix(control, delegate);
}

TCPSocketPosix::TCPSocketPosix(SocketControl* control, TCPSocketDelegate* delegate) : TCPSocket(control, delegate)
{
    TCPSocketPosix::Reset(true);
}

TCPSocketPosix::~TCPSocketPosix() { TCPSocketPosix::Shutdown(true); }

void TCPSocketPosix::SetupBufferSizes(int32_t size)
{
    SocketFunctions& f = gSocketFunctions;
    while (size > kMinBufferSize) {
        if (f.setsockopt(mDescriptor, SOL_SOCKET, SO_SNDBUF, &size, sizeof size) == 0) {
            f.setsockopt(mDescriptor, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
            mBufferSize = size;
            return;
        }
        size = int32_t(size * 0.75);
    }
}

void TCPSocketPosix::SetupSocketDescriptor()
{
    SocketFunctions& f = gSocketFunctions;
    mDescriptor = f.socket(AF_INET, SOCK_STREAM, 0);
    if (mDescriptor < 0) {
        mDescriptor = -1;
        SocketError(SocketErrno());
        return;
    }
    SetupBufferSizes(0x100000);
    int flags = f.fcntl(mDescriptor, F_GETFL, 0);
    f.fcntl(mDescriptor, F_SETFL, flags | O_NONBLOCK);
}

void TCPSocketPosix::Connect(const std::string& address, uint32_t port)
{
    SocketFunctions& f = gSocketFunctions;
    Reset(true);
    TCPSocket::Connect(address, port);
    SetupSocketDescriptor();
    if (mDescriptor < 0) return;
    in_addr_t resolved = f.inet_addr(address.c_str());
    if (resolved == INADDR_NONE) {
        hostent* host = f.gethostbyname(address.c_str());
        if (!host || host->h_addrtype != AF_INET || !host->h_addr_list[0]) {
            Fail(kNameResolutionError, false);
            return;
        }
        std::memcpy(&resolved, host->h_addr_list[0], sizeof resolved);
    }
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = (f.htons)(uint16_t(port));
    peer.sin_addr.s_addr = resolved;
    if (f.connect(mDescriptor, reinterpret_cast<sockaddr*>(&peer), sizeof peer) == 0) {
        mConnected = true;
        mConnectedPending = true;
        FireEvents();
        return;
    }
    int error = SocketErrno();
    if (!IsWouldBlock(error)) SocketError(error);
}

void TCPSocketPosix::Listen(uint32_t port)
{
    SocketFunctions& f = gSocketFunctions;
    if (mDescriptor >= 0) Shutdown(false);
    Reset(true);
    TCPSocket::Listen(port);
    SetupSocketDescriptor();
    if (mDescriptor < 0) return;
    int on = 1;
    if (f.setsockopt(mDescriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0) {
        SocketError(SocketErrno());
        return;
    }
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = (f.htons)(uint16_t(port));
    local.sin_addr.s_addr = 0;
    if (f.bind(mDescriptor, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        SocketError(SocketErrno());
        return;
    }
    mListening = true;
    if (f.listen(mDescriptor, 1) != 0) SocketError(SocketErrno());
}

void TCPSocketPosix::StopListening()
{
    mServerListening = false;
    mListening = false;
}

bool TCPSocketPosix::RecvToBuffer()
{
    ssize_t received = gSocketFunctions.recv(mDescriptor, ReceiveScratch(), size_t(mBufferSize), 0);
    if (received > 0) {
        mReceiveQueue->AppendData(ReceiveScratch(), uint32_t(received));
        mDataReceivedPending = true;
        return true;
    }
    if (received == 0) {
        Fail(kLostConnection, false);
        return false;
    }
    int error = SocketErrno();
    if (IsWouldBlock(error)) return true;
    SocketError(error);
    return false;
}

void TCPSocketPosix::SendFromBuffer()
{
    long run = 0;
    const uint8_t* bytes = mSendQueue->GetDataPointer(&run);
    if (run <= 0) return;
    ssize_t sent = gSocketFunctions.send(mDescriptor, bytes, size_t(run), MSG_NOSIGNAL);
    if (sent >= 0) {
        mSendQueue->DeleteBytes(uint32_t(sent));
        if (sent < run) mWantWrite = true;
        mSendProgressPending = true;
        mBytesSent += uint32_t(sent);
        return;
    }
    int error = SocketErrno();
    if (IsWouldBlock(error)) mWantWrite = true;
    else SocketError(error);
}

void TCPSocketPosix::DoAccept()
{
    SocketFunctions& f = gSocketFunctions;
    int descriptor = f.accept(mDescriptor, nullptr, nullptr);
    if (descriptor < 0) {
        int error = SocketErrno();
        if (!IsWouldBlock(error)) SocketError(error);
        return;
    }
    // Linux does not pass the non-blocking flag on to accepted descriptors.
    int flags = f.fcntl(descriptor, F_GETFL, 0);
    f.fcntl(descriptor, F_SETFL, flags | O_NONBLOCK);
    f.close(mDescriptor);
    mDescriptor = descriptor;
    mConnected = true;
    mConnectedPending = true;
    mListening = false;
}

bool TCPSocketPosix::CompleteConnect()
{
    // A failed connect also shows as ready: confirm the peer first.
    SocketFunctions& f = gSocketFunctions;
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    if (f.getpeername(mDescriptor, reinterpret_cast<sockaddr*>(&peer), &length) != 0) {
        // The reason is the socket's pending error.
        int error = 0;
        socklen_t size = sizeof error;
        if (f.getsockopt(mDescriptor, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error == 0) error = SocketErrno();
        SocketError(error);
        return false;
    }
    mConnected = mConnectedPending = true;
    return true;
}

short TCPSocketPosix::WantedPollEvents()
{
    // A socket whose error waits to be delivered (nobody to tell, or the
    // debugger holding events) has nothing to wait for: its descriptor
    // would stay ready and keep the run loop from sleeping.
    if (mDescriptor < 0 || mErrorPending) return 0;
    short events = 0;
    // Connected or listening: incoming bytes or connections. Connecting:
    // the connect completes (or fails) as writable. Queued bytes: room.
    if (mConnected || mListening) events |= POLLIN;
    if ((!mConnected && !mListening) || mWantWrite || MoreDataToSend()) events |= POLLOUT;
    return events;
}

void TCPSocketPosix::Poll()
{
    SocketFunctions& f = gSocketFunctions;
    if (mDescriptor < 0) return;
    const short wanted = WantedPollEvents();
    fd_set readSet, writeSet, exceptSet;
    FD_ZERO(&readSet);
    FD_ZERO(&writeSet);
    FD_ZERO(&exceptSet);
    if (wanted & POLLIN) FD_SET(mDescriptor, &readSet);
    if (wanted & POLLOUT) FD_SET(mDescriptor, &writeSet);
    FD_SET(mDescriptor, &exceptSet);
    timeval zero{};
    int ready = f.select(mDescriptor + 1, &readSet, &writeSet, &exceptSet, &zero);
    if (ready < 0) {
        SocketError(SocketErrno());
        return;
    }
    if (ready == 0) {
        FireEvents();
        return;
    }
    if (FD_ISSET(mDescriptor, &readSet)) {
        if (mListening) DoAccept();
        else if (!mConnected) {
            if (!CompleteConnect()) return;
        }
        else if (!RecvToBuffer()) return;
        if (mDescriptor < 0) {
            FireEvents();
            return;
        }
    }
    if (FD_ISSET(mDescriptor, &writeSet)) {
        if (!mConnected && !(mEvents & kErrorBit)) {
            if (!CompleteConnect()) return;
        } else {
            mWantWrite = false;
            SendFromBuffer();
        }
        if (mDescriptor < 0) {
            FireEvents();
            return;
        }
    }
    if (FD_ISSET(mDescriptor, &exceptSet) && !(mEvents & kErrorBit)) {
        Fail(mConnected ? kLostConnection : kNameResolutionError, false);
        return;
    }
    FireEvents();
}

bool TCPSocketPosix::MoreDataToReceive()
{
    if (mDescriptor < 0) return false;
    int waiting = 0;
    if (gSocketFunctions.ioctl(mDescriptor, FIONREAD, &waiting) != 0) return false;
    return waiting > 0;
}

void TCPSocketPosix::Purge()
{
    if (mReceiveQueue) mReceiveQueue->Clear();
}

int32_t TCPSocketPosix::ActualPortBoundTo()
{
    sockaddr_in local{};
    socklen_t length = sizeof local;
    if (mDescriptor < 0 ||
        gSocketFunctions.getsockname(mDescriptor, reinterpret_cast<sockaddr*>(&local), &length) != 0)
        return -1;
    return (gSocketFunctions.ntohs)(local.sin_port);
}

std::string TCPSocketPosix::GetRemoteAddress()
{
    if (mDescriptor < 0) return {};
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    if (gSocketFunctions.getpeername(mDescriptor, reinterpret_cast<sockaddr*>(&peer), &length) != 0) {
        int error = SocketErrno();
        if (!(mEvents & kErrorBit) && error != ENOTCONN) SocketError(error);
        return {};
    }
    return gSocketFunctions.inet_ntoa(peer.sin_addr);
}

bool TCPSocketPosix::SocketError(int32_t code) { return Fail(code, true); }

bool TCPSocketPosix::Fail(int32_t code, bool translate)
{
    TCPSocket::SocketError(code);
    if (code == 0) return false;
    // The layer's own codes overlap system error numbers here, so they are stored as they are.
    mLastError = translate ? TranslateStreamError(code) : code;
    mErrorPending = true;
    if (mControl) {
        if (auto set = GetSocketControlServices().setLastErrorCode) set(mControl, mLastError);
    }
    FireEvents();
    return true;
}

void TCPSocketPosix::Shutdown(bool final)
{
    if (mDescriptor >= 0) gSocketFunctions.close(mDescriptor);
    mDescriptor = -1;
    if (final) {
        delete mReceiveQueue;
        delete mSendQueue;
        mReceiveQueue = mSendQueue = nullptr;
    }
    TCPSocket::Shutdown(final);
}

void TCPSocketPosix::Reset(bool full)
{
    TCPSocket::Reset(full);
    mListening = false;
    mWantWrite = false;
    mDescriptor = -1;
    if (full) {
        delete mReceiveQueue;
        delete mSendQueue;
        mReceiveQueue = new MemoryBuffer;
        mSendQueue = new MemoryBuffer;
    }
}

void TCPSocketPosix::SendData(const std::string& text)
{
    mSendQueue->AppendData(text.data(), uint32_t(text.size()));
    mWantWrite = true;
}

void TCPSocketPosix::ReadData(std::string& out, int32_t count)
{
    long take = std::min<long>(count, long(mReceiveQueue->mTotal));
    if (take <= 0) return;
    out.assign(size_t(take), '\0');
    mReceiveQueue->CopyData(out.data(), take, true);
}

void TCPSocketPosix::ReadDataAll(std::string& out) { ReadData(out, int32_t(mReceiveQueue->mTotal)); }

std::string TCPSocketPosix::Lookahead()
{
    std::string out(mReceiveQueue->mTotal, '\0');
    mReceiveQueue->CopyData(out.data(), long(out.size()), false);
    return out;
}
