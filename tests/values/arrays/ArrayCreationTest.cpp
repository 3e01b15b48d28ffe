// Creation, bounds, references, destruction and the direct-access entry points.
#include <ombrix/numbers.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "ArrayTestSupport.h"

using namespace arraytest;

namespace {

using Creation = ArrayTest;

// A bound is the last index, so a dimension of bound n holds n + 1 elements and -1 makes it empty.
// Bounds {2, 3} of Double give 3 * 4 = 12 elements of 8 bytes, and {3, -1} gives 4 * 0 = 0
// elements. An array of zero dimensions still holds one element, hence 8 bytes for Int64.
TEST_F(Creation, ShapesOfNewArrays)
{
    struct Case {
        int32_t dimensions;
        int32_t type;
        std::vector<int32_t> bounds;
        // Counted in bytes, not elements. A String element is a pointer, so that row depends on
        // the platform's pointer size.
        int32_t bufferLength;
    } cases[] = {
        {1, kArrayInt32, {-1}, 0},
        {1, kArrayString, {4}, 5 * int32_t(sizeof(void*))},
        {2, kArrayDouble, {2, 3}, 12 * 8},
        {2, kArrayInt32, {3, -1}, 0},
        {3, kArrayInt16, {1, 2, 3}, 24 * 2},
        {0, kArrayInt64, {}, 8},
    };
    for (const Case& c : cases) {
        RuntimeArrayObject* made = nullptr;
        // The bounds are passed as separate arguments, so a vector can't be handed over and each
        // number of bounds needs its own call.
        switch (c.bounds.size()) {
        case 0: made = CreateArray(c.dimensions, c.type); break;
        case 1: made = CreateArray(c.dimensions, c.type, c.bounds[0]); break;
        case 2: made = CreateArray(c.dimensions, c.type, c.bounds[0], c.bounds[1]); break;
        case 3: made = CreateArray(c.dimensions, c.type, c.bounds[0], c.bounds[1], c.bounds[2]); break;
        }
        Owned a(made);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->dimensions, c.dimensions);
        EXPECT_EQ(made->bufferLength, c.bufferLength) << c.type;
        // An array without elements has no buffer at all, so a nil data pointer and a length of 0
        // must go together.
        EXPECT_EQ(made->data == nullptr, c.bufferLength == 0);
        // Dimension -1 asks for the number of dimensions. Real dimensions count from 1, which is
        // why the loop below passes k + 1.
        EXPECT_EQ(Ubound(a, -1), c.dimensions);
        for (size_t k = 0; k < c.bounds.size(); ++k) EXPECT_EQ(Ubound(a, int32_t(k) + 1), c.bounds[k]);
        if (made->data) {
            // New elements must be zero in each byte; for the String row that means nil pointers,
            // which later releases can skip.
            std::vector<unsigned char> zero(size_t(c.bufferLength), 0);
            EXPECT_EQ(std::memcmp(made->data, zero.data(), zero.size()), 0);
        }
    }
}

// The method table depends on the number of dimensions and on the element type. A slot that makes
// no sense for a shape is nil rather than a function that raises, so code calling through the
// table has to know the shape first.
TEST_F(Creation, TablesByDimensionCount)
{
    Owned one(CreateArray(1, kArrayInt32, 0));
    Owned two(CreateArray(2, kArrayInt32, 0, 0));
    Owned three(CreateArray(3, kArrayInt32, 0, 0, 0));
    EXPECT_NE(one->methods, two->methods);
    EXPECT_NE(two->methods, three->methods);
    for (RuntimeArray* a : {two.get(), three.get()}) {
        EXPECT_NE(a->methods->Get, nullptr);
        EXPECT_NE(a->methods->Set, nullptr);
        EXPECT_NE(a->methods->Redim, nullptr);
        EXPECT_NE(a->methods->Shuffle, nullptr);
        EXPECT_EQ(a->methods->Insert, nullptr);
        EXPECT_EQ(a->methods->Remove, nullptr);
        EXPECT_EQ(a->methods->Sort, nullptr);
        EXPECT_EQ(a->methods->SortWith, nullptr);
        EXPECT_EQ(a->methods->IndexOf, nullptr);
    }
    // Objects have no order of their own, so even the one-dimensional table leaves both sort slots
    // nil while IndexOf stays available.
    Owned objects(CreateArray(1, kArrayObject, 0));
    EXPECT_EQ(objects->methods->Sort, nullptr);
    EXPECT_EQ(objects->methods->SortWith, nullptr);
    EXPECT_NE(objects->methods->IndexOf, nullptr);
}

TEST_F(Creation, BadRequestsRaiseAndMakeNothing)
{
    // Taken before the first request, so that an array left behind by a failed creation shows up
    // as a higher count.
    const int32_t live = CountAllocatedObjects();
    struct Case {
        const char* what;
        std::function<RuntimeArrayObject*()> make;
        // The two memory rows fail on size: 100001 * 100001 doubles need about 80 GB, far more
        // than a 32-bit length can state, and INT32_MAX + 1 elements overflow the element count
        // itself.
        const char* raised;
    } cases[] = {
        {"structure type", [] { return CreateArray(1, kArrayStructure, 3); }, "TypeMismatchException"},
        {"unknown type", [] { return CreateArray(1, 17, 3); }, "TypeMismatchException"},
        {"negative type", [] { return CreateArray(1, -1, 3); }, "TypeMismatchException"},
        {"bound below -1", [] { return CreateArray(2, kArrayInt32, 3, -2); }, "OutOfBoundsException"},
        {"negative dimensions", [] { return CreateArray(-1, kArrayInt32); }, "OutOfBoundsException"},
        {"too large", [] { return CreateArray(2, kArrayDouble, 100000, 100000); }, "OutOfMemoryException"},
        {"bound overflows", [] { return CreateArray(1, kArrayUInt8, INT32_MAX); }, "OutOfMemoryException"},
    };
    for (const Case& c : cases) {
        // A non-nil start value makes the nil check below meaningful: it passes only if the
        // unhandled call really returned and stored its result.
        RuntimeArrayObject* made = reinterpret_cast<RuntimeArrayObject*>(1);
        EXPECT_EQ(Raised([&] { made = c.make(); }), c.raised) << c.what;
        EXPECT_EQ(CountAllocatedObjects(), live) << c.what;
        // Without a handler the raise returns, and the result is nil.
        EXPECT_EQ(RaisedUnhandled([&] { made = c.make(); }), std::vector<std::string>{c.raised});
        EXPECT_EQ(made, nullptr) << c.what;
        EXPECT_EQ(CountAllocatedObjects(), live) << c.what;
    }
}

// For bounds (2, 3) the plain entry gives the first dimension's bound, 2. Asking for dimension -1
// gives 2 as well, but there it is the number of dimensions.
TEST_F(Creation, UboundEntries)
{
    Owned a(CreateArray(2, kArrayDouble, 2, 3));
    EXPECT_EQ(RuntimeUBound(a), 2);
    EXPECT_EQ(RuntimeUBound2Param(a, -1), 2);
    EXPECT_EQ(RuntimeUBound2Param(a, 2), 3);
    // With two dimensions the valid arguments are -1, 1 and 2. These three lie just outside them:
    // 0 between the valid ones, 3 above and -2 below.
    for (int32_t bad : {0, 3, -2}) {
        EXPECT_EQ(Raised([&] { RuntimeUBound2Param(a, bad); }), "OutOfBoundsException") << bad;
        // Starts at 0 so that the -1 checked below must come from the call that raised and then
        // returned.
        int32_t result = 0;
        EXPECT_EQ(RaisedUnhandled([&] { result = RuntimeUBound2Param(a, bad); }).size(), 1u);
        EXPECT_EQ(result, -1);
    }
    int32_t result = 0;
    // A nil array raises a different exception from a bad dimension, yet both give -1 when no
    // handler takes the raise.
    EXPECT_EQ(RaisedUnhandled([&] { result = RuntimeUBound(nullptr); }),
              std::vector<std::string>{"NilObjectException"});
    EXPECT_EQ(result, -1);
    EXPECT_EQ(RaisedUnhandled([&] { result = RuntimeUBound2Param(nullptr, 1); }),
              std::vector<std::string>{"NilObjectException"});
    EXPECT_EQ(result, -1);
    EXPECT_FALSE(IsArray(nullptr));
    // A live object that isn't an array shows that IsArray looks at what the object is and not
    // just whether the pointer is nil.
    RuntimeObject* thing = NewObject(ThingClass());
    EXPECT_FALSE(IsArray(thing));
    RuntimeUnlockObject(thing);
}

// A new array starts with one reference, owned by its creator. The counts are followed by hand
// here, without Owned, so each lock needs its matching unlock before the final object count can
// return to the start.
TEST_F(Creation, ReferencesAndDestruction)
{
    const int32_t live = CountAllocatedObjects();
    RuntimeArray* a = A(CreateArray(1, kArrayInt32, 3));
    RuntimeArray* b = A(CreateArray(1, kArrayInt32, 3));
    EXPECT_EQ(CountAllocatedObjects(), live + 2);
    RuntimeLockArray(a);
    EXPECT_EQ(a->header.refCount, 2);
    // Locks the first argument and unlocks the second. With the same array in both places the
    // count ends where it began, at 2.
    RuntimeLockUnlockArrays(a, a);
    EXPECT_EQ(a->header.refCount, 2);
    // Moves one reference from a to b: b goes from 1 to 2 and a from 2 to 1, so b needs two
    // unlocks below and a needs one.
    RuntimeLockUnlockArrays(b, a);
    EXPECT_EQ(a->header.refCount, 1);
    EXPECT_EQ(b->header.refCount, 2);
    // Nil is accepted by the three reference calls and does nothing.
    RuntimeLockArray(nullptr);
    RuntimeUnlockArray(nullptr);
    RuntimeLockUnlockArrays(nullptr, nullptr);
    RuntimeUnlockArray(b);
    RuntimeUnlockArray(b);
    RuntimeUnlockArray(a);
    EXPECT_EQ(CountAllocatedObjects(), live);
}

TEST_F(Creation, DestroyingCountedArraysDropsEachReferenceOnce)
{
    stringStorage* x = Str("x");
    stringStorage* y = Str("y");
    // Bound 2 gives three slots, and index 1 is never set, so destruction also meets a nil element
    // between two strings.
    RuntimeArray* strings = A(CreateArray(1, kArrayString, 2));
    Call<void>(strings->methods->Set, strings, x, 0);
    Call<void>(strings->methods->Set, strings, y, 2);
    // One reference belongs to the test and one to the array, since Set takes its own.
    EXPECT_EQ(Refs(x), 2);
    RuntimeUnlockArray(strings);
    EXPECT_EQ(Refs(x), 1);
    EXPECT_EQ(Refs(y), 1);

    const int destroyed = DestroyedThings();
    RuntimeObject* kept = NewObject(ThingClass(), 1);
    RuntimeArray* objects = A(CreateArray(2, kArrayObject, 1, 1));
    Call<void>(objects->methods->Set, objects, kept, 0, 1);
    // The same object sits in two slots, so the array holds two references to it and must drop
    // both: the count goes from 3 back to 1.
    Call<void>(objects->methods->Set, objects, kept, 1, 1);
    RuntimeObject* owned = NewObject(ThingClass(), 2);
    Call<void>(objects->methods->Set, objects, owned, 1, 0);
    // Gives up the test's reference, which leaves the array as the last holder. Destroying the
    // array then destroys this object, the one counted below, while the kept object survives.
    RuntimeUnlockObject(owned);
    RuntimeUnlockArray(objects);
    EXPECT_EQ(Refs(kept), 1);
    EXPECT_EQ(DestroyedThings(), destroyed + 1);
    RuntimeUnlockObject(kept);
    RuntimeUnlockString(x);
    RuntimeUnlockString(y);
}

// Releasing an element can run a destructor that looks at the array being destroyed. The array
// must therefore detach its buffer and report bound -1 before it releases the first element.
TEST_F(Creation, ElementsReleasedByDestructionSeeAnEmptyArray)
{
    RuntimeArray* a = A(CreateArray(1, kArrayObject, 2));
    for (int32_t k = 0; k < 3; ++k) {
        RuntimeObject* o = NewObject(ThingClass(), k);
        Call<void>(a->methods->Set, a, o, k);
        // After this the array holds the last reference, so the objects die during the array's own
        // destruction and not earlier.
        RuntimeUnlockObject(o);
    }
    std::vector<int32_t> bounds;
    // Runs once per dying object, inside the unlock of the array below, and uses the raw pointer
    // while the array is going away.
    SetThingDestructorHook([&](RuntimeObject*) {
        bounds.push_back(Ubound(a));
        EXPECT_EQ(a->data, nullptr);
    });
    const int destroyed = DestroyedThings();
    RuntimeUnlockArray(a);
    // The hook refers to a local vector, so it has to be removed before the test ends.
    SetThingDestructorHook(nullptr);
    EXPECT_EQ(DestroyedThings() - destroyed, 3);
    EXPECT_EQ(bounds, (std::vector<int32_t>{-1, -1, -1}));
}

TEST_F(Creation, SingleDimensionShortcutAndAppend)
{
    // Takes the element type first and then the bound; -1 starts the array empty, so the first
    // append lands at index 0.
    Owned a(RuntimeArrayCreateSingleDimBoundedArray(kArrayInt32, -1));
    RuntimeIntArrayAppend(a, 42);
    EXPECT_EQ(Ubound(a), 0);
    EXPECT_EQ(RuntimeDirectReadIntArray(a, 0), 42);
    RuntimeIntArrayAppend(a, 43);
    EXPECT_EQ(RuntimeDirectReadIntArray(a, 1), 43);
    EXPECT_EQ(RaisedUnhandled([] { RuntimeIntArrayAppend(nullptr, 1); }),
              std::vector<std::string>{"NilObjectException"});

    // Appending in place and appending that grows the buffer keep every value.
    Owned b(RuntimeArrayCreateSingleDimBoundedArray(kArrayInt32, -1));
    // Values are k * 3 rather than k, so the last one is 2997 at index 999 and an index returned
    // in place of a value would be noticed.
    for (int32_t k = 0; k < 1000; ++k) RuntimeIntArrayAppend(b, k * 3);
    EXPECT_EQ(Ubound(b), 999);
    for (int32_t k = 0; k < 1000; ++k) ASSERT_EQ(RuntimeDirectReadIntArray(b, k), k * 3) << k;
}

// Append takes a value in place when an Int32 array has room and goes
// through the table otherwise: both give what Insert after the last element
// gives, for every integer family, from an empty array, from one made with
// elements and from one shrunk by Redim (room left over).
TEST_F(Creation, AppendMatchesInsertAfterTheLast)
{
    struct Case {
        int32_t type;
        int32_t ubound;
        int32_t redimTo; // -2: no Redim
    } cases[] = {
        {kArrayInt32, -1, -2}, {kArrayInt32, 0, -2},   {kArrayInt32, 40, 3},  {kArrayInt32, 40, -1},
        {kArrayUInt8, -1, -2}, {kArrayInt16, 5, -2},   {kArrayUInt32, 9, 2},  {kArrayBoolean, -1, -2},
        {kArrayInt8, 3, 0},    {kArrayColor, -1, -2},
    };
    // Chosen around the edges of the narrower types: 255 and 256 for one byte unsigned, -129 just
    // below the signed byte, 70000 beyond 16 bits. Both ways of adding must narrow them alike.
    const int32_t values[] = {0, 1, -1, 255, 256, -129, 70000, INT32_MIN, INT32_MAX};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " ubound " << c.ubound << " redim " << c.redimTo);
        Owned appended(CreateArray(1, c.type, c.ubound));
        Owned inserted(CreateArray(1, c.type, c.ubound));
        if (c.redimTo != -2) {
            // Applied to both arrays, so that they still start from the same state.
            Call<void>(appended->methods->Redim, appended.get(), c.redimTo);
            Call<void>(inserted->methods->Redim, inserted.get(), c.redimTo);
        }
        // Thirty rounds of nine values add 270 elements, enough to force the buffers to grow
        // several times.
        for (int round = 0; round < 30; ++round) {
            for (int32_t v : values) {
                RuntimeIntArrayAppend(appended, v);
                // One past the last index is the highest position Insert accepts, and inserting
                // there appends.
                Call<void>(inserted->methods->Insert, inserted.get(), Ubound(inserted) + 1, v);
            }
        }
        // Stops the test on a mismatch, because the loop below uses the second array's bound to
        // index the first one too.
        ASSERT_EQ(Ubound(appended), Ubound(inserted));
        for (int32_t k = 0; k <= Ubound(inserted); ++k)
            ASSERT_EQ(RuntimeDirectReadIntArray(appended, k), RuntimeDirectReadIntArray(inserted, k)) << k;
    }
}

// The direct entry points are thin: they hand out or call the array's own slots, so bounds checks
// and reference counts must come out the same as through the table.
TEST_F(Creation, DirectAccessForwardsThroughTheTable)
{
    Owned ints(CreateArray(1, kArrayInt32, 1));
    EXPECT_EQ(RuntimeArrayDirectGetGetProc(ints), ints->methods->Get);
    EXPECT_EQ(RuntimeArrayDirectGetSetProc(ints), ints->methods->Set);
    EXPECT_EQ(RuntimeArrayDirectGetInsertProc(ints), ints->methods->Insert);
    EXPECT_EQ(Raised([&] { RuntimeDirectReadIntArray(ints, 2); }), "OutOfBoundsException");

    stringStorage* s = Str("word");
    Owned strings(CreateArray(1, kArrayString, 0));
    Call<void>(strings->methods->Set, strings.get(), s, 0);
    stringStorage* read = RuntimeDirectReadStringArray(strings, 0);
    EXPECT_EQ(read, s);
    // The test, the array and the value just read hold one reference each. A read returns a
    // reference of its own, which the caller must release.
    EXPECT_EQ(Refs(s), 3);
    RuntimeUnlockString(read);

    RuntimeObject* thing = NewObject(ThingClass());
    Owned objects(CreateArray(1, kArrayObject, 0));
    // The order here is index and then value, whereas the table's Set takes the value first.
    RuntimeDirectWriteObjectArray(objects, 0, thing);
    EXPECT_EQ(Refs(thing), 2);
    RuntimeObject* got = RuntimeDirectReadObjectArray(objects, 0);
    EXPECT_EQ(got, thing);
    EXPECT_EQ(Refs(thing), 3);
    RuntimeUnlockObject(got);
    RuntimeUnlockObject(thing);
    RuntimeUnlockString(s);
}

// The direct entry points call the array's slots through the function type
// of their element type with one index: an array of another element type or
// of more dimensions is refused before the call (it used to crash).
TEST_F(Creation, DirectAccessRefusesArraysOfAnotherShape)
{
    stringStorage* name = Str("Pair");
    Owned ints(CreateArray(1, kArrayInt32, 1));
    Owned bytes(CreateArray(1, kArrayUInt8, 1));
    Owned doubles(CreateArray(1, kArrayDouble, 1));
    Owned longs(CreateArray(1, kArrayInt64, 1));
    Owned strings(CreateArray(1, kArrayString, 1));
    Owned objects(CreateArray(1, kArrayObject, 1));
    Owned grid(CreateArray(2, kArrayInt32, 1, 1));
    Owned pairs(RuntimeCreateStructureArray(name, 1, 6, 1));
    Owned pairGrid(RuntimeCreateStructureArray(name, 2, 6, 1, 1));
    RuntimeUnlockString(name);
    // Has as many bytes as the 6 passed when the structure arrays were made, so it can serve as
    // source and destination for one element.
    unsigned char element[6] = {};
    struct Case {
        const char* entry;
        RuntimeArray* array;
        std::function<void(RuntimeArray*)> call;
    };
    const auto readInt = [](RuntimeArray* a) { RuntimeDirectReadIntArray(a, 0); };
    // A successful read would return a reference, so it is released here; when the read raises
    // into a handler, the unlock is not reached.
    const auto readString = [](RuntimeArray* a) { RuntimeUnlockString(RuntimeDirectReadStringArray(a, 0)); };
    const auto readObject = [](RuntimeArray* a) { RuntimeUnlockObject(RuntimeDirectReadObjectArray(a, 0)); };
    const auto readStructure = [&](RuntimeArray* a) { RuntimeDirectReadStructureArray(a, 0, element); };
    // Writes nil, so no object reference has to be looked after, whatever the call does.
    const auto writeObject = [](RuntimeArray* a) { RuntimeDirectWriteObjectArray(a, 0, nullptr); };
    const auto writeStructure = [&](RuntimeArray* a) { RuntimeDirectWriteStructureArray(a, 0, element); };
    const auto append = [](RuntimeArray* a) { RuntimeIntArrayAppend(a, 1); };
    const Case cases[] = {
        {"ReadInt of Double", doubles, readInt},          {"ReadInt of Int64", longs, readInt},
        {"ReadInt of String", strings, readInt},          {"ReadInt of two dimensions", grid, readInt},
        {"ReadInt of Structure", pairs, readInt},         {"ReadString of Int32", ints, readString},
        {"ReadString of Object", objects, readString},    {"ReadObject of String", strings, readObject},
        {"ReadObject of Double", doubles, readObject},    {"ReadStructure of Int32", ints, readStructure},
        {"ReadStructure of two dimensions", pairGrid, readStructure},
        {"WriteObject of String", strings, writeObject},  {"WriteStructure of Double", doubles, writeStructure},
        {"Append of String", strings, append},            {"Append of Double", doubles, append},
        {"Append of two dimensions", grid, append},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(Raised([&] { c.call(c.array); }), "TypeMismatchException");
    }
    // Nil must be tested before the shape, since there is no array to take a type from: the
    // exception is NilObjectException and not TypeMismatchException.
    for (const auto& call : {std::function<void(RuntimeArray*)>(readInt), std::function<void(RuntimeArray*)>(readString),
                             std::function<void(RuntimeArray*)>(readObject),
                             std::function<void(RuntimeArray*)>(writeObject),
                             std::function<void(RuntimeArray*)>(writeStructure)})
        EXPECT_EQ(Raised([&] { call(nullptr); }), "NilObjectException");
    EXPECT_EQ(Raised([] { RuntimeArrayDirectGetGetProc(nullptr); }), "NilObjectException");
    EXPECT_EQ(Raised([] { RuntimeArrayDirectGetSetProc(nullptr); }), "NilObjectException");
    EXPECT_EQ(Raised([] { RuntimeArrayDirectGetInsertProc(nullptr); }), "NilObjectException");

    // The small integer families give and take 32-bit values: they pass.
    Call<void>(bytes->methods->Set, bytes.get(), 200, 1);
    // The value comes back as 200 and not as -56, so the byte is widened without a sign.
    EXPECT_EQ(RuntimeDirectReadIntArray(bytes, 1), 200);
    RuntimeIntArrayAppend(bytes, 7);
    EXPECT_EQ(RuntimeDirectReadIntArray(bytes, 2), 7);
}

TEST_F(Creation, ExceptionStacksAreStringArrays)
{
    RuntimeObject* caught = nullptr;
    OMBRIX_TRY { RaiseOutOfBoundsException(); }
    // Takes the exception out of the handler's object, so it outlives the block and the test must
    // unlock it at the end.
    OMBRIX_CATCH(e) { caught = e.release(); }
    ASSERT_NE(caught, nullptr);
    auto* stack = reinterpret_cast<RuntimeArray*>(reinterpret_cast<RuntimeExceptionObject*>(caught)->Stack);
    ASSERT_TRUE(IsArray(&stack->header));
    EXPECT_EQ(Call<int32_t>(stack->methods->ElementType, stack), kArrayString);
    EXPECT_EQ(Ubound(stack, -1), 1);
    // Guards the direct read of element 0 below, which goes to the buffer without a bounds check.
    ASSERT_GE(Ubound(stack), 0);
    // The innermost frame comes first in the stack, here the function that raised.
    EXPECT_EQ(Text(static_cast<stringStorage**>(stack->data)[0]), "RaiseExceptionClass");
    RuntimeUnlockObject(caught);
}

} // namespace
