// Creation of typed and structure arrays.
#include <ombrix/arrays.h>
#include <ombrix/exceptions.h>

#include <cstdarg>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "core/exceptions/ExceptionClasses.h"
#include "core/ObjectModel.h"
#include "values/arrays/ArrayModel.h"

namespace {

// Object memory for an array of the given kind with `dimensions` bounds,
// zero-filled; raises OutOfMemoryException and answers nil when none is left.
template <typename ArrayKind>
ArrayKind* AllocateArrayObject(int32_t dimensions)
{
    const size_t bytes = offsetof(ArrayKind, bounds) + sizeof(int32_t) * size_t(dimensions);
    auto* array = static_cast<ArrayKind*>(AllocateObject(bytes));
    if (!array) {
        RaiseExceptionClass(OutOfMemoryExceptionClass());
        return nullptr;
    }
    std::memset(static_cast<void*>(array), 0, bytes);
    array->header.classPtr = ArrayClass();
    return array;
}

enum class BufferResult { Made, BadBound, TooLarge };

// A zero-filled buffer for the bounds at the element size: nil and 0 bytes
// when a bound is -1.
BufferResult CreateArrayBuffer(void** data, int32_t* bufferLength, int32_t dimensions, const int32_t* bounds,
                               int32_t elementSize)
{
    *data = nullptr;
    *bufferLength = 0;
    if (!BoundsValid(bounds, dimensions)) return BufferResult::BadBound;
    const int64_t count = ElementCount(bounds, dimensions, elementSize);
    if (count < 0) return BufferResult::TooLarge;
    const int64_t bytes = count * elementSize;
    if (bytes <= 0) return BufferResult::Made;
    *data = std::calloc(size_t(count), size_t(elementSize));
    if (!*data) return BufferResult::TooLarge;
    *bufferLength = int32_t(bytes);
    return BufferResult::Made;
}

// Gives back an array object whose buffer could not be made, then raises.
void DiscardArrayObject(RuntimeObject* array, BufferResult result)
{
    DeallocateObject(array);
    if (result == BufferResult::BadBound)
        RaiseOutOfBoundsException();
    else
        RaiseExceptionClass(OutOfMemoryExceptionClass());
}

// A new array object of the kind with the bounds that follow in ap and a
// zero-filled buffer of elementSize elements for them; not yet registered.
// Raises and answers nil when a bound is below -1 or memory is short.
template <typename ArrayKind>
ArrayKind* NewArrayObject(int32_t dimensions, int32_t elementSize, va_list ap)
{
    auto* array = AllocateArrayObject<ArrayKind>(dimensions);
    if (!array) return nullptr;
    for (int32_t k = 0; k < dimensions; ++k) array->bounds[k] = va_arg(ap, int32_t);
    array->dimensions = dimensions;
    array->growthStep = kInitialGrowthStep;
    const BufferResult result =
        CreateArrayBuffer(&array->data, &array->bufferLength, dimensions, array->bounds, elementSize);
    if (result != BufferResult::Made) {
        DiscardArrayObject(&array->header, result);
        return nullptr;
    }
    return array;
}

} // namespace

extern "C" OMBRIX_API RuntimeArrayObject* CreateArray(int32_t dimensions, int32_t elementType, ...)
{
    if (dimensions < 0) {
        RaiseOutOfBoundsException();
        return nullptr;
    }
    const RuntimeArrayMethods* methods = TypedArrayMethods(elementType, dimensions);
    if (!methods) {
        RaiseExceptionClass(TypeMismatchExceptionClass());
        return nullptr;
    }
    va_list ap;
    va_start(ap, elementType);
    auto* array = NewArrayObject<RuntimeArrayObject>(dimensions, ElementSizeOfType(elementType), ap);
    va_end(ap);
    if (!array) return nullptr;
    RegisterArray(reinterpret_cast<RuntimeArray*>(array), methods);
    return array;
}

extern "C" OMBRIX_API RuntimeArrayObject* RuntimeArrayCreateSingleDimBoundedArray(int32_t elementType,
                                                                                  int32_t ubound)
{
    return CreateArray(1, elementType, ubound);
}

extern "C" OMBRIX_API RuntimeStructureArray* RuntimeCreateStructureArray(stringStorage* name, int32_t dimensions,
                                                                         int32_t elementSize, ...)
{
    if (dimensions < 0 || elementSize < 0) {
        RaiseOutOfBoundsException();
        return nullptr;
    }
    va_list ap;
    va_start(ap, elementSize);
    auto* array = NewArrayObject<RuntimeStructureArray>(dimensions, elementSize, ap);
    va_end(ap);
    if (!array) return nullptr;
    array->elementSize = elementSize;
    RuntimeLockString(name);
    array->name = name;
    RegisterArray(reinterpret_cast<RuntimeArray*>(array), StructureArrayMethods());
    return array;
}
