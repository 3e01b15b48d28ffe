/*
 * Converts text between UTF-8, UTF-16 and big-endian UTF-16 bytes. The two UTF-8 conversions
 * replace malformed input with U+FFFD instead of failing, so such text does not survive a round
 * trip. The byte conversions only split and join units and leave surrogates unchecked.
 */
#include "platform/appkit/Utf16Text.h"

namespace platform::appkit {

namespace {

// Expects a value up to U+10FFFF, which the caller has checked. U+1F600 leaves 0xF600 after the
// subtraction and gives D83D DE00.
void AppendUnits(std::u16string& out, char32_t c)
{
    if (c >= 0x10000) {
        c -= 0x10000;
        out += char16_t(0xD800 + (c >> 10));
        out += char16_t(0xDC00 + (c & 0x3FF));
    } else {
        out += char16_t(c);
    }
}

} // namespace

std::u16string Utf16FromUtf8(std::string_view s)
{
    std::u16string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out += char16_t(b);
            ++i;
            continue;
        }
        // The lead byte gives the sequence length; 0 marks a stray continuation byte or an invalid
        // lead.
        const int n = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        char32_t c = n == 2 ? b & 0x1F : n == 3 ? b & 0x0F : b & 0x07;
        // A sequence cut off by the end fails here, before the loop could read past it.
        bool ok = n != 0 && i + size_t(n) <= s.size();
        for (int k = 1; ok && k < n; ++k) {
            const auto t = static_cast<unsigned char>(s[i + size_t(k)]);
            ok = (t & 0xC0) == 0x80;
            c = (c << 6) | (t & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are malformed.
        if (ok) ok = !(n == 2 && c < 0x80) && !(n == 3 && c < 0x800) && !(n == 4 && c < 0x10000) &&
                     !(c >= 0xD800 && c < 0xE000) && c <= 0x10FFFF;
        if (!ok) {
            out += char16_t(0xFFFD);
            // The bad byte and the continuation bytes after it share one U+FFFD: E2 82 41 gives
            // U+FFFD and then "A".
            ++i;
            while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
            continue;
        }
        AppendUnits(out, c);
        i += size_t(n);
    }
    return out;
}

std::string Utf8FromUtf16(std::u16string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(s[i + 1]) - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            // A surrogate without its partner becomes EF BF BD in the output.
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// High byte first, with no byte order mark added.
std::string Utf16BigEndianBytes(std::u16string_view s)
{
    std::string out;
    out.reserve(s.size() * 2);
    for (char16_t u : s) {
        out += char(u >> 8);
        out += char(u & 0xFF);
    }
    return out;
}

std::u16string Utf16FromBigEndianBytes(std::string_view bytes)
{
    std::u16string out;
    out.reserve(bytes.size() / 2);
    // An odd last byte is dropped. The unsigned casts below keep a byte such as E9 from
    // sign-extending into the high half.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        out += char16_t((static_cast<unsigned char>(bytes[i]) << 8) | static_cast<unsigned char>(bytes[i + 1]));
    return out;
}

} // namespace platform::appkit
