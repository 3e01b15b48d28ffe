// Text to number: the engines behind Val, CDbl, CLong, IsNumeric and
// _NumericType, over the bytes of a text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Val: "&h", "&o" and "&b" prefixes read hexadecimal, octal and binary digits
// as a signed 32-bit value; anything else is the longest decimal number at
// the start of the text, or 0. When error is given it is set to 1 for text
// that is not a number and 0 otherwise.
double ValOfText(std::string_view text, unsigned char* error);

// Whether text has the shape IsNumeric accepts after its separators were
// normalised: blanks, a sign or digit or point, digits and commas, a
// fraction, an exponent ('e', 'E', 'd' or 'D') with optional sign and digits.
bool HasNumericSyntax(std::string_view text);

// CDbl: the text with the locale's thousands separators removed and its
// decimal separators made '.', then Val.
double CDblOfText(std::string_view text, std::string_view thousands, std::string_view decimal);

// CLong: decimal with an optional leading '-', or "&b", "&o", "&h" digits;
// wraps modulo 2^64; stops at the first non-digit.
int64_t CLongOfText(std::string_view text);

// IsNumeric of a text: NaN and Inf forms, then the Val syntax check after the
// separators are normalised; a text that starts with the thousands separator
// is not numeric.
bool IsNumericText(std::string_view text, std::string_view thousands, std::string_view decimal);

// _NumericType: 0 not a literal, 1 integer literal, 2 floating-point literal.
int32_t TypeOfNumericText(std::string_view text);

// text with every occurrence of what replaced by with; an empty what changes
// nothing.
std::string ReplaceAllBytes(std::string_view text, std::string_view what, std::string_view with);
