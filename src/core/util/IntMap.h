// IntMap: a map from integer keys (codes, or addresses of objects) to plain
// values, with 1024 hash bins and a chain that keeps the entries in the order
// they were added.
//
// Keys and values are stored as they are: the map takes no reference on an
// object and frees no value. Walking the map (begin/end) visits the entries
// oldest first. Users run under the scheduler lock, so nothing here locks.
//
// A key's bin is hashInteger(key). Only a map that outgrows four entries per
// bin on average doubles its bins, and then bins by a multiplicative hash of
// the whole key, so that filling a map in a loop never goes quadratic.
#pragma once

#include <cstdint>

#include "core/util/Assert.h"
#include "core/util/InsertionOrder.h"

// Keys are pointer-sized so that an object's address is a key of its own.
// Codes of 32 bits keep their value; a code handed over once as a signed and
// once as an unsigned 32-bit number is two different keys.
using IntMapKey = intptr_t;

// How RemoveEntry reports an entry found on only one of its two chains:
// through the run-time error alert, or with the classic message and abort.
enum class IntMapCheck { Alert, Classic };

// The bin of a 32-bit key: its high half XOR its low half with the two bytes
// exchanged, modulo 1024. Key bits 2-7 and 26-31 take no part.
constexpr uint32_t IntMapHash32(uint32_t key)
{
    return ((key >> 16) ^ (((key & 0xFF) << 8) | ((key >> 8) & 0xFF))) & 0x3FF;
}

template <typename T, IntMapCheck Check = IntMapCheck::Alert>
class IntMap {
public:
    static constexpr uint32_t kBinCount = 1024;

    struct Entry {
        Entry* binNext;    // next entry of the same bin
        Entry* orderNext;  // next (newer) entry in insertion order
        Entry* orderPrev;  // previous (older) entry, so removal needs no walk
        IntMapKey key;
        T value;
    };

    class Iterator {
    public:
        explicit Iterator(const Entry* entry) : mEntry(entry) {}
        const Entry& operator*() const { return *mEntry; }
        const Entry* operator->() const { return mEntry; }
        Iterator& operator++()
        {
            mEntry = mEntry->orderNext;
            return *this;
        }
        bool operator==(const Iterator& other) const = default;

    private:
        const Entry* mEntry;
    };

    IntMap() : mBins(new Entry*[kBinCount]()) {}
    virtual ~IntMap()
    {
        FreeEntries();
        delete[] mBins;
    }

    // The map owns its entries; a copy would free them twice.
    IntMap(const IntMap&) = delete;
    IntMap& operator=(const IntMap&) = delete;

    // The bin of a key. A key that fits in 32 bits (signed or unsigned) lands
    // where IntMapHash32 puts it: the hash of an all-zero or all-one high half
    // is 0, so folding the high half in changes nothing for it.
    static uint32_t hashInteger(IntMapKey key)
    {
        const uint64_t bits = static_cast<uint64_t>(key);
        return IntMapHash32(static_cast<uint32_t>(bits)) ^ IntMapHash32(static_cast<uint32_t>(bits >> 32));
    }

    // True and the value when the key is present; value is untouched otherwise.
    bool GetEntry(IntMapKey key, T& value) const
    {
        const Entry* entry = Find(key);
        if (!entry) return false;
        value = entry->value;
        return true;
    }

    // Replaces the value of a present key (keeping its place in insertion
    // order), or adds a new entry at the head of its bin and the end of the
    // insertion order.
    void AddEntry(IntMapKey key, const T& value)
    {
        uint32_t bin = BinOf(key);
        for (Entry* entry = mBins[bin]; entry; entry = entry->binNext) {
            if (entry->key == key) {
                entry->value = value;
                return;
            }
        }
        if (mCount >= kMaxLoad * static_cast<uint64_t>(mBinCount) && mBinCount < kMaxBinCount) {
            Rebin(mBinCount * 2);
            bin = BinOf(key);
        }
        Entry* entry = new Entry{mBins[bin], nullptr, nullptr, key, value};
        mBins[bin] = entry;
        AppendInOrder(entry, mHead, mTail);
        ++mCount;
    }

    // Removes and frees the key's entry; an absent key changes nothing.
    void RemoveEntry(IntMapKey key)
    {
        Entry* found = nullptr;
        for (Entry** link = &mBins[BinOf(key)]; *link; link = &(*link)->binNext) {
            if ((*link)->key == key) {
                found = *link;
                *link = found->binNext;
                break;
            }
        }
        if (!found) return;

        const bool foundInHash = true;
        const bool foundInOrder = UnlinkFromOrder(found, mHead, mTail);
        if constexpr (Check == IntMapCheck::Classic)
            OX_CLASSIC_ASSERT_TEXT(foundInHash == foundInOrder, "foundInHash == foundInOrder");
        else
            OX_CHECK_TEXT(foundInHash == foundInOrder, "foundInHash == foundInOrder");
        delete found;
        --mCount;
    }

    // Frees every entry and leaves the map empty.
    void DeleteAll()
    {
        FreeEntries();
        mHead = mTail = nullptr;
        mCount = 0;
        for (uint32_t i = 0; i < mBinCount; ++i) mBins[i] = nullptr;
    }

    // Insertion order, oldest first. Removing the entry an iterator stands on
    // invalidates that iterator.
    Iterator begin() const { return Iterator(mHead); }
    Iterator end() const { return Iterator(nullptr); }

private:
    static constexpr uint32_t kMaxLoad = 4;  // entries per bin before the bins double
    static constexpr uint32_t kMaxBinCount = 1u << 30;

    uint32_t BinOf(IntMapKey key) const
    {
        if (mBinCount == kBinCount) return hashInteger(key);
        const uint64_t spread = (static_cast<uint64_t>(key) * 0x9E3779B97F4A7C15ull) >> 32;
        return static_cast<uint32_t>(spread) & (mBinCount - 1);
    }

    // Rebuilds the bins in insertion order, so that newer entries come first
    // in each bin, as after AddEntry.
    void Rebin(uint32_t binCount)
    {
        Entry** bins = new Entry*[binCount]();
        delete[] mBins;
        mBins = bins;
        mBinCount = binCount;
        for (Entry* entry = mHead; entry; entry = entry->orderNext) {
            const uint32_t bin = BinOf(entry->key);
            entry->binNext = mBins[bin];
            mBins[bin] = entry;
        }
    }

    const Entry* Find(IntMapKey key) const
    {
        for (const Entry* entry = mBins[BinOf(key)]; entry; entry = entry->binNext)
            if (entry->key == key) return entry;
        return nullptr;
    }

    void FreeEntries() { DeleteInOrder(mHead); }

    Entry** mBins;                  // mBinCount chain heads
    uint32_t mBinCount = kBinCount;  // a power of two, 1024 or more
    uint64_t mCount = 0;
    Entry* mHead = nullptr;  // oldest entry
    Entry* mTail = nullptr;  // newest entry
};
