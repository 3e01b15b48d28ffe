/*
 * Turns a Double into decimal text in two layers. StandardNumToStr cleans up what the platform
 * conversion returns; DoubleToString sits on top of it, picks the notation, turns a count of
 * significant digits into one of fraction digits and trims the zeros this leaves.
 */
#include "values/numbers/NumberToText.h"

#include <cmath>

#include "platform/numerics/DecimalConversion.h"

namespace {

bool EndsWithNaN(const std::string& text)
{
    if (text.size() < 3) return false;
    const char* tail = text.c_str() + text.size() - 3;
    return (tail[0] | 0x20) == 'n' && (tail[1] | 0x20) == 'a' && (tail[2] | 0x20) == 'n';
}

// Number of integer digits of a finite magnitude of 1 or more: divisions by
// 10 until the quotient is below 1.
unsigned long IntegerDigits(double magnitude)
{
    // Dividing infinity by 10 never gets below 1, so the loop would not end.
    if (!std::isfinite(magnitude)) return 0;
    unsigned long n = 0;
    while (magnitude >= 1.0) {
        magnitude /= 10.0;
        ++n;
    }
    return n;
}

} // namespace

std::string StandardNumToStr(double value, FormatStyle style, int digits)
{
    using platform::numerics::DecimalStyle;
    std::string text = platform::numerics::DecimalToText(
        value, style == kFloatingStyle ? DecimalStyle::Floating : DecimalStyle::Fixed, digits);
    if (!text.empty() && text[0] == ' ') text.erase(0, text.find_first_not_of(" \t"));
    if (EndsWithNaN(text)) return "NaN";
    // A value such as -0.001 at two places becomes "-0.00", which turns into "0.00" here.
    if (!text.empty() && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos) text.erase(0, 1);
    return text;
}

std::string DoubleToString(double value, FormatStyle style, unsigned long digits)
{
    if (value == 0) value = 0; // -0 becomes +0
    double magnitude = std::fabs(value);
    bool countIntegerDigits = true;
    if (style == kAutomaticStyle) {
        if ((magnitude > 1000000.0 || magnitude < 0.00001) && value != 0) {
            style = kFloatingStyle;
            countIntegerDigits = false;
        } else {
            style = kFixedStyle;
        }
    }
    if (style == kFixedStyle && countIntegerDigits) {
        unsigned long n = IntegerDigits(magnitude);
        // For 1234.5 and 7 digits, n is 4 and three fraction digits remain: "1234.500", later
        // trimmed to "1234.5". The test keeps the unsigned difference from wrapping.
        digits = digits < n ? 0 : digits - n;
    }
    // A digit count beyond what any Double needs only adds zeros.
    int count = digits > 1100 ? 1100 : static_cast<int>(digits);
    std::string text = StandardNumToStr(value, style, count);
    // Without fraction digits the zeros belong to the integer: 1000000 at 7 digits must not shrink
    // to "1".
    if (style == kFixedStyle && digits != 0) {
        size_t end = text.find_last_not_of('0');
        text.erase(end == std::string::npos ? 0 : end + 1);
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    return text;
}
