// TCPSocket: the stream socket over SocketCore, reporting to a delegate or to
// its language object. TCPSocketPosix is its only transport, over a
// non-blocking BSD socket in TCP or local (path) mode; CreateTCPSocket is
// the only way one is made. A ServerSocket's listener carries the server
// pool (ServerSocketPackage); a connection handed out by a pool keeps a link
// to its listener (mOwner) until it is shut down.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>

#include "net/MemoryBuffer.h"
#include "net/SocketCore.h"

class TCPSocket;
class ServerSocketPackage;
class NameLookup;

// What library code that drives a socket without a language object (the
// IPC socket, the debugger's link) is told. Every operation does nothing
// unless overridden; the socket does not own its delegate.
class TCPSocketDelegate {
public:
    virtual ~TCPSocketDelegate() = default;
    virtual void SocketConnected(TCPSocket*) {}
    virtual void SocketDataReceived(TCPSocket*) {}
    virtual void SocketSendComplete(TCPSocket*) {}
    virtual void SocketError(TCPSocket*, long /*code*/) {}
    virtual void SocketSendProgress(TCPSocket*, unsigned long /*bytesSent*/, unsigned long /*bytesLeft*/) {}
};

class TCPSocket : public SocketCore {
public:
    TCPSocket(SocketCoreControl* control, TCPSocketDelegate* delegate);
    ~TCPSocket() override;

    void Listen(uint32_t port) override;
    void FireEvents() override;
    bool HasDeliverableEvents() override;
    void Shutdown(bool final) override;
    void Reset(bool full) override;

    // Registers the socket (holding its language object) and keeps the
    // address and port; the transport's Connect runs this first.
    virtual void Connect(const std::string& address, uint32_t port);
    virtual void StopListening();
    virtual void SendData(std::string_view text) = 0;
    // Takes up to count received bytes into out; out stays as it was when none.
    virtual void ReadData(std::string& out, int32_t count) = 0;
    // Takes up to count received bytes into dest; answers how many.
    virtual int32_t TakeBytes(void* dest, int32_t count) = 0;
    virtual void ReadDataAll(std::string& out) = 0;
    virtual std::string GetRemoteAddress() = 0;
    // Stores a non-zero code; the transport translates it and fires Error.
    virtual bool SocketError(int32_t code);
    // A connection the pool of this listener handed out is shut down.
    virtual void SocketBeingReleased(TCPSocket* child);
    virtual int32_t BytesAvailable() = 0;
    virtual int32_t BytesLeftToSend() = 0;
    virtual std::string Lookahead() = 0;
    // Drops the bytes queued for sending (a send aborted from SendProgress).
    virtual void DiscardSendQueue() = 0;

    std::string mAddress;
    TCPSocketDelegate* mDelegate;
    bool mServerListening = false;
    ServerSocketPackage* mServerPool = nullptr;
    TCPSocket* mOwner = nullptr;
    // The listener whose pool holds this socket as a waiting one.
    TCPSocket* mWaitingIn = nullptr;

protected:
    // Frees the pool, shutting its waiting sockets down, and clears mServerPool.
    void DropServerPool();

private:
    // Steps 2 to 7 of a firing pass; false when the pass must end at once
    // (an add-socket step is already running further out).
    bool FireSteps();
};

class TCPSocketPosix final : public TCPSocket {
public:
    TCPSocketPosix(SocketCoreControl* control, TCPSocketDelegate* delegate);
    ~TCPSocketPosix() override;

    void Listen(uint32_t port) override;
    void Poll() override;
    bool MoreDataToSend() override { return mSendQueue && mSendQueue->mTotal > 0; }
    bool MoreDataToReceive() override;
    bool NeedsNextStep() override;
    void Purge() override;
    void ClearSendBuffer() override { DiscardSendQueue(); }
    int32_t ActualPortBoundTo() override;
    intptr_t GetHandle() override { return mDescriptor; }
    void Shutdown(bool final) override;
    void Reset(bool full) override;
    void Connect(const std::string& address, uint32_t port) override;
    void StopListening() override;
    void SendData(std::string_view text) override;
    void ReadData(std::string& out, int32_t count) override;
    int32_t TakeBytes(void* dest, int32_t count) override;
    void ReadDataAll(std::string& out) override;
    std::string GetRemoteAddress() override;
    bool SocketError(int32_t code) override;
    int32_t BytesAvailable() override { return mReceiveQueue ? int32_t(mReceiveQueue->mTotal) : 0; }
    int32_t BytesLeftToSend() override { return mSendQueue ? int32_t(mSendQueue->mTotal) : 0; }
    std::string Lookahead() override;
    void DiscardSendQueue() override
    {
        if (mSendQueue) mSendQueue->Clear();
    }

    // Local mode: the socket talks over the local stream socket at the path.
    void SetLocalPath(const std::string& path);
    // The IPv4 address (network order) a Listen binds when the socket has no
    // NetworkInterface; 0, the default, is every address. A Reset keeps it.
    void SetListenAddress(uint32_t address) { mListenAddress = address; }
    // Gives the socket an open connection's descriptor (a pool's accept,
    // MakeFromStream); it must have none.
    void AdoptDescriptor(int descriptor);
    // Whether a name lookup for a Connect is still out.
    bool IsResolving() const { return mLookup != nullptr; }

    int mDescriptor = -1;
    int32_t mBufferSize = 8192;
    bool mLocalMode = false;
    std::string mSocketPath;
    MemoryBuffer* mReceiveQueue = nullptr;
    MemoryBuffer* mSendQueue = nullptr;
    bool mListening = false;
    bool mWantWrite = false;
    uint32_t mListenAddress = 0;

private:
    void PollSteps();
    void SetupSocketDescriptor();
    void SetupBufferSizes(int32_t size);
    // Connects the descriptor to the resolved IPv4 address (network order).
    void ConnectResolved(uint32_t address);
    void ConnectLocal();
    void FinishLookup();
    bool RecvToBuffer();
    void SendFromBuffer();
    void DoAccept();
    bool CompleteConnect();
    bool Fail(int32_t code, bool translate);
    // The local IPv4 address of the language object's NetworkInterface, in
    // network order; false when it names none.
    bool InterfaceAddress(uint32_t& address) const;
    uint32_t Interest();
    void UpdateWatch();
    void CloseDescriptor();
    // Removes the socket file at the path when it is the one this socket bound.
    void RemoveBoundSocketFile();

    std::shared_ptr<NameLookup> mLookup;
    // The socket file this socket bound in local mode, by device and inode.
    std::string mBoundPath;
    dev_t mBoundDevice = 0;
    ino_t mBoundInode = 0;
};

TCPSocketPosix* CreateTCPSocket(SocketCoreControl* control, TCPSocketDelegate* delegate);

// The stored code of a system error number of a stream socket.
int32_t TranslateStreamError(int error);
