// Shuffle, multi-dimensional access and destruction over every typed element type.
#include "TypedArraysFixture.h"

namespace arraytest {

TYPED_TEST(TypedArrays, ShuffleIsThePermutationRndDraws)
{
    using V = typename TypeParam::Value;
    const auto& values = this->values;
    std::vector<V> model;
    // The 25 elements cycle through the samples, so values repeat. With five samples each one
    // appears five times, and a counted value must then have six references at the end.
    for (int k = 0; k < 25; ++k) model.push_back(values[size_t(k % int(values.size()))]);
    Owned a(this->Make(-1));
    for (int32_t k = 0; k < int32_t(model.size()); ++k) this->Insert(a, k, model[size_t(k)]);

    srnd(99);
    Call<void>(a->methods->Shuffle, a.get());
    // Seeding again with the same number replays the draws that Shuffle used, so the model has to
    // draw equally often and in the same order.
    srnd(99);
    for (int64_t p = int64_t(model.size()) - 1; p >= 1; --p) {
        // For p = 24 the draw is scaled by 25, giving j from 0 to 24 while rnd() stays below 1; an
        // element may swap with itself.
        const auto j = int64_t(rnd() * double(p + 1));
        std::swap(model[size_t(p)], model[size_t(j)]);
    }
    EXPECT_EQ(this->Contents(a), model);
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
        EXPECT_EQ(Ubound(p, -1), 2);
        EXPECT_EQ(Ubound(p, 1), 2);
        EXPECT_EQ(Ubound(p, 2), 1);
        EXPECT_EQ(BufferLength(p), 6 * TypeParam::kSize);
        Call<void>(p->methods->Set, p.get(), values[1], 2, 1);
        Stored raw[6];
        // Copying the bytes into unsigned integers of the element's width lets one zero check
        // serve floats, pointers and integers alike.
        std::memcpy(raw, p->data, sizeof raw);
        // Bounds 2 and 1 give 3 x 2 elements, and (2, 1) is at 2 + 1 * 3 = 5, so slots 0 to 4 must
        // still be zero.
        for (int k = 0; k < 5; ++k) EXPECT_EQ(raw[k], 0u) << k;
        V got = Call<V>(p->methods->Get, p.get(), 2, 1);
        EXPECT_EQ(got, values[1]);
        Drop(got);
        EXPECT_EQ(Raised([&] { Drop(Call<V>(p->methods->Get, p.get(), 3, 0)); }), "OutOfBoundsException");
        EXPECT_EQ(Raised([&] { Call<void>(p->methods->Set, p.get(), values[2], 0, 2); }), "OutOfBoundsException");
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
        // With extents 2, 3 and 4, (1, 2, 3) falls at 1 + 2 * 2 + 3 * 6 = 23, the last slot, while
        // (1, 0, 0) falls at 1.
        SlotAs<SetFn>(g->methods->Set)(g.get(), values[2], 1, 2, 3);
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
        EXPECT_EQ(Raised([&] { Drop(SlotAs<GetFn>(g->methods->Get)(g.get(), 0, 0, 4)); }), "OutOfBoundsException");
        EXPECT_EQ(g->methods->Insert, nullptr);
        EXPECT_EQ(g->methods->IndexOf, nullptr);
        this->ExpectCounts({{values[2], values[1]}});
    }
    this->ExpectCounts({});
}

} // namespace arraytest
