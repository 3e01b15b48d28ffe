// SimpleVector: the library's growable array of T, used as a list, a stack
// and a scratch buffer.
//
// The buffer holds mBufItems constructed elements, of which the first
// mQtyItems are in use. Appending to a full vector grows it by the larger of
// 16 and the growth step, or by its current capacity when the step is 0
// (0 -> 16 -> 32 -> 64 ...). Only resize() and deleteAll() ever shrink it;
// clear() empties it and keeps the buffer.
// The vector owns its elements; pointers stored in it are not owned.
#pragma once

#include <cstdint>
#include <new>
#include <utility>

#include "core/util/Assert.h"

template <typename T>
class SimpleVector {
public:
    SimpleVector() = default;

    // The copy has the source's elements and capacity and a growth step of 0.
    SimpleVector(const SimpleVector& other) : mBufItems(other.mBufItems)
    {
        if (mBufItems == 0) return;
        mBuf = new (std::nothrow) T[mBufItems]();
        if (!OX_CHECK_TEXT(mBuf, "mBuf")) {
            mBufItems = 0;
            return;
        }
        for (uint32_t i = 0; i < other.mQtyItems; ++i) mBuf[i] = other.mBuf[i];
        mQtyItems = other.mQtyItems;
    }

    SimpleVector(SimpleVector&& other) noexcept
        : mGrowBy(other.mGrowBy), mBuf(other.mBuf), mQtyItems(other.mQtyItems), mBufItems(other.mBufItems)
    {
        other.mBuf = nullptr;
        other.mQtyItems = other.mBufItems = 0;
    }

    // Assignment replaces the elements and capacity and keeps the growth step.
    SimpleVector& operator=(const SimpleVector& other)
    {
        if (this != &other) {
            SimpleVector copy(other);
            TakeBuffer(copy);
        }
        return *this;
    }

    SimpleVector& operator=(SimpleVector&& other) noexcept
    {
        if (this != &other) TakeBuffer(other);
        return *this;
    }

    ~SimpleVector() { delete[] mBuf; }

    uint32_t size() const { return mQtyItems; }
    uint32_t capacity() const { return mBufItems; }
    uint32_t growBy() const { return mGrowBy; }
    void setGrowBy(uint32_t step) { mGrowBy = step; }

    // The elements in use, for iteration over the buffer itself.
    T* begin() noexcept { return mBuf; }
    T* end() noexcept { return mBuf + mQtyItems; }
    const T* begin() const noexcept { return mBuf; }
    const T* end() const noexcept { return mBuf + mQtyItems; }

    // Writable access: an index at or past the size makes the size index + 1.
    // The buffer does not grow, so the index must lie below the capacity; a
    // write through a bad index is reported and goes to a scratch slot.
    T& operator[](uint32_t index)
    {
        if (!OX_CHECK_TEXT(index < mBufItems, "index < mBufItems")) return Scratch();
        if (index >= mQtyItems) mQtyItems = index + 1;
        return mBuf[index];
    }

    const T& operator[](uint32_t index) const
    {
        if (!OX_CHECK_TEXT(index < mBufItems, "0")) return Scratch();
        return mBuf[index];
    }

    void push_back(const T& item)
    {
        if (mQtyItems >= mBufItems) {
            // item may live in this vector's own buffer, which growing frees.
            T copy(item);
            GrowForAppend();
            mBuf[mQtyItems++] = std::move(copy);
            return;
        }
        mBuf[mQtyItems++] = item;
    }

    void push_back(T&& item)
    {
        if (mQtyItems >= mBufItems) {
            T moved(std::move(item));
            GrowForAppend();
            mBuf[mQtyItems++] = std::move(moved);
            return;
        }
        mBuf[mQtyItems++] = std::move(item);
    }

    // Removes and returns the last element. The freed slot is reset, so what
    // it held (a string's reference, say) is let go at once.
    T pop_back()
    {
        if (!OX_CHECK_TEXT(mQtyItems > 0 && mQtyItems <= mBufItems, "0")) return T();
        --mQtyItems;
        T item(std::move(mBuf[mQtyItems]));
        mBuf[mQtyItems] = T();
        return item;
    }

    T peek_back() const
    {
        if (!OX_CHECK_TEXT(mQtyItems <= mBufItems && mQtyItems > 0, "mQtyItems <= mBufItems and mQtyItems > 0"))
            return T();
        return mBuf[mQtyItems - 1];
    }

    // Removes the element at index and moves the later ones down by one;
    // the freed last slot is reset. The capacity stays. An index at or past
    // the size is reported and removes nothing.
    void erase(uint32_t index)
    {
        if (!OX_CHECK_TEXT(index < mQtyItems, "index < mQtyItems")) return;
        for (uint32_t i = index + 1; i < mQtyItems; ++i) mBuf[i - 1] = std::move(mBuf[i]);
        --mQtyItems;
        mBuf[mQtyItems] = T();
    }

    // Sets the capacity, keeping the first min(size, newCapacity) elements.
    void resize(uint32_t newCapacity)
    {
        if (newCapacity == mBufItems) return;
        if (newCapacity == 0) {
            deleteAll();
            return;
        }
        T* buffer = new T[newCapacity]();
        const uint32_t kept = mQtyItems < newCapacity ? mQtyItems : newCapacity;
        for (uint32_t i = 0; i < kept; ++i) buffer[i] = std::move(mBuf[i]);
        delete[] mBuf;
        mBuf = buffer;
        mBufItems = newCapacity;
        mQtyItems = kept;
    }

    // Removes every element, keeping the buffer for reuse.
    void clear()
    {
        for (uint32_t i = 0; i < mQtyItems; ++i) mBuf[i] = T();
        mQtyItems = 0;
    }

    // Destroys the elements and frees the buffer; the growth step stays.
    void deleteAll()
    {
        delete[] mBuf;
        mBuf = nullptr;
        mQtyItems = mBufItems = 0;
    }

private:
    void GrowForAppend()
    {
        uint64_t step = mGrowBy ? mGrowBy : mBufItems;
        if (step < 16) step = 16;
        uint64_t target = uint64_t(mBufItems) + step;
        if (target > UINT32_MAX) {
            if (mBufItems == UINT32_MAX) throw std::bad_alloc();
            target = UINT32_MAX;
        }
        resize(static_cast<uint32_t>(target));
    }

    void TakeBuffer(SimpleVector& other) noexcept
    {
        std::swap(mBuf, other.mBuf);
        std::swap(mQtyItems, other.mQtyItems);
        std::swap(mBufItems, other.mBufItems);
    }

    // Where reads and writes through a bad index go after the report.
    static T& Scratch()
    {
        static T scratch;
        scratch = T();
        return scratch;
    }

    uint32_t mGrowBy = 0;      // growth step; 0 grows by the current capacity
    T* mBuf = nullptr;         // mBufItems elements, or nil
    uint32_t mQtyItems = 0;    // elements in use
    uint32_t mBufItems = 0;    // capacity
};
