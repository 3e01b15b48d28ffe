// Creation of typed and structure arrays.
#include <ombrix/arrays.h>
#include <ombrix/exceptions.h>

#include <cstdarg>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "core/ExceptionClasses.h"
#include "core/ObjectModel.h"
#include "values/ArrayModel.h"

namespace {

// Object memory for an array of the given kind with `dimensions` bounds,
// zero-filled; raises OutOfMemoryException and answers nil when none is left.
template <typename ArrayKind>
ArrayKind* AllocateArrayObject(int32_t dimensions)
{
    // The bounds lie at the end of the object, so the size is the offset of that field plus 4
    // bytes for each dimension: two dimensions add 8 bytes.
    const size_t bytes = offsetof(ArrayKind, bounds) + sizeof(int32_t) * size_t(dimensions);
    auto* array = static_cast<ArrayKind*>(AllocateObject(bytes));
    if (!array) {
        RaiseExceptionClass(OutOfMemoryExceptionClass());
        return nullptr;
    }
    // Clearing comes before the class pointer is set, as it would wipe it otherwise. It also
    // leaves the data pointer and, in a structure array, the name nil until they are filled in.
    std::memset(static_cast<void*>(array), 0, bytes);
    array->header.classPtr = ArrayClass();
    return array;
}

// BadBound ends in an OutOfBoundsException; TooLarge covers both a size that cannot be used and a
// failed allocation, and ends in an OutOfMemoryException.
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
    // A negative count is the sign for too many elements, and has to be caught before it is
    // multiplied or given to calloc.
    if (count < 0) return BufferResult::TooLarge;
    const int64_t bytes = count * elementSize;
    // Zero bytes is a success with nil data, for an array without elements as well as for an
    // element size of 0. Callers must therefore go by the result and not by the pointer.
    if (bytes <= 0) return BufferResult::Made;
    *data = std::calloc(size_t(count), size_t(elementSize));
    if (!*data) return BufferResult::TooLarge;
    *bufferLength = int32_t(bytes);
    return BufferResult::Made;
}

// Gives back an array object whose buffer could not be made, then raises.
void DiscardArrayObject(RuntimeObject* array, BufferResult result)
{
    // The array is given back directly and not unlocked: it is not registered yet and holds no
    // buffer or name that would need releasing.
    DeallocateObject(array);
    if (result == BufferResult::BadBound)
        RaiseOutOfBoundsException();
    else
        RaiseExceptionClass(OutOfMemoryExceptionClass());
}

} // namespace

// The arguments after elementType are the upper bounds, exactly `dimensions` of them and each an
// int32_t, since va_arg reads them without any check.
extern "C" OMBRIX_API RuntimeArrayObject* CreateArray(int32_t dimensions, int32_t elementType, ...)
{
    if (dimensions < 0) {
        RaiseOutOfBoundsException();
        return nullptr;
    }
    // Looked up before anything is allocated, so an unsupported element type raises with nothing
    // to undo.
    const RuntimeArrayMethods* methods = TypedArrayMethods(elementType, dimensions);
    if (!methods) {
        RaiseExceptionClass(TypeMismatchExceptionClass());
        return nullptr;
    }
    auto* array = AllocateArrayObject<RuntimeArrayObject>(dimensions);
    if (!array) return nullptr;
    va_list ap;
    va_start(ap, elementType);
    for (int32_t k = 0; k < dimensions; ++k) array->bounds[k] = va_arg(ap, int32_t);
    va_end(ap);
    array->dimensions = dimensions;
    array->growthStep = kInitialGrowthStep;
    // Reads the bounds that were just copied into the object, and writes data and bufferLength
    // straight into its fields.
    const BufferResult result = CreateArrayBuffer(&array->data, &array->bufferLength, dimensions, array->bounds,
                                                  ElementSizeOfType(elementType));
    if (result != BufferResult::Made) {
        DiscardArrayObject(&array->header, result);
        return nullptr;
    }
    // Registration comes last, so only an array with its bounds and buffer complete gets its
    // method table.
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
    // The element size comes from the caller here and not from a type, so it is checked along with
    // the dimensions.
    if (dimensions < 0 || elementSize < 0) {
        RaiseOutOfBoundsException();
        return nullptr;
    }
    auto* array = AllocateArrayObject<RuntimeStructureArray>(dimensions);
    if (!array) return nullptr;
    va_list ap;
    va_start(ap, elementSize);
    for (int32_t k = 0; k < dimensions; ++k) array->bounds[k] = va_arg(ap, int32_t);
    va_end(ap);
    array->dimensions = dimensions;
    array->growthStep = kInitialGrowthStep;
    array->elementSize = elementSize;
    const BufferResult result =
        CreateArrayBuffer(&array->data, &array->bufferLength, dimensions, array->bounds, elementSize);
    if (result != BufferResult::Made) {
        DiscardArrayObject(&array->header, result);
        return nullptr;
    }
    // The name is locked only once the buffer exists. The failure path above thus has no string
    // reference to give back.
    RuntimeLockString(name);
    array->name = name;
    RegisterArray(reinterpret_cast<RuntimeArray*>(array), StructureArrayMethods());
    return array;
}
