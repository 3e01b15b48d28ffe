// A Double as decimal text in a given style and number of digits, as Str,
// CStr, the variant conversions and Format write it.
#pragma once

#include <cstdint>
#include <string>

// 0: floating notation, digits significant digits; 1: fixed notation, digits
// after the point. DoubleToString also takes -1, the automatic choice.
using FormatStyle = int32_t;
constexpr FormatStyle kFloatingStyle = 0;
constexpr FormatStyle kFixedStyle = 1;
constexpr FormatStyle kAutomaticStyle = -1;

// The conversion's text, with leading blanks removed, "NaN" for any NaN, and
// no '-' on a negative value that rounds to all zeros.
std::string StandardNumToStr(double value, FormatStyle style, int digits);

// style -1 chooses fixed notation for 0 and magnitudes from 0.00001 to
// 1000000 (digits then counts significant digits), floating notation
// otherwise. In fixed notation trailing zeros and a trailing point go.
std::string DoubleToString(double value, FormatStyle style, unsigned long digits);
