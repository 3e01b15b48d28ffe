// Typed values through a byte store: byte order, doubles, short reads,
// length-prefixed strings, lines, encoded integers and the scrambler.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <sstream>
#include <string>

#include "FilesTestSupport.h"
#include "files/FileHandle.h"
#include "files/FilePtr.h"

using namespace filestest;

namespace {

TEST(MechanismTypedValues, ByteOrderOfIntegersAndDoubles)
{
    struct Case {
        bool littleEndian;
        bool swapDoubles;
        Bytes shortOne, longOne, doubleOne;
    };
    const Case cases[] = {
        {false, false, Hex("00 01"), Hex("00 00 00 01"), Hex("3F F0 00 00 00 00 00 00")},
        {false, true, Hex("00 01"), Hex("00 00 00 01"), Hex("3F F0 00 00 00 00 00 00")},
        // Little-endian integers, but doubles stay big-endian until swapped too.
        {true, false, Hex("01 00"), Hex("01 00 00 00"), Hex("3F F0 00 00 00 00 00 00")},
        {true, true, Hex("01 00"), Hex("01 00 00 00"), Hex("00 00 00 00 00 00 F0 3F")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "little " << c.littleEndian << " swap " << c.swapDoubles);
        FileHandle store;
        EXPECT_TRUE(store.IsBigEndian());
        if (c.littleEndian) store.SetLittleEndian();
        store.SetSwapDoubles(c.swapDoubles);
        ASSERT_TRUE(store.WriteShort(1));
        ASSERT_TRUE(store.WriteLong(1));
        ASSERT_TRUE(store.WriteDouble(1.0));
        Bytes expected = c.shortOne;
        expected.insert(expected.end(), c.longOne.begin(), c.longOne.end());
        expected.insert(expected.end(), c.doubleOne.begin(), c.doubleOne.end());
        EXPECT_EQ(Contents(store), expected);

        store.SeekFromStart(0);
        short s = 0;
        int l = 0;
        double d = 0;
        EXPECT_TRUE(store.ReadShort(s));
        EXPECT_TRUE(store.ReadLong(l));
        EXPECT_TRUE(store.ReadDouble(d));
        EXPECT_EQ(s, 1);
        EXPECT_EQ(l, 1);
        EXPECT_EQ(d, 1.0);
    }
}

TEST(MechanismTypedValues, WritesKeepTheLowBitsAndReadsSignExtend)
{
    FileHandle store;
    store.WriteByte(0x1FF);
    store.WriteShort(0x12345678);
    store.WriteLong(-2);
    EXPECT_EQ(Contents(store), Hex("FF 56 78 FF FF FF FE"));
    short s = 0;
    int l = 0;
    unsigned char b = 0;
    store.SeekFromStart(0);
    EXPECT_TRUE(store.ReadByte(b));
    EXPECT_TRUE(store.ReadShort(s));
    EXPECT_TRUE(store.ReadLong(l));
    EXPECT_EQ(b, 0xFF);
    EXPECT_EQ(s, 0x5678);
    EXPECT_EQ(l, -2);
}

TEST(MechanismTypedValues, ShortReadsFailButMoveThePosition)
{
    const char bytes[] = {0x01, 0x02, 0x03};
    FilePtr store;
    store.Open(bytes, 3);
    int l = 0;
    EXPECT_FALSE(store.ReadLong(l));
    EXPECT_EQ(store.GetPosition(), 3u);
    // The byte order was applied to what arrived.
    EXPECT_EQ(uint32_t(l), 0x01020300u);

    store.Open(bytes, 1);
    short s = 0;
    double d = 0;
    unsigned char b = 0;
    EXPECT_FALSE(store.ReadShort(s));
    store.SeekFromStart(0);
    EXPECT_FALSE(store.ReadDouble(d));
    EXPECT_FALSE(store.ReadByte(b)); // at the end
}

TEST(MechanismTypedValues, LengthPrefixedStrings)
{
    FileHandle store;
    const std::string long300(300, 'q');
    EXPECT_TRUE(store.WritePString(string(long300.c_str())));
    Bytes written = Contents(store);
    ASSERT_EQ(written.size(), 256u);
    EXPECT_EQ(written[0], 0xFF);
    EXPECT_EQ(written[255], 'q');

    store.SeekFromStart(0);
    string text;
    EXPECT_TRUE(store.ReadPString(text));
    EXPECT_EQ(text.Length(), 255);
    EXPECT_EQ(text.Encoding(), kEncodingUnknown);

    // An empty text is one zero byte and reads back empty and true.
    FileHandle empty;
    EXPECT_TRUE(empty.WritePString(string("")));
    EXPECT_EQ(Contents(empty), Hex("00"));
    empty.SeekFromStart(0);
    text = string("old");
    EXPECT_TRUE(empty.ReadPString(text));
    EXPECT_EQ(text.Length(), 0);

    // Nothing to read: false and empty.
    FileHandle none;
    text = string("old");
    EXPECT_FALSE(none.ReadPString(text));
    EXPECT_EQ(text.Length(), 0);

    // A length beyond the data keeps just the bytes there are.
    const char cut[] = {5, 'a', 'b'};
    FilePtr shortStore;
    shortStore.Open(cut, 3);
    EXPECT_TRUE(shortStore.ReadPString(text));
    EXPECT_EQ(TextOf(text), "ab");
}

TEST(MechanismTypedValues, LinesEndInACarriageReturn)
{
    FileHandle store;
    EXPECT_TRUE(store.WriteLine(string("one")));
    EXPECT_TRUE(store.WriteLine(string("")));
    const std::string big(1000, 'z');
    EXPECT_TRUE(store.WriteLine(string(big.c_str())));
    Bytes expected = BytesOf("one\r\r" + big + "\r");
    EXPECT_EQ(Contents(store), expected);
}

struct EncodedCase {
    int value;
    const char* bytes;
};

const EncodedCase kEncodedCases[] = {
    {0, "00"},
    {63, "3F"},
    {64, "80 01"},
    {-1, "41"},
    {-64, "C0 01"},
    {127, "BF 01"},
    {300, "AC 04"},
    {8191, "BF 7F"},
    {8192, "80 80 01"},
    {(1 << 20) - 1, "BF FF 7F"},
    {1 << 20, "80 80 80 01"},
    {(1 << 27) - 1, "BF FF FF 7F"},
    {1 << 27, "80 80 80 80 01"},
    {INT_MAX, "BF FF FF FF 0F"},
    {-INT_MAX, "FF FF FF FF 0F"},
    {INT_MIN, "80 80 80 80 10"},
};

TEST(MechanismTypedValues, EncodedIntegersWriteTheirBytesAndRoundTrip)
{
    for (const EncodedCase& c : kEncodedCases) {
        SCOPED_TRACE(c.value);
        FileHandle store;
        EXPECT_TRUE(store.WriteEncodedInt(c.value));
        EXPECT_EQ(Contents(store), Hex(c.bytes));
        store.SeekFromStart(0);
        int read = 12345;
        EXPECT_TRUE(store.ReadEncodedInt(read));
        EXPECT_EQ(read, c.value);
        EXPECT_TRUE(store.IsEOF());
    }
}

TEST(MechanismTypedValues, EncodedIntegersFromUnusualBytes)
{
    const struct {
        const char* bytes;
        bool ok;
        int value;
    } cases[] = {
        {"40", true, 0},                            // negative zero
        {"80 00", true, 0},                         // a continuation that adds nothing
        {"81 80 80 80 80 80 80 00", true, 1},       // groups beyond 32 bits add nothing
        {"FF FF FF FF 7F", true, 1},                // high bits wrap: -(2^32 - 1)
        {"C0 80 80 80 10", true, INT_MIN},          // 2^31 with the sign is still INT_MIN
        {"80", false, 0},                           // the promised byte never comes
        {"", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        const Bytes bytes = Hex(c.bytes);
        FilePtr store;
        store.Open(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
        int value = 777;
        EXPECT_EQ(store.ReadEncodedInt(value), c.ok);
        EXPECT_EQ(value, c.ok ? c.value : 777);
    }
}

TEST(MechanismTypedValues, ScramblerRoundTripsOnlyInStep)
{
    FileHandle store;
    store.WriteData("xy", 2);
    EXPECT_EQ(store.SetEncryption(1), 0);
    EXPECT_TRUE(store.IsEncrypting());
    store.WriteData("abc", 3);
    EXPECT_EQ(store.SetEncryption(0), 1);
    store.WriteData("z", 1);
    const Bytes stored = Contents(store);
    ASSERT_EQ(stored.size(), 6u);
    EXPECT_EQ(stored[0], 'x');
    EXPECT_EQ(stored[5], 'z');
    EXPECT_NE(Bytes(stored.begin() + 2, stored.begin() + 5), BytesOf("abc"));

    // A fresh store that switches on at the same point reads the plain text.
    FilePtr reader;
    reader.Open(reinterpret_cast<const char*>(stored.data()), int(stored.size()));
    char plain[3];
    reader.ReadData(plain, 2, nullptr);
    reader.SetEncryption(9); // any non-zero value only switches
    uint32_t got = 0;
    EXPECT_TRUE(reader.ReadData(plain, 3, &got));
    EXPECT_EQ(std::string(plain, 3), "abc");

    // The same bytes read without the scrambler stay scrambled.
    reader.SetEncryption(0);
    reader.SeekFromStart(2);
    reader.ReadData(plain, 3, &got);
    EXPECT_EQ(Bytes(plain, plain + 3), Bytes(stored.begin() + 2, stored.begin() + 5));
}

TEST(MechanismTypedValues, ScramblerStateRunsOnAcrossSwitches)
{
    // Switching off keeps the state, switching on while on keeps it: the
    // bytes of one run scrambled in two pieces equal those of one piece.
    FileHandle whole;
    whole.SetEncryption(1);
    whole.WriteData("hello world", 11);

    FileHandle pieces;
    pieces.SetEncryption(1);
    pieces.WriteData("hello", 5);
    pieces.SetEncryption(1);
    pieces.WriteData(" world", 6);
    EXPECT_EQ(Contents(whole), Contents(pieces));

    FileHandle paused;
    paused.SetEncryption(1);
    paused.WriteData("hello", 5);
    paused.SetEncryption(0);
    paused.SetEncryption(1);
    paused.WriteData(" world", 6);
    EXPECT_NE(Contents(whole), Contents(paused)); // switching on from off starts afresh

    // The caller's bytes are never scrambled in place.
    char mine[] = "abc";
    FileHandle store;
    store.SetEncryption(1);
    store.WriteData(mine, 3);
    EXPECT_EQ(std::string(mine), "abc");
}

} // namespace

// A store over a view of memory hands whole values over at once; what it
// reads must be what a store reading through ReadData reads: the byte order,
// the scrambler switched on and off on the way, and the short read at the end.
TEST(MechanismTypedValues, ReadsFromAViewMatchReadsThroughTheStore)
{
    Bytes bytes;
    for (int i = 0; i < 37; ++i) bytes.push_back(uint8_t(i * 37 + 11));
    for (bool littleEndian : {false, true}) {
        for (int scrambleAt : {-1, 0, 5, 14}) {
            SCOPED_TRACE(testing::Message() << "little " << littleEndian << " scramble at " << scrambleAt);
            FilePtr view;
            view.Open(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
            FileHandle store;
            store.WriteData(bytes.data(), uint32_t(bytes.size()));
            store.SeekFromStart(0);
            RandomAccessMechanism* both[] = {&view, &store};
            for (RandomAccessMechanism* m : both)
                if (littleEndian) m->SetLittleEndian();
            for (int step = 0; step < 16; ++step) {
                std::string results[2];
                for (int k = 0; k < 2; ++k) {
                    RandomAccessMechanism& m = *both[k];
                    if (step == scrambleAt) m.SetEncryption(1);
                    if (step == scrambleAt + 3) m.SetEncryption(0);
                    unsigned char b = 0;
                    short s = 0;
                    int l = 0;
                    double d = 0;
                    std::ostringstream out;
                    switch (step % 4) {
                    case 0: out << m.ReadByte(b) << " " << int(b); break;
                    case 1: out << m.ReadShort(s) << " " << s; break;
                    case 2: out << m.ReadLong(l) << " " << l; break;
                    case 3: out << m.ReadDouble(d) << " " << std::bit_cast<uint64_t>(d); break;
                    }
                    out << " at " << m.GetPosition();
                    results[k] = out.str();
                }
                EXPECT_EQ(results[0], results[1]) << "step " << step;
            }
        }
    }
}
