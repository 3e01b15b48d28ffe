// Insert and Remove against a model, and Redim, over every typed element type.
#include "TypedArraysFixture.h"

namespace arraytest {

// Applies the same operations to the array and to a std::vector, then compares contents and
// reference counts.
TYPED_TEST(TypedArrays, InsertAndRemoveFollowAModel)
{
    using V = typename TypeParam::Value;
    const auto& values = this->values;
    Owned a(this->Make(-1));
    std::vector<V> model;
    // Positions chosen to hit the front, the back and the middle, and to
    // run through several growths and shrinks.
    for (int step = 0; step < 60; ++step) {
        const V v = values[size_t(step * 7 % int(values.size()))];
        // Steps 0, 1, 2 insert at the front, the back and the middle, and then the cycle repeats.
        const int32_t at = step % 3 == 0 ? 0 : step % 3 == 1 ? int32_t(model.size()) : int32_t(model.size() / 2);
        this->Insert(a, at, v);
        model.insert(model.begin() + at, v);
        // Every fourth step also removes one element, so 45 of the 60 remain. At step 3 the model
        // holds four elements and 15 % 4 removes index 3, the last.
        if (step % 4 == 3) {
            const int32_t gone = int32_t((step * 5) % model.size());
            this->Remove(a, gone);
            model.erase(model.begin() + gone);
        }
        ASSERT_EQ(Ubound(a), int32_t(model.size()) - 1);
        // Only a lower limit, since the buffer may hold spare room while it grows.
        ASSERT_GE(BufferLength(a), int32_t(model.size()) * TypeParam::kSize);
    }
    EXPECT_EQ(this->Contents(a), model);
    this->ExpectCounts({model});

    const std::vector<V> before = model;
    EXPECT_EQ(Raised([&] { this->Insert(a, -1, values[1]); }), "OutOfBoundsException");
    // Inserting at the size is a valid append, so the first bad position is one further. For
    // Remove the size itself is already out of range.
    EXPECT_EQ(Raised([&] { this->Insert(a, int32_t(model.size()) + 1, values[1]); }), "OutOfBoundsException");
    EXPECT_EQ(Raised([&] { this->Remove(a, int32_t(model.size())); }), "OutOfBoundsException");
    EXPECT_EQ(Raised([&] { this->Remove(a, -1); }), "OutOfBoundsException");
    EXPECT_EQ(this->Contents(a), before);
    this->ExpectCounts({before});

    while (!model.empty()) {
        this->Remove(a, 0);
        model.erase(model.begin());
    }
    EXPECT_EQ(Ubound(a), -1);
    EXPECT_EQ(BufferLength(a), 0);
    // Removing the last element must free the buffer, not just empty it.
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

    // The argument is an upper bound: n + 2 means n + 3 elements, the added ones zero. Unlike
    // Insert, Redim is expected to leave no spare room.
    redim(n + 2);
    std::vector<V> expected = values;
    expected.resize(size_t(n + 3), V());
    EXPECT_EQ(this->Contents(a), expected);
    this->ExpectCounts({expected});
    EXPECT_EQ(BufferLength(a), (n + 3) * TypeParam::kSize);

    redim(1);
    expected.resize(2);
    EXPECT_EQ(this->Contents(a), expected);
    this->ExpectCounts({expected});

    // -1 is the valid bound of an empty array, which makes -2 the first one refused.
    EXPECT_EQ(Raised([&] { redim(-2); }), "OutOfBoundsException");
    EXPECT_EQ(this->Contents(a), expected);

    // Indexes 2 and 3 held values before the shrink and must come back as zero.
    redim(3);
    expected.resize(4, V());
    EXPECT_EQ(this->Contents(a), expected);

    redim(-1);
    EXPECT_EQ(Ubound(a), -1);
    EXPECT_EQ(a->data, nullptr);
    EXPECT_EQ(BufferLength(a), 0);
    this->ExpectCounts({});
}

} // namespace arraytest
