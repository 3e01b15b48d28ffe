// The block map of a virtual volume: which block of the volume file belongs
// to which file, and at which place in that file's chain. The block store
// consults it to find a file's first block and the free blocks to reuse, and
// keeps it on disk as the "BMap" record inside file 1.
//
// The table keeps its entries in the order they were added; every search
// answers the first match in that order. Beside the table the map keeps an
// index of the entries with block index 0 by file id (each file's first
// block, and the free blocks, which always carry index 0). Entries by block
// start are found by a binary search of the table while the starts do not
// go down in its order, as blocks are appended at the end of the store;
// otherwise through an index of each start's first entry. The store's
// lookups thus cost no scan of the table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

class BlockMap {
public:
    struct Entry {
        uint32_t blockStart;
        uint32_t fileId;  // 0: free
        uint32_t blockIndex;
    };

    static constexpr uint32_t kMagic = 0x424D6170;  // 'BMap'
    static constexpr uint32_t kKeepIndex = 0xFFFFFFFF;

    BlockMap() = default;
    BlockMap(const BlockMap&) = delete;
    BlockMap& operator=(const BlockMap&) = delete;

    void AddEntry(uint32_t fileId, uint32_t blockStart, uint32_t blockIndex);
    // The first entry with this start gets the owner and, unless the index
    // is kKeepIndex, the index; nothing changes when no entry has the start.
    void ChangeEntryByBlockStart(uint32_t blockStart, uint32_t fileId, uint32_t blockIndex);
    // The first entry of the file gets the start and index; the change
    // counter moves also when nothing matched.
    void ChangeEntryByID(uint32_t fileId, uint32_t blockStart, uint32_t blockIndex);
    // The number of the first entry at or after startEntry with this owner
    // and index, its start in *blockStart; -1 and 0xFFFFFFFF when none.
    long FindBlockStartByID(uint32_t fileId, uint32_t* blockStart, long startEntry, uint32_t blockIndex) const;
    // The owner of the first entry with this start, or -1.
    long FindIDByBlockStart(uint32_t blockStart) const;
    void RemoveEntryByBlockStart(uint32_t blockStart);
    void RemoveEntryByID(uint32_t fileId);

    // The record: magic, count, then start, owner and index per entry, all
    // big-endian.
    std::vector<uint8_t> WriteBlockMapToBuffer() const;
    // Adds the record's entries; false, adding nothing, for an empty or
    // missing buffer, another magic, or a count that does not fit the bytes.
    bool ConstructBlockMapFromBuffer(const uint8_t* buffer, size_t length);
    bool CheckIntegrity() const { return true; }

    void Clear();
    size_t Count() const { return mEntries.size(); }
    const Entry& At(size_t n) const { return mEntries[n]; }
    uint32_t FreeCount() const { return mFreeCount; }
    uint32_t ChangeCounter() const { return mChangeCounter; }

private:
    void Index(size_t n);
    void Unindex(size_t n);
    void Reindex();
    void Remove(size_t n);
    // The number of the first entry with this start, or -1.
    long FirstWithStart(uint32_t blockStart) const;
    // Indexes the entries by start once an entry's start goes down.
    void IndexStarts();

    std::vector<Entry> mEntries;
    uint32_t mFreeCount = 0;
    uint32_t mChangeCounter = 0;
    // Entry numbers of the entries with block index 0, by owner, in map order.
    std::unordered_map<uint32_t, std::set<size_t>> mFirstBlocks;
    // Whether the starts do not go down in map order.
    bool mStartsAscending = true;
    // Otherwise: the first entry of each start.
    std::unordered_map<uint32_t, size_t> mFirstByStart;
};
