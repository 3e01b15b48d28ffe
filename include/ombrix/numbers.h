/* Numeric conversions, 64-bit and Currency arithmetic, math built-ins and Rnd. */
#ifndef OMBRIX_NUMBERS_H
#define OMBRIX_NUMBERS_H

#include <stdbool.h>
#include <stdint.h>
#include <ombrix/arrays.h>
#include <ombrix/export.h>

OMBRIX_BEGIN_DECLS

/* A signed 64-bit count of 1/10000 units (1.0 is 10000). */
typedef int64_t Currency;

/* Conversions between the integer, floating-point and Currency types. */

/* Int32 to Double, exact. */
OMBRIX_API double RuntimeCvtSInt32ToReal64(int32_t value);
/* UInt32 to Double, exact. */
OMBRIX_API double RuntimeCvtUInt32ToReal64(uint32_t value);
/* UInt32 to Single, rounded to nearest. */
OMBRIX_API float RuntimeCvtUInt32ToReal32(uint32_t value);
/* Int64 to Single, rounded to nearest. */
OMBRIX_API float RuntimeCvtInt64ToReal32(int64_t value);
/* UInt64 to Single, rounded to nearest. */
OMBRIX_API float RuntimeCvtUInt64ToReal32(uint64_t value);
/* Int64 to Double, rounded to nearest. */
OMBRIX_API double RuntimeCvtSInt64ToReal64(int64_t value);
/* UInt64 to Double, rounded to nearest. */
OMBRIX_API double RuntimeCvtUInt64ToReal64(uint64_t value);
/* Int32 to Currency (value x 10000). */
OMBRIX_API Currency RuntimeCvtSInt32ToCurrency(int32_t value);
/* UInt32 to Currency (value x 10000). */
OMBRIX_API Currency RuntimeCvtUInt32ToCurrency(uint32_t value);
/* Int64 to Currency (value x 10000, wrapping). */
OMBRIX_API Currency RuntimeCvtSInt64ToCurrency(int64_t value);
/* UInt64 to Currency (value x 10000, wrapping). */
OMBRIX_API Currency RuntimeCvtUInt64ToCurrency(uint64_t value);
/* Single to Int32, truncated and saturated; NaN gives -2147483648. */
OMBRIX_API int32_t RuntimeCvtReal32ToSInt32(float value);
/* Double to Int32, truncated and saturated; NaN gives -2147483648. */
OMBRIX_API int32_t RuntimeCvtReal64ToSInt32(double value);
/* Single to UInt32: the low 32 bits of the truncated 64-bit value. */
OMBRIX_API uint32_t RuntimeCvtReal32ToUInt32(float value);
/* Double to UInt32: the low 32 bits of the truncated 64-bit value. */
OMBRIX_API uint32_t RuntimeCvtReal64ToUInt32(double value);
/* Single to Int64, truncated; saturated outside the range, NaN gives the most negative value. */
OMBRIX_API int64_t RuntimeCvtReal32ToSInt64(float value);
/* Single to UInt64: the bit pattern of the truncated signed value; 2^63 up to 2^64 exact. */
OMBRIX_API uint64_t RuntimeCvtReal32ToUInt64(float value);
/* Double to Int64, truncated; saturated outside the range, NaN gives the most negative value. */
OMBRIX_API int64_t RuntimeCvtReal64ToSInt64(double value);
/* Double to UInt64: the bit pattern of the truncated signed value; 2^63 up to 2^64 exact. */
OMBRIX_API uint64_t RuntimeCvtReal64ToUInt64(double value);
/* Single to Currency: value x 10000 rounded, halves away from zero. */
OMBRIX_API Currency RuntimeCvtReal32ToCurrency(float value);
/* Double to Currency: value x 10000 rounded, halves away from zero. */
OMBRIX_API Currency RuntimeCvtReal64ToCurrency(double value);
/* Currency to Int32: whole units truncated, low 32 bits. */
OMBRIX_API int32_t RuntimeCvtCurrencyToSInt32(Currency value);
/* Currency to UInt32: whole units truncated, low 32 bits. */
OMBRIX_API uint32_t RuntimeCvtCurrencyToUInt32(Currency value);
/* Currency to Int64: whole units truncated toward zero. */
OMBRIX_API int64_t RuntimeCvtCurrencyToSInt64(Currency value);
/* Currency to UInt64: whole units truncated toward zero, as a bit pattern. */
OMBRIX_API uint64_t RuntimeCvtCurrencyToUInt64(Currency value);
/* Currency to Double. */
OMBRIX_API double RuntimeCvtCurrencyToReal64(Currency value);

/* 64-bit and Currency arithmetic. Division by zero never traps (pseudo-random result). */

/* Low 64 bits of a x b. */
OMBRIX_API int64_t RuntimeMulSInt64(int64_t a, int64_t b);
/* Low 64 bits of a x b. */
OMBRIX_API uint64_t RuntimeMulUInt64(uint64_t a, uint64_t b);
/* Signed quotient truncated toward zero. */
OMBRIX_API int64_t RuntimeDivSInt64(int64_t a, int64_t b);
/* Unsigned quotient. */
OMBRIX_API uint64_t RuntimeDivUInt64(uint64_t a, uint64_t b);
/* Signed remainder with the sign of a. */
OMBRIX_API int64_t RuntimeModSInt64(int64_t a, int64_t b);
/* Unsigned remainder. */
OMBRIX_API uint64_t RuntimeModUInt64(uint64_t a, uint64_t b);
/* value shifted left by the low 32 bits of count; counts outside 0..63 give 0. */
OMBRIX_API int64_t RuntimeShiftLeftInt64(int64_t value, int64_t count);
/* Arithmetic shift right by the low 32 bits of count; counts outside 0..63 fill with the sign. */
OMBRIX_API int64_t RuntimeShiftRightInt64(int64_t value, int64_t count);
/* Currency product, truncated toward zero. */
OMBRIX_API Currency RuntimeMulCurrency(Currency a, Currency b);
/* Currency quotient, truncated toward zero. */
OMBRIX_API Currency RuntimeDivCurrency(Currency a, Currency b);
/* Whether a and b are at most maxUlps units in the last place apart (maxUlps 1..4194303). */
OMBRIX_API bool RuntimeDoubleAlmostEquals(double a, double b, int32_t maxUlps);
/* Whether a and b are at most maxUlps units in the last place apart (maxUlps 1..4194303). */
OMBRIX_API bool RuntimeSingleAlmostEquals(float a, float b, int32_t maxUlps);

/* Math built-ins. */

/* 64-bit AND. */
OMBRIX_API uint64_t BitwiseAnd(uint64_t value, uint64_t value2);
/* 64-bit OR. */
OMBRIX_API uint64_t BitwiseOr(uint64_t value, uint64_t value2);
/* 64-bit exclusive OR. */
OMBRIX_API uint64_t BitwiseXor(uint64_t value, uint64_t value2);
/* The quiet NaN 0x7FF8000000000000. */
OMBRIX_API double NaN(void);
/* acos; NaN outside -1..1. */
OMBRIX_API double RuntimeACos(double value);
/* asin; NaN outside -1..1. */
OMBRIX_API double RuntimeASin(double value);
/* atan. */
OMBRIX_API double RuntimeATan(double value);
/* atan2(y, x). */
OMBRIX_API double RuntimeATan2(double y, double x);
/* cos. */
OMBRIX_API double RuntimeCos(double value);
/* exp. */
OMBRIX_API double RuntimeExp(double value);
/* Natural logarithm. */
OMBRIX_API double RuntimeLog(double value);
/* pow(base, exponent). */
OMBRIX_API double RuntimePow(double base, double exponent);
/* sin. */
OMBRIX_API double RuntimeSin(double value);
/* sqrt. */
OMBRIX_API double RuntimeSqrt(double value);
/* tan. */
OMBRIX_API double RuntimeTan(double value);
/* ceil. */
OMBRIX_API double RuntimeCeil(double value);
/* floor. */
OMBRIX_API double RuntimeFloor(double value);
/* Nearest whole number, halves away from zero. */
OMBRIX_API double RuntimeRound(double value);
/* The value when it is >= 0, else its negation. */
OMBRIX_API double RuntimeAbs(double value);
/* -1, 0 or 1; 0 for zeros and NaN. */
OMBRIX_API int32_t RuntimeSign(double value);
/* The largest of the values: value1 when it is above value2, else value2; then each element of
   moreValues (a one-dimensional Double array, or nil) unless the maximum so far is >= it. */
OMBRIX_API double RuntimeMax(double value1, double value2, RuntimeArray* moreValues);
/* The smallest of the values, by the same rule with the comparisons turned round. */
OMBRIX_API double RuntimeMin(double value1, double value2, RuntimeArray* moreValues);
/* A pseudo-random Double from 0 up to but not including 1. */
OMBRIX_API double rnd(void);
/* Replaces the Rnd seed and returns the previous one; 0 reseeds from the clock. */
OMBRIX_API double srnd(double seed);

OMBRIX_END_DECLS

#endif
