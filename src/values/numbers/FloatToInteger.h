// Float-to-integer conversions with one defined result for every input,
// NaN and out-of-range values included. Shared by the conversion entry
// points, Bin/Hex/Oct of floats, colours and the Random class.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Truncation toward zero into Int32, saturating at both ends; NaN gives the
// most negative value.
inline int32_t TruncateToInt32(double value)
{
    if (std::isnan(value)) return std::numeric_limits<int32_t>::min();
    if (value >= 2147483648.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483649.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Truncation toward zero into Int64, saturating at both ends; NaN gives the
// most negative value.
inline int64_t TruncateToInt64(double value)
{
    if (std::isnan(value)) return std::numeric_limits<int64_t>::min();
    if (value >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (value < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(value);
}

// Truncation toward zero into UInt64: the bit pattern of the signed
// truncation for values in the signed range (so -1.0 gives all ones), the
// exact value from 2^63 up to 2^64, all ones above that; NaN and values
// below -2^63 give the pattern of the most negative Int64.
inline uint64_t TruncateToUInt64(double value)
{
    if (value >= 9223372036854775808.0) {
        if (value >= 18446744073709551616.0) return std::numeric_limits<uint64_t>::max();
        return static_cast<uint64_t>(value);
    }
    return static_cast<uint64_t>(TruncateToInt64(value));
}

// value rounded to the nearest Int64 with halves away from zero; saturating,
// NaN gives the most negative value.
inline int64_t RoundToInt64(double value)
{
    if (std::isnan(value)) return std::numeric_limits<int64_t>::min();
    if (value >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
    if (value < -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return std::llround(value);
}
