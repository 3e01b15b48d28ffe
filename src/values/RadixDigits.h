// Binary, octal and hexadecimal digit texts and their values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The digits of value, read as unsigned, in base 2^bitsPerDigit (1, 3 or 4),
// most significant first, no leading zeros, "0" for 0; upper-case letters.
std::string RadixDigitText(uint64_t value, int bitsPerDigit);

// The unsigned 32-bit value (wrapping) of the digits of base 2, 8 or 16 in
// bytes; any other byte is skipped and sets *error when error is given.
// *error is cleared first.
uint32_t RadixDigitValue(int base, const char* bytes, long count, unsigned char* error);

// The value of a character as a digit of any base up to 16, or -1.
inline int DigitValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
