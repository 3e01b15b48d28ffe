// TCPSocket: the stream socket over SocketCore, reporting to a delegate or to
// its language object; TCPSocketPosix is its transport over a non-blocking
// BSD socket. CreateTCPSocket is the only way one is made.
#pragma once

#include <string>

#include "net/MemoryBuffer.h"
#include "net/SocketCore.h"

class TCPSocket;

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
    TCPSocket(SocketControl* control, TCPSocketDelegate* delegate);

    void FireEvents() override;
    bool HasDeliverableEvents() override;
    void Shutdown(bool final) override;
    void Reset(bool full) override;

    virtual void Connect(const std::string& address, uint32_t port);
    virtual int32_t BytesLeftToSend() = 0;
    // Drops the bytes queued for sending (a send aborted from SendProgress).
    virtual void DiscardSendQueue() = 0;
    virtual bool SocketError(int32_t code);

    std::string mAddress;
    TCPSocketDelegate* mDelegate;
    bool mServerListening = false;
    TCPSocket* mOwner = nullptr;
};

class TCPSocketPosix final : public TCPSocket {
public:
    TCPSocketPosix(SocketControl* control, TCPSocketDelegate* delegate);
    ~TCPSocketPosix() override;

    void Listen(uint32_t port) override;
    void Poll() override;
    short WantedPollEvents() override;
    bool MoreDataToSend() override { return mSendQueue && mSendQueue->mTotal > 0; }
    bool MoreDataToReceive() override;
    void Purge() override;
    void ClearSendBuffer() override { DiscardSendQueue(); }
    int32_t ActualPortBoundTo() override;
    intptr_t GetHandle() override { return mDescriptor; }
    void Shutdown(bool final) override;
    void Reset(bool full) override;
    void Connect(const std::string& address, uint32_t port) override;
    bool SocketError(int32_t code) override;
    int32_t BytesLeftToSend() override { return mSendQueue ? int32_t(mSendQueue->mTotal) : 0; }
    void DiscardSendQueue() override
    {
        if (mSendQueue) mSendQueue->Clear();
    }

    void StopListening();
    void SendData(const std::string& text);
    void ReadData(std::string& out, int32_t count);
    void ReadDataAll(std::string& out);
    std::string Lookahead();
    int32_t BytesAvailable() const { return mReceiveQueue ? int32_t(mReceiveQueue->mTotal) : 0; }
    std::string GetRemoteAddress();

    int mDescriptor = -1;
    int32_t mBufferSize = 8192;
    bool mListening = false;
    bool mWantWrite = false;
    MemoryBuffer* mReceiveQueue = nullptr;
    MemoryBuffer* mSendQueue = nullptr;

private:
    void SetupSocketDescriptor();
    void SetupBufferSizes(int32_t size);
    bool RecvToBuffer();
    void SendFromBuffer();
    void DoAccept();
    bool CompleteConnect();
    bool Fail(int32_t code, bool translate);
};

TCPSocketPosix* CreateTCPSocket(SocketControl* control, TCPSocketDelegate* delegate);

// The stored code of a system error number of a stream socket.
int32_t TranslateStreamError(int error);
