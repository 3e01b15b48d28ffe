// The BinaryStream class through its entry points: typed values in both byte
// orders, strings, the stores it is made over (MemoryBlock, String, files,
// descriptors) and its state after Close.
#include <fcntl.h>
#include <unistd.h>

#include <ombrix/memoryblock.h>
#include <ombrix/streams.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "FolderItemTestSupport.h"
#include "files/streams/BinaryStreamObject.h"
#include "values/memoryblock/MemoryBlock.h"

using namespace fitest;

namespace {

// A string for one call: the call gets its storage, the temporary keeps its reference.
string Str(const std::string& text) { return string::Adopt(Text(text)); }

MemoryBlockObject* NewBlock(int32_t size)
{
    SetUpFolderItemTests();
    return newMemoryBlock(size);
}

Owned NewStream()
{
    SetUpFolderItemTests();
    return Owned(RuntimeNewObject(LookupObjectDefinition(BinaryStreamClass())));
}

// A stream over a fresh empty MemoryBlock, and the block.
struct BlockStream {
    BlockStream() : block(&NewBlock(0)->header), stream(NewStream())
    {
        BinaryStringMemoryBlockCtor(stream, block);
    }
    MemoryBlockObject* Block() const { return reinterpret_cast<MemoryBlockObject*>(block.get()); }
    std::string Bytes() const
    {
        return std::string(static_cast<const char*>(Block()->mData), size_t(BinaryStreamGetLength(stream, 0)));
    }
    Owned block;
    Owned stream;
};

std::string Hex(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (unsigned char c : bytes) {
        if (!text.empty()) text += ' ';
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text;
}

} // namespace

TEST(BinaryStream, EveryTypeInBothByteOrders)
{
    struct Case {
        const char* name;
        std::function<void(RuntimeObject*)> write;
        const char* big;
        const char* little;
        std::function<bool(RuntimeObject*)> readsBack;
    };
    const Case cases[] = {
        {"Byte", [](RuntimeObject* s) { BinaryStreamWriteByte(s, 0x1FE); }, "FE", "FE",
         [](RuntimeObject* s) { return BinaryStreamReadByte(s) == 0xFE; }},
        {"Int8", [](RuntimeObject* s) { BinaryStreamWriteInt8(s, -2); }, "FE", "FE",
         [](RuntimeObject* s) { return BinaryStreamReadInt8(s) == -2; }},
        {"UInt8", [](RuntimeObject* s) { BinaryStreamWriteUInt8(s, 200); }, "C8", "C8",
         [](RuntimeObject* s) { return BinaryStreamReadUInt8(s) == 200; }},
        {"Short", [](RuntimeObject* s) { BinaryStreamWriteShort(s, 0x18001); }, "80 01", "01 80",
         [](RuntimeObject* s) { return BinaryStreamReadShort(s) == -32767; }},
        {"Int16", [](RuntimeObject* s) { BinaryStreamWriteInt16(s, -2); }, "FF FE", "FE FF",
         [](RuntimeObject* s) { return BinaryStreamReadInt16(s) == -2; }},
        {"UInt16", [](RuntimeObject* s) { BinaryStreamWriteUInt16(s, 0xBEEF); }, "BE EF", "EF BE",
         [](RuntimeObject* s) { return BinaryStreamReadUInt16(s) == 0xBEEF; }},
        {"Int32", [](RuntimeObject* s) { BinaryStreamWriteLong(s, 1); }, "00 00 00 01", "01 00 00 00",
         [](RuntimeObject* s) { return BinaryStreamReadLong(s) == 1; }},
        {"UInt32", [](RuntimeObject* s) { BinaryStreamWriteUInt32(s, 0xDEADBEEF); }, "DE AD BE EF", "EF BE AD DE",
         [](RuntimeObject* s) { return BinaryStreamReadUInt32(s) == 0xDEADBEEF; }},
        {"Int64", [](RuntimeObject* s) { BinaryStreamWriteInt64(s, -2); }, "FF FF FF FF FF FF FF FE",
         "FE FF FF FF FF FF FF FF", [](RuntimeObject* s) { return BinaryStreamReadInt64(s) == -2; }},
        {"UInt64", [](RuntimeObject* s) { BinaryStreamWriteUInt64(s, 0x0102030405060708ull); },
         "01 02 03 04 05 06 07 08", "08 07 06 05 04 03 02 01",
         [](RuntimeObject* s) { return BinaryStreamReadUInt64(s) == 0x0102030405060708ull; }},
        {"Currency", [](RuntimeObject* s) { BinaryStreamWriteCurrency(s, 10000); }, "00 00 00 00 00 00 27 10",
         "10 27 00 00 00 00 00 00", [](RuntimeObject* s) { return BinaryStreamReadCurrency(s) == 10000; }},
        {"Single", [](RuntimeObject* s) { BinaryStreamWriteFloat(s, 1.5); }, "3F C0 00 00", "00 00 C0 3F",
         [](RuntimeObject* s) { return BinaryStreamReadFloat(s) == 1.5; }},
        {"Double", [](RuntimeObject* s) { BinaryStreamWriteDouble(s, 1.0); }, "3F F0 00 00 00 00 00 00",
         "00 00 00 00 00 00 F0 3F", [](RuntimeObject* s) { return BinaryStreamReadDouble(s) == 1.0; }},
        {"Boolean", [](RuntimeObject* s) { BinaryStreamWriteBoolean(s, true); }, "01", "01",
         [](RuntimeObject* s) { return BinaryStreamReadBoolean(s); }},
    };
    for (const Case& c : cases) {
        for (bool little : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.name << (little ? " little" : " big"));
            BlockStream s;
            BinaryStreamFields(s.stream)->littleEndian = little;
            c.write(s.stream);
            EXPECT_EQ(Hex(s.Bytes()), little ? c.little : c.big);
            BinaryStreamSetPosition(s.stream, 0, 0);
            EXPECT_TRUE(c.readsBack(s.stream));
            EXPECT_TRUE(BinaryStreamEOF(s.stream));
        }
    }
}

TEST(BinaryStream, ShortReadsGiveZeroAndReadStopsAtTheEnd)
{
    BlockStream s;
    BinaryStreamWrite(s.stream, Str(std::string(100, 'x')).Storage());
    BinaryStreamSetPosition(s.stream, 0, 97);
    EXPECT_EQ(BinaryStreamReadLong(s.stream), 0);
    EXPECT_EQ(BinaryStreamGetPosition(s.stream, 0), 100u);
    EXPECT_EQ(BinaryStreamReadDouble(s.stream), 0.0);

    BinaryStreamSetPosition(s.stream, 0, 95);
    EXPECT_EQ(Take(BinaryStreamRead(s.stream, 10, nullptr)), "xxxxx");
    EXPECT_EQ(Take(BinaryStreamRead(s.stream, 10, nullptr)), "");
    BinaryStreamSetPosition(s.stream, 0, 0);
    EXPECT_EQ(Take(BinaryStreamRead(s.stream, 0, nullptr)), "");
    EXPECT_EQ(Take(BinaryStreamRead(s.stream, -5, nullptr)), "");
}

TEST(BinaryStream, PascalStrings)
{
    BlockStream s;
    BinaryStreamWritePString(s.stream, Str(std::string(300, 'a')).Storage());
    BinaryStreamWritePString(s.stream, nullptr);
    BinaryStreamWritePString(s.stream, Str("hi").Storage());
    const std::string bytes = s.Bytes();
    ASSERT_EQ(bytes.size(), 1u + 255 + 1 + 3);
    EXPECT_EQ(uint8_t(bytes[0]), 0xFF);
    EXPECT_EQ(bytes[256], '\0');
    EXPECT_EQ(bytes.substr(257), "\x02hi");

    BinaryStreamSetPosition(s.stream, 0, 0);
    EXPECT_EQ(Take(BinaryStreamReadPString(s.stream, nullptr)), std::string(255, 'a'));
    EXPECT_EQ(Take(BinaryStreamReadPString(s.stream, nullptr)), "");
    stringStorage* hi = BinaryStreamReadPString(s.stream, nullptr);
    ASSERT_NE(hi, nullptr);
    EXPECT_EQ(string(hi).Encoding(), 0xFFFFu);
    EXPECT_EQ(Take(hi), "hi");
    // A length that promises more than there is gives what arrived.
    BinaryStreamWriteByte(s.stream, 9);
    BinaryStreamWrite(s.stream, Str("abc").Storage());
    BinaryStreamSetPosition(s.stream, 0, BinaryStreamGetLength(s.stream, 0) - 4);
    EXPECT_EQ(Take(BinaryStreamReadPString(s.stream, nullptr)), "abc");
    EXPECT_EQ(Take(BinaryStreamReadPString(s.stream, nullptr)), "");
}

TEST(BinaryStream, OverAMemoryBlockGrowsItTakesItsOrderAndSizesItAtClose)
{
    SetUpFolderItemTests();
    Owned block(&newMemoryBlock(4)->header);
    auto* memory = reinterpret_cast<MemoryBlockObject*>(block.get());
    memory->mLittleEndian = 1;
    Owned stream = NewStream();
    BinaryStringMemoryBlockCtor(stream, block);
    EXPECT_TRUE(BinaryStreamFields(stream)->littleEndian);
    BinaryStreamSetPosition(stream, 0, 2);
    for (int i = 0; i < 1000; ++i) BinaryStreamWriteLong(stream, i);
    EXPECT_EQ(BinaryStreamGetLength(stream, 0), 4002u);
    BinaryStreamClose(stream);
    EXPECT_EQ(memory->mSize, 4002);
    int32_t last = 0;
    std::memcpy(&last, static_cast<char*>(memory->mData) + 3998, 4);
    EXPECT_EQ(last, 999);

    EXPECT_EQ(RaisedBy([&] { BinaryStringMemoryBlockCtor(stream, nullptr); }).className, "NilObjectException");
}

TEST(BinaryStream, AStringStreamReadsAndRefusesWrites)
{
    Owned stream = NewStream();
    BinaryStringStringCtor(stream, Str("\x00\x00\x00\x2A rest").Storage());
    EXPECT_EQ(BinaryStreamReadLong(stream), 0);  // the text stops at its zero byte
    Owned other = NewStream();
    stringStorage* bytes = string::FromBytes("\0\0\0\x2A", 4, 0x08000100).ExtractStringStorage();
    BinaryStringStringCtor(other, bytes);
    RuntimeUnlockString(bytes);
    EXPECT_EQ(BinaryStreamReadLong(other), 42);
    EXPECT_TRUE(BinaryStreamEOF(other));
    EXPECT_EQ(BinaryStreamLastErrorGetter(other), 0);
    BinaryStreamWriteLong(other, 7);
    EXPECT_EQ(BinaryStreamLastErrorGetter(other), 100);
    EXPECT_EQ(BinaryStreamGetLength(other, 0), 4u);

    // After Close: the code stays, EOF is true, reads give nothing.
    BinaryStreamClose(other);
    BinaryStreamClose(other);
    EXPECT_EQ(BinaryStreamLastErrorGetter(other), 100);
    EXPECT_TRUE(BinaryStreamEOF(other));
    EXPECT_EQ(BinaryStreamReadLong(other), 0);
    EXPECT_EQ(Take(BinaryStreamRead(other, 4, nullptr)), "");
    EXPECT_EQ(BinaryStreamGetLength(other, 0), 0u);
    EXPECT_EQ(BinaryStreamHandleGetter(other, 3), 0);
    BinaryStreamWriteLong(other, 1);  // nothing happens
}

TEST(BinaryStream, HandlesFromDescriptorsAndOnlyKnownPointers)
{
    Owned stream = NewStream();
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    ASSERT_EQ(write(pipeEnds[1], "\x01\x02\x03\x04tail", 8), 8);
    close(pipeEnds[1]);
    BinaryStreamHandleCtor(stream, pipeEnds[0], 3);
    EXPECT_EQ(BinaryStreamReadLong(stream), 0x01020304);
    // A pipe has no length: Read takes what arrives.
    EXPECT_EQ(Take(BinaryStreamRead(stream, 100, nullptr)), "tail");
    BinaryStreamClose(stream);
    EXPECT_EQ(fcntl(pipeEnds[0], F_GETFD), -1);  // the stream owned the descriptor

    for (int type : {1, 2, 3, 4, 5, 9}) {
        SCOPED_TRACE(type);
        Owned bad = NewStream();
        EXPECT_EQ(RaisedBy([&] { BinaryStreamHandleCtor(bad, type == 3 ? 9999 : 0x1234, type); }).className,
                  "UnsupportedFormatException");
    }
}

TEST(BinaryStream, FolderItemOpensAndCreatesBinaryFiles)
{
    SetUpFolderItemTests();
    TestFolder folder;
    Owned item = ItemAt(folder / "data.bin");
    stringStorage* type = Text("");
    Owned created(FolderItemCreateBinaryFile(item, type));
    RuntimeUnlockString(type);
    ASSERT_NE(created.get(), nullptr);
    BinaryStreamWriteUInt16(created, 0xCAFE);
    BinaryStreamWriteDouble(created, -0.5);
    BinaryStreamClose(created);
    EXPECT_EQ(Hex(ReadFile(folder / "data.bin")), "CA FE BF E0 00 00 00 00 00 00");

    Owned readOnly(FolderItemOpenBinaryFile(item, false));
    ASSERT_NE(readOnly.get(), nullptr);
    EXPECT_EQ(BinaryStreamReadUInt16(readOnly), 0xCAFE);
    EXPECT_EQ(BinaryStreamReadDouble(readOnly), -0.5);
    EXPECT_TRUE(BinaryStreamEOF(readOnly));
    BinaryStreamWriteByte(readOnly, 1);
    EXPECT_NE(BinaryStreamLastErrorGetter(readOnly), 0);
    BinaryStreamClose(readOnly);

    Owned readWrite(FolderItemOpenBinaryFile(item, true));
    ASSERT_NE(readWrite.get(), nullptr);
    BinaryStreamSetLength(readWrite, 0, 2);
    BinaryStreamSetPosition(readWrite, 0, 2);
    BinaryStreamWriteByte(readWrite, 0x7F);
    BinaryStreamClose(readWrite);
    EXPECT_EQ(Hex(ReadFile(folder / "data.bin")), "CA FE 7F");

    Owned missing = ItemAt(folder / "none.bin");
    EXPECT_EQ(FolderItemOpenBinaryFile(missing, false), nullptr);
    fileLockedSetter(item, 0, true);
    type = Text("");
    EXPECT_EQ(FolderItemCreateBinaryFile(item, type), nullptr);
    RuntimeUnlockString(type);
    fileLockedSetter(item, 0, false);
    EXPECT_EQ(ReadFile(folder / "data.bin").size(), 3u);
}
