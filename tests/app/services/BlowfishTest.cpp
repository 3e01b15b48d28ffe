// The Blowfish cipher: the published test vectors, key handling, the block
// forms in both byte orders, and the _Blowfish class as compiled code uses it.
#include <gtest/gtest.h>

#include <ombrix/memoryblock.h>
#include <ombrix/system.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "SysTestSupport.h"
#include "app/services/Blowfish.h"
#include "app/services/SystemClasses.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "text/String.h"

namespace {

using systest::ClassScope;
using systest::Owned;
using systest::RaisedBy;

// Writes the low count bytes of value, highest first: for 0x0123456789ABCDEF the first byte is
// shifted down by 56 and is 0x01, the last by 0 and is 0xEF. count must not exceed 8, since a
// shift of 64 or more is undefined.
std::vector<uint8_t> Bytes(uint64_t value, size_t count = 8)
{
    std::vector<uint8_t> bytes(count);
    for (size_t i = 0; i < count; ++i) bytes[i] = uint8_t(value >> (8 * (count - 1 - i)));
    return bytes;
}

// Expands the key afresh on each call, then enciphers one 64-bit block whose high half is the left
// word. The halves are joined again in the same order; << binds tighter than |.
uint64_t Encipher(const std::vector<uint8_t>& key, uint64_t plain)
{
    BlowfishData data;
    BlowfishExpandKey(&data, key.data(), key.size());
    uint32_t l = uint32_t(plain >> 32), r = uint32_t(plain);
    BlowfishEncipherBlock(&data, &l, &r);
    return uint64_t(l) << 32 | r;
}

struct Vector {
    uint64_t key, plain, cipher;
};

// The published electronic-codebook vectors of the algorithm.
const Vector kVectors[] = {
    {0x0000000000000000, 0x0000000000000000, 0x4EF997456198DD78},
    {0xFFFFFFFFFFFFFFFF, 0xFFFFFFFFFFFFFFFF, 0x51866FD5B85ECB8A},
    {0x3000000000000000, 0x1000000000000001, 0x7D856F9A613063F2},
    {0x1111111111111111, 0x1111111111111111, 0x2466DD878B963C9D},
    {0x0123456789ABCDEF, 0x1111111111111111, 0x61F9C3802281B096},
    {0x1111111111111111, 0x0123456789ABCDEF, 0x7D0CC630AFDA1EC7},
    {0xFEDCBA9876543210, 0x0123456789ABCDEF, 0x0ACEAB0FC6A0A28D},
    {0x7CA110454A1A6E57, 0x01A1D6D039776742, 0x59C68245EB05282B},
    {0x0131D9619DC1376E, 0x5CD54CA83DEF57DA, 0xB1B8CC0B250F09A0},
    {0x07A1133E4A0B2686, 0x0248D43806F67172, 0x1730E5778BEA1DA4},
    {0x3849674C2602319E, 0x51454B582DDF440A, 0xA25E7856CF2651EB},
    {0x04B915BA43FEB5B6, 0x42FD443059577FA2, 0x353882B109CE8F1A},
    {0x0113B970FD34F2CE, 0x059B5E0851CF143A, 0x48F4D0884C379918},
    {0x0170F175468FB5E6, 0x0756D8E0774761D2, 0x432193B78951FC98},
    {0x43297FAD38E373FE, 0x762514B829BF486A, 0x13F04154D69D1AE5},
    {0x07A7137045DA2A16, 0x3BDD119049372802, 0x2EEDDA93FFD39C79},
    {0x04689104C2FD3B2F, 0x26955F6835AF609A, 0xD887E0393C2DA6E3},
    {0x37D06BB516CB7546, 0x164D5E404F275232, 0x5F99D04F5B163969},
    {0x1F08260D1AC2465E, 0x6B056E18759F5CCA, 0x4A057A3B24D3977B},
    {0x584023641ABA6176, 0x004BD6EF09176062, 0x452031C1E4FADA8E},
    {0x025816164629B007, 0x480D39006EE762F2, 0x7555AE39F59B87BD},
    {0x49793EBC79B3258F, 0x437540C8698F3CFA, 0x53C55F9CB49FC019},
    {0x4FB05E1515AB73A7, 0x072D43A077075292, 0x7A8E7BFA937E89A3},
    {0x49E95D6D4CA229BF, 0x02FE55778117F12A, 0xCF9C5D7A4986ADB5},
    {0x018310DC409B26D6, 0x1D9D5C5018F728C2, 0xD1ABB290658BC778},
    {0x1C587F1C13924FEF, 0x305532286D6F295A, 0x55CB3774D13EF201},
    {0x0101010101010101, 0x0123456789ABCDEF, 0xFA34EC4847B268B2},
    {0x1F1F1F1F0E0E0E0E, 0x0123456789ABCDEF, 0xA790795108EA3CAE},
    {0xE0FEE0FEF1FEF1FE, 0x0123456789ABCDEF, 0xC39E072D9FAC631D},
    {0x0000000000000000, 0xFFFFFFFFFFFFFFFF, 0x014933E0CDAFF6E4},
    {0xFFFFFFFFFFFFFFFF, 0x0000000000000000, 0xF21E9A77B71C49BC},
    {0x0123456789ABCDEF, 0x0000000000000000, 0x245946885754369A},
    {0xFEDCBA9876543210, 0xFFFFFFFFFFFFFFFF, 0x6B5C5A9C5D9E0A5A},
};

TEST(Blowfish, PublishedVectorsEncipherAndDecipher)
{
    for (const Vector& v : kVectors) {
        SCOPED_TRACE(testing::Message() << std::hex << v.key << " " << v.plain);
        EXPECT_EQ(Encipher(Bytes(v.key), v.plain), v.cipher);
        BlowfishData data;
        // The temporary from Bytes lives until the end of this statement, so its pointer is valid
        // during the call. data is used after that, so the expansion may not hold on to the key.
        BlowfishExpandKey(&data, Bytes(v.key).data(), 8);
        uint32_t l = uint32_t(v.cipher >> 32), r = uint32_t(v.cipher);
        BlowfishDecipherBlock(&data, &l, &r);
        EXPECT_EQ(uint64_t(l) << 32 | r, v.plain);
    }
}

TEST(Blowfish, PublishedVariableLengthKeys)
{
    // Keys of 1 to 24 bytes, each the start of this one, on one plain block.
    const std::vector<uint8_t> key = {0xF0, 0xE1, 0xD2, 0xC3, 0xB4, 0xA5, 0x96, 0x87, 0x78, 0x69, 0x5A, 0x4B,
                                      0x3C, 0x2D, 0x1E, 0x0F, 0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77};
    const uint64_t expected[] = {
        0xF9AD597C49DB005E, 0xE91D21C1D961A6D6, 0xE9C2B70A1BC65CF3, 0xBE1E639408640F05, 0xB39E44481BDB1E6E,
        0x9457AA83B1928C0D, 0x8BB77032F960629D, 0xE87A244E2CC85E82, 0x15750E7A4F4EC577, 0x122BA70B3AB64AE0,
        0x3A833C9AFFC537F6, 0x9409DA87A90F6BF2, 0x884F80625060B8B4, 0x1F85031C19E11968, 0x79D9373A714CA34F,
        0x93142887EE3BE15C, 0x03429E838CE2D14B, 0xA4299E27469FF67B, 0xAFD5AED1C1BC96A8, 0x10851C0E3858DA9F,
        0xE6F51ED79B9DB21F, 0x64A6E14AFD36B46F, 0x80C7D7D45A5479AD, 0x05044B62FA52D080,
    };
    // A key shorter than the schedule is repeated, so the single byte F0 acts as F0F0F0F0 in each
    // word. The prefix of n bytes belongs to expected[n - 1].
    for (size_t n = 1; n <= key.size(); ++n)
        EXPECT_EQ(Encipher(std::vector<uint8_t>(key.begin(), key.begin() + n), 0xFEDCBA9876543210), expected[n - 1])
            << n << " key bytes";
}

// The schedule mixes the key into 18 words of 4 bytes, which takes 18 * 4 = 72 bytes. The three
// bytes appended to longer are never reached, so the whole expanded state must come out equal.
TEST(Blowfish, OnlyTheFirst72KeyBytesTakePart)
{
    std::vector<uint8_t> key(72);
    for (size_t i = 0; i < key.size(); ++i) key[i] = uint8_t(i * 7 + 1);
    std::vector<uint8_t> longer = key;
    longer.insert(longer.end(), {0x55, 0xAA, 0x01});
    BlowfishData a, b;
    BlowfishExpandKey(&a, key.data(), key.size());
    BlowfishExpandKey(&b, longer.data(), longer.size());
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
    // A 71-byte key differs: its last word wraps to the first key byte.
    BlowfishExpandKey(&b, key.data(), 71);
    // Key byte 71 is 71 * 7 + 1 = 498, stored as 242. With 71 bytes its place is taken by the
    // first byte, which is 1, so the last word changes and the expansion with it.
    EXPECT_NE(std::memcmp(&a, &b, sizeof a), 0);
}

TEST(Blowfish, BytesAreEnciphered8AtATimeInEitherByteOrder)
{
    const std::vector<uint8_t> key = Bytes(0x0123456789ABCDEF);
    BlowfishData data;
    BlowfishExpandKey(&data, key.data(), key.size());

    // Two equal groups give two equal results: each group stands alone.
    std::vector<uint8_t> block = Bytes(0x1111111111111111);
    block.insert(block.end(), block.begin(), block.end());
    // The first flag is for little-endian halves and the second for deciphering. The bytes are
    // changed in place.
    BlowfishCipherBytes(&data, block.data(), block.size(), false, false);
    EXPECT_EQ(std::vector<uint8_t>(block.begin(), block.begin() + 8), Bytes(0x61F9C3802281B096));
    EXPECT_EQ(std::vector<uint8_t>(block.begin() + 8, block.end()), Bytes(0x61F9C3802281B096));
    BlowfishCipherBytes(&data, block.data(), block.size(), false, true);
    EXPECT_EQ(block, std::vector<uint8_t>(16, 0x11));

    // Little-endian halves: each 4-byte half is read low byte first.
    std::vector<uint8_t> little = {0x67, 0x45, 0x23, 0x01, 0xEF, 0xCD, 0xAB, 0x89};
    // The four bytes 67 45 23 01 as a number, low byte first, are 0x01234567. Enciphering these
    // words directly gives the answer to compare with.
    uint32_t l = 0x01234567, r = 0x89ABCDEF;
    BlowfishEncipherBlock(&data, &l, &r);
    BlowfishCipherBytes(&data, little.data(), little.size(), true, false);
    EXPECT_EQ(little, (std::vector<uint8_t>{uint8_t(l), uint8_t(l >> 8), uint8_t(l >> 16), uint8_t(l >> 24),
                                            uint8_t(r), uint8_t(r >> 8), uint8_t(r >> 16), uint8_t(r >> 24)}));
}

class BlowfishObjects : public testing::Test {
protected:
    // As a fixture member the scope is set up before the test body and ends after it, when the
    // objects held by the body's Owned locals are already released.
    ClassScope classes{BlowfishClass()};

    // Makes an instance and gives it its key at once; an instance from NewInstance alone has no
    // key yet. An empty key would raise.
    static Owned Make(const char* key)
    {
        Owned object(systest::NewInstance(BlowfishClass()));
        BlowfishInitialize(object, systest::TextArg(key));
        return object;
    }
};

TEST_F(BlowfishObjects, ClassIsHiddenAndHoldsItsOwnExpansion)
{
    RuntimeClass* cls = LookupObjectDefinition(BlowfishClass());
    ASSERT_NE(cls, nullptr);
    EXPECT_STREQ(StringToCString(cls->name), "_Blowfish");
    EXPECT_EQ(cls->instanceSize, int32_t(sizeof(BlowfishObject)));

    // Schneier's vector: key "abcdefghijklmnopqrstuvwxyz", plain "BLOWFISH".
    Owned alphabet = Make("abcdefghijklmnopqrstuvwxyz");
    Owned other = Make("other key");
    // "BLOW" is 42 4C 4F 57 and "FISH" 46 49 53 48, taken with the first letter highest.
    int32_t l = 0x424C4F57, r = 0x46495348;
    BlowfishEncipher(alphabet, &l, &r);
    // The words are signed, and 0xF413A203 has its top bit set, so r is negative as an int32_t.
    // Both are compared unsigned.
    EXPECT_EQ(uint32_t(l), 0x324ED0FEu);
    EXPECT_EQ(uint32_t(r), 0xF413A203u);

    // Zero block round trip on the other key, unaffected by the first object.
    int32_t zl = 0, zr = 0;
    BlowfishEncipher(other, &zl, &zr);
    EXPECT_FALSE(zl == 0 && zr == 0);
    BlowfishDecipher(other, &zl, &zr);
    EXPECT_EQ(zl, 0);
    EXPECT_EQ(zr, 0);
    // The first object deciphers after the second has worked, so neither use may disturb the
    // other's expansion.
    BlowfishDecipher(alphabet, &l, &r);
    EXPECT_EQ(l, 0x424C4F57);
    EXPECT_EQ(r, 0x46495348);
}

TEST_F(BlowfishObjects, KeyStopsAtItsFirstZeroByteAndAnEmptyKeyRaises)
{
    Owned object(systest::NewInstance(BlowfishClass()));
    stringStorage* withZero = string::FromBytes("ab\0cd", 5, kEncodingASCII).ExtractStringStorage();
    // The length 5 was given because the text holds a zero byte. Only "ab" counts as key, hence
    // the comparison with a plain "ab" below.
    BlowfishInitialize(object, withZero);
    // The extracted storage is a reference of the test's own and is given back once the key is
    // expanded.
    RuntimeUnlockString(withZero);
    Owned plain = Make("ab");
    int32_t l1 = 1, r1 = 2, l2 = 1, r2 = 2;
    BlowfishEncipher(object, &l1, &r1);
    BlowfishEncipher(plain, &l2, &r2);
    EXPECT_EQ(l1, l2);
    EXPECT_EQ(r1, r2);

    // Length 0 is an empty text, length 2 a zero byte followed by "x". The second is empty as a
    // key too, because the key ends before its first byte.
    for (size_t length : {0, 2}) {
        stringStorage* key = string::FromBytes("\0x", length, kEncodingASCII).ExtractStringStorage();
        systest::Raised raised = systest::RaisedBy([&] { BlowfishInitialize(object, key); });
        // Unlocked outside the lambda, so the reference is given back although the call raised.
        RuntimeUnlockString(key);
        EXPECT_EQ(raised.className, "UnsupportedFormatException");
        EXPECT_EQ(raised.message, "Cannot initialize blowfish with an empty string");
    }
}

TEST_F(BlowfishObjects, MemoryBlocksAreEncipheredInTheirOwnByteOrder)
{
    Owned object = Make("abcdefghijklmnopqrstuvwxyz");
    // "BLOWFISH" twice: each group gives Schneier's cipher block.
    uint8_t bytes[16] = {'B', 'L', 'O', 'W', 'F', 'I', 'S', 'H', 'B', 'L', 'O', 'W', 'F', 'I', 'S', 'H'};
    // The block borrows the array on the stack, and the cipher works in place, so results are read
    // from bytes directly.
    MemoryBlockObject block{};
    block.mSize = 16;
    block.mData = bytes;
    block.mSizeKnown = 1;
    BlowfishEncipherByBlock(object, &block);
    const std::vector<uint8_t> cipher = Bytes(0x324ED0FEF413A203);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 8), cipher);
    EXPECT_EQ(std::vector<uint8_t>(bytes + 8, bytes + 16), cipher);
    BlowfishDecipherByBlock(object, &block);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), 16), "BLOWFISHBLOWFISH");

    // A little-endian block reads each half low byte first.
    block.mLittleEndian = 1;
    block.mSize = 8;
    // "BLOW" with its low byte first is W O L B, so the words are the ones of the big-endian case.
    // The cipher word 0x324ED0FE accordingly comes out as FE D0 4E 32.
    const uint8_t little[8] = {'W', 'O', 'L', 'B', 'H', 'S', 'I', 'F'};
    std::copy(little, little + 8, bytes);
    BlowfishEncipherByBlock(object, &block);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + 8), (std::vector<uint8_t>{0xFE, 0xD0, 0x4E, 0x32, 0x03, 0xA2, 0x13, 0xF4}));

    // Sizes that are not a multiple of 8 change nothing; empty and nil blocks are left alone.
    block.mLittleEndian = 0;
    // Twelve bytes are one whole group and a half. The size is checked before any group is
    // enciphered, so even the first 8 bytes stay as they were.
    block.mSize = 12;
    std::copy(little, little + 8, bytes);
    systest::Raised raised = RaisedBy([&] { BlowfishEncipherByBlock(object, &block); });
    EXPECT_EQ(raised.className, "UnsupportedFormatException");
    EXPECT_EQ(raised.message, "The data being encrypted must be in multiples of 8 bytes");
    raised = RaisedBy([&] { BlowfishDecipherByBlock(object, &block); });
    EXPECT_EQ(raised.message, "The data being decrypted must be in multiples of 8 bytes");
    EXPECT_TRUE(std::equal(little, little + 8, bytes));
    // mData is null and the size 0. An empty class name from RaisedBy means that nothing was
    // raised.
    MemoryBlockObject empty{};
    empty.mSizeKnown = 1;
    EXPECT_EQ(RaisedBy([&] { BlowfishEncipherByBlock(object, &empty); }).className, "");
    EXPECT_EQ(RaisedBy([&] { BlowfishEncipherByBlock(object, nullptr); }).className, "");
}

} // namespace
