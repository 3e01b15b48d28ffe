#include "files/virtualvolumes/BlockMap.h"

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

void BlockMap::Index(size_t n)
{
    const Entry& entry = mEntries[n];
    if (entry.blockIndex == 0) mFirstBlocks[entry.fileId].insert(n);
    mByStart[entry.blockStart].insert(n);
}

void BlockMap::Unindex(size_t n)
{
    const Entry& entry = mEntries[n];
    if (entry.blockIndex == 0) {
        auto found = mFirstBlocks.find(entry.fileId);
        if (found != mFirstBlocks.end()) {
            found->second.erase(n);
            if (found->second.empty()) mFirstBlocks.erase(found);
        }
    }
    auto found = mByStart.find(entry.blockStart);
    if (found != mByStart.end()) {
        found->second.erase(n);
        if (found->second.empty()) mByStart.erase(found);
    }
}

void BlockMap::Reindex()
{
    mFirstBlocks.clear();
    mByStart.clear();
    for (size_t n = 0; n < mEntries.size(); ++n) Index(n);
}

void BlockMap::AddEntry(uint32_t fileId, uint32_t blockStart, uint32_t blockIndex)
{
    mEntries.push_back({blockStart, fileId, blockIndex});
    Index(mEntries.size() - 1);
    if (fileId == 0) ++mFreeCount;
    ++mChangeCounter;
}

void BlockMap::ChangeEntryByBlockStart(uint32_t blockStart, uint32_t fileId, uint32_t blockIndex)
{
    auto found = mByStart.find(blockStart);
    if (found == mByStart.end()) return;
    const size_t n = *found->second.begin();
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
        Unindex(n);
        mEntries[n].blockStart = blockStart;
        mEntries[n].blockIndex = blockIndex;
        Index(n);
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
    if (result >= 0) start = mEntries[size_t(result)].blockStart;
    if (blockStart) *blockStart = start;
    return result;
}

long BlockMap::FindIDByBlockStart(uint32_t blockStart) const
{
    auto found = mByStart.find(blockStart);
    return found == mByStart.end() ? -1 : long(mEntries[*found->second.begin()].fileId);
}

void BlockMap::Remove(size_t n)
{
    if (mEntries[n].fileId == 0) --mFreeCount;
    mEntries.erase(mEntries.begin() + long(n));
    Reindex();
}

void BlockMap::RemoveEntryByBlockStart(uint32_t blockStart)
{
    ++mChangeCounter;
    auto found = mByStart.find(blockStart);
    if (found != mByStart.end()) Remove(*found->second.begin());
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
    if (8 + 12 * count > length) return false;
    mEntries.reserve(mEntries.size() + size_t(count));
    for (uint64_t n = 0; n < count; ++n) {
        const uint8_t* at = buffer + 8 + 12 * n;
        AddEntry(GetBig32(at + 4), GetBig32(at), GetBig32(at + 8));
    }
    mChangeCounter = 0;
    return true;
}

void BlockMap::Clear()
{
    mEntries.clear();
    mFirstBlocks.clear();
    mByStart.clear();
    mFreeCount = 0;
    ++mChangeCounter;
}
