// The members of the Random class over the generator in RandomGenerator. A
// nil object raises NilObjectException and gives 0.
#include <ombrix/random.h>

#include <ombrix/exceptions.h>

#include <cstddef>

#include "values/RandomGenerator.h"

// The object's fields are the generator's record, field for field.
static_assert(offsetof(RandomClassObj, mTable) == sizeof(RuntimeObject));
// Distances are taken from mTable because StateOf lays a RandomState over the object from that
// field on.
static_assert(offsetof(RandomClassObj, mIndex) - offsetof(RandomClassObj, mTable) == offsetof(RandomState, mIndex));
static_assert(offsetof(RandomClassObj, mSeed) - offsetof(RandomClassObj, mTable) == offsetof(RandomState, mSeed));
// Equal sizes mean that a write through the RandomState pointer cannot pass the end of the object.
static_assert(sizeof(RandomClassObj) - offsetof(RandomClassObj, mTable) == sizeof(RandomState));
static_assert(offsetof(RandomClassObj, mTable) % alignof(RandomState) == 0);

namespace {

// Each member function goes through here first. The raise can return, so callers must test the
// result before using it.
RandomState* StateOf(RuntimeObject* self)
{
    if (!self) {
        RaiseNilObjectException();
        return nullptr;
    }
    // This cast relies on the layout assertions above; changing a field of either type means
    // changing the other too.
    return reinterpret_cast<RandomState*>(reinterpret_cast<RandomClassObj*>(self)->mTable);
}

} // namespace

void RandomConstructor(RuntimeObject* self)
{
    if (RandomState* state = StateOf(self)) InitRandomState(state);
}

// The unnamed intptr_t argument is part of the setter's signature and is ignored.
void RandomSeedSetter(RuntimeObject* self, intptr_t, double seed)
{
    if (RandomState* state = StateOf(self)) SetRandomSeed(state, seed);
}

double RandomNumber(RuntimeObject* self)
{
    RandomState* state = StateOf(self);
    // Here 0 stands for the nil object; the generator is not advanced in that case.
    return state ? NextRandomNumber(state) : 0;
}

int32_t RandomNumberLessThan(RuntimeObject* self, int32_t range)
{
    RandomState* state = StateOf(self);
    return state ? NextRandomLessThan(state, range) : 0;
}

int32_t RandomNumberInRangeMinMax(RuntimeObject* self, int32_t minRange, int32_t maxRange)
{
    RandomState* state = StateOf(self);
    return state ? NextRandomInRange(state, minRange, maxRange) : 0;
}

double RandomGaussian(RuntimeObject* self)
{
    RandomState* state = StateOf(self);
    return state ? NextRandomGaussian(state) : 0;
}

void RandomizeSeed(RuntimeObject* self)
{
    if (RandomState* state = StateOf(self)) RandomizeStateSeed(state);
}
