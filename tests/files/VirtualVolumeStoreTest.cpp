// The block map and the block store of virtual volumes: exact bytes of new
// and flushed volumes, chains, positions, reuse of free blocks, ids, and
// damaged volumes that must open as invalid or answer failures.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "VirtualVolumeTestSupport.h"
#include "files/virtualvolumes/BlockMap.h"
#include "files/virtualvolumes/VFSVolume.h"
#include "files/virtualvolumes/VFile.h"
#include "files/virtualvolumes/VHFSVolume.h"

using namespace vvtest;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Record(const BlockMap& map) { return map.WriteBlockMapToBuffer(); }

TEST(BlockMap, RecordsAndCounts)
{
    BlockMap map;
    EXPECT_EQ(Record(map), (Bytes{0x42, 0x4D, 0x61, 0x70, 0, 0, 0, 0}));
    map.AddEntry(1, 48, 1);
    EXPECT_EQ(Record(map), (Bytes{0x42, 0x4D, 0x61, 0x70, 0, 0, 0, 1, 0, 0, 0, 0x30, 0, 0, 0, 1, 0, 0, 0, 1}));

    for (uint32_t owner : {1u, 0u}) {
        BlockMap loaded;
        Bytes record = Record(map);
        PutBig32(record, 12, owner);
        ASSERT_TRUE(loaded.ConstructBlockMapFromBuffer(record.data(), record.size()));
        EXPECT_EQ(loaded.Count(), 1u);
        EXPECT_EQ(loaded.FreeCount(), owner == 0 ? 1u : 0u);
        EXPECT_EQ(loaded.ChangeCounter(), 0u);
    }
}

TEST(BlockMap, RefusesRecordsThatDoNotFit)
{
    Bytes good = {0x42, 0x4D, 0x61, 0x70, 0, 0, 0, 1, 0, 0, 0, 0x30, 0, 0, 0, 1, 0, 0, 0, 1};
    Bytes badMagic = good;
    badMagic[0] = 0;
    Bytes countBeyond = good;
    PutBig32(countBeyond, 4, 2);
    Bytes hugeCount = good;
    PutBig32(hugeCount, 4, 0xFFFFFFFF);
    for (const Bytes* record : {&badMagic, &countBeyond, &hugeCount}) {
        BlockMap map;
        EXPECT_FALSE(map.ConstructBlockMapFromBuffer(record->data(), record->size()));
        EXPECT_EQ(map.Count(), 0u);
    }
    BlockMap map;
    EXPECT_FALSE(map.ConstructBlockMapFromBuffer(good.data(), 0));
    EXPECT_FALSE(map.ConstructBlockMapFromBuffer(nullptr, 20));
}

TEST(BlockMap, OwnersFreeCountAndSearches)
{
    BlockMap map;
    map.AddEntry(0, 100, 0);
    map.AddEntry(0, 200, 0);
    map.AddEntry(5, 300, 0);
    EXPECT_EQ(map.FreeCount(), 2u);
    map.ChangeEntryByBlockStart(100, 7, 0);
    EXPECT_EQ(map.FreeCount(), 1u);
    map.ChangeEntryByBlockStart(100, 0, 0);
    EXPECT_EQ(map.FreeCount(), 2u);
    const uint32_t counter = map.ChangeCounter();
    map.ChangeEntryByBlockStart(999, 7, 0);
    EXPECT_EQ(map.ChangeCounter(), counter);
    EXPECT_EQ(map.FreeCount(), 2u);

    uint32_t start = 0;
    EXPECT_EQ(map.FindBlockStartByID(0, &start, 0, 0), 0);
    EXPECT_EQ(start, 100u);
    EXPECT_EQ(map.FindBlockStartByID(0, &start, 1, 0), 1);
    EXPECT_EQ(start, 200u);
    EXPECT_EQ(map.FindBlockStartByID(5, &start, 0, 0), 2);
    EXPECT_EQ(map.FindBlockStartByID(0, &start, 3, 0), -1);
    EXPECT_EQ(start, 0xFFFFFFFFu);
    EXPECT_EQ(map.FindIDByBlockStart(300), 5);
    map.ChangeEntryByBlockStart(300, 5, 4);  // no longer a first block
    EXPECT_EQ(map.FindBlockStartByID(5, &start, 0, 0), -1);
    EXPECT_EQ(map.FindBlockStartByID(5, &start, 0, 4), 2);
    map.RemoveEntryByBlockStart(100);
    EXPECT_EQ(map.FreeCount(), 1u);
    EXPECT_EQ(map.FindBlockStartByID(0, &start, 0, 0), 0);
    EXPECT_EQ(start, 200u);
}

// A new volume over memory.
struct Volume {
    Volume() : store(new BytesStore(bytes)), volume(VFSVolume::Create(store, true)) {}
    Bytes bytes;
    BytesStore* store;
    std::unique_ptr<VFSVolume> volume;
};

TEST(VFSVolume, NewVolumeAndItsFirstFlush)
{
    Volume v;
    ASSERT_TRUE(v.volume->IsValid());
    const Bytes expected = {0x56, 0x46, 0x53, 0x76, 0, 0, 0, 3,                        // "VFSv", 3
                            0x42, 0x6C, 0x6B, 0x53, 0, 0, 0, 1, 0, 0, 0, 0,            // BlkS, file 1, index 0
                            0x40, 0x44, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,      // 40.0, next 0.0
                            0, 0, 0, 2, 0, 0, 0, 0, 0x42, 0x6C, 0x6B, 0x45};           // counter, count, BlkE
    EXPECT_EQ(v.bytes, expected);

    ASSERT_TRUE(v.volume->FlushToDisk());
    ASSERT_EQ(v.bytes.size(), 48u + 1024u);
    EXPECT_EQ(BigDouble(v.bytes, 28), 48.0);  // the first block links the second
    EXPECT_EQ(Big32(v.bytes, 48), VFSVolume::kBlockMagic);
    EXPECT_EQ(Big32(v.bytes, 52), 1u);
    EXPECT_EQ(Big32(v.bytes, 56), 1u);
    EXPECT_EQ(BigDouble(v.bytes, 60), 1024.0);
    EXPECT_EQ(Big32(v.bytes, 40), 20u);
    EXPECT_EQ(Bytes(v.bytes.begin() + 76, v.bytes.begin() + 96),
              (Bytes{0x42, 0x4D, 0x61, 0x70, 0, 0, 0, 1, 0, 0, 0, 0x30, 0, 0, 0, 1, 0, 0, 0, 1}));
    EXPECT_EQ(Big32(v.bytes, 1068), VFSVolume::kBlockEndMagic);
}

TEST(VFSVolume, NeverFlushedVolumeRebuildsItsMapOnOpening)
{
    Bytes bytes;
    {
        std::unique_ptr<VFSVolume> made(VFSVolume::Create(new BytesStore(bytes), true));
        ASSERT_EQ(made->CreateFile(), 2u);
        // Leaves without writing the map: the store is cut back to before it.
    }
    // Throw away the map record the destructor wrote.
    PutBig32(bytes, 40, 0);
    VFSVolume reopened(new BytesStore(bytes), true);
    ASSERT_TRUE(reopened.IsValid());
    EXPECT_GT(Big32(bytes, 40), 0u);  // written back
    EXPECT_GE(reopened.OpenFile(2), 0);
}

TEST(VFSVolume, VersionsOneToThreeOpen)
{
    for (uint32_t version : {0u, 1u, 2u, 3u, 4u, 0xFFFFFFFFu}) {
        Bytes bytes;
        delete VFSVolume::Create(new BytesStore(bytes), true);
        PutBig32(bytes, 4, version);
        BytesStore* store = new BytesStore(bytes);
        VFSVolume volume(store, true);
        EXPECT_EQ(volume.IsValid(), version >= 1 && version <= 3) << version;
        if (volume.IsValid()) {
            EXPECT_EQ(store->SwapsDoubles(), version != 1);
        }
    }
}

TEST(VFSVolume, WritesFillABlockThenChain)
{
    Volume v;
    const uint32_t id = v.volume->CreateFile();
    ASSERT_EQ(id, 2u);
    const int16_t file = v.volume->OpenFile(id);
    ASSERT_GE(file, 0);
    const int64_t start = v.volume->Record(file)->firstBlockStart;
    const Bytes room(1024 - 32, 0xAB);
    v.volume->FlushStoreBuffer();
    const size_t before = v.bytes.size();
    ASSERT_TRUE(v.volume->WriteFileData(file, room.data(), uint32_t(room.size())));
    v.volume->FlushStoreBuffer();
    EXPECT_EQ(v.bytes.size(), before);  // exactly the room: no new block
    EXPECT_EQ(BigDouble(v.bytes, size_t(start) + 20), 0.0);
    const uint8_t one = 0xCD;
    ASSERT_TRUE(v.volume->WriteFileData(file, &one, 1));
    v.volume->FlushStoreBuffer();
    ASSERT_EQ(v.bytes.size(), before + 1024);
    EXPECT_EQ(BigDouble(v.bytes, size_t(start) + 20), double(before));
    EXPECT_EQ(Big32(v.bytes, before + 4), id);
    EXPECT_EQ(Big32(v.bytes, before + 8), 1u);
    EXPECT_EQ(v.bytes[before + 28], 0xCD);

    // The end of the capacity can be reached, one byte further cannot; a
    // position before the current block restarts from the first block.
    const int64_t capacity = 2 * (1024 - 32);
    EXPECT_TRUE(v.volume->SetFilePosition(file, capacity));
    EXPECT_FALSE(v.volume->SetFilePosition(file, capacity + 1));
    EXPECT_TRUE(v.volume->SetFilePosition(file, 5));
    EXPECT_EQ(v.volume->Record(file)->mBlockStart, start);
    EXPECT_EQ(v.volume->Record(file)->mPosWithinBlock, 28 + 5);

    // Reading past the capacity fails and reports what was there.
    ASSERT_TRUE(v.volume->SetFilePosition(file, capacity - 10));
    uint8_t buffer[64];
    uint32_t count = sizeof buffer;
    EXPECT_FALSE(v.volume->ReadFileData(file, &count, buffer));
    EXPECT_EQ(count, 10u);
    v.volume->CloseFile(file);
}

TEST(VFSVolume, DeletedBlocksAreReusedFirstFitInMapOrder)
{
    Volume v;
    const uint32_t a = v.volume->CreateFile();
    const int16_t file = v.volume->OpenFile(a);
    const Bytes data(3000, 1);
    ASSERT_TRUE(v.volume->WriteFileData(file, data.data(), uint32_t(data.size())));
    EXPECT_FALSE(v.volume->DeleteFile(a));  // open
    const int64_t first = v.volume->Record(file)->firstBlockStart;
    v.volume->CloseFile(file);
    ASSERT_TRUE(v.volume->DeleteFile(a));
    v.volume->FlushStoreBuffer();
    EXPECT_EQ(Big32(v.bytes, size_t(first) + 4), 0u);  // freed on disk
    EXPECT_EQ(v.volume->Map().FreeCount(), 4u);
    const size_t length = v.bytes.size();
    const uint32_t b = v.volume->CreateFile();
    EXPECT_EQ(b, a + 1);  // ids are not reused
    EXPECT_EQ(v.bytes.size(), length);
    const int16_t reused = v.volume->OpenFile(b);
    EXPECT_EQ(v.volume->Record(reused)->firstBlockStart, first);
    v.volume->CloseFile(reused);
}

TEST(VFSVolume, LargeFreeBlocksAreNeverReused)
{
    Volume v;
    v.volume->SetBlockSizePrefs(256, 20000, 16384);
    const uint32_t big = v.volume->CreateFile();
    v.volume->SetBlockSizePrefs(256, 1024, 16384);
    ASSERT_TRUE(v.volume->DeleteFile(big));
    v.volume->FlushStoreBuffer();
    const size_t length = v.bytes.size();
    ASSERT_NE(v.volume->CreateFile(), 0u);
    v.volume->FlushStoreBuffer();
    EXPECT_EQ(v.bytes.size(), length + 1024);
}

TEST(VFSVolume, OpenSlotsStopAt32767)
{
    Volume v;
    const uint32_t id = v.volume->CreateFile();
    for (int n = 0; n < VFSVolume::kMaxOpenSlots; ++n) ASSERT_GE(v.volume->OpenFile(id), 0) << n;
    EXPECT_EQ(v.volume->OpenFile(id), -1);
    v.volume->CloseFile(7);
    EXPECT_EQ(v.volume->OpenFile(id), -1);  // the table has that many slots, open or not
}

// A flushed volume with one file of three blocks, and the starts of its blocks.
struct ThreeBlocks {
    ThreeBlocks()
    {
        std::unique_ptr<VFSVolume> made(VFSVolume::Create(new BytesStore(bytes), true));
        id = made->CreateFile();
        const int16_t file = made->OpenFile(id);
        const Bytes data(2500, 7);
        made->WriteFileData(file, data.data(), uint32_t(data.size()));
        int64_t start = made->Record(file)->firstBlockStart;
        made->CloseFile(file);  // the blocks reach the bytes
        for (int n = 0; n < 3; ++n) {
            starts.push_back(size_t(start));
            start = int64_t(BigDouble(bytes, size_t(start) + 20));
        }
    }
    // Reads the whole file; the bytes that came.
    uint32_t ReadAll(VFSVolume& volume)
    {
        const int16_t file = volume.OpenFile(id);
        if (file < 0) return 0;
        Bytes buffer(4000);
        uint32_t count = uint32_t(buffer.size());
        volume.ReadFileData(file, &count, buffer.data());
        volume.SetFilePosition(file, 3000);
        volume.CloseFile(file);
        return count;
    }
    // Where the map record lies: in file 1's second block.
    size_t MapRecord() const { return size_t(BigDouble(bytes, 28)) + 28; }
    Bytes bytes;
    uint32_t id = 0;
    std::vector<size_t> starts;
};

TEST(VFSVolume, DamagedVolumesAnswerFailuresAndEnd)
{
    struct Case {
        const char* name;
        void (*damage)(ThreeBlocks&);
        bool opens;
        uint32_t readable;  // bytes of the file that still read
    };
    const Case cases[] = {
        {"intact", [](ThreeBlocks&) {}, true, 3 * 992},
        {"looping chain", [](ThreeBlocks& t) { PutBigDouble(t.bytes, t.starts[2] + 20, double(t.starts[0])); },
         true, 3 * 992},
        {"chain back to its second block",
         [](ThreeBlocks& t) { PutBigDouble(t.bytes, t.starts[2] + 20, double(t.starts[1])); }, true, 3 * 992},
        {"block length 0", [](ThreeBlocks& t) { PutBigDouble(t.bytes, t.starts[1] + 12, 0.0); }, true, 992},
        {"block length past the end",
         [](ThreeBlocks& t) { PutBigDouble(t.bytes, t.starts[1] + 12, 1e12); }, true, 992},
        {"block length not a number",
         [](ThreeBlocks& t) { PutBigDouble(t.bytes, t.starts[1] + 12, std::nan("")); }, true, 992},
        {"next of another file", [](ThreeBlocks& t) { PutBig32(t.bytes, t.starts[1] + 4, 99); }, true, 992},
        {"map count beyond its bytes", [](ThreeBlocks& t) { PutBig32(t.bytes, t.MapRecord() + 4, 100000); }, true, 3 * 992},
        {"map byte count beyond the store", [](ThreeBlocks& t) { PutBig32(t.bytes, 40, 0x7FFFFFF0); }, true,
         3 * 992},
        {"map entry outside the store", [](ThreeBlocks& t) { PutBig32(t.bytes, t.MapRecord() + 8, 0x7FFFFF00); }, true, 3 * 992},
        {"first block of another file", [](ThreeBlocks& t) { PutBig32(t.bytes, 12, 5); }, false, 0},
        {"first block too short", [](ThreeBlocks& t) { PutBigDouble(t.bytes, 20, 35.0); }, false, 0},
        {"wrong magic", [](ThreeBlocks& t) { t.bytes[0] = 'X'; }, false, 0},
        {"cut inside the header", [](ThreeBlocks& t) { t.bytes.resize(6); }, false, 0},
    };
    for (const Case& c : cases) {
        ThreeBlocks t;
        c.damage(t);
        VFSVolume volume(new BytesStore(t.bytes), true);
        EXPECT_EQ(volume.IsValid(), c.opens) << c.name;
        EXPECT_EQ(t.ReadAll(volume), c.readable) << c.name;
        // Writing and creating end too, whatever they answer.
        const int16_t file = volume.OpenFile(t.id);
        const Bytes more(5000, 9);
        if (file >= 0) {
            volume.SetFilePosition(file, 100);
            volume.WriteFileData(file, more.data(), uint32_t(more.size()));
            volume.CloseFile(file);
        }
        volume.CreateFile();
        volume.DeleteFile(t.id);
    }
}

// A store over memory that refuses every write while told to, as a full
// disk does.
class RefusingStore final : public RandomAccessMechanism {
public:
    explicit RefusingStore(Bytes& bytes) : mBytes(bytes) {}
    bool ReadData(void* buffer, uint32_t count, uint32_t* read) override { return mBytes.ReadData(buffer, count, read); }
    bool WriteData(const void* buffer, uint32_t count) override { return !refuse && mBytes.WriteData(buffer, count); }
    bool Close() override { return true; }
    bool IsEOF() override { return mBytes.IsEOF(); }
    bool SeekFromStart(uint64_t position) override { return mBytes.SeekFromStart(position); }
    uint64_t GetLength() override { return mBytes.GetLength(); }
    bool SetLength(uint64_t length) override { return !refuse && mBytes.SetLength(length); }
    uint64_t GetPosition() override { return mBytes.GetPosition(); }
    bool refuse = false;

private:
    BytesStore mBytes;
};

// An appended block that never reached the store stays named by the map;
// the block appended next at the same place is entered free, and the first
// entry of that place goes to the new owner, as when a free block is taken.
// A block appended at a place the map does not name enters with its owner.
TEST(VFSVolume, ABlockThatNeverArrivedKeepsItsEntry)
{
    Bytes bytes;
    auto* store = new RefusingStore(bytes);
    std::unique_ptr<VFSVolume> volume(VFSVolume::Create(store, true));
    ASSERT_TRUE(volume && volume->IsValid());
    const uint32_t first = volume->CreateFile();
    const int16_t file = volume->OpenFile(first);
    volume->FlushStoreBuffer();  // the first block reaches the store
    const Bytes data(992 + 1, 0x5A);
    ASSERT_TRUE(volume->WriteFileData(file, data.data(), uint32_t(data.size())));
    const int64_t lost = volume->Record(file)->mBlockStart;  // the second block, not written yet
    const size_t entries = volume->Map().Count();
    EXPECT_EQ(volume->Map().At(entries - 1).blockStart, uint32_t(lost));
    EXPECT_EQ(volume->Map().At(entries - 1).fileId, first);
    EXPECT_EQ(volume->Map().At(entries - 1).blockIndex, 1u);
    EXPECT_EQ(volume->Map().FreeCount(), 0u);

    store->refuse = true;
    EXPECT_FALSE(volume->CloseFile(file));  // the tail does not reach the store
    store->refuse = false;

    const uint32_t second = volume->CreateFile();
    ASSERT_NE(second, 0u);
    ASSERT_EQ(volume->Map().Count(), entries + 1);
    const BlockMap::Entry& old = volume->Map().At(entries - 1);
    const BlockMap::Entry& added = volume->Map().At(entries);
    EXPECT_EQ(old.blockStart, uint32_t(lost));
    EXPECT_EQ(added.blockStart, uint32_t(lost));
    EXPECT_EQ(old.fileId, second);
    EXPECT_EQ(old.blockIndex, 0u);
    EXPECT_EQ(added.fileId, 0u);
    EXPECT_EQ(volume->Map().FreeCount(), 1u);

    // The next block goes to a place of its own, entered with its owner.
    const int16_t other = volume->OpenFile(second);
    ASSERT_TRUE(volume->WriteFileData(other, data.data(), uint32_t(data.size())));
    const BlockMap::Entry& next = volume->Map().At(volume->Map().Count() - 1);
    EXPECT_EQ(next.blockStart, uint32_t(volume->Record(other)->mBlockStart));
    EXPECT_EQ(next.fileId, second);
    EXPECT_EQ(next.blockIndex, 1u);
    EXPECT_EQ(volume->Map().FreeCount(), 1u);
    volume->CloseFile(other);
}

// Blocks appended at the end stay in memory until the store is touched
// elsewhere or the file is closed: a store that refuses them then fails the
// close, and the file reports it, instead of answering success for bytes
// that were lost.
TEST(VFSVolume, BytesThatNeverReachTheStoreFailTheClose)
{
    Bytes bytes;
    auto* store = new RefusingStore(bytes);
    std::unique_ptr<VHFSVolume> tree(VHFSVolume::Create(store, true));
    ASSERT_TRUE(tree && tree->IsValid());
    std::unique_ptr<VFile> file(tree->OpenFile(tree->CreateFile(tree->GetRoot(), string("f"), 0x54455854)));
    ASSERT_TRUE(file);
    const Bytes data(20000, 0x5A);
    ASSERT_TRUE(file->WriteData(data.data(), uint32_t(data.size())));
    store->refuse = true;
    EXPECT_FALSE(file->Close());
    EXPECT_EQ(file->LastError(), -36);
    store->refuse = false;
}

TEST(VFSVolume, AReadOnlyStoreReadsAndFailsEveryWrite)
{
    ThreeBlocks t;
    const Bytes before = t.bytes;
    VFSVolume volume(new BytesStore(t.bytes, false), true);
    ASSERT_TRUE(volume.IsValid());
    EXPECT_EQ(t.ReadAll(volume), 3u * 992u);
    EXPECT_EQ(volume.CreateFile(), 0u);
    const int16_t file = volume.OpenFile(t.id);
    const uint8_t byte = 1;
    EXPECT_FALSE(volume.WriteFileData(file, &byte, 1));
    volume.CloseFile(file);
    EXPECT_FALSE(volume.FlushToDisk());
    EXPECT_EQ(t.bytes, before);
}

} // namespace
