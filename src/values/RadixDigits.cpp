/*
 * Writes integers as base 2, 8 or 16 digits by masking off low bits, and reads such digits back
 * with DigitValue.
 */
#include "values/RadixDigits.h"

std::string RadixDigitText(uint64_t value, int bitsPerDigit)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const uint64_t mask = (uint64_t(1) << bitsPerDigit) - 1;
    // Base 2 needs up to 64 digits; filling runs backwards because the lowest digit comes first.
    char buffer[64];
    size_t at = sizeof buffer;
    do {
        buffer[--at] = kDigits[value & mask];
        value >>= bitsPerDigit;
    } while (value != 0);
    return std::string(buffer + at, sizeof buffer - at);
}

uint32_t RadixDigitValue(int base, const char* bytes, long count, unsigned char* error)
{
    if (error) *error = 0;
    uint32_t value = 0;
    for (long i = 0; i < count; ++i) {
        int digit = DigitValue(bytes[i]);
        if (digit < 0 || digit >= base) {
            if (error) *error = 1;
            // Skipping leaves value unchanged: "1G2" in base 16 gives 0x12.
            continue;
        }
        value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
    }
    return value;
}
