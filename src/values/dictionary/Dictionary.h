// The tables of a Dictionary: entries chained in hash bins by their key's
// VariantHash and matched by VariantEqual, and a vector that gives them an
// index order. The bin count follows a table of primes as the dictionary
// grows, unless a program fixed it.
//
// Changes take the busy flag, and so does every walk of a bin. Compiled code
// runs only where the tables are consistent: while looking a key up (its
// Operator_Hash and Operator_Convert methods), and when keys and values are
// released, which happens after a change is complete. A change that finds
// the flag set (re-entered from such code) raises IllegalLockingException
// and changes nothing, so a search never meets an entry freed under it;
// searches within a search are allowed.
#pragma once

#include <ombrix/dictionary.h>

#include <cstdint>

#include "core/classes/ObjectDefinition.h"
#include "core/util/SimpleVector.h"

struct DictEntry {
    VariantObject* key;   // held
    VariantObject* value; // held
    uint32_t hash;        // VariantHash of the key, computed once
    int32_t index;        // position in the entries vector
    DictEntry* next;      // next entry of the same bin
};

struct DictBin {
    DictEntry* head;

    void Add(DictEntry* entry);
    bool Remove(DictEntry* entry);
};

// What a search holds while compiled code of a key may run (its
// Operator_Hash or Operator_Convert): the dictionary's object, taken at the
// first such call, so that the code cannot destroy the tables under the
// search. The caller lets it go once it is done with what the search found.
// Keys of the fast kinds run no compiled code and take nothing.
struct DictSearch {
    RuntimeObject* owner;
    bool held = false;

    void Hold()
    {
        if (!held) RuntimeLockObject(owner);
        held = true;
    }
};

// The bin sizes the dictionary grows through. The primes past 65521 keep
// the chains short beyond 87000 entries, where a table that stopped there
// would make every lookup walk a chain that grows with the count.
inline constexpr uint32_t kTableSizes[] = {61,     127,    251,     509,     1021,    2039,     4093,     8191,
                                           16381,  32749,  65521,   131071,  262139,  524287,   1048573,  2097143,
                                           4194301, 8388593, 16777213, 33554393, 67108859, 134217689, 268435399,
                                           536870909};

class Dictionary {
public:
    void Initialize();
    // Releases every key and value (the destructor).
    void Deinitialize();

    // The key's hash, its entry. Compiled code the search runs finds the
    // dictionary busy, so it changes nothing under the search.
    uint32_t HashOf(VariantObject* key, DictSearch& search);
    DictEntry* FindByKey(VariantObject* key, DictSearch& search);
    DictEntry* FindByHash(uint32_t hash, VariantObject* key, DictSearch& search);
    // Takes the entry: adds it, or moves its value into the entry of the
    // same key and destroys it. False (after IllegalLockingException, the
    // entry destroyed) when the dictionary is busy.
    bool Store(DictEntry* entry, DictSearch& search);
    // Takes the entry out of the tables (it is not destroyed); false when it
    // is not in its bin or the dictionary is busy.
    bool Remove(DictEntry* entry);
    void RemoveAll();
    // n > 0: that many bins; otherwise the table size for the count.
    bool ResizeBinArray(int32_t n);

    uint32_t Count() const { return mEntries.size(); }
    uint32_t BinCount() const { return mBinCount; }
    uint32_t GrowthStep() const { return mEntries.growBy(); }
    uint32_t Capacity() const { return mEntries.capacity(); }
    DictEntry* EntryAt(uint32_t index) const { return mEntries[index]; }
    bool ExplicitBinCount() const { return mExplicitBinCount; }
    void SetExplicitBinCount(bool explicitCount) { mExplicitBinCount = explicitCount; }
    bool Busy() const { return mBusy; }

    // A new entry holding one reference to key and value each.
    static DictEntry* NewEntry(VariantObject* key, VariantObject* value, uint32_t hash);
    // Releases the entry's key and value and frees it.
    static void DestroyEntry(DictEntry* entry);

private:
    friend struct DictionaryTestAccess;

    bool ThreadLock();
    void ThreadUnlock() { mBusy = 0; }
    void Rebin(DictBin* bins, uint32_t n);
    void ReserveForAppend();
    void ShrinkIfRoomy();

    // The bin of a hash: hash % mBinCount, by a multiplication with the
    // count's reciprocal instead of a division.
    uint32_t BinOf(uint32_t hash) const
    {
        return uint32_t((static_cast<unsigned __int128>(mBinReciprocal * hash) * mBinCount) >> 64);
    }
    void SetBinCount(uint32_t n)
    {
        mBinCount = n;
        mBinReciprocal = n ? UINT64_MAX / n + 1 : 0;
    }

    uint8_t mExplicitBinCount;
    SimpleVector<DictEntry*> mEntries;
    uint32_t mBinCount;
    uint64_t mBinReciprocal;  // 2^64 / mBinCount, rounded up
    DictBin* mBins; // calloc'd
    uint8_t mBusy;
};

struct DictionaryObject {
    RuntimeObject header;
    Dictionary dictionary;
};

ObjectDefinition* DictionaryClass();
