// The array entry points of compiled code: bounds, references and direct
// element access, each a thin forwarder through the array's table.
#include <ombrix/arrays.h>
#include <ombrix/exceptions.h>

#include <cstring>
#include <initializer_list>

#include "core/exceptions/ExceptionClasses.h"
#include "core/util/Assert.h"
#include "values/arrays/ArrayModel.h"
#include "values/arrays/TypedArray.h"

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

extern "C" OMBRIX_API void RuntimeLockUnlockArrays(RuntimeArray* newValue, RuntimeArray* oldValue)
{
    RuntimeLockUnlockObjects(AsObject(newValue), AsObject(oldValue));
}

namespace {

// The element types whose slots take and give a 32-bit integer: what the
// Int entry points call them with.
constexpr std::initializer_list<int32_t> kIntegerElements = {
    kArrayInt32, kArrayUInt8, kArrayInt8, kArrayUInt16, kArrayInt16, kArrayUInt32, kArrayColor, kArrayBoolean,
};

// Whether the direct entry points may call the array's slots through the
// function types of these element types with one index. Nil raises
// NilObjectException; any other array (another element type, more than
// one dimension) TypeMismatchException.
bool CheckDirectAccess(RuntimeArray* array, std::initializer_list<int32_t> elementTypes)
{
    if (!array) {
        RaiseNilObjectException();
        return false;
    }
    if (!IsLinearArrayOf(array, elementTypes)) {
        RaiseExceptionClass(TypeMismatchExceptionClass());
        return false;
    }
    return true;
}

// The table of an array whose slots the caller is about to take; nil
// raises NilObjectException.
const RuntimeArrayMethods* MethodsOf(RuntimeArray* array)
{
    if (!array || !array->methods) {
        RaiseNilObjectException();
        return nullptr;
    }
    return array->methods;
}

} // namespace

extern "C" OMBRIX_API RuntimeArrayProc RuntimeArrayDirectGetGetProc(RuntimeArray* array)
{
    const RuntimeArrayMethods* methods = MethodsOf(array);
    return methods ? methods->Get : nullptr;
}

extern "C" OMBRIX_API RuntimeArrayProc RuntimeArrayDirectGetSetProc(RuntimeArray* array)
{
    const RuntimeArrayMethods* methods = MethodsOf(array);
    return methods ? methods->Set : nullptr;
}

extern "C" OMBRIX_API RuntimeArrayProc RuntimeArrayDirectGetInsertProc(RuntimeArray* array)
{
    const RuntimeArrayMethods* methods = MethodsOf(array);
    return methods ? methods->Insert : nullptr;
}

extern "C" OMBRIX_API int32_t RuntimeDirectReadIntArray(RuntimeArray* array, int32_t index)
{
    if (!CheckDirectAccess(array, kIntegerElements)) return 0;
    return SlotAs<int32_t (*)(RuntimeArray*, int32_t)>(array->methods->Get)(array, index);
}

extern "C" OMBRIX_API stringStorage* RuntimeDirectReadStringArray(RuntimeArray* array, int32_t index)
{
    if (!CheckDirectAccess(array, {kArrayString})) return nullptr;
    return SlotAs<stringStorage* (*)(RuntimeArray*, int32_t)>(array->methods->Get)(array, index);
}

extern "C" OMBRIX_API RuntimeObject* RuntimeDirectReadObjectArray(RuntimeArray* array, int32_t index)
{
    if (!CheckDirectAccess(array, {kArrayObject})) return nullptr;
    return SlotAs<RuntimeObject* (*)(RuntimeArray*, int32_t)>(array->methods->Get)(array, index);
}

extern "C" OMBRIX_API void RuntimeDirectReadStructureArray(RuntimeArray* array, int32_t index, void* destination)
{
    if (!destination) {
        RaiseNilObjectException();
        return;
    }
    if (!CheckDirectAccess(array, {kArrayStructure})) return;
    // A lookup that raises gives nil: nothing is copied then.
    const void* element = SlotAs<void* (*)(RuntimeArray*, ...)>(array->methods->Get)(array, index);
    if (!element) return;
    const int32_t size = SlotAs<ElementSizeFn>(array->methods->ElementSize)(array);
    std::memcpy(destination, element, size_t(size));
}

extern "C" OMBRIX_API void RuntimeDirectWriteObjectArray(RuntimeArray* array, int32_t index, RuntimeObject* value)
{
    if (!CheckDirectAccess(array, {kArrayObject})) return;
    SlotAs<void (*)(RuntimeArray*, RuntimeObject*, int32_t)>(array->methods->Set)(array, value, index);
}

extern "C" OMBRIX_API void RuntimeDirectWriteStructureArray(RuntimeArray* array, int32_t index, const void* source)
{
    if (!CheckDirectAccess(array, {kArrayStructure})) return;
    SlotAs<void (*)(RuntimeArray*, const void*, ...)>(array->methods->Set)(array, source, index);
}

namespace {

// Append by the array's table: the checks of the direct entry points, then
// Insert after the last element. Out of line, so that the in-place append
// before it needs no frame.
[[gnu::noinline]] void AppendThroughTable(RuntimeArray* array, int32_t value)
{
    const int32_t ubound = RuntimeUBound(array);
    if (!array || !CheckDirectAccess(array, kIntegerElements)) return;
    SlotAs<void (*)(RuntimeArray*, int32_t, int32_t)>(array->methods->Insert)(array, ubound + 1, value);
}

} // namespace

extern "C" OMBRIX_API void RuntimeIntArrayAppend(RuntimeArray* array, int32_t value)
{
    // A one-dimensional Integer array with spare room takes the value at
    // once; any other goes through its table. Its Insert slot tells the
    // table of such an array without the guarded read of the table itself.
    if (array && array->methods->Insert == AsProc(ArrayOfSInt32::Insert) && ArrayOfSInt32::AppendInPlace(array, value))
        return;
    AppendThroughTable(array, value);
}
