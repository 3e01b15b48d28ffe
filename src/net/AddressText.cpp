#include "net/AddressText.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Four decimal fields of 0 to 255 separated by points, nothing else; no
// field has a leading zero (which inet_addr would read as octal).
bool IsDottedQuad(std::string_view text)
{
    int fields = 0;
    size_t at = 0;
    while (fields < 4) {
        size_t digits = 0;
        uint32_t value = 0;
        const size_t first = at;
        while (at < text.size() && IsDigit(text[at]) && digits < 4) {
            value = value * 10 + uint32_t(text[at] - '0');
            ++at;
            ++digits;
        }
        if (digits == 0 || digits > 3 || value > 255) return false;
        if (digits > 1 && text[first] == '0') return false;
        ++fields;
        if (fields < 4) {
            if (at >= text.size() || text[at] != '.') return false;
            ++at;
        }
    }
    return at == text.size();
}

} // namespace

AddressPortForm SplitAddressAndPort(std::string_view text, std::string& address, uint32_t& port)
{
    size_t colon = text.find(':');
    if (colon == std::string_view::npos || text.find(':', colon + 1) != std::string_view::npos)
        return AddressPortForm::Plain;
    std::string_view host = text.substr(0, colon);
    std::string_view digits = text.substr(colon + 1);
    if (!IsDottedQuad(host) || digits.empty() || digits.size() > 5) return AddressPortForm::Invalid;
    uint32_t value = 0;
    for (char c : digits) {
        if (!IsDigit(c)) return AddressPortForm::Invalid;
        value = value * 10 + uint32_t(c - '0');
    }
    if (value > 65535) return AddressPortForm::Invalid;
    address.assign(host);
    port = value;
    return AddressPortForm::Split;
}

std::array<uint8_t, 6> ParseHardwareAddress(std::string_view text)
{
    std::string digits;
    bool grouped = text.find_first_of("-:.") != std::string_view::npos;
    if (grouped) {
        // Each group as the last two characters of "00" and the group.
        size_t start = 0;
        for (;;) {
            size_t end = text.find_first_of("-:.", start);
            std::string group = "00" + std::string(text.substr(start, end == std::string_view::npos ? end : end - start));
            digits += group.substr(group.size() - 2);
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
    } else {
        digits.assign(text);
    }
    std::array<uint8_t, 6> bytes{};
    for (size_t i = 0; i < bytes.size(); ++i) {
        uint32_t value = 0;
        for (size_t j = 2 * i; j < 2 * i + 2 && j < digits.size(); ++j) {
            int digit = HexValue(digits[j]);
            if (digit < 0) break;
            value = value * 16 + uint32_t(digit);
        }
        bytes[i] = uint8_t(value);
    }
    return bytes;
}

std::string MagicPacket(const std::array<uint8_t, 6>& hardware)
{
    std::string packet(6, char(0xFF));
    for (int i = 0; i < 16; ++i) packet.append(reinterpret_cast<const char*>(hardware.data()), hardware.size());
    return packet;
}
