/*
 * Tests how strings are brought from one encoding to another, from choosing a common encoding to
 * the conversion itself. ConvertEncoding first tries shortcuts and a cached result, then the
 * system converter, and falls back to iconv for pairs the converter does not know; ConvertTextUnix
 * enters the iconv path directly. The two paths replace bad input differently, so each has its own
 * expectations. Two exhaustive tests then run plain text through every pair of converter encodings
 * and through every iconv name.
 */
#include "text/TextEncoding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/AssertRecorder.h"
#include "platform/encoding/TextEncodingConverter.h"

namespace enc = platform::encoding;

namespace {

constexpr uint32_t kLatin1 = 0x201;
constexpr uint32_t kMacGreek = 0x6;
constexpr uint32_t kJohab = 0x510;

// Copies by length, so the zero bytes of UTF-16 text survive where a plain C string would end at
// the first one.
std::string Bytes(const string& s) { return std::string(s.CString(), size_t(s.Length())); }

// Only attaches a label: the bytes are taken as they are, which lets a test build malformed or
// deliberately mislabelled text.
string Labelled(const std::string& bytes, uint32_t encoding)
{
    return string::FromBytes(bytes.data(), bytes.size(), encoding);
}

// Every encoding value the system converter stands in for.
std::vector<uint32_t> ConverterEncodings()
{
    std::vector<uint32_t> all;
    // The block 0x100 to 0x1FF is left out because Unicode is added below, once for each of eight
    // format values.
    for (uint32_t base = 0; base <= 0xFFFF; ++base)
        if (base < 0x100 || base > 0x1FF)
            if (enc::ConverterNameOfEncoding(base)) all.push_back(base);
    for (uint32_t format = 0; format < 8; ++format) all.push_back(enc::CreateTextEncoding(0x100, 0, format));
    return all;
}

// Each row gives the answer without and with promotion. ASCII yields to Mac Roman or UTF-8 at
// once, because its bytes mean the same there. Pairs that would need a real conversion are unknown
// until promotion is allowed, and then go to a Unicode encoding: Mac Roman with Latin-1 becomes
// UTF-8. An unknown side stays unknown either way.
TEST(Encoding, CommonEncodingRules)
{
    struct Case {
        uint32_t a, b, common, promoted;
    };
    const uint32_t U = kEncodingUnknown;
    for (Case c : {Case{kEncodingASCII, kEncodingMacRoman, kEncodingMacRoman, kEncodingMacRoman},
                   Case{kEncodingMacRoman, kEncodingASCII, kEncodingMacRoman, kEncodingMacRoman},
                   Case{kEncodingUTF8, kEncodingASCII, kEncodingUTF8, kEncodingUTF8},
                   Case{kEncodingASCII, kEncodingUTF8, kEncodingUTF8, kEncodingUTF8},
                   Case{kEncodingASCII, kEncodingUTF16, U, kEncodingUTF16},
                   Case{kEncodingUTF16, kEncodingASCII, U, kEncodingUTF16},
                   Case{kEncodingMacRoman, kEncodingUTF8, U, kEncodingUTF8},
                   Case{kEncodingUTF16, kEncodingUTF8, U, kEncodingUTF8},
                   Case{kEncodingASCII, kEncodingUTF16BE, kEncodingUTF16BE, kEncodingUTF16BE},
                   Case{kEncodingASCII, U, U, U}, Case{U, kEncodingASCII, U, U},
                   Case{kEncodingMacRoman, kLatin1, U, kEncodingUTF8},
                   Case{kEncodingMacRoman, kEncodingMacRoman, kEncodingMacRoman, kEncodingMacRoman}}) {
        EXPECT_EQ(CommonEncoding(c.a, c.b, false), c.common) << std::hex << c.a << " " << c.b;
        EXPECT_EQ(CommonEncoding(c.a, c.b, true), c.promoted) << std::hex << c.a << " " << c.b;
    }
}

TEST(Encoding, ConvertToSameEncoding)
{
    {
        string a = Labelled("abc", kEncodingASCII);
        string b = Labelled("\x8E", kEncodingMacRoman);
        // Remembers the storage to show that ASCII beside Mac Roman needs no new bytes; the common
        // encoding is only reported.
        stringStorage* before = a.Storage();
        EXPECT_EQ(ConvertToSameEncoding(&a, &b), kEncodingMacRoman);
        EXPECT_EQ(a.Storage(), before) << "nothing converted";
    }
    {
        string a = Labelled("\x8E", kEncodingMacRoman);
        string b = Labelled(std::string("x\0", 2), kEncodingUTF16);
        // Promotion changes just the side that differs: 8E, é in Mac Roman, becomes the unit E9
        // 00.
        EXPECT_EQ(ConvertToSameEncoding(&a, &b), kEncodingUTF16);
        EXPECT_EQ(a.Encoding(), kEncodingUTF16);
        EXPECT_EQ(Bytes(a), std::string("\xE9\0", 2));
    }
    {
        string a = Labelled("\xE9", kLatin1);
        string b = Labelled("x", kEncodingUTF8);
        EXPECT_EQ(ConvertToSameEncoding(&a, &b), kEncodingUTF8);
        EXPECT_EQ(Bytes(a), "\xC3\xA9");
    }
    {
        // An empty string has no say, so the other string's encoding wins from either side, and
        // two empty strings settle on ASCII. A string of unknown encoding does count and makes the
        // result unknown.
        string empty;
        string b = Labelled("x", kMacGreek);
        EXPECT_EQ(ConvertToSameEncoding(&empty, &b), kMacGreek);
        EXPECT_EQ(ConvertToSameEncoding(&b, &empty), kMacGreek);
        string other;
        EXPECT_EQ(ConvertToSameEncoding(&empty, &other), kEncodingASCII);
        string unknown = Labelled("y", kEncodingUnknown);
        EXPECT_EQ(ConvertToSameEncoding(&b, &unknown), kEncodingUnknown);
    }
    {
        // A null argument raises one assertion and gives the unknown encoding; the recorder
        // collects the message so that it can be compared.
        AssertRecorder recorder;
        string a("x");
        EXPECT_EQ(ConvertToSameEncoding(&a, nullptr), kEncodingUnknown);
        EXPECT_EQ(recorder.Take(), std::vector<std::string>{"s1 and s2"});
    }
}

TEST(Encoding, ConvertEncodingShortcutsAndCache)
{
    string ascii = Labelled("plain", kEncodingASCII);
    // ASCII bytes are valid Latin-1, so only the label differs. The label belongs to the storage,
    // so the result needs its own copy; changing it in place would relabel the source as well.
    string latin = ConvertEncoding(ascii, kLatin1);
    EXPECT_EQ(Bytes(latin), "plain");
    EXPECT_EQ(latin.Encoding(), kLatin1);
    EXPECT_NE(latin.Storage(), ascii.Storage());
    EXPECT_EQ(ascii.Encoding(), kEncodingASCII) << "the source is never changed";

    string utf16 = ConvertEncoding(ascii, kEncodingUTF16);
    EXPECT_EQ(Bytes(utf16), std::string("p\0l\0a\0i\0n\0", 10));
    // Asking twice must return the very same storage, which shows that the second call did not
    // convert again.
    EXPECT_EQ(ConvertEncoding(ascii, kEncodingUTF16).Storage(), utf16.Storage()) << "cached";

    // No conversion is due when the target equals the source or when either side is unknown. The
    // source storage comes back as it is, so the result may carry another label than the one asked
    // for.
    EXPECT_EQ(ConvertEncoding(ascii, kEncodingASCII).Storage(), ascii.Storage());
    EXPECT_EQ(ConvertEncoding(ascii, kEncodingUnknown).Storage(), ascii.Storage());
    string unknown = Labelled("u", kEncodingUnknown);
    EXPECT_EQ(ConvertEncoding(unknown, kEncodingUTF8).Storage(), unknown.Storage());
    EXPECT_EQ(ConvertEncoding(string(), kEncodingUTF8).Storage(), nullptr);

    // EBCDIC does not read plain ASCII the same: it is converted, not relabelled.
    EXPECT_EQ(Bytes(ConvertEncoding(Labelled("A", kEncodingASCII), 0xC01)), "\xC1");
}

TEST(Encoding, CacheNeverReturnsAStaleResult)
{
    // Each step converts to the same target right after the source has changed, so a cache that
    // looked only at the storage and the target would give the earlier answer. 8E is é in Mac
    // Roman but the control character U+008E in Latin-1, hence C2 8E the second time.
    string s = Labelled("\x8E", kEncodingMacRoman);
    EXPECT_EQ(Bytes(ConvertEncoding(s, kEncodingUTF8)), "\xC3\xA9");

    // Relabelled in place: the same storage now means something else.
    s.SetEncoding(kLatin1);
    EXPECT_EQ(Bytes(ConvertEncoding(s, kEncodingUTF8)), "\xC2\x8E");

    // Written through: the cached storage is shared, so the write copies it.
    *s.MutableChar(0) = '\xE9';
    EXPECT_EQ(Bytes(ConvertEncoding(s, kEncodingUTF8)), "\xC3\xA9");

    // A failed conversion to one target is not the answer for another.
    string roman = Labelled("r", kEncodingMacRoman);
    // The failure leaves an empty result behind for this source. The next call must notice that
    // the target differs and convert afresh.
    EXPECT_EQ(ConvertEncoding(roman, 0x7777).Length(), 0);
    EXPECT_EQ(Bytes(ConvertEncoding(roman, kEncodingASCII)), "r");
}

// What a target cannot hold becomes one question mark, and an invalid byte going to UTF-16 becomes
// U+FFFD, stored as FD FF. A sequence cut off at the end counts once: E2 82 gives a single mark,
// where the iconv path gives two.
TEST(Encoding, SubstitutesWhatTheTargetCannotHold)
{
    string euro = Labelled("a\xE2\x82\xAC" "b", kEncodingUTF8);
    EXPECT_EQ(Bytes(ConvertEncoding(euro, kLatin1)), "a?b");
    string invalid = Labelled("a\xFF" "b", kEncodingUTF8);
    EXPECT_EQ(Bytes(ConvertEncoding(invalid, kEncodingUTF16)), std::string("a\0\xFD\xFF" "b\0", 6));
    string truncated = Labelled("ab\xE2\x82", kEncodingUTF8);
    EXPECT_EQ(Bytes(ConvertEncoding(truncated, kEncodingMacRoman)), "ab?");
}

TEST(Encoding, LongTextCrossesConverterChunks)
{
    // The repeating unit is three bytes long, so a chunk can end between C3 and A9. The converter
    // must carry the half character over into the next chunk; otherwise é would come out as
    // replacements. Going back to UTF-8 repeats the check with text that grows from 6000 to 9000
    // bytes.
    std::string utf8;
    std::string roman;
    for (int i = 0; i < 3000; ++i) {
        utf8 += "x\xC3\xA9";
        roman += "x\x8E";
    }
    string converted = ConvertEncoding(Labelled(utf8, kEncodingUTF8), kEncodingMacRoman);
    EXPECT_EQ(Bytes(converted), roman);
    EXPECT_EQ(Bytes(ConvertEncoding(converted, kEncodingUTF8)), utf8);
}

TEST(Encoding, StatefulTargetEndsInItsInitialState)
{
    string japanese = Labelled("\xE6\x97\xA5", kEncodingUTF8);  // U+65E5
    const std::string jis = Bytes(ConvertEncoding(japanese, 0x820));
    // ESC $ B switches to two-byte characters, 46 7C is the character, and ESC ( B switches back.
    // Without that last part, ASCII appended later would be read as pairs of bytes.
    EXPECT_EQ(jis, "\x1B$B\x46\x7C\x1B(B");
}

TEST(Encoding, IconvPath)
{
    auto unix = [](const std::string& bytes, uint32_t from, uint32_t to) {
        string src = Labelled(bytes, from);
        // Adopt takes over the reference that ConvertTextUnix returns, so the string releases it.
        // A null result simply becomes an empty string.
        return string::Adopt(ConvertTextUnix(src.Storage(), from, to));
    };
    EXPECT_EQ(Bytes(unix("a\xFF" "b", kEncodingUTF8, kEncodingMacRoman)), "a?b");
    // Here each byte that cannot be converted is skipped and marked by itself, so the two bytes of
    // the cut-off sequence give two marks.
    EXPECT_EQ(Bytes(unix("ab\xE2\x82", kEncodingUTF8, kEncodingMacRoman)), "ab??");
    EXPECT_EQ(unix("ab\xE2\x82", kEncodingUTF8, kEncodingMacRoman).Encoding(), kEncodingMacRoman);
    // The replacement is written in the target's form, with no byte-order mark.
    EXPECT_EQ(Bytes(unix("\xFF" "a", kEncodingUTF8, kEncodingUTF16)), std::string("?\0a\0", 4));
    EXPECT_EQ(Bytes(unix("\xFF", kEncodingUTF8, kEncodingUTF16BE)), std::string("\0?", 2));
    // An odd trailing byte of UTF-16 is one skipped unit.
    EXPECT_EQ(Bytes(unix(std::string("a\0b", 3), kEncodingUTF16, kEncodingUTF8)), "a?");
    // Flushed at the end: a stateful target returns to ASCII.
    EXPECT_EQ(Bytes(unix("\xE6\x97\xA5", kEncodingUTF8, 0x820)), "\x1B$B\x46\x7C\x1B(B");
    EXPECT_EQ(Bytes(unix("\xC3\xA9", kEncodingUTF8, 0xA02)), "??") << "KOI8-R has no e acute: one mark per byte";
    EXPECT_EQ(unix("x", kEncodingUTF8, 0x7777).Storage(), nullptr);
    EXPECT_EQ(ConvertTextUnix(nullptr, kEncodingUTF8, kEncodingMacRoman), nullptr);

    // A null name marks an encoding that must have no iconv name. The Unicode names state their
    // byte order, which is what keeps iconv from writing a byte-order mark.
    struct Name {
        uint32_t encoding;
        const char* name;
    };
    for (Name n : {Name{0x502, "CP1251"}, Name{0x500, "CP1252"}, Name{0x20A, nullptr}, Name{0x100, "UTF-16LE"},
                   Name{0x0C000100, "UTF-32LE"}, Name{0xA02, "KOI8-R"}, Name{0xFFFF, "MAC"}}) {
        const char* name = GetCodeNameFromEncoding(n.encoding);
        if (n.name)
            EXPECT_STREQ(name, n.name);
        else
            EXPECT_EQ(name, nullptr);
    }
}

TEST(Encoding, IconvWhenTheConverterHasNoPair)
{
    // Johab is known to iconv only.
    enc::TECObjectRef converter = nullptr;
    // Proves that the converter really refuses this pair, so the conversions below can only
    // succeed through the fallback to iconv.
    EXPECT_EQ(enc::TECCreateConverter(&converter, kJohab, kEncodingUTF8), enc::kTextUnsupportedEncodingErr);
    EXPECT_EQ(converter, nullptr);
    string hangul = Labelled("\xEA\xB0\x80", kEncodingUTF8);  // U+AC00
    string johab = ConvertEncoding(hangul, kJohab);
    EXPECT_EQ(Bytes(johab), "\x88\x61");
    EXPECT_EQ(Bytes(ConvertEncoding(johab, kEncodingUTF8)), "\xEA\xB0\x80");
    // A pair that neither knows gives the empty string.
    EXPECT_EQ(ConvertEncoding(johab, kMacGreek).Length(), 0);
}

TEST(Encoding, EveryPairOfConverterEncodingsConverts)
{
    const std::string text = "Hello, world 123.";
    const std::vector<uint32_t> all = ConverterEncodings();
    // Guards against an almost empty list, with which the loops below would pass without testing
    // much. More than 70 encodings mean over 5000 pairs.
    ASSERT_GT(all.size(), 70u);
    std::vector<string> samples;
    for (uint32_t e : all) {
        enc::TECObjectRef converter = nullptr;
        ASSERT_EQ(enc::TECCreateConverter(&converter, kEncodingUTF8, e), enc::noErr) << std::hex << e;
        enc::TECDisposeConverter(converter);
        // Each sample is made once from UTF-8 and then serves as the source for a whole row of
        // pairs. The checks here are fatal because a bad sample would fail every pair built on it.
        samples.push_back(ConvertEncoding(Labelled(text, kEncodingUTF8), e));
        ASSERT_GT(samples.back().Length(), 0) << std::hex << e;
    }
    for (size_t i = 0; i < all.size(); ++i) {
        for (size_t j = 0; j < all.size(); ++j) {
            string converted = ConvertEncoding(samples[i], all[j]);
            ASSERT_EQ(converted.Encoding(), all[j]) << std::hex << all[i] << " -> " << all[j];
            // Returning to UTF-8 makes one expected text serve for all targets. The text is plain
            // ASCII, so every encoding can hold it and no replacement is involved.
            EXPECT_EQ(Bytes(converted.GetUTF8String()), text) << std::hex << all[i] << " -> " << all[j];
        }
    }
}

TEST(Encoding, EveryIconvNameWorksBothWays)
{
    const std::string text = "Text 42";
    for (uint32_t e = 0; e <= 0xFFFF; ++e) {
        // Walks all 16-bit values and keeps those with an iconv name. The unknown encoding is
        // skipped even if it has a name, since it stands for no particular text.
        if (!GetCodeNameFromEncoding(e) || e == kEncodingUnknown) continue;
        string src = Labelled(text, kEncodingUTF8);
        string there = string::Adopt(ConvertTextUnix(src.Storage(), kEncodingUTF8, e));
        ASSERT_GT(there.Length(), 0) << std::hex << e;
        string back = string::Adopt(ConvertTextUnix(there.Storage(), e, kEncodingUTF8));
        EXPECT_EQ(Bytes(back), text) << std::hex << e;
        // Johab reaches every encoding iconv knows.
        string johab = string::Adopt(ConvertTextUnix(there.Storage(), e, kJohab));
        // Johab keeps ASCII as single bytes, so the result can be compared with the text directly.
        EXPECT_EQ(Bytes(johab), text) << std::hex << e;
    }
}

TEST(Encoding, SwappedUnitsAndFonts)
{
    string swapped = ConvertUsc2ByteSwapped(Labelled("abcde", kEncodingUTF16).Storage());
    // Bytes are exchanged in pairs, ab to ba and cd to dc, and an odd last byte stays where it is.
    // The result is labelled unknown because the old label no longer fits the bytes.
    EXPECT_EQ(Bytes(swapped), "badce");
    EXPECT_EQ(swapped.Encoding(), kEncodingUnknown);
    EXPECT_EQ(ConvertUsc2ByteSwapped(nullptr).Storage(), nullptr);

    struct Font {
        const char* name;
        uint32_t encoding;
    };
    // Names match without regard to case. "SmallSystemX" shows that a longer name beginning with
    // SmallSystem is accepted, while the shorter "Small" is not; a font nobody knows gives the
    // unknown encoding.
    for (Font f : {Font{"SmallSystemX", kEncodingMacRoman}, Font{"smallsystem", kEncodingMacRoman},
                   Font{"Small", kEncodingUnknown}, Font{"Geneva", kEncodingMacRoman}, Font{"symbol", 0x21},
                   Font{"System", kEncodingMacRoman}, Font{"NoSuchFont", kEncodingUnknown}}) {
        EXPECT_EQ(GetEncodingFromFont(string(f.name)), f.encoding) << f.name;
    }
    EXPECT_EQ(GetSystemEncoding(), kEncodingMacRoman);
    EXPECT_EQ(GetKeyboardEncoding(), kEncodingMacRoman);
    EXPECT_EQ(Bytes(ConvertToSystemEncoding(Labelled("\xC3\xA9", kEncodingUTF8))), "\x8E");
}

} // namespace
