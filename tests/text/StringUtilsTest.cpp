/*
 * Checks the digit parsers and formatters, the hex and URL component codecs, the byte search and
 * the splitter against literal results, plus the element sharing of SimpleVector<string>. Text
 * turns raw bytes into a labelled string, and Bytes reads a result back by pointer and length, so
 * zero bytes survive the comparison. Labels are checked apart from the bytes, since Bytes drops
 * them.
 */
#include "text/StringUtils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/AssertRecorder.h"

namespace {

std::string Bytes(const string& s) { return std::string(s.CString(), size_t(s.Length())); }
string Text(const std::string& bytes, uint32_t encoding = kEncodingASCII)
{
    return string::FromBytes(bytes.data(), bytes.size(), encoding);
}

TEST(StringUtils, DigitValues)
{
    struct Case {
        uint32_t (*parse)(const char*, long, bool*);
        const char* text;
        uint32_t value;
        bool error;
    };
    // Parsing stops at the first bad digit and keeps the value so far: "1G" gives 1 and "102" in
    // binary gives 2, both with the error set. Overflow is no error: the ninth hex digit pushes
    // the 1 of "100000000" out of 32 bits and leaves 0.
    for (Case c : {Case{HexVal, "1F", 31, false}, Case{HexVal, "1G", 1, true}, Case{HexVal, "ff", 255, false},
                   Case{OctVal, "78", 7, true}, Case{OctVal, "777", 511, false}, Case{BinVal, "102", 2, true},
                   Case{BinVal, "1111", 15, false}, Case{HexVal, "100000000", 0, false}, Case{HexVal, "", 0, false}}) {
        // Starts as the opposite of the expected flag, so a parser that leaves it unwritten fails.
        bool error = !c.error;
        EXPECT_EQ(c.parse(c.text, long(std::strlen(c.text)), &error), c.value) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(c.parse(c.text, long(std::strlen(c.text)), nullptr), c.value);
    }
    EXPECT_EQ(HexVal("12", -1), 0u);
}

TEST(StringUtils, HexEncodingRoundTrips)
{
    EXPECT_EQ(Bytes(EncodeHex(Text(std::string("\0\xFF", 2)), true)), "00 FF");
    EXPECT_EQ(Bytes(EncodeHex(Text(std::string("\0\xFF", 2)), false)), "00FF");
    EXPECT_EQ(EncodeHex(Text("a"), false).Encoding(), kEncodingUTF8);
    EXPECT_EQ(EncodeHex(string(), true).Storage(), nullptr);

    struct Case {
        const char* hex;
        std::string bytes;
    };
    // A digit without a partner is the high half of its byte: in "4x1" the x closes 4 as 40, and 1
    // then becomes 10.
    for (const Case& c : {Case{"4a6B", "\x4A\x6B"}, Case{"4", "\x40"}, Case{"x41", "\x41"}, Case{"41 42", "AB"},
                          Case{"4x1", std::string("\x40\x10", 2)}, Case{"zz", ""}}) {
        EXPECT_EQ(Bytes(DecodeHex(Text(c.hex))), c.bytes) << c.hex;
    }
    std::string all;
    for (int i = 0; i < 256; ++i) all += char(i);
    EXPECT_EQ(Bytes(DecodeHex(EncodeHex(Text(all), true))), all);

    // Adopt takes over the reference each entry point returns. The inner temporary lives to the
    // end of the full expression, so its storage is still valid during the decoding.
    string fromEntry = string::Adopt(RuntimeDecodeHex(string::Adopt(RuntimeEncodeHex(Text("hi").Storage(), false)).Storage()));
    EXPECT_EQ(Bytes(fromEntry), "hi");
}

TEST(StringUtils, InStrB)
{
    EXPECT_EQ(InternalInStrB(0, Text("abc"), string()), 0);
    // An empty pattern matches at the given start, even a negative one, which comes back
    // unchanged. With a real pattern a negative start counts as 0.
    EXPECT_EQ(InternalInStrB(-7, Text("abc"), string()), -7);
    EXPECT_EQ(InternalInStrB(0, string(), Text("a")), -1);
    EXPECT_EQ(InternalInStrB(5, Text("abc"), Text("b")), -1);
    EXPECT_EQ(InternalInStrB(-3, Text("abcabc"), Text("ca")), 2);
    EXPECT_EQ(InternalInStrB(3, Text("abcabc"), Text("abc")), 3);
    EXPECT_EQ(InternalInStrB(0, Text("ab"), Text("abc")), -1);

    // A 100-byte text whose only match of a 6-byte pattern is at 90 (Boyer-Moore).
    std::string text(100, '.');
    text.replace(90, 6, "needle");
    EXPECT_EQ(InternalInStrB(0, Text(text), Text("needle")), 90);
    // A pattern that ends the text, searched from 94 (span 0, the scan).
    std::string tail(94, '.');
    tail += "suffix";
    EXPECT_EQ(InternalInStrB(94, Text(tail), Text("suffix")), 94);
    EXPECT_EQ(InternalInStrB(0, Text(tail), Text("suffiy")), -1);

    // Both paths agree with std::string::find on many positions.
    std::string hay;
    // The i / 13 term shifts the phase every 13 characters, so the text does not simply repeat
    // with period 5: i = 13 picks index 92 % 5 = 2, not 91 % 5 = 1.
    for (int i = 0; i < 400; ++i) hay += "abcab"[(i * 7 + i / 13) % 5];
    for (const char* needle : {"abcab", "bcabc", "cabca", "aaaaa", "ab"}) {
        for (long start = -2; start < 400; start += 37) {
            const size_t expected = hay.find(needle, size_t(start < 0 ? 0 : start));
            EXPECT_EQ(InternalInStrB(start, Text(hay), Text(needle)), expected == std::string::npos ? -1 : long(expected))
                << needle << " from " << start;
        }
    }
}

TEST(StringUtils, BoyerMooreDirect)
{
    const auto* text = reinterpret_cast<const unsigned char*>("here is a simple example");
    const auto* pattern = reinterpret_cast<const unsigned char*>("example");
    EXPECT_EQ(bmsearch(pattern, 7, text, 24), 17);
    EXPECT_EQ(bmsearch(pattern, 7, text, 6), 6) << "n when the text is shorter than the pattern";
    EXPECT_EQ(bmsearch(pattern, 0, text, 24), 0);
    int skip[256];
    initskip(pattern, 7, skip);
    // An entry is the distance from the byte's last place in the pattern to the pattern's last
    // index, 6: x at 1 gives 5, the final e gives 0, and an absent byte gives the full length, 7.
    EXPECT_EQ(skip['e'], 0);
    EXPECT_EQ(skip['x'], 5);
    EXPECT_EQ(skip['z'], 7);
}

TEST(StringUtils, SplitString)
{
    struct Case {
        const char* text;
        std::vector<std::string> pieces;
    };
    // A trailing separator adds no empty piece, so "a/b/" has two pieces and "/" has one, while
    // the gap inside "a/b//c" is kept.
    for (const Case& c : {Case{"a/b//c", {"a", "b", "", "c"}}, Case{"a/b/", {"a", "b"}}, Case{"/", {""}},
                          Case{"", {}}, Case{"abc", {"abc"}}, Case{"\xC3\xA9/x", {"\xC3\xA9", "x"}}}) {
        SimpleVector<string> pieces;
        pieces.push_back(string("stale"));
        SplitString(Text(c.text, kEncodingUTF8), '/', pieces);
        std::vector<std::string> got;
        for (uint32_t i = 0; i < pieces.size(); ++i) {
            got.push_back(Bytes(pieces[i]));
            if (pieces[i].Length()) {
                EXPECT_EQ(pieces[i].Encoding(), kEncodingUTF8);
            }
        }
        EXPECT_EQ(got, c.pieces) << c.text;
    }
    SimpleVector<string> pieces;
    SplitString(Text("caf\x8E" ".x", kEncodingMacRoman), '.', pieces);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(Bytes(pieces[0]), "caf\xC3\xA9");

    AssertRecorder recorder;
    // The separator must fit in one byte. Beyond that the assertion is recorded and the two pieces
    // of the earlier call are cleared.
    SplitString(Text("a"), 256, pieces);
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"(unsigned long)sepChar <= 255"});
    EXPECT_EQ(pieces.size(), 0u);
}

TEST(StringUtils, DigitText)
{
    EXPECT_EQ(Bytes(HexToString(-1)), "FFFFFFFF");
    EXPECT_EQ(Bytes(BinToString(0)), "0");
    EXPECT_EQ(Bytes(BinToString(5)), "101");
    EXPECT_EQ(Bytes(OctToString(8)), "10");
    EXPECT_EQ(HexToString(255).Encoding(), kEncodingASCII);

    const uint16_t u16 = 0x0100;
    EXPECT_EQ(Bytes(OctToString(&u16, kUInt16)), "400");
    // The type code sets the width that is read, so -1 gives FF as an 8-bit value and 64 ones as a
    // 64-bit one.
    const int8_t minus = -1;
    EXPECT_EQ(Bytes(HexToString(&minus, kInt8)), "FF");
    const int16_t minus16 = -2;
    EXPECT_EQ(Bytes(HexToString(&minus16, kInt16)), "FFFE");
    const int64_t big = -1;
    EXPECT_EQ(Bytes(BinToString(&big, kInt64)), std::string(64, '1'));
    const uint32_t word = 0xABC;
    EXPECT_EQ(Bytes(HexToString(&word, kUInt32)), "ABC");
    EXPECT_EQ(HexToString(&word, eInterpretAs(8)).Storage(), nullptr);
}

TEST(StringUtils, URLComponents)
{
    EXPECT_EQ(Bytes(EncodeURLComponent(Text("a b~"))), "a%20b%7E");
    EXPECT_EQ(Bytes(EncodeURLComponent(Text("\xC3\xA9", kEncodingUTF8))), "%C3%A9");
    EXPECT_EQ(Bytes(EncodeURLComponent(Text("Az09-._"))), "Az09-._");
    EXPECT_EQ(EncodeURLComponent(Text("x")).Encoding(), kEncodingASCII);

    struct Case {
        const char* text;
        std::string bytes;
    };
    // An escape without two hex digits stays as text and the scan goes on at the next character:
    // in "%%41" the first percent sign is copied and %41 becomes A.
    for (const Case& c : {Case{"%2a", "\x2A"}, Case{"%2A", "\x2A"}, Case{"a%20b", "a b"}, Case{"%", "%"},
                          Case{"%4", "%4"}, Case{"ab%", "ab%"}, Case{"%zz1", "%zz1"}, Case{"%%41", "%A"}}) {
        EXPECT_EQ(Bytes(DecodeURLComponent(Text(c.text), kEncodingUTF8)), c.bytes) << c.text;
    }
    EXPECT_EQ(DecodeURLComponent(Text("%C3%A9"), kEncodingUTF8).Encoding(), kEncodingUTF8);
}

TEST(StringVector, OutOfLineInstance)
{
    SimpleVector<string> v;
    for (int i = 0; i < 40; ++i) v.push_back(string(std::to_string(i).c_str()));
    EXPECT_EQ(v.size(), 40u);
    EXPECT_EQ(Bytes(v.peek_back()), "39");
    SimpleVector<string> copy(v);
    EXPECT_EQ(copy[10].Storage(), v[10].Storage()) << "elements share their storages";
    EXPECT_EQ(v[10].Storage()->refCount, 2);
    v.deleteAll();
    EXPECT_EQ(copy[10].Storage()->refCount, 1);
}

} // namespace
