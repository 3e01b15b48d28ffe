// The array object model shared by the array operations: the one array class,
// the shape of an array's buffer and bounds, typed calls through the method
// table, and the checked size arithmetic every buffer goes through.
#pragma once

#include <ombrix/arrays.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>

// The class every array object names. Its finalizer is DisposeArray.
RuntimeClass* ArrayClass();

// True for a non-nil object of the array class (cast arrays included).
bool IsArray(const RuntimeObject* object);

// The array class's finalizer: runs the table's Destructor slot.
void DisposeArray(RuntimeObject* array);

// Fills in the header of a new array (count 1, the array class) and its
// table, then links it as a live object.
void RegisterArray(RuntimeArray* array, const RuntimeArrayMethods* methods);

// Growth step of a new or redimensioned array, and the step beyond which it
// stops doubling.
constexpr int32_t kInitialGrowthStep = 16;
constexpr int32_t kMaxDoublingGrowthStep = 0x1FFFF;

// The largest buffer an array can describe: bufferLength is 32-bit.
constexpr int64_t kMaxBufferBytes = INT32_MAX;

// The fields that Redim, Insert, Remove and Shuffle work on, wherever the
// kind of array keeps them.
struct ArrayShape {
    RuntimeArray* array;
    int32_t elementSize;
    int32_t* dimensions;
    int32_t* bufferLength;
    int32_t* growthStep;
    int32_t* bounds;

    void*& data() const { return array->data; }
    int32_t Dimensions() const { return *dimensions; }
};

ArrayShape ShapeOf(RuntimeArrayObject* array, int32_t elementSize);
ArrayShape ShapeOf(RuntimeStructureArray* array);

// Whether every bound is -1 (empty) or more.
bool BoundsValid(const int32_t* bounds, int32_t dimensions);

// The number of elements bounds describe: the product of (bound + 1), 1 for
// no dimension. -1 when a bound is below -1 or the product passes what a
// buffer can hold at the element size.
int64_t ElementCount(const int32_t* bounds, int32_t dimensions, int32_t elementSize);

// The element count of a live array (its bounds are always valid).
inline int64_t ElementCount(const ArrayShape& shape)
{
    int64_t count = 1;
    for (int32_t k = 0; k < *shape.dimensions; ++k) count *= int64_t(shape.bounds[k]) + 1;
    return count;
}

// Typed access to the slots of a method table.
template <typename Fn>
inline Fn SlotAs(RuntimeArrayProc proc)
{
    return reinterpret_cast<Fn>(proc);
}

template <typename Fn>
inline RuntimeArrayProc AsProc(Fn fn)
{
    return reinterpret_cast<RuntimeArrayProc>(fn);
}

using UboundFn = int32_t (*)(RuntimeArray*, int32_t);
using ElementSizeFn = int32_t (*)(RuntimeArray*);
using ElementTypeFn = int32_t (*)(RuntimeArray*);
using ArrayFn = void (*)(RuntimeArray*);

// Whether the object is a one-dimensional array whose element type is one
// of those given: what an entry point checks before calling an array's
// slots through the function type of that element type.
bool IsLinearArrayOf(RuntimeArray* array, std::initializer_list<int32_t> elementTypes);

// The cast-array tables, so that other array code can tell a cast array.
bool IsCastArray(const RuntimeArray* array);
// The Object array behind a cast array; the array itself otherwise.
RuntimeArray* UnwrapCastArray(RuntimeArray* array);

// The table of a new typed array of the element type and dimension count;
// nil for Structure and unknown codes.
const RuntimeArrayMethods* TypedArrayMethods(int32_t elementType, int32_t dimensions);
// Bytes per element of a typed element type; 0 for Structure and unknown codes.
int32_t ElementSizeOfType(int32_t elementType);
// The one table of structure arrays.
const RuntimeArrayMethods* StructureArrayMethods();
