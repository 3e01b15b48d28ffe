// Digit values and hex encoding of byte strings.
#include <vector>

#include "text/StringUtils.h"

namespace {

// Reads the character as a hexadecimal digit first and then holds it against the base, so '9' in
// base 8 gives -1 just as 'G' does.
int DigitValue(unsigned char c, int base)
{
    int v;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else
        return -1;
    return v < base ? v : -1;
}

// Characters that are no digits are skipped, not stopped at: "1G2" in base 16 gives 0x12 with the
// error set. Null bytes give 0 without an error.
uint32_t DigitsValue(const char* bytes, long count, bool* error, int base)
{
    if (error) *error = false;
    uint32_t value = 0;
    for (long i = 0; bytes && i < count; ++i) {
        const int digit = DigitValue(static_cast<unsigned char>(bytes[i]), base);
        if (digit < 0) {
            // Stays set for the rest of the text; later good digits do not clear it.
            if (error) *error = true;
            continue;
        }
        // Unsigned arithmetic drops the high bits on overflow without an error: "123456789" in
        // base 16 gives 0x23456789.
        value = value * uint32_t(base) + uint32_t(digit);
    }
    return value;
}

constexpr char kHexDigits[] = "0123456789ABCDEF";

} // namespace

uint32_t HexVal(const char* bytes, long count, bool* error) { return DigitsValue(bytes, count, error, 16); }
uint32_t OctVal(const char* bytes, long count, bool* error) { return DigitsValue(bytes, count, error, 8); }
uint32_t BinVal(const char* bytes, long count, bool* error) { return DigitsValue(bytes, count, error, 2); }

string EncodeHex(const string& s, bool spaces)
{
    const long n = s.Length();
    if (n == 0) return string();
    string result;
    // Each byte takes two digits, plus a space before every byte but the first: two bytes make "4A
    // 4B", 3 * 2 - 1 = 5 characters. The loop below must write exactly this many.
    if (!result.AllocateBuffer(size_t(spaces ? 3 * n - 1 : 2 * n))) return string();
    char* out = reinterpret_cast<char*>(StorageBytes(result.Storage()));
    const auto* in = reinterpret_cast<const unsigned char*>(s.CString());
    for (long i = 0; i < n; ++i) {
        if (spaces && i) *out++ = ' ';
        *out++ = kHexDigits[in[i] >> 4];
        *out++ = kHexDigits[in[i] & 15];
    }
    result.SetEncoding(kEncodingUTF8);
    return result;
}

string DecodeHex(const string& s)
{
    const long n = s.Length();
    if (n == 0) return string();
    const auto* in = reinterpret_cast<const unsigned char*>(s.CString());
    // Every byte made takes two bytes of text, except a digit at the very end.
    std::vector<unsigned char> bytes;
    bytes.reserve(size_t(n / 2 + 1));
    for (long i = 0; i < n;) {
        const int high = DigitValue(in[i], 16);
        // Where a high digit is due, other characters are passed over one at a time, so "4A 4B"
        // gives 4A and 4B.
        if (high < 0) {
            ++i;
            continue;
        }
        const int low = i + 1 < n ? DigitValue(in[i + 1], 16) : -1;
        // A missing or bad low digit counts as 0, so "4" gives 40.
        bytes.push_back(static_cast<unsigned char>(high << 4 | (low < 0 ? 0 : low)));
        // Steps over the second character even if it was no digit: "4 1" gives 40 and 10, not 41.
        i += 2;
    }
    return string::FromBytes(bytes.data(), bytes.size(), kEncodingUTF8);
}

extern "C" OMBRIX_API stringStorage* RuntimeEncodeHex(stringStorage* s, bool spaces)
{
    return EncodeHex(string(s), spaces).ExtractStringStorage();
}

extern "C" OMBRIX_API stringStorage* RuntimeDecodeHex(stringStorage* s)
{
    return DecodeHex(string(s)).ExtractStringStorage();
}
