/*
 * Exercises string, a handle on reference-counted storage that holds the bytes together with an
 * encoding label. The tests stand alone and build their own strings, mostly from raw bytes with a
 * chosen label, then compare bytes, label and often the storage pointer. Equal pointers show that
 * text was shared and not copied, and a nil pointer is the one form of empty text. Where misuse is
 * expected, an AssertRecorder is set up before the call and its reports are taken afterwards.
 */
#include "text/String.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/AssertRecorder.h"
#include "text/TextEncoding.h"

namespace {

// Goes by the length rather than the first zero byte, because UTF-16 text contains zeros.
std::string Bytes(const string& s) { return std::string(s.CString(), size_t(s.Length())); }

string Labelled(const char* text, uint32_t encoding)
{
    // The label is attached without converting the bytes, so a test can pair bytes and label
    // freely. The length stops at the first zero, so text with zero bytes has to be built another
    // way.
    return string::FromBytes(text, std::strlen(text), encoding);
}

TEST(String, EmptyFormsAreNilWithValidViews)
{
    string a;
    string b("");
    string c(static_cast<const char*>(nullptr));
    string d("x");
    // Asking for no bytes succeeds and drops the "x", which leaves d as nil as the three strings
    // that never had text.
    EXPECT_TRUE(d.AllocateBuffer(0));
    for (const string* s : {&a, &b, &c, &d}) {
        EXPECT_EQ(s->Storage(), nullptr);
        EXPECT_EQ(s->Length(), 0);
        EXPECT_EQ(s->Encoding(), kEncodingASCII);
        EXPECT_STREQ(s->CString(), "");
        EXPECT_EQ(s->PString()[0], 0);
        EXPECT_EQ((*s)[0], 0);
    }
}

TEST(String, StorageLayoutKeepsLengthByteAndFourZeros)
{
    struct Case {
        size_t length;
        int lengthByte;
    };
    // The buffer is a length byte, the text and four zeros, so its size is the length plus 5: 8
    // for three characters. The length byte stops at 255, so 256 and 300 both store 255 and the
    // real length is in the storage's own field.
    for (Case c : {Case{3, 3}, Case{255, 255}, Case{256, 255}, Case{300, 255}}) {
        std::string text(c.length, 'q');
        string s(text.c_str());
        stringStorage* st = s.Storage();
        ASSERT_NE(st, nullptr);
        EXPECT_EQ(st->refCount, 1);
        EXPECT_EQ(st->length, c.length);
        EXPECT_EQ(st->bufferSize, c.length + 5);
        EXPECT_EQ(st->buffer[0], c.lengthByte);
        // The text starts one byte into the buffer, so the buffer itself lies at an odd address.
        // That keeps the 16-bit units of UTF-16 text aligned.
        EXPECT_EQ(reinterpret_cast<uintptr_t>(st->buffer + 1) % 2, 0u) << "first character at an even address";
        EXPECT_EQ(std::memcmp(st->buffer + 1 + c.length, "\0\0\0\0", 4), 0);
    }

    string units;
    const uint16_t abc[] = {'a', 'b', 'c'};
    units.ConstructFromUTF16String(abc, 3);
    // The zeros follow the bytes, not the units: three UTF-16 units take 6 bytes after the length
    // byte.
    EXPECT_EQ(std::memcmp(units.Storage()->buffer + 1 + 6, "\0\0\0\0", 4), 0);
    string wide;
    const wchar_t w[] = {L'a', L'b'};
    wide.ConstructFromWString(w, 2);
    // Two wide characters are stored as two UTF-16 units, 4 bytes, whatever the width of wchar_t.
    EXPECT_EQ(std::memcmp(wide.Storage()->buffer + 1 + 4, "\0\0\0\0", 4), 0);
}

TEST(String, ConstructorsLabelTheirResults)
{
    // A Pascal string: the first byte is the count, and no zero is needed at the end.
    const unsigned char pascal[] = {3, 'a', 'b', 'c'};
    EXPECT_EQ(Bytes(string(pascal)), "abc");
    EXPECT_EQ(string(pascal).Encoding(), kEncodingASCII);
    EXPECT_EQ(string(static_cast<const unsigned char*>(nullptr)).Storage(), nullptr);

    string high(char(0xE9));
    EXPECT_EQ(high.Length(), 1);
    EXPECT_EQ(high.Encoding(), kEncodingASCII);

    string buffer;
    buffer.ConstructFromBuffer("xyz", 3);
    EXPECT_EQ(buffer.Encoding(), kEncodingUnknown);
    // The source is the storage that is being replaced, so it must not be released before its
    // bytes are copied.
    buffer.ConstructFromBuffer(buffer.Storage());  // from its own storage
    EXPECT_EQ(Bytes(buffer), "xyz");

    string zeroed;
    // A null source with a count gives that many zero units, here 2 units or 4 bytes. A count of 0
    // gives nil.
    zeroed.ConstructFromUTF16String(nullptr, 2);
    EXPECT_EQ(Bytes(zeroed), std::string(4, '\0'));
    EXPECT_EQ(zeroed.Encoding(), kEncodingUTF16);
    zeroed.ConstructFromUTF16String(nullptr, 0);
    EXPECT_EQ(zeroed.Storage(), nullptr);
}

TEST(String, WideCharactersAboveBMPBecomeSurrogatePairs)
{
    // U+1F600 less 10000 hex is F600, whose upper ten bits give D83D and lower ten DE00. 110000
    // hex lies past the last code point and becomes the replacement character FFFD. That makes 1 +
    // 2 + 1 units, 8 bytes.
    const wchar_t chars[] = {L'A', wchar_t(0x1F600), wchar_t(0x110000)};
    string s;
    s.ConstructFromWString(chars, 3);
    ASSERT_EQ(s.Length(), 8);
    const char16_t* units = s.WString();
    EXPECT_EQ(units[0], u'A');
    EXPECT_EQ(units[1], 0xD83D);
    EXPECT_EQ(units[2], 0xDE00);
    EXPECT_EQ(units[3], 0xFFFD);
    EXPECT_EQ(units[4], 0);
}

TEST(String, CopiesShareAndReleaseReferences)
{
    string a("shared");
    stringStorage* st = a.Storage();
    {
        string b = a;
        // Constructing from a storage pointer adds a reference, so a, b and c make 3.
        string c(st);
        EXPECT_EQ(st->refCount, 3);
        c = c;  // self-assignment
        EXPECT_EQ(st->refCount, 3);
        // The extracted pointer carries a reference of its own, which the caller must unlock; b
        // keeps the one it had.
        stringStorage* extracted = b.ExtractStringStorage();
        EXPECT_EQ(st->refCount, 4);
        RuntimeUnlockString(extracted);
    }
    EXPECT_EQ(st->refCount, 1);
    // Adopt takes over the reference that StringFromCString returned, so the count stays at 1
    // where the constructor would have made it 2.
    string adopted = string::Adopt(StringFromCString("own"));
    EXPECT_EQ(adopted.Storage()->refCount, 1);
}

TEST(String, MutableCharCopiesSharedStorageAndKeepsLabel)
{
    string a = Labelled("abc", kEncodingMacRoman);
    // Both names now share one storage. Writing through b has to give b its own copy first, or a
    // would change as well.
    string b = a;
    *b.MutableChar(1) = 'X';
    EXPECT_EQ(Bytes(a), "abc");
    EXPECT_EQ(Bytes(b), "aXc");
    EXPECT_EQ(b.Encoding(), kEncodingMacRoman);
    EXPECT_NE(a.Storage(), b.Storage());

    stringStorage* own = b.Storage();
    *b.MutableChar(0) = 'Y';
    EXPECT_EQ(b.Storage(), own) << "a storage held once is written in place";
}

TEST(String, MutableCharOutOfRangeIsReportedAndHarmless)
{
    AssertRecorder recorder;
    // Valid positions in "ab" are 0 and 1. Writes at 2 and -1 are reported and must land outside
    // the text.
    string s("ab");
    *s.MutableChar(2) = 'Z';
    *s.MutableChar(-1) = 'Z';
    string empty;
    *empty.MutableChar(0) = 'Z';
    *empty.MutableChar(3) = 'Z';
    EXPECT_EQ(Bytes(s), "ab");
    // Four writes leave three reports: position 0 of an empty string is accepted silently, and
    // only position 3 is reported.
    EXPECT_EQ(recorder.Take(), (std::vector<std::string>{"not (pos < 0 || pos >= Length())",
                                                         "not (pos < 0 || pos >= Length())", "not pos"}));
}

TEST(String, SetEncodingRelabelsEveryHolder)
{
    string a("text");
    // The label belongs to the shared storage, not to the handle. Setting it makes no copy, so a
    // sees the new label too.
    string b = a;
    b.SetEncoding(kEncodingMacRoman);
    EXPECT_EQ(a.Encoding(), kEncodingMacRoman);
    // An empty string has no storage to label, so the call leaves it ASCII.
    string empty;
    empty.SetEncoding(kEncodingUTF8);
    EXPECT_EQ(empty.Encoding(), kEncodingASCII);
}

TEST(String, WStringOnlyForUTF16)
{
    AssertRecorder recorder;
    string s("abc");
    // Text in another encoding is not converted on demand: the call is reported and gives an empty
    // view.
    EXPECT_EQ(s.WString()[0], 0);
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"0"});
    string u = ConvertEncoding(s, kEncodingUTF16);
    EXPECT_EQ(std::u16string(u.WString()), u"abc");
    // Taking the reports also clears them, so this sees only what came after the first Take.
    EXPECT_TRUE(recorder.Take().empty());
}

TEST(String, ConcatenationLabels)
{
    struct Case {
        uint32_t left;
        char c;
        uint32_t expected;
    };
    // Adding one char keeps the label as long as the byte fits it. A byte above 127 does not fit
    // ASCII, and a single byte is no whole UTF-16 unit, so both of these end as unknown.
    for (Case k : {Case{kEncodingASCII, char(0xE9), kEncodingUnknown}, Case{kEncodingMacRoman, 'd', kEncodingMacRoman},
                   Case{kEncodingASCII, 'd', kEncodingASCII}, Case{kEncodingUTF8, 'd', kEncodingUTF8},
                   Case{kEncodingUTF16, 'd', kEncodingUnknown}}) {
        string r = Labelled("ab", k.left) + k.c;
        EXPECT_EQ(Bytes(r), std::string("ab") + k.c);
        EXPECT_EQ(r.Encoding(), k.expected) << std::hex << k.left;
    }
    EXPECT_EQ((string() + 'x').Encoding(), kEncodingASCII);

    string roman = Labelled("ab", kEncodingMacRoman);
    string ascii = Labelled("ab", kEncodingASCII);
    // Mac Roman contains ASCII, so the result takes the wider label in either order.
    EXPECT_EQ((roman + ascii).Encoding(), kEncodingMacRoman);
    EXPECT_EQ((ascii + roman).Encoding(), kEncodingMacRoman);
    // With an empty operand the other one is returned as it is, sharing its storage.
    EXPECT_EQ((roman + string()).Storage(), roman.Storage());
    EXPECT_EQ((string() + roman).Storage(), roman.Storage());
}

TEST(String, ConcatenationConvertsDifferentEncodings)
{
    string roman = Labelled("caf\x8E", kEncodingMacRoman);  // é in Mac Roman
    string utf8 = Labelled(" ok", kEncodingUTF8);
    // The Mac Roman side is converted: 8E becomes the two bytes C3 A9, so 4 bytes grow to 5 before
    // the 3 of " ok" follow.
    string joined = roman + utf8;
    EXPECT_EQ(joined.Encoding(), kEncodingUTF8);
    EXPECT_EQ(Bytes(joined), "caf\xC3\xA9 ok");

    // Without a common label the bytes are joined as they are.
    string unknown = Labelled("\xFF", kEncodingUnknown);
    string greek = Labelled("\xE1", 0x6);
    string raw = unknown + greek;
    EXPECT_EQ(Bytes(raw), "\xFF\xE1");
    EXPECT_EQ(raw.Encoding(), kEncodingUnknown);
}

TEST(String, AppendRules)
{
    string s;
    // Plain C text appended to nil gets the unknown label, whereas text that already has a label
    // keeps it, as the ASCII string below does.
    s += "a";
    EXPECT_EQ(s.Encoding(), kEncodingUnknown);
    string ascii("x");
    ascii += "a";
    EXPECT_EQ(Bytes(ascii), "xa");
    EXPECT_EQ(ascii.Encoding(), kEncodingASCII);

    string left;
    // Appending a labelled string to nil takes over its label.
    left += Labelled("r", kEncodingMacRoman);
    EXPECT_EQ(left.Encoding(), kEncodingMacRoman);

    string roman = Labelled("\x8E", kEncodingMacRoman);
    // The text already there is converted, not only the part that is added: 8E becomes C3 A9
    // before the "!" follows.
    roman += Labelled("!", kEncodingUTF8);
    EXPECT_EQ(roman.Encoding(), kEncodingUTF8);
    EXPECT_EQ(Bytes(roman), "\xC3\xA9!");

    string self("ab");
    // Source and target are one storage, so the length to copy must be fixed before the text
    // grows.
    self += self;
    EXPECT_EQ(Bytes(self), "abab");
    // The pointer looks into the storage that is about to grow. If that moves, the old bytes must
    // stay readable until they are copied; "abab" plus "bab" gives "ababbab".
    self += self.CString() + 1;  // text from inside its own storage
    EXPECT_EQ(Bytes(self), "ababbab");
}

TEST(String, AppendInALoopGrowsInPlaceAndLeavesSharersAlone)
{
    string s("start");
    string snapshot = s;
    std::string expected = "start";
    for (int i = 0; i < 2000; ++i) {
        s += "0123456789";
        expected += "0123456789";
        // Shares the storage after eleven appends, at 5 + 110 characters. The appends that follow
        // must leave that text alone, so the next one cannot write in place.
        if (i == 10) snapshot = s;
    }
    EXPECT_EQ(Bytes(s), expected);
    EXPECT_EQ(Bytes(snapshot), expected.substr(0, 5 + 110));
    stringStorage* st = s.Storage();
    // The recorded size stays exact after growing: 20005 characters and a buffer size of 20010.
    // Room kept for later appends must not show here.
    EXPECT_EQ(st->bufferSize, st->length + 5);
    EXPECT_EQ(st->buffer[0], 255);
    EXPECT_EQ(std::memcmp(st->buffer + 1 + st->length, "\0\0\0\0", 4), 0);
}

TEST(String, Substrings)
{
    string s = Labelled("abc", kEncodingMacRoman);
    EXPECT_EQ(left(s, 0).Storage(), nullptr);
    EXPECT_EQ(right(s, 0).Storage(), nullptr);
    // A result that covers the whole text is the same storage, even when more characters were
    // asked for than exist.
    EXPECT_EQ(left(s, 99).Storage(), s.Storage());
    EXPECT_EQ(right(s, 3).Storage(), s.Storage());
    EXPECT_EQ(mid(s, 0).Storage(), s.Storage());
    EXPECT_EQ(mid(s, 0, 3).Storage(), s.Storage());

    struct Case {
        string result;
        const char* expected;
    };
    // A range that starts before the text is clipped, not moved. A start of -2 with length 3
    // covers -2, -1 and 0, so only "a" is left, while -3 with length 3 ends before the text and
    // gives nothing.
    for (const Case& c : {Case{left(s, 2), "ab"}, Case{right(s, 2), "bc"}, Case{mid(s, 1), "bc"},
                          Case{mid(s, -4), "abc"}, Case{mid(s, 5), ""}, Case{mid(s, -2, 3), "a"},
                          Case{mid(s, 1, 1), "b"}, Case{mid(s, 1, 10), "bc"}, Case{mid(s, 3, 1), ""},
                          Case{mid(s, -3, 3), ""}, Case{left(s, -1), ""}}) {
        EXPECT_EQ(Bytes(c.result), c.expected);
        if (c.result.Length()) {
            EXPECT_EQ(c.result.Encoding(), kEncodingMacRoman);
        }
    }
}

TEST(String, Trimming)
{
    string s = Labelled(" \tab \t", kEncodingMacRoman);
    EXPECT_EQ(Bytes(trim(s)), "ab");
    EXPECT_EQ(trim(s).Encoding(), kEncodingMacRoman);
    EXPECT_EQ(Bytes(ltrim(s)), "ab \t");
    EXPECT_EQ(Bytes(rtrim(s)), " \tab");
    // Text of blanks alone trims to nil, and text with nothing to trim comes back as the same
    // storage.
    EXPECT_EQ(trim(string("  ")).Storage(), nullptr);
    string clean("ab");
    EXPECT_EQ(trim(clean).Storage(), clean.Storage());
}

TEST(String, ComparisonIgnoresCaseOnlyWhereAsked)
{
    string upper("ABC");
    string lower("abc");
    EXPECT_TRUE(upper == lower);
    EXPECT_EQ(upper.Compare(lower), 0);
    // With case the bytes decide: "A" is 65 and "a" is 97, so the upper-case text sorts first.
    EXPECT_LT(upper.CompareWithCase(lower), 0);
    EXPECT_TRUE(upper == "abc");
    EXPECT_FALSE(upper != "aBc");
    EXPECT_EQ(upper.CompareWithCase("ABC"), 0);
    EXPECT_LT(string("ab").Compare(string("abc")), 0);
    EXPECT_GT(string("b").Compare(string("ABC")), 0);
    EXPECT_EQ(string().Compare(string()), 0);
    EXPECT_LT(string().Compare(string("a")), 0);

    // Same bytes labelled MacRoman and ASCII are equal without conversion.
    EXPECT_TRUE(Labelled("same", kEncodingMacRoman) == Labelled("same", kEncodingASCII));
    // Different labels are compared in one encoding.
    EXPECT_EQ(Labelled("caf\x8E", kEncodingMacRoman).CompareWithCase(Labelled("caf\xC3\xA9", kEncodingUTF8)), 0);
}

TEST(String, ContainsOnlyASCII)
{
    EXPECT_TRUE(string().ContainsOnlyASCII());
    EXPECT_TRUE(string("plain").ContainsOnlyASCII());
    // The UTF-16 label alone rules the text out, although its one byte is below 128. The same byte
    // labelled kEncodingUTF16LE still passes.
    EXPECT_FALSE(Labelled("A", kEncodingUTF16).ContainsOnlyASCII());
    EXPECT_TRUE(Labelled("A", kEncodingUTF16LE).ContainsOnlyASCII());
    EXPECT_FALSE(Labelled("caf\xC3\xA9", kEncodingUTF8).ContainsOnlyASCII());
    // Every alignment and length around the 16-byte blocks.
    std::string text(80, 'a');
    // The start shortens the text from 80 bytes to 64, and the one high byte moves through it in
    // steps of 7. It therefore meets many offsets within a block as well as the bytes after the
    // last full block.
    for (size_t start = 0; start < 17; ++start) {
        for (size_t high = start; high < text.size(); high += 7) {
            std::string t = text;
            t[high] = char(0x80);
            string s = string::FromBytes(t.data() + start, t.size() - start, kEncodingMacRoman);
            EXPECT_FALSE(s.ContainsOnlyASCII()) << start << " " << high;
        }
        EXPECT_TRUE(string::FromBytes(text.data() + start, text.size() - start, 0).ContainsOnlyASCII());
    }
}

TEST(String, UnicodeChar)
{
    EXPECT_EQ(Bytes(UnicodeChar(0x20AC, kEncodingUTF8)), "\xE2\x82\xAC");
    EXPECT_EQ(UnicodeChar(0x20AC, kEncodingUTF8).Encoding(), kEncodingUTF8);
    string utf16 = UnicodeChar(0x20AC, kEncodingUTF16);
    EXPECT_EQ(Bytes(utf16), "\xAC\x20");  // one unit in host order
    EXPECT_EQ(utf16.Encoding(), kEncodingUTF16);
    // A code point above FFFF takes a surrogate pair, two units or 4 bytes.
    EXPECT_EQ(UnicodeChar(0x1F600, kEncodingUTF16).Length(), 4);
    // The code point is mapped to the target encoding: E9 in Unicode is 8E in Mac Roman.
    string roman = UnicodeChar(0xE9, kEncodingMacRoman);
    EXPECT_EQ(Bytes(roman), "\x8E");
    EXPECT_EQ(roman.Encoding(), kEncodingMacRoman);
}

TEST(String, UTFViews)
{
    string unknown = Labelled("caf\x8E", kEncodingUnknown);
    // Text of unknown encoding is handed back as it is, without a guess at its encoding or a new
    // label.
    EXPECT_EQ(unknown.GetUTF8String().Storage(), unknown.Storage());
    EXPECT_EQ(unknown.GetUTF8String().Encoding(), kEncodingUnknown);

    // Unlike the UTF-8 view, this one has to convert and so must assume an encoding. The result is
    // a new string, and the source keeps its unknown label.
    string utf16 = unknown.GetUTF16String();
    EXPECT_EQ(utf16.Encoding(), kEncodingUTF16);
    EXPECT_EQ(std::u16string(utf16.WString()), u"caf\u00E9") << "read in the system encoding, Mac Roman";
    EXPECT_EQ(unknown.Encoding(), kEncodingUnknown);

    string utf8 = Labelled("x", kEncodingUTF8);
    EXPECT_EQ(utf8.GetUTF8String().Storage(), utf8.Storage());
    EXPECT_EQ(Bytes(Labelled("caf\x8E", kEncodingMacRoman).GetUTF8String()), "caf\xC3\xA9");
}

} // namespace
