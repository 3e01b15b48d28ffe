// Array: an untyped growable array of words (pointers, integers) or doubles,
// kept in one relocatable Memory Manager handle. Panes keep their children in
// one, and so do tab panels, object cursors and the rebuilding of vtables.
//
// The array owns only its handle, not what the elements point to. It is used
// in one mode only: words, or doubles after SetDoubleMode(). Bad indexes are
// reported through the run-time error alert; after "Continue" the operation
// does nothing (getters yield 0).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/carbon/Handles.h"

// A word holds a pointer, so it is pointer-sized.
using ArrayWord = intptr_t;

class Array {
public:
    Array() = default;
    ~Array();

    // The array owns its handle; a copy would dispose of it twice.
    Array(const Array&) = delete;
    Array& operator=(const Array&) = delete;

    void SetDoubleMode();

    int32_t GetCount() const { return lCount; }

    // Resizes the storage to exactly count elements, zero-filling the new
    // ones; the room then equals the count. Unchanged when storage fails.
    void SetCount(int32_t count);

    ArrayWord GetElement(int32_t index) const;
    double GetDoubleElement(int32_t index) const;
    void SetElement(int32_t index, ArrayWord value);
    void SetDoubleElement(int32_t index, double value);

    // Inserts before index (0 <= index <= count; count appends). Full storage
    // grows by the growth step, which then doubles up to 4096 elements.
    void InsertItem(int32_t index, ArrayWord value);
    void InsertDoubleElement(int32_t index, double value);
    void AppendItem(ArrayWord value) { InsertItem(lCount, value); }
    void AppendDoubleElement(double value) { InsertDoubleElement(lCount, value); }

    // Removes the element at index and resets the growth step to 16; the
    // storage is not shrunk.
    void RemoveElement(int32_t index);

    // Exchanges two runs of words; the elements between them shift by the
    // difference of the counts. Runs of different length must not overlap.
    void SwapElements(int32_t first1, int32_t count1, int32_t first2, int32_t count2);

    // The room the storage has, in elements, and the next growth step.
    int32_t GetAllocCount() const { return lAllocCount; }
    int32_t GetGrowSize() const { return lGrowSize; }
    platform::carbon::Handle GetHandle() const { return hData; }

private:
    void InsertBytes(int32_t index, const void* value, size_t elementSize);
    char* Element(int32_t index, size_t elementSize) const;

    platform::carbon::Handle hData = nullptr;  // nil until the first growth
    int32_t lCount = 0;                        // elements in use
    int32_t lAllocCount = 0;                   // elements the handle has room for
    int32_t lElementSize = sizeof(ArrayWord);  // sizeof(double) after SetDoubleMode
    int32_t lGrowSize = 16;                    // elements added at the next growth
};
