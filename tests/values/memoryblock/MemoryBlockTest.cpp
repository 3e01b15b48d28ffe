// MemoryBlock: typed values in both byte orders, the bounds rule, sizes,
// wrapped pointers, strings, colours, pieces, joining and comparing.
#include <gtest/gtest.h>

#include <ombrix/memoryblock.h>

#include <cstring>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "values/VariantTestSupport.h"
#include "text/String.h"
#include "text/StringStorage.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "values/memoryblock/MemoryBlock.h"

using namespace valuetest;

namespace {

class MemoryBlockTest : public ::testing::Test {
protected:
    // Blocks are runtime objects, and some tests create them through MemoryBlockClass, so the
    // classes are installed before any test runs.
    static void SetUpTestSuite() { InstallValueClasses(); }
};

// An owned block of the bytes, in the given byte order.
MemoryBlockObject* BlockOf(std::vector<uint8_t> bytes, bool littleEndian)
{
    MemoryBlockObject* block = newMemoryBlock(int32_t(bytes.size()));
    // An empty block has a null mData, and memcpy must not be given null even for zero bytes.
    if (!bytes.empty()) std::memcpy(block->mData, bytes.data(), bytes.size());
    // Replaces the host order that newMemoryBlock sets. The bytes were copied as they are; the
    // flag matters only to later typed access.
    block->mLittleEndian = littleEndian;
    return block;
}

// Needs a block of known size. A wrapped block has no usable count, so tests look at its foreign
// array instead.
std::vector<uint8_t> BytesOf(const MemoryBlockObject* block)
{
    const auto* p = static_cast<const uint8_t*>(block->mData);
    return std::vector<uint8_t>(p, p + block->mSize);
}

using Bytes = std::vector<uint8_t>;

// Accepts null because several functions under test return it for "no result", and the header of a
// null block must not be addressed. Blocks held this way are never unlocked by hand in these
// tests.
Var Own(MemoryBlockObject* block) { return Var(block ? &block->header : nullptr); }
// Undoes the conversion in Own. The cast relies on the header being the first member of the block,
// and on the Var really holding a memory block.
MemoryBlockObject* MB(const Var& v) { return reinterpret_cast<MemoryBlockObject*>(v.get()); }

TEST_F(MemoryBlockTest, NewBlocksTakeTheHostOrder)
{
    Var block = Own(newMemoryBlock(4));
    EXPECT_EQ(MB(block)->mLittleEndian, HostIsLittleEndian());
    EXPECT_EQ(MB(block)->mLittleEndian, 1); // x86_64
    EXPECT_EQ(memoryBlockGetSize(MB(block)), 4);
    EXPECT_EQ(BytesOf(MB(block)), (Bytes{0, 0, 0, 0}));
    // A negative size gives null here, whereas memoryBlockSetSize raises and the constructor makes
    // an empty block.
    EXPECT_EQ(newMemoryBlock(-1), nullptr);
    Var empty = Own(newMemoryBlock(0));
    EXPECT_EQ(MB(empty)->mData, nullptr);
    // The known size tells an empty block from a wrapped nil pointer, whose mData is null as well.
    EXPECT_EQ(MB(empty)->mSizeKnown, 1);
    EXPECT_EQ(memoryBlockGetSize(MB(empty)), 0);
}

TEST_F(MemoryBlockTest, TypedValuesInBothByteOrders)
{
    // Each row writes at offset 1, so wider values are unaligned, and reads back as text so that
    // one table can hold all types. Inputs wider than the field keep their low bits: 0x18000 as a
    // Short stores 0x8000 and reads -32768. A 16-bit colour keeps the top five bits of each part:
    // 0xFF8040 becomes 31, 16 and 8, stored as 0x7E08, and reads back as 0xF88040, which is
    // 16285760.
    const struct {
        const char* label;
        std::function<void(MemoryBlockObject*)> write;
        Bytes bigEndian; // the bytes at offset 1 of a big-endian block
        std::function<std::string(MemoryBlockObject*)> read;
        const char* value;
    } cases[] = {
        {"Long", [](auto* b) { memorySetLong(b, 1, 0x01020304); }, {1, 2, 3, 4},
         [](auto* b) { return std::to_string(memoryGetLong(b, 1)); }, "16909060"},
        {"Long -2", [](auto* b) { memorySetLong(b, 1, -2); }, {0xFF, 0xFF, 0xFF, 0xFE},
         [](auto* b) { return std::to_string(memoryGetLong(b, 1)); }, "-2"},
        {"UInt32", [](auto* b) { memorySetUInt32(b, 1, 0xFFFFFFFEu); }, {0xFF, 0xFF, 0xFF, 0xFE},
         [](auto* b) { return std::to_string(memoryGetUInt32(b, 1)); }, "4294967294"},
        {"Short", [](auto* b) { memorySetShort(b, 1, 0x18000); }, {0x80, 0x00},
         [](auto* b) { return std::to_string(memoryGetShort(b, 1)); }, "-32768"},
        {"UShort", [](auto* b) { memorySetShort(b, 1, -1); }, {0xFF, 0xFF},
         [](auto* b) { return std::to_string(memoryGetUShort(b, 1)); }, "65535"},
        {"Int16", [](auto* b) { memorySetInt16(b, 1, 0x1234); }, {0x12, 0x34},
         [](auto* b) { return std::to_string(memoryGetInt16(b, 1)); }, "4660"},
        {"UInt16", [](auto* b) { memorySetUInt16(b, 1, 0xFEDC); }, {0xFE, 0xDC},
         [](auto* b) { return std::to_string(memoryGetUInt16(b, 1)); }, "65244"},
        {"Byte", [](auto* b) { memorySetByte(b, 1, 0x1FF); }, {0xFF},
         [](auto* b) { return std::to_string(memoryGetByte(b, 1)); }, "255"},
        {"Int8", [](auto* b) { memorySetInt8(b, 1, 0x80); }, {0x80},
         [](auto* b) { return std::to_string(memoryGetInt8(b, 1)); }, "-128"},
        {"UInt8", [](auto* b) { memorySetUInt8(b, 1, 7); }, {7},
         [](auto* b) { return std::to_string(memoryGetUInt8(b, 1)); }, "7"},
        {"Int64", [](auto* b) { memorySetInt64(b, 1, 0x0102030405060708LL); }, {1, 2, 3, 4, 5, 6, 7, 8},
         [](auto* b) { return std::to_string(memoryGetInt64(b, 1)); }, "72623859790382856"},
        {"UInt64", [](auto* b) { memorySetUInt64(b, 1, ~0ull - 1); }, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE},
         [](auto* b) { return std::to_string(memoryGetUInt64(b, 1)); }, "18446744073709551614"},
        {"Currency", [](auto* b) { memorySetCurrency(b, 1, 15000); }, {0, 0, 0, 0, 0, 0, 0x3A, 0x98},
         [](auto* b) { return std::to_string(memoryGetCurrency(b, 1)); }, "15000"},
        {"Single", [](auto* b) { memorySetSingle(b, 1, 1.5); }, {0x3F, 0xC0, 0, 0},
         [](auto* b) { return std::to_string(memoryGetSingle(b, 1)); }, "1.500000"},
        {"Single rounds", [](auto* b) { memorySetSingle(b, 1, 0.1); }, {0x3D, 0xCC, 0xCC, 0xCD},
         [](auto* b) { return std::to_string(memoryGetSingle(b, 1) == double(0.1f)); }, "1"},
        {"Double", [](auto* b) { memorySetDouble(b, 1, -2.0); }, {0xC0, 0, 0, 0, 0, 0, 0, 0},
         [](auto* b) { return std::to_string(memoryGetDouble(b, 1)); }, "-2.000000"},
        {"Boolean", [](auto* b) { memorySetBoolean(b, 1, true); }, {1},
         [](auto* b) { return std::to_string(memoryGetBoolean(b, 1)); }, "1"},
        {"Color 32", [](auto* b) { memorySetColor(b, 1, 32, 0x00102030); }, {0, 0x10, 0x20, 0x30},
         [](auto* b) { return std::to_string(memoryGetColor(b, 1, 32)); }, "1056816"},
        {"Color 24", [](auto* b) { memorySetColor(b, 1, 24, 0x00102030); }, {0x10, 0x20, 0x30},
         [](auto* b) { return std::to_string(memoryGetColor(b, 1, 24)); }, "1056816"},
        {"Color 16", [](auto* b) { memorySetColor(b, 1, 16, 0x00FF8040); }, {0x7E, 0x08},
         [](auto* b) { return std::to_string(memoryGetColor(b, 1, 16)); }, "16285760"},
    };
    for (const auto& c : cases) {
        for (bool littleEndian : {false, true}) {
            // The filler makes stray writes visible: the widest value covers bytes 1 to 8, so byte
            // 0 and bytes 9 to 11 must stay 0xAA.
            Var block = Own(BlockOf(Bytes(12, 0xAA), littleEndian));
            c.write(MB(block));
            Bytes expected(12, 0xAA);
            // The little-endian form is derived from the row: 1, 2, 3, 4 becomes 4, 3, 2, 1, and
            // the three bytes of a 24-bit colour turn round too. A one-byte row is unchanged by
            // the reversal.
            Bytes stored = c.bigEndian;
            // Single bytes and 24-bit colours have their own order; everything else is reversed.
            if (littleEndian) std::reverse(stored.begin(), stored.end());
            std::copy(stored.begin(), stored.end(), expected.begin() + 1);
            EXPECT_EQ(BytesOf(MB(block)), expected) << c.label << (littleEndian ? " LE" : " BE");
            EXPECT_EQ(c.read(MB(block)), c.value) << c.label << (littleEndian ? " LE" : " BE");
        }
    }
}

TEST_F(MemoryBlockTest, TheSpecimenLong)
{
    Var block = Own(BlockOf(Bytes(4, 0), false));
    memorySetLong(MB(block), 0, 0x01020304);
    EXPECT_EQ(BytesOf(MB(block)), (Bytes{1, 2, 3, 4}));
    MB(block)->mLittleEndian = 1;
    // Changing the flag does not rearrange stored bytes, so the value has to be written again to
    // appear in the new order.
    memorySetLong(MB(block), 0, 0x01020304);
    EXPECT_EQ(BytesOf(MB(block)), (Bytes{4, 3, 2, 1}));
    // Only offset 0 leaves room for four bytes. With 0x7FFFFFFF a 32-bit offset + 4 would
    // overflow, so the bounds rule must hold without that sum. The last entry is the lowest
    // int32_t, written as a subtraction because its magnitude does not fit in an int.
    for (int32_t offset : {1, -1, 4, 0x7FFFFFFF, -0x7FFFFFFF - 1}) {
        EXPECT_EQ(RaisedBy([&] { memoryGetLong(MB(block), offset); }), "OutOfBoundsException") << offset;
        EXPECT_EQ(RaisedBy([&] { memorySetLong(MB(block), offset, 9); }), "OutOfBoundsException") << offset;
    }
    // A refused setter must write nothing, not even the bytes that would have fitted.
    EXPECT_EQ(BytesOf(MB(block)), (Bytes{4, 3, 2, 1}));
    EXPECT_EQ(RaisedBy([] { memoryGetLong(nullptr, 0); }), "NilObjectException");
}

TEST_F(MemoryBlockTest, EmptyBlocksRefuseEveryGetter)
{
    Var empty = Own(newMemoryBlock(0));
    // The getters refuse even where no bytes are wanted: a string of length 0, or a colour depth
    // of 8 that has no layout. The matching string setter below accepts the same empty range.
    const std::vector<std::function<void()>> getters = {
        [&] { memoryGetByte(MB(empty), 0); },      [&] { memoryGetBoolean(MB(empty), 0); },
        [&] { memoryGetDouble(MB(empty), 0); },    [&] { memoryGetCString(MB(empty), 0); },
        [&] { memoryGetPString(MB(empty), 0); },   [&] { memoryGetWString(MB(empty), 0); },
        [&] { memoryGetString(MB(empty), 0, 0, nullptr); }, [&] { memoryGetColor(MB(empty), 0, 8); },
        [&] { memoryGetPtr(MB(empty), 0); },
    };
    for (const auto& get : getters) EXPECT_EQ(RaisedBy(get), "OutOfBoundsException");
    // A setter of no bytes fits an empty block.
    EXPECT_EQ(RaisedBy([&] { memorySetString(MB(empty), 0, 0, nullptr); }), "");
    EXPECT_EQ(RaisedBy([&] { memorySetByte(MB(empty), 0, 1); }), "OutOfBoundsException");
}

TEST_F(MemoryBlockTest, Sizes)
{
    Var block = Own(BlockOf({1, 2, 3, 4}, true));
    // Growing keeps the old bytes and clears the new ones.
    memoryBlockSetSize(MB(block), 8);
    EXPECT_EQ(BytesOf(MB(block)), (Bytes{1, 2, 3, 4, 0, 0, 0, 0}));
    memoryBlockSetSize(MB(block), 2);
    EXPECT_EQ(BytesOf(MB(block)), (Bytes{1, 2}));
    memoryBlockSizeSetter(MB(block), 0, 0);
    EXPECT_EQ(MB(block)->mData, nullptr);
    EXPECT_EQ(MB(block)->mSizeKnown, 1);
    EXPECT_EQ(memoryBlockGetSize(MB(block)), 0);
    EXPECT_EQ(RaisedBy([&] { memoryBlockSetSize(MB(block), -1); }), "OutOfBoundsException");
    // The refused size left the block as it was.
    EXPECT_EQ(memoryBlockGetSize(MB(block)), 0);

    Var constructed = Own(reinterpret_cast<MemoryBlockObject*>(CreateInstance(MemoryBlockClass())));
    memoryBlockNewConstructor(MB(constructed), 3);
    EXPECT_EQ(BytesOf(MB(constructed)), (Bytes{0, 0, 0}));
    // Running the constructor again replaces the three bytes, and a negative size counts as zero
    // instead of raising.
    memoryBlockNewConstructor(MB(constructed), -5);
    EXPECT_EQ(memoryBlockGetSize(MB(constructed)), 0);
}

TEST_F(MemoryBlockTest, WrappedPointers)
{
    uint8_t foreign[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    Var wrapped = Own(PtrToMemoryBlock(foreign));
    EXPECT_EQ(memoryBlockGetSize(MB(wrapped)), -1);
    EXPECT_EQ(memoryBlockGetPtr(MB(wrapped)), foreign);
    // Pieces and the string conversion need a size to work from, so a wrapped block gives null for
    // each of them.
    EXPECT_EQ(MemoryBlockLeftB(MB(wrapped), 2), nullptr);
    EXPECT_EQ(MemoryBlockMidB2(MB(wrapped), 0), nullptr);
    EXPECT_EQ(MemoryBlockMidB3(MB(wrapped), 0, 4), nullptr);
    EXPECT_EQ(MemoryBlockRightB(MB(wrapped), 2), nullptr);
    EXPECT_EQ(MemoryBlockToStringOperator(MB(wrapped)), nullptr);
    // Unchecked: the caller answers for the offsets.
    MB(wrapped)->mLittleEndian = 0;
    // Big-endian from offset 4 takes the foreign bytes 5, 6, 7, 8. The short below is written
    // straight into the foreign array.
    EXPECT_EQ(memoryGetLong(MB(wrapped), 4), 0x05060708);
    memorySetShort(MB(wrapped), 6, 0x0A0B);
    EXPECT_EQ(foreign[6], 0x0A);
    // Size 0 leaves a wrapped block wrapped, while a positive size turns it into a block with its
    // own zeroed bytes.
    memoryBlockSetSize(MB(wrapped), 0);
    EXPECT_EQ(MB(wrapped)->mSizeKnown, 0);
    EXPECT_EQ(MB(wrapped)->mData, foreign);
    memoryBlockSetSize(MB(wrapped), 4);
    EXPECT_EQ(MB(wrapped)->mSizeKnown, 1);
    EXPECT_EQ(BytesOf(MB(wrapped)), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(foreign[0], 1); // neither copied nor freed

    // A wrapped nil pointer refuses access.
    Var nothing = Own(PtrToMemoryBlock(nullptr));
    // There is no size to check against, so the null pointer itself has to be refused.
    EXPECT_EQ(RaisedBy([&] { memoryGetByte(MB(nothing), 0); }), "OutOfBoundsException");
    EXPECT_EQ(RaisedBy([&] { memorySetByte(MB(nothing), 0, 1); }), "OutOfBoundsException");

    // Pointers stored in a block come back as wrapped blocks.
    Var holder = Own(newMemoryBlock(16));
    // Stores the address of the block's bytes, not of the block object. The 8-byte pointer fills
    // bytes 8 to 15 of 16, which is why offset 9 is refused below.
    memorySetPtr(MB(holder), 8, MB(wrapped));
    Var back = Own(memoryGetPtr(MB(holder), 8));
    ASSERT_NE(back.get(), nullptr);
    EXPECT_EQ(MB(back)->mData, MB(wrapped)->mData);
    // The size is not stored with the pointer, so the block that comes back is unchecked and
    // useful only while those bytes exist.
    EXPECT_EQ(MB(back)->mSizeKnown, 0);
    memorySetPtr(MB(holder), 8, nullptr);
    // A stored null comes back as no block at all, not as a wrapped nil pointer.
    EXPECT_EQ(memoryGetPtr(MB(holder), 8), nullptr);
    EXPECT_EQ(RaisedBy([&] { memorySetPtr(MB(holder), 9, nullptr); }), "OutOfBoundsException");
    Var self = Own(reinterpret_cast<MemoryBlockObject*>(CreateInstance(MemoryBlockClass())));
    ConvertPtrToMemoryBlock(MB(self), foreign);
    EXPECT_EQ(MB(self)->mData, foreign);
}

TEST_F(MemoryBlockTest, Strings)
{
    Var block = Own(BlockOf(Bytes(4, 0xEE), false));
    // The length byte and three characters fill the block exactly; from offset 1 the same four
    // bytes would run one past the end.
    memorySetPString(MB(block), 0, string("abc").Storage());
    EXPECT_EQ(BytesOf(MB(block)), (Bytes{3, 'a', 'b', 'c'}));
    stringStorage* p = memoryGetPString(MB(block), 0);
    EXPECT_EQ(p->encoding, kEncodingUnknown);
    EXPECT_EQ(TakeText(p), "abc");
    EXPECT_EQ(RaisedBy([&] { memorySetPString(MB(block), 1, string("abc").Storage()); }), "OutOfBoundsException");
    Var three = Own(BlockOf({3, 'a', 'b'}, false));
    // The length byte claims three characters but only two follow, so the stored count cannot be
    // taken at its word.
    EXPECT_EQ(RaisedBy([&] { memoryGetPString(MB(three), 0); }), "OutOfBoundsException");
    // A text the length byte cannot count.
    Var big = Own(newMemoryBlock(400));
    const std::string longText(300, 'x');
    // The block has room for 301 bytes, so the only limit is the length byte, which counts to 255.
    // The zero read below shows the check comes before any write.
    EXPECT_EQ(RaisedBy([&] { memorySetPString(MB(big), 0, string(longText.c_str()).Storage()); }),
              "OutOfBoundsException");
    EXPECT_EQ(memoryGetByte(MB(big), 0), 0);

    Var c = Own(BlockOf(Bytes(3, 0xEE), false));
    memorySetCString(MB(c), 0, string("ab").Storage());
    EXPECT_EQ(BytesOf(MB(c)), (Bytes{'a', 'b', 0}));
    EXPECT_EQ(TakeText(memoryGetCString(MB(c), 0)), "ab");
    // Starting on the terminator gives an empty text, not an error.
    EXPECT_EQ(TakeText(memoryGetCString(MB(c), 2)), "");
    Var full = Own(BlockOf(Bytes(5, 'z'), false));
    // Without a zero byte the search has to stop at the block's end and raise.
    EXPECT_EQ(RaisedBy([&] { memoryGetCString(MB(full), 0); }), "OutOfBoundsException");
    EXPECT_EQ(RaisedBy([&] { memorySetCString(MB(c), 1, string("ab").Storage()); }), "OutOfBoundsException");

    Var wide = Own(BlockOf(Bytes(8, 0xEE), false));
    // Each unit takes four bytes, so "A" and its terminator need all 8 and "AB" would need 12. The
    // units follow the block's byte order.
    memorySetWString(MB(wide), 0, string("A").Storage());
    EXPECT_EQ(BytesOf(MB(wide)), (Bytes{0, 0, 0, 'A', 0, 0, 0, 0}));
    stringStorage* w = memoryGetWString(MB(wide), 0);
    // The text comes back as UTF-16 although it is stored in four-byte units.
    EXPECT_EQ(w->encoding, kEncodingUTF16);
    EXPECT_EQ(std::string(TextOf(string::Adopt(w).GetUTF8String())), "A");
    MB(wide)->mLittleEndian = 1;
    memorySetWString(MB(wide), 0, string("B").Storage());
    EXPECT_EQ(BytesOf(MB(wide)), (Bytes{'B', 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(RaisedBy([&] { memorySetWString(MB(wide), 0, string("AB").Storage()); }), "OutOfBoundsException");
    Var unterminated = Own(BlockOf({0, 0, 0, 'A', 0, 0}, false));
    // After 'A' only two bytes remain, less than a full unit, so they cannot serve as the
    // terminator.
    EXPECT_EQ(RaisedBy([&] { memoryGetWString(MB(unterminated), 0); }), "OutOfBoundsException");

    Var s = Own(BlockOf(Bytes(5, 0xEE), false));
    // The length fixes how many bytes are written: a shorter text is padded with zeros, and a
    // longer one is cut, as "xyz" is to "xy" further down.
    memorySetString(MB(s), 0, 5, string("ab").Storage());
    EXPECT_EQ(BytesOf(MB(s)), (Bytes{'a', 'b', 0, 0, 0}));
    stringStorage* three3 = memoryGetString(MB(s), 0, 3, nullptr);
    EXPECT_EQ(three3->encoding, kEncodingUnknown);
    // The explicit length keeps the trailing zero, which is part of the result: the getter returns
    // exactly the bytes asked for and does not stop at a zero.
    EXPECT_EQ(TakeText(three3), std::string("ab\0", 3));
    memorySetString(MB(s), 1, 2, string("xyz").Storage());
    EXPECT_EQ(BytesOf(MB(s)), (Bytes{'a', 'x', 'y', 0, 0}));
    EXPECT_EQ(RaisedBy([&] { memoryGetString(MB(s), 0, -1, nullptr); }), "OutOfBoundsException");
    // 4 + 2 runs past the five bytes, and the range is checked even when there is no text.
    EXPECT_EQ(RaisedBy([&] { memorySetString(MB(s), 4, 2, nullptr); }), "OutOfBoundsException");
    uint8_t foreign[4] = {'h', 'i', 0, 0};
    Var wrapped = Own(PtrToMemoryBlock(foreign));
    // A negative length is refused even in a wrapped block, where offsets go unchecked.
    EXPECT_EQ(RaisedBy([&] { memoryGetString(MB(wrapped), 0, -1, nullptr); }), "OutOfBoundsException");
    EXPECT_EQ(TakeText(memoryGetCString(MB(wrapped), 0)), "hi");
}

TEST_F(MemoryBlockTest, SixteenBitColours)
{
    Var block = Own(BlockOf({0x7F, 0xFF}, false));
    // 0x7FFF holds 31 in each five-bit part, and 31 << 3 is 0xF8. The low three bits stay zero, so
    // full white does not come back as 0xFFFFFF.
    EXPECT_EQ(memoryGetColor(MB(block), 0, 16), 0xF8F8F8u);
    MB(block)->mLittleEndian = 1;
    // Read the other way the bytes are 0xFF7F. The top bit is ignored and the parts are 31, 27 and
    // 31, each shifted left by three within its own byte.
    EXPECT_EQ(memoryGetColor(MB(block), 0, 16), uint32_t(31) << 19 | uint32_t(27) << 11 | uint32_t(31) << 3);
    EXPECT_EQ(RaisedBy([&] { memorySetColor(MB(block), 0, 24, 0x102030); }), "OutOfBoundsException");
    EXPECT_EQ(BytesOf(MB(block)), (Bytes{0x7F, 0xFF}));
    memorySetColor(MB(block), 0, 8, 0x102030); // no such layout: not even a check
    memorySetColor(MB(block), 5, 12, 0x102030);
    EXPECT_EQ(memoryGetColor(MB(block), 0, 8), 0u);
    // Unlike the setter, the getter checks the offset even for a depth without a layout; with a
    // valid offset it returns 0.
    EXPECT_EQ(RaisedBy([&] { memoryGetColor(MB(block), 2, 8); }), "OutOfBoundsException");
    Var rgb = Own(BlockOf(Bytes(3, 0), true));
    memorySetColor(MB(rgb), 0, 24, 0x102030);
    EXPECT_EQ(BytesOf(MB(rgb)), (Bytes{0x30, 0x20, 0x10}));
}

TEST_F(MemoryBlockTest, Pieces)
{
    Bytes ten;
    for (uint8_t i = 0; i < 10; ++i) ten.push_back(i);
    Var block = Own(BlockOf(ten, false));
    // Copies the bytes out before the held result goes. Two 0xFF bytes stand for a null result,
    // which no real piece can match because the source holds only 0 to 9.
    auto piece = [&](MemoryBlockObject* result) {
        Var held = Own(result);
        return result ? BytesOf(result) : Bytes{0xFF, 0xFF};
    };
    // The range is cut to the block, not moved into it: start -2 with length 5 covers -2 to 2, of
    // which 0 to 2 exist.
    EXPECT_EQ(piece(MemoryBlockMidB3(MB(block), -2, 5)), (Bytes{0, 1, 2}));
    EXPECT_EQ(piece(MemoryBlockMidB3(MB(block), 8, 5)), (Bytes{8, 9}));
    EXPECT_EQ(piece(MemoryBlockMidB3(MB(block), 10, 1)), (Bytes{0xFF, 0xFF}));
    EXPECT_EQ(piece(MemoryBlockMidB3(MB(block), 2, 0)), (Bytes{0xFF, 0xFF}));
    // Start plus length overflows 32 bits here, and a wrapped sum must not pass for a valid end.
    // In the next case the range ends before byte 0.
    EXPECT_EQ(piece(MemoryBlockMidB3(MB(block), 0x7FFFFFFF, 0x7FFFFFFF)), (Bytes{0xFF, 0xFF}));
    EXPECT_EQ(piece(MemoryBlockMidB3(MB(block), -0x7FFFFFFF - 1, 0x7FFFFFFF)), (Bytes{0xFF, 0xFF}));
    EXPECT_EQ(piece(MemoryBlockMidB2(MB(block), 7)), (Bytes{7, 8, 9}));
    // Asking for more than there is gives the whole block.
    EXPECT_EQ(piece(MemoryBlockRightB(MB(block), 20)), ten);
    EXPECT_EQ(piece(MemoryBlockRightB(MB(block), 2)), (Bytes{8, 9}));
    EXPECT_EQ(piece(MemoryBlockLeftB(MB(block), 0)), (Bytes{0xFF, 0xFF}));
    EXPECT_EQ(piece(MemoryBlockLeftB(MB(block), 3)), (Bytes{0, 1, 2}));
    Var kept = Own(MemoryBlockLeftB(MB(block), 3));
    EXPECT_EQ(MB(kept)->mLittleEndian, 0); // the source's order

    Var sum = Own(MemoryBlockAddOperator(MB(kept), MB(block)));
    EXPECT_EQ(BytesOf(MB(sum)).size(), 13u);
    // A joined block takes the host order even though both sources are big-endian, unlike a piece,
    // which keeps its source's order.
    EXPECT_EQ(MB(sum)->mLittleEndian, HostIsLittleEndian());
    Var alone = Own(MemoryBlockAddOperator(nullptr, MB(kept)));
    EXPECT_EQ(BytesOf(MB(alone)), (Bytes{0, 1, 2}));
    uint8_t foreign[2] = {9, 9};
    Var wrapped = Own(PtrToMemoryBlock(foreign));
    Var withWrapped = Own(MemoryBlockAddOperator(MB(wrapped), MB(kept)));
    // The wrapped side adds nothing because its size is unknown; its two 9s do not appear.
    EXPECT_EQ(BytesOf(MB(withWrapped)), (Bytes{0, 1, 2}));
}

TEST_F(MemoryBlockTest, Comparison)
{
    auto compare = [](Bytes a, Bytes b) {
        Var x = Own(BlockOf(a, false)), y = Own(BlockOf(b, false));
        return MemoryBlockCompareOperator(MB(x), MB(y));
    };
    // The result is the difference at the first unequal byte, 0x42 - 0x43. When one block is the
    // start of the other, the shorter comes first.
    EXPECT_EQ(compare({0x41, 0x42}, {0x41, 0x43}), -1);
    EXPECT_EQ(compare({0x41, 0x42}, {0x41, 0x42, 0x43}), -1);
    // Bytes compare as unsigned, giving 255 - 0; as signed values 0xFF would be -1 and sort first.
    // Callers should rely on the sign, not on exactly 1 or -1.
    EXPECT_EQ(compare({0xFF}, {0x00}), 255);
    EXPECT_EQ(compare({}, {}), 0);
    Var empty = Own(newMemoryBlock(0)), some = Own(BlockOf({1}, false));
    EXPECT_EQ(MemoryBlockCompareOperator(MB(empty), nullptr), 0);
    EXPECT_EQ(MemoryBlockCompareOperator(nullptr, MB(empty)), 0);
    EXPECT_EQ(MemoryBlockCompareOperator(MB(some), nullptr), 1);
    EXPECT_EQ(MemoryBlockCompareOperator(nullptr, MB(some)), -1);
    EXPECT_EQ(MemoryBlockCompareOperator(nullptr, nullptr), 0);
    uint8_t a[1] = {1}, b[1] = {2};
    Var wa = Own(PtrToMemoryBlock(a)), wb = Own(PtrToMemoryBlock(b));
    // The bytes 1 and 2 differ, yet two wrapped blocks compare as equal because neither has a size
    // to compare over. Zero is therefore no proof of equal contents.
    EXPECT_EQ(MemoryBlockCompareOperator(MB(wa), MB(wb)), 0);
    EXPECT_EQ(MemoryBlockCompareOperator(MB(wa), MB(some)), -1);
    EXPECT_EQ(MemoryBlockCompareOperator(MB(wa), nullptr), 1);
}

TEST_F(MemoryBlockTest, StringConversions)
{
    Var block = Own(reinterpret_cast<MemoryBlockObject*>(CreateInstance(MemoryBlockClass())));
    // Fills an existing instance with the text's bytes, without a terminator, and replaces what it
    // held. A null text leaves an empty block of known size.
    MemoryBlockFromStringOperator(MB(block), string("hey").Storage());
    EXPECT_EQ(BytesOf(MB(block)), (Bytes{'h', 'e', 'y'}));
    stringStorage* text = MemoryBlockToStringOperator(MB(block));
    // A block does not record an encoding, so the text made from it has none either.
    EXPECT_EQ(text->encoding, kEncodingUnknown);
    EXPECT_EQ(TakeText(text), "hey");
    MemoryBlockFromStringOperator(MB(block), nullptr);
    EXPECT_EQ(memoryBlockGetSize(MB(block)), 0);
    EXPECT_EQ(MB(block)->mSizeKnown, 1);
}

TEST_F(MemoryBlockTest, TheClassDescription)
{
    ObjectDefinition* defn = MemoryBlockClass();
    int32_t rows = 0;
    for (ObjectMethod* m = defn->methods; m; m = m->next) ++rows;
    // Pins the length of the method list, so adding or removing a method means changing this
    // number too.
    EXPECT_EQ(rows, 34);
    // LittleEndian is a field property through the shared Boolean accessors.
    Var block = Own(newMemoryBlock(2));
    InstanceVariable* endian = defn->properties;
    ASSERT_NE(endian, nullptr);
    // The setter is stored without its type, so this cast must match its real signature of object,
    // parameter and value. The parameter has to come from the same property entry, as it tells the
    // shared accessor which field to write.
    reinterpret_cast<void (*)(RuntimeObject*, intptr_t, int32_t)>(endian->setter)(block, endian->param, 0);
    EXPECT_EQ(MB(block)->mLittleEndian, 0);
}

} // namespace
