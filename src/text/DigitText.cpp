// Numbers and memory values as binary, octal and hexadecimal digit text.
#include <cstring>

#include "text/StringUtils.h"

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

// Digits of the value, bitsPerDigit at a time from the least significant end.
string Digits(uint64_t value, int bitsPerDigit)
{
    char buffer[65];
    char* p = buffer + sizeof buffer;
    const uint64_t mask = (uint64_t(1) << bitsPerDigit) - 1;
    do {
        *--p = kDigits[value & mask];
        value >>= bitsPerDigit;
    } while (value);
    return string::FromBytes(p, size_t(buffer + sizeof buffer - p), kEncodingASCII);
}

// The value at the pointer as unsigned bits of its own width; false for a bad type.
bool ReadValue(const void* value, eInterpretAs type, uint64_t* bits)
{
    if (!value) return false;
    switch (type) {
    case kInt8:
    case kUInt8: {
        uint8_t v;
        std::memcpy(&v, value, 1);
        *bits = v;
        return true;
    }
    case kInt16:
    case kUInt16: {
        uint16_t v;
        std::memcpy(&v, value, 2);
        *bits = v;
        return true;
    }
    case kInt32:
    case kUInt32: {
        uint32_t v;
        std::memcpy(&v, value, 4);
        *bits = v;
        return true;
    }
    case kInt64:
    case kUInt64:
        std::memcpy(bits, value, 8);
        return true;
    }
    return false;
}

string MemoryDigits(const void* value, eInterpretAs type, int bitsPerDigit)
{
    uint64_t bits;
    if (!ReadValue(value, type, &bits)) return string();
    return Digits(bits, bitsPerDigit);
}

} // namespace

string BinToString(long value) { return Digits(uint32_t(value), 1); }
string HexToString(long value) { return Digits(uint32_t(value), 4); }
string OctToString(long value) { return Digits(uint32_t(value), 3); }

string BinToString(const void* value, eInterpretAs type) { return MemoryDigits(value, type, 1); }
string HexToString(const void* value, eInterpretAs type) { return MemoryDigits(value, type, 4); }
string OctToString(const void* value, eInterpretAs type) { return MemoryDigits(value, type, 3); }
