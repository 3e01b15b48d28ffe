// Cast arrays (an Object array seen as an array of a class) and structure arrays.
#include <cstdarg>
#include <cstring>
#include <set>

#include "ArrayTestSupport.h"

using namespace arraytest;

namespace {

using CastArray = ArrayTest;
using StructureArray = ArrayTest;

// Makes a one-dimensional Object array of count distinct objects and passes its single reference
// to the caller.
RuntimeArray* Things(int32_t count)
{
    RuntimeArray* a = A(CreateArray(1, kArrayObject, count - 1));
    for (int32_t k = 0; k < count; ++k) {
        RuntimeObject* o = NewObject(ThingClass(), k);
        Call<void>(a->methods->Set, a, o, k);
        // Set took a reference for the element, so the creation reference is given back and the
        // array is left as the sole owner.
        RuntimeUnlockObject(o);
    }
    return a;
}

TEST_F(CastArray, CreationReturnsTheArrayOrAWrapperWithOneNewReference)
{
    EXPECT_EQ(RuntimeCreateArrayCastWrapper(nullptr, ThingClass()), nullptr);
    Owned objects(Things(2));
    // A null class asks for no cast: the same array comes back with one more reference, which the
    // caller must release like that of a real wrapper.
    RuntimeArray* same = RuntimeCreateArrayCastWrapper(objects, nullptr);
    EXPECT_EQ(same, objects.get());
    EXPECT_EQ(objects->header.refCount, 2);
    RuntimeUnlockArray(same);

    Owned cast(RuntimeCreateArrayCastWrapper(objects, ThingClass()));
    EXPECT_NE(cast.get(), objects.get());
    EXPECT_TRUE(IsArray(&cast->header));
    // One reference belongs to the test and the other to the wrapper, which holds the array it
    // wraps.
    EXPECT_EQ(objects->header.refCount, 2);
    // Casting a wrapper does not wrap it again or change its class. The same wrapper returns with
    // an added reference, and the element class read below is still ThingClass.
    RuntimeArray* again = RuntimeCreateArrayCastWrapper(cast, OtherClass());
    EXPECT_EQ(again, cast.get());
    EXPECT_EQ(cast->header.refCount, 2);
    RuntimeUnlockArray(again);

    EXPECT_EQ(Call<int32_t>(cast->methods->ElementType, cast.get()), kArrayObject);
    EXPECT_EQ(Call<int32_t>(cast->methods->ElementSize, cast.get()), int32_t(sizeof(void*)));
    EXPECT_EQ(Call<RuntimeClass*>(cast->methods->ElementObjectType, cast.get()), ThingClass());
    // The bound comes from the wrapped array, which has two elements.
    EXPECT_EQ(Ubound(cast), 1);
}

TEST_F(CastArray, OnlyObjectArraysCanBeCast)
{
    Owned ints(CreateArray(1, kArrayInt32, 3));
    // Starts out non-null so that the null checked below must have come from the failed call.
    RuntimeArray* result = ints.get();
    EXPECT_EQ(RaisedUnhandled([&] { result = RuntimeCreateArrayCastWrapper(ints, ThingClass()); }),
              std::vector<std::string>{"IllegalCastException"});
    EXPECT_EQ(result, nullptr);
    // The refused cast must not leave a reference behind on the array.
    EXPECT_EQ(ints->header.refCount, 1);
}

TEST_F(CastArray, StoresAreCheckedReadsAreNot)
{
    Owned objects(Things(2));
    Owned cast(RuntimeCreateArrayCastWrapper(objects, ThingClass()));
    RuntimeObject* sub = NewObject(SubThingClass(), 7);
    RuntimeObject* other = NewObject(OtherClass(), 8);
    // Reads the buffer directly, which borrows the pointer and leaves the reference count alone.
    RuntimeObject* before = static_cast<RuntimeObject**>(objects->data)[1];

    EXPECT_EQ(Raised([&] { Call<void>(cast->methods->Set, cast.get(), other, 1); }), "IllegalCastException");
    // On a cast array SetFast checks the class just as Set does.
    EXPECT_EQ(Raised([&] { Call<void>(cast->methods->SetFast, cast.get(), other, 1); }), "IllegalCastException");
    EXPECT_EQ(Raised([&] { Call<void>(cast->methods->Insert, cast.get(), 0, other); }), "IllegalCastException");
    EXPECT_EQ(static_cast<RuntimeObject**>(objects->data)[1], before);
    EXPECT_EQ(Ubound(objects), 1);
    // None of the three refused stores may keep a reference to the object.
    EXPECT_EQ(Refs(other), 1);

    Call<void>(cast->methods->Set, cast.get(), sub, 1);
    // Null passes the class check and clears element 0, releasing the object that was there.
    Call<void>(cast->methods->Set, cast.get(), static_cast<RuntimeObject*>(nullptr), 0);
    Call<void>(cast->methods->Insert, cast.get(), 2, sub);
    EXPECT_EQ(static_cast<RuntimeObject**>(objects->data)[1], sub);
    EXPECT_EQ(static_cast<RuntimeObject**>(objects->data)[0], nullptr);
    // One reference is the test's, one belongs to element 1 and one to element 2, added by Insert
    // through the wrapper.
    EXPECT_EQ(Refs(sub), 3);

    // What is already in the wrapped array reads back unchecked.
    Call<void>(objects->methods->Set, objects.get(), other, 0);
    // An object of an unrelated class was put in through the original array, and the wrapper hands
    // it out without raising. Code reading from a cast array can therefore meet objects outside
    // its class.
    RuntimeObject* read = Call<RuntimeObject*>(cast->methods->Get, cast.get(), 0);
    EXPECT_EQ(read, other);
    RuntimeUnlockObject(read);
    // Elements 1 and 2 both hold this object, and the first match is reported.
    EXPECT_EQ(Call<int32_t>(cast->methods->IndexOf, cast.get(), sub, 0), 1);
    Call<void>(cast->methods->Remove, cast.get(), 1);
    // Remove released the reference of element 1, leaving those of the test and the element that
    // moved down into its place.
    EXPECT_EQ(Refs(sub), 2);
    RuntimeUnlockObject(sub);
    RuntimeUnlockObject(other);
}

TEST_F(CastArray, MultiDimensionalCastsForwardAndRefuseWhatTheyLack)
{
    Owned planar(CreateArray(2, kArrayObject, 1, 1));
    Owned cast(RuntimeCreateArrayCastWrapper(planar, ThingClass()));
    RuntimeObject* thing = NewObject(ThingClass(), 1);
    using SetPlanar = void (*)(RuntimeArray*, RuntimeObject*, int32_t, int32_t);
    SlotAs<SetPlanar>(cast->methods->Set)(cast.get(), thing, 1, 1);
    // Bounds 1 and 1 give 2 x 2 elements, so (1, 1) is at 1 + 1 * 2 = 3.
    EXPECT_EQ(static_cast<RuntimeObject**>(planar->data)[3], thing);
    SlotAs<void (*)(RuntimeArray*, ...)>(cast->methods->Redim)(cast.get(), 2, 1);
    EXPECT_EQ(Ubound(planar, 1), 2);
    // Redim keeps elements by their indices, not their slots: with three in the first dimension,
    // (1, 1) moves to 1 + 1 * 3 = 4.
    EXPECT_EQ(static_cast<RuntimeObject**>(planar->data)[4], thing);
    // The wrapper fills these slots even when the wrapped array cannot serve them, and answers
    // with an exception: OutOfBoundsException for Insert, Remove and IndexOf,
    // TypeMismatchException for the two sorts.
    EXPECT_EQ(Raised([&] { Call<void>(cast->methods->Insert, cast.get(), 0, thing); }), "OutOfBoundsException");
    EXPECT_EQ(Raised([&] { Call<void>(cast->methods->Remove, cast.get(), 0); }), "OutOfBoundsException");
    EXPECT_EQ(Raised([&] { Call<int32_t>(cast->methods->IndexOf, cast.get(), thing, 0); }), "OutOfBoundsException");
    EXPECT_EQ(Raised([&] { Call<void>(cast->methods->Sort, cast.get()); }), "TypeMismatchException");
    EXPECT_EQ(Raised([&] {
                  SlotAs<void (*)(RuntimeArray*, ...)>(cast->methods->SortWith)(cast.get(),
                                                                                 static_cast<RuntimeArray*>(nullptr));
              }),
              "TypeMismatchException");

    Owned cube(CreateArray(3, kArrayObject, 1, 1, 1));
    Owned cubeCast(RuntimeCreateArrayCastWrapper(cube, ThingClass()));
    using SetGeneral = void (*)(RuntimeArray*, RuntimeObject*, ...);
    using GetGeneral = RuntimeObject* (*)(RuntimeArray*, ...);
    SlotAs<SetGeneral>(cubeCast->methods->Set)(cubeCast.get(), thing, 1, 1, 1);
    // In a 2 x 2 x 2 array, (1, 1, 1) is at 1 + 2 + 4 = 7.
    EXPECT_EQ(static_cast<RuntimeObject**>(cube->data)[7], thing);
    RuntimeObject* read = SlotAs<GetGeneral>(cubeCast->methods->Get)(cubeCast.get(), 1, 1, 1);
    EXPECT_EQ(read, thing);
    RuntimeUnlockObject(read);
    RuntimeObject* other = NewObject(OtherClass());
    EXPECT_EQ(Raised([&] { SlotAs<SetGeneral>(cubeCast->methods->Set)(cubeCast.get(), other, 0, 0, 0); }),
              "IllegalCastException");
    EXPECT_EQ(Raised([&] { SlotAs<GetGeneral>(cubeCast->methods->Get)(cubeCast.get(), 2, 0, 0); }),
              "OutOfBoundsException");
    // Shrinks the cube to the single element (0, 0, 0), so the object at (1, 1, 1) is dropped and
    // its reference released.
    SlotAs<void (*)(RuntimeArray*, ...)>(cubeCast->methods->Redim)(cubeCast.get(), 0, 0, 0);
    EXPECT_EQ(Ubound(cube, 3), 0);
    RuntimeUnlockObject(other);
    // The cube no longer holds the object, leaving the test's reference and that of the planar
    // array.
    EXPECT_EQ(Refs(thing), 2);
    RuntimeUnlockObject(thing);
}

TEST_F(CastArray, TheCastKeepsTheWrappedArrayAlive)
{
    // Taken before the array and its object exist, so the last check covers the object, the array
    // and the wrapper.
    const int32_t live = CountAllocatedObjects();
    RuntimeArray* objects = Things(1);
    RuntimeArray* cast = RuntimeCreateArrayCastWrapper(objects, ThingClass());
    // Gives up the test's own reference. From here on the wrapper alone keeps the array alive, and
    // releasing the wrapper must free everything.
    RuntimeUnlockArray(objects);
    EXPECT_EQ(Ubound(cast), 0);
    RuntimeUnlockArray(cast);
    EXPECT_EQ(CountAllocatedObjects(), live);
}

// Builds a two-dimensional structure array and releases the local name, because the array holds
// its own reference to it. The caller owns the returned array.
RuntimeStructureArray* Structures(const char* name, int32_t size, int32_t ubound1, int32_t ubound2)
{
    stringStorage* s = Str(name);
    RuntimeStructureArray* a = RuntimeCreateStructureArray(s, 2, size, ubound1, ubound2);
    RuntimeUnlockString(s);
    return a;
}

using StructGet = void* (*)(RuntimeArray*, ...);
using StructSet = void (*)(RuntimeArray*, const void*, ...);

TEST_F(StructureArray, LayoutNameAndSize)
{
    stringStorage* name = Str("Point3");
    RuntimeArray* a = A(RuntimeCreateStructureArray(name, 2, 12, 2, 1));
    // The same object is viewed through its structure type to reach bufferLength and elementSize,
    // which the general array type does not offer here.
    auto* s = reinterpret_cast<RuntimeStructureArray*>(a);
    // Bounds 2 and 1 give 3 x 2 = 6 structures of 12 bytes each.
    EXPECT_EQ(s->bufferLength, 72);
    EXPECT_EQ(s->elementSize, 12);
    EXPECT_EQ(Refs(name), 2);
    EXPECT_EQ(Call<int32_t>(a->methods->ElementType, a), kArrayStructure);
    EXPECT_EQ(Call<int32_t>(a->methods->ElementSize, a), 12);
    // For structure arrays this slot returns the name as a string, with a new reference for the
    // caller, where a cast array returns its class.
    stringStorage* got = Call<stringStorage*>(a->methods->ElementObjectType, a);
    EXPECT_EQ(got, name);
    EXPECT_EQ(Refs(name), 3);
    RuntimeUnlockString(got);
    EXPECT_EQ(Ubound(a, -1), 2);
    EXPECT_EQ(Ubound(a, 2), 1);
    EXPECT_EQ(a->methods->Sort, nullptr);
    EXPECT_EQ(a->methods->IndexOf, nullptr);
    // Both slots hold one function, so the fast read is range-checked as well.
    EXPECT_EQ(a->methods->GetFast, a->methods->Get);
    RuntimeUnlockArray(a);
    EXPECT_EQ(Refs(name), 1);
    RuntimeUnlockString(name);
}

TEST_F(StructureArray, GetLendsTheElementSetCopiesExactlyItsSize)
{
    Owned a(Structures("S", 5, 1, 1));
    // Structures here are 5 bytes long, so the 0xEE bytes lie beyond what Set may copy.
    const unsigned char source[8] = {1, 2, 3, 4, 5, 0xEE, 0xEE, 0xEE};
    SlotAs<StructSet>(a->methods->Set)(a.get(), source, 1, 1);
    auto* element = static_cast<unsigned char*>(SlotAs<StructGet>(a->methods->Get)(a.get(), 1, 1));
    // Get returns an address inside the buffer, not a copy, and there is nothing to release. (1,
    // 1) is element 1 + 1 * 2 = 3, at byte 3 * 5 = 15.
    EXPECT_EQ(element, static_cast<unsigned char*>(a->data) + 15);
    EXPECT_EQ(std::memcmp(element, source, 5), 0);
    EXPECT_EQ(std::vector<unsigned char>(static_cast<unsigned char*>(a->data), static_cast<unsigned char*>(a->data) + 15),
              std::vector<unsigned char>(15, 0));
    // Holds a non-null address at first, so the null seen afterwards must be what Get returned for
    // the bad index.
    void* address = a.get();
    EXPECT_EQ(RaisedUnhandled([&] { address = SlotAs<StructGet>(a->methods->Get)(a.get(), 0, 2); }),
              std::vector<std::string>{"OutOfBoundsException"});
    EXPECT_EQ(address, nullptr);
    EXPECT_EQ(Raised([&] { SlotAs<StructSet>(a->methods->Set)(a.get(), nullptr, 0, 0); }), "NilObjectException");
}

TEST_F(StructureArray, InsertRemoveRedimAndShuffleMoveWholeStructures)
{
    stringStorage* name = Str("Pair");
    Owned a(RuntimeCreateStructureArray(name, 1, 6, -1));
    RuntimeUnlockString(name);
    using InsertFn = void (*)(RuntimeArray*, int32_t, const void*);
    unsigned char item[6];
    for (int k = 0; k < 5; ++k) {
        // Filling all six bytes with one letter makes a structure that was torn or shifted easy to
        // detect later.
        std::memset(item, 'a' + k, sizeof item);
        SlotAs<InsertFn>(a->methods->Insert)(a.get(), k, item);
    }
    std::memset(item, 'z', sizeof item);  // the array keeps its copies
    // Looks up the data pointer on each call, since Insert and Redim may move the buffer. The
    // first byte is enough to identify a structure.
    auto at = [&](int32_t k) { return static_cast<unsigned char*>(a->data)[6 * k]; };
    EXPECT_EQ(Ubound(a), 4);
    EXPECT_EQ(at(4), 'e');

    // Inserting an element of the array itself, whose address the growth may move.
    SlotAs<InsertFn>(a->methods->Insert)(a.get(), 0, SlotAs<StructGet>(a->methods->Get)(a.get(), 4));
    // The buffer now reads e, a, b, c, d, e: the source was copied correctly even though it lay in
    // the buffer being grown.
    EXPECT_EQ(at(0), 'e');
    EXPECT_EQ(at(1), 'a');

    Call<void>(a->methods->Remove, a.get(), 1);
    EXPECT_EQ(at(1), 'b');
    // After the removal five structures remain and the buffer is exactly 30 bytes long.
    EXPECT_EQ(reinterpret_cast<RuntimeStructureArray*>(a.get())->bufferLength, 5 * 6);

    // Upper bound 6 makes seven structures, the five old ones followed by two of zero bytes.
    SlotAs<void (*)(RuntimeArray*, ...)>(a->methods->Redim)(a.get(), 6);
    EXPECT_EQ(at(4), 'e');
    EXPECT_EQ(at(5), 0);
    EXPECT_EQ(at(6), 0);

    Call<void>(a->methods->Shuffle, a.get());
    std::multiset<unsigned char> firsts;
    for (int32_t k = 0; k <= 6; ++k) {
        firsts.insert(at(k));
        const unsigned char* e = static_cast<unsigned char*>(a->data) + 6 * k;
        // Comparing bytes 0 to 4 with bytes 1 to 5 succeeds only if all six are equal, so swapping
        // anything but whole structures would show here.
        EXPECT_EQ(std::memcmp(e, e + 1, 5), 0) << "structure " << k << " was split";
    }
    // The order after shuffling is not fixed, so the contents are compared as a multiset: two zero
    // structures, b, c, d and both copies of e.
    EXPECT_EQ(firsts, (std::multiset<unsigned char>{0, 0, 'b', 'c', 'd', 'e', 'e'}));
}

TEST_F(StructureArray, InsertAndRemoveNeedOneDimension)
{
    Owned a(Structures("S", 4, 1, 1));
    const unsigned char item[4] = {};
    // Unlike the typed multi-dimensional tables, whose Insert and Remove slots are null, the
    // structure table fills them and raises when there is more than one dimension.
    EXPECT_EQ(Raised([&] { Call<void>(a->methods->Insert, a.get(), 0, static_cast<const void*>(item)); }),
              "OutOfBoundsException");
    EXPECT_EQ(Raised([&] { Call<void>(a->methods->Remove, a.get(), 0); }), "OutOfBoundsException");
    EXPECT_EQ(Ubound(a, 1), 1);
}

TEST_F(StructureArray, DirectAccessCopiesWholeStructures)
{
    stringStorage* name = Str("Quad");
    Owned a(RuntimeCreateStructureArray(name, 1, 4, 2));
    RuntimeUnlockString(name);
    const unsigned char in[4] = {9, 8, 7, 6};
    RuntimeDirectWriteStructureArray(a, 2, in);
    // The array's structures are 4 bytes long; the two 0x55 bytes stand guard behind them and
    // would change if the read copied too much.
    unsigned char out[6] = {0, 0, 0, 0, 0x55, 0x55};
    RuntimeDirectReadStructureArray(a, 2, out);
    EXPECT_EQ(std::memcmp(out, in, 4), 0);
    EXPECT_EQ(out[4], 0x55);
    EXPECT_EQ(Raised([&] { RuntimeDirectReadStructureArray(a, 2, nullptr); }), "NilObjectException");
    unsigned char untouched[4] = {1, 1, 1, 1};
    // Elements run from 0 to 2, so index 3 raises exactly one exception, and the destination must
    // keep its old bytes.
    EXPECT_EQ(RaisedUnhandled([&] { RuntimeDirectReadStructureArray(a, 3, untouched); }).size(), 1u);
    EXPECT_EQ(untouched[0], 1);
}

} // namespace
