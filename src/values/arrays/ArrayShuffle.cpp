/*
 * Swaps whole elements of a size known only at run time through one malloc'd scratch element, with
 * ShufflePositions choosing the pairs.
 */
#include "values/arrays/ArrayShuffle.h"

#include <cstdlib>
#include <cstring>

#include "core/exceptions/ExceptionClasses.h"

void ShuffleBytes(const ArrayShape& shape)
{
    if (!ShuffleApplies(shape) || shape.elementSize <= 0) return;
    const size_t size = size_t(shape.elementSize);
    void* scratch = std::malloc(size);
    if (!scratch) {
        RaiseExceptionClass(OutOfMemoryExceptionClass());
        return;
    }
    auto* x = static_cast<unsigned char*>(shape.data());
    ShufflePositions(ElementCount(shape), [&](int64_t p, int64_t j) {
        // When j equals p the two addresses coincide, and memcpy must not be given overlapping
        // ranges.
        if (p == j) return;
        std::memcpy(scratch, x + p * int64_t(size), size);
        std::memcpy(x + p * int64_t(size), x + j * int64_t(size), size);
        std::memcpy(x + j * int64_t(size), scratch, size);
    });
    std::free(scratch);
}
