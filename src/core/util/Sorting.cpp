/*
 * Both sorts keep unfinished ranges on an explicit stack instead of recursing, and equal elements
 * may change their relative order. The first parks its pivot at the low end while partitioning;
 * the second leaves it in the middle and must track its index as swaps shift it.
 */
#include "core/util/Sorting.h"

#include <tuple>
#include <utility>
#include <vector>

#include "core/util/Assert.h"

void sorter(long count, sorterDelegate* delegate)
{
    if (!OX_CHECK_TEXT(delegate != nullptr, "delegate")) return;
    std::vector<std::pair<long, long>> pending;  // inclusive ranges still to sort
    long lo = 0;
    long hi = count - 1;
    for (;;) {
        while (hi - lo > 4) {
            delegate->swap((lo + hi) / 2, lo);
            long last = lo + 1;
            for (long i = lo + 1; i <= hi; ++i) {
                if (delegate->compare(i, lo)) {
                    if (i > last) delegate->swap(i, last);
                    ++last;
                }
            }
            // Slots lo + 1 to last - 1 belong before the pivot, so this swap puts it in its final
            // place. With lo 0 and last 4 it lands at 3, leaving 0 to 2 and 4 to hi.
            if (lo != last - 1) delegate->swap(lo, last - 1);
            pending.emplace_back(last, hi);
            hi = last - 2;
        }
        // Each pass moves the range's last-ordered element to hi. Empty ranges, such as hi = -1
        // for a count of 0, fall straight through.
        while (lo < hi) {
            long m = lo;
            for (long j = lo + 1; j <= hi; ++j)
                if (delegate->compare(m, j)) m = j;
            if (m != hi) delegate->swap(m, hi);
            --hi;
        }
        if (pending.empty()) return;
        std::tie(lo, hi) = pending.back();
        pending.pop_back();
    }
}

void orderSorter(long first, long last, orderCompare compare, orderSwap swap, sortDirection direction)
{
    if (direction == 0 || !compare || !swap) return;
    std::vector<std::pair<long, long>> pending{{first, last}};  // half-open ranges
    while (!pending.empty()) {
        auto [lo, hi] = pending.back();
        pending.pop_back();
        while (lo < hi) {
            long mid = (lo + hi) / 2;
            long l = lo;
            long r = mid + 1;
            for (;;) {
                while (l < mid && compare(l, mid, direction) <= 0) ++l;
                while (r < hi && compare(r, mid, direction) >= 0) ++r;
                if (l < mid && r < hi) {
                    swap(l, r, direction);
                    ++l;
                    ++r;
                } else if (l < mid) {
                    // The element at l belongs after the pivot: carry it to the end.
                    for (long k = l; k < hi - 1; ++k) swap(k, k + 1, direction);
                    // The carry shifted the pivot down one and brought the next element to l, so l
                    // must not advance.
                    --mid;
                } else if (r < hi) {
                    // The element at r belongs before the pivot: carry it down to the pivot's place.
                    for (long k = r; k > mid; --k) swap(k, k - 1, direction);
                    // Elements from the pivot up to r moved up one, so the next unexamined one is
                    // at r + 1.
                    ++mid;
                    ++r;
                } else {
                    break;
                }
            }
            pending.emplace_back(mid + 1, hi);
            hi = mid;
        }
    }
}
