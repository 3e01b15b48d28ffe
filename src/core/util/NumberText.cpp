/*
 * Formats integers and doubles as labelled strings, parses decimal text back, and packs integers
 * into raw bytes. The formatters print into a stack buffer and hand snprintf's count to Text,
 * while the integer parsers accumulate in unsigned arithmetic, so overlong numbers wrap. Shorts
 * travel low byte first but longs and four-character codes high byte first, so readers and writers
 * must stay paired by width.
 */
#include "core/util/NumberText.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

#include "platform/numerics/DecimalConversion.h"
#include "text/TextEncoding.h"

namespace {

// A negative count, snprintf's failure result, gives an empty string. The count is not clipped to
// the buffer, so each caller's array must hold its longest text.
string Text(const char* buffer, int n) { return string::FromBytes(buffer, n > 0 ? size_t(n) : 0, kEncodingASCII); }

locale_t CLocale()
{
    static locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

} // namespace

string ultoa(long value)
{
    char buffer[24];
    return Text(buffer, std::snprintf(buffer, sizeof buffer, "%d", int32_t(value)));
}

string ultohexa(unsigned long value)
{
    char buffer[12];
    return Text(buffer, std::snprintf(buffer, sizeof buffer, "%08X", unsigned(uint32_t(value))));
}

string ulltoa(long long value)
{
    char buffer[24];
    return Text(buffer, std::snprintf(buffer, sizeof buffer, "%lld", value));
}

string uulltoa(unsigned long long value)
{
    char buffer[24];
    return Text(buffer, std::snprintf(buffer, sizeof buffer, "%llu", value));
}

string udtoa(double value, unsigned char exponent)
{
    char buffer[64];
    // Keeps the decimal point a dot under any user locale. The switch affects only the calling
    // thread and must be undone before returning.
    locale_t previous = uselocale(CLocale());
    const int n = std::snprintf(buffer, sizeof buffer, exponent ? "%e" : "%g", value);
    uselocale(previous);
    return Text(buffer, n);
}

long long uatoll(const char* s)
{
    if (!s) return 0;
    while (*s == ' ') ++s;
    bool negative = false;
    if (*s == '-' || *s == '+') negative = *s++ == '-';
    uint64_t value = 0;
    for (; *s >= '0' && *s <= '9'; ++s) value = value * 10 + uint64_t(*s - '0');
    // Negating while unsigned lets "-9223372036854775808" through: 2^63 negated modulo 2^64 is
    // itself, which converts to the minimum.
    return static_cast<long long>(negative ? 0 - value : value);
}

long uatol(const char* s) { return long(int32_t(uint32_t(uint64_t(uatoll(s))))); }

long uatol(const char* s, long n)
{
    if (!s || n <= 0) return 0;
    long i = 0;
    while (i < n && s[i] == ' ') ++i;
    bool negative = false;
    if (i < n && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    // Wrapping at 32 bits gives the same result as truncating a 64-bit total, so "4294967295"
    // reads as -1 in both overloads.
    uint32_t value = 0;
    for (; i < n && s[i] >= '0' && s[i] <= '9'; ++i) value = value * 10 + uint32_t(s[i] - '0');
    return long(int32_t(negative ? 0 - value : value));
}

double uatod(const char* s)
{
    if (!s) return 0;
    return platform::numerics::ScanDecimal(s).value;
}

string FourCharCodeToString(uint32_t code)
{
    const char bytes[4] = {char(code >> 24), char(code >> 16), char(code >> 8), char(code)};
    return string::FromBytes(bytes, 4, kEncodingMacRoman);
}

uint32_t StringToFourCharCode(const string& s)
{
    const string roman = ConvertEncoding(s, kEncodingMacRoman);
    if (roman.Length() != 4) return 0x3F3F3F3F;
    return ReadLongAsBits(reinterpret_cast<const unsigned char*>(roman.CString()));
}

string WriteShortAsBits(unsigned short value)
{
    const char bytes[2] = {char(value & 0xFF), char(value >> 8)};
    return string::FromBytes(bytes, 2, kEncodingASCII);
}

unsigned short ReadShortAsBits(const unsigned char* bytes)
{
    return static_cast<unsigned short>(bytes[0] | bytes[1] << 8);
}

string WriteLongAsBits(unsigned long value)
{
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    return string::FromBytes(bytes, 4, kEncodingASCII);
}

unsigned long ReadLongAsBits(const unsigned char* bytes)
{
    // Widening before the shift matters: a byte of 0x80 or more, promoted to int, would reach the
    // sign bit when shifted by 24.
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}
