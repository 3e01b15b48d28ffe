/*
 * Resizes arrays through their ArrayShape, moving elements as raw bytes of the shape's element
 * size. RedimLinearShape reallocates where no reference has to be dropped, while RedimShape copies
 * the elements that fit into a new buffer; both hand the release function only the elements that
 * leave. InsertSlot and RemoveElement open and close a gap of one element and leave storing and
 * releasing to their caller. Sizes are worked out in 64 bits and narrowed to int32_t only once
 * known to fit. When a check or allocation raises, the function returns before writing any of the
 * array's fields.
 */
#include "values/arrays/ArrayResize.h"

#include <ombrix/exceptions.h>

#include <cstdlib>
#include <cstring>

#include "core/util/Assert.h"
#include "core/exceptions/ExceptionClasses.h"
#include "core/util/SimpleVector.h"

namespace {

unsigned char* Bytes(void* p) { return static_cast<unsigned char*>(p); }

// The position of an index tuple under upper bounds, first index fastest.
int64_t LinearIndex(const SimpleVector<int32_t>& indexes, const int32_t* bounds, int32_t dimensions)
{
    // With bounds 3 and 2 and indexes 1 and 2 the strides are 1 and 4, so the position is 1 + 2 *
    // 4 = 9.
    int64_t position = 0;
    int64_t stride = 1;
    for (int32_t k = 0; k < dimensions; ++k) {
        position += stride * indexes[k];
        stride *= int64_t(bounds[k]) + 1;
    }
    return position;
}

// Whether every index from dimension `from` on lies within the bounds.
bool IndexInBounds(const SimpleVector<int32_t>& indexes, const int32_t* bounds, int32_t dimensions, int32_t from)
{
    // Indexes start at 0 and only rise, so only the upper side needs a test. ForEachRun starts at
    // 1, because RedimShape trims the first dimension itself through keptRun.
    for (int32_t k = from; k < dimensions; ++k)
        if (indexes[k] > bounds[k]) return false;
    return true;
}

// Steps the indexes of dimensions 2 and up like an odometer within the old
// bounds; false once every combination has been visited.
bool AdvanceOuterIndexes(SimpleVector<int32_t>& indexes, const int32_t* bounds, int32_t dimensions)
{
    // With bounds 5, 1 and 2 the outer pairs run (0,0), (1,0), (0,1), (1,1), (0,2), (1,2). One
    // dimension has no outer index, so its single run is also the last.
    for (int32_t k = 1; k < dimensions; ++k) {
        if (indexes[k] < bounds[k]) {
            ++indexes[k];
            return true;
        }
        indexes[k] = 0;
    }
    return false;
}

// Visits the old buffer one run of dimension 1 at a time: visit(oldStart,
// newStart or -1 when the run's outer indexes do not fit the new bounds).
template <typename Visit>
void ForEachRun(const int32_t* oldBounds, const int32_t* newBounds, int32_t dimensions, Visit visit)
{
    if (dimensions <= 0) {
        visit(int64_t(0), int64_t(0));
        return;
    }
    SimpleVector<int32_t> indexes;
    indexes.resize(uint32_t(dimensions));
    for (int32_t k = 0; k < dimensions; ++k) indexes[uint32_t(k)] = 0;
    // The first run is visited before any bound is tested, so an old bound of -1 would still
    // produce one. RedimShape therefore calls this only when there is an old buffer.
    do {
        const int64_t oldStart = LinearIndex(indexes, oldBounds, dimensions);
        const bool fits = IndexInBounds(indexes, newBounds, dimensions, 1);
        visit(oldStart, fits ? LinearIndex(indexes, newBounds, dimensions) : int64_t(-1));
    } while (AdvanceOuterIndexes(indexes, oldBounds, dimensions));
}

} // namespace

void RedimLinearShape(const ArrayShape& shape, int32_t newUbound, ReleaseElementFn release)
{
    OX_CLASSIC_ASSERT_TEXT(shape.array, "array");
    OX_CLASSIC_ASSERT_TEXT(shape.Dimensions() == 1, "1 == array->dimensions");
    const int32_t oldUbound = shape.bounds[0];
    if (newUbound == oldUbound) return;
    if (newUbound < -1) {
        RaiseOutOfBoundsException();
        return;
    }
    const int64_t size = shape.elementSize;
    // The bound is widened before the addition, since INT32_MAX + 1 would overflow. With 8-byte
    // elements, bound 268435454 still fits and 268435455 raises.
    const int64_t newBytes = (int64_t(newUbound) + 1) * size;
    if (newBytes > kMaxBufferBytes) {
        RaiseExceptionClass(OutOfMemoryExceptionClass());
        return;
    }
    void* oldData = shape.data();
    // Shrinking 4-byte elements from bound 9 to 4 keeps 20 bytes, and the release below covers
    // five elements from byte 20.
    const int64_t keptBytes = (int64_t(newUbound < oldUbound ? newUbound : oldUbound) + 1) * size;

    if (release && oldData && newUbound < oldUbound) {
        // The leaving elements are released from the old buffer once the
        // array has its new one, so no destructor sees them in the array.
        void* newData = nullptr;
        if (newBytes > 0) {
            newData = std::malloc(size_t(newBytes));
            if (!newData) {
                RaiseExceptionClass(OutOfMemoryExceptionClass());
                return;
            }
            std::memcpy(newData, oldData, size_t(keptBytes));
        }
        shape.data() = newData;
        *shape.bufferLength = int32_t(newBytes);
        *shape.growthStep = kInitialGrowthStep;
        shape.bounds[0] = newUbound;
        DeferredReleases releases(release);
        // ReleaseRun is given addresses inside the old buffer and so comes before the free; Finish
        // comes after it and must not depend on that memory.
        releases.ReleaseRun(Bytes(oldData) + keptBytes, oldUbound - newUbound, shape.elementSize);
        std::free(oldData);
        releases.Finish();
        return;
    }

    void* newData = nullptr;
    if (newBytes > 0) {
        // A null old buffer makes this a plain allocation. On failure the old buffer is still
        // valid and still the array's.
        newData = std::realloc(oldData, size_t(newBytes));
        if (!newData) {
            RaiseExceptionClass(OutOfMemoryExceptionClass());
            return;
        }
        // Everything past the old elements is new: zero it, including any
        // spare room an Insert had left.
        const int64_t oldElementBytes = (int64_t(oldData ? oldUbound : -1) + 1) * size;
        // Growing from bound 2 to 5 with 4-byte elements zeroes 12 bytes from byte 12; shrinking
        // leaves nothing to zero.
        if (newBytes > oldElementBytes)
            std::memset(Bytes(newData) + oldElementBytes, 0, size_t(newBytes - oldElementBytes));
    } else {
        std::free(oldData);
    }
    shape.data() = newData;
    *shape.bufferLength = int32_t(newBytes);
    *shape.growthStep = kInitialGrowthStep;
    shape.bounds[0] = newData ? newUbound : -1;
}

void RedimShape(const ArrayShape& shape, const int32_t* newBounds, ReleaseElementFn release)
{
    OX_CLASSIC_ASSERT_TEXT(shape.array, "array");
    const int32_t dimensions = shape.Dimensions();
    if (!BoundsValid(newBounds, dimensions)) {
        RaiseOutOfBoundsException();
        return;
    }
    const int64_t count = ElementCount(newBounds, dimensions, shape.elementSize);
    if (count < 0) {
        RaiseExceptionClass(OutOfMemoryExceptionClass());
        return;
    }
    const int64_t size = shape.elementSize;
    const int64_t newBytes = count * size;
    void* newData = nullptr;
    if (newBytes > 0) {
        newData = std::calloc(size_t(count), size_t(size));
        if (!newData) {
            RaiseExceptionClass(OutOfMemoryExceptionClass());
            return;
        }
    }

    void* oldData = shape.data();
    // The release pass below needs the old bounds after the array's own have been overwritten,
    // hence the copy.
    SimpleVector<int32_t> oldBounds;
    oldBounds.resize(uint32_t(dimensions > 0 ? dimensions : 0));
    for (int32_t k = 0; k < dimensions; ++k) oldBounds[uint32_t(k)] = shape.bounds[k];
    const int32_t* oldB = dimensions > 0 ? &oldBounds[0] : nullptr;
    const int64_t oldRun = dimensions > 0 ? int64_t(oldB[0]) + 1 : 1;
    const int64_t newRun = dimensions > 0 ? int64_t(newBounds[0]) + 1 : 1;
    // From bounds 2 and 1 to 1 and 2, oldRun is 3 and keptRun 2: the runs at 0 and 3 move to 0 and
    // 2, and elements 2 and 5 are released.
    const int64_t keptRun = oldRun < newRun ? oldRun : newRun;

    if (oldData && newData) {
        ForEachRun(oldB, newBounds, dimensions, [&](int64_t oldStart, int64_t newStart) {
            if (newStart >= 0)
                std::memcpy(Bytes(newData) + newStart * size, Bytes(oldData) + oldStart * size,
                            size_t(keptRun * size));
        });
    }

    // The array is complete in its new form before any element is released, so code run by a
    // release finds no leaving element in it.
    shape.data() = newData;
    *shape.bufferLength = int32_t(newBytes);
    *shape.growthStep = kInitialGrowthStep;
    for (int32_t k = 0; k < dimensions; ++k) shape.bounds[k] = newBounds[k];

    if (oldData && release) {
        DeferredReleases releases(release);
        const bool nothingKept = !newData;
        ForEachRun(oldB, newBounds, dimensions, [&](int64_t oldStart, int64_t newStart) {
            unsigned char* run = Bytes(oldData) + oldStart * size;
            if (nothingKept || newStart < 0)
                releases.ReleaseRun(run, oldRun, shape.elementSize);
            else if (oldRun > keptRun)
                releases.ReleaseRun(run + keptRun * size, oldRun - keptRun, shape.elementSize);
        });
        std::free(oldData);
        releases.Finish();
        return;
    }
    std::free(oldData);
}

void* InsertSlot(const ArrayShape& shape, int32_t index)
{
    if (shape.Dimensions() != 1) {
        RaiseOutOfBoundsException();
        return nullptr;
    }
    const int32_t ubound = shape.bounds[0];
    if (index < 0 || int64_t(index) > int64_t(ubound) + 1) {
        RaiseOutOfBoundsException();
        return nullptr;
    }
    const int64_t size = shape.elementSize;
    const int64_t used = (int64_t(ubound) + 1) * size;
    const int64_t need = used + size;
    if (need > kMaxBufferBytes) {
        RaiseExceptionClass(OutOfMemoryExceptionClass());
        return nullptr;
    }
    unsigned char* data = Bytes(shape.data());
    // An empty int32 array with a step of 16 gets 64 bytes on the first insert and keeps 32 as its
    // next step; the 17th insert grows it to 192 bytes.
    if (need > *shape.bufferLength || !data) {
        // The step doubles up to 131072 elements; past that the buffer still
        // grows by half its elements, so appending stays amortised constant.
        int64_t step = *shape.growthStep > 0 ? *shape.growthStep : kInitialGrowthStep;
        const int64_t half = (int64_t(ubound) + 1) / 2;
        if (step > kMaxDoublingGrowthStep && half > step) step = half;
        int64_t newLength = int64_t(*shape.bufferLength) + step * size;
        if (newLength > kMaxBufferBytes) newLength = kMaxBufferBytes;
        OX_CLASSIC_ASSERT_TEXT(newLength >= need, "array->bufferLength >= minimumBufferSize");
        auto* grown = static_cast<unsigned char*>(std::realloc(data, size_t(newLength > 0 ? newLength : 1)));
        if (!grown) {
            RaiseExceptionClass(OutOfMemoryExceptionClass());
            return nullptr;
        }
        data = grown;
        shape.data() = data;
        *shape.bufferLength = int32_t(newLength);
        if (*shape.growthStep <= kMaxDoublingGrowthStep) *shape.growthStep = int32_t(step * 2);
    }
    unsigned char* slot = data + int64_t(index) * size;
    // Appending has nothing to move. Otherwise the slot still holds the bytes of the element moved
    // up, so a caller storing a reference must overwrite them without releasing them.
    if (index <= ubound) std::memmove(slot + size, slot, size_t(used - int64_t(index) * size));
    shape.bounds[0] = ubound + 1;
    return slot;
}

bool RemoveElement(const ArrayShape& shape, int32_t index, void* removed)
{
    if (shape.Dimensions() != 1) {
        RaiseOutOfBoundsException();
        return false;
    }
    const int32_t ubound = shape.bounds[0];
    if (index < 0 || index > ubound || !shape.data()) {
        RaiseOutOfBoundsException();
        return false;
    }
    const int64_t size = shape.elementSize;
    unsigned char* data = Bytes(shape.data());
    unsigned char* slot = data + int64_t(index) * size;
    // A reference in these bytes passes to the caller uncounted, and nothing here releases it.
    if (removed) std::memcpy(removed, slot, size_t(size));
    const int64_t remaining = int64_t(ubound) * size;
    // Removing index 1 from five 8-byte elements leaves 32 bytes and moves 32 - 8 = 24, the three
    // elements after it.
    std::memmove(slot, slot + size, size_t(remaining - int64_t(index) * size));
    if (remaining == 0) {
        std::free(data);
        shape.data() = nullptr;
        *shape.bufferLength = 0;
    } else if (void* shrunk = std::realloc(data, size_t(remaining))) {
        shape.data() = shrunk;
        *shape.bufferLength = int32_t(remaining);
    }
    // A shrink the allocator refuses keeps the old, larger buffer.
    *shape.growthStep = kInitialGrowthStep;
    shape.bounds[0] = ubound - 1;
    return true;
}
