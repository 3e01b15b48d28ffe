// Stand-in for the platform's decimal conversions between binary doubles
// and decimal text (binary to decimal record to text, and text to decimal
// record to binary), which every number-to-text and text-to-number routine
// of the library goes through. Results are correctly rounded and do not
// depend on the process locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform::numerics {

// The style of the decimal-format record: floating notation with a count of
// significant digits, or fixed notation with a count of digits after the point.
enum class DecimalStyle : int32_t { Floating = 0, Fixed = 1 };

// The decimal text of value, correctly rounded:
// - floating: a '-' for negatives, one digit, a point and digits - 1 more
//   (no point for one digit), 'e', the exponent's sign and its digits without
//   leading zeros ("1.23e+4", "-5.000000e-7"); digits below 1 count as 1;
// - fixed: a '-' for negatives, the integer digits, then a point and
//   digits fraction digits when digits > 0 ("1234.50", "-0.00");
// - infinities "INF" and "-INF", NaNs "NAN" in either style.
std::string DecimalToText(double value, DecimalStyle style, int32_t digits);

// The decimal number at the start of text. Accepted: leading spaces and tabs,
// an optional sign, then "INF", "NAN" (optionally followed by decimal digits
// in parentheses), or digits with an optional point and fraction digits (at
// least one digit in all) and an optional exponent ('e' or 'E', an optional
// sign, at least one digit), all letters in either case. Nothing else: no hex
// floats, no "infinity", no separators. consumed is 0 when nothing was
// accepted, and the value is then 0.
struct DecimalScan {
    double value;
    size_t consumed;
};
DecimalScan ScanDecimal(std::string_view text);

} // namespace platform::numerics
