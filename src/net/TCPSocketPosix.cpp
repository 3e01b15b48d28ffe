#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/un.h>

#include <ombrix/exceptions.h>

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "app/services/NetworkInterfaces.h"
#include "net/NameLookup.h"
#include "net/ServerSocketPackage.h"
#include "net/SocketFunctions.h"
#include "net/TCPSocket.h"

namespace {

constexpr int32_t kMinBufferSize = 8192;
constexpr int32_t kFirstBufferSize = 0x100000;
constexpr int32_t kMaxBacklog = 8192;
// A receive goes straight into the receive queue's tail chunk while it has
// this much room, else into a fresh chunk.
constexpr uint32_t kLeastReceiveRoom = 0x10000;

bool IsWouldBlock(int error) { return error == EWOULDBLOCK || error == EAGAIN || error == EINPROGRESS || error == EALREADY; }

// accept() failures that concern only the connection being accepted (it
// went away first, or the call was interrupted): the listener goes on.
bool IsTransientAcceptError(int error)
{
    return IsWouldBlock(error) || error == ECONNABORTED || error == EINTR || error == EPROTO;
}

// The local socket address of a path; false when the path does not fit the
// address's path field with its terminating zero, or holds a zero byte.
bool LocalAddress(const std::string& path, sockaddr_un& address, socklen_t& length, int& error)
{
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    if (path.size() + 1 > sizeof address.sun_path) {
        error = ENAMETOOLONG;
        return false;
    }
    if (path.empty() || path.find('\0') != std::string::npos) {
        error = EINVAL;
        return false;
    }
    std::memcpy(address.sun_path, path.data(), path.size());
    length = socklen_t(offsetof(sockaddr_un, sun_path) + path.size());
    return true;
}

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

TCPSocketPosix* CreateTCPSocket(SocketCoreControl* control, TCPSocketDelegate* delegate)
{
    return new TCPSocketPosix(control, delegate);
}

TCPSocketPosix::TCPSocketPosix(SocketCoreControl* control, TCPSocketDelegate* delegate) : TCPSocket(control, delegate)
{
    TCPSocketPosix::Reset(true);
}

TCPSocketPosix::~TCPSocketPosix() { TCPSocketPosix::Shutdown(true); }

void TCPSocketPosix::SetLocalPath(const std::string& path)
{
    mSocketPath = path;
    mLocalMode = true;
}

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
    // Close-on-exec, so that programs the application starts do not keep
    // its connections and ports.
    mDescriptor = f.socket(mLocalMode ? AF_UNIX : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (mDescriptor < 0) {
        mDescriptor = -1;
        SocketError(SocketErrno());
        return;
    }
    SetupBufferSizes(kFirstBufferSize);
    int flags = f.fcntl(mDescriptor, F_GETFL, 0);
    f.fcntl(mDescriptor, F_SETFL, flags | O_NONBLOCK);
}

uint32_t TCPSocketPosix::Interest()
{
    uint32_t interest = 0;
    if (mConnected || mListening) interest |= kWantRead;
    if ((!mConnected && !mListening) || mWantWrite || MoreDataToSend()) interest |= kWantWrite;
    return interest;
}

void TCPSocketPosix::UpdateWatch()
{
    // Descriptors join the set once a connect or listen was issued on them
    // (a fresh socket reports itself hung up) and leave it when closed. One
    // whose error waits to be delivered leaves it meanwhile: the set reports
    // errors and hang-ups whatever the interest, so it would stay ready and
    // wake the loop again after every pass.
    if (mDescriptor < 0 || mLookup) return;
    if (mErrorPending)
        UnwatchDescriptor(mWatch);
    else
        WatchDescriptor(mWatch, mDescriptor, Interest());
}

void TCPSocketPosix::CloseDescriptor()
{
    UnwatchDescriptor(mWatch);
    if (mDescriptor >= 0) gSocketFunctions.close(mDescriptor);
    mDescriptor = -1;
}

bool TCPSocketPosix::InterfaceAddress(uint32_t& address) const
{
    if (mLocalMode || !mControl || !mControl->NetworkInterface) return false;
    address = htonl(GetLocalIPAddress(NetworkInterfaceObjectIndex(mControl->NetworkInterface)));
    return true;
}

void TCPSocketPosix::Connect(const std::string& address, uint32_t port)
{
    // A socket in use is closed first, so its descriptor and hold do not leak.
    if (mDescriptor >= 0 || mLookup || mHoldsControl || IsListed()) Shutdown(false);
    Reset(true);
    TCPSocket::Connect(address, port);
    SetupSocketDescriptor();
    if (mDescriptor < 0) return;
    if (mLocalMode) {
        ConnectLocal();
        return;
    }
    if (address.find('\0') != std::string::npos) {
        Fail(kNameResolutionError, false);
        return;
    }
    in_addr_t resolved = gSocketFunctions.inet_addr(address.c_str());
    if (resolved != INADDR_NONE) {
        ConnectResolved(resolved);
        return;
    }
    // A name: the answer comes in a later pass.
    mLookup = StartNameLookup(address, AF_INET, 0);
}

void TCPSocketPosix::FinishLookup()
{
    std::shared_ptr<NameLookup> lookup = std::move(mLookup);
    if (lookup->Result() == 0) {
        for (const sockaddr_storage& address : lookup->Addresses()) {
            if (address.ss_family != AF_INET) continue;
            ConnectResolved(reinterpret_cast<const sockaddr_in&>(address).sin_addr.s_addr);
            return;
        }
    }
    Fail(kNameResolutionError, false);
}

void TCPSocketPosix::ConnectResolved(uint32_t address)
{
    SocketFunctions& f = gSocketFunctions;
    uint32_t local = 0;
    if (InterfaceAddress(local)) {
        sockaddr_in own{};
        own.sin_family = AF_INET;
        own.sin_addr.s_addr = local;
        if (f.bind(mDescriptor, reinterpret_cast<sockaddr*>(&own), sizeof own) != 0) {
            SocketError(SocketErrno());
            return;
        }
    }
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = (f.htons)(uint16_t(mPort));
    peer.sin_addr.s_addr = address;
    if (f.connect(mDescriptor, reinterpret_cast<sockaddr*>(&peer), sizeof peer) == 0) {
        mConnected = true;
        mConnectedPending = true;
        UpdateWatch();
        FireEvents();
        return;
    }
    int error = SocketErrno();
    if (!IsWouldBlock(error)) {
        SocketError(error);
        return;
    }
    UpdateWatch();
}

void TCPSocketPosix::ConnectLocal()
{
    sockaddr_un address;
    socklen_t length = 0;
    int error = 0;
    if (!LocalAddress(mSocketPath, address, length, error)) {
        SocketError(error);
        return;
    }
    if (gSocketFunctions.connect(mDescriptor, reinterpret_cast<sockaddr*>(&address), length) == 0) {
        mConnected = true;
        mConnectedPending = true;
        UpdateWatch();
        FireEvents();
        return;
    }
    error = SocketErrno();
    // A local connect either completes at once or fails: EAGAIN means the
    // listener's queue is full, and nothing is in progress.
    if (error == EAGAIN) error = ECONNREFUSED;
    if (!IsWouldBlock(error)) {
        SocketError(error);
        return;
    }
    UpdateWatch();
}

void TCPSocketPosix::Listen(uint32_t port)
{
    SocketFunctions& f = gSocketFunctions;
    if (mDescriptor >= 0 || mLookup || mHoldsControl || IsListed()) Shutdown(false);
    Reset(true);
    TCPSocket::Listen(port);
    SetupSocketDescriptor();
    if (mDescriptor < 0) return;
    int on = 1;
    if (f.setsockopt(mDescriptor, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0) {
        SocketError(SocketErrno());
        return;
    }
    if (mLocalMode) {
        sockaddr_un address;
        socklen_t length = 0;
        int error = 0;
        if (!LocalAddress(mSocketPath, address, length, error)) {
            SocketError(error);
            return;
        }
        if (f.bind(mDescriptor, reinterpret_cast<sockaddr*>(&address), length) != 0) {
            SocketError(SocketErrno());
            return;
        }
        // Remember the file this socket made, so that only it is removed later.
        struct stat made {};
        if (lstat(mSocketPath.c_str(), &made) == 0) {
            mBoundPath = mSocketPath;
            mBoundDevice = made.st_dev;
            mBoundInode = made.st_ino;
        }
    } else {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_port = (f.htons)(uint16_t(port));
        uint32_t interfaceAddress = 0;
        local.sin_addr.s_addr = InterfaceAddress(interfaceAddress) ? interfaceAddress : mListenAddress;
        if (f.bind(mDescriptor, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
            SocketError(SocketErrno());
            return;
        }
    }
    mListening = true;
    int backlog = mServerPool ? std::clamp(mServerPool->mMinimumAvailable, 1, kMaxBacklog) : 1;
    if (f.listen(mDescriptor, backlog) != 0) {
        SocketError(SocketErrno());
        return;
    }
    if (mServerPool) mServerListening = true;
    UpdateWatch();
}

void TCPSocketPosix::StopListening()
{
    mServerListening = false;
    mListening = false;
    UpdateWatch();
}

void TCPSocketPosix::AdoptDescriptor(int descriptor)
{
    if (mDescriptor >= 0) CloseDescriptor();
    mDescriptor = descriptor;
    mConnected = true;
    UpdateWatch();
}

bool TCPSocketPosix::RecvToBuffer()
{
    uint32_t room = 0;
    uint8_t* into = mReceiveQueue->ReserveAppend(uint32_t(mBufferSize), kLeastReceiveRoom, &room);
    ssize_t received = gSocketFunctions.recv(mDescriptor, into, room, 0);
    mReceiveQueue->CommitAppend(received > 0 ? uint32_t(received) : 0);
    if (received > 0) {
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
    int descriptor = f.accept4(mDescriptor, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (descriptor < 0) {
        int error = SocketErrno();
        if (!IsTransientAcceptError(error)) SocketError(error);
        return;
    }
    if (mServerPool) {
        SocketControl* child = mServerPool->TakeWaitingSocket();
        auto* socket = child ? static_cast<TCPSocketPosix*>(child->core.socket) : nullptr;
        if (!socket) {
            // No socket waits, or the most connections are out: refused.
            f.close(descriptor);
            return;
        }
        socket->mWaitingIn = nullptr;
        socket->AdoptDescriptor(descriptor);
        socket->mOwner = this;
        mAddSocketPending = true;
        socket->mConnectedPending = true;
        socket->FireEvents();
        return;
    }
    // A plain socket becomes the connection it accepted.
    CloseDescriptor();
    mDescriptor = descriptor;
    mConnected = true;
    mConnectedPending = true;
    mListening = false;
    UpdateWatch();
}

bool TCPSocketPosix::CompleteConnect()
{
    // A failed connect also shows as ready: confirm the peer first.
    SocketFunctions& f = gSocketFunctions;
    sockaddr_storage peer{};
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

void TCPSocketPosix::Poll()
{
    // A listener hands connections to its pool, whose events may drop the
    // last reference to the ServerSocket: it is held until the step is done.
    RuntimeObject* held = mServerPool ? ControlObject() : nullptr;
    if (!held) {
        PollSteps();
        return;
    }
    RuntimeLockObject(held);
    OMBRIX_TRY { PollSteps(); }
    OMBRIX_CATCH(exception)
    {
        RuntimeUnlockObject(held);
        RuntimeReraiseException(exception);
        return;
    }
    RuntimeUnlockObject(held);
}

void TCPSocketPosix::PollSteps()
{
    if (mDescriptor < 0) return;
    if (mLookup) {
        if (mLookup->Done()) FinishLookup();
        else FireEvents();
        return;
    }
    // A listener tops its pool up before it accepts: a connection that came
    // before the first pass after Listen finds sockets waiting for it.
    if (mServerPool && mAddSocketPending && !IsSuspendedForDebugger()) {
        FireEvents();
        if (mDescriptor < 0) return;
    }
    const uint32_t interest = Interest();
    UpdateWatch();
    int32_t ready = DescriptorReadiness(mWatch, mDescriptor, interest);
    if (ready < 0) {
        SocketError(SocketErrno());
        return;
    }
    if (ready == 0) {
        // An idle socket: nothing to fire either (the usual case of a pass).
        if (HasPendingEvents()) FireEvents();
        return;
    }
    if (ready & kReadReady) {
        if (mListening) DoAccept();
        else if (!mConnected) {
            if (!CompleteConnect()) return;
        } else if (!RecvToBuffer()) return;
        if (mDescriptor < 0) {
            FireEvents();
            return;
        }
    }
    if (ready & kWriteReady) {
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
    if ((ready & kExceptReady) && !(mEvents & kErrorBit)) {
        Fail(mConnected ? kLostConnection : kNameResolutionError, false);
        return;
    }
    UpdateWatch();
    FireEvents();
}

bool TCPSocketPosix::NeedsNextStep()
{
    if (HasPendingEvents() || MoreDataToSend() || mLookup) return true;
    // A descriptor outside the set, or watched for what it no longer wants,
    // is tested by the step itself.
    return mDescriptor >= 0 && (mWatch.descriptor != mDescriptor || mWatch.interest != Interest());
}

bool TCPSocketPosix::MoreDataToReceive()
{
    if (mDescriptor < 0 || mLookup) return false;
    if (!MayHaveBytesToRead(mWatch, mDescriptor)) return false;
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
    if (mDescriptor < 0 || mLocalMode ||
        gSocketFunctions.getsockname(mDescriptor, reinterpret_cast<sockaddr*>(&local), &length) != 0 ||
        local.sin_family != AF_INET)
        return -1;
    return (gSocketFunctions.ntohs)(local.sin_port);
}

std::string TCPSocketPosix::GetRemoteAddress()
{
    if (mDescriptor < 0) return {};
    if (mLocalMode) return mSocketPath;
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
    if (mControl) mControl->LastErrorCode = mLastError;
    FireEvents();
    return true;
}

void TCPSocketPosix::RemoveBoundSocketFile()
{
    if (mBoundPath.empty()) return;
    // Only the socket file this socket made: never a file put there since.
    struct stat now {};
    if (lstat(mBoundPath.c_str(), &now) == 0 && S_ISSOCK(now.st_mode) && now.st_dev == mBoundDevice &&
        now.st_ino == mBoundInode)
        gSocketFunctions.unlink(mBoundPath.c_str());
    mBoundPath.clear();
}

void TCPSocketPosix::Shutdown(bool final)
{
    mLookup.reset();
    RemoveBoundSocketFile();
    CloseDescriptor();
    mSocketPath.clear();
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
    mLookup.reset();
    // Callers shut the socket down first; a descriptor still open is closed
    // rather than forgotten.
    if (mDescriptor >= 0) CloseDescriptor();
    if (full) {
        delete mReceiveQueue;
        delete mSendQueue;
        mReceiveQueue = new MemoryBuffer;
        mSendQueue = new MemoryBuffer;
    }
}

void TCPSocketPosix::SendData(std::string_view text)
{
    if (!mSendQueue || text.empty()) return;
    mSendQueue->AppendData(text.data(), uint32_t(text.size()));
    mWantWrite = true;
    UpdateWatch();
    MarkReady();
}

int32_t TCPSocketPosix::TakeBytes(void* dest, int32_t count)
{
    if (!mReceiveQueue || count <= 0) return 0;
    return int32_t(mReceiveQueue->CopyData(dest, std::min<long>(count, long(mReceiveQueue->mTotal)), true));
}

void TCPSocketPosix::ReadData(std::string& out, int32_t count)
{
    if (!mReceiveQueue) return;
    long take = std::min<long>(count, long(mReceiveQueue->mTotal));
    if (take <= 0) return;
    out.assign(size_t(take), '\0');
    mReceiveQueue->CopyData(out.data(), take, true);
}

void TCPSocketPosix::ReadDataAll(std::string& out)
{
    if (mReceiveQueue) ReadData(out, int32_t(mReceiveQueue->mTotal));
}

std::string TCPSocketPosix::Lookahead()
{
    if (!mReceiveQueue) return {};
    std::string out(mReceiveQueue->mTotal, '\0');
    mReceiveQueue->CopyData(out.data(), long(out.size()), false);
    return out;
}
