/*
 * Gives arrays their shared runtime class and the size arithmetic that their buffers depend on. A
 * newly built array passes through RegisterArray, which stamps it with the class and a method
 * table; type checks and disposal then work through that table, whatever the element type. ShapeOf
 * presents the two array layouts in one form, so that code working on a shape need not know which
 * it has. Bounds are highest indexes, so -1 stands for an empty dimension and anything lower is
 * invalid.
 */
#include "values/arrays/ArrayModel.h"

#include "core/util/Assert.h"
#include "core/ObjectModel.h"

#include <cstddef>

// Arrays are cast freely between RuntimeArray and the concrete kinds, so header, methods and data
// must sit at the same offsets in each. A field added to one layout alone would make those casts
// read the wrong memory.
static_assert(offsetof(RuntimeArray, header) == 0);
static_assert(offsetof(RuntimeArray, methods) == sizeof(RuntimeObject));
static_assert(offsetof(RuntimeArray, data) > offsetof(RuntimeArray, methods));
static_assert(offsetof(RuntimeArrayObject, methods) == offsetof(RuntimeArray, methods));
static_assert(offsetof(RuntimeArrayObject, data) == offsetof(RuntimeArray, data));
static_assert(offsetof(RuntimeArrayObject, dimensions) == sizeof(RuntimeArray));
static_assert(offsetof(RuntimeArrayObject, bufferLength) > offsetof(RuntimeArrayObject, dimensions));
static_assert(offsetof(RuntimeArrayObject, growthStep) > offsetof(RuntimeArrayObject, bufferLength));
static_assert(offsetof(RuntimeArrayObject, bounds) > offsetof(RuntimeArrayObject, growthStep));
static_assert(offsetof(RuntimeStructureArray, methods) == offsetof(RuntimeArray, methods));
static_assert(offsetof(RuntimeStructureArray, data) == offsetof(RuntimeArray, data));
static_assert(offsetof(RuntimeStructureArray, name) == sizeof(RuntimeArray));
static_assert(offsetof(RuntimeStructureArray, elementSize) > offsetof(RuntimeStructureArray, name));
static_assert(offsetof(RuntimeStructureArray, dimensions) > offsetof(RuntimeStructureArray, elementSize));
static_assert(offsetof(RuntimeStructureArray, bounds) > offsetof(RuntimeStructureArray, growthStep));
static_assert(offsetof(RuntimeArrayCastWrapper, data) == offsetof(RuntimeArray, data));
static_assert(offsetof(RuntimeArrayCastWrapper, wrappedArray) == sizeof(RuntimeArray));
static_assert(offsetof(RuntimeArrayCastWrapper, elementClass) > offsetof(RuntimeArrayCastWrapper, wrappedArray));
// The table must consist of exactly 18 procedure slots; adding or removing one has to be matched
// here.
static_assert(sizeof(RuntimeArrayMethods) == 18 * sizeof(RuntimeArrayProc));

RuntimeClass* ArrayClass()
{
    // No base, instance size 0, no initializer or destructor: an array's
    // memory is sized by its constructor, and only the finalizer runs.
    static RuntimeClass* const cls = [] {
        static RuntimeClass record;
        record.name = StringFromCString("Array");
        record.finalizer = DisposeArray;
        return &record;
    }();
    return cls;
}

namespace {
// The class name is built when the library is loaded.
[[maybe_unused]] RuntimeClass* const sBuiltAtLoad = ArrayClass();
} // namespace

bool IsArray(const RuntimeObject* object) { return object && object->classPtr == ArrayClass(); }

bool IsLinearArrayOf(RuntimeArray* array, std::initializer_list<int32_t> elementTypes)
{
    // The class is checked before the method table is read, because another kind of object need
    // not have a table at that offset.
    if (!array || !IsArray(&array->header) || !array->methods) return false;
    const RuntimeArrayMethods& methods = *array->methods;
    if (!methods.ElementType || !methods.Ubound) return false;
    const int32_t type = SlotAs<ElementTypeFn>(methods.ElementType)(array);
    bool listed = false;
    for (int32_t t : elementTypes) listed = listed || t == type;
    // Passing -1 as the dimension asks the Ubound slot for the number of dimensions, which must be
    // 1 for a linear array.
    return listed && SlotAs<UboundFn>(methods.Ubound)(array, -1) == 1;
}

void DisposeArray(RuntimeObject* object)
{
    OX_CLASSIC_ASSERT_TEXT(object, "array");
    auto* array = reinterpret_cast<RuntimeArray*>(object);
    // An array that was never given its table has nothing to run here.
    if (array->methods && array->methods->Destructor) SlotAs<ArrayFn>(array->methods->Destructor)(array);
}

void RegisterArray(RuntimeArray* array, const RuntimeArrayMethods* methods)
{
    array->header.vtable = nullptr;
    array->header.classPtr = ArrayClass();
    array->header.eventTable = nullptr;
    array->header.refCount = 1;
    array->header.previous = nullptr;
    array->header.next = nullptr;
    array->methods = methods;
    // Registration comes last, when the header and table are complete. The count of 1 set above is
    // the creator's own reference.
    RegisterNewArrayInstance(&array->header);
}

// The element size is passed in because this layout does not store it. The shape points into the
// array itself, so changes made through it reach the array, and it must not outlive it.
ArrayShape ShapeOf(RuntimeArrayObject* array, int32_t elementSize)
{
    return ArrayShape{reinterpret_cast<RuntimeArray*>(array), elementSize, &array->dimensions,
                      &array->bufferLength, &array->growthStep, array->bounds};
}

ArrayShape ShapeOf(RuntimeStructureArray* array)
{
    return ArrayShape{reinterpret_cast<RuntimeArray*>(array), array->elementSize, &array->dimensions,
                      &array->bufferLength, &array->growthStep, array->bounds};
}

bool BoundsValid(const int32_t* bounds, int32_t dimensions)
{
    for (int32_t k = 0; k < dimensions; ++k)
        if (bounds[k] < -1) return false;
    return true;
}

// Bounds {2, 3} give 3 * 4 = 12 elements, and no dimensions at all give 1. The answer is 0 when a
// bound is -1, and -1 when a bound is invalid or the buffer would be too large.
int64_t ElementCount(const int32_t* bounds, int32_t dimensions, int32_t elementSize)
{
    int64_t count = 1;
    bool empty = false;
    for (int32_t k = 0; k < dimensions; ++k) {
        if (bounds[k] < -1) return -1;
        if (bounds[k] == -1) empty = true;
    }
    // Decided before multiplying, so that an empty dimension wins over a huge one beside it, which
    // would otherwise be refused as too large.
    if (empty) return 0;
    // A zero element size counts as one byte, so the limit still holds the element count down.
    const int64_t perElement = elementSize > 0 ? elementSize : 1;
    for (int32_t k = 0; k < dimensions; ++k) {
        count *= int64_t(bounds[k]) + 1;
        // Testing after each factor stops the product while it is still small enough for 64 bits.
        if (count * perElement > kMaxBufferBytes) return -1;
    }
    return count;
}
