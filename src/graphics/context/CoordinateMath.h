// Sums of coordinates from compiled code, which may lie anywhere in the
// 32-bit range: a sum that becomes a 16-bit Rect edge is truncated to 16
// bits (wrapping, as the Rect takes it), any other is held at the ends of
// the 32-bit range. Neither overflows.
#pragma once

#include <algorithm>
#include <cstdint>

// The low 16 bits of the sum, as a signed edge.
inline int16_t Edge(int64_t value) { return int16_t(uint16_t(uint64_t(value))); }

// The sum held within the 32-bit range.
inline int32_t Held(int64_t value) { return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }
