// UDPSocket: the datagram socket of the UDPSocket class (and of WakeOnLAN,
// without a language object), over an IPv4 datagram socket with broadcast
// enabled (UDPSocketPosix). Received datagrams wait in the socket until
// compiled code reads them; written ones are queued and sent from Poll. The
// events word doubles as the pending flags: bit 0x04 data arrived, 0x02 an
// error, 0x08 a datagram went out; a firing pass delivers one of them.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "net/SocketCore.h"

class NameLookup;
class UDPSocket;

// One queued datagram: the peer's dotted IPv4 address (or a name, for one to
// send), its port and the payload.
struct Datagram {
    std::string address;
    int32_t port = 0;
    std::string data;
    std::shared_ptr<NameLookup> lookup;  // the name's lookup, for a datagram to a name
};

// What library code that uses a datagram socket without a language object is
// told; nothing in the library implements it.
class UDPSocketDelegate {
public:
    virtual ~UDPSocketDelegate() = default;
    virtual void SendComplete(UDPSocket*) {}
    virtual void Error(UDPSocket*, long /*code*/) {}
    virtual void DataReceived(UDPSocket*) {}
};

class UDPSocket : public SocketCore {
public:
    UDPSocket(SocketCoreControl* control, UDPSocketDelegate* delegate);

    bool MoreDataToSend() override { return !mToSend.empty(); }
    void Purge() override { mReceived.clear(); }
    void ClearSendBuffer() override { mToSend.clear(); }
    void FireEvents() override;
    void Reset(bool full) override;

    // Binds the socket to the port (registration here; the transport binds).
    virtual void Open(uint32_t port);
    virtual void Send(std::unique_ptr<Datagram> datagram);
    // The oldest received datagram, nil when none.
    virtual std::unique_ptr<Datagram> Read();
    virtual bool JoinMulticastGroup(const std::string& group);
    virtual void LeaveMulticastGroup(const std::string& group);
    virtual void SetMulticastLoopback(bool on) { mMulticastLoopback = on; }
    virtual void SetMulticastTTL(int32_t ttl) { mMulticastTTL = ttl; }
    virtual std::string GetBroadcastAddress() { return {}; }
    int32_t PacketsAvailable() const { return int32_t(mReceived.size()); }
    int32_t PacketsLeftToSend() const { return int32_t(mToSend.size()); }

    int32_t mMulticastTTL = 1;
    bool mMulticastLoopback = true;
    std::deque<std::unique_ptr<Datagram>> mReceived;
    std::deque<std::unique_ptr<Datagram>> mToSend;
    UDPSocketDelegate* mUDPDelegate;
};

class UDPSocketPosix final : public UDPSocket {
public:
    UDPSocketPosix(SocketCoreControl* control, UDPSocketDelegate* delegate);
    ~UDPSocketPosix() override;

    void Poll() override;
    bool NeedsNextStep() override;
    int32_t ActualPortBoundTo() override;
    intptr_t GetHandle() override { return mDescriptor; }
    void Shutdown(bool final) override;
    void Reset(bool full) override;
    void Open(uint32_t port) override;
    void Send(std::unique_ptr<Datagram> datagram) override;
    bool JoinMulticastGroup(const std::string& group) override;
    void LeaveMulticastGroup(const std::string& group) override;
    void SetMulticastLoopback(bool on) override;
    void SetMulticastTTL(int32_t ttl) override;
    std::string GetBroadcastAddress() override;

    // Reports an error: stores it, translates a system error number (own
    // codes stay as they are) and fires the events at once.
    void FireError(int32_t code, bool translate = true);

    int mDescriptor = -1;

private:
    void ReceiveOne(int32_t queued);
    void SendOne();
    bool Membership(const std::string& group, int option);
    // The NetworkInterface's local IPv4 address in network order, or any.
    uint32_t InterfaceAddress() const;
    void UpdateWatch();
};

UDPSocketPosix* CreateUDPSocket(SocketCoreControl* control, UDPSocketDelegate* delegate);

// The stored code of a system error number of a datagram socket.
int32_t TranslateDatagramError(int error);

// The largest payload one IPv4 datagram carries.
constexpr size_t kMaxDatagramPayload = 65507;
