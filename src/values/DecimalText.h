// The decimal conversions under every number-to-text and text-to-number
// built-in: a Double written in floating or fixed notation, and the scan of
// the longest decimal number at the start of a text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// 0: floating notation, digits significant digits; 1: fixed notation, digits
// after the point. DoubleToString also takes -1, the automatic choice.
using FormatStyle = int32_t;
constexpr FormatStyle kFloatingStyle = 0;
constexpr FormatStyle kFixedStyle = 1;
constexpr FormatStyle kAutomaticStyle = -1;

// The decimal text of value, correctly rounded:
// - floating: a '-' for negatives, one digit, a point and digits - 1 more
//   (no point for one digit), 'e', the exponent's sign and its digits without
//   leading zeros ("1.23e+4", "-5.000000e-7"); digits below 1 count as 1;
// - fixed: a '-' for negatives, the integer digits, then a point and
//   digits fraction digits when digits > 0 ("1234.50", "-0.00");
// - infinities "INF" and "-INF", NaNs "NAN" in either style.
std::string DecimalToText(double value, FormatStyle style, int32_t digits);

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
