// The one sort of typed arrays: a non-recursive quicksort over an explicit
// stack of index ranges, with a median-of-three pivot, a three-way partition
// and an insertion sort for ranges of at most 16 elements. The only
// comparison made is greater(x, y). The sort is not stable; equal elements
// end in the order this exact procedure leaves them, which callers may rely on.
//
// Items are what moves (the elements themselves, or a permutation of their
// indexes); keyOf(item) gives the value that is compared.
#pragma once

#include <cstdint>
#include <utility>

#include "core/util/SimpleVector.h"

template <typename Item, typename KeyOf, typename Greater>
void SortRanges(Item* x, int32_t n, KeyOf keyOf, Greater greater)
{
    if (n <= 1) return;
    SimpleVector<int32_t> lows;
    SimpleVector<int32_t> highs;
    lows.push_back(0);
    highs.push_back(n - 1);
    while (lows.size() > 0) {
        const int32_t lo = lows.pop_back();
        const int32_t hi = highs.pop_back();
        if (lo >= hi) continue;

        if (hi - lo <= 15) {
            // An element moves only past strictly greater ones, so this pass
            // keeps equal elements in their order.
            for (int32_t i = lo + 1; i <= hi; ++i) {
                Item item = x[i];
                auto key = keyOf(item);
                int32_t k = i;
                while (k > lo && greater(keyOf(x[k - 1]), key)) {
                    x[k] = x[k - 1];
                    --k;
                }
                x[k] = item;
            }
            continue;
        }

        const int32_t mid = int32_t((int64_t(lo) + hi) / 2);
        int32_t small, big;
        if (greater(keyOf(x[lo]), keyOf(x[mid]))) {
            small = mid;
            big = lo;
        } else {
            small = lo;
            big = mid;
        }
        const int32_t c = greater(keyOf(x[small]), keyOf(x[hi])) ? small : hi;
        const int32_t m = greater(keyOf(x[big]), keyOf(x[c])) ? c : big;
        const auto pivot = keyOf(x[m]);

        // x[lo..lt-1] below the pivot, x[lt..i-1] neither above nor below it,
        // x[j+1..hi] above it.
        int32_t i = lo, j = hi, lt = lo;
        while (i <= j) {
            if (greater(keyOf(x[j]), pivot)) {
                --j;
                continue;
            }
            std::swap(x[i], x[j]);
            if (greater(pivot, keyOf(x[i]))) {
                std::swap(x[lt], x[i]);
                ++lt;
            }
            ++i;
        }
        // The lower range is pushed last, so it is sorted first.
        lows.push_back(j + 1);
        highs.push_back(hi);
        lows.push_back(lo);
        highs.push_back(lt - 1);
    }
}

// Sorting the elements themselves.
template <typename T, typename Greater>
void SortElements(T* x, int32_t n, Greater greater)
{
    SortRanges(x, n, [](const T& v) -> T { return v; }, greater);
}
