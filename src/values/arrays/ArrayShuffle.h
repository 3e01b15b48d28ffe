// Shuffle: every element of an array, whatever its dimension count, put in a
// random order as one list in buffer order, with one Rnd draw per position
// from the last down to the second.
#pragma once

#include <ombrix/numbers.h>

#include <cstdint>

#include "values/arrays/ArrayModel.h"

// Whether Shuffle has anything to do: a buffer, and a first dimension of more
// than one element (only dimension 1 is looked at).
inline bool ShuffleApplies(const ArrayShape& shape)
{
    return shape.data() && shape.Dimensions() >= 1 && shape.bounds[0] > 0;
}

// Draws the partner of every position from n - 1 down to 1 and calls
// swap(p, j), also when j is p.
template <typename Swap>
void ShufflePositions(int64_t n, Swap swap)
{
    for (int64_t p = n - 1; p >= 1; --p) {
        const double r = rnd();
        int64_t j = static_cast<int64_t>(r * double(p + 1));
        if (j > p) j = p;  // only reachable through a draw of 1, which Rnd never gives
        if (j < 0) j = 0;
        swap(p, j);
    }
}

template <typename T>
void ShuffleElements(const ArrayShape& shape)
{
    if (!ShuffleApplies(shape)) return;
    T* x = static_cast<T*>(shape.data());
    ShufflePositions(ElementCount(shape), [x](int64_t p, int64_t j) {
        T t = x[p];
        x[p] = x[j];
        x[j] = t;
    });
}

// The same for elements of any size, swapped through one scratch element.
void ShuffleBytes(const ArrayShape& shape);
