/*
 * Keeps a list of entries, each tying a block start to a file ID and a block index, and turns it
 * into a big-endian record and back. The list is the source of two indexes that hold positions in
 * it: mFirstBlocks for entries of block index 0 by file ID, and mFirstByStart for starts, filled
 * only while these are not ascending. Whatever shifts positions or rewrites starts must rebuild
 * them. Entries with file ID 0 are counted in mFreeCount.
 */
#include "files/virtualvolumes/BlockMap.h"

#include <algorithm>

namespace {

void PutBig32(uint8_t* at, uint32_t value)
{
    at[0] = uint8_t(value >> 24);
    at[1] = uint8_t(value >> 16);
    at[2] = uint8_t(value >> 8);
    at[3] = uint8_t(value);
}

uint32_t GetBig32(const uint8_t* at)
{
    return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3];
}

} // namespace

// Other block indexes are left out; FindBlockStartByID scans the list for those.
void BlockMap::Index(size_t n)
{
    const Entry& entry = mEntries[n];
    if (entry.blockIndex == 0) mFirstBlocks[entry.fileId].insert(n);
}

// Must run while the entry still has its old file ID and block index, as these lead to the set
// that holds it.
void BlockMap::Unindex(size_t n)
{
    const Entry& entry = mEntries[n];
    if (entry.blockIndex != 0) return;
    auto found = mFirstBlocks.find(entry.fileId);
    if (found != mFirstBlocks.end()) {
        found->second.erase(n);
        if (found->second.empty()) mFirstBlocks.erase(found);
    }
}

// Starts 10, 20, 20 count as ascending and need no map; 10, 30, 20 do not. For a repeated start
// emplace keeps the first position, the same one lower_bound finds in the ascending case.
void BlockMap::IndexStarts()
{
    mFirstByStart.clear();
    mStartsAscending = true;
    for (size_t n = 1; n < mEntries.size() && mStartsAscending; ++n)
        mStartsAscending = mEntries[n - 1].blockStart <= mEntries[n].blockStart;
    if (mStartsAscending) return;
    mFirstByStart.reserve(mEntries.size());
    for (size_t n = 0; n < mEntries.size(); ++n) mFirstByStart.emplace(mEntries[n].blockStart, n);
}

void BlockMap::Reindex()
{
    mFirstBlocks.clear();
    for (size_t n = 0; n < mEntries.size(); ++n) Index(n);
    IndexStarts();
}

long BlockMap::FirstWithStart(uint32_t blockStart) const
{
    if (!mStartsAscending) {
        auto found = mFirstByStart.find(blockStart);
        return found == mFirstByStart.end() ? -1 : long(found->second);
    }
    auto at = std::lower_bound(mEntries.begin(), mEntries.end(), blockStart,
                               [](const Entry& entry, uint32_t start) { return entry.blockStart < start; });
    return at != mEntries.end() && at->blockStart == blockStart ? long(at - mEntries.begin()) : -1;
}

void BlockMap::AddEntry(uint32_t fileId, uint32_t blockStart, uint32_t blockIndex)
{
    mEntries.push_back({blockStart, fileId, blockIndex});
    const size_t n = mEntries.size() - 1;
    Index(n);
    // An unsorted list just gains a map entry. The first start out of order builds the whole map,
    // new entry included.
    if (!mStartsAscending)
        mFirstByStart.emplace(blockStart, n);
    else if (n > 0 && mEntries[n - 1].blockStart > blockStart)
        IndexStarts();
    if (fileId == 0) ++mFreeCount;
    ++mChangeCounter;
}

void BlockMap::ChangeEntryByBlockStart(uint32_t blockStart, uint32_t fileId, uint32_t blockIndex)
{
    const long found = FirstWithStart(blockStart);
    if (found < 0) return;
    const size_t n = size_t(found);
    // Taken out before the fields change and put back after; the starts stay as they are, so their
    // index needs no work.
    Unindex(n);
    Entry& entry = mEntries[n];
    if (entry.fileId == 0 && fileId != 0) --mFreeCount;
    if (entry.fileId != 0 && fileId == 0) ++mFreeCount;
    entry.fileId = fileId;
    if (blockIndex != kKeepIndex) entry.blockIndex = blockIndex;
    Index(n);
    ++mChangeCounter;
}

void BlockMap::ChangeEntryByID(uint32_t fileId, uint32_t blockStart, uint32_t blockIndex)
{
    ++mChangeCounter;
    for (size_t n = 0; n < mEntries.size(); ++n) {
        if (mEntries[n].fileId != fileId) continue;
        mEntries[n].blockStart = blockStart;
        mEntries[n].blockIndex = blockIndex;
        // The new start may break or restore the ascending order.
        Reindex();
        return;
    }
}

long BlockMap::FindBlockStartByID(uint32_t fileId, uint32_t* blockStart, long startEntry, uint32_t blockIndex) const
{
    uint32_t start = 0xFFFFFFFF;
    long result = -1;
    if (startEntry < 0) startEntry = 0;
    if (size_t(startEntry) < mEntries.size()) {
        if (blockIndex == 0) {
            auto found = mFirstBlocks.find(fileId);
            if (found != mFirstBlocks.end()) {
                // With first blocks at positions 2, 5 and 9, a startEntry of 3 gives 5. Passing
                // the last result plus one goes on to the next match.
                auto at = found->second.lower_bound(size_t(startEntry));
                if (at != found->second.end()) result = long(*at);
            }
        } else {
            for (size_t n = size_t(startEntry); n < mEntries.size(); ++n)
                if (mEntries[n].fileId == fileId && mEntries[n].blockIndex == blockIndex) {
                    result = long(n);
                    break;
                }
        }
    }
    // Without a match the result is -1 and the start 0xFFFFFFFF.
    if (result >= 0) start = mEntries[size_t(result)].blockStart;
    if (blockStart) *blockStart = start;
    return result;
}

long BlockMap::FindIDByBlockStart(uint32_t blockStart) const
{
    const long n = FirstWithStart(blockStart);
    return n < 0 ? -1 : long(mEntries[size_t(n)].fileId);
}

void BlockMap::Remove(size_t n)
{
    if (mEntries[n].fileId == 0) --mFreeCount;
    mEntries.erase(mEntries.begin() + long(n));
    // Every position behind n has moved down by one.
    Reindex();
}

void BlockMap::RemoveEntryByBlockStart(uint32_t blockStart)
{
    ++mChangeCounter;
    const long n = FirstWithStart(blockStart);
    if (n >= 0) Remove(size_t(n));
}

void BlockMap::RemoveEntryByID(uint32_t fileId)
{
    ++mChangeCounter;
    for (size_t n = 0; n < mEntries.size(); ++n)
        if (mEntries[n].fileId == fileId) {
            Remove(n);
            return;
        }
}

std::vector<uint8_t> BlockMap::WriteBlockMapToBuffer() const
{
    // Eight bytes of header and twelve for each entry: three entries take 44 bytes.
    std::vector<uint8_t> record(8 + 12 * mEntries.size());
    PutBig32(record.data(), kMagic);
    PutBig32(record.data() + 4, uint32_t(mEntries.size()));
    uint8_t* at = record.data() + 8;
    for (const Entry& entry : mEntries) {
        PutBig32(at, entry.blockStart);
        PutBig32(at + 4, entry.fileId);
        PutBig32(at + 8, entry.blockIndex);
        at += 12;
    }
    return record;
}

bool BlockMap::ConstructBlockMapFromBuffer(const uint8_t* buffer, size_t length)
{
    if (!buffer || length < 8 || GetBig32(buffer) != kMagic) return false;
    const uint64_t count = GetBig32(buffer + 4);
    // Reckoned in 64 bits, where 12 times a 32-bit count cannot overflow, and before reserve, so
    // the count cannot claim more entries than the buffer holds. Extra bytes at the end are
    // ignored.
    if (8 + 12 * count > length) return false;
    mEntries.reserve(mEntries.size() + size_t(count));
    for (uint64_t n = 0; n < count; ++n) {
        const uint8_t* at = buffer + 8 + 12 * n;
        // The record holds the start before the file ID, while AddEntry takes the ID first.
        AddEntry(GetBig32(at + 4), GetBig32(at), GetBig32(at + 8));
    }
    // AddEntry has stepped the counter for each entry; a map just loaded counts as unchanged.
    mChangeCounter = 0;
    return true;
}

void BlockMap::Clear()
{
    mEntries.clear();
    mFirstBlocks.clear();
    mFirstByStart.clear();
    // An empty list is in order, so later entries start without the map.
    mStartsAscending = true;
    mFreeCount = 0;
    ++mChangeCounter;
}
