// The TextEncoding and TextConverter classes, the encoding global functions,
// GuessJapaneseEncoding and the Encodings catalogue.
#include <ombrix/textencodings.h>

#include <gtest/gtest.h>

#include <string>

#include "TextClassesSupport.h"
#include "TextInEncodings.h"
#include "core/classes/ObjectDefinition.h"

using namespace texttest;

namespace {

// SetUp runs before each test, but a static inside RegisterTextClasses makes the registration
// happen on the first call only, so a test can also be run alone.
class TextEncodingObjects : public testing::Test {
protected:
    void SetUp() override { RegisterTextClasses(); }
};

// A nil object reads as kEncodingUnknown, so a failed lookup shows up as a wrong code in the
// comparison.
uint32_t CodeOf(const ObjectRef& o) { return GetEncodingFromTEObject(o.get()); }

std::string NameOf(const ObjectRef& o) { return Bytes(Take(textEncodingInternetName(o.get(), 0))); }

TEST_F(TextEncodingObjects, EncodingOfStringsIsSharedPerLabel)
{
    // A null string is an empty text and counts as ASCII.
    ObjectRef ascii(StringGetEncoding(nullptr));
    ASSERT_TRUE(ascii);
    EXPECT_EQ(CodeOf(ascii), kEncodingASCII);
    ObjectRef again(StringGetEncoding(string("abc").Storage()));
    // Both references are still held here, so equal pointers cannot come from a released object
    // whose address was reused.
    EXPECT_EQ(again.get(), ascii.get()) << "two calls for one label give the same object";

    ObjectRef utf8(StringGetEncoding(In("é", kEncodingUTF8).Storage()));
    EXPECT_EQ(CodeOf(utf8), kEncodingUTF8);
    ObjectRef fromCode(EncodingsGetFromCode(kEncodingUTF8));
    EXPECT_EQ(fromCode.get(), utf8.get());

    EXPECT_EQ(StringGetEncoding(Labelled("x", kEncodingUnknown).Storage()), nullptr);
    EXPECT_EQ(EncodingsGetFromCode(kEncodingUnknown), nullptr);
    EXPECT_EQ(GetEncodingFromTEObject(nullptr), kEncodingUnknown);
}

TEST_F(TextEncodingObjects, DefineAndConvertEncoding)
{
    const string text = In("café", kEncodingUTF8);
    // The arguments are base, variant and format. Base 0x100 with format 2 is UTF-8, as the
    // comparisons with kEncodingUTF8 elsewhere show.
    ObjectRef macRoman(getTextEncoding(0, 0, 0));
    ObjectRef utf8(getTextEncoding(0x100, 0, 2));

    const string defined = Take(StringSetEncoding(text.Storage(), macRoman.get()));
    EXPECT_EQ(defined.Encoding(), kMacRoman);
    EXPECT_EQ(Bytes(defined), Bytes(text)) << "relabelled, not converted";
    EXPECT_EQ(text.Encoding(), kEncodingUTF8) << "the source keeps its label";
    // Nil means different things to the two functions: here it sets the unknown label, while
    // StringConvertEncoding returns the text untouched.
    const string unknown = Take(StringSetEncoding(text.Storage(), nullptr));
    EXPECT_EQ(unknown.Encoding(), kEncodingUnknown);
    // When the label already matches, the source's own storage comes back with a reference for the
    // caller, which is why it is unlocked by hand below.
    stringStorage* same = StringSetEncoding(text.Storage(), utf8.get());
    EXPECT_EQ(same, text.Storage());
    RuntimeUnlockString(same);

    const string converted = Take(StringConvertEncoding(text.Storage(), macRoman.get()));
    EXPECT_EQ(converted.Encoding(), kMacRoman);
    // Conversion rewrites the bytes: the two-byte C3 A9 of the UTF-8 text becomes the single Mac
    // Roman byte 8E.
    EXPECT_EQ(Bytes(converted), "caf\x8E");
    stringStorage* unchanged = StringConvertEncoding(text.Storage(), nullptr);
    EXPECT_EQ(unchanged, text.Storage()) << "a nil encoding leaves the text as it is";
    RuntimeUnlockString(unchanged);
    EXPECT_EQ(StringSetEncoding(nullptr, macRoman.get()), nullptr);
    EXPECT_EQ(StringConvertEncoding(nullptr, macRoman.get()), nullptr);
}

TEST_F(TextEncodingObjects, PartsOfTheEncodingValue)
{
    ObjectRef o(getTextEncoding(0x100, 3, 2));
    EXPECT_EQ(textEncodingBaseGetter(o.get(), 0), 0x100);
    EXPECT_EQ(textEncodingVariantGetter(o.get(), 0), 3);
    EXPECT_EQ(textEncodingFormatGetter(o.get(), 0), 2);
    // The code packs the three parts: format 2 shifted left by 26 is 0x08000000, variant 3 shifted
    // left by 16 is 0x00030000, and the base 0x100 fills the low bits, giving 0x08030100.
    EXPECT_EQ(intGetter(o.get(), offsetof(TextEncodingObject, mCode)), int32_t(0x08030100));
    // An object whose code is not valid answers its separate fields.
    o.encoding()->mCodeValid = 0;
    o.encoding()->mBase = 7;
    o.encoding()->mVariant = 8;
    o.encoding()->mFormat = 9;
    EXPECT_EQ(textEncodingBaseGetter(o.get(), 0), 7);
    EXPECT_EQ(textEncodingVariantGetter(o.get(), 0), 8);
    EXPECT_EQ(textEncodingFormatGetter(o.get(), 0), 9);
}

TEST_F(TextEncodingObjects, InternetNames)
{
    struct Case {
        const char* name;
        uint32_t code;
    };
    // The lookup ignores case, so both spellings of Shift_JIS reach 0xA01, and it accepts aliases:
    // latin1 and ISO-8859-1 share 0x201. An unknown or null name gives nil.
    const Case cases[] = {
        {"utf-8", kEncodingUTF8},     {"UTF-16", kEncodingUTF16}, {"ucs-4", kEncodingUTF32}, {"UTF-7", 0x04000100},
        {"Shift_JIS", 0xA01},         {"shift_jis", 0xA01},       {"ISO-8859-1", 0x201},     {"latin1", 0x201},
        {"macintosh", kMacRoman},     {"US-ASCII", kEncodingASCII}, {"windows-1252", 0x500}, {"EUC-JP", 0x920},
        {"UTF-16BE", kEncodingUTF16BE},
    };
    for (const Case& c : cases) {
        ObjectRef o(getInternetTextEncoding(string(c.name).Storage()));
        ASSERT_TRUE(o) << c.name;
        EXPECT_EQ(CodeOf(o), c.code) << c.name;
    }
    EXPECT_EQ(getInternetTextEncoding(string("no-such-encoding").Storage()), nullptr);
    EXPECT_EQ(getInternetTextEncoding(nullptr), nullptr);

    ObjectRef utf8(getTextEncoding(0x100, 0, 2));
    EXPECT_EQ(NameOf(utf8), "UTF-8");
    ObjectRef latin1(getTextEncoding(0x201, 0, 0));
    EXPECT_EQ(NameOf(latin1), "ISO-8859-1");
    EXPECT_EQ(Take(textEncodingInternetName(latin1.get(), 0)).Encoding(), kEncodingASCII);
    // Mac Celtic has no internet name of its own: the catalogue's name is the fallback.
    ObjectRef celtic(EncodingsGetter(41));
    ASSERT_TRUE(celtic);
    EXPECT_EQ(CodeOf(celtic), 0x27u);
    EXPECT_EQ(NameOf(celtic), "MacCeltic");
    // The same code as above, but made directly and not taken from the catalogue, so there is no
    // catalogue name to fall back on and the result is null.
    ObjectRef bare(getTextEncoding(0x27, 0, 0));
    EXPECT_EQ(textEncodingInternetName(bare.get(), 0), nullptr);
}

TEST_F(TextEncodingObjects, ChrMakesACharacterOfTheEncoding)
{
    struct Case {
        uint32_t base, format;
        int32_t codePoint;
        std::string bytes;
    };
    // Outside the Unicode base the code point is written high byte first without leading zero
    // bytes, so 0x8140 gives 81 40, yet 0 still gives one zero byte. In Unicode the format
    // decides: 0x1F600 less 0x10000 is 0xF600, which splits into D83D and DE00, stored low byte
    // first for format 0. Texts with zero bytes need the explicit length, or the literal would end
    // at the first zero.
    const Case cases[] = {
        {0xA01, 0, 0x8140, "\x81\x40"},
        {0xA01, 0, 0x41, "A"},
        {0x0, 0, 0, std::string(1, '\0')},
        {0x0, 0, 0x123456, "\x12\x34\x56"},
        {0x100, 2, 0x20AC, "\xE2\x82\xAC"},
        {0x100, 0, 0x20AC, "\xAC\x20"},
        {0x100, 0, 0x1F600, std::string("\x3D\xD8\x00\xDE", 4)},  // a surrogate pair, not a lone unit
        {0x100, 3, 0x1F600, std::string("\x00\xF6\x01\x00", 4)},
        {0x100, 4, 0x41, std::string("\x00\x41", 2)},
        {0x100, 7, 0x41, std::string("\x41\x00\x00\x00", 4)},
    };
    for (const Case& c : cases) {
        ObjectRef o(getTextEncoding(int32_t(c.base), 0, int32_t(c.format)));
        const string chr = Take(TextEncodingChr(o.get(), c.codePoint));
        EXPECT_EQ(Bytes(chr), c.bytes) << std::hex << c.base << " " << c.format << " " << c.codePoint;
        EXPECT_EQ(chr.Encoding(), CodeOf(o));
    }
    EXPECT_EQ(TextEncodingChr(nullptr, 65), nullptr);
}

TEST_F(TextEncodingObjects, EqualityAndValidData)
{
    ObjectRef a(getTextEncoding(0x201, 0, 0));
    ObjectRef b(getTextEncoding(0x201, 0, 0));
    ObjectRef c(getTextEncoding(0x202, 0, 0));
    // Objects from getTextEncoding are new on each call, unlike those from the cache, so code that
    // compares encodings must use TextEncodingEquals and not the pointers.
    EXPECT_NE(a.get(), b.get()) << "made objects are not shared";
    EXPECT_TRUE(TextEncodingEquals(a.get(), b.get()));
    EXPECT_FALSE(TextEncodingEquals(a.get(), c.get()));
    EXPECT_TRUE(TextEncodingEquals(nullptr, nullptr));
    EXPECT_FALSE(TextEncodingEquals(a.get(), nullptr));
    EXPECT_FALSE(TextEncodingEquals(nullptr, a.get()));

    ObjectRef utf8(getTextEncoding(0x100, 0, 2));
    EXPECT_TRUE(TextEncodingIsValidData(utf8.get(), In("日本", kEncodingUTF8).Storage()));
    // The lead byte C3 announces a continuation byte that the text does not have, so a sequence
    // cut off at the end counts as invalid.
    EXPECT_FALSE(TextEncodingIsValidData(utf8.get(), Labelled("a\xC3", kEncodingUTF8).Storage()));
    EXPECT_FALSE(TextEncodingIsValidData(utf8.get(), Labelled("\xFF\xFE", kEncodingUTF8).Storage()));
    EXPECT_TRUE(TextEncodingIsValidData(utf8.get(), nullptr));
    // Without an encoding there is nothing to check against, so even FF, which UTF-8 never uses,
    // passes.
    EXPECT_TRUE(TextEncodingIsValidData(nullptr, Labelled("\xFF", kEncodingUTF8).Storage()));
    ObjectRef celtic(getTextEncoding(0x27, 0, 0));
    EXPECT_FALSE(TextEncodingIsValidData(celtic.get(), string("abc").Storage())) << "no iconv name: never valid";
}

TEST_F(TextEncodingObjects, GuessJapaneseEncoding)
{
    struct Case {
        std::string bytes;
        uint32_t code;  // kEncodingUnknown: nil
    };
    // Bytes that fit both Shift_JIS (0xA01) and EUC-JP (0x920) decide nothing: B0 B0 gives nil
    // until 82 A0 follows, since 82 cannot begin a two-byte EUC-JP character. E0 50 can only be
    // Shift_JIS, because EUC-JP trail bytes start at A1, and E0 FD only EUC-JP, because Shift_JIS
    // trail bytes end at FC. A lone B0 is a whole half-width katakana in Shift_JIS but half a
    // character in EUC-JP.
    const Case cases[] = {
        {"abc\x1B$Bxyz", 0x820},       {"\x1B$@", 0x820},          {"\x1BK", 0x820},
        {"ab\x82\xA0", 0xA01},         {"\xB0\xF0", 0x920},        {"plain ascii", kEncodingUnknown},
        {"abc\xB0", 0xA01},            {"\xF5\xA1", 0x920},        {"\xE0\x50", 0xA01},
        {"\xE0\xFD", 0x920},           {"\xB0\xB0", kEncodingUnknown}, {"\xB0\xB0\x82\xA0", 0xA01},
        {"\x8E\xA1\xB0\xFE", 0x920},   {"\xB0\xE5\xFD", 0x920},    {"\xB0\xE5\x30", kEncodingUnknown},
        {"\xB0\xE5\x30\x85", 0xA01},
    };
    for (const Case& c : cases) {
        // The unknown label matters: a text that already carries an encoding gets that one back,
        // as the Shift-JIS "x" below does, though its bytes alone would give nil.
        ObjectRef o(guessJapaneseEncoding(Labelled(c.bytes, kEncodingUnknown).Storage()));
        if (c.code == kEncodingUnknown) {
            EXPECT_FALSE(o) << testing::PrintToString(c.bytes);
        } else {
            ASSERT_TRUE(o) << testing::PrintToString(c.bytes);
            EXPECT_EQ(CodeOf(o), c.code) << testing::PrintToString(c.bytes);
        }
    }
    ObjectRef labelled(guessJapaneseEncoding(In("x", kShiftJIS).Storage()));
    EXPECT_EQ(CodeOf(labelled), kShiftJIS);
    ObjectRef empty(guessJapaneseEncoding(nullptr));
    EXPECT_EQ(CodeOf(empty), kEncodingASCII);
}

TEST_F(TextEncodingObjects, Converters)
{
    ObjectRef macRoman(getTextEncoding(0, 0, 0));
    ObjectRef utf8(getTextEncoding(0x100, 0, 2));
    ObjectRef sameAsMacRoman(getTextEncoding(0, 0, 0));

    ObjectRef converter(getTextConverter(macRoman.get(), utf8.get()));
    ASSERT_TRUE(converter);
    // The bytes are taken as Mac Roman whatever the text's label.
    const string input = Labelled("caf\x8E", kEncodingUnknown);
    const string output = Take(textConverterConvert(converter.get(), input.Storage()));
    EXPECT_EQ(Bytes(output), "café");
    EXPECT_EQ(output.Encoding(), kEncodingUTF8);
    textConverterClear(converter.get());
    // A cleared converter can be used again and gives the same result for the same bytes.
    EXPECT_EQ(Bytes(Take(textConverterConvert(converter.get(), input.Storage()))), "café");
    EXPECT_EQ(textConverterConvert(converter.get(), nullptr), nullptr);

    // The two encodings are different objects with equal codes. Such a pair still yields a
    // converter, one that changes the label and leaves the bytes alone.
    ObjectRef relabel(getTextConverter(macRoman.get(), sameAsMacRoman.get()));
    ASSERT_TRUE(relabel);
    const string relabelled = Take(textConverterConvert(relabel.get(), input.Storage()));
    EXPECT_EQ(relabelled.Encoding(), kMacRoman);
    EXPECT_EQ(Bytes(relabelled), Bytes(input));
    const string already = In("x", kMacRoman);
    // Nothing has to change for a text that already has the target label, so its own storage is
    // returned with one more reference, released below.
    stringStorage* shared = textConverterConvert(relabel.get(), already.Storage());
    EXPECT_EQ(shared, already.Storage());
    RuntimeUnlockString(shared);

    ObjectRef celtic(getTextEncoding(0x27, 0, 0));
    EXPECT_EQ(getTextConverter(celtic.get(), utf8.get()), nullptr) << "a pair the system cannot convert";
    EXPECT_EQ(getTextConverter(nullptr, utf8.get()), nullptr);
    EXPECT_EQ(getTextConverter(utf8.get(), nullptr), nullptr);
}

TEST_F(TextEncodingObjects, TheEncodingsCatalogue)
{
    // EncodingsGetter counts from 1 and EncodingsGetFromIndex from 0, so index 94 of the second is
    // entry 95 of the first. The count leaves out entry 96, which both can still reach.
    EXPECT_EQ(EncodingsCount(), 95);
    EXPECT_EQ(EncodingsGetter(0), nullptr);
    EXPECT_EQ(EncodingsGetter(97), nullptr);
    EXPECT_EQ(EncodingsGetFromIndex(-1), nullptr);
    EXPECT_EQ(EncodingsGetFromIndex(96), nullptr);
    ObjectRef system(EncodingsGetFromIndex(95));
    EXPECT_EQ(system.encoding()->mEncodingsIndex, 96) << "past the count, the system font's entry";

    ObjectRef utf32le(EncodingsGetFromIndex(94));
    EXPECT_EQ(CodeOf(utf32le), 0x1C000100u);
    EXPECT_EQ(utf32le.encoding()->mEncodingsIndex, 95);

    struct Case {
        int32_t index;
        uint32_t code;
    };
    // Codes do not follow from the index: they skip values, as from 0x1F at 34 to 0x21 at 35, and
    // repeat, as with 0x500 at 77 and 78. The rows sit mostly where a run of codes starts or ends.
    for (Case c : {Case{1, kEncodingUTF8}, Case{2, kEncodingUTF16}, Case{3, kEncodingUTF32}, Case{4, 0x0},
                   Case{5, 0x1}, Case{12, 0x9}, Case{23, 0x14}, Case{24, 0x15}, Case{34, 0x1F}, Case{35, 0x21},
                   Case{42, 0x28}, Case{43, 0x201}, Case{52, 0x20A}, Case{53, 0x20D}, Case{55, 0x20F},
                   Case{56, 0x400}, Case{58, 0x406}, Case{59, 0x410}, Case{72, 0x41D}, Case{76, 0x423},
                   Case{77, 0x500}, Case{78, 0x500}, Case{86, 0x508}, Case{87, 0x510}, Case{88, kEncodingASCII},
                   Case{91, 0xA04}, Case{92, kEncodingUTF16BE}, Case{93, kEncodingUTF16LE}, Case{96, kMacRoman}}) {
        ObjectRef o(EncodingsGetter(c.index));
        ASSERT_TRUE(o) << c.index;
        EXPECT_EQ(CodeOf(o), c.code) << c.index;
        EXPECT_EQ(o.encoding()->mEncodingsIndex, c.index);
    }
    // Shared objects come from the cache and remember the index they were fetched through.
    ObjectRef shared(EncodingsGetter(1));
    ObjectRef fromCode(EncodingsGetFromCode(kEncodingUTF8));
    EXPECT_EQ(shared.get(), fromCode.get());
    ObjectRef enumerated(EncodingsGetFromIndex(0));
    EXPECT_EQ(enumerated.get(), shared.get());
    // The later fetch by code leaves the remembered index alone, and the fetch by zero-based index
    // 0 names the same entry, 1.
    EXPECT_EQ(shared.encoding()->mEncodingsIndex, 1);
}

TEST_F(TextEncodingObjects, ClassDefinitions)
{
    ObjectDefinition* defn = TextEncodingClass();
    EXPECT_EQ(Bytes(defn->className), "TextEncoding");
    int properties = 0;
    for (InstanceVariable* p = defn->properties; p; p = p->next) ++properties;
    EXPECT_EQ(properties, 5);
    // Without this flag the loop would pass silently if the class had no Equals method.
    bool sawEquals = false;
    for (ObjectMethod* m = defn->methods; m; m = m->next) {
        if (Bytes(m->name) != "Equals") continue;
        sawEquals = true;
        // Must be a fatal check, because the next line reads the first parameter.
        ASSERT_EQ(m->row.paramCount, 1);
        EXPECT_EQ(m->row.params[0].parameterType, defn) << "Equals takes the class itself";
    }
    EXPECT_TRUE(sawEquals);
    EXPECT_EQ(Bytes(TextConverterClass()->className), "TextConverter");
    EXPECT_NE(TextConverterClass()->finalizer.toc, nullptr);
}

} // namespace
