// The result of a 64-bit or Currency division by zero: the next rand()
// value scaled to the range of the result type.
#pragma once

#include <cstdint>

constexpr double kZeroDivisorSignedFactor = 9223372036854775808.0;    // 2^63
constexpr double kZeroDivisorUnsignedFactor = 18446744073709551616.0; // 2^64

// rand() / 2147483647 x factor, truncated; the top of the unsigned range
// (exactly 2^64) saturates to all ones.
uint64_t ZeroDivisorResult(double factor);
