/* The Random class: a seeded generator of uniform, ranged and normal values. */
#ifndef OMBRIX_RANDOM_H
#define OMBRIX_RANDOM_H

#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/objects.h>

OMBRIX_BEGIN_DECLS

/* An instance of Random: the object header, then the generator's state. */
typedef struct RandomClassObj {
    RuntimeObject header;
    uint32_t mTable[55]; /* the generator's values */
    int16_t mIndex;      /* index of the value last produced; 55 right after seeding */
    double mSeed;        /* the Seed property */
} RandomClassObj;

/* Initializer: seeds from the clock and fills the table. */
OMBRIX_API void RandomConstructor(RuntimeObject* self);
/* Seed setter: stores the seed and restarts the sequence from it. */
OMBRIX_API void RandomSeedSetter(RuntimeObject* self, intptr_t param, double seed);
/* Number: a Double from 0 up to but not including 1. */
OMBRIX_API double RandomNumber(RuntimeObject* self);
/* LessThan(range): Number x range, truncated. */
OMBRIX_API int32_t RandomNumberLessThan(RuntimeObject* self, int32_t range);
/* InRange(minRange, maxRange): a whole number from minRange to maxRange. */
OMBRIX_API int32_t RandomNumberInRangeMinMax(RuntimeObject* self, int32_t minRange, int32_t maxRange);
/* Gaussian: a standard normal value. */
OMBRIX_API double RandomGaussian(RuntimeObject* self);
/* RandomizeSeed: a new Seed from the clock; the sequence continues until Seed is assigned. */
OMBRIX_API void RandomizeSeed(RuntimeObject* self);

OMBRIX_END_DECLS

#endif
