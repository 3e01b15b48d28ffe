// Texts of addresses that the datagram socket and WakeOnLAN take apart:
// "address:port" and hardware addresses. Both read only the text given.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

enum class AddressPortForm {
    Plain,    // not exactly two fields around one ":": the text is the address
    Split,    // a dotted IPv4 address and a port from 0 to 65535
    Invalid,  // two fields, but not an IPv4 address and a port
};

// Splits "a.b.c.d:port" strictly: four decimal fields of 0 to 255 without
// leading zeros, and a port of one to five decimal digits up to 65535.
AddressPortForm SplitAddressAndPort(std::string_view text, std::string& address, uint32_t& port);

// The six bytes of a hardware address written as 00-0A-95-9D-68-16,
// 00:0A:95:9D:68:16, 0:a:95:9d:68:16 or 000A959D6816: "-" and ":" separate
// groups, each group counts as its last two digits ("1" is "01"), and a pair
// that is missing or not hexadecimal gives 0 (leading hexadecimal digits
// count, as the string-to-number conversion reads "&h" and the pair).
std::array<uint8_t, 6> ParseHardwareAddress(std::string_view text);

// The wake-on-LAN packet for the hardware address: six 0xFF bytes, then the
// six bytes sixteen times (102 bytes).
std::string MagicPacket(const std::array<uint8_t, 6>& hardware);
