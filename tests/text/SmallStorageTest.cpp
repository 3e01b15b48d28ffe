// Small string storages come from a per-thread list of freed blocks: every
// length keeps the storage layout whether its block is new or reused,
// appends move a small storage out of its block, and a thread's blocks go
// when it ends. (Builds with AddressSanitizer keep no blocks, so there the
// same runs check the plain allocation.)
#include "text/String.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "text/TextEncoding.h"

namespace {

// n bytes that differ from one storage to the next.
std::string Pattern(size_t n, int seed)
{
    std::string text(n, '\0');
    for (size_t i = 0; i < n; ++i) text[i] = char('a' + (seed * 7 + int(i)) % 26);
    return text;
}

// The storage's header, length byte, text and four zero bytes are as made.
void ExpectStorage(const stringStorage* s, const std::string& text, uint32_t encoding)
{
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->refCount, 1);
    EXPECT_EQ(s->length, text.size());
    EXPECT_EQ(s->bufferSize, text.size() + 5);
    EXPECT_EQ(s->encoding, encoding);
    EXPECT_EQ(s->buffer[0], text.size() > 255 ? 255 : text.size());
    EXPECT_EQ(reinterpret_cast<uintptr_t>(s->buffer + 1) % 2, 0u) << "first character at an even address";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s->buffer + 1), s->length), text);
    EXPECT_EQ(std::memcmp(s->buffer + 1 + s->length, "\0\0\0\0", 4), 0);
}

TEST(SmallStorages, EveryLengthKeepsItsLayoutInNewAndReusedBlocks)
{
    // Lengths on both sides of the small size, made, freed in an order that
    // mixes them, and made again in reused blocks over the old bytes.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::vector<stringStorage*> made;
        for (size_t n = 1; n <= 40; ++n) {
            const std::string text = Pattern(n, round * 41 + int(n));
            made.push_back(NewStringStorage(text.data(), n, round == 1 ? kEncodingUTF8 : kEncodingMacRoman));
            ExpectStorage(made.back(), text, round == 1 ? kEncodingUTF8 : kEncodingMacRoman);
        }
        for (size_t i = 0; i < made.size(); i += 2) RuntimeUnlockString(made[i]);
        for (size_t i = made.size() - 1; i < made.size(); i -= 2) RuntimeUnlockString(made[i]);

        // Uninitialised and zero-filled texts in reused blocks.
        for (size_t n = 40; n >= 1; --n) {
            stringStorage* blank = NewStringStorage(nullptr, n, kEncodingASCII);
            ExpectStorage(blank, std::string(n, '\0'), kEncodingASCII);
            RuntimeUnlockString(blank);
            stringStorage* raw = AllocateStringStorage(n);
            ASSERT_NE(raw, nullptr);
            EXPECT_EQ(raw->encoding, kEncodingUnknown);
            std::memset(StorageBytes(raw), 'z', n);
            ExpectStorage(raw, std::string(n, 'z'), kEncodingUnknown);
            RuntimeUnlockString(raw);
        }
    }
    EXPECT_EQ(NewStringStorage("x", 0, kEncodingASCII), nullptr);
}

TEST(SmallStorages, AppendsGrowASmallStorageOutOfItsBlock)
{
    // One byte at a time from one character to far past the small size,
    // with copies taken on the way that must keep their text.
    for (const char* start : {"a", "0123456789abcdefg", "0123456789abcdefgh"}) {
        SCOPED_TRACE(start);
        string s(start);
        std::string expected = start;
        std::vector<std::pair<string, std::string>> copies;
        for (int i = 0; i < 60; ++i) {
            s += string(char('A' + i % 26));
            expected += char('A' + i % 26);
            ASSERT_EQ(std::string(s.CString(), size_t(s.Length())), expected);
            if (i % 7 == 0) copies.emplace_back(string::FromBytes(s.CString(), size_t(s.Length()), kEncodingASCII), expected);
        }
        ExpectStorage(s.Storage(), expected, kEncodingASCII);
        for (const auto& [copy, text] : copies) ExpectStorage(copy.Storage(), text, kEncodingASCII);
    }
}

// An append that fits copies a piece of up to 16 bytes word by word, a
// longer one with memcpy, and one that does not fit grows the block: every
// piece length from 1 to 40, in turn and in a scrambled order, from an empty
// start and from a long one, gives the text a plain append gives, with the
// layout of a made storage, across the 255-byte length byte as well.
TEST(SmallStorages, AppendsOfEveryPieceLengthAgreeWithAPlainAppend)
{
    for (size_t first : {size_t(0), size_t(1), size_t(250)}) {
        for (int order = 0; order < 2; ++order) {
            SCOPED_TRACE(testing::Message() << "first " << first << " order " << order);
            string s = string::FromBytes(Pattern(first, 1).data(), first, kEncodingASCII);
            std::string expected = Pattern(first, 1);
            for (size_t k = 0; k < 80; ++k) {
                const size_t n = 1 + (order ? (k * 17) % 40 : k % 40);
                const std::string piece = Pattern(n, int(k));
                s += string::FromBytes(piece.data(), n, kEncodingASCII);
                expected += piece;
                ExpectStorage(s.Storage(), expected, kEncodingASCII);
                if (HasFatalFailure()) return;
            }
        }
    }
}

TEST(SmallStorages, MoreThanTheListKeepsAreFreedAndMadeAgain)
{
    for (int round = 0; round < 2; ++round) {
        std::vector<string> many;
        for (int i = 0; i < 3000; ++i) many.push_back(string::FromBytes(Pattern(size_t(1 + i % 18), i).data(), size_t(1 + i % 18), kEncodingASCII));
        for (int i = 0; i < 3000; ++i) ExpectStorage(many[size_t(i)].Storage(), Pattern(size_t(1 + i % 18), i), kEncodingASCII);
    }
}

// Releases its string when the thread's other data have gone, after the
// thread's kept blocks were freed, and makes and frees one more then.
struct ReleasedLast {
    string held;
    ~ReleasedLast()
    {
        held = string();
        string late("late");
        EXPECT_EQ(late.Length(), 4);
    }
};

TEST(SmallStorages, ThreadsEndWithTheirBlocksAndReleaseOthersBlocks)
{
    std::vector<stringStorage*> fromMain;
    for (int i = 0; i < 100; ++i) fromMain.push_back(NewStringStorage("main", 4, kEncodingASCII));
    std::vector<stringStorage*> fromThread;
    std::thread worker([&] {
        // Made before the thread's first small string, so ended after its list.
        thread_local ReleasedLast last;
        last.held = string("held");
        for (int i = 0; i < 1000; ++i) {
            string piece("piece");
            string other = piece + string("s");
            EXPECT_EQ(other.Length(), 6);
        }
        for (stringStorage* s : fromMain) RuntimeUnlockString(s);
        for (int i = 0; i < 100; ++i) fromThread.push_back(NewStringStorage("thread", 6, kEncodingASCII));
    });
    worker.join();
    for (stringStorage* s : fromThread) {
        ExpectStorage(s, "thread", kEncodingASCII);
        RuntimeUnlockString(s);
    }
}

} // namespace
