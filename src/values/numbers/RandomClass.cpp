// The members of the Random class over the generator in RandomGenerator. A
// nil object raises NilObjectException and gives 0.
#include <ombrix/random.h>

#include <ombrix/exceptions.h>

#include <cstddef>

#include "core/classes/ClassDefinition.h"
#include "values/numbers/RandomClass.h"
#include "values/numbers/RandomGenerator.h"

// The object's fields are the generator's record, field for field.
static_assert(offsetof(RandomClassObj, mTable) == sizeof(RuntimeObject));
// Distances are taken from mTable because the record begins there. A field added, moved or resized
// on one side only then stops the build instead of letting the generator read the wrong bytes.
static_assert(offsetof(RandomClassObj, mIndex) - offsetof(RandomClassObj, mTable) == offsetof(RandomState, mIndex));
static_assert(offsetof(RandomClassObj, mSeed) - offsetof(RandomClassObj, mTable) == offsetof(RandomState, mSeed));
static_assert(sizeof(RandomClassObj) - offsetof(RandomClassObj, mTable) == sizeof(RandomState));
// The record holds a double, so its start inside the object must meet the record's own alignment
// for the cast in StateOf.
static_assert(offsetof(RandomClassObj, mTable) % alignof(RandomState) == 0);

namespace {

// Gives a pointer into the object itself, not a copy, so draws change the object directly. The
// generator functions do not check for null, so each caller tests the result first.
RandomState* StateOf(RuntimeObject* self)
{
    if (!self) {
        RaiseNilObjectException();
        return nullptr;
    }
    return reinterpret_cast<RandomState*>(reinterpret_cast<RandomClassObj*>(self)->mTable);
}

} // namespace

// Runs as the class's initializer, so the index, seed and table are filled before the first draw.
void RandomConstructor(RuntimeObject* self)
{
    if (RandomState* state = StateOf(self)) InitRandomState(state);
}

// Storing the seed alone would leave the old sequence running, so the setter also refills the
// table. Assigning the same seed again restarts the same sequence.
void RandomSeedSetter(RuntimeObject* self, intptr_t, double seed)
{
    if (RandomState* state = StateOf(self)) SetRandomSeed(state, seed);
}

double RandomNumber(RuntimeObject* self)
{
    RandomState* state = StateOf(self);
    return state ? NextRandomNumber(state) : 0;
}

// With a draw of 0.75, a range of 10 gives 7 and a range of -10 gives -7. A range of 0 gives 0 but
// still uses up one draw.
int32_t RandomNumberLessThan(RuntimeObject* self, int32_t range)
{
    RandomState* state = StateOf(self);
    return state ? NextRandomLessThan(state, range) : 0;
}

// Both ends can occur: for 1 to 6 the width is 6, and a draw of 0.5 gives offset 3, so 4. Equal
// bounds return that value and still advance the sequence.
int32_t RandomNumberInRangeMinMax(RuntimeObject* self, int32_t minRange, int32_t maxRange)
{
    RandomState* state = StateOf(self);
    return state ? NextRandomInRange(state, minRange, maxRange) : 0;
}

// Takes at least two draws for each value, and more when a candidate is rejected, so a call moves
// the shared sequence on by a varying number of steps.
double RandomGaussian(RuntimeObject* self)
{
    RandomState* state = StateOf(self);
    return state ? NextRandomGaussian(state) : 0;
}

void RandomizeSeed(RuntimeObject* self)
{
    if (RandomState* state = StateOf(self)) RandomizeStateSeed(state);
}

namespace {

ParamRow sLessThanParams[] = {{.name = "range", .parameterType = &integerType}};
ParamRow sInRangeParams[] = {
    {.name = "minRange", .parameterType = &integerType},
    {.name = "maxRange", .parameterType = &integerType},
};

MethodRow sRandomMethods[] = {
    {.name = "Number", .returnType = &doubleType, .method = OX_IMPL(RandomNumber)},
    {.name = "LessThan", .returnType = &integerType, OX_PARAMS(sLessThanParams), .method = OX_IMPL(RandomNumberLessThan)},
    {.name = "InRange", .returnType = &integerType, OX_PARAMS(sInRangeParams),
     .method = OX_IMPL(RandomNumberInRangeMinMax)},
    {.name = "Gaussian", .returnType = &doubleType, .method = OX_IMPL(RandomGaussian)},
    {.name = "RandomizeSeed", .method = OX_IMPL(RandomizeSeed)},
};

// Setting goes through RandomSeedSetter because a new seed must also rebuild the table; reading
// needs only the field, whose offset is given as param.
PropertyRow sRandomProperties[] = {
    {.name = "Seed", .type = &doubleType, OX_GETTER(doubleGetter), OX_SETTER(RandomSeedSetter),
     .param = static_cast<intptr_t>(offsetof(RandomClassObj, mSeed))},
};

} // namespace

ObjectDefinition* RandomClass()
{
    // One definition serves the whole process: the first call fills it in and later calls return
    // the same pointer, which the IsDefined test keeps from being defined twice.
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "Random",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(RandomClassObj),
                                     .initializer = OX_IMPL(RandomConstructor),
                                     .methods = sRandomMethods,
                                     .properties = sRandomProperties,
                                     .consoleSafe = true,
                                 });
    return &sDefinition;
}
