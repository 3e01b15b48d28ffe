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
        // An empty array answers -1 for a start of 7, while the filled array below raises for a
        // start past its end.
        EXPECT_EQ(indexOf(empty, values[1], 7), -1);
    }
    Owned a(this->Make(-1));
    const std::vector<V> contents = {values[1], values[2], values[1], values[0]};
    for (V v : contents) this->Insert(a, Ubound(a) + 1, v);
    EXPECT_EQ(indexOf(a, values[1], 0), 0);
    // A start of -1 is accepted and searches from the first element; -2 is refused below.
    EXPECT_EQ(indexOf(a, values[1], -1), 0);
    EXPECT_EQ(indexOf(a, values[1], 1), 2);
    EXPECT_EQ(indexOf(a, values[1], 3), -1);
    EXPECT_EQ(indexOf(a, values[0], 0), 3);
    // The last sample is missing from the contents when there are more than three samples. With
    // exactly three it is values[2], found at index 1.
    EXPECT_EQ(indexOf(a, values.back(), 0), values.size() > 3 ? -1 : 1);
    int32_t result = 0;
    // The last index is 3, so 4 is the first start out of range.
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
        // Steps through the samples in a mixed order; with three of them the indexes begin 0, 2,
        // 1.
        for (int k = 0; k < 40; ++k) scrambled.push_back(values[size_t((k * 11 + 3) % int(values.size()))]);
        Owned a(this->Make(-1));
        Owned b(this->Make(-1));
        // Each position starts out holding its own index, so after SortWith it tells where the
        // element beside it came from.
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
        // Demands identical contents, so SortWith has to treat ties just as Sort does.
        EXPECT_EQ(this->Contents(b), sorted);
        for (int32_t k = 0; k < int32_t(sorted.size()); ++k) {
            const int32_t from = Call<int32_t>(positions->methods->Get, positions.get(), k);
            EXPECT_EQ(scrambled[size_t(from)], sorted[size_t(k)]) << k;
        }
        // Passed twice because both arrays hold references to the same samples.
        this->ExpectCounts({sorted, sorted});
    }
}

TYPED_TEST(TypedArrays, IndexOfOverLongArraysAgreesWithAPlainScan)
{
    // Lengths around the 64 bytes the search compares at once, the value at
    // every position (with a second match after it), from several starts.
    using V = typename TypeParam::Value;
    const auto& values = this->values;
    // The reference answer: an element by element scan that, like IndexOf, treats a negative start
    // as 0.
    auto plain = [](const std::vector<V>& contents, V v, int32_t start) {
        for (size_t i = size_t(start < 0 ? 0 : start); i < contents.size(); ++i)
            if (contents[i] == v) return int32_t(i);
        return int32_t(-1);
    };
    for (size_t k = 0; k < values.size(); ++k) {
        const V needle = values[k];
        // For one-byte elements 63, 64 and 65 straddle one 64-byte block and 129 is two blocks and
        // one more. For eight-byte elements 7, 8 and 9 do the same.
        for (int32_t n : {1, 2, 3, 7, 8, 9, 15, 16, 17, 31, 32, 33, 63, 64, 65, 129}) {
            SCOPED_TRACE(testing::Message() << "value " << k << ", " << n << " elements");
            Owned a(this->Make(n - 1));
            // Every other sample in turn, so lanes differ from the value in
            // some bytes and agree in others.
            std::vector<V> contents;
            for (int32_t i = 0; i < n; ++i) {
                // The offset runs from 1 to size - 1 and so never lands on the needle. With k = 0
                // and four samples the picks are 1, 2, 3, 1 and so on.
                const V other = values[(k + 1 + size_t(i) % (values.size() - 1)) % values.size()];
                contents.push_back(other);
                this->Write(a, i, other);
            }
            ASSERT_EQ(Call<int32_t>(a->methods->IndexOf, a.get(), needle, 0), -1);
            for (int32_t p = 0; p < n; ++p) {
                std::vector<V> with = contents;
                with[size_t(p)] = needle;
                this->Write(a, p, needle);
                // The second match shows that the nearest one from the start wins: with p = 2 and
                // n = 16, start 0 must give 2 and start 3 must give 7.
                if (p + 5 < n) {
                    with[size_t(p + 5)] = needle;
                    this->Write(a, p + 5, needle);
                }
                // At the last position p + 1 would equal n and raise, so p is used again instead.
                for (int32_t start : {-1, 0, p, p + 1 < n ? p + 1 : p, n - 1})
                    ASSERT_EQ(Call<int32_t>(a->methods->IndexOf, a.get(), needle, start), plain(with, needle, start))
                        << "at " << p << " from " << start;
                // Puts the old values back so that the next position begins with an array free of
                // the needle.
                this->Write(a, p, contents[size_t(p)]);
                if (p + 5 < n) this->Write(a, p + 5, contents[size_t(p + 5)]);
            }
        }
    }
}

} // namespace arraytest
