// IPCSocket: a connection between two processes of this machine over a
// path-named local stream socket. It wraps one stream transport in local
// mode, with itself as the transport's delegate, and reports to an
// IPCSocketDelegate; the IPCSocket class sits on it through its event
// manager. The listening end accepts one connection and then is it.
#pragma once

#include <ombrix/objects.h>

#include <string>
#include <string_view>

#include "net/TCPSocket.h"

class IPCSocket;

class IPCSocketDelegate {
public:
    virtual ~IPCSocketDelegate() = default;
    virtual void IPCSocketConnected(IPCSocket*) {}
    virtual void IPCSocketDataReceived(IPCSocket*) {}
    virtual void IPCSocketError(IPCSocket*, long /*code*/) {}
};

class IPCSocket final : public TCPSocketDelegate {
public:
    explicit IPCSocket(IPCSocketDelegate* delegate);
    ~IPCSocket() override;
    IPCSocket(const IPCSocket&) = delete;
    IPCSocket& operator=(const IPCSocket&) = delete;

    // The socket path: the transport switches to local mode with it.
    void SetPipeName(const std::string& name);
    // Connect to / listen on the path set (nothing without one).
    void Connect();
    void Listen();
    void Close();
    void Poll() { mTransport->Poll(); }

    void SendData(std::string_view text) { mTransport->SendData(text); }
    TCPSocketPosix* Transport() const { return mTransport; }
    bool IsConnected() const { return mTransport->IsConnected(); }
    int32_t GetLastError() const { return mTransport->GetLastError(); }

    void SocketConnected(TCPSocket*) override;
    void SocketDataReceived(TCPSocket*) override;
    void SocketError(TCPSocket*, long code) override;

    TCPSocketPosix* mTransport;
    std::string mPipeName;
    IPCSocketDelegate* mIPCDelegate;
};

// A path for an IPC socket: one without a "/" names a socket file in the
// user's own folder (mode 0700, see MutexLockDirectory); empty when that
// folder cannot be had.
std::string IPCSocketPath(std::string_view path);
