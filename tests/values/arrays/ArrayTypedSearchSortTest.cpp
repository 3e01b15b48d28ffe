// IndexOf, Sort and SortWith over every typed element type.
#include "TypedArraysFixture.h"

namespace arraytest {

TYPED_TEST(TypedArrays, IndexOfFindsTheFirstMatchFromStart)
{
    using V = typename TypeParam::Value;
    const auto& values = this->values;
    auto indexOf = [](RuntimeArray* a, V v, int32_t start) {
        return Call<int32_t>(a->methods->IndexOf, a, v, start);
    };
    {
        Owned empty(this->Make(-1));
        EXPECT_EQ(indexOf(empty, values[1], 7), -1);
    }
    Owned a(this->Make(-1));
    const std::vector<V> contents = {values[1], values[2], values[1], values[0]};
    for (V v : contents) this->Insert(a, Ubound(a) + 1, v);
    EXPECT_EQ(indexOf(a, values[1], 0), 0);
    EXPECT_EQ(indexOf(a, values[1], -1), 0);
    EXPECT_EQ(indexOf(a, values[1], 1), 2);
    EXPECT_EQ(indexOf(a, values[1], 3), -1);
    EXPECT_EQ(indexOf(a, values[0], 0), 3);
    EXPECT_EQ(indexOf(a, values.back(), 0), values.size() > 3 ? -1 : 1);
    int32_t result = 0;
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
        for (int k = 0; k < 40; ++k) scrambled.push_back(values[size_t((k * 11 + 3) % int(values.size()))]);
        Owned a(this->Make(-1));
        Owned b(this->Make(-1));
        Owned positions(CreateArray(1, kArrayInt32, int32_t(scrambled.size()) - 1));
        for (int32_t k = 0; k < int32_t(scrambled.size()); ++k) {
            this->Insert(a, k, scrambled[size_t(k)]);
            this->Insert(b, k, scrambled[size_t(k)]);
            Call<void>(positions->methods->Set, positions.get(), k, k);
        }
        Call<void>(a->methods->Sort, a.get());
        const std::vector<V> sorted = this->Contents(a);
        for (size_t k = 1; k < sorted.size(); ++k)
            EXPECT_LE(this->Rank(sorted[k - 1]), this->Rank(sorted[k])) << k;

        Call<void>(b->methods->SortWith, b.get(), positions.get(), static_cast<RuntimeArray*>(nullptr));
        EXPECT_EQ(this->Contents(b), sorted);
        for (int32_t k = 0; k < int32_t(sorted.size()); ++k) {
            const int32_t from = Call<int32_t>(positions->methods->Get, positions.get(), k);
            EXPECT_EQ(scrambled[size_t(from)], sorted[size_t(k)]) << k;
        }
        this->ExpectCounts({sorted, sorted});
    }
}

} // namespace arraytest
