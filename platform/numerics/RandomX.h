// Stand-in for the platform numerics library's random-number step: a
// multiplicative congruential generator modulo 2^31 - 1 (multiplier 16807).
#pragma once

namespace platform::numerics {

// Advances the seed and returns its new value, a whole number from 1 to
// 2^31 - 2. Any seed (fractional, negative, huge, NaN) is first brought into
// the generator's range; 0, a fixed point, becomes 1.
double randomx(double* seed);

} // namespace platform::numerics
