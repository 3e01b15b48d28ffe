// The address texts a datagram socket and WakeOnLAN take apart: the strict
// "address:port" split against a reference built from inet_pton and a digit
// scan, and hardware addresses, which always give six bytes and a 102-byte
// packet.
#include <arpa/inet.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "net/AddressText.h"

using fuzz_support::Check;

namespace {

// What the strict form accepts: one colon, inet_pton's dotted quad (four
// decimal fields up to 255, no leading zeros), and 1 to 5 digits up to 65535.
bool ReferenceSplit(std::string_view text, std::string& address, uint32_t& port)
{
    size_t colon = text.find(':');
    std::string host(text.substr(0, colon));
    std::string digits(text.substr(colon + 1));
    in_addr scratch;
    if (host.find('\0') != std::string::npos || inet_pton(AF_INET, host.c_str(), &scratch) != 1) return false;
    if (digits.empty() || digits.size() > 5) return false;
    uint32_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + uint32_t(c - '0');
    }
    if (value > 65535) return false;
    address = host;
    port = value;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string address;
    uint32_t port = 0;
    AddressPortForm form = SplitAddressAndPort(text, address, port);
    size_t colons = 0;
    for (char c : text) colons += c == ':';
    if (colons != 1) {
        Check(form == AddressPortForm::Plain);
    } else {
        std::string expectedAddress;
        uint32_t expectedPort = 0;
        bool accepted = ReferenceSplit(text, expectedAddress, expectedPort);
        Check(accepted == (form == AddressPortForm::Split));
        if (accepted) Check(address == expectedAddress && port == expectedPort);
    }
    const std::string packet = MagicPacket(ParseHardwareAddress(text));
    Check(packet.size() == 102);
    Check(packet.compare(0, 6, std::string(6, char(0xFF))) == 0);
    for (int i = 1; i < 16; ++i) Check(packet.compare(size_t(6 + 6 * i), 6, packet, 6, 6) == 0);
    return 0;
}
