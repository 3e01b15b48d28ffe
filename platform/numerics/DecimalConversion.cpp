#include "platform/numerics/DecimalConversion.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace platform::numerics {

namespace {

// Rewrites the exponent of a to_chars scientific text ("1.23e+04") without
// leading zeros ("1.23e+4").
void TrimExponentZeros(std::string& text)
{
    size_t e = text.find('e');
    if (e == std::string::npos) return;
    size_t first = e + 2; // after the sign
    size_t last = first;
    while (last + 1 < text.size() && text[last] == '0') ++last;
    text.erase(first, last - first);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool MatchesIgnoringCase(std::string_view text, size_t at, const char* word)
{
    for (size_t i = 0; word[i]; ++i) {
        if (at + i >= text.size()) return false;
        char c = text[at + i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != word[i]) return false;
    }
    return true;
}

size_t SkipDigits(std::string_view text, size_t at)
{
    while (at < text.size() && IsDigit(text[at])) ++at;
    return at;
}

// The end of the number that starts at `at` (after blanks), or `at` itself
// when there is none.
size_t ScanNumberEnd(std::string_view text, size_t at)
{
    size_t start = at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    if (MatchesIgnoringCase(text, at, "INF")) return at + 3;
    if (MatchesIgnoringCase(text, at, "NAN")) {
        at += 3;
        size_t digitsEnd = SkipDigits(text, at + 1);
        if (at < text.size() && text[at] == '(' && digitsEnd < text.size() && text[digitsEnd] == ')')
            return digitsEnd + 1;
        return at;
    }
    size_t intEnd = SkipDigits(text, at);
    size_t end = intEnd;
    bool anyDigit = intEnd > at;
    if (end < text.size() && text[end] == '.') {
        size_t fracEnd = SkipDigits(text, end + 1);
        if (fracEnd > end + 1) anyDigit = true;
        end = fracEnd;
    }
    if (!anyDigit) return start;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        size_t expAt = end + 1;
        if (expAt < text.size() && (text[expAt] == '+' || text[expAt] == '-')) ++expAt;
        size_t expEnd = SkipDigits(text, expAt);
        if (expEnd > expAt) end = expEnd;
    }
    return end;
}

// strtod in the "C" locale, whatever the process's LC_NUMERIC says.
locale_t CLocale()
{
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

} // namespace

std::string DecimalToText(double value, DecimalStyle style, int32_t digits)
{
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    const bool floating = style == DecimalStyle::Floating;
    const int precision = floating ? (digits < 1 ? 0 : digits - 1) : (digits < 0 ? 0 : digits);
    const auto format = floating ? std::chars_format::scientific : std::chars_format::fixed;
    // Room for up to 309 integer digits, a sign, a point and an exponent
    // besides the requested digits.
    const size_t room = static_cast<size_t>(precision) + 320;
    char local[512];
    std::string heap;
    char* buffer = local;
    if (room > sizeof local) {
        heap.resize(room);
        buffer = heap.data();
    }
    auto result = std::to_chars(buffer, buffer + room, value, format, precision);
    std::string text(buffer, result.ptr);
    if (floating) TrimExponentZeros(text);
    return text;
}

DecimalScan ScanDecimal(std::string_view text)
{
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
    size_t end = ScanNumberEnd(text, at);
    if (end == at) return {0, 0};
    // The scanner has fixed exactly what is a number; the value is the
    // correctly rounded one, computed without regard to the process locale.
    std::string_view number = text.substr(at, end - at);
    std::string_view digits = number[0] == '+' ? number.substr(1) : number;
    double value = 0;
    auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (parsed.ec != std::errc() || parsed.ptr != digits.data() + digits.size()) {
        // Out of range (and NaN payloads): strtod gives the infinity, zero or
        // subnormal, from a terminated copy.
        std::string copy(number);
        value = strtod_l(copy.c_str(), nullptr, CLocale());
    }
    return {value, end};
}

} // namespace platform::numerics
