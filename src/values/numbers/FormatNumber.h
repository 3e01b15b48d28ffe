// The engine of Format(value, format): digit placeholders ('#', '0'), the
// point, grouping (','), percent, signs, an exponent and escaped literal
// text, in up to three sections for positive, negative and zero values.
#pragma once

#include <string>
#include <string_view>

// The section of format for a sign (1 positive, 0 zero, -1 negative);
// "Scientific" stands for "-#.000000E+". A '\' protects the byte after it
// from being taken as a section break.
std::string_view GetProperFormat(int sign, std::string_view format);

// 0-based offset of the first byte ch at or after start (negative counts as
// 0); -1 when none.
int CharInStr(int start, std::string_view s, int ch);

// value formatted by format with the given separators. utf8 says whether the
// format is UTF-8 text, so that an escaped character keeps all its bytes.
std::string FormatNumber(double value, std::string_view format, bool utf8, std::string_view thousands,
                         std::string_view decimal);
// The same with the current locale's separators.
std::string FormatNumber(double value, std::string_view format, bool utf8);
