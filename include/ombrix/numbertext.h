/* Numbers as text: Str, Val, CDbl, CLong, Format, Bin, Hex, Oct and _NumericType. */
#ifndef OMBRIX_NUMBERTEXT_H
#define OMBRIX_NUMBERTEXT_H

#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/numbers.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

/* String results carry one reference for the caller (nil for the empty
   string); string arguments are borrowed. */

/* Str of a Double: 7 significant digits, fixed or floating notation. */
OMBRIX_API stringStorage* StringStrDouble(double value);
/* Str of a Single, widened to Double. */
OMBRIX_API stringStorage* StringStrSingle(float value);
/* Str of an Int8. */
OMBRIX_API stringStorage* StringStrInt8(int8_t value);
/* Str of a UInt8. */
OMBRIX_API stringStorage* StringStrUInt8(uint8_t value);
/* Str of an Int16. */
OMBRIX_API stringStorage* StringStrInt16(int16_t value);
/* Str of a UInt16. */
OMBRIX_API stringStorage* StringStrUInt16(uint16_t value);
/* Str of an Integer. */
OMBRIX_API stringStorage* StringStrInt32(int32_t value);
/* Str of a UInt32. */
OMBRIX_API stringStorage* StringStrUInt32(uint32_t value);
/* Str of an Int64. */
OMBRIX_API stringStorage* StringStrInt64(int64_t value);
/* Str of a UInt64. */
OMBRIX_API stringStorage* StringStrUInt64(uint64_t value);
/* Str of a Currency: up to 4 fraction digits, trailing zeros dropped. */
OMBRIX_API stringStorage* StringStrCurrency(Currency value);

/* Val: the number at the start of the text ("&h", "&o", "&b" for other bases); 0 when none. */
OMBRIX_API double StringVal(stringStorage* text);
/* CDbl: Val after the locale's thousands and decimal separators are normalised. */
OMBRIX_API double runCDbl(stringStorage* text);
/* CLong: decimal or "&h"/"&o"/"&b" digits as an Int64 (wrapping). */
OMBRIX_API int64_t runCLong(stringStorage* text);
/* Format(value, format). */
OMBRIX_API stringStorage* StringFormat(double value, stringStorage* format);
/* _NumericType: 0 not a numeric literal, 1 integer literal, 2 floating-point literal. */
OMBRIX_API int32_t RuntimeTypeOfNumeric(stringStorage* text);

/* Bin, Hex and Oct: the digits of the value read as unsigned at the width of its type. */

/* Bin of an Integer (32 bits). */
OMBRIX_API stringStorage* RuntimeBin(int32_t value);
/* Bin of a Double, truncated to Integer. */
OMBRIX_API stringStorage* RuntimeBinDouble(double value);
/* Bin of a Single, truncated to Integer. */
OMBRIX_API stringStorage* RuntimeBinSingle(float value);
/* Bin of an Int8. */
OMBRIX_API stringStorage* RuntimeBinInt8(int8_t value);
/* Bin of a UInt8. */
OMBRIX_API stringStorage* RuntimeBinUInt8(uint8_t value);
/* Bin of an Int16. */
OMBRIX_API stringStorage* RuntimeBinInt16(int16_t value);
/* Bin of a UInt16. */
OMBRIX_API stringStorage* RuntimeBinUInt16(uint16_t value);
/* Bin of a UInt32. */
OMBRIX_API stringStorage* RuntimeBinUInt32(uint32_t value);
/* Bin of an Int64. */
OMBRIX_API stringStorage* RuntimeBinInt64(int64_t value);
/* Bin of a UInt64. */
OMBRIX_API stringStorage* RuntimeBinUInt64(uint64_t value);
/* Hex of an Integer (32 bits). */
OMBRIX_API stringStorage* RuntimeHex(int32_t value);
/* Hex of a Double, truncated to Integer. */
OMBRIX_API stringStorage* RuntimeHexDouble(double value);
/* Hex of a Single, truncated to Integer. */
OMBRIX_API stringStorage* RuntimeHexSingle(float value);
/* Hex of an Int8. */
OMBRIX_API stringStorage* RuntimeHexInt8(int8_t value);
/* Hex of a UInt8. */
OMBRIX_API stringStorage* RuntimeHexUInt8(uint8_t value);
/* Hex of an Int16. */
OMBRIX_API stringStorage* RuntimeHexInt16(int16_t value);
/* Hex of a UInt16. */
OMBRIX_API stringStorage* RuntimeHexUInt16(uint16_t value);
/* Hex of a UInt32. */
OMBRIX_API stringStorage* RuntimeHexUInt32(uint32_t value);
/* Hex of an Int64. */
OMBRIX_API stringStorage* RuntimeHexInt64(int64_t value);
/* Hex of a UInt64. */
OMBRIX_API stringStorage* RuntimeHexUInt64(uint64_t value);
/* Oct of an Integer (32 bits). */
OMBRIX_API stringStorage* RuntimeOct(int32_t value);
/* Oct of a Double, truncated to Integer. */
OMBRIX_API stringStorage* RuntimeOctDouble(double value);
/* Oct of a Single, truncated to Integer. */
OMBRIX_API stringStorage* RuntimeOctSingle(float value);
/* Oct of an Int8. */
OMBRIX_API stringStorage* RuntimeOctInt8(int8_t value);
/* Oct of a UInt8. */
OMBRIX_API stringStorage* RuntimeOctUInt8(uint8_t value);
/* Oct of an Int16. */
OMBRIX_API stringStorage* RuntimeOctInt16(int16_t value);
/* Oct of a UInt16. */
OMBRIX_API stringStorage* RuntimeOctUInt16(uint16_t value);
/* Oct of a UInt32. */
OMBRIX_API stringStorage* RuntimeOctUInt32(uint32_t value);
/* Oct of an Int64. */
OMBRIX_API stringStorage* RuntimeOctInt64(int64_t value);
/* Oct of a UInt64. */
OMBRIX_API stringStorage* RuntimeOctUInt64(uint64_t value);

OMBRIX_END_DECLS

#endif
