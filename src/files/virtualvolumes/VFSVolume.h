// The block store of a virtual volume: it divides one host store into
// blocks, keeps numbered files as chains of blocks, records in the block map
// which block belongs to which file, and reads and writes the bytes of a file
// at a position. It knows nothing of names or folders (VHFSVolume builds the
// folder tree on it).
//
// The volume file: "VFSv", the version (3), then blocks tiling the file to
// its end. A block: "BlkS", its file id (0: free), its index in the file's
// chain, its whole length and the start of the file's next block (both
// doubles), the data, and "BlkE" in its last 4 bytes. Every number is
// big-endian. File 1 holds the id counter and the block-map record.
//
// Nothing read from the file is trusted: a block shorter than 32 bytes or
// running past the end of the store ends the usable blocks; a chain follows a
// next field only to a block of the same file whose index is one more; a map
// record that does not fit its bytes, names blocks outside the store or lags
// behind the blocks is rebuilt from the block headers. Every walk is bounded
// by the blocks the store can hold. The volume stays below 2^31 bytes.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "files/virtualvolumes/BlockMap.h"

class RandomAccessMechanism;

struct VFSBlockHeader {
    uint32_t magic = 0;
    uint32_t fileId = 0;
    uint32_t blockIndex = 0;
    double blockLength = 0;
    double next = 0;
};

// An open file: the current block and the position in it.
struct VFSFileRef {
    VFSBlockHeader mBlockHeader;  // file id 0: the record is dead
    int64_t position = 0;         // in data bytes from the start of the file
    int64_t mBlockStart = 0;
    int64_t mPosWithinBlock = 0;  // from the block's start; 28 is the first data byte
    int64_t firstBlockStart = 0;
};

class VFSVolume {
public:
    static constexpr uint32_t kVolumeMagic = 0x56465376;  // 'VFSv'
    static constexpr uint32_t kBlockMagic = 0x426C6B53;   // 'BlkS'
    static constexpr uint32_t kBlockEndMagic = 0x426C6B45; // 'BlkE'
    static constexpr uint32_t kVersion = 3;
    static constexpr int64_t kBlockHeaderSize = 28;
    static constexpr int64_t kFirstBlockStart = 8;
    static constexpr int64_t kMinimumBlockLength = 32;
    static constexpr int64_t kLargestVolume = 0x7FFFFFFF;
    static constexpr uint32_t kBlockMapFileId = 1;
    static constexpr int kMaxOpenSlots = 32767;

    // Writes a new volume into the store (emptied first). Nil without a
    // store; otherwise the volume, invalid when a write failed.
    static VFSVolume* Create(RandomAccessMechanism* store, bool ownsStore);
    // Opens the volume in the store; IsValid tells whether it worked. An
    // owned store of something that is not a volume is destroyed at once.
    VFSVolume(RandomAccessMechanism* store, bool ownsStore);
    // Writes the block map, closes the store and, when owned, destroys it.
    ~VFSVolume();
    VFSVolume(const VFSVolume&) = delete;
    VFSVolume& operator=(const VFSVolume&) = delete;

    bool IsValid() const { return mValid; }
    uint32_t Version() const { return mVersion; }

    // The new file's id, or 0.
    uint32_t CreateFile();
    // Frees the file's blocks; fails while the file is open.
    bool DeleteFile(uint32_t id);
    // A handle, or -1.
    int16_t OpenFile(uint32_t id);
    // False when the blocks appended last did not reach the store.
    bool CloseFile(int16_t handle);
    bool SetFilePosition(int16_t handle, int64_t position);
    // True when all *count bytes were read; *count becomes the bytes read.
    bool ReadFileData(int16_t handle, uint32_t* count, void* buffer);
    // True when all bytes were written; bytes written before a failure stay.
    bool WriteFileData(int16_t handle, const void* buffer, uint32_t count);
    // Big-endian values at the handle's position.
    bool WriteFileShort(int16_t handle, int16_t value);
    bool WriteFileLong(int16_t handle, uint32_t value);
    bool WriteFileDouble(int16_t handle, double value);
    bool ReadFileShort(int16_t handle, int16_t* value);
    bool ReadFileLong(int16_t handle, uint32_t* value);
    bool ReadFileDouble(int16_t handle, double* value);

    // Writes the block map into file 1; false when a write failed.
    bool UpdateBlockMap();
    // The block map, then the store flushed to the device.
    bool FlushToDisk();
    // The host store's buffer handed to the system.
    void FlushStoreBuffer();
    void SetBlockSizePrefs(int64_t minimum, int64_t preferred, int64_t maximum);

    const BlockMap& Map() const { return mMap; }
    // The open record of a handle; nil when the slot is empty.
    const VFSFileRef* Record(int16_t handle) const;
    size_t OpenSlotCount() const { return mOpenFiles.size(); }

private:
    VFSVolume() = default;

    bool WriteHeader(int64_t start, const VFSBlockHeader& header);
    // Reads the header at start; false unless all of it arrived and it is a
    // usable block: the magic, a whole length of at least 32 bytes inside
    // the store, and a next field of 0 or a place inside the store.
    bool ReadHeader(int64_t start, VFSBlockHeader& header);
    // Reads the header at the record's block into its copy; a header of
    // another file, or not the next index, kills the record.
    bool ReadHeader(VFSFileRef* record, uint32_t expectedIndex);
    bool FindFileFirstBlock(uint32_t id, VFSBlockHeader& header, int64_t& start);
    // A free block of a reusable length, or -1.
    int64_t FindFreeBlock(int64_t& length);
    // Appends a block of the preferred length owned by the file at the index,
    // its data area starting with count bytes of data; its start, or -1.
    int64_t AppendBlock(uint32_t owner, uint32_t index, const void* data, uint32_t count, int64_t& length);
    void RebuildBlockMapFromScratch();
    // Whether the map read from the record agrees with the store: every
    // entry inside it, the last block ending at its end, free blocks free.
    bool MapFitsStore();
    bool ReadBlockMap();
    VFSFileRef* LiveRecord(int16_t handle);
    bool MoveToNextBlock(VFSFileRef* record);
    // Moves the store only when it is elsewhere.
    bool StoreSeek(int64_t at, bool reading);
    // Writes and reads inside the tail block stay in memory.
    bool StoreWrite(int64_t at, const void* bytes, uint32_t count);
    bool StoreWriteThrough(int64_t at, const void* bytes, uint32_t count);
    bool InTail(int64_t at, uint32_t count) const;
    bool InRun(int64_t at, uint32_t count) const
    {
        return at >= mRunStart && at + int64_t(count) <= mRunStart + int64_t(mRun.size());
    }
    // Forgets the bytes kept of the store: its content is not known.
    void ForgetStoreBytes();
    struct Page;
    Page* FindPage(int64_t index);
    // Copies written bytes into the pages and the run that hold them.
    void NoteWriteInPages(int64_t at, const void* bytes, uint32_t count);
    // A small read inside one page, through the kept pages.
    bool ReadThroughPage(int64_t at, void* bytes, uint32_t count);
    // Drops the kept headers the bytes at..at+count overlap.
    void ForgetHeaders(int64_t at, uint32_t count);
    // Writes the tail block to the store; false when that failed.
    bool FlushTail();
    bool StoreRead(int64_t at, void* bytes, uint32_t count);
    bool ReadBig32(int64_t at, uint32_t& value);
    bool WriteBig32(int64_t at, uint32_t value);

    bool mValid = false;
    RandomAccessMechanism* mStore = nullptr;
    bool mOwnsStore = false;
    int64_t mCounterPosition = -1;
    int64_t mMinimumBlockSize = 256;
    int64_t mPreferredBlockSize = 1024;
    int64_t mMaximumBlockSize = 16384;
    std::vector<std::unique_ptr<VFSFileRef>> mOpenFiles;  // the slot number is the handle
    size_t mEmptySlots = 0;
    BlockMap mMap;
    uint32_t mVersion = kVersion;
    int64_t mStoreLength = 0;    // the store's length, kept as blocks are appended
    int64_t mStorePosition = -1; // where the store is, -1 when not known
    bool mLastAccessWasRead = false;
    // Block headers as read, by block start, so that walks along chains and
    // first blocks found again cost no reads; every write drops those it
    // overlaps.
    static constexpr size_t kMaxCachedHeaders = 1 << 16;
    std::map<int64_t, VFSBlockHeader> mHeaders;
    // A few pages of the store as read, kept up to date by every write, for
    // the small reads of headers, counts and ids that come back to the same
    // places (the counter, a folder's list, a file's information header).
    static constexpr uint32_t kPageSize = 4096;
    struct Page {
        int64_t index = -1;  // page number, -1: none
        uint32_t valid = 0;  // bytes known from the page's start
        uint64_t lastUse = 0;
        std::array<uint8_t, kPageSize> bytes{};
    };
    std::array<Page, 8> mPages;
    uint64_t mPageClock = 0;
    // A run of the store read ahead once a file is read in order for a
    // while, kept up to date by every write, so that a long read costs few
    // large reads of the host store rather than one per buffer of it.
    static constexpr uint32_t kRunSize = 64 * 1024;
    static constexpr int64_t kRunAfter = 8 * 1024;  // bytes read in order first
    std::vector<uint8_t> mRun;
    int64_t mRunStart = 0;
    int64_t mInOrderBytes = 0;
    // The blocks appended last, while they have not been written to the
    // store: they end the volume, from mTailStart on.
    static constexpr int64_t kMaxTailBytes = 64 * 1024;
    std::vector<uint8_t> mTail;
    std::vector<uint8_t> mSpareTail;  // the memory of the tail last written, for the next
    int64_t mTailStart = 0;
};
