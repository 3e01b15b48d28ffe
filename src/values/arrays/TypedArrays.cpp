// The method tables of the sixteen typed families.
#include "values/arrays/TypedArray.h"

// Dimensions count from 1, so in a two-dimensional array dimension 2 reads bounds[1], while 0 and
// 3 raise OutOfBoundsException and give -1. The special dimension -1 is answered first with the
// number of dimensions, because the range check would reject it.
int32_t ArrayUbound(RuntimeArray* array, int32_t dimension)
{
    const auto* self = reinterpret_cast<RuntimeArrayObject*>(array);
    if (dimension == -1) return self->dimensions;
    if (dimension < 1 || dimension > self->dimensions) {
        RaiseOutOfBoundsException();
        return -1;
    }
    return self->bounds[dimension - 1];
}

namespace {

// One and two dimensions have tables of their own; any other count falls through to the general
// table.
template <typename Family>
const RuntimeArrayMethods* TableFor(int32_t dimensions)
{
    if (dimensions == 1) return &Family::LinearMethods();
    if (dimensions == 2) return &Family::PlanarMethods();
    return &Family::Methods();
}

} // namespace

// An element type outside the list gives null, so a caller must test the table before it reads a
// slot.
const RuntimeArrayMethods* TypedArrayMethods(int32_t elementType, int32_t dimensions)
{
    switch (elementType) {
    case kArrayInt32: return TableFor<ArrayOfSInt32>(dimensions);
    case kArraySingle: return TableFor<ArrayOfSingle>(dimensions);
    case kArrayDouble: return TableFor<ArrayOfDouble>(dimensions);
    case kArrayString: return TableFor<ArrayOfString>(dimensions);
    case kArrayObject: return TableFor<ArrayOfObject>(dimensions);
    case kArrayUInt8: return TableFor<ArrayOfUInt8>(dimensions);
    case kArrayInt8: return TableFor<ArrayOfSInt8>(dimensions);
    case kArrayUInt16: return TableFor<ArrayOfUInt16>(dimensions);
    case kArrayInt16: return TableFor<ArrayOfSInt16>(dimensions);
    case kArrayUInt32: return TableFor<ArrayOfUInt32>(dimensions);
    case kArrayUInt64: return TableFor<ArrayOfUInt64>(dimensions);
    case kArrayInt64: return TableFor<ArrayOfSInt64>(dimensions);
    case kArrayPtr: return TableFor<ArrayOfPtr>(dimensions);
    case kArrayColor: return TableFor<ArrayOfColor>(dimensions);
    case kArrayCurrency: return TableFor<ArrayOfCurrency>(dimensions);
    case kArrayBoolean: return TableFor<ArrayOfBoolean>(dimensions);
    default: return nullptr;
    }
}

int32_t ElementSizeOfType(int32_t elementType)
{
    const RuntimeArrayMethods* table = TypedArrayMethods(elementType, 1);
    // The slot is called with a null array, so an ElementSize method must answer from its type
    // alone. An unknown type gives size 0.
    return table ? SlotAs<ElementSizeFn>(table->ElementSize)(nullptr) : 0;
}
