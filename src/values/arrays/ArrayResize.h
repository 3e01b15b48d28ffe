// The operations that change an array's size, on its shape, element by
// element at the shape's element size: Redim, and the room-making and closing
// halves of Insert and Remove. The element types supply what is stored and
// how a leaving element's reference is dropped.
#pragma once

#include <cstdarg>

#include "core/util/SimpleVector.h"
#include "values/arrays/ArrayModel.h"
#include "values/arrays/ElementReferences.h"

// New upper bound of a one-dimensional array: elements 0 to min(old, new)
// stay, added ones are zero, the others are released (release may be nil).
// A bound below -1 raises OutOfBoundsException and changes nothing; the
// bound it has already changes nothing either.
void RedimLinearShape(const ArrayShape& shape, int32_t newUbound, ReleaseElementFn release);

// New upper bounds, one per dimension: every element whose indexes all fit
// keeps them, added elements are zero, the others are released. Always
// builds a new buffer of exactly the new size. A bound below -1 raises
// OutOfBoundsException and changes nothing.
void RedimShape(const ArrayShape& shape, const int32_t* newBounds, ReleaseElementFn release);

// The upper bounds a general-form Redim receives after the array, one int32
// per dimension, read from its argument list.
class RedimBounds {
public:
    RedimBounds(int32_t dimensions, va_list ap)
    {
        mBounds.resize(uint32_t(dimensions > 0 ? dimensions : 0));
        for (int32_t k = 0; k < dimensions; ++k) mBounds[uint32_t(k)] = va_arg(ap, int32_t);
    }
    // The bounds in dimension order; nil for an array of no dimension.
    const int32_t* get() const { return mBounds.size() ? &mBounds[0] : nullptr; }

private:
    SimpleVector<int32_t> mBounds;
};

// Makes room for one element at index of a one-dimensional array and returns
// its address (its bytes are undefined), the upper bound already raised.
// Raises and returns nil, changing nothing, when index is not from 0 to
// Ubound + 1, the array has more than one dimension, or memory is short.
void* InsertSlot(const ArrayShape& shape, int32_t index);

// Takes element index out of a one-dimensional array, copying its bytes to
// removed first (when not nil), and shrinks the buffer to the remaining
// elements. Raises and returns false, changing nothing, when index is not
// from 0 to Ubound or the array has more than one dimension.
bool RemoveElement(const ArrayShape& shape, int32_t index, void* removed);
