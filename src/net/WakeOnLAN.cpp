// WakeOnLAN: the magic packet for a hardware address, sent in one datagram
// to a broadcast address from a datagram socket without a language object.
#include <poll.h>

#include <ombrix/threads.h>

#include <chrono>

#include "app/services/NetworkUtilities.h"
#include "app/threads/RuntimeThread.h"
#include "net/AddressText.h"
#include "net/NetPollSet.h"
#include "net/NetworkLookups.h"
#include "net/UDPSocket.h"

void WakeOnLANTo(const std::string& broadcastAddress, const std::string& hardwareAddress, uint16_t port)
{
    UDPSocketPosix socket(nullptr, nullptr);
    socket.Open(0);
    auto datagram = std::make_unique<Datagram>();
    datagram->address = broadcastAddress;
    datagram->port = port;
    datagram->data = MagicPacket(ParseHardwareAddress(hardwareAddress));
    socket.Send(std::move(datagram));
    // A broadcast address given by name goes out once its lookup has answered.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
    while (socket.PacketsLeftToSend() > 0 && socket.GetLastError() == 0 && Clock::now() < deadline) {
        socket.Poll();
        if (socket.PacketsLeftToSend() == 0) break;
        if (HasMultipleThreads()) YieldToNextThread();
        pollfd signal{NetPollingDescriptor(), POLLIN, 0};
        if (signal.fd >= 0) poll(&signal, 1, 10);
    }
}

namespace {

constexpr uint16_t kWakeOnLANPort = 9;

void WakeOnLAN(const string& broadcastAddress, const string& hardwareAddress)
{
    WakeOnLANTo(std::string(broadcastAddress.CString(), size_t(broadcastAddress.Length())),
                std::string(hardwareAddress.CString(), size_t(hardwareAddress.Length())), kWakeOnLANPort);
}

[[maybe_unused]] const bool kInstalled = [] {
    GetNetworkUtilities().wakeOnLAN = &WakeOnLAN;
    return true;
}();

} // namespace
