// One suite run over every typed element type: creation, element access with
// reference counts, Insert and Remove against a model, Redim, IndexOf, Sort
// and SortWith, Shuffle, multi-dimensional access and destruction.
#include <ombrix/numbers.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

#include "ArrayTestSupport.h"

using namespace arraytest;

namespace {

// Describes one element type for the typed suite. Value is what the accessors take and return,
// while kSize is the width in the buffer, and the two can differ: UInt8F passes int32_t but stores
// one byte.
template <int32_t Code, typename V, int32_t Size>
struct Family {
    static constexpr int32_t kCode = Code;
    using Value = V;
    static constexpr int32_t kSize = Size;
    // True for String and Object, whose values are pointers. PtrF passes intptr_t, so its elements
    // are plain numbers without reference counts.
    static constexpr bool kCounted = std::is_pointer_v<V>;
    static constexpr bool kOrdered = Code != kArrayObject;
};

using Int32F = Family<kArrayInt32, int32_t, 4>;
using SingleF = Family<kArraySingle, float, 4>;
using DoubleF = Family<kArrayDouble, double, 8>;
using StringF = Family<kArrayString, stringStorage*, sizeof(void*)>;
using ObjectF = Family<kArrayObject, RuntimeObject*, sizeof(void*)>;
using UInt8F = Family<kArrayUInt8, int32_t, 1>;
using Int8F = Family<kArrayInt8, int32_t, 1>;
using UInt16F = Family<kArrayUInt16, int32_t, 2>;
using Int16F = Family<kArrayInt16, int32_t, 2>;
using UInt32F = Family<kArrayUInt32, uint32_t, 4>;
using UInt64F = Family<kArrayUInt64, uint64_t, 8>;
using Int64F = Family<kArrayInt64, int64_t, 8>;
using PtrF = Family<kArrayPtr, intptr_t, sizeof(void*)>;
using ColorF = Family<kArrayColor, int32_t, 4>;
using CurrencyF = Family<kArrayCurrency, int64_t, 8>;
using BooleanF = Family<kArrayBoolean, int32_t, 1>;

// Distinct values of each type, in the type's ascending order (Object
// values have no order). Signed and unsigned types straddle the sign bit.
template <typename F>
std::vector<typename F::Value> Samples();

template <> std::vector<int32_t> Samples<Int32F>() { return {INT32_MIN, -1, 0, 7, INT32_MAX}; }
template <> std::vector<float> Samples<SingleF>() { return {-2.5f, -0.5f, 0.25f, 3.0f}; }
template <> std::vector<double> Samples<DoubleF>() { return {-1e300, -0.5, 0.25, 3.0, 1e300}; }
template <> std::vector<stringStorage*> Samples<StringF>()
{
    // The order ignores case and puts null first. Comparing raw bytes would place Banana and DATE
    // ahead of apple, and the Sort test, which ranks by position in this list, would then
    // disagree.
    return {nullptr, Str("apple"), Str("Banana"), Str("cherry"), Str("DATE")};
}
template <> std::vector<RuntimeObject*> Samples<ObjectF>()
{
    // These stand in no order; the tests only need them to be distinct. Each object starts with
    // the single reference that TearDown gives back.
    return {nullptr, NewObject(ThingClass(), 1), NewObject(ThingClass(), 2), NewObject(SubThingClass(), 3)};
}
template <> std::vector<int32_t> Samples<UInt8F>() { return {0, 1, 127, 128, 255}; }
template <> std::vector<int32_t> Samples<Int8F>() { return {-128, -1, 0, 127}; }
template <> std::vector<int32_t> Samples<UInt16F>() { return {0, 1, 0x7FFF, 0x8000, 0xFFFF}; }
template <> std::vector<int32_t> Samples<Int16F>() { return {-32768, -1, 0, 32767}; }
template <> std::vector<uint32_t> Samples<UInt32F>() { return {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}; }
template <> std::vector<uint64_t> Samples<UInt64F>() { return {0u, 1u, 0x8000000000000000u, UINT64_MAX}; }
template <> std::vector<int64_t> Samples<Int64F>() { return {INT64_MIN, -1, 0, INT64_MAX}; }
template <> std::vector<intptr_t> Samples<PtrF>() { return {INTPTR_MIN, -1, 0, 0x1000, INTPTR_MAX}; }
template <> std::vector<int32_t> Samples<ColorF>() { return {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF}; }
template <> std::vector<int64_t> Samples<CurrencyF>() { return {INT64_MIN, -10000, 0, 10000, INT64_MAX}; }
// Three samples is the least the tests can work with, since they index up to values[2]. With only
// three, values.back() is values[2], which the IndexOf test has to allow for.
template <> std::vector<int32_t> Samples<BooleanF>() { return {-1, 0, 1}; }

// Gives back one reference for the two counted types and compiles to nothing for the others, so
// generic tests can call it on whatever a read returned. The null first sample of String and
// Object passes through here too.
template <typename V>
void Drop(V v)
{
    if constexpr (std::is_same_v<V, stringStorage*>) RuntimeUnlockString(v);
    if constexpr (std::is_same_v<V, RuntimeObject*>) RuntimeUnlockObject(v);
}

// Plain values report 0. The constexpr branch also keeps Refs from being instantiated for types
// that have no reference count.
template <typename V>
int32_t RefsOf(V v)
{
    if constexpr (std::is_pointer_v<V>)
        return Refs(v);
    else
        return 0;
}

template <typename F>
class TypedArrays : public ArrayTest {
protected:
    using V = typename F::Value;

    void SetUp() override
    {
        ArrayTest::SetUp();
        // Samples are made afresh for each test, so every non-null counted value begins with
        // exactly one reference, the baseline ExpectCounts starts from.
        values = Samples<F>();
    }

    void TearDown() override
    {
        // Every array made by the test is gone: the values are the test's alone.
        for (V v : values) {
            // A count above 1 means an array or a read kept a reference, and a lower one means too
            // many were released. The check does not abort, so the loop still drops the remaining
            // values.
            if (F::kCounted && v) {
                EXPECT_EQ(RefsOf(v), 1);
            }
            Drop(v);
        }
    }

    // An upper bound of -1 makes an empty array. The caller receives the new array's reference and
    // the tests hand it to Owned, which must let go before TearDown checks the counts.
    RuntimeArray* Make(int32_t ubound) { return A(CreateArray(1, F::kCode, ubound)); }

    // The element through the checked read, the read's reference dropped.
    V Read(RuntimeArray* a, int32_t i)
    {
        V v = Call<V>(a->methods->Get, a, i);
        // The pointer returned after this drop is borrowed. It stays usable because the array's
        // element, and in these tests the fixture's own reference, still hold the value.
        Drop(v);
        return v;
    }

    // Mind the argument order: Set takes the value before the index, while Insert below takes the
    // index before the value.
    void Write(RuntimeArray* a, int32_t i, V v) { Call<void>(a->methods->Set, a, v, i); }
    void Insert(RuntimeArray* a, int32_t i, V v) { Call<void>(a->methods->Insert, a, i, v); }
    void Remove(RuntimeArray* a, int32_t i) { Call<void>(a->methods->Remove, a, i); }

    std::vector<V> Contents(RuntimeArray* a)
    {
        std::vector<V> out;
        // An empty array has upper bound -1, so the loop does not run and the result is an empty
        // vector. Because Read drops its reference, collecting the contents leaves the counts as
        // they were.
        for (int32_t i = 0; i <= Ubound(a); ++i) out.push_back(Read(a, i));
        return out;
    }

    // The references the test expects each value to have: its own, plus one
    // per element holding it in the arrays given.
    void ExpectCounts(const std::vector<std::vector<V>>& holders)
    {
        // Does nothing for plain families, so the tests can call it without asking which family
        // they run on.
        if constexpr (F::kCounted) {
            for (V v : values) {
                if (!v) continue;
                int32_t expected = 1;
                // Duplicates count separately: a value found twice in one holder and once in
                // another must have 1 + 2 + 1 = 4 references. An empty holder list therefore
                // demands exactly 1.
                for (const auto& h : holders) expected += int32_t(std::count(h.begin(), h.end(), v));
                EXPECT_EQ(RefsOf(v), expected);
            }
        }
    }

    // The position of a value in the ascending samples.
    int Rank(V v) { return int(std::find(values.begin(), values.end(), v) - values.begin()); }

    // Owns one reference to each non-null counted sample from SetUp to TearDown. Tests copy these
    // pointers into their models without taking further references.
    std::vector<V> values;
};

using AllFamilies = testing::Types<Int32F, SingleF, DoubleF, StringF, ObjectF, UInt8F, Int8F, UInt16F, Int16F,
                                   UInt32F, UInt64F, Int64F, PtrF, ColorF, CurrencyF, BooleanF>;
// Instantiates every typed test below once per family in the list. A new family needs an entry
// there and its own Samples specialization, because the primary template has no definition.
TYPED_TEST_SUITE(TypedArrays, AllFamilies);

TYPED_TEST(TypedArrays, CreationGivesZeroElementsAndTheFamilyTable)
{
    using F = TypeParam;
    Owned a(this->Make(4));
    EXPECT_TRUE(IsArray(&a->header));
    EXPECT_EQ(a->header.refCount, 1);
    EXPECT_EQ(Ubound(a), 4);
    // Dimension -1 asks for the number of dimensions, which is 1 here, rather than for a bound.
    EXPECT_EQ(Ubound(a, -1), 1);
    // Upper bound 4 means five elements, and creation allocates exactly those: 20 bytes for Int32,
    // 5 for UInt8.
    EXPECT_EQ(BufferLength(a), 5 * F::kSize);
    EXPECT_EQ(GrowthStep(a), 16);
    EXPECT_EQ(Call<int32_t>(a->methods->ElementType, a.get()), F::kCode);
    EXPECT_EQ(Call<int32_t>(a->methods->ElementSize, a.get()), F::kSize);
    // The lock and unlock slots are filled just for the counted families. For the rest they must
    // be null, so code going through the table has to test them first.
    EXPECT_EQ(a->methods->LockElement != nullptr, F::kCounted);
    EXPECT_EQ(a->methods->UnlockElement != nullptr, F::kCounted);
    EXPECT_EQ(a->methods->Sort != nullptr, F::kOrdered);
    EXPECT_EQ(a->methods->SortWith != nullptr, F::kOrdered);
    EXPECT_EQ(a->methods->ElementObjectType, nullptr);
    // Value() is zero or a null pointer, so this also checks that creation clears the buffer.
    for (int32_t i = 0; i <= 4; ++i) EXPECT_EQ(this->Read(a, i), typename F::Value()) << i;
}

TYPED_TEST(TypedArrays, ReadsAndWritesKeepReferenceCounts)
{
    using V = typename TypeParam::Value;
    const auto& values = this->values;
    const int32_t n = int32_t(values.size());
    Owned a(this->Make(n - 1));
    for (int32_t i = 0; i < n; ++i) this->Write(a, i, values[size_t(i)]);
    EXPECT_EQ(this->Contents(a), values);
    // Each non-null sample now has two references, the fixture's and the one its element took on
    // Set.
    this->ExpectCounts({values});

    // A read hands out a reference of its own.
    V last = Call<V>(a->methods->Get, a.get(), n - 1);
    EXPECT_EQ(last, values.back());
    if constexpr (TypeParam::kCounted) {
        // Three holders: the fixture, the array element and the reference just returned in last.
        // The final sample is non-null in both counted families, so reading its count is valid.
        EXPECT_EQ(RefsOf(last), 3);
    }
    Drop(last);

    // Storing an element's own value, then overwriting it with another.
    this->Write(a, 1, values[1]);
    // Storing the same value must take one reference and release one, leaving the count at 2.
    this->ExpectCounts({values});
    // The overwritten values[1] falls back to 1, while values[2] now sits in elements 1 and 2 and
    // rises to 3.
    this->Write(a, 1, values[2]);
    std::vector<V> expected = values;
    expected[1] = values[2];
    EXPECT_EQ(this->Contents(a), expected);
    this->ExpectCounts({expected});

    // The unchecked forms address the same elements.
    EXPECT_EQ(Call<V>(a->methods->GetFast, a.get(), 0), values[0]);
    // GetFast hands out a reference just as Get does. Its result equals values[0], so dropping
    // that value balances the read; in the counted families it is null.
    Drop(values[0]);
    Call<void>(a->methods->SetFast, a.get(), values[0], 1);
    expected[1] = values[0];
    EXPECT_EQ(this->Contents(a), expected);
    // In the counted families SetFast stored null over element 1, which must release the old
    // value: values[2] goes from 3 back to 2.
    this->ExpectCounts({expected});

    // Out of range: raised, nothing stored, no count touched.
    for (int32_t bad : {-1, n, INT32_MIN}) {
        EXPECT_EQ(Raised([&] { this->Read(a, bad); }), "OutOfBoundsException") << bad;
        // The rejected value is a non-null one in the counted families, so a reference taken
        // before the range check would show up in the counts below.
        EXPECT_EQ(Raised([&] { this->Write(a, bad, values.back()); }), "OutOfBoundsException") << bad;
    }
    EXPECT_EQ(this->Contents(a), expected);
    this->ExpectCounts({expected});
}

TYPED_TEST(TypedArrays, InsertAndRemoveFollowAModel)
{
    using V = typename TypeParam::Value;
    const auto& values = this->values;
    Owned a(this->Make(-1));
    std::vector<V> model;
    // Positions chosen to hit the front, the back and the middle, and to
    // run through several growths and shrinks.
    for (int step = 0; step < 60; ++step) {
        // The sample counts are 3, 4 or 5, none sharing a factor with 7, so stepping by 7 visits
        // every sample in turn.
        const V v = values[size_t(step * 7 % int(values.size()))];
        // An index equal to the current size is a valid insert and appends. Step 0 goes to the
        // front, step 1 to the end and step 2 to the middle, and then the cycle repeats.
        const int32_t at = step % 3 == 0 ? 0 : step % 3 == 1 ? int32_t(model.size()) : int32_t(model.size() / 2);
        this->Insert(a, at, v);
        model.insert(model.begin() + at, v);
        // One removal after every fourth insert makes 15 removals against 60 inserts, leaving 45
        // elements. At step 3 the size is 4 and 15 % 4 = 3, so the last element goes.
        if (step % 4 == 3) {
            const int32_t gone = int32_t((step * 5) % model.size());
            this->Remove(a, gone);
            model.erase(model.begin() + gone);
        }
        // Asserting here stops the test at the first step where the sizes part, since later
        // positions are computed from the model and would no longer fit the array.
        ASSERT_EQ(Ubound(a), int32_t(model.size()) - 1);
        // At least, not exactly: inserting may leave spare room in the buffer, unlike creation and
        // Redim, where the tests demand the exact size.
        ASSERT_GE(BufferLength(a), int32_t(model.size()) * TypeParam::kSize);
    }
    EXPECT_EQ(this->Contents(a), model);
    this->ExpectCounts({model});

    const std::vector<V> before = model;
    EXPECT_EQ(Raised([&] { this->Insert(a, -1, values[1]); }), "OutOfBoundsException");
    // Insert accepts the size itself as an append position, so the first bad index is size + 1.
    // For Remove the size is already out of range.
    EXPECT_EQ(Raised([&] { this->Insert(a, int32_t(model.size()) + 1, values[1]); }), "OutOfBoundsException");
    EXPECT_EQ(Raised([&] { this->Remove(a, int32_t(model.size())); }), "OutOfBoundsException");
    EXPECT_EQ(Raised([&] { this->Remove(a, -1); }), "OutOfBoundsException");
    EXPECT_EQ(this->Contents(a), before);
    this->ExpectCounts({before});

    // Emptying from the front moves the remaining elements each time, and the last removal must
    // free the buffer, not just lower the bound.
    while (!model.empty()) {
        this->Remove(a, 0);
        model.erase(model.begin());
    }
    EXPECT_EQ(Ubound(a), -1);
    EXPECT_EQ(BufferLength(a), 0);
    EXPECT_EQ(a->data, nullptr);
    EXPECT_EQ(Raised([&] { this->Remove(a, 0); }), "OutOfBoundsException");
    this->ExpectCounts({});
}

TYPED_TEST(TypedArrays, RedimKeepsDropsAndZeroes)
{
    using V = typename TypeParam::Value;
    const auto& values = this->values;
    const int32_t n = int32_t(values.size());
    Owned a(this->Make(n - 1));
    for (int32_t i = 0; i < n; ++i) this->Write(a, i, values[size_t(i)]);
    auto redim = [&](int32_t ubound) { Call<void>(a->methods->Redim, a.get(), ubound); };

    redim(n + 2);
    std::vector<V> expected = values;
    // Upper bound n + 2 means n + 3 elements. The n old ones stay in place and three zero elements
    // follow.
    expected.resize(size_t(n + 3), V());
    EXPECT_EQ(this->Contents(a), expected);
    this->ExpectCounts({expected});
    // Redim sizes the buffer exactly: with five samples of Int32, 8 elements take 32 bytes.
    EXPECT_EQ(BufferLength(a), (n + 3) * TypeParam::kSize);

    redim(1);
    expected.resize(2);
    EXPECT_EQ(this->Contents(a), expected);
    // Elements from index 2 up are gone, and the array must have released its references to them;
    // samples past the second are back to 1.
    this->ExpectCounts({expected});

    // -1 is a legal bound and means empty, so -2 is the first one refused, and the refusal must
    // leave the contents alone.
    EXPECT_EQ(Raised([&] { redim(-2); }), "OutOfBoundsException");
    EXPECT_EQ(this->Contents(a), expected);

    // Growing again after the shrink shows that elements 2 and 3 come back as zero and not as the
    // values that used to be there.
    redim(3);
    expected.resize(4, V());
    EXPECT_EQ(this->Contents(a), expected);

    redim(-1);
    EXPECT_EQ(Ubound(a), -1);
    EXPECT_EQ(a->data, nullptr);
    EXPECT_EQ(BufferLength(a), 0);
    this->ExpectCounts({});
}

TYPED_TEST(TypedArrays, IndexOfFindsTheFirstMatchFromStart)
{
    using V = typename TypeParam::Value;
    const auto& values = this->values;
    auto indexOf = [](RuntimeArray* a, V v, int32_t start) {
        return Call<int32_t>(a->methods->IndexOf, a, v, start);
    };
    {
        Owned empty(this->Make(-1));
        // On an empty array the search answers -1 without raising, even for start 7; the range
        // check on start applies to arrays that have elements.
        EXPECT_EQ(indexOf(empty, values[1], 7), -1);
    }
    Owned a(this->Make(-1));
    const std::vector<V> contents = {values[1], values[2], values[1], values[0]};
    for (V v : contents) this->Insert(a, Ubound(a) + 1, v);
    EXPECT_EQ(indexOf(a, values[1], 0), 0);
    // A start of -1 is accepted and searches from the beginning, whereas -2 raises below.
    EXPECT_EQ(indexOf(a, values[1], -1), 0);
    // The start index is included in the search: from 1 it passes values[2] and finds the second
    // copy at 2, and from 3 only values[0] is left.
    EXPECT_EQ(indexOf(a, values[1], 1), 2);
    EXPECT_EQ(indexOf(a, values[1], 3), -1);
    EXPECT_EQ(indexOf(a, values[0], 0), 3);
    // With more than three samples the last one is not in the array. Boolean has exactly three, so
    // its last sample is values[2], stored at index 1.
    EXPECT_EQ(indexOf(a, values.back(), 0), values.size() > 3 ? -1 : 1);
    int32_t result = 0;
    // The array has elements 0 to 3, so a start one past the last raises instead of answering -1.
    EXPECT_EQ(Raised([&] { result = indexOf(a, values[1], 4); }), "OutOfBoundsException");
    EXPECT_EQ(Raised([&] { result = indexOf(a, values[1], -2); }), "OutOfBoundsException");
    this->ExpectCounts({contents});
}

TYPED_TEST(TypedArrays, SortOrdersAndSortWithCarriesACompanion)
{
    using V = typename TypeParam::Value;
    if constexpr (!TypeParam::kOrdered) {
        GTEST_SKIP() << "Object arrays have no order";
    } else {
        const auto& values = this->values;
        // 40 elements with many ties, long enough to be partitioned.
        std::vector<V> scrambled;
        // Sizes 3, 4 and 5 share no factor with 11, so every sample occurs, out of order. Five
        // samples give the index sequence 3, 4, 0, 1, 2 over and over, eight copies of each.
        for (int k = 0; k < 40; ++k) scrambled.push_back(values[size_t((k * 11 + 3) % int(values.size()))]);
        Owned a(this->Make(-1));
        Owned b(this->Make(-1));
        // Element k starts out holding k, so after SortWith this array tells where each sorted
        // element came from.
        Owned positions(CreateArray(1, kArrayInt32, int32_t(scrambled.size()) - 1));
        for (int32_t k = 0; k < int32_t(scrambled.size()); ++k) {
            this->Insert(a, k, scrambled[size_t(k)]);
            this->Insert(b, k, scrambled[size_t(k)]);
            Call<void>(positions->methods->Set, positions.get(), k, k);
        }
        Call<void>(a->methods->Sort, a.get());
        const std::vector<V> sorted = this->Contents(a);
        // Ranks are compared because a stringStorage pointer says nothing about text order. Equal
        // neighbours are allowed, as the input is full of ties.
        for (size_t k = 1; k < sorted.size(); ++k)
            EXPECT_LE(this->Rank(sorted[k - 1]), this->Rank(sorted[k])) << k;

        // The null pointer ends the list of companion arrays. It is cast so that it is passed as a
        // pointer of the right type.
        Call<void>(b->methods->SortWith, b.get(), positions.get(), static_cast<RuntimeArray*>(nullptr));
        EXPECT_EQ(this->Contents(b), sorted);
        for (int32_t k = 0; k < int32_t(sorted.size()); ++k) {
            const int32_t from = Call<int32_t>(positions->methods->Get, positions.get(), k);
            // Looks up the value at the recorded origin instead of expecting a fixed index, since
            // ties may land in any order. With five samples the smallest value sits at 2, 7, 12
            // and so on, and all of those are acceptable for k = 0.
            EXPECT_EQ(scrambled[size_t(from)], sorted[size_t(k)]) << k;
        }
        // Both arrays hold a full set, so sorting must move references without taking or losing
        // one.
        this->ExpectCounts({sorted, sorted});
    }
}

TYPED_TEST(TypedArrays, ShuffleIsThePermutationRndDraws)
{
    using V = typename TypeParam::Value;
    const auto& values = this->values;
    std::vector<V> model;
    for (int k = 0; k < 25; ++k) model.push_back(values[size_t(k % int(values.size()))]);
    Owned a(this->Make(-1));
    for (int32_t k = 0; k < int32_t(model.size()); ++k) this->Insert(a, k, model[size_t(k)]);

    // The array and the model must see the same random sequence, so the generator is seeded just
    // before each of them uses it. Another rnd() call in between would break the match.
    srnd(99);
    Call<void>(a->methods->Shuffle, a.get());
    srnd(99);
    // Walks from the last index down to 1, making 24 draws for 25 elements; index 0 has nothing
    // left to swap with.
    for (int64_t p = int64_t(model.size()) - 1; p >= 1; --p) {
        const auto j = int64_t(rnd() * double(p + 1));
        std::swap(model[size_t(p)], model[size_t(j)]);
    }
    EXPECT_EQ(this->Contents(a), model);
    // Swapping elements must leave the counts unchanged, duplicates included.
    this->ExpectCounts({model});
}

TYPED_TEST(TypedArrays, PlanarAndGeneralShapesAddressFirstIndexFastest)
{
    using V = typename TypeParam::Value;
    const auto& values = this->values;
    using Stored = std::conditional_t<TypeParam::kSize == 1, uint8_t,
                                      std::conditional_t<TypeParam::kSize == 2, uint16_t,
                                                         std::conditional_t<TypeParam::kSize == 4, uint32_t, uint64_t>>>;
    {
        Owned p(CreateArray(2, TypeParam::kCode, 2, 1));
        // Dimension -1 gives the dimension count, and 1 and 2 give the bounds in the order they
        // were passed to CreateArray.
        EXPECT_EQ(Ubound(p, -1), 2);
        EXPECT_EQ(Ubound(p, 1), 2);
        EXPECT_EQ(Ubound(p, 2), 1);
        EXPECT_EQ(BufferLength(p), 6 * TypeParam::kSize);
        Call<void>(p->methods->Set, p.get(), values[1], 2, 1);
        Stored raw[6];
        std::memcpy(raw, p->data, sizeof raw);
        // The first index moves by one slot and the second by three, so (2, 1) is slot 5. If the
        // last index ran fastest, other cells would swap places, but this corner would stay last.
        for (int k = 0; k < 5; ++k) EXPECT_EQ(raw[k], 0u) << k;
        V got = Call<V>(p->methods->Get, p.get(), 2, 1);
        EXPECT_EQ(got, values[1]);
        Drop(got);
        EXPECT_EQ(Raised([&] { Drop(Call<V>(p->methods->Get, p.get(), 3, 0)); }), "OutOfBoundsException");
        // Index 2 exceeds the second bound of 1, although 0 + 2 * 3 = 6 is also past the buffer;
        // the read of (3, 0) computes slot 3, inside the buffer, and so proves that each index is
        // checked by itself.
        EXPECT_EQ(Raised([&] { Call<void>(p->methods->Set, p.get(), values[2], 0, 2); }), "OutOfBoundsException");
        // One-dimensional operations have null slots in this table, so a caller has to test them
        // before calling. Shuffle stays available because it needs no position from the caller.
        EXPECT_EQ(p->methods->Insert, nullptr);
        EXPECT_EQ(p->methods->Remove, nullptr);
        EXPECT_EQ(p->methods->Sort, nullptr);
        EXPECT_EQ(p->methods->IndexOf, nullptr);
        EXPECT_NE(p->methods->Shuffle, nullptr);
        this->ExpectCounts({{values[1]}});
    }
    {
        Owned g(CreateArray(3, TypeParam::kCode, 1, 2, 3));
        EXPECT_EQ(BufferLength(g), 24 * TypeParam::kSize);
        using SetFn = void (*)(RuntimeArray*, V, int32_t, ...);
        using GetFn = V (*)(RuntimeArray*, ...);
        SlotAs<SetFn>(g->methods->Set)(g.get(), values[2], 1, 2, 3);
        // This write settles the index order: (1, 0, 0) is slot 1 when the first index runs
        // fastest, but would be slot 12 if the last one did.
        SlotAs<SetFn>(g->methods->SetFast)(g.get(), values[1], 1, 0, 0);
        Stored raw[24];
        std::memcpy(raw, g->data, sizeof raw);
        for (int k = 0; k < 23; ++k)
            if (k != 1) {
                EXPECT_EQ(raw[k], 0u) << k;
            }
        V got = SlotAs<GetFn>(g->methods->Get)(g.get(), 1, 2, 3);
        EXPECT_EQ(got, values[2]);
        Drop(got);
        got = SlotAs<GetFn>(g->methods->GetFast)(g.get(), 1, 0, 0);
        EXPECT_EQ(got, values[1]);
        Drop(got);
        // The third bound is 3, so 4 is refused although the other two indices are valid.
        EXPECT_EQ(Raised([&] { Drop(SlotAs<GetFn>(g->methods->Get)(g.get(), 0, 0, 4)); }), "OutOfBoundsException");
        EXPECT_EQ(g->methods->Insert, nullptr);
        EXPECT_EQ(g->methods->IndexOf, nullptr);
        // Each of the two values is held by one element. Leaving the block destroys the array, and
        // the check after it expects the fixture's references alone.
        this->ExpectCounts({{values[2], values[1]}});
    }
    this->ExpectCounts({});
}

} // namespace
