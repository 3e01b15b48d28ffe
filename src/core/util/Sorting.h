// Two index-based sort drivers: they never touch the elements themselves,
// only ask the caller to compare and to swap two of them by index.
#pragma once

// What sorter asks of the elements it sorts.
class sorterDelegate {
public:
    // True when the element at i belongs before the element at j.
    virtual bool compare(long i, long j) = 0;
    virtual void swap(long i, long j) = 0;

protected:
    ~sorterDelegate() = default;
};

// Sorts the elements 0 ... count - 1: an iterative quicksort that finishes
// ranges of up to five elements by selection. A nil delegate is reported.
void sorter(long count, sorterDelegate* delegate);

// Handed through to the callbacks of orderSorter unchanged (pointer-sized, so
// it can also carry the caller's context); 0 means that nothing is sorted.
using sortDirection = long;
using orderCompare = int (*)(long i, long j, sortDirection direction);  // negative, 0 or positive
using orderSwap = void (*)(long i, long j, sortDirection direction);

// Sorts the half-open index range [first, last) by partitions around a
// pivot kept in the middle, moving elements only through swap.
void orderSorter(long first, long last, orderCompare compare, orderSwap swap, sortDirection direction);
