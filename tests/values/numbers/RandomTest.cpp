/*
 * Checks the random generator at two levels: first the plain functions on a RandomState, then the
 * runtime class Random, which offers the same draws as calls on an object. Expected tables and
 * draws for fixed seeds are written out, so a change in the seeding or in the order of draws shows
 * at once. The object tests use either RandomTestClass, put together by hand, or the class built
 * from the class table. Both must give 0.80711944 as the first number after seed 0, as the plain
 * functions do.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "common/ExceptionClassMaker.h"
#include "values/numbers/RandomGenerator.h"

namespace {

// Init must come before the seed, which needs a state that is already set up. With the seed given
// by the caller, each test sees the same sequence on every run.
RandomState Seeded(double seed)
{
    RandomState state;
    InitRandomState(&state);
    SetRandomSeed(&state, seed);
    return state;
}

TEST(Random, SeedZeroTableAndFirstDraws)
{
    RandomState state = Seeded(0);
    // Index 55 means that the table holds no draw ready to use. The first draw starts over at its
    // front, so after eight draws the index reads 8.
    EXPECT_EQ(state.mIndex, 55);
    const uint32_t table[] = {0, 1, 31415822, 40519863, 62952524};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(state.mTable[i], table[i]) << i;
    const uint32_t draws[] = {80711944, 65977969, 44759495, 63682342, 37844730, 44185279, 96611009, 46085340};
    // A draw is a whole number below 10^8 divided by 10^8. The test does the same division, so the
    // doubles can be compared exactly: 80711944 gives 0.80711944.
    for (uint32_t d : draws) EXPECT_EQ(NextRandomNumber(&state), d / 100000000.0);
    EXPECT_EQ(state.mIndex, 8);
}

TEST(Random, SeedWordOfLargeAndNegativeSeeds)
{
    // The first table entry is the seed turned into 32 bits. Fractions are cut off, and seeds from
    // 0 up stop at 4294967295. Negative seeds go through a signed 32-bit value instead: -1 gives
    // 4294967295, while -1e12 stops at the smallest Int32, whose bits read 2147483648. NaN gives
    // that word too.
    struct Case {
        double seed;
        uint32_t word;
    } cases[] = {
        {12345.9, 12345},          {-1, 4294967295u},         {2147483648.0, 2147483648u},
        {3e9, 3000000000u},        {1e12, 4294967295u},       {-1e12, 2147483648u},
        {NAN, 2147483648u},
    };
    for (const Case& c : cases) EXPECT_EQ(Seeded(c.seed).mTable[0], c.word) << c.seed;
}

TEST(Random, SameSeedGivesSameSequences)
{
    RandomState a = Seeded(777), b = Seeded(777);
    // The kinds of draw are mixed on purpose. If one of them used up a different amount of the
    // sequence in a and b, the draws after it would differ as well.
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(NextRandomNumber(&a), NextRandomNumber(&b));
        EXPECT_EQ(NextRandomLessThan(&a, 10), NextRandomLessThan(&b, 10));
        EXPECT_EQ(NextRandomInRange(&a, -3, 9), NextRandomInRange(&b, -3, 9));
        EXPECT_EQ(NextRandomGaussian(&a), NextRandomGaussian(&b));
    }
}

TEST(Random, RangesHoldTheirBounds)
{
    RandomState state = Seeded(99);
    for (int i = 0; i < 20000; ++i) {
        // ASSERT ends the test at the first bad draw, where EXPECT could report thousands of them.
        double n = NextRandomNumber(&state);
        ASSERT_GE(n, 0.0);
        ASSERT_LT(n, 1.0);
        int32_t lt = NextRandomLessThan(&state, 10);
        ASSERT_TRUE(lt >= 0 && lt <= 9);
        int32_t die = NextRandomInRange(&state, 1, 6);
        ASSERT_TRUE(die >= 1 && die <= 6);
        ASSERT_EQ(NextRandomInRange(&state, 5, 5), 5);
        // The limit itself is excluded on either side of zero: 10 allows 0 to 9, and -4 allows -3
        // to 0. NextRandomInRange includes both of its bounds.
        int32_t neg = NextRandomLessThan(&state, -4);
        ASSERT_TRUE(neg >= -3 && neg <= 0);
        ASSERT_EQ(NextRandomLessThan(&state, 0), 0);
    }
}

// Spans of 2^31 values and more do not fit an Int32 width; the draws still
// lie in the range and reach both of its halves. (The full range once
// wrapped its width to 0 and always gave the minimum.)
TEST(Random, InRangeOverSpansPastTheInt32Width)
{
    struct Case {
        int32_t min, max;
    };
    const Case cases[] = {
        {0, INT32_MAX}, {INT32_MIN, INT32_MAX}, {-1, INT32_MAX}, {INT32_MIN, 0}, {INT32_MIN, -1}, {-5, INT32_MAX - 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "InRange(" << c.min << ", " << c.max << ")");
        RandomState state = Seeded(7);
        // The sum needs 64 bits: INT32_MIN + -1 already overflows an int32_t.
        const int64_t middle = (int64_t(c.min) + c.max) / 2;
        int low = 0, high = 0;
        for (int i = 0; i < 2000; ++i) {
            const int32_t v = NextRandomInRange(&state, c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LE(v, c.max);
            (v <= middle ? low : high)++;
        }
        // About 1000 of the 2000 draws should fall in each half. The standard deviation is about
        // 22, so 800 leaves ample room for chance but still catches draws that crowd to one side.
        EXPECT_GT(low, 800);
        EXPECT_GT(high, 800);
    }
}

TEST(Random, RandomizeSeedContinuesTheSequence)
{
    RandomState a = Seeded(5), b = Seeded(5);
    // This call replaces mSeed but leaves the table and the index alone, so a goes on in step with
    // b.
    RandomizeStateSeed(&a);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(NextRandomNumber(&a), NextRandomNumber(&b));
    // Assigning the seed back restarts from it.
    double seed = a.mSeed;
    // a is ten draws into its sequence here, so matching the fresh state c shows that setting a
    // seed rebuilds the table and resets the index.
    SetRandomSeed(&a, seed);
    RandomState c = Seeded(seed);
    EXPECT_EQ(NextRandomNumber(&a), NextRandomNumber(&c));
}

TEST(Random, GaussianHasUnitMoments)
{
    RandomState state = Seeded(2024);
    const int n = 200000;
    double sum = 0, sumSquares = 0;
    int beyondTail = 0;
    for (int i = 0; i < n; ++i) {
        double g = NextRandomGaussian(&state);
        sum += g;
        sumSquares += g * g;
        if (std::fabs(g) > 3.442619855899) ++beyondTail;
    }
    double mean = sum / n;
    double variance = sumSquares / n - mean * mean;
    // For 200000 draws the standard error is about 0.0022 for the mean and 0.0032 for the
    // variance, so 0.02 is a wide margin. The seed is fixed, so the outcome does not vary from run
    // to run.
    EXPECT_NEAR(mean, 0.0, 0.02);
    EXPECT_NEAR(variance, 1.0, 0.02);
    // P(|g| > R) is about 0.000576: the tail step must be reached.
    EXPECT_GT(beyondTail, 40);
    // About 115 draws are expected beyond the limit, 200000 times 0.000576.
    EXPECT_LT(beyondTail, 200);
}

} // namespace

#include <ombrix/exceptions.h>
#include <ombrix/random.h>

namespace {

// The class as the class table builds it: instance size and initializer.
RuntimeClass* RandomTestClass()
{
    static RuntimeClass* cls = [] {
        RuntimeClass* c = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
        c->name = StringFromCString("TestRandom");
        // RuntimeNewObject knows the object only through its class. The size must cover
        // RandomClassObj, because the initializer and the tests treat the instance as one.
        c->instanceSize = sizeof(RandomClassObj);
        c->initializer = RandomConstructor;
        return c;
    }();
    return cls;
}

RuntimeClass* NilObjectExceptionClass()
{
    // The static runs the setup once, so repeated calls do not register the classes again. The
    // base is made first because NilObjectException is derived from it.
    static RuntimeClass* cls = [] {
        RuntimeClass* base = test_support::MakeExceptionClass("RuntimeException", nullptr);
        RuntimeClass* nil = test_support::MakeExceptionClass("NilObjectException", base);
        SetExceptionClass(base);
        SetNilObjectExceptionClass(nil);
        return nil;
    }();
    return cls;
}

TEST(RandomClass, ObjectsSeededAlikeDrawAlike)
{
    RuntimeObject* a = RuntimeNewObject(RandomTestClass());
    RuntimeObject* b = RuntimeNewObject(RandomTestClass());
    auto* fields = reinterpret_cast<RandomClassObj*>(a);
    EXPECT_EQ(fields->mIndex, 55);
    // Nothing has set a seed yet, so this is the one the constructor chose.
    EXPECT_GE(fields->mSeed, 0);
    EXPECT_LT(fields->mSeed, 4294967295.0);

    // The middle argument is the accessor parameter of a property setter; the class table test
    // below passes seed.accessorParameter in that place.
    RandomSeedSetter(a, 0, 0);
    RandomSeedSetter(b, 0, 0);
    EXPECT_EQ(fields->mTable[2], 31415822u);
    EXPECT_EQ(RandomNumber(a), 0.80711944);
    EXPECT_EQ(RandomNumber(b), 0.80711944);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(RandomNumberLessThan(a, 100), RandomNumberLessThan(b, 100));
        EXPECT_EQ(RandomNumberInRangeMinMax(a, 1, 6), RandomNumberInRangeMinMax(b, 1, 6));
        EXPECT_EQ(RandomGaussian(a), RandomGaussian(b));
    }
    // RandomizeSeed changes the seed only; assigning it back restarts.
    RandomizeSeed(a);
    EXPECT_EQ(RandomNumber(a), RandomNumber(b));
    double seed = fields->mSeed;
    // Both objects get the seed that RandomizeSeed stored in a, so they restart together.
    RandomSeedSetter(a, 0, seed);
    RandomSeedSetter(b, 0, seed);
    EXPECT_EQ(RandomNumber(a), RandomNumber(b));
    RuntimeUnlockObject(a);
    RuntimeUnlockObject(b);
}

TEST(RandomClass, NilObjectRaises)
{
    // Other tests of this binary may have registered classes of their own
    // first: the exception is known by its class's name.
    NilObjectExceptionClass();
    int raised = 0;
    double number = -1;
    // Runs one call and counts it if it raises an exception of the right class. A call that
    // returns normally is not reported here; it shows as a lower count at the end.
    auto expectNil = [&](auto call) {
        OMBRIX_TRY { call(); }
        OMBRIX_CATCH(e)
        {
            EXPECT_STREQ(StringToCString(RuntimeClassOf(e.get())->name), "NilObjectException");
            ++raised;
        }
    };
    expectNil([&] { number = RandomNumber(nullptr); });
    expectNil([] { RandomSeedSetter(nullptr, 0, 1); });
    expectNil([] { RandomNumberLessThan(nullptr, 3); });
    expectNil([] { RandomNumberInRangeMinMax(nullptr, 1, 3); });
    expectNil([] { RandomGaussian(nullptr); });
    expectNil([] { RandomizeSeed(nullptr); });
    expectNil([] { RandomConstructor(nullptr); });
    EXPECT_EQ(raised, 7);
    EXPECT_EQ(number, -1); // the raise left before the assignment
}

} // namespace

#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "text/String.h"
#include "values/numbers/RandomClass.h"

namespace {

TEST(RandomClass, ClassTableDescribesSeedAndTheFiveMethods)
{
    // As for a plug-in class: the run-time class is built from the rows.
    PluginLookupObjectDefinition(ObjectClass());
    RuntimeClass* cls = PluginLookupObjectDefinition(RandomClass());
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(string(cls->name), "Random");
    EXPECT_EQ(cls->instanceSize, int32_t(sizeof(RandomClassObj)));
    ASSERT_EQ(cls->properties.count, 1);
    const RuntimeProperty& seed = cls->properties.entries[0];
    EXPECT_EQ(string(seed.name), "Seed");
    // The type code f8 stands for the double that the accessors below return and take.
    EXPECT_EQ(string(seed.typeCode), "f8");
    std::vector<std::string> linkNames;
    for (const ObjectMethod* m = RandomClass()->methods; m; m = m->next)
        linkNames.push_back(m->BuildLinkName(RandomClass(), false));
    // A link name holds the method's name, the result type, then the receiver and the argument
    // types: InRange returns an i4 and takes the object and two i4. RandomizeSeed returns nothing,
    // so its result part is empty. The search ignores the order of the list.
    for (const char* linkName : {"Number%f8%o<Random>", "LessThan%i4%o<Random>i4", "InRange%i4%o<Random>i4i4",
                                 "Gaussian%f8%o<Random>", "RandomizeSeed%%o<Random>"})
        EXPECT_NE(std::find(linkNames.begin(), linkNames.end(), linkName), linkNames.end()) << linkName;

    // Compiled code sets and reads Seed through the property's entries.
    RuntimeObject* random = CreateInstance(RandomClass());
    ASSERT_NE(random, nullptr);
    using Getter = double (*)(RuntimeObject*, intptr_t);
    using Setter = void (*)(RuntimeObject*, intptr_t, double);
    // The entries are stored without their types, so the casts must repeat the exact signature,
    // including the accessor parameter between object and value.
    reinterpret_cast<Setter>(seed.setter)(random, seed.accessorParameter, 0);
    EXPECT_EQ(reinterpret_cast<Getter>(seed.getter)(random, seed.accessorParameter), 0.0);
    EXPECT_EQ(RandomNumber(random), 0.80711944);
    reinterpret_cast<Setter>(seed.setter)(random, seed.accessorParameter, 12345);
    EXPECT_EQ(reinterpret_cast<Getter>(seed.getter)(random, seed.accessorParameter), 12345.0);
    // A second assignment must restart the sequence too, although one number has already been
    // drawn.
    EXPECT_EQ(RandomNumber(random), 0.00854234);
    RuntimeUnlockObject(random);
}

} // namespace
