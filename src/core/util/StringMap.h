// StringMap: a map from strings to plain values that ignores letter case.
//
// Keys are kept in UTF-8 (a key that cannot be converted is kept as it is).
// The bins are allocated on first use and double when the count passes three
// quarters of them; a chain keeps the entries in the order they were added.
// Iterators register with their map, so removing an entry never leaves an
// iterator standing on it. Values are stored as they are: the map takes no
// reference on objects. Users run under the scheduler lock; nothing locks.
//
// Keys of one label hash alike whenever they compare equal: the hash folds
// each character as the case-insensitive comparison does (text/CaseFold.h),
// which for ASCII keys is the upper-cased bytes. Every key with a known
// encoding is kept in UTF-8; a key of no known encoding hashes with a-z
// folded alone, so it meets a UTF-8 key that differs from it in the case of
// a letter beyond ASCII only when both land in one bin.
#pragma once

#include <cstdint>

#include "core/util/Assert.h"
#include "core/util/InsertionOrder.h"
#include "text/CaseFold.h"
#include "text/String.h"

template <typename T>
class StringMapIterator;

template <typename T>
class StringMap {
public:
    static constexpr uint32_t kDefaultBinCount = 256;

    struct Entry {
        Entry* binNext;    // next entry of the same bin (newer first)
        Entry* orderNext;  // next (newer) entry in insertion order
        Entry* orderPrev;  // previous (older) entry, so removal needs no walk
        string key;        // the key in UTF-8
        T value;
    };

    // Called with a copy of the key, the value and userData; true goes on.
    using Callback = bool (*)(const string& key, T value, void* userData);

    StringMap() { Initialize(kDefaultBinCount); }
    explicit StringMap(uint32_t binCount) { Initialize(binCount); }
    virtual ~StringMap()
    {
        while (mIterators) delete mIterators;  // each takes itself off the list
        FreeEntries();
        delete[] mBins;
    }

    StringMap(const StringMap&) = delete;
    StringMap& operator=(const StringMap&) = delete;

    // Empties the map and sets its bin count; the bins appear at the first AddEntry.
    void Initialize(uint32_t binCount)
    {
        if (mHead) DeleteAll();
        delete[] mBins;
        mBins = nullptr;
        mBinCount = binCount;
        mCount = 0;
        mHead = mTail = nullptr;
    }

    // The hash of a key's bytes: h * 31 + b over the bytes taken as signed,
    // each character folded first.
    static uint32_t HashKey(const string& key) { return HashIgnoringCase(key.CString(), key.Length(), key.Encoding()); }

    // The bin of a key (already in its stored form).
    virtual uint32_t hashString(const string& key) const { return mBinCount ? HashKey(key) % mBinCount : 0; }

    // Whether two keys are one, ignoring letter case.
    virtual bool StringsMatch(const string& a, const string& b) const { return a.Compare(b) == 0; }

    // True and the value when the key is present; value is untouched otherwise.
    bool GetEntry(const string& key, T& value) const
    {
        const Entry* entry = Find(StoredForm(key));
        if (!entry) return false;
        value = entry->value;
        return true;
    }

    bool HasEntry(const string& key) const { return Find(StoredForm(key)) != nullptr; }

    // Replaces the value of a matching key (keeping its place and its key
    // text), or adds an entry; doubles the bins when the count passes 3/4 of them.
    void AddEntry(const string& key, const T& value)
    {
        const string stored = StoredForm(key);
        if (!mBins) {
            if (!OX_CHECK_TEXT(mBinCount > 0, "newSize > 0")) mBinCount = kDefaultBinCount;
            mBins = new Entry*[mBinCount]();
        }
        const uint32_t bin = hashString(stored);
        for (Entry* entry = mBins[bin]; entry; entry = entry->binNext) {
            if (StringsMatch(entry->key, stored)) {
                entry->value = value;
                return;
            }
        }
        Entry* entry = new Entry{mBins[bin], nullptr, nullptr, stored, value};
        mBins[bin] = entry;
        AppendInOrder(entry, mHead, mTail);
        ++mCount;
        if (uint64_t(mCount) > uint64_t(mBinCount) * 3 / 4) ResizeBinArray(mBinCount * 2);
    }

    // Removes the matching entry, if any.
    void DeleteEntry(const string& key)
    {
        if (Entry* entry = Find(StoredForm(key))) Remove(entry);
    }

    // Removes every entry and keeps the bin count. No iterator may be
    // registered; one that is (reported) is left past the end.
    void DeleteAll()
    {
        if (!mBins) return;
        if (!OX_CHECK_TEXT(nullptr == mIterators, "NULL == mIterators"))
            for (StringMapIterator<T>* it = mIterators; it; it = it->mNext) it->mCurrent = nullptr;
        FreeEntries();
        mHead = mTail = nullptr;
        for (uint32_t i = 0; i < mBinCount; ++i) mBins[i] = nullptr;
        mCount = 0;
    }

    // Rebuilds the bins with newSize of them, from the oldest entry on.
    void ResizeBinArray(uint32_t newSize)
    {
        if (newSize == mBinCount) return;
        if (!OX_CHECK_TEXT(newSize > 0, "newSize > 0")) return;
        delete[] mBins;
        mBins = new Entry*[newSize]();
        mBinCount = newSize;
        for (Entry* entry = mHead; entry; entry = entry->orderNext) {
            const uint32_t bin = hashString(entry->key);
            entry->binNext = mBins[bin];
            mBins[bin] = entry;
        }
    }

    // Calls the callback for every entry in bin order (newest first within a
    // bin) until it returns false; the callback must not change the map.
    bool Iterate(Callback callback, void* userData) const
    {
        if (!mBins || !callback) return true;
        for (uint32_t bin = 0; bin < mBinCount; ++bin)
            for (const Entry* entry = mBins[bin]; entry; entry = entry->binNext)
                if (!callback(string(entry->key), entry->value, userData)) return false;
        return true;
    }

    // A new iterator over the map, registered with it; the caller deletes it.
    StringMapIterator<T>* NewIterator() { return new StringMapIterator<T>(this); }

    uint32_t Count() const { return mCount; }
    uint32_t BinCount() const { return mBinCount; }

private:
    friend class StringMapIterator<T>;

    // The form a key is stored and looked up in.
    static string StoredForm(const string& key)
    {
        string utf8 = key.GetUTF8String();
        return utf8.Length() == 0 ? key : utf8;
    }

    Entry* Find(const string& stored) const
    {
        if (!mBins) return nullptr;
        for (Entry* entry = mBins[hashString(stored)]; entry; entry = entry->binNext)
            if (StringsMatch(entry->key, stored)) return entry;
        return nullptr;
    }

    void Remove(Entry* entry)
    {
        bool foundInHash = false;
        for (Entry** link = &mBins[hashString(entry->key)]; *link; link = &(*link)->binNext) {
            if (*link == entry) {
                *link = entry->binNext;
                foundInHash = true;
                break;
            }
        }
        for (StringMapIterator<T>* it = mIterators; it; it = it->mNext) {
            if (it->mCurrent == entry) {
                it->mCurrent = entry->orderNext;
                it->mStarted = false;
            }
        }
        const bool foundInOrder = UnlinkFromOrder(entry, mHead, mTail);
        OX_CHECK_TEXT(foundInHash == foundInOrder, "foundInHash == foundInOrder");
        delete entry;
        --mCount;
    }

    void FreeEntries() { DeleteInOrder(mHead); }

    uint32_t mBinCount = 0;
    uint32_t mCount = 0;
    Entry** mBins = nullptr;  // mBinCount bins, nil until the first AddEntry
    Entry* mHead = nullptr;   // oldest entry
    Entry* mTail = nullptr;   // newest entry
    StringMapIterator<T>* mIterators = nullptr;
};

// Walks a map in insertion order. The first Next lands on the oldest entry.
template <typename T>
class StringMapIterator {
public:
    explicit StringMapIterator(StringMap<T>* map) : mMap(map)
    {
        if (!OX_CHECK_TEXT(map != nullptr, "p")) return;
        mNext = map->mIterators;
        map->mIterators = this;
        mCurrent = map->mHead;
    }

    virtual ~StringMapIterator()
    {
        if (!OX_CHECK_TEXT(mMap != nullptr, "map")) return;
        for (StringMapIterator** link = &mMap->mIterators; *link; link = &(*link)->mNext) {
            if (*link == this) {
                *link = mNext;
                break;
            }
        }
    }

    StringMapIterator(const StringMapIterator&) = delete;
    StringMapIterator& operator=(const StringMapIterator&) = delete;

    // Moves to the next entry; false past the end.
    bool Next()
    {
        if (mStarted) {
            if (mCurrent) mCurrent = mCurrent->orderNext;
        } else {
            mStarted = true;
        }
        return mCurrent != nullptr;
    }

    bool Next(T& value) { return Next() && Value(value); }

    // The current entry's value; false when not on an entry.
    bool Value(T& value) const
    {
        if (!mStarted || !mCurrent) return false;
        value = mCurrent->value;
        return true;
    }

    // The current entry's key; empty when not on an entry.
    string Key() const { return mStarted && mCurrent ? mCurrent->key : string(); }

    // Removes the current entry; the next Next lands on the one after it.
    void Delete()
    {
        if (!mStarted || !mCurrent || !mMap) return;
        mMap->Remove(mCurrent);
    }

private:
    friend class StringMap<T>;

    StringMap<T>* mMap;
    bool mStarted = false;
    typename StringMap<T>::Entry* mCurrent = nullptr;
    StringMapIterator* mNext = nullptr;  // the next iterator registered with the same map
};
