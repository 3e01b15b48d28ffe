#include "net/IPCSocket.h"

#include "app/threads/MutexLockFile.h"

std::string IPCSocketPath(std::string_view path)
{
    if (path.find('/') != std::string_view::npos) return std::string(path);
    // A bare name: in the user's own folder, apart from the Mutex files there.
    std::string folder = MutexLockDirectory();
    if (folder.empty()) return {};
    return folder + "/ipc." + std::string(path);
}

IPCSocket::IPCSocket(IPCSocketDelegate* delegate) : mTransport(CreateTCPSocket(nullptr, this)), mIPCDelegate(delegate)
{
}

IPCSocket::~IPCSocket() { delete mTransport; }

void IPCSocket::SetPipeName(const std::string& name)
{
    mTransport->SetLocalPath(name);
    mPipeName = name;
}

// A shut-down clears the transport's path: it is given again each time.
void IPCSocket::Connect()
{
    if (mPipeName.empty()) return;
    mTransport->SetLocalPath(mPipeName);
    mTransport->Connect(std::string(), 0);
}

void IPCSocket::Listen()
{
    if (mPipeName.empty()) return;
    mTransport->SetLocalPath(mPipeName);
    mTransport->Listen(0);
}

void IPCSocket::Close()
{
    mTransport->Shutdown(false);
    mTransport->Reset(true);
}

void IPCSocket::SocketConnected(TCPSocket*)
{
    if (mIPCDelegate) mIPCDelegate->IPCSocketConnected(this);
}

void IPCSocket::SocketDataReceived(TCPSocket*)
{
    if (mIPCDelegate) mIPCDelegate->IPCSocketDataReceived(this);
}

void IPCSocket::SocketError(TCPSocket*, long code)
{
    if (mIPCDelegate) mIPCDelegate->IPCSocketError(this, code);
}
