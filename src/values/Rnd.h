// The generator behind Rnd.
#pragma once

// Advances the seed and returns its new value, a whole number from 1 to
// 2^31 - 2.
double AdvanceRandomSeed(double* seed);
