// Len, Asc, Chr, Left, Right, Mid and their byte forms.
#include <ombrix/stringfunctions.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TextInEncodings.h"
#include "platform/carbon/ScriptManager.h"

using namespace texttest;

namespace {

// StringDBCSLen counts characters, or code units in UTF-16, while StringLen counts stored bytes.
// "日本a" is 3 characters in each encoding, but takes 3 + 3 + 1 = 7 bytes in UTF-8, 6 in UTF-16 and
// 2 + 2 + 1 = 5 in Shift-JIS.
TEST(Len, CountsCharactersOfEachEncoding)
{
    struct Case {
        const char* text;
        uint32_t encoding;
        int32_t len, lenB;
    };
    const Case cases[] = {
        {"hello", kEncodingASCII, 5, 5},  {"hello", kMacRoman, 5, 5},  {"hello", kEncodingUTF8, 5, 5},
        {"hello", kEncodingUTF16, 5, 10}, {"hello", kShiftJIS, 5, 5},  {"héllo", kEncodingUTF8, 5, 6},
        {"héllo", kMacRoman, 5, 5},       {"héllo", kEncodingUTF16, 5, 10},
        {"日本a", kEncodingUTF8, 3, 7},   {"日本a", kEncodingUTF16, 3, 6}, {"日本a", kShiftJIS, 3, 5},
        {"日本a", kMacJapanese, 3, 5},    {"😀", kEncodingUTF16, 2, 4},   {"😀", kEncodingUTF8, 1, 4},
        {"", kEncodingUTF8, 0, 0},
    };
    for (const Case& c : cases) {
        const string s = In(c.text, c.encoding);
        EXPECT_EQ(StringDBCSLen(s.Storage()), c.len) << c.text << " " << std::hex << c.encoding;
        EXPECT_EQ(StringLen(s.Storage()), c.lenB) << c.text << " " << std::hex << c.encoding;
    }
    // A lone lead byte at the end counts as a character.
    EXPECT_EQ(StringDBCSLen(Labelled("\x93\xFA" "a\x93", kShiftJIS).Storage()), 3);
    // Continuation bytes without a lead byte count for nothing.
    EXPECT_EQ(StringDBCSLen(Labelled("\x80\x80" "a", kEncodingUTF8).Storage()), 1);
}

TEST(Len, UnlabelledTextCountsByTheFontScript)
{
    ScriptScope scope;
    // Keeps the Shift-JIS bytes and drops their label, so the system script alone decides how they
    // group: four single bytes under Roman, two pairs under Japanese.
    const string text = Labelled(Bytes(In("日本", kShiftJIS)), kEncodingUnknown);
    platform::carbon::SetSystemScript(platform::carbon::smRoman);
    EXPECT_EQ(StringDBCSLen(text.Storage()), 4);
    platform::carbon::SetSystemScript(platform::carbon::smJapanese);
    EXPECT_EQ(StringDBCSLen(text.Storage()), 2);
    // Mid must split the text as Len counted it: character 2 is the second byte pair, not byte 2.
    EXPECT_EQ(Bytes(Take(StringDBCSMid3(text.Storage(), 2, 1))), Bytes(In("本", kShiftJIS)));
}

TEST(Asc, FirstCharacterCode)
{
    struct Case {
        const char* text;
        uint32_t encoding;
        int32_t asc, ascB;
    };
    // The first number is the code of the whole first character, the second its first stored byte.
    // For € in UTF-8 that is 8364 and the lead byte 226; in UTF-16 the low byte AC comes first. 😀
    // in UTF-16 yields just its first unit, D83D. A Shift-JIS pair is read lead byte first, 93FA,
    // and Mac Roman é gives its own byte 8E, not a Unicode value.
    const Case cases[] = {
        {"", kEncodingUTF8, 0, 0},         {"A", kEncodingASCII, 65, 65},      {"€", kEncodingUTF8, 8364, 226},
        {"€x", kEncodingUTF16, 8364, 0xAC}, {"😀", kEncodingUTF16, 0xD83D, 0x3D}, {"é", kMacRoman, 0x8E, 0x8E},
        {"日", kShiftJIS, 0x93FA, 0x93},    {"a日", kShiftJIS, 'a', 'a'},       {"ｶ", kShiftJIS, 0xB6, 0xB6},
    };
    for (const Case& c : cases) {
        const string s = In(c.text, c.encoding);
        EXPECT_EQ(StringDBCSAsc(s.Storage()), c.asc) << c.text;
        EXPECT_EQ(StringAsc(s.Storage()), c.ascB) << c.text;
    }
    // A lead byte alone at the end is its own code.
    EXPECT_EQ(StringDBCSAsc(Labelled("\x93", kShiftJIS).Storage()), 0x93);
}

TEST(Chr, OneOrTwoBytes)
{
    struct Case {
        int32_t value;
        const char* bytes;
        // Needed because the row for 0 expects one zero byte, which a plain C string would read as
        // empty.
        size_t length;
        uint32_t encoding;
    };
    // Values up to 127 are labelled ASCII, the higher and negative ones unknown. Above 255 the
    // result is two bytes, high byte first, so 0x141 becomes 01 41. A negative value gives one
    // byte, so -1 is FF and not FF FF.
    const Case cases[] = {
        {65, "A", 1, kEncodingASCII},         {127, "\x7F", 1, kEncodingASCII},
        {200, "\xC8", 1, kEncodingUnknown},   {0x8140, "\x81\x40", 2, kEncodingUnknown},
        {-1, "\xFF", 1, kEncodingUnknown},    {0x141, "\x01\x41", 2, kEncodingUnknown},
        {0, "\0", 1, kEncodingASCII},
    };
    for (const Case& c : cases) {
        const string s = Take(StringDBCSChr(c.value));
        EXPECT_EQ(Bytes(s), std::string(c.bytes, c.length)) << c.value;
        EXPECT_EQ(s.Encoding(), c.encoding) << c.value;
    }
    // StringChr makes one byte from the low eight bits, so 0x141 leaves 0x41, "A". The label
    // follows the value passed in, not the byte left over, and therefore stays unknown.
    EXPECT_EQ(Bytes(Take(StringChr(0x141))), "A");
    EXPECT_EQ(Take(StringChr(0x141)).Encoding(), kEncodingUnknown);
    EXPECT_EQ(Take(StringChr(-191)).Encoding(), kEncodingUnknown) << "0x41 in the low byte, but negative";
}

// Cuts of ASCII text, the same in every encoding.
struct Cut {
    const char* name;
    // The result carries a reference that the caller has to release; the tests hand it to Take or
    // call RuntimeUnlockString.
    stringStorage* (*cut)(stringStorage*, int32_t, int32_t);
    int32_t a, b;
    const char* expected;
};

// These adapters give two-argument functions the three-argument shape of Cut::cut and ignore the
// last one, which the tables leave at 0. StringDBCSMid3 and StringMid3 already fit and are listed
// directly.
stringStorage* LeftOf(stringStorage* s, int32_t n, int32_t) { return StringDBCSLeft(s, n); }
stringStorage* RightOf(stringStorage* s, int32_t n, int32_t) { return StringDBCSRight(s, n); }
stringStorage* Mid2Of(stringStorage* s, int32_t n, int32_t) { return StringDBCSMid2(s, n); }
stringStorage* LeftBOf(stringStorage* s, int32_t n, int32_t) { return StringLeft(s, n); }
stringStorage* RightBOf(stringStorage* s, int32_t n, int32_t) { return StringRight(s, n); }
stringStorage* MidB2Of(stringStorage* s, int32_t n, int32_t) { return StringMid2(s, n); }

TEST(LeftRightMid, CutsOfAsciiTextInEveryEncoding)
{
    // Left and Right treat a count below 1 as nothing and one past the end as everything. Mid
    // without a length treats a start below 1 as the whole text, but with a length the positions
    // before 1 use that length up: Mid(0, 3) covers 0, 1 and 2 and gives "ab", Mid(-1, 3) gives
    // "a", and Mid(-5, 3) ends before the text begins.
    const Cut cuts[] = {
        {"Left", LeftOf, 0, 0, ""},          {"Left", LeftOf, -2, 0, ""},        {"Left", LeftOf, 2, 0, "ab"},
        {"Left", LeftOf, 9, 0, "abcdef"},    {"Right", RightOf, 0, 0, ""},       {"Right", RightOf, 2, 0, "ef"},
        {"Right", RightOf, 9, 0, "abcdef"},  {"Mid", Mid2Of, 0, 0, "abcdef"},    {"Mid", Mid2Of, -3, 0, "abcdef"},
        {"Mid", Mid2Of, 3, 0, "cdef"},       {"Mid", Mid2Of, 7, 0, ""},          {"Mid", StringDBCSMid3, 0, 3, "ab"},
        {"Mid", StringDBCSMid3, -1, 3, "a"}, {"Mid", StringDBCSMid3, 2, 100, "bcdef"},
        {"Mid", StringDBCSMid3, 2, 0, ""},   {"Mid", StringDBCSMid3, 2, -1, ""}, {"Mid", StringDBCSMid3, 6, 1, "f"},
        {"Mid", StringDBCSMid3, 7, 1, ""},   {"Mid", StringDBCSMid3, -5, 3, ""},
    };
    for (const NamedEncoding& e : AllEncodings()) {
        const string source = In("abcdef", e.encoding);
        for (const Cut& c : cuts) {
            const string result = Take(c.cut(source.Storage(), c.a, c.b));
            EXPECT_EQ(Utf8(result), c.expected) << e.name << " " << c.name << "(" << c.a << ", " << c.b << ")";
            // An empty result is not held to the source's encoding.
            if (result.Length()) {
                EXPECT_EQ(result.Encoding(), e.encoding) << e.name << " " << c.name;
            }
        }
    }
}

TEST(LeftRightMid, ByteFormsFollowTheSameRulesInBytes)
{
    const Cut cuts[] = {
        {"LeftB", LeftBOf, 0, 0, ""},         {"LeftB", LeftBOf, 2, 0, "ab"},     {"LeftB", LeftBOf, 9, 0, "abcdef"},
        {"RightB", RightBOf, -1, 0, ""},      {"RightB", RightBOf, 2, 0, "ef"},   {"MidB", MidB2Of, 0, 0, "abcdef"},
        {"MidB", MidB2Of, -3, 0, "abcdef"},   {"MidB", MidB2Of, 7, 0, ""},        {"MidB", StringMid3, 0, 3, "ab"},
        {"MidB", StringMid3, -1, 3, "a"},     {"MidB", StringMid3, 2, 100, "bcdef"}, {"MidB", StringMid3, 2, 0, ""},
    };
    const string source("abcdef");
    for (const Cut& c : cuts)
        EXPECT_EQ(Bytes(Take(c.cut(source.Storage(), c.a, c.b))), c.expected) << c.name << "(" << c.a << ", " << c.b << ")";

    // In UTF-16 the byte forms cut code units apart.
    const string units = In("ab", kEncodingUTF16);
    // The stored bytes are a, 0, b, 0, so bytes 2 and 3 are the end of one unit and the start of
    // the next. The explicit length keeps the leading zero byte in the expected value.
    EXPECT_EQ(Bytes(Take(StringMid3(units.Storage(), 2, 2))), std::string("\0b", 2));
}

TEST(LeftRightMid, WholeResultsShareTheSource)
{
    for (const NamedEncoding& e : AllEncodings()) {
        const string s = In("abc", e.encoding);
        stringStorage* st = s.Storage();
        // The byte forms need the byte count to reach the end: 3 would be half of "abc" in UTF-16,
        // where this is 6.
        const int32_t bytes = StringLen(st);
        const int32_t references = st->refCount;
        // The braced list is built before the body first runs, so all nine results hold their
        // references at the same time. Each is then released once, and the count must return to
        // the value read before the calls; a cut that forgot to add a reference, or added two,
        // would show up here.
        for (stringStorage* r : {StringDBCSLeft(st, 5), StringDBCSRight(st, 5), StringDBCSMid2(st, 1),
                                 StringDBCSMid3(st, 1, 3), StringDBCSMid3(st, 0, 9), StringLeft(st, bytes),
                                 StringRight(st, 9), StringMid2(st, 0), StringMid3(st, 1, bytes)}) {
            EXPECT_EQ(r, st) << e.name;
            RuntimeUnlockString(r);
        }
        EXPECT_EQ(st->refCount, references) << e.name;
    }
}

TEST(LeftRightMid, MultiByteCharactersAreNeverCutApart)
{
    struct Case {
        const char* text;
        const char* left2;
        const char* right1;
        const char* mid21;
        const char* mid2;
    };
    const Case cases[] = {
        {"aéb", "aé", "b", "é", "éb"},
        {"日本語", "日本", "語", "本", "本語"},
        {"a😀b", "a😀", "b", "😀", "😀b"},
    };
    for (uint32_t e : {kEncodingUTF8, kEncodingUTF16, kMacRoman, kShiftJIS}) {
        for (const Case& c : cases) {
            const string s = ConvertEncoding(Labelled(c.text, kEncodingUTF8), e);
            // Mac Roman has no 日, for example, so the text does not survive the way there and
            // back, and the expected pieces would mean nothing.
            if (Utf8(s) != c.text) continue;  // not representable here
            // Left(2) of "a😀b" in UTF-16 would end between the two units of 😀, so the table's
            // pieces do not apply. The last check of this test covers that text with a length of
            // 2.
            if (e == kEncodingUTF16 && std::string(c.text).find("😀") != std::string::npos) continue;  // two units
            SCOPED_TRACE(testing::Message() << c.text << " in " << std::hex << e);
            EXPECT_EQ(Utf8(Take(StringDBCSLeft(s.Storage(), 2))), c.left2);
            EXPECT_EQ(Utf8(Take(StringDBCSRight(s.Storage(), 1))), c.right1);
            EXPECT_EQ(Utf8(Take(StringDBCSMid3(s.Storage(), 2, 1))), c.mid21);
            EXPECT_EQ(Utf8(Take(StringDBCSMid2(s.Storage(), 2))), c.mid2);
        }
    }
    // MidB takes bytes: the first byte of é alone, still labelled UTF-8.
    const string s = In("aéb", kEncodingUTF8);
    const string half = Take(StringMid3(s.Storage(), 2, 1));
    // The bytes are 61 C3 A9 62, and byte 2 is the lead of é without its continuation byte.
    EXPECT_EQ(Bytes(half), "\xC3");
    EXPECT_EQ(half.Encoding(), kEncodingUTF8);
    // UTF-16 counts code units: a character outside the BMP is two.
    const string pair = In("a😀b", kEncodingUTF16);
    EXPECT_EQ(Utf8(Take(StringDBCSMid3(pair.Storage(), 2, 2))), "😀");
}

TEST(LeftRightMid, TextEndingInALeadByte)
{
    const string s = Labelled("a\x93\xFA\x93", kShiftJIS);  // a, 日, a lone lead byte
    // Three characters in four bytes. Left(3) has to return all four, counting the cut-off lead
    // byte as a character without reading past the end.
    EXPECT_EQ(Bytes(Take(StringDBCSLeft(s.Storage(), 3))), Bytes(s));
    EXPECT_EQ(Bytes(Take(StringDBCSRight(s.Storage(), 1))), "\x93");
    // Character 3 is byte 4, and the length of 5 is cut down to the one byte that remains.
    EXPECT_EQ(Bytes(Take(StringDBCSMid3(s.Storage(), 3, 5))), "\x93");
    EXPECT_EQ(Bytes(Take(StringDBCSMid2(s.Storage(), 2))), "\x93\xFA\x93");
}

TEST(LeftRightMid, WalkingUtf8TextByMidVisitsEveryCharacter)
{
    const char* const pieces[] = {"a", "é", "日", "😀", "z"};
    std::string text;
    // The pieces are 1, 2, 3, 4 and 1 bytes wide, so a character's byte offset cannot be worked
    // out from its number and a wrong resume point shows at once.
    for (int i = 0; i < 40; ++i) text += pieces[i % 5];
    const string s = Labelled(text, kEncodingUTF8);
    const string other = Labelled("xyzxyz", kEncodingUTF8);
    // Forward, backward, and with another text in between: the remembered
    // position must never leak from one text or place to another.
    for (int i = 1; i <= 40; ++i) {
        EXPECT_EQ(Bytes(Take(StringDBCSMid3(s.Storage(), i, 1))), pieces[(i - 1) % 5]) << i;
        // Interrupts the walk at each step, so the next Mid on s has to find its place again after
        // a different text was read.
        EXPECT_EQ(Bytes(Take(StringDBCSMid3(other.Storage(), 2, 1))), "y");
    }
    for (int i = 40; i >= 1; --i) EXPECT_EQ(Bytes(Take(StringDBCSMid3(s.Storage(), i, 1))), pieces[(i - 1) % 5]) << i;
    // One past the last character gives an empty text, and the check after it makes sure that
    // running off the end does not spoil the next lookup.
    EXPECT_EQ(Take(StringDBCSMid3(s.Storage(), 41, 1)).Length(), 0);
    EXPECT_EQ(Bytes(Take(StringDBCSMid3(s.Storage(), 40, 1))), "z");
    EXPECT_EQ(Bytes(Take(StringDBCSMid2(s.Storage(), 39))), "😀z");
}


// Mid on a UTF-8 text, as a plain walk from the start finds it: character k
// ends where the next lead byte begins.
std::string PlainUtf8Mid(const std::string& text, int64_t start, int64_t length)
{
    // bounds[k] is the byte offset where character k, counted from 0, begins, and the last entry
    // is the text's size. For "aé" it is 0, 1, 3.
    std::vector<size_t> bounds{0};
    for (size_t q = 0; q < text.size();) {
        // Stepping one byte before looking for continuation bytes guarantees progress on malformed
        // text. A stray run at the front thus becomes the first character, and a later stray byte
        // joins the character before it.
        ++q;
        while (q < text.size() && (static_cast<unsigned char>(text[q]) & 0xC0) == 0x80) ++q;
        bounds.push_back(q);
    }
    if (length <= 0) return "";
    if (start < 1) {
        // Positions before 1 use up length: (0, 4) becomes 3 characters from 1, and (-3, 6)
        // becomes 2. The length can drop to zero or below, hence the second test.
        length += start - 1;
        start = 1;
    }
    if (length <= 0) return "";
    // Any index beyond the table maps to the end of the text. A start past the end then gives p1
    // == p2 and an empty result, and a long length stops at the last byte. The 64-bit arguments
    // keep start - 1 + length from overflowing for 32-bit inputs.
    auto at = [&](int64_t k) { return k < int64_t(bounds.size()) ? bounds[size_t(k)] : text.size(); };
    const size_t p1 = at(start - 1);
    const size_t p2 = at(start - 1 + length);
    return text.substr(p1, p2 - p1);
}

TEST(LeftRightMid, RememberedUtf8PositionsAgreeWithAPlainWalk)
{
    // Characters of every width, stray continuation bytes at the start and
    // inside, a lone lead byte at the end.
    const std::string text = std::string("\x80\x80") + "aé日😀" + "\xBF" + "zé日日ab😀" + "\xE6";
    const std::string other = "xé日";
    const string s = Labelled(text, kEncodingUTF8);
    const string t = Labelled(other, kEncodingUTF8);
    // Steps forward, of several lengths, back, to and past the end, before
    // the start, and other texts and searches between them.
    const int64_t steps[][2] = {{1, 1},  {2, 1},  {3, 2},  {5, 1},   {6, 3},   {9, 1},  {10, 1}, {11, 5}, {16, 1},
                                {15, 1}, {14, 9}, {2, 30}, {0, 4},   {-3, 6},  {17, 1}, {1, 17}, {4, 0}, {4, -2},
                                {8, 1},  {9, 2},  {11, 1}, {12, 40}, {100, 1}, {3, 1},  {4, 1},  {5, 1}};
    const string ab = Labelled("ab", kEncodingUTF8);
    // Found in a copy of its own, which nothing has walked yet.
    const int32_t abAt = StringInStr(3, Labelled(text, kEncodingUTF8).Storage(), ab.Storage());
    // Without this, the searches in the loop could agree with abAt by all finding nothing.
    EXPECT_GT(abAt, 0);
    int round = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message() << "Mid(s, " << step[0] << ", " << step[1] << ")");
        const int32_t start = int32_t(step[0]), length = int32_t(step[1]);
        EXPECT_EQ(Bytes(Take(StringDBCSMid3(s.Storage(), start, length))), PlainUtf8Mid(text, start, length));
        // Takes turns between reading another text, searching this one, and doing nothing, so the
        // steps are checked both with the remembered place disturbed and with it left alone.
        switch (round++ % 3) {
        case 0:
            EXPECT_EQ(Bytes(Take(StringDBCSMid3(t.Storage(), 2, 1))), "é");
            break;
        case 1:
            // InStr from a start position walks the same remembered place.
            EXPECT_EQ(StringInStr(3, s.Storage(), ab.Storage()), abAt);
            break;
        default:
            break;
        }
    }
    // The remembered place belongs to the text's bytes as labelled: once the
    // same storage is relabelled as bytes, its positions are bytes.
    EXPECT_EQ(Bytes(Take(StringDBCSMid3(s.Storage(), 6, 1))), PlainUtf8Mid(text, 6, 1));
    string relabelled = s;
    relabelled.SetEncoding(kEncodingASCII);
    // As bytes, position 6 is offset 5, the E6 that begins 日. As UTF-8, character 6 is z, so an
    // answer taken from the place remembered just above would be wrong.
    EXPECT_EQ(Bytes(Take(StringDBCSMid3(relabelled.Storage(), 6, 1))), text.substr(5, 1));
    relabelled.SetEncoding(kEncodingUTF8);
    EXPECT_EQ(Bytes(Take(StringDBCSMid3(s.Storage(), 7, 2))), PlainUtf8Mid(text, 7, 2));
}

// Mid of the text in a storage no loop has walked: a copy made for the call.
string FreshMid(const string& s, int32_t start, int32_t length, bool three)
{
    // Copies by length and not up to a zero byte, since UTF-16 text contains zero bytes.
    const string copy = string::FromBytes(s.CString(), size_t(s.Length()), s.Encoding());
    // If the cut is the whole text, the result shares the copy's storage and its own reference
    // keeps that alive after copy is gone. The form without a length ignores that argument.
    return Take(three ? StringDBCSMid3(copy.Storage(), start, length) : StringDBCSMid2(copy.Storage(), start));
}

TEST(LeftRightMid, WalksOfOneStorageAgreeWithFreshCopiesAndKeepCountsExact)
{
    ScriptScope scope;
    // The unlabelled entry below is split by the system script, so the script is set before its
    // characters are counted or cut.
    platform::carbon::SetSystemScript(platform::carbon::smJapanese);
    struct Text {
        const char* name;
        string text;
    };
    const Text texts[] = {
        {"UTF-8 of every width", Labelled("a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80z\xC3\xA9\xE6\x97\xA5" "b", kEncodingUTF8)},
        {"UTF-8 with stray and cut bytes", Labelled("\x80" "a\xBF\xBF\xC0\x80\xFF\xE6\x97" "b\xF0\x9F\xE6", kEncodingUTF8)},
        {"one UTF-8 character", Labelled("\xE2\x82\xAC", kEncodingUTF8)},
        {"ASCII", Labelled("plain text", kEncodingASCII)},
        {"MacRoman", In("café crème", kMacRoman)},
        {"UTF-16", In("a😀bé", kEncodingUTF16)},
        {"Shift-JIS ending in a lead byte", Labelled(Bytes(In("a日本b", kShiftJIS)) + "\x93", kShiftJIS)},
        {"unlabelled", Labelled(Bytes(In("日a本", kShiftJIS)), kEncodingUnknown)},
        {"empty", string()},
    };
    // INT32_MAX together with a start above 1 goes beyond the 32-bit range if the two are simply
    // added; the answer must still be the rest of the text.
    const int32_t lengths[] = {-1, 0, 1, 2, 3, 7, 40, INT32_MAX};
    const string other = Labelled("x\xC3\xA9yz", kEncodingUTF8);
    for (const Text& t : texts) {
        SCOPED_TRACE(t.name);
        // A reference and not a copy: another string on the same storage would raise the count
        // that is checked below.
        const string& s = t.text;
        const int32_t characters = StringDBCSLen(s.Storage());
        std::vector<int32_t> starts = {INT32_MIN, -2, INT32_MAX};
        // Runs from before the first character to past the last. A text of one character gets
        // starts -1 to 4, besides the three extremes.
        for (int32_t i = -1; i <= characters + 3; ++i) starts.push_back(i);
        // What each call answers on a storage nothing has walked, found first:
        // a fresh copy's call moves the remembered place away from s.
        struct Call {
            int32_t start, length;
            bool three;
            string expected;
        };
        std::vector<Call> calls;
        // The starts vary fastest, so reading calls in order moves forward through the text once
        // for each length.
        for (int32_t length : lengths)
            for (int32_t start : starts) calls.push_back({start, length, true, FreshMid(s, start, length, true)});
        for (int32_t start : starts) calls.push_back({start, 0, false, FreshMid(s, start, 0, false)});
        // Walk s forward, backward and striding, as loops do.
        std::vector<size_t> order;
        for (size_t k = 0; k < calls.size(); ++k) order.push_back(k);
        // The test comes before the decrement, so the unsigned index still reaches 0 and the loop
        // ends there, also when the list is empty.
        for (size_t k = calls.size(); k-- > 0;) order.push_back(k);
        // Stride 3 visits 0, 3, 6, then 1, 4, 7, then 2, 5, 8, and so on. Each stride covers every
        // call once, so together with the two plain passes each call is made four times, from
        // different preceding positions.
        for (size_t stride : {3u, 5u})
            for (size_t from = 0; from < stride; ++from)
                for (size_t k = from; k < calls.size(); k += stride) order.push_back(k);
        for (size_t k : order) {
            const Call& c = calls[k];
            SCOPED_TRACE(testing::Message() << (c.three ? "Mid3(s, " : "Mid2(s, ") << c.start << ", " << c.length << ")");
            const string result =
                Take(c.three ? StringDBCSMid3(s.Storage(), c.start, c.length) : StringDBCSMid2(s.Storage(), c.start));
            // ASSERT leaves the test at the first wrong cut, where EXPECT would go on through the
            // remaining calls.
            ASSERT_EQ(Bytes(result), Bytes(c.expected));
            if (result.Length()) {
                EXPECT_EQ(result.Encoding(), s.Encoding());
            }
            // The empty text can have no storage at all, and the checks below read its count.
            if (!s.Storage()) continue;
            // s, the result when it is all of s, and at most the remembered place.
            const int32_t shared = result.Storage() == s.Storage() ? 1 : 0;
            const int32_t count = s.Storage()->refCount;
            // With result still alive, a cut that is all of s adds one to the count. Beyond that
            // it may be 1, or 2 while the place in s is remembered; a higher count would mean that
            // repeated calls pile up references.
            EXPECT_TRUE(count == 1 + shared || count == 2 + shared) << count;
            if (result.Storage() && !shared) {
                // A partial cut belongs to its caller alone, so the remembered place must refer to
                // the source and not to the piece returned.
                EXPECT_EQ(result.Storage()->refCount, 1);
            }
        }
        // Walking another text lets go of the place remembered in s.
        EXPECT_EQ(Bytes(Take(StringDBCSMid3(other.Storage(), 2, 1))), "\xC3\xA9");
        // After all those calls a single reference must be left, the one held by the table entry.
        if (s.Storage()) {
            EXPECT_EQ(s.Storage()->refCount, 1);
        }
    }
}

} // namespace
