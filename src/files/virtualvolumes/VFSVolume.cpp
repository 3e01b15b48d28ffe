#include "files/virtualvolumes/VFSVolume.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "core/util/Assert.h"
#include "core/util/ByteOrder.h"
#include "files/RandomAccessMechanism.h"

namespace {

// A double read from the file as a store offset or length: a whole number
// from 0 to the largest volume, else -1.
int64_t WholeOffset(double value)
{
    if (!std::isfinite(value) || value < 0 || value > double(VFSVolume::kLargestVolume) || value != std::floor(value))
        return -1;
    return int64_t(value);
}

} // namespace

// ---- The store underneath

bool VFSVolume::StoreSeek(int64_t at, bool reading)
{
    if (at == mStorePosition) return true;
    // A few bytes ahead (a block's trailer) are read over rather than sought:
    // a seek drops the host store's buffer.
    if (reading && mLastAccessWasRead && mStorePosition >= 0 && at > mStorePosition && at - mStorePosition <= 64) {
        uint8_t gap[64];
        const uint32_t count = uint32_t(at - mStorePosition);
        uint32_t got = 0;
        if (mStore->ReadData(gap, count, &got) && got == count) {
            mStorePosition = at;
            return true;
        }
    }
    mStorePosition = -1;
    if (!mStore->SeekFromStart(uint64_t(at))) return false;
    mStorePosition = at;
    return true;
}

bool VFSVolume::InTail(int64_t at, uint32_t count) const
{
    return !mTail.empty() && at >= mTailStart && at + int64_t(count) <= mTailStart + int64_t(mTail.size());
}

bool VFSVolume::FlushTail()
{
    if (mTail.empty()) return true;
    std::vector<uint8_t> tail;
    tail.swap(mTail);
    if (StoreWriteThrough(mTailStart, tail.data(), uint32_t(tail.size()))) {
        mSpareTail.swap(tail);
        return true;
    }
    // The block never reached the store: no partial block stays at the end,
    // where the next one would go, and the writes that went into it fail
    // from here on (the map keeps naming it, and its header reads as none).
    mStore->SetLength(uint64_t(mTailStart));
    mStoreLength = mTailStart;
    mStorePosition = -1;
    mHeaders.clear();
    ForgetStoreBytes();
    return false;
}

void VFSVolume::ForgetStoreBytes()
{
    for (Page& page : mPages) page.index = -1;
    mRun.clear();
    mInOrderBytes = 0;
}

void VFSVolume::ForgetHeaders(int64_t at, uint32_t count)
{
    if (mHeaders.empty()) return;
    auto from = mHeaders.lower_bound(at - kBlockHeaderSize + 1);
    auto to = mHeaders.lower_bound(at + int64_t(count));
    mHeaders.erase(from, to);
}

bool VFSVolume::StoreWrite(int64_t at, const void* bytes, uint32_t count)
{
    ForgetHeaders(at, count);
    if (InTail(at, count)) {
        std::memcpy(mTail.data() + (at - mTailStart), bytes, count);
        return true;
    }
    return FlushTail() && StoreWriteThrough(at, bytes, count);
}

VFSVolume::Page* VFSVolume::FindPage(int64_t index)
{
    for (Page& page : mPages)
        if (page.index == index) return &page;
    return nullptr;
}

void VFSVolume::NoteWriteInPages(int64_t at, const void* bytes, uint32_t count)
{
    for (Page& page : mPages) {
        if (page.index < 0) continue;
        const int64_t start = page.index * int64_t(kPageSize);
        const int64_t from = std::max(at, start);
        const int64_t to = std::min(at + int64_t(count), start + int64_t(kPageSize));
        // Only bytes that join the page's known bytes without a gap are kept.
        if (from >= to || from > start + int64_t(page.valid)) continue;
        std::memcpy(page.bytes.data() + (from - start), static_cast<const uint8_t*>(bytes) + (from - at), size_t(to - from));
        page.valid = std::max<uint32_t>(page.valid, uint32_t(to - start));
    }
    const int64_t from = std::max(at, mRunStart);
    const int64_t to = std::min(at + int64_t(count), mRunStart + int64_t(mRun.size()));
    if (from < to)
        std::memcpy(mRun.data() + (from - mRunStart), static_cast<const uint8_t*>(bytes) + (from - at), size_t(to - from));
}

bool VFSVolume::ReadThroughPage(int64_t at, void* bytes, uint32_t count)
{
    const int64_t index = at / int64_t(kPageSize);
    const int64_t start = index * int64_t(kPageSize);
    Page* page = FindPage(index);
    if (!page || at + int64_t(count) > start + int64_t(page->valid)) {
        if (!page) {
            page = &mPages[0];
            for (Page& candidate : mPages)
                if (candidate.lastUse < page->lastUse) page = &candidate;
        }
        page->index = -1;
        if (!StoreSeek(start, true)) return false;
        mLastAccessWasRead = true;
        uint32_t got = 0;
        const bool ok = mStore->ReadData(page->bytes.data(), kPageSize, &got);
        mStorePosition = ok ? start + int64_t(got) : -1;
        if (!ok && got == 0) return false;
        page->index = index;
        page->valid = got;
        if (at + int64_t(count) > start + int64_t(got)) return false;
    }
    page->lastUse = ++mPageClock;
    std::memcpy(bytes, page->bytes.data() + (at - start), count);
    return true;
}

bool VFSVolume::StoreWriteThrough(int64_t at, const void* bytes, uint32_t count)
{
    if (!StoreSeek(at, false)) return false;
    mLastAccessWasRead = false;
    if (!mStore->WriteData(bytes, count)) {
        mStorePosition = -1;
        ForgetStoreBytes();
        return false;
    }
    NoteWriteInPages(at, bytes, count);
    mStorePosition = at + int64_t(count);
    if (mStorePosition > mStoreLength) mStoreLength = mStorePosition;
    return true;
}

bool VFSVolume::StoreRead(int64_t at, void* bytes, uint32_t count)
{
    if (InTail(at, count)) {
        std::memcpy(bytes, mTail.data() + (at - mTailStart), count);
        return true;
    }
    if (!FlushTail()) return false;
    // Bytes in the run come from it; a read that goes on past its end takes
    // the rest where the run left the store.
    if (count > 0 && at >= mRunStart && at < mRunStart + int64_t(mRun.size())) {
        const uint32_t inRun = uint32_t(std::min<int64_t>(count, mRunStart + int64_t(mRun.size()) - at));
        std::memcpy(bytes, mRun.data() + (at - mRunStart), inRun);
        if (inRun == count) return true;
        at += inRun;
        bytes = static_cast<uint8_t*>(bytes) + inRun;
        count -= inRun;
    }
    // Small reads elsewhere than where the store is, within one page, come
    // from the pages kept: a seek drops the host store's own buffer, and
    // these reads come back to the same places. Reads in order go on.
    const bool inOrder = at == mStorePosition || (mLastAccessWasRead && mStorePosition >= 0 && at > mStorePosition &&
                                                  at - mStorePosition <= 64);
    mInOrderBytes = inOrder ? mInOrderBytes + count : 0;
    if (!inOrder && count > 0 && count <= kPageSize / 8 &&
        at / int64_t(kPageSize) == (at + int64_t(count) - 1) / int64_t(kPageSize))
        return ReadThroughPage(at, bytes, count);
    if (!StoreSeek(at, true)) return false;
    mLastAccessWasRead = true;
    uint32_t got = 0;
    if (inOrder && mInOrderBytes > kRunAfter && count < kRunSize) {
        // Read on in order for a while: the run read ahead serves what follows.
        // Bytes delivered before a failure further on are as good as any.
        mRun.resize(kRunSize);
        const bool ok = mStore->ReadData(mRun.data(), kRunSize, &got);
        mRun.resize(std::min(got, kRunSize));
        mRunStart = at;
        mStorePosition = ok ? at + int64_t(got) : -1;
        if (mRun.size() < count) return false;
        std::memcpy(bytes, mRun.data(), count);
        return true;
    }
    const bool ok = mStore->ReadData(bytes, count, &got);
    mStorePosition = ok ? at + int64_t(got) : -1;
    // A store that delivers fewer bytes than asked without failing (a cut
    // host file) counts as failing: nothing here waits for more.
    return ok && got == count;
}

bool VFSVolume::ReadBig32(int64_t at, uint32_t& value)
{
    uint8_t bytes[4];
    if (!StoreRead(at, bytes, 4)) return false;
    value = nloadlong(bytes);
    return true;
}

bool VFSVolume::WriteBig32(int64_t at, uint32_t value)
{
    uint8_t bytes[4];
    nstorelong(bytes, value);
    return StoreWrite(at, bytes, 4);
}

bool VFSVolume::WriteHeader(int64_t start, const VFSBlockHeader& header)
{
    uint8_t bytes[kBlockHeaderSize];
    nstorelong(bytes, header.magic);
    nstorelong(bytes + 4, header.fileId);
    nstorelong(bytes + 8, header.blockIndex);
    nstoredouble(bytes + 12, header.blockLength);
    nstoredouble(bytes + 20, header.next);
    return StoreWrite(start, bytes, sizeof bytes);
}

bool VFSVolume::ReadHeader(int64_t start, VFSBlockHeader& header)
{
    if (start < kFirstBlockStart || start + kMinimumBlockLength > mStoreLength) return false;
    // A header just ahead of where a read left the store (the next block of
    // a file read to its end) comes from the store's buffer; the kept ones
    // serve the walks that come back.
    const bool ahead = InRun(start, kBlockHeaderSize) || (mLastAccessWasRead && mTail.empty() && mStorePosition >= 0 &&
                                                           start >= mStorePosition && start - mStorePosition <= 64);
    auto cached = ahead ? mHeaders.end() : mHeaders.find(start);
    if (cached != mHeaders.end()) {
        header = cached->second;
    } else {
        uint8_t bytes[kBlockHeaderSize];
        if (!StoreRead(start, bytes, sizeof bytes)) return false;
        header.magic = nloadlong(bytes);
        header.fileId = nloadlong(bytes + 4);
        header.blockIndex = nloadlong(bytes + 8);
        header.blockLength = nloaddouble(bytes + 12);
        header.next = nloaddouble(bytes + 20);
        // Kept as read, usable or not; every write over it drops it.
        if (!ahead) {
            if (mHeaders.size() >= kMaxCachedHeaders) mHeaders.clear();
            mHeaders.emplace(start, header);
        }
    }
    const int64_t length = WholeOffset(header.blockLength);
    const int64_t next = WholeOffset(header.next);
    if (header.magic != kBlockMagic || length < kMinimumBlockLength || start + length > mStoreLength) return false;
    if (next < 0 || (next != 0 && (next < kFirstBlockStart || next + kMinimumBlockLength > mStoreLength))) return false;
    return true;
}

bool VFSVolume::ReadHeader(VFSFileRef* record, uint32_t expectedIndex)
{
    const uint32_t id = record->mBlockHeader.fileId;
    VFSBlockHeader header;
    if (!ReadHeader(record->mBlockStart, header)) return false;
    if (header.fileId != id || header.blockIndex != expectedIndex) {
        record->mBlockHeader.fileId = 0;
        return false;
    }
    record->mBlockHeader = header;
    return true;
}

// ---- Making and opening

VFSVolume* VFSVolume::Create(RandomAccessMechanism* store, bool ownsStore)
{
    if (!OX_CHECK_TEXT(store, "diskFile")) return nullptr;
    // An empty store is left as it is: the header written next stamps its
    // times, and emptying a file makes ext4 write out at the close all that
    // is written after it.
    if (store->GetLength() != 0) store->SetLength(0);
    auto* volume = new VFSVolume();
    volume->mStorePosition = -1;
    volume->mStore = store;
    volume->mOwnsStore = ownsStore;
    volume->mStoreLength = 0;
    uint8_t bytes[48];
    nstorelong(bytes, kVolumeMagic);
    nstorelong(bytes + 4, kVersion);
    nstorelong(bytes + 8, kBlockMagic);
    nstorelong(bytes + 12, kBlockMapFileId);
    nstorelong(bytes + 16, 0);
    nstoredouble(bytes + 20, 40.0);
    nstoredouble(bytes + 28, 0.0);
    nstorelong(bytes + 36, 2);  // the id counter
    nstorelong(bytes + 40, 0);  // the map's byte count
    nstorelong(bytes + 44, kBlockEndMagic);
    volume->mCounterPosition = kFirstBlockStart + kBlockHeaderSize;
    volume->mValid = volume->StoreWrite(0, bytes, sizeof bytes);
    return volume;
}

VFSVolume::VFSVolume(RandomAccessMechanism* store, bool ownsStore) : mOwnsStore(ownsStore)
{
    if (!OX_CHECK_TEXT(store, "diskFile")) return;
    const uint64_t length = store->GetLength();
    mStoreLength = length > uint64_t(kLargestVolume) ? kLargestVolume : int64_t(length);
    mStore = store;
    uint32_t magic = 0, version = 0;
    const bool magicRead = ReadBig32(0, magic);
    const bool versionRead = magicRead && ReadBig32(4, version);
    if (versionRead) {
        store->SetSwapDoubles(version != 1);
        mVersion = version;
    }
    if (!magicRead || magic != kVolumeMagic || !versionRead || version < 1 || version > kVersion ||
        length > uint64_t(kLargestVolume)) {
        mStore = nullptr;
        if (ownsStore) delete store;
        return;
    }
    mValid = true;
    VFSBlockHeader first;
    if (!ReadHeader(kFirstBlockStart, first) || first.fileId != kBlockMapFileId || first.blockIndex != 0 ||
        first.blockLength < 36) {
        mValid = false;
        return;
    }
    mCounterPosition = kFirstBlockStart + kBlockHeaderSize;
    if (!ReadBlockMap() || !MapFitsStore()) {
        mMap.Clear();
        RebuildBlockMapFromScratch();
        UpdateBlockMap();
    }
}

bool VFSVolume::ReadBlockMap()
{
    const int16_t handle = OpenFile(kBlockMapFileId);
    if (handle < 0) return false;
    uint32_t byteCount = 0;
    bool ok = SetFilePosition(handle, 4) && ReadFileLong(handle, &byteCount);
    // The record cannot be longer than the store that holds it.
    ok = ok && byteCount > 0 && int64_t(byteCount) <= mStoreLength;
    std::vector<uint8_t> record;
    if (ok) {
        record.resize(byteCount);
        uint32_t count = byteCount;
        ok = ReadFileData(handle, &count, record.data());
    }
    CloseFile(handle);
    return ok && mMap.ConstructBlockMapFromBuffer(record.data(), record.size());
}

bool VFSVolume::MapFitsStore()
{
    int64_t lastStart = -1;
    for (size_t n = 0; n < mMap.Count(); ++n) {
        const int64_t start = mMap.At(n).blockStart;
        if (start < kFirstBlockStart || start + kMinimumBlockLength > mStoreLength) return false;
        if (start > lastStart) lastStart = start;
    }
    VFSBlockHeader header;
    if (lastStart < 0) {
        if (!ReadHeader(kFirstBlockStart, header)) return false;
        return kFirstBlockStart + int64_t(header.blockLength) == mStoreLength;
    }
    // Blocks are appended at the end: a map that knows every block knows the
    // one that ends the store.
    if (!ReadHeader(lastStart, header) || lastStart + int64_t(header.blockLength) != mStoreLength) return false;
    // A block reused after the record was written is no longer free.
    uint32_t start = 0;
    for (long n = mMap.FindBlockStartByID(0, &start, 0, 0); n >= 0; n = mMap.FindBlockStartByID(0, &start, n + 1, 0))
        if (!ReadHeader(start, header) || header.fileId != 0) return false;
    return true;
}

void VFSVolume::RebuildBlockMapFromScratch()
{
    // Each header read moves at least 32 bytes on, so this ends within the store.
    int64_t start = kFirstBlockStart;
    VFSBlockHeader header;
    while (ReadHeader(start, header)) {
        mMap.AddEntry(header.fileId, uint32_t(start), header.blockIndex);
        start += int64_t(header.blockLength);
    }
}

VFSVolume::~VFSVolume()
{
    if (mValid) UpdateBlockMap();
    mOpenFiles.clear();
    if (mStore) {
        FlushTail();
        mStore->Close();
        if (mOwnsStore) delete mStore;
    }
}

// ---- Files

bool VFSVolume::FindFileFirstBlock(uint32_t id, VFSBlockHeader& header, int64_t& start)
{
    if (!mValid) return false;
    if (id == kBlockMapFileId) {
        start = kFirstBlockStart;
        while (ReadHeader(start, header)) {
            if (header.fileId == kBlockMapFileId && header.blockIndex == 0) return true;
            start += int64_t(header.blockLength);
        }
        return false;
    }
    uint32_t blockStart = 0;
    if (mMap.FindBlockStartByID(id, &blockStart, 0, 0) < 0) return false;
    start = blockStart;
    // The map may lag behind the blocks: only a block that says it is this
    // file's first one counts.
    return ReadHeader(start, header) && header.fileId == id && header.blockIndex == 0;
}

int16_t VFSVolume::OpenFile(uint32_t id)
{
    if (!mValid || mOpenFiles.size() >= size_t(kMaxOpenSlots) || id == 0) return -1;
    VFSBlockHeader header;
    int64_t start = 0;
    if (!FindFileFirstBlock(id, header, start)) return -1;
    auto record = std::make_unique<VFSFileRef>();
    record->mBlockHeader = header;
    record->mBlockStart = record->firstBlockStart = start;
    record->mPosWithinBlock = kBlockHeaderSize;
    if (mEmptySlots > 0)
        for (size_t slot = mOpenFiles.size(); slot-- > 0;)
            if (!mOpenFiles[slot]) {
                mOpenFiles[slot] = std::move(record);
                --mEmptySlots;
                return int16_t(slot);
            }
    mOpenFiles.push_back(std::move(record));
    return int16_t(mOpenFiles.size() - 1);
}

bool VFSVolume::CloseFile(int16_t handle)
{
    if (!mValid || handle < 0 || size_t(handle) >= mOpenFiles.size() || !mOpenFiles[size_t(handle)]) return false;
    mOpenFiles[size_t(handle)].reset();
    ++mEmptySlots;
    // The host store's buffer goes to the system; only FlushToDisk waits
    // for the device.
    const bool ok = FlushTail();
    mStore->FlushBuffer();
    return ok;
}

const VFSFileRef* VFSVolume::Record(int16_t handle) const
{
    return handle >= 0 && size_t(handle) < mOpenFiles.size() ? mOpenFiles[size_t(handle)].get() : nullptr;
}

VFSFileRef* VFSVolume::LiveRecord(int16_t handle)
{
    if (!mValid || handle < 0 || size_t(handle) >= mOpenFiles.size()) return nullptr;
    VFSFileRef* record = mOpenFiles[size_t(handle)].get();
    return record && record->mBlockHeader.fileId != 0 ? record : nullptr;
}

int64_t VFSVolume::FindFreeBlock(int64_t& length)
{
    if (mMap.FreeCount() == 0) return -1;
    VFSBlockHeader header;
    uint32_t start = 0;
    for (long n = mMap.FindBlockStartByID(0, &start, 0, 0); n >= 0; n = mMap.FindBlockStartByID(0, &start, n + 1, 0)) {
        // A free entry whose block is unreadable or owned on disk is passed
        // over rather than overwritten.
        if (!ReadHeader(start, header) || header.fileId != 0) continue;
        const int64_t blockLength = int64_t(header.blockLength);
        if (blockLength >= mMinimumBlockSize && blockLength <= mMaximumBlockSize) {
            length = blockLength;
            return start;
        }
    }
    return -1;
}

int64_t VFSVolume::AppendBlock(uint32_t owner, uint32_t index, const void* data, uint32_t count, int64_t& length)
{
    const int64_t start = mStoreLength;
    const int64_t size = mPreferredBlockSize;
    if (start + size > kLargestVolume) return -1;
    // The block is made in memory at the end of the volume's tail: its
    // header, the data it starts with, zero bytes for the rest and the
    // trailer. The tail goes to the store in one write when anything else of
    // the store is touched or it has grown to kMaxTailBytes, so that a file
    // written to its end is written in order, in few large writes.
    if (!mTail.empty() && (int64_t(mTail.size()) + size > kMaxTailBytes || mTailStart + int64_t(mTail.size()) != start) &&
        !FlushTail())
        return -1;
    if (mTail.empty()) {
        // The tail written last lends its memory.
        mTail.swap(mSpareTail);
        mTail.clear();
        mTailStart = start;
    }
    const size_t at = mTail.size();
    mTail.resize(at + size_t(size), 0);
    uint8_t* block = mTail.data() + at;
    nstorelong(block, kBlockMagic);
    nstorelong(block + 4, owner);
    nstorelong(block + 8, index);
    nstoredouble(block + 12, double(size));
    if (count) std::memcpy(block + kBlockHeaderSize, data, count);
    nstorelong(block + size - 4, kBlockEndMagic);
    mStoreLength = start + size;
    // A new start goes into the map with its owner at once; a start the map
    // still names (a block that never reached the store) is entered free and
    // its first entry given the owner, as a free block taken is.
    if (owner && mMap.FindIDByBlockStart(uint32_t(start)) < 0) {
        mMap.AddEntry(owner, uint32_t(start), index);
    } else {
        mMap.AddEntry(0, uint32_t(start), 0);
        if (owner) mMap.ChangeEntryByBlockStart(uint32_t(start), owner, index);
    }
    length = size;
    return start;
}

uint32_t VFSVolume::CreateFile()
{
    if (!mValid) return 0;
    uint32_t counter = 0;
    if (!ReadBig32(mCounterPosition, counter) || counter < 2 || counter == 0xFFFFFFFF) return 0;
    // A counter behind the files (a damaged volume) skips the ids in use.
    uint32_t id = counter;
    for (size_t tries = 0; mMap.FindBlockStartByID(id, nullptr, 0, 0) >= 0; ++tries) {
        if (id == 0xFFFFFFFE || tries > mMap.Count()) return 0;
        ++id;
    }
    if (!WriteBig32(mCounterPosition, id + 1)) return 0;
    int64_t length = 0;
    int64_t start = FindFreeBlock(length);
    if (start >= 0) {
        if (!WriteHeader(start, {kBlockMagic, id, 0, double(length), 0.0})) return 0;
        mMap.ChangeEntryByBlockStart(uint32_t(start), id, 0);
    } else if (AppendBlock(id, 0, nullptr, 0, length) < 0) {
        return 0;
    }
    return id;
}

bool VFSVolume::MoveToNextBlock(VFSFileRef* record)
{
    const uint32_t index = record->mBlockHeader.blockIndex;
    record->mBlockStart = int64_t(record->mBlockHeader.next);
    record->mPosWithinBlock = kBlockHeaderSize;
    return ReadHeader(record, index + 1);
}

bool VFSVolume::WriteFileData(int16_t handle, const void* buffer, uint32_t count)
{
    VFSFileRef* record = LiveRecord(handle);
    if (!record) return false;
    if (count == 0) return true;
    if (!OX_CHECK_TEXT(buffer, "inBuffer")) return false;
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    for (;;) {
        const int64_t room = int64_t(record->mBlockHeader.blockLength) - record->mPosWithinBlock - 4;
        if (room > 0) {
            const uint32_t now = int64_t(count) < room ? count : uint32_t(room);
            if (!StoreWrite(record->mBlockStart + record->mPosWithinBlock, bytes, now)) return false;
            bytes += now;
            record->mPosWithinBlock += now;
            record->position += now;
            count -= now;
            if (count == 0) return true;
        }
        if (record->mBlockHeader.next > 0) {
            if (!MoveToNextBlock(record)) return false;
            continue;
        }
        // The chain ends: a free block, or a new one at the end that takes
        // the next bytes along, is written first and then linked.
        const uint32_t id = record->mBlockHeader.fileId;
        const uint32_t index = record->mBlockHeader.blockIndex + 1;
        int64_t length = 0;
        uint32_t taken = 0;
        uint8_t next[8];
        int64_t start = FindFreeBlock(length);
        if (start >= 0) {
            mMap.ChangeEntryByBlockStart(uint32_t(start), id, index);
            nstoredouble(next, double(start));
            if (!WriteHeader(start, {kBlockMagic, id, index, double(length), 0.0}) ||
                !StoreWrite(record->mBlockStart + 20, next, 8))
                return false;
        } else {
            // The link goes in first (into the tail block, when the current
            // block is it): a link to a block that never arrived ends the
            // chain there.
            nstoredouble(next, double(mStoreLength));
            if (mStoreLength + mPreferredBlockSize > kLargestVolume ||
                !StoreWrite(record->mBlockStart + 20, next, 8))
                return false;
            taken = uint32_t(std::min<int64_t>(count, mPreferredBlockSize - kMinimumBlockLength));
            start = AppendBlock(id, index, bytes, taken, length);
            if (start < 0) return false;
        }
        record->mBlockHeader = {kBlockMagic, id, index, double(length), 0.0};
        record->mBlockStart = start;
        record->mPosWithinBlock = kBlockHeaderSize + taken;
        record->position += taken;
        bytes += taken;
        count -= taken;
        if (count == 0) return true;
    }
}

bool VFSVolume::ReadFileData(int16_t handle, uint32_t* count, void* buffer)
{
    if (!mValid) return false;
    if (!OX_CHECK_TEXT(count, "ioBytes") || !OX_CHECK_TEXT(buffer, "outBuffer")) return false;
    uint32_t wanted = *count;
    if (wanted == 0) return true;
    if (handle < 0 || size_t(handle) >= mOpenFiles.size() || !mOpenFiles[size_t(handle)]) return false;
    *count = 0;
    VFSFileRef* record = LiveRecord(handle);
    if (!record) return false;
    auto* bytes = static_cast<uint8_t*>(buffer);
    for (;;) {
        const int64_t room = int64_t(record->mBlockHeader.blockLength) - record->mPosWithinBlock - 4;
        if (room > 0) {
            const uint32_t now = int64_t(wanted) < room ? wanted : uint32_t(room);
            if (!StoreRead(record->mBlockStart + record->mPosWithinBlock, bytes, now)) return false;
            bytes += now;
            *count += now;
            record->mPosWithinBlock += now;
            record->position += now;
            wanted -= now;
            if (wanted == 0) return true;
        }
        if (record->mBlockHeader.next <= 0 || !MoveToNextBlock(record)) return false;
    }
}

bool VFSVolume::SetFilePosition(int16_t handle, int64_t target)
{
    VFSFileRef* record = LiveRecord(handle);
    if (!record) return false;
    if (target == record->position) return true;
    if (target < 0) return false;
    auto blockFirst = [record] { return record->position - record->mPosWithinBlock + kBlockHeaderSize; };
    auto blockEnd = [record] {
        return record->position + int64_t(record->mBlockHeader.blockLength) - record->mPosWithinBlock - 4;
    };
    if (target < blockFirst()) {
        record->mBlockStart = record->firstBlockStart;
        record->mPosWithinBlock = kBlockHeaderSize;
        record->position = 0;
        if (!ReadHeader(record, 0)) return false;
    }
    if (target >= blockEnd()) {
        while (record->mBlockHeader.next > 0) {
            record->position = blockEnd();
            if (!MoveToNextBlock(record)) return false;
            if (target < blockEnd()) break;
        }
        if (target > blockEnd()) return false;
    }
    record->mPosWithinBlock += target - record->position;
    record->position = target;
    return true;
}

bool VFSVolume::DeleteFile(uint32_t id)
{
    if (!mValid || id == 0) return false;
    for (const auto& record : mOpenFiles)
        if (record && record->mBlockHeader.fileId == id) return false;
    VFSBlockHeader header;
    int64_t start = 0;
    if (!FindFileFirstBlock(id, header, start)) return false;
    // Indexes rise by one along the chain, so the walk visits each block once.
    for (uint32_t index = 0; header.fileId == id && header.blockIndex == index; ++index) {
        WriteBig32(start + 4, 0);
        mMap.ChangeEntryByBlockStart(uint32_t(start), 0, 0);
        if (header.next <= 0) break;
        start = int64_t(header.next);
        if (!ReadHeader(start, header)) break;
    }
    return true;
}

// ---- Typed values

bool VFSVolume::WriteFileShort(int16_t handle, int16_t value)
{
    const uint8_t bytes[2] = {uint8_t(uint16_t(value) >> 8), uint8_t(value)};
    return WriteFileData(handle, bytes, 2);
}

bool VFSVolume::WriteFileLong(int16_t handle, uint32_t value)
{
    uint8_t bytes[4];
    nstorelong(bytes, value);
    return WriteFileData(handle, bytes, 4);
}

bool VFSVolume::WriteFileDouble(int16_t handle, double value)
{
    uint8_t bytes[8];
    nstoredouble(bytes, value);
    return WriteFileData(handle, bytes, 8);
}

bool VFSVolume::ReadFileShort(int16_t handle, int16_t* value)
{
    uint8_t bytes[2];
    uint32_t count = 2;
    if (!ReadFileData(handle, &count, bytes)) return false;
    *value = int16_t(uint16_t(bytes[0] << 8 | bytes[1]));
    return true;
}

bool VFSVolume::ReadFileLong(int16_t handle, uint32_t* value)
{
    uint8_t bytes[4];
    uint32_t count = 4;
    if (!ReadFileData(handle, &count, bytes)) return false;
    *value = nloadlong(bytes);
    return true;
}

bool VFSVolume::ReadFileDouble(int16_t handle, double* value)
{
    uint8_t bytes[8];
    uint32_t count = 8;
    if (!ReadFileData(handle, &count, bytes)) return false;
    *value = nloaddouble(bytes);
    return true;
}

// ---- The block map on disk

bool VFSVolume::UpdateBlockMap()
{
    if (!mValid) return false;
    for (int pass = 0; pass < 100; ++pass) {
        const uint32_t noted = mMap.ChangeCounter();
        const std::vector<uint8_t> record = mMap.WriteBlockMapToBuffer();
        const int16_t handle = OpenFile(kBlockMapFileId);
        if (handle < 0) return false;
        const bool ok = SetFilePosition(handle, 4) && WriteFileLong(handle, uint32_t(record.size())) &&
                        WriteFileData(handle, record.data(), uint32_t(record.size()));
        CloseFile(handle);
        if (!ok) return false;
        if (mMap.ChangeCounter() == noted) return true;
    }
    return false;
}

bool VFSVolume::FlushToDisk()
{
    if (!mValid) return false;
    const bool ok = UpdateBlockMap() && FlushTail();
    mStore->FlushToDisk();
    return ok;
}

void VFSVolume::FlushStoreBuffer()
{
    if (!mStore) return;
    FlushTail();
    mStore->FlushBuffer();
}

void VFSVolume::SetBlockSizePrefs(int64_t minimum, int64_t preferred, int64_t maximum)
{
    mMinimumBlockSize = minimum;
    // A new block holds at least its header and trailer.
    mPreferredBlockSize = preferred < kMinimumBlockLength ? kMinimumBlockLength : preferred;
    mMaximumBlockSize = maximum;
}
