/*
 * Converts between memory and the text fields of the debugger protocol. The encoders grow the
 * caller's string once and write the digits in place; the number and string forms are built on
 * these. The decoders check the digits before they store a result, so a rejected field leaves the
 * caller's output unchanged.
 */
#include "debugger/DebuggerHex.h"

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

// The value of an upper-case hexadecimal digit, -1 for anything else.
inline int DigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

void AppendHex(std::string& out, const void* bytes, size_t n)
{
    const size_t start = out.size();
    out.resize(start + 2 * n);
    char* to = out.data() + start;
    const auto* from = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < n; ++i) {
        to[2 * i] = kDigits[from[i] >> 4];
        to[2 * i + 1] = kDigits[from[i] & 0xF];
    }
}

std::string enhex(const void* bytes, size_t n)
{
    std::string out;
    AppendHex(out, bytes, n);
    return out;
}

bool dehex(std::string_view text, void* out, size_t n)
{
    // The whole text is checked first, including digits that the width will cut off, so a bad
    // character anywhere rejects the field before a byte is written.
    for (char c : text)
        if (DigitValue(c) < 0) return false;
    auto* to = static_cast<unsigned char*>(out);
    const size_t want = 2 * n;
    // Fewer digits than the width: the missing ones on the left are zeros.
    const size_t missing = text.size() < want ? want - text.size() : 0;
    // For n = 2, "ABC" has one digit missing and decodes to 0A BC, while "12345" is cut to "2345"
    // and decodes to 23 45.
    const std::string_view digits = text.size() > want ? text.substr(text.size() - want) : text;
    for (size_t i = 0; i < want; i += 2) {
        const int high = i < missing ? 0 : DigitValue(digits[i - missing]);
        const int low = i + 1 < missing ? 0 : DigitValue(digits[i + 1 - missing]);
        to[i / 2] = static_cast<unsigned char>((high << 4) | low);
    }
    return true;
}

void AppendHexNumber(std::string& out, uint64_t value, size_t bytes)
{
    if (bytes > 8) bytes = 8;
    const size_t start = out.size();
    out.resize(start + 2 * bytes);
    char* to = out.data() + start;
    // Filled from the last digit backwards, taking the low four bits each time. Higher bytes that
    // do not fit are dropped: 1FF in one byte gives "FF".
    for (size_t i = 2 * bytes; i-- > 0;) {
        to[i] = kDigits[value & 0xF];
        value >>= 4;
    }
}

std::string EnhexNumber(uint64_t value, size_t bytes)
{
    std::string out;
    AppendHexNumber(out, value, bytes);
    return out;
}

bool DehexNumber(std::string_view text, size_t bytes, uint64_t& value)
{
    // Keeps the decoded bytes within raw, which holds eight.
    if (bytes > 8) bytes = 8;
    unsigned char raw[8];
    if (!dehex(text, raw, bytes)) return false;
    uint64_t v = 0;
    // The first byte is the most significant, whatever the host's byte order: 00 00 00 2A gives
    // 42. An empty field decodes to 0.
    for (size_t i = 0; i < bytes; ++i) v = (v << 8) | raw[i];
    value = v;
    return true;
}

void AppendTransferBytes(std::string& out, const void* bytes, size_t n, uint32_t encoding)
{
    // Nine is the eight encoding digits and the colon.
    out.reserve(out.size() + 9 + 2 * n);
    AppendHexNumber(out, encoding, 4);
    out += ':';
    AppendHex(out, bytes, n);
}

void AppendTransferString(std::string& out, const string& text)
{
    const stringStorage* s = text.Storage();
    // A string without storage has no encoding to read, so it is sent as "ASCII, no bytes".
    if (!s) {
        AppendTransferBytes(out, nullptr, 0, kEncodingASCII);
        return;
    }
    AppendTransferBytes(out, StorageBytes(s), s->length, s->encoding);
}

std::string TransferEncodeString(const string& text)
{
    std::string out;
    AppendTransferString(out, text);
    return out;
}

bool TransferDecodeString(std::string_view text, string& out)
{
    const size_t colon = text.find(':');
    uint64_t encoding = 0;
    // Without a colon the whole text is taken as the encoding and the string is empty.
    if (!DehexNumber(text.substr(0, colon), 4, encoding)) return false;
    std::string_view digits = colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1);
    while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t')) digits.remove_suffix(1);
    for (char c : digits)
        if (DigitValue(c) < 0) return false;
    // The received encoding is not kept for an empty string.
    if (digits.empty()) {
        out = string();
        return true;
    }
    // Rounded up for an odd digit count: "414" gives two bytes, 41 and 40.
    const size_t n = (digits.size() + 1) / 2;
    string result;
    // False therefore also means that the buffer could not be allocated, not only that a digit was
    // bad.
    if (!result.AllocateBuffer(n)) return false;
    unsigned char* to = StorageBytes(result.Storage());
    for (size_t i = 0; i < n; ++i) {
        const int high = DigitValue(digits[2 * i]);
        const int low = 2 * i + 1 < digits.size() ? DigitValue(digits[2 * i + 1]) : 0;
        to[i] = static_cast<unsigned char>((high << 4) | low);
    }
    result.SetEncoding(uint32_t(encoding));
    out = std::move(result);
    return true;
}
