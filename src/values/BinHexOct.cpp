// Bin, Hex and Oct of every numeric type: the digits of the value read as
// unsigned at the width of its type, so negatives show their two's
// complement. Floats are first truncated to Integer.
#include <ombrix/numbertext.h>

#include "text/StringStorage.h"
#include "values/FloatToInteger.h"
#include "values/NumberText.h"
#include "values/RadixDigits.h"

namespace {

// Bits covered by one digit, so the bases are 2, 8 and 16.
constexpr int kBin = 1, kOct = 3, kHex = 4;

// Expects a value that is already unsigned at its own width. Widening to 64 bits then adds zeros;
// a signed -1 would be extended to 64 set bits instead.
template <typename Unsigned>
stringStorage* Digits(Unsigned bits, int bitsPerDigit)
{
    return NewTextStorage(RadixDigitText(static_cast<uint64_t>(bits), bitsPerDigit), kEncodingASCII);
}

} // namespace

// Each signed type is cast to the unsigned type of the same width first. An Int8 of -1 becomes
// 255, which is 377 in octal, while an Int32 of -1 becomes 4294967295. A Double of -2.7 is
// truncated to -2 and gives 4294967294, or 37777777776 in octal. Single goes through the Double
// version, which loses nothing, as a double holds every float exactly.
#define OX_RADIX_FUNCTIONS(Prefix, bitsPerDigit)                                                               \
    stringStorage* Prefix(int32_t value) { return Digits(static_cast<uint32_t>(value), bitsPerDigit); }      \
    stringStorage* Prefix##Double(double value)                                                                \
    {                                                                                                          \
        return Digits(static_cast<uint32_t>(TruncateToInt32(value)), bitsPerDigit);                            \
    }                                                                                                          \
    stringStorage* Prefix##Single(float value) { return Prefix##Double(value); }                              \
    stringStorage* Prefix##Int8(int8_t value) { return Digits(static_cast<uint8_t>(value), bitsPerDigit); }  \
    stringStorage* Prefix##UInt8(uint8_t value) { return Digits(value, bitsPerDigit); }                       \
    stringStorage* Prefix##Int16(int16_t value) { return Digits(static_cast<uint16_t>(value), bitsPerDigit); } \
    stringStorage* Prefix##UInt16(uint16_t value) { return Digits(value, bitsPerDigit); }                     \
    stringStorage* Prefix##UInt32(uint32_t value) { return Digits(value, bitsPerDigit); }                     \
    stringStorage* Prefix##Int64(int64_t value) { return Digits(static_cast<uint64_t>(value), bitsPerDigit); } \
    stringStorage* Prefix##UInt64(uint64_t value) { return Digits(value, bitsPerDigit); }

// The prefix is pasted before each type suffix, so this line makes RuntimeBin, RuntimeBinDouble,
// RuntimeBinInt8 and so on.
OX_RADIX_FUNCTIONS(RuntimeBin, kBin)
OX_RADIX_FUNCTIONS(RuntimeHex, kHex)
OX_RADIX_FUNCTIONS(RuntimeOct, kOct)

#undef OX_RADIX_FUNCTIONS
