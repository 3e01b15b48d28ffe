// The fixture of the suite run over every typed element type: the element
// families, their sample values and the typed helpers. The suite's tests are
// spread over several files so that they compile in parallel.
#pragma once

#include <ombrix/numbers.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

#include "ArrayTestSupport.h"

namespace arraytest {

template <int32_t Code, typename V, int32_t Size>
struct Family {
    static constexpr int32_t kCode = Code;
    using Value = V;
    static constexpr int32_t kSize = Size;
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

template <> inline std::vector<int32_t> Samples<Int32F>() { return {INT32_MIN, -1, 0, 7, INT32_MAX}; }
template <> inline std::vector<float> Samples<SingleF>() { return {-2.5f, -0.5f, 0.25f, 3.0f}; }
template <> inline std::vector<double> Samples<DoubleF>() { return {-1e300, -0.5, 0.25, 3.0, 1e300}; }
template <> inline std::vector<stringStorage*> Samples<StringF>()
{
    return {nullptr, Str("apple"), Str("Banana"), Str("cherry"), Str("DATE")};
}
template <> inline std::vector<RuntimeObject*> Samples<ObjectF>()
{
    return {nullptr, NewObject(ThingClass(), 1), NewObject(ThingClass(), 2), NewObject(SubThingClass(), 3)};
}
template <> inline std::vector<int32_t> Samples<UInt8F>() { return {0, 1, 127, 128, 255}; }
template <> inline std::vector<int32_t> Samples<Int8F>() { return {-128, -1, 0, 127}; }
template <> inline std::vector<int32_t> Samples<UInt16F>() { return {0, 1, 0x7FFF, 0x8000, 0xFFFF}; }
template <> inline std::vector<int32_t> Samples<Int16F>() { return {-32768, -1, 0, 32767}; }
template <> inline std::vector<uint32_t> Samples<UInt32F>() { return {0u, 1u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu}; }
template <> inline std::vector<uint64_t> Samples<UInt64F>() { return {0u, 1u, 0x8000000000000000u, UINT64_MAX}; }
template <> inline std::vector<int64_t> Samples<Int64F>() { return {INT64_MIN, -1, 0, INT64_MAX}; }
template <> inline std::vector<intptr_t> Samples<PtrF>() { return {INTPTR_MIN, -1, 0, 0x1000, INTPTR_MAX}; }
template <> inline std::vector<int32_t> Samples<ColorF>() { return {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF}; }
template <> inline std::vector<int64_t> Samples<CurrencyF>() { return {INT64_MIN, -10000, 0, 10000, INT64_MAX}; }
template <> inline std::vector<int32_t> Samples<BooleanF>() { return {-1, 0, 1}; }

template <typename V>
void Drop(V v)
{
    if constexpr (std::is_same_v<V, stringStorage*>) RuntimeUnlockString(v);
    if constexpr (std::is_same_v<V, RuntimeObject*>) RuntimeUnlockObject(v);
}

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
        values = Samples<F>();
    }

    void TearDown() override
    {
        // Every array made by the test is gone: the values are the test's alone.
        for (V v : values) {
            if (F::kCounted && v) {
                EXPECT_EQ(RefsOf(v), 1);
            }
            Drop(v);
        }
    }

    RuntimeArray* Make(int32_t ubound) { return A(CreateArray(1, F::kCode, ubound)); }

    // The element through the checked read, the read's reference dropped.
    V Read(RuntimeArray* a, int32_t i)
    {
        V v = Call<V>(a->methods->Get, a, i);
        Drop(v);
        return v;
    }

    void Write(RuntimeArray* a, int32_t i, V v) { Call<void>(a->methods->Set, a, v, i); }
    void Insert(RuntimeArray* a, int32_t i, V v) { Call<void>(a->methods->Insert, a, i, v); }
    void Remove(RuntimeArray* a, int32_t i) { Call<void>(a->methods->Remove, a, i); }

    std::vector<V> Contents(RuntimeArray* a)
    {
        std::vector<V> out;
        for (int32_t i = 0; i <= Ubound(a); ++i) out.push_back(Read(a, i));
        return out;
    }

    // The references the test expects each value to have: its own, plus one
    // per element holding it in the arrays given.
    void ExpectCounts(const std::vector<std::vector<V>>& holders)
    {
        if constexpr (F::kCounted) {
            for (V v : values) {
                if (!v) continue;
                int32_t expected = 1;
                for (const auto& h : holders) expected += int32_t(std::count(h.begin(), h.end(), v));
                EXPECT_EQ(RefsOf(v), expected);
            }
        }
    }

    // The position of a value in the ascending samples.
    int Rank(V v) { return int(std::find(values.begin(), values.end(), v) - values.begin()); }

    std::vector<V> values;
};

using AllFamilies = testing::Types<Int32F, SingleF, DoubleF, StringF, ObjectF, UInt8F, Int8F, UInt16F, Int16F,
                                   UInt32F, UInt64F, Int64F, PtrF, ColorF, CurrencyF, BooleanF>;
TYPED_TEST_SUITE(TypedArrays, AllFamilies);

} // namespace arraytest
