// The array entry points of compiled code: bounds, references and direct
// element access, each a thin forwarder through the array's table.
#include <ombrix/arrays.h>
#include <ombrix/exceptions.h>

#include <cstring>

#include "core/Assert.h"
#include "values/ArrayModel.h"
#include "values/TypedArray.h"

// A nil array raises and answers -1, the same number as the upper bound of an empty array, so a
// caller that must tell them apart has to test the array itself. Dimensions count from 1, as
// RuntimeUBound shows.
extern "C" OMBRIX_API int32_t RuntimeUBound2Param(RuntimeArray* array, int32_t dimension)
{
    if (!array) {
        RaiseNilObjectException();
        return -1;
    }
    const RuntimeArrayProc fp = array->methods->Ubound;
    OX_CLASSIC_ASSERT_TEXT(fp, "fp");
    return SlotAs<UboundFn>(fp)(array, dimension);
}

extern "C" OMBRIX_API int32_t RuntimeUBound(RuntimeArray* array) { return RuntimeUBound2Param(array, 1); }

// An array is an object; nil passes through as nil.
static RuntimeObject* AsObject(RuntimeArray* array) { return reinterpret_cast<RuntimeObject*>(array); }

extern "C" OMBRIX_API void RuntimeLockArray(RuntimeArray* array) { RuntimeLockObject(AsObject(array)); }

extern "C" OMBRIX_API void RuntimeUnlockArray(RuntimeArray* array) { RuntimeUnlockObject(AsObject(array)); }

// Takes both arrays in one call for an assignment: the new value gains a reference and the old one
// loses its own.
extern "C" OMBRIX_API void RuntimeLockUnlockArrays(RuntimeArray* newValue, RuntimeArray* oldValue)
{
    RuntimeLockUnlockObjects(AsObject(newValue), AsObject(oldValue));
}

// This getter and the next two read the table without a test, so the array must not be nil. The
// answer is an untyped slot, which has to be cast to the signature of its function before it is
// called.
extern "C" OMBRIX_API RuntimeArrayProc RuntimeArrayDirectGetGetProc(RuntimeArray* array) { return array->methods->Get; }

extern "C" OMBRIX_API RuntimeArrayProc RuntimeArrayDirectGetSetProc(RuntimeArray* array) { return array->methods->Set; }

extern "C" OMBRIX_API RuntimeArrayProc RuntimeArrayDirectGetInsertProc(RuntimeArray* array)
{
    return array->methods->Insert;
}

// The Get slot has one stored type for all element kinds. The cast here must fit the array's real
// element type, and nothing checks that it does.
extern "C" OMBRIX_API int32_t RuntimeDirectReadIntArray(RuntimeArray* array, int32_t index)
{
    return SlotAs<int32_t (*)(RuntimeArray*, int32_t)>(array->methods->Get)(array, index);
}

extern "C" OMBRIX_API stringStorage* RuntimeDirectReadStringArray(RuntimeArray* array, int32_t index)
{
    return SlotAs<stringStorage* (*)(RuntimeArray*, int32_t)>(array->methods->Get)(array, index);
}

extern "C" OMBRIX_API RuntimeObject* RuntimeDirectReadObjectArray(RuntimeArray* array, int32_t index)
{
    return SlotAs<RuntimeObject* (*)(RuntimeArray*, int32_t)>(array->methods->Get)(array, index);
}

extern "C" OMBRIX_API void RuntimeDirectReadStructureArray(RuntimeArray* array, int32_t index, void* destination)
{
    // Checked before the lookup, so a nil destination raises this one exception whatever the index
    // is.
    if (!destination) {
        RaiseNilObjectException();
        return;
    }
    // A lookup that raises gives nil: nothing is copied then.
    const void* element = SlotAs<void* (*)(RuntimeArray*, ...)>(array->methods->Get)(array, index);
    if (!element) return;
    // The element is known only as an address, so its length in bytes has to come from the array.
    // The destination must have room for that many.
    const int32_t size = SlotAs<ElementSizeFn>(array->methods->ElementSize)(array);
    std::memcpy(destination, element, size_t(size));
}

extern "C" OMBRIX_API void RuntimeDirectWriteObjectArray(RuntimeArray* array, int32_t index, RuntimeObject* value)
{
    // The value goes before the index in Set, while Insert takes the index before the value;
    // swapping them would pass an object where an index belongs.
    SlotAs<void (*)(RuntimeArray*, RuntimeObject*, int32_t)>(array->methods->Set)(array, value, index);
}

extern "C" OMBRIX_API void RuntimeDirectWriteStructureArray(RuntimeArray* array, int32_t index, const void* source)
{
    // Set is called through a variadic signature for structures, with the index as the variable
    // part. One index is passed, which fits an array of one dimension.
    SlotAs<void (*)(RuntimeArray*, const void*, ...)>(array->methods->Set)(array, source, index);
}

extern "C" OMBRIX_API void RuntimeIntArrayAppend(RuntimeArray* array, int32_t value)
{
    // A one-dimensional Integer array with spare room takes the value at
    // once; any other goes through its table.
    if (array && array->methods == &ArrayOfSInt32::LinearMethods() && ArrayOfSInt32::AppendInPlace(array, value)) return;
    // For a nil array this call raises the exception and answers -1; the test below then leaves
    // before the table is read.
    const int32_t ubound = RuntimeUBound(array);
    if (!array) return;
    // Appending is an insert just past the end: an upper bound of 4 gives index 5, and -1, an
    // empty array, gives index 0.
    SlotAs<void (*)(RuntimeArray*, int32_t, int32_t)>(array->methods->Insert)(array, ubound + 1, value);
}
