// The compiler's conversions between floating-point values and Integer.
#include <ombrix/globals.h>

#include "values/numbers/FloatToInteger.h"

extern "C" OMBRIX_API int32_t FPToInt(double value) { return TruncateToInt32(value); }

extern "C" OMBRIX_API int32_t SingleToInt(float value) { return TruncateToInt32(value); }

extern "C" OMBRIX_API double IntToFP(int32_t value) { return value; }
