// The block map and the files of a virtual volume against plain models:
// random sequences of operations must answer as a linear scan of a table and
// as a byte vector do, whatever the map's indexes and the store's kept
// headers, pages and tail block make of them.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "VirtualVolumeTestSupport.h"
#include "files/virtualvolumes/BlockMap.h"
#include "files/virtualvolumes/VFSVolume.h"
#include "files/virtualvolumes/VFile.h"
#include "files/virtualvolumes/VHFSVolume.h"

using namespace vvtest;

namespace {

using Bytes = std::vector<uint8_t>;

// The block map as a table searched from its first entry.
struct PlainMap {
    // Kept in the order of adding, and one start may occur more than once; lookups then answer the
    // first entry.
    std::vector<BlockMap::Entry> entries;
    // The number of entries whose fileId is 0. Add, ChangeByStart and Remove keep it in step.
    uint32_t freeCount = 0;

    long FirstWithStart(uint32_t start) const
    {
        for (size_t n = 0; n < entries.size(); ++n)
            if (entries[n].blockStart == start) return long(n);
        return -1;
    }
    void Add(uint32_t id, uint32_t start, uint32_t index)
    {
        entries.push_back({start, id, index});
        if (id == 0) ++freeCount;
    }
    void ChangeByStart(uint32_t start, uint32_t id, uint32_t index)
    {
        const long n = FirstWithStart(start);
        if (n < 0) return;
        BlockMap::Entry& entry = entries[size_t(n)];
        // Both tests need the old owner, so they come before fileId is overwritten. Going from 0
        // to 7 takes one free entry away, 7 to 0 adds one, and 0 to 0 or 7 to 5 changes nothing.
        if (entry.fileId == 0 && id != 0) --freeCount;
        if (entry.fileId != 0 && id == 0) ++freeCount;
        entry.fileId = id;
        if (index != BlockMap::kKeepIndex) entry.blockIndex = index;
    }
    // Gives the first entry of this id a new start and index. The owner stays the same, so the
    // free count needs no change, even for id 0.
    void ChangeByID(uint32_t id, uint32_t start, uint32_t index)
    {
        for (BlockMap::Entry& entry : entries)
            if (entry.fileId == id) {
                entry.blockStart = start;
                entry.blockIndex = index;
                return;
            }
    }
    // Searches from position from, with a negative one taken as 0, for an entry matching both id
    // and index. A miss, including a from past the end, answers -1 and sets start to 0xFFFFFFFF.
    long Find(uint32_t id, uint32_t* start, long from, uint32_t index) const
    {
        for (size_t n = size_t(std::max<long>(from, 0)); n < entries.size(); ++n)
            if (entries[n].fileId == id && entries[n].blockIndex == index) {
                *start = entries[n].blockStart;
                return long(n);
            }
        *start = 0xFFFFFFFF;
        return -1;
    }
    void Remove(long n)
    {
        // Lets callers pass the result of FirstWithStart straight in, -1 included.
        if (n < 0) return;
        // Counted before the erase, while the entry can still be read; the erase moves later
        // entries down one position.
        if (entries[size_t(n)].fileId == 0) --freeCount;
        entries.erase(entries.begin() + n);
    }
    void RemoveByID(uint32_t id)
    {
        // Returns right after the first removal, because the erase shifts the positions this loop
        // counts.
        for (size_t n = 0; n < entries.size(); ++n)
            if (entries[n].fileId == id) return Remove(long(n));
    }
};

// Starts mostly rising as blocks are appended, now and then one already
// used or lower (a block entered again, a damaged record).
TEST(BlockMapModel, RandomOperationsAnswerAsALinearScan)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        // A plain remainder of mt19937 output gives the same sequence with any standard library,
        // so a reported seed and step can be replayed. n must not be 0.
        auto below = [&](uint32_t n) { return uint32_t(random() % n); };
        BlockMap map;
        PlainMap plain;
        uint32_t nextStart = 8;
        for (int step = 0; step < 600; ++step) {
            // Id 0 marks a free entry, so about one draw in five concerns free blocks.
            const uint32_t id = below(5);
            // Index 0 comes up in three quarters of the draws: 2/3 directly and a quarter of the
            // remaining 1/3.
            const uint32_t index = below(3) == 0 ? below(4) : 0;
            const uint32_t used = plain.entries.empty() ? 8 : plain.entries[below(uint32_t(plain.entries.size()))].blockStart;
            // A quarter of the draws repeat a start from the table, or 8 while it is empty. Of the
            // rest, one in ten falls anywhere below nextStart, and the others take nextStart
            // itself.
            const uint32_t start = below(4) == 0 ? used : (below(10) == 0 ? below(nextStart) : nextStart);
            switch (below(9)) {
            case 0:
            case 1:
            case 2:
                map.AddEntry(id, start, index);
                plain.Add(id, start, index);
                // Advances only when the start was really used, giving 8, 1032, 2056 and so on;
                // repeated and lower starts leave it alone.
                if (start == nextStart) nextStart += 1024;
                break;
            case 3: {
                const uint32_t newIndex = below(4) == 0 ? BlockMap::kKeepIndex : index;
                map.ChangeEntryByBlockStart(start, id, newIndex);
                plain.ChangeByStart(start, id, newIndex);
                break;
            }
            case 4:
                if (below(8) == 0) {
                    map.ChangeEntryByID(id, start, index);
                    plain.ChangeByID(id, start, index);
                }
                break;
            case 5:
                // Removals are kept rare, about 20 tries in 600 steps against some 200 additions,
                // so that the table grows long enough to search.
                if (below(6) == 0) {
                    map.RemoveEntryByBlockStart(start);
                    plain.Remove(plain.FirstWithStart(start));
                } else if (below(6) == 0) {
                    map.RemoveEntryByID(id);
                    plain.RemoveByID(id);
                }
                break;
            default: {
                // Ranges from 0 to the size plus 1, so searches also begin exactly at the end and
                // one past it.
                const long from = long(below(uint32_t(plain.entries.size() + 2)));
                uint32_t got = 0, expected = 0;
                ASSERT_EQ(map.FindBlockStartByID(id, &got, from, index), plain.Find(id, &expected, from, index))
                    << "seed " << seed << " step " << step;
                ASSERT_EQ(got, expected);
                const long first = plain.FirstWithStart(start);
                ASSERT_EQ(map.FindIDByBlockStart(start), first < 0 ? -1 : long(plain.entries[size_t(first)].fileId))
                    << "seed " << seed << " step " << step;
            }
            }
            ASSERT_EQ(map.Count(), plain.entries.size());
            ASSERT_EQ(map.FreeCount(), plain.freeCount) << "seed " << seed << " step " << step;
        }
        // The record keeps the table's order, and a map read from it answers alike.
        for (size_t n = 0; n < plain.entries.size(); ++n) {
            EXPECT_EQ(map.At(n).blockStart, plain.entries[n].blockStart);
            EXPECT_EQ(map.At(n).fileId, plain.entries[n].fileId);
            EXPECT_EQ(map.At(n).blockIndex, plain.entries[n].blockIndex);
        }
        const Bytes record = map.WriteBlockMapToBuffer();
        BlockMap read;
        ASSERT_TRUE(read.ConstructBlockMapFromBuffer(record.data(), record.size()));
        // Writing the map just read must give the same bytes back, so nothing is lost or reordered
        // on the way.
        EXPECT_EQ(read.WriteBlockMapToBuffer(), record);
        for (const BlockMap::Entry& entry : plain.entries) {
            // With a repeated start, the expected owner is that of its first entry, not
            // necessarily of the entry in hand. A match is certain, as the start comes from the
            // table itself.
            const long first = plain.FirstWithStart(entry.blockStart);
            EXPECT_EQ(read.FindIDByBlockStart(entry.blockStart), long(plain.entries[size_t(first)].fileId));
        }
    }
}

// Files of a volume over memory against byte vectors: writes, reads and
// seeks at random places, lengths cut, flushes, closes and reopening the
// volume, with two files written in turns so that their chains interleave
// and a file deleted and made again so that freed blocks are reused.
struct ModelFile {
    VFileRef ref;
    std::unique_ptr<VFile> file;
    Bytes bytes;
    // Never beyond bytes.size(); the unsigned subtraction that works out the expected read count
    // relies on this.
    uint32_t position = 0;
};

TEST(VFileModel, RandomSequencesAnswerAsAByteVector)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 random(seed);
        auto below = [&](uint32_t n) { return uint32_t(random() % n); };
        // Declared before the tree, and the tree before the files, so that destruction runs the
        // other way: files, then the volume, then the bytes beneath them.
        Bytes disk;
        auto tree = std::unique_ptr<VHFSVolume>(VHFSVolume::Create(new BytesStore(disk), true));
        ModelFile files[3];
        for (int f = 0; f < 3; ++f) {
            files[f].ref = tree->CreateFile(tree->GetRoot(), string(("f" + std::to_string(f)).c_str()), 0x54455854);
            files[f].file.reset(tree->OpenFile(files[f].ref));
            ASSERT_TRUE(files[f].file);
        }
        auto reopen = [&](ModelFile& m) {
            // Looks the file up by name again instead of trusting the kept ref. A new VFile starts
            // at position 0, and its length must already match the model.
            m.file.reset(tree->OpenFile(tree->FindChild(tree->GetRoot(), m.ref.name)));
            ASSERT_TRUE(m.file);
            ASSERT_EQ(m.file->GetLength(), m.bytes.size());
            m.position = 0;
        };
        for (int step = 0; step < 400; ++step) {
            ModelFile& m = files[below(3)];
            const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(step);
            switch (below(12)) {
            case 0:
            case 1:
            case 2:
            case 3: {
                // Mostly short writes of 0 to 39 bytes, the empty one included; a quarter range up
                // to 19999.
                const uint32_t count = below(4) == 0 ? below(20000) : below(40);
                Bytes data(count);
                for (uint8_t& byte : data) byte = uint8_t(random());
                ASSERT_TRUE(m.file->WriteData(data.data(), count)) << where;
                // Grows the model only when the write passes its end: 40 bytes at position 90 of
                // 100 make it 130, while at position 10 the length stays 100 and the bytes behind
                // are kept.
                if (m.bytes.size() < m.position + count) m.bytes.resize(m.position + count);
                std::copy(data.begin(), data.end(), m.bytes.begin() + m.position);
                m.position += count;
                break;
            }
            case 4:
            case 5:
            case 6: {
                // Now and then long enough to be read ahead.
                const uint32_t count = 1 + (below(4) == 0 ? below(20000) : below(3000));
                Bytes data(count);
                uint32_t got = 0;
                // The call's own answer is ignored, because many reads run past the end on
                // purpose. The count it reports is what must match: asking for 50 at position 90
                // of 100 gives 10.
                m.file->ReadData(data.data(), count, &got);
                const uint32_t expected = std::min<uint32_t>(count, uint32_t(m.bytes.size()) - m.position);
                ASSERT_EQ(got, expected) << where;
                ASSERT_TRUE(std::equal(data.begin(), data.begin() + got, m.bytes.begin() + m.position)) << where;
                m.position += got;
                break;
            }
            case 7:
            case 8: {
                // The added 1 allows the end itself as a target and keeps the draw valid for an
                // empty file.
                const uint32_t to = below(uint32_t(m.bytes.size()) + 1);
                ASSERT_TRUE(m.file->SeekFromStart(to)) << where;
                m.position = to;
                break;
            }
            case 9:
                // The size check comes before the draw below, which cannot take 0. The new length
                // is therefore always shorter than the old.
                if (below(3) == 0 && m.bytes.size() > 0) {
                    const uint32_t length = below(uint32_t(m.bytes.size()));
                    m.file->SetLength(length);
                    m.bytes.resize(length);
                    // A position past the cut is moved to the new end in both file and model. One
                    // at or before the cut must be left where it was, as the check after the
                    // switch demands.
                    if (m.position > length) {
                        ASSERT_TRUE(m.file->SeekFromStart(length));
                        m.position = length;
                    }
                } else {
                    m.file->FlushBuffer();
                }
                break;
            case 10:
                ASSERT_TRUE(m.file->Close()) << where;
                reopen(m);
                break;
            default:
                // Reopening the volume and remaking a file each come up in about one step of 48,
                // some 8 times per seed; other draws landing here change nothing.
                if (below(4) == 0) {
                    // The whole volume closed and opened again from its bytes.
                    for (ModelFile& each : files) ASSERT_TRUE(each.file->Close());
                    for (ModelFile& each : files) each.file.reset();
                    // Released on its own before the next line: reset with a new volume would
                    // construct that one first, reading the bytes before the old volume had
                    // finished with them.
                    tree.reset();
                    tree.reset(new VHFSVolume(new BytesStore(disk), true));
                    ASSERT_TRUE(tree->IsValid()) << where;
                    for (ModelFile& each : files) reopen(each);
                } else if (below(3) == 0) {
                    // Made again: its blocks go free and are taken again.
                    ASSERT_TRUE(m.file->Close());
                    m.file.reset();
                    ASSERT_TRUE(tree->DeleteFile(tree->FindChild(tree->GetRoot(), m.ref.name)));
                    m.ref = tree->CreateFile(tree->GetRoot(), m.ref.name, 0x54455854);
                    // Emptied before reopen, which compares the new file's length with the model.
                    m.bytes.clear();
                    reopen(m);
                }
            }
            // Checked after each step whatever it did, so a flush or a reopening that disturbs
            // length or position shows up at once.
            ASSERT_EQ(m.file->GetLength(), m.bytes.size()) << where;
            ASSERT_EQ(m.file->GetPosition(), m.position) << where;
        }
        // Everything reads back whole from the start.
        for (ModelFile& m : files) {
            if (m.bytes.empty()) continue;
            ASSERT_TRUE(m.file->SeekFromStart(0));
            Bytes data(m.bytes.size());
            uint32_t got = 0;
            m.file->ReadData(data.data(), uint32_t(data.size()), &got);
            EXPECT_EQ(got, data.size());
            EXPECT_EQ(data, m.bytes) << "seed " << seed;
        }
    }
}

} // namespace
