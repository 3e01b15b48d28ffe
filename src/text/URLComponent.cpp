// Percent-encoding of URL components.
#include <vector>

#include "text/StringUtils.h"

namespace {

// Anything outside this set is escaped, including '~' (as %7E) and the space (as %20, not '+').
bool IsURLSafe(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_';
}

int HexDigit(unsigned char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

} // namespace

// Works on bytes, not characters, so a UTF-8 é (C3 A9) becomes %C3%A9. An input byte yields at
// most three output bytes, hence the reserve.
string EncodeURLComponent(const string& s)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const long n = s.Length();
    if (n == 0) return string();
    const auto* in = reinterpret_cast<const unsigned char*>(s.CString());
    std::vector<char> out;
    out.reserve(size_t(n) * 3);
    for (long i = 0; i < n; ++i) {
        if (IsURLSafe(in[i])) {
            out.push_back(char(in[i]));
        } else {
            out.push_back('%');
            out.push_back(kHex[in[i] >> 4]);
            out.push_back(kHex[in[i] & 15]);
        }
    }
    return string::FromBytes(out.data(), out.size(), kEncodingASCII);
}

// The encoding only labels the decoded bytes; nothing is converted. A '%' without two hex digits
// after it stays as it is, so "%4" and "%G1" come back unchanged, and '+' is not turned into a
// space.
string DecodeURLComponent(const string& s, uint32_t encoding)
{
    const long n = s.Length();
    if (n == 0) return string();
    const auto* in = reinterpret_cast<const unsigned char*>(s.CString());
    std::vector<unsigned char> out;
    out.reserve(size_t(n));
    for (long i = 0; i < n; ++i) {
        if (in[i] == '%' && i + 2 < n) {
            const int high = HexDigit(in[i + 1]);
            const int low = HexDigit(in[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(static_cast<unsigned char>(high << 4 | low));
                // Together with the loop's own step this passes the whole escape, so output is
                // never decoded again: "%2541" gives "%41", not "A".
                i += 2;
                continue;
            }
        }
        out.push_back(in[i]);
    }
    return string::FromBytes(out.data(), out.size(), encoding);
}
