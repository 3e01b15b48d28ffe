// Small values moved straight through the stdio buffer of a store of our own
// against the same operations through a stream the store adopted (every
// byte through stdio's calls), and the line-end search of the text streams
// against a plain scan.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "FilesTestSupport.h"
#include "files/DataFile.h"
#include "files/streams/TextLines.h"

using namespace filestest;

namespace {

using Store = std::unique_ptr<DataFile>;

string Path(const std::string& path) { return string(path.c_str()); }

// A store over a file it opened itself, beside one over a stream it was
// handed for another file opened the same way.
struct Twins {
    Twins(const std::string& folder, bool readOnly, const std::string& content = "")
    {
        const std::string ownPath = folder + "/own", adoptedPath = folder + "/adopted";
        WriteFile(ownPath, content);
        WriteFile(adoptedPath, content);
        long error = 0;
        own.reset(readOnly ? DataFile::OpenFromPath(Path(ownPath), kPermissionRead, &error)
                           : DataFile::OpenFromPath(Path(ownPath), kPermissionReadWrite, &error));
        FILE* stream = std::fopen(adoptedPath.c_str(), readOnly ? "r" : "r+");
        adopted.reset(DataFile::OpenFromHandle(reinterpret_cast<unsigned long>(stream), kHandleTypeFilePointer, &error));
    }
    Store own, adopted;
};

// The next number of a fixed sequence.
uint32_t Next(uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

// Reads, writes, seeks, typed values, the scrambler and the end, chosen
// from a fixed sequence and applied to both stores: every answer, every
// byte read and the files afterwards agree. Pieces of 1 byte to more than
// the stream's buffer cross the buffer's edge and the file's end many times.
TEST(BufferedValues, OwnStreamAnswersAsAnAdoptedOne)
{
    constexpr uint32_t kSizes[] = {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 4, 4, 8, 2, 1, 4, 33, 1024, 5000};
    for (uint32_t seed : {1u, 7u, 12345u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        ScratchFolder folder;
        Twins twins(folder.Path(), false);
        ASSERT_TRUE(twins.own && twins.adopted);
        uint32_t state = seed;
        uint64_t written = 0;
        for (int step = 0; step < 30000; ++step) {
            SCOPED_TRACE(testing::Message() << "step " << step);
            const uint32_t pick = Next(state) % 100;
            // Now and then more than the whole buffer at once.
            const uint32_t size = step % 997 == 0 ? 70000 : kSizes[Next(state) % std::size(kSizes)];
            std::vector<uint8_t> bytes(size);
            for (uint8_t& b : bytes) b = uint8_t(Next(state));
            if (pick < 35) {
                ASSERT_EQ(twins.own->WriteData(bytes.data(), size), twins.adopted->WriteData(bytes.data(), size));
                written += size;
            } else if (pick < 70) {
                std::vector<uint8_t> a(size, 0xEE), b(size, 0xEE);
                uint32_t gotA = 99, gotB = 99;
                ASSERT_EQ(twins.own->ReadData(a.data(), size, &gotA), twins.adopted->ReadData(b.data(), size, &gotB));
                ASSERT_EQ(gotA, gotB);
                ASSERT_EQ(a, b);
            } else if (pick < 76) {
                int a = 1, b = 2;
                ASSERT_EQ(twins.own->ReadLong(a), twins.adopted->ReadLong(b));
                ASSERT_EQ(a, b);
            } else if (pick < 80) {
                double a = 1, b = 2;
                ASSERT_EQ(twins.own->ReadDouble(a), twins.adopted->ReadDouble(b));
                ASSERT_EQ(std::memcmp(&a, &b, sizeof a), 0);
            } else if (pick < 84) {
                const int value = int(Next(state));
                ASSERT_EQ(twins.own->WriteLong(value), twins.adopted->WriteLong(value));
                ASSERT_EQ(twins.own->WriteShort(value), twins.adopted->WriteShort(value));
            } else if (pick < 90) {
                // Somewhere in the file, now and then past its end.
                const uint64_t to = written ? Next(state) % (written + 24) : 0;
                ASSERT_EQ(twins.own->SeekFromStart(to), twins.adopted->SeekFromStart(to));
            } else if (pick < 94) {
                ASSERT_EQ(twins.own->GetPosition(), twins.adopted->GetPosition());
                ASSERT_EQ(twins.own->IsEOF(), twins.adopted->IsEOF());
            } else if (pick < 96) {
                ASSERT_EQ(twins.own->GetLength(), twins.adopted->GetLength());
            } else if (pick < 97) {
                const uint64_t length = twins.own->GetLength();
                const uint64_t cut = length ? Next(state) % length : 0;
                ASSERT_EQ(twins.own->SetLength(cut), twins.adopted->SetLength(cut));
            } else {
                const unsigned char on = uint8_t(Next(state) % 2);
                ASSERT_EQ(twins.own->SetEncryption(on), twins.adopted->SetEncryption(on));
            }
        }
        EXPECT_EQ(twins.own->GetPosition(), twins.adopted->GetPosition());
        EXPECT_TRUE(twins.own->Close());
        EXPECT_TRUE(twins.adopted->Close());
        EXPECT_EQ(ReadFile(folder / "own"), ReadFile(folder / "adopted"));
        EXPECT_GT(ReadFile(folder / "own").size(), 70000u) << "the buffer's edge was crossed many times";
    }
}

// Reading a file to its end by pieces of many sizes: whole pieces while
// they last, then the short last one, then nothing, on both kinds of
// stream; writes to a file opened for reading fail alike and leave reading
// as it was.
TEST(BufferedValues, TheEndAndRefusedWritesAnswerAlike)
{
    std::string content;
    for (int i = 0; i < 70001; ++i) content += char('a' + i % 26);
    for (uint32_t size : {1u, 2u, 3u, 4u, 8u, 16u, 17u, 1000u, 70000u}) {
        SCOPED_TRACE(testing::Message() << size << "-byte values");
        ScratchFolder folder;
        Twins twins(folder.Path(), true, content);
        ASSERT_TRUE(twins.own && twins.adopted);
        std::string readOwn, readAdopted;
        for (int guard = 0; guard < 80000; ++guard) {
            std::vector<char> a(size), b(size);
            uint32_t gotA = 0, gotB = 0;
            const bool okA = twins.own->ReadData(a.data(), size, &gotA);
            ASSERT_EQ(okA, twins.adopted->ReadData(b.data(), size, &gotB));
            ASSERT_EQ(gotA, gotB);
            readOwn.append(a.data(), gotA);
            readAdopted.append(b.data(), gotB);
            if (guard % 1000 == 0) {
                EXPECT_FALSE(twins.own->WriteData("zz", 2));
                EXPECT_FALSE(twins.adopted->WriteData("zz", 2));
                EXPECT_EQ(twins.own->LastError(), EBADF);
                EXPECT_EQ(twins.own->LastError(), twins.adopted->LastError());
            }
            if (!okA) break;
        }
        EXPECT_EQ(readOwn, content);
        EXPECT_EQ(readAdopted, content);
        EXPECT_TRUE(twins.own->IsEOF());
        EXPECT_TRUE(twins.adopted->IsEOF());
    }
}

// The line-end search over every start and end in a block holding CR and
// LF at many places, near look-alikes (9, 11, 12, 14, and 10 and 13 with the
// top bit set) and runs without any end longer than sixteen bytes.
TEST(BufferedValues, LineEndSearchFindsTheFirstCROrLF)
{
    std::vector<uint8_t> block;
    const uint8_t fillers[] = {'a', 9, 11, 12, 14, 0x8A, 0x8D, 0, 0xFF, ' '};
    uint32_t state = 3;
    for (int i = 0; i < 160; ++i) {
        const uint32_t r = Next(state) % 100;
        block.push_back(r < 4 ? 13 : r < 8 ? 10 : fillers[Next(state) % std::size(fillers)]);
    }
    // Forty bytes without an end in the middle.
    std::fill(block.begin() + 60, block.begin() + 100, uint8_t('x'));
    for (size_t from = 0; from < block.size(); ++from) {
        for (size_t to = from; to <= block.size(); ++to) {
            const uint8_t* start = block.data() + from;
            const uint8_t* end = block.data() + to;
            const uint8_t* plain = std::find_if(start, end, [](uint8_t c) { return c == 13 || c == 10; });
            ASSERT_EQ(FindLineEnd(start, end), plain) << from << ".." << to;
        }
    }
}

} // namespace
