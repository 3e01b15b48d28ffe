// Redim shapes in one, two and three dimensions: which elements keep their
// indexes, which are zero, which are released.
#include <cstdarg>
#include <cstring>

#include "ArrayTestSupport.h"

using namespace arraytest;

namespace {

using Redim = ArrayTest;

// Copies the whole buffer, including any spare room past the last element, so comparing it also
// checks the allocated size.
std::vector<int32_t> Buffer(RuntimeArray* a)
{
    auto* self = reinterpret_cast<RuntimeArrayObject*>(a);
    std::vector<int32_t> out(size_t(self->bufferLength / 4));
    // An empty array has a nil data pointer, which must not reach memcpy even with a length of
    // zero.
    if (!out.empty()) std::memcpy(out.data(), a->data, out.size() * 4);
    return out;
}

void RedimTo(RuntimeArray* a, const std::vector<int32_t>& b)
{
    using Fn = void (*)(RuntimeArray*, ...);
    switch (b.size()) {
    case 1: Call<void>(a->methods->Redim, a, b[0]); break;
    case 2: SlotAs<Fn>(a->methods->Redim)(a, b[0], b[1]); break;
    case 3: SlotAs<Fn>(a->methods->Redim)(a, b[0], b[1], b[2]); break;
    // FAIL returns from the function at once, which works only in a function returning void.
    default: FAIL();
    }
}

// Writes the contents straight into the buffer, so they are given in buffer order and must not be
// longer than the bounds allow. Empty contents leave the zeros of a new array.
RuntimeArray* MakeInts(const std::vector<int32_t>& bounds, const std::vector<int32_t>& contents)
{
    RuntimeArrayObject* made = nullptr;
    switch (bounds.size()) {
    case 1: made = CreateArray(1, kArrayInt32, bounds[0]); break;
    case 2: made = CreateArray(2, kArrayInt32, bounds[0], bounds[1]); break;
    case 3: made = CreateArray(3, kArrayInt32, bounds[0], bounds[1], bounds[2]); break;
    }
    if (made && !contents.empty()) std::memcpy(made->data, contents.data(), contents.size() * 4);
    return A(made);
}

// The first dimension varies fastest in the buffer, so with bounds {1, 1} element (i, j) lies at i
// + 2 * j. Widening the first bound to 2 changes that to i + 3 * j: the value 3 at (0, 1) moves
// from offset 2 to 3, and offsets 2 and 5 are new zeros.
TEST_F(Redim, Shapes)
{
    struct Case {
        const char* what;
        std::vector<int32_t> bounds;
        std::vector<int32_t> contents;  // buffer order
        std::vector<int32_t> newBounds;
        std::vector<int32_t> expected;  // buffer order
    } cases[] = {
        {"1-D grow", {2}, {1, 2, 3}, {4}, {1, 2, 3, 0, 0}},
        {"1-D shrink", {2}, {1, 2, 3}, {0}, {1}},
        {"1-D empty", {2}, {1, 2, 3}, {-1}, {}},
        {"1-D from empty", {-1}, {}, {1}, {0, 0}},
        {"2-D wider first dimension", {1, 1}, {1, 2, 3, 4}, {2, 1}, {1, 2, 0, 3, 4, 0}},
        {"2-D narrower, longer", {1, 1}, {1, 2, 3, 4}, {0, 2}, {1, 3, 0}},
        {"2-D same bounds", {1, 1}, {1, 2, 3, 4}, {1, 1}, {1, 2, 3, 4}},
        {"2-D empty", {1, 1}, {1, 2, 3, 4}, {1, -1}, {}},
        {"2-D from empty", {-1, 3}, {}, {1, 0}, {0, 0}},
        {"3-D grow every dimension", {1, 0, 1}, {1, 2, 3, 4}, {1, 1, 1}, {1, 2, 0, 0, 3, 4, 0, 0}},
        {"3-D shrink the last", {0, 1, 1}, {1, 2, 3, 4}, {0, 1, 0}, {1, 2}},
        {"3-D empty", {1, 1, 1}, {1, 2, 3, 4, 5, 6, 7, 8}, {-1, 5, 5}, {}},
        {"3-D from empty", {-1, 5, 5}, {}, {1, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Owned a(MakeInts(c.bounds, c.contents));
        RedimTo(a, c.newBounds);
        EXPECT_EQ(Buffer(a), c.expected) << c.what;
        // Bounds are kept as given even when the array is empty: after {-1, 5, 5} the other two
        // dimensions still report 5.
        for (size_t k = 0; k < c.newBounds.size(); ++k) EXPECT_EQ(Ubound(a, int32_t(k) + 1), c.newBounds[k]) << c.what;
        // Redim allocates exactly what the new bounds need, without spare room.
        EXPECT_EQ(BufferLength(a), int32_t(c.expected.size()) * 4) << c.what;
        EXPECT_EQ(a->data == nullptr, c.expected.empty()) << c.what;
        EXPECT_EQ(GrowthStep(a), 16) << c.what;
    }
}

TEST_F(Redim, BoundsBelowMinusOneRaiseAndChangeNothing)
{
    // In {3, -3} and {1, -2, -2} the first bound is fine, so the bounds have to be checked
    // together before anything changes.
    for (const std::vector<int32_t>& bad : std::vector<std::vector<int32_t>>{{-2}, {-2, 5}, {3, -3}, {1, -2, -2}}) {
        std::vector<int32_t> bounds(bad.size(), 1);
        // With bound 1 in each dimension there are two elements per dimension, that is 2, 4 or 8
        // in all, which is 1 shifted by the number of dimensions.
        std::vector<int32_t> contents(size_t(1) << bad.size());
        for (size_t k = 0; k < contents.size(); ++k) contents[k] = int32_t(k) + 1;
        Owned a(MakeInts(bounds, contents));
        EXPECT_EQ(Raised([&] { RedimTo(a, bad); }), "OutOfBoundsException");
        EXPECT_EQ(Buffer(a), contents);
        for (size_t k = 0; k < bounds.size(); ++k) EXPECT_EQ(Ubound(a, int32_t(k) + 1), 1);
    }
}

TEST_F(Redim, TooLargeRaisesOutOfMemoryAndChangesNothing)
{
    Owned a(MakeInts({1, 1}, {1, 2, 3, 4}));
    // 70001 * 70001 elements of 4 bytes come to about 19.6 GB, too much for a 32-bit length. The
    // old buffer must still be in place after the raise.
    EXPECT_EQ(Raised([&] { RedimTo(a, {70000, 70000}); }), "OutOfMemoryException");
    EXPECT_EQ(Buffer(a), (std::vector<int32_t>{1, 2, 3, 4}));
    Owned b(MakeInts({1}, {1, 2}));
    // The bound itself fits, but one more than INT32_MAX elements does not fit in 32 bits.
    EXPECT_EQ(Raised([&] { RedimTo(b, {INT32_MAX}); }), "OutOfMemoryException");
    EXPECT_EQ(Buffer(b), (std::vector<int32_t>{1, 2}));
}

TEST_F(Redim, OneDimensionToItsOwnBoundKeepsInsertRoom)
{
    Owned a(MakeInts({15}, {}));
    // Index 16 is one past a full buffer of 16, so this insert grows it to 32 elements, 15 of them
    // spare.
    Call<void>(a->methods->Insert, a.get(), 16, 7);
    EXPECT_EQ(BufferLength(a), 32 * 4);
    EXPECT_EQ(GrowthStep(a), 32);
    // The array already has this bound, so nothing is reallocated and the spare room and the step
    // stay.
    RedimTo(a, {16});
    EXPECT_EQ(BufferLength(a), 32 * 4);
    EXPECT_EQ(GrowthStep(a), 32);
    // Twenty-one elements would fit in the 32 there are, yet a changed bound trims the buffer to
    // the exact size and resets the step to 16.
    RedimTo(a, {20});
    EXPECT_EQ(BufferLength(a), 21 * 4);
    EXPECT_EQ(GrowthStep(a), 16);
    EXPECT_EQ(Buffer(a)[16], 7);
    // The room past the old elements comes back as zeros.
    for (int32_t k = 17; k <= 20; ++k) EXPECT_EQ(Buffer(a)[size_t(k)], 0);
}

TEST_F(Redim, StringsLeavingAreReleasedAndComeBackEmpty)
{
    std::vector<stringStorage*> s = {Str("a"), Str("b"), Str("c"), Str("d")};
    Owned a(CreateArray(1, kArrayString, 3));
    for (int32_t k = 0; k < 4; ++k) Call<void>(a->methods->Set, a.get(), s[size_t(k)], k);
    RedimTo(a, {1});
    EXPECT_EQ(Refs(s[0]), 2);
    EXPECT_EQ(Refs(s[1]), 2);
    EXPECT_EQ(Refs(s[2]), 1);
    EXPECT_EQ(Refs(s[3]), 1);
    // Growing again must give nil pointers and not the old ones, whose references were already
    // dropped.
    RedimTo(a, {3});
    EXPECT_EQ(static_cast<stringStorage**>(a->data)[2], nullptr);
    EXPECT_EQ(static_cast<stringStorage**>(a->data)[3], nullptr);

    Owned grid(CreateArray(2, kArrayString, 1, 1));
    using SetFn = void (*)(RuntimeArray*, stringStorage*, int32_t, int32_t);
    // Fills the grid in buffer order: a at (0, 0), b at (1, 0), c at (0, 1) and d at (1, 1).
    for (int32_t k = 0; k < 4; ++k) SlotAs<SetFn>(grid->methods->Set)(grid.get(), s[size_t(k)], k % 2, k / 2);
    RedimTo(grid, {0, 2});
    // The new grid keeps first index 0, so a and c stay while b and d leave. String a is held by
    // the test, the first array and the grid, hence 3; d is held by the test alone.
    EXPECT_EQ(Refs(s[0]), 3);
    EXPECT_EQ(Refs(s[1]), 2);
    EXPECT_EQ(Refs(s[2]), 2);
    EXPECT_EQ(Refs(s[3]), 1);
    for (stringStorage* x : s) RuntimeUnlockString(x);
}

TEST_F(Redim, ObjectsLeavingAreReleasedAfterTheArrayIsConsistent)
{
    // Each dying object's destructor reads the array: it sees the new bounds
    // and no element holding a dying object.
    for (const std::vector<int32_t>& to : std::vector<std::vector<int32_t>>{{1}, {-1}}) {
        Owned a(CreateArray(1, kArrayObject, 3));
        for (int32_t k = 0; k < 4; ++k) {
            RuntimeObject* o = NewObject(ThingClass(), k);
            Call<void>(a->methods->Set, a.get(), o, k);
            RuntimeUnlockObject(o);
        }
        std::vector<int32_t> seenBounds;
        bool sawItself = false;
        // Called during Redim for each object that leaves, so it reads the array in the middle of
        // the operation.
        SetThingDestructorHook([&](RuntimeObject* dying) {
            seenBounds.push_back(Ubound(a));
            for (int32_t k = 0; k <= Ubound(a); ++k)
                if (static_cast<RuntimeObject**>(a->data)[k] == dying) sawItself = true;
        });
        const int destroyed = DestroyedThings();
        RedimTo(a, to);
        // Four objects start out and to[0] + 1 stay: bound 1 destroys two, and bound -1 destroys
        // all four.
        EXPECT_EQ(DestroyedThings() - destroyed, 3 - to[0]);
        EXPECT_EQ(seenBounds, std::vector<int32_t>(size_t(3 - to[0]), to[0]));
        EXPECT_FALSE(sawItself);
        // The array may still hold objects here, and the locals the hook writes to are destroyed
        // before it, so the hook has to go first.
        SetThingDestructorHook(nullptr);
    }
}

// An exception from one element's destructor must not cut the Redim short. The remaining releases
// still run, the array keeps its new shape, and the exception reaches the caller afterwards.
TEST_F(Redim, ARaiseFromAReleaseWaitsForTheOtherReleases)
{
    Owned a(CreateArray(2, kArrayObject, 3, 0));
    using SetFn = void (*)(RuntimeArray*, RuntimeObject*, int32_t, int32_t);
    for (int32_t k = 0; k < 4; ++k) {
        RuntimeObject* o = NewObject(ThingClass(), k);
        SlotAs<SetFn>(a->methods->Set)(a.get(), o, k, 0);
        RuntimeUnlockObject(o);
    }
    SetThingDestructorHook([](RuntimeObject* dying) {
        // Object 1 is the first of the three that leave, so objects 2 and 3 are still waiting when
        // it raises.
        if (IdOf(dying) == 1) RaiseNilObjectException();
    });
    const int destroyed = DestroyedThings();
    EXPECT_EQ(Raised([&] { RedimTo(a, {0, 0}); }), "NilObjectException");
    EXPECT_EQ(DestroyedThings() - destroyed, 3);
    EXPECT_EQ(Ubound(a, 1), 0);
    // One element is left, object 0, so the buffer is a single pointer long.
    EXPECT_EQ(BufferLength(a), int32_t(sizeof(void*)));
}

// A cast wrapper does not keep a shape of its own: resizing through it resizes the array it wraps,
// and both then report the bound 5.
TEST_F(Redim, ThroughACastArrayChangesTheWrappedArray)
{
    Owned objects(CreateArray(1, kArrayObject, 1));
    Owned cast(RuntimeCreateArrayCastWrapper(objects, ThingClass()));
    RedimTo(cast, {5});
    EXPECT_EQ(Ubound(objects), 5);
    EXPECT_EQ(Ubound(cast), 5);
}

} // namespace
