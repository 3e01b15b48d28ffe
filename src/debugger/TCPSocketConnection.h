// The debugger link over a TCP stream socket of the socket layer, driven by
// the socket's delegate callbacks from the network polling pass.
//
// It listens where its LinkSettings say and admits one peer at a time. The
// peer's first line must be "AUTH <token>" (at most kMaxFirstLine bytes);
// after it, lines of up to kMaxLine bytes are handed to the delegates.
#pragma once

#include <string>

#include "debugger/DebuggerConnection.h"
#include "debugger/LineFramer.h"
#include "debugger/LinkSettings.h"
#include "net/TCPSocket.h"

class TCPSocketConnection final : public DebuggerConnection, public TCPSocketDelegate {
public:
    static constexpr size_t kMaxFirstLine = 256;
    static constexpr size_t kMaxLine = size_t(16) << 20;

    TCPSocketConnection(const std::string& host, LinkSettings settings);
    ~TCPSocketConnection() override;

    void SendMessage(std::string_view name) override;
    void SendMessage(std::string_view name, std::string_view args) override;
    void Listen() override;
    void Close() override;
    // Connects out to the host at the settings' port instead of listening
    // (the environment's side of the protocol); the peer there must still
    // send the token first.
    void Connect() override;
    bool IsOpen() const override { return mState == State::Open; }
    void Flush() override;
    int WaitDescriptor() const override;

    void SocketConnected(TCPSocket* socket) override;
    void SocketDataReceived(TCPSocket* socket) override;
    void SocketError(TCPSocket* socket, long code) override;

    // The port the link listens on (after Listen), 0 when it does not.
    uint16_t BoundPort() const { return mBoundPort; }
    // The session file written for a generated token, empty when none.
    const std::string& SessionFile() const { return mSessionFile; }
    const LinkSettings& Settings() const { return mSettings; }
    // Whether a peer is connected (admitted or not).
    bool HasPeer() const { return mState == State::Peer || mState == State::Open; }

    // For tests: called with the port each time a link starts listening.
    using ListenObserver = void (*)(uint16_t port);
    static void SetListenObserverForTesting(ListenObserver observer) { sListenObserver = observer; }

private:
    static inline ListenObserver sListenObserver = nullptr;
    enum class State { Idle, Listening, Connecting, Peer, Open };

    // Closes the peer's connection and listens again when the link listened.
    void DropPeer();
    void ResetWire();

    TCPSocketPosix* mWire;
    std::string mHost;
    LinkSettings mSettings;
    LineFramer mFramer{kMaxFirstLine};
    std::string mSessionFile;
    uint16_t mBoundPort = 0;
    State mState = State::Idle;
    bool mListens = false;  // false after Connect: a dropped peer is not waited for again
};
