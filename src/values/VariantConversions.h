// Converting variants to typed values: the engines that find a class's
// Operator_Convert method for a target type (with the Date fall-backs), and
// the float-to-integer rules the converters share.
#pragma once

#include <ombrix/variants.h>

#include <cstdint>

#include "values/numbers/FloatToInteger.h"

// Float to UInt32: values from 2^31 on are reduced by 2^31, converted by the
// Int32 rule and given the top bit back, so -1.0 gives 4294967295 and every
// value of 2^32 or more gives 4294967295.
inline uint32_t FloatToUInt32(double value)
{
    if (value >= 2147483648.0) return uint32_t(TruncateToInt32(value - 2147483648.0)) + 0x80000000u;
    return uint32_t(TruncateToInt32(value));
}

// The engines: false for nil, and for an object whose class has no
// conversion to the target (and, where it applies, is no Date); out is left
// untouched then. Otherwise the value is stored at out: strings with one
// reference for the caller. A compiled Operator_Convert method may raise.
bool ConvertObjectToInt32(VariantObject* object, int32_t* out);
bool ConvertObjectToUInt32(VariantObject* object, uint32_t* out);
bool ConvertObjectToInt64(VariantObject* object, int64_t* out);
bool ConvertObjectToUInt64(VariantObject* object, uint64_t* out);
bool ConvertObjectToBoolean(VariantObject* object, bool* out);
bool ConvertObjectToSingle(VariantObject* object, float* out);
bool ConvertObjectToDouble(VariantObject* object, double* out);
bool ConvertObjectToCurrency(VariantObject* object, Currency* out);
bool ConvertObjectToColor(VariantObject* object, uint32_t* out);
bool ConvertObjectToString(VariantObject* object, stringStorage** out);
bool ConvertObjectToPtr(VariantObject* object, void** out);
bool ConvertObjectToCString(VariantObject* object, const char** out);
bool ConvertObjectToWString(VariantObject* object, const wchar_t** out);
bool ConvertObjectToPString(VariantObject* object, const unsigned char** out);
bool ConvertObjectToCFStringRef(VariantObject* object, CFStringRef* out);
bool ConvertObjectToWindowPtr(VariantObject* object, void** out);
bool ConvertObjectToOSType(VariantObject* object, uint32_t* out);

// The Operator_Convert functions through which objects of the class convert
// to Int32 and to Double, or nil when it has none: the engines' own lookup
// and cache.
RuntimeCode Int32ConversionOf(RuntimeClass* cls);
RuntimeCode DoubleConversionOf(RuntimeClass* cls);

// The VarType of the objects of a class that are no arrays, through
// VarType's own per-class cache.
int32_t VarTypeOfClass(RuntimeClass* cls);

// A Date for the variant by its VarType: the Date itself, or a new one from
// an Integer, Boolean, Color or Double (as TotalSeconds) or from a database
// text. Nil raises NilObjectException; other types TypeMismatchException.
bool ConvertObjectToDate(VariantObject* variant, RuntimeObject** out);
