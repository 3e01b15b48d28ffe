// The seeded generator behind the Random class: an additive lagged-Fibonacci
// generator over 55 values modulo 10^8, filled from its seed by a linear
// congruential generator, with uniform Doubles, uniform integers in a range
// and normal values by the ziggurat method. All state lives in the record,
// so two records with one seed give one sequence.
#pragma once

#include <cstdint>

struct RandomState {
    uint32_t mTable[55];
    int16_t mIndex; // index of the value last produced; 55 right after seeding
    double mSeed;
};

// Fills the table from mSeed (mIndex is left alone).
void CreateRandomTable(RandomState* state);
// Stores the seed, restarts the index and refills the table.
void SetRandomSeed(RandomState* state, double seed);
// A new seed from the clock; the table and index continue as they are.
void RandomizeStateSeed(RandomState* state);
// Seeds from the clock and fills the table, as a new Random object does.
void InitRandomState(RandomState* state);

// The next value, from 0 up to but not including 1, in steps of 10^-8.
double NextRandomNumber(RandomState* state);
// Number x range truncated toward zero.
int32_t NextRandomLessThan(RandomState* state, int32_t range);
// A whole number from minRange to maxRange, over any span up to the whole
// Int32 range; a reversed range wraps its width in 32 bits.
int32_t NextRandomInRange(RandomState* state, int32_t minRange, int32_t maxRange);
// A standard normal value (mean 0, variance 1).
double NextRandomGaussian(RandomState* state);
