// Bin, Hex and Oct of every numeric type, through the digit engines of the
// string utilities: Integer and the floats (truncated to Integer first) in
// the 32-bit form, every other type in the typed form at its own width, so
// negatives show their two's complement.
#include <ombrix/numbertext.h>

#include "text/StringUtils.h"
#include "values/numbers/FloatToInteger.h"

namespace {

using LongForm = string (*)(long);
using TypedForm = string (*)(const void*, eInterpretAs);

stringStorage* Long(LongForm form, int32_t value) { return form(value).ExtractStringStorage(); }

template <typename T>
stringStorage* Typed(TypedForm form, T value, eInterpretAs type)
{
    return form(&value, type).ExtractStringStorage();
}

} // namespace

#define OX_RADIX_FUNCTIONS(Prefix, LONG_FORM, TYPED_FORM)                                                  \
    stringStorage* Prefix(int32_t value) { return Long(LONG_FORM, value); }                                \
    stringStorage* Prefix##Double(double value) { return Long(LONG_FORM, TruncateToInt32(value)); }        \
    stringStorage* Prefix##Single(float value) { return Long(LONG_FORM, TruncateToInt32(value)); }         \
    stringStorage* Prefix##Int8(int8_t value) { return Typed(TYPED_FORM, value, kInt8); }                  \
    stringStorage* Prefix##UInt8(uint8_t value) { return Typed(TYPED_FORM, value, kUInt8); }               \
    stringStorage* Prefix##Int16(int16_t value) { return Typed(TYPED_FORM, value, kInt16); }               \
    stringStorage* Prefix##UInt16(uint16_t value) { return Typed(TYPED_FORM, value, kUInt16); }            \
    stringStorage* Prefix##UInt32(uint32_t value) { return Typed(TYPED_FORM, value, kUInt32); }            \
    stringStorage* Prefix##Int64(int64_t value) { return Typed(TYPED_FORM, value, kInt64); }               \
    stringStorage* Prefix##UInt64(uint64_t value) { return Typed(TYPED_FORM, value, kUInt64); }

OX_RADIX_FUNCTIONS(RuntimeBin, static_cast<LongForm>(BinToString), static_cast<TypedForm>(BinToString))
OX_RADIX_FUNCTIONS(RuntimeHex, static_cast<LongForm>(HexToString), static_cast<TypedForm>(HexToString))
OX_RADIX_FUNCTIONS(RuntimeOct, static_cast<LongForm>(OctToString), static_cast<TypedForm>(OctToString))

#undef OX_RADIX_FUNCTIONS
