// Creation of every typed element type, and element access with reference counts.
#include "TypedArraysFixture.h"

namespace arraytest {

TYPED_TEST(TypedArrays, CreationGivesZeroElementsAndTheFamilyTable)
{
    using F = TypeParam;
    Owned a(this->Make(4));
    EXPECT_TRUE(IsArray(&a->header));
    EXPECT_EQ(a->header.refCount, 1);
    EXPECT_EQ(Ubound(a), 4);
    EXPECT_EQ(Ubound(a, -1), 1);
    EXPECT_EQ(BufferLength(a), 5 * F::kSize);
    EXPECT_EQ(GrowthStep(a), 16);
    EXPECT_EQ(Call<int32_t>(a->methods->ElementType, a.get()), F::kCode);
    EXPECT_EQ(Call<int32_t>(a->methods->ElementSize, a.get()), F::kSize);
    EXPECT_EQ(a->methods->LockElement != nullptr, F::kCounted);
    EXPECT_EQ(a->methods->UnlockElement != nullptr, F::kCounted);
    EXPECT_EQ(a->methods->Sort != nullptr, F::kOrdered);
    EXPECT_EQ(a->methods->SortWith != nullptr, F::kOrdered);
    EXPECT_EQ(a->methods->ElementObjectType, nullptr);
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
    this->ExpectCounts({values});

    // A read hands out a reference of its own.
    V last = Call<V>(a->methods->Get, a.get(), n - 1);
    EXPECT_EQ(last, values.back());
    if constexpr (TypeParam::kCounted) {
        EXPECT_EQ(RefsOf(last), 3);
    }
    Drop(last);

    // Storing an element's own value, then overwriting it with another.
    this->Write(a, 1, values[1]);
    this->ExpectCounts({values});
    this->Write(a, 1, values[2]);
    std::vector<V> expected = values;
    expected[1] = values[2];
    EXPECT_EQ(this->Contents(a), expected);
    this->ExpectCounts({expected});

    // The unchecked forms address the same elements.
    EXPECT_EQ(Call<V>(a->methods->GetFast, a.get(), 0), values[0]);
    Drop(values[0]);
    Call<void>(a->methods->SetFast, a.get(), values[0], 1);
    expected[1] = values[0];
    EXPECT_EQ(this->Contents(a), expected);
    this->ExpectCounts({expected});

    // Out of range: raised, nothing stored, no count touched.
    for (int32_t bad : {-1, n, INT32_MIN}) {
        EXPECT_EQ(Raised([&] { this->Read(a, bad); }), "OutOfBoundsException") << bad;
        EXPECT_EQ(Raised([&] { this->Write(a, bad, values.back()); }), "OutOfBoundsException") << bad;
    }
    EXPECT_EQ(this->Contents(a), expected);
    this->ExpectCounts({expected});
}

} // namespace arraytest
