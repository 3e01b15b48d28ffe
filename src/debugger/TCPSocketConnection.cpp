#include "debugger/TCPSocketConnection.h"

#include <cstdio>

SmartRef<DebuggerConnection> DebuggerConnection::New(const std::string& host)
{
    return SmartRef<DebuggerConnection>(new TCPSocketConnection(host, TakeLinkSettings(host)));
}

TCPSocketConnection::TCPSocketConnection(const std::string& host, LinkSettings settings)
    : mWire(CreateTCPSocket(nullptr, this)), mHost(host), mSettings(std::move(settings))
{
    OX_CHECK_TEXT(mWire, "mWire");
}

TCPSocketConnection::~TCPSocketConnection()
{
    RemoveSessionFile(mSessionFile);
    if (!mWire) return;
    mWire->mDelegate = nullptr;
    mWire->Shutdown(true);
    delete mWire;
}

int TCPSocketConnection::WaitDescriptor() const { return mWire ? mWire->mDescriptor : -1; }

void TCPSocketConnection::Flush()
{
    if (mWire && mState == State::Open && mWire->MoreDataToSend()) mWire->Poll();
}

void TCPSocketConnection::SendMessage(std::string_view name) { SendMessage(name, {}); }

void TCPSocketConnection::SendMessage(std::string_view name, std::string_view args)
{
    if (!OX_CHECK_TEXT(mWire, "mWire") || mState != State::Open) return;
    std::string line;
    line.reserve(name.size() + args.size() + 2);
    line += name;
    line += ' ';
    line += args;
    line += '\r';
    mWire->SendData(line);
}

void TCPSocketConnection::ResetWire()
{
    mWire->Shutdown(false);
    mWire->Reset(true);
    mFramer.Reset();
    mFramer.SetMaxLine(kMaxFirstLine);
}

void TCPSocketConnection::Listen()
{
    if (!OX_CHECK_TEXT(mWire, "mWire")) return;
    mListens = true;
    mWire->SetListenAddress(mSettings.address);
    mWire->Listen(mSettings.port);
    mFramer.Reset();
    mFramer.SetMaxLine(kMaxFirstLine);
    if (mWire->mDescriptor < 0 || !mWire->mListening) {
        std::fprintf(stderr, "The debugger cannot listen on port %u (error %d)\n", unsigned(mSettings.port),
                     int(mWire->GetLastError()));
        mState = State::Idle;
        return;
    }
    mState = State::Listening;
    const int32_t bound = mWire->ActualPortBoundTo();
    mBoundPort = bound > 0 ? uint16_t(bound) : mSettings.port;
    // A port the system chose stays the link's port when it listens again.
    mSettings.port = mBoundPort;
    if (!mSettings.tokenFromEnvironment && mSessionFile.empty() && !mSettings.token.empty())
        mSessionFile = WriteSessionFile(mBoundPort, mSettings.token);
    if (sListenObserver) sListenObserver(mBoundPort);
}

void TCPSocketConnection::Connect()
{
    if (!OX_CHECK_TEXT(mWire, "mWire")) return;
    mListens = false;
    mFramer.Reset();
    mFramer.SetMaxLine(kMaxFirstLine);
    mState = State::Connecting;
    mWire->Connect(mHost.empty() ? std::string("127.0.0.1") : mHost, mSettings.port);
}

void TCPSocketConnection::Close()
{
    if (!OX_CHECK_TEXT(mWire, "mWire")) return;
    if (mWire->IsConnected() || mWire->mDescriptor >= 0) ResetWire();
    mState = State::Idle;
    mListens = false;
}

void TCPSocketConnection::DropPeer()
{
    const bool wasOpen = mState == State::Open;
    ResetWire();
    mState = State::Idle;
    if (mListens) Listen();
    if (wasOpen) DelegateDropped();
}

void TCPSocketConnection::SocketConnected(TCPSocket* socket)
{
    if (socket != mWire) return;
    // Admitted only once the first line has shown the token.
    mState = State::Peer;
}

void TCPSocketConnection::SocketDataReceived(TCPSocket* socket)
{
    if (socket != mWire || (mState != State::Peer && mState != State::Open)) return;
    char chunk[65536];
    for (;;) {
        const int32_t taken = mWire->TakeBytes(chunk, int32_t(sizeof chunk));
        if (taken <= 0) break;
        if (!mFramer.Append(chunk, size_t(taken))) break;
    }
    // Each line is copied out first: a command may run code that polls this
    // socket again, and the framer's buffer moves when more bytes come.
    std::string line;
    while (mFramer.Next(line)) {
        if (mState == State::Peer) {
            if (!IsAuthenticationLine(line, mSettings.token)) {
                DropPeer();
                return;
            }
            mState = State::Open;
            mFramer.SetMaxLine(kMaxLine);
            DelegateOpened();
            continue;
        }
        std::string_view name, args;
        SplitMessageLine(line, name, args);
        DelegateMessage(name, args);
        // A message may have closed the link.
        if (mState != State::Open) return;
    }
    if (mFramer.Overflowed()) DropPeer();
}

void TCPSocketConnection::SocketError(TCPSocket* socket, long code)
{
    if (socket != mWire) return;
    const State state = mState;
    if (state == State::Open) {
        if (code == kLostConnection) {
            ResetWire();
            mState = State::Idle;
            DelegateClosed();
            return;
        }
        DropPeer();
        return;
    }
    if (state == State::Peer) {
        DropPeer();
        return;
    }
    ResetWire();
    mState = State::Idle;
    if (state == State::Listening)
        std::fprintf(stderr, "The debugger stopped listening (error %ld)\n", code);
}
