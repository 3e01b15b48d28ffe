// SortWith: sorts a one-dimensional typed array and rearranges companion
// arrays in step with it, so that rows that belonged together still do. The
// sort runs on a permutation of indexes with the same procedure as Sort, so
// equal elements end as Sort would leave them; the permutation is then
// applied to the array and to each companion in place, moving a companion's
// elements as raw units of its element size (references are not touched).
#pragma once

#include <ombrix/arrays.h>
#include <ombrix/exceptions.h>

#include <cstdint>
#include <memory>
#include <new>

#include "core/util/Assert.h"
#include "core/exceptions/ExceptionClasses.h"
#include "core/util/SimpleVector.h"
#include "values/arrays/ArrayModel.h"
#include "values/arrays/ArraySort.h"
#include "values/arrays/RemapBuffer.h"

// What a companion contributes: the buffer to rearrange and its element size.
struct CompanionBuffer {
    RuntimeArray* owner;  // the array whose buffer it is (a cast array's wrapped array)
    int32_t elementSize;
};

// Checks the companions in order: each must have one dimension and the
// sorted array's upper bound, or OutOfBoundsException is raised and false
// returned before anything has moved. Fills buffers with the distinct
// buffers to rearrange: the sorted array's own and a companion named twice
// (or a cast array of one of them) are rearranged once.
bool CheckCompanions(RuntimeArray* sorted, int32_t ubound, const SimpleVector<RuntimeArray*>& companions,
                     SimpleVector<CompanionBuffer>& buffers, int32_t* largestElement);

template <typename Stored, typename Greater>
void SortArrayWithCompanions(RuntimeArrayObject* array, const SimpleVector<RuntimeArray*>& companions,
                             Greater greater)
{
    auto* self = reinterpret_cast<RuntimeArray*>(array);
    const int32_t ubound = array->bounds[0];
    SimpleVector<CompanionBuffer> buffers;
    int32_t largest = 0;
    if (!CheckCompanions(self, ubound, companions, buffers, &largest)) return;
    const int32_t n = ubound + 1;
    if (n <= 1) return;

    // Everything the rearranging needs is allocated before anything moves.
    std::unique_ptr<int32_t[]> permBuffer(new (std::nothrow) int32_t[size_t(n)]);
    std::unique_ptr<unsigned char[]> placed(new (std::nothrow) unsigned char[size_t(n)]);
    std::unique_ptr<unsigned char[]> saved(new (std::nothrow) unsigned char[size_t(largest > 0 ? largest : 1)]);
    if (!permBuffer || !placed || !saved) {
        RaiseExceptionClass(OutOfMemoryExceptionClass());
        return;
    }
    int32_t* perm = permBuffer.get();
    for (int32_t k = 0; k < n; ++k) perm[k] = k;
    const Stored* data = static_cast<const Stored*>(self->data);
    SortRanges(perm, n, [data](int32_t index) -> Stored { return data[index]; }, greater);

    RemapBuffer(static_cast<Stored*>(self->data), perm, n, placed.get());
    for (uint32_t c = 0; c < buffers.size(); ++c)
        RemapBufferBytes(buffers[c].owner->data, buffers[c].elementSize, perm, n, placed.get(), saved.get());
}
