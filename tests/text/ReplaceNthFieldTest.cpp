// Replace, ReplaceAll, NthField, CountFields, their byte forms and key-value pairs.
#include <ombrix/stringfunctions.h>

#include <gtest/gtest.h>

#include "TextInEncodings.h"
#include "text/FieldFunctions.h"

using namespace texttest;

namespace {

using Replacer = stringStorage* (*)(stringStorage*, stringStorage*, stringStorage*);

// One call and its expected result. replace is the entry point to call, while name just labels
// failure messages, so the two must be kept in step by hand.
struct ReplaceCase {
    const char* name;
    Replacer replace;
    const char* source;
    const char* find;
    const char* replacement;
    const char* expected;
};

TEST(Replace, CasesInEveryEncoding)
{
    // The plain forms ignore case and the B forms do not. Matches are taken from the left without
    // overlapping, and replaced text is not searched again: "aaaa" with aa to a gives "aa", and
    // "abab" with b to bb gives "abbabb". An empty pattern matches nothing.
    const ReplaceCase cases[] = {
        {"Replace", StringReplace, "Hello hello", "HELLO", "Bye", "Bye hello"},
        {"ReplaceAll", StringReplaceAll, "Hello hello", "HELLO", "Bye", "Bye Bye"},
        {"ReplaceB", StringReplaceB, "Hello hello", "HELLO", "Bye", "Hello hello"},
        {"ReplaceB", StringReplaceB, "Hello hello", "hello", "Bye", "Hello Bye"},
        {"ReplaceAllB", StringReplaceAllB, "aaa", "a", "bb", "bbbbbb"},
        {"ReplaceAll", StringReplaceAll, "aaaa", "aa", "a", "aa"},
        {"ReplaceAll", StringReplaceAll, "abab", "b", "bb", "abbabb"},
        {"ReplaceAllB", StringReplaceAllB, "aaaa", "aa", "a", "aa"},
        {"Replace", StringReplace, "abc", "", "x", "abc"},
        {"ReplaceAll", StringReplaceAll, "", "a", "x", ""},
        {"Replace", StringReplace, "abc", "ABC", "", ""},
        {"ReplaceAll", StringReplaceAll, "abcabc", "abc", "", ""},
        {"ReplaceAll", StringReplaceAll, "x-y-z", "-", "", "xyz"},
        {"Replace", StringReplace, "abc", "d", "x", "abc"},
        {"ReplaceAll", StringReplaceAll, "abc", "abcd", "x", "abc"},
    };
    for (const NamedEncoding& e : AllEncodings()) {
        for (const ReplaceCase& c : cases) {
            const string source = In(c.source, e.encoding);
            // The temporary strings for pattern and replacement live until the end of this full
            // expression, so their storages stay valid through the call.
            const string result = Take(c.replace(source.Storage(), In(c.find, e.encoding).Storage(),
                                                 In(c.replacement, e.encoding).Storage()));
            EXPECT_EQ(Utf8(result), c.expected) << e.name << " " << c.name << "(" << c.source << ", " << c.find << ")";
            // An empty result has no text whose encoding could be checked.
            if (result.Length()) {
                EXPECT_EQ(result.Encoding(), e.encoding) << e.name << " " << c.name;
            }
            // When nothing was replaced, the source's own storage must come back, not an equal
            // copy. This covers the empty pattern, the pattern that is not found and the one
            // longer than the source.
            if (std::string(c.expected) == c.source) {
                EXPECT_EQ(result.Storage(), source.Storage()) << e.name << " " << c.name << ": unchanged is shared";
            }
        }
    }
}

TEST(Replace, CharactersOfOtherEncodingsAndCases)
{
    struct Case {
        const char* source;
        uint32_t encoding;
        const char* find;
        const char* replacement;
        const char* expected;
    };
    // Case is ignored beyond ASCII too: é finds É, and the full-width and Greek letters match
    // their other case. In Shift-JIS, ソ is 83 5C and its second byte equals a backslash, so a
    // search that ignored character boundaries would cut it in half.
    const Case cases[] = {
        {"Éclair éclair", kEncodingUTF8, "é", "e", "eclair eclair"},
        {"Éclair éclair", kMacRoman, "é", "e", "eclair eclair"},
        {"Éclair éclair", kEncodingUTF16, "é", "e", "eclair eclair"},
        {"ａＡａ", kShiftJIS, "Ａ", "x", "xxx"},
        {"日本語の日本", kShiftJIS, "日本", "にほん", "にほん語のにほん"},
        {"ソ\\a\\", kShiftJIS, "\\", "/", "ソ/a/"},
        {"ソ\\a\\", kEncodingUTF8, "\\", "/", "ソ/a/"},
        {"aΣbσc", kEncodingUTF8, "σ", "-", "a-b-c"},
    };
    for (const Case& c : cases) {
        const string source = In(c.source, c.encoding);
        // Pattern and replacement are passed in UTF-8 whatever the source's encoding, so the Mac
        // Roman, UTF-16 and Shift-JIS rows also depend on the conversion.
        EXPECT_EQ(Utf8(replaceAll(source, In(c.find, kEncodingUTF8), In(c.replacement, kEncodingUTF8))), c.expected)
            << c.source << " " << std::hex << c.encoding;
    }
    // The byte forms compare bytes: in Shift-JIS the trail byte of ソ is a backslash.
    const string sjis = In("ソ\\", kShiftJIS);
    // The source bytes are 83 5C 5C. Both 5C bytes become slashes, including the one that belongs
    // to ソ.
    EXPECT_EQ(Bytes(replaceAllB(sjis, In("\\", kEncodingASCII), In("/", kEncodingASCII))), "\x83/" "/");
    // Pattern and replacement are converted to the source's encoding.
    const string macRoman = In("café", kMacRoman);
    // Three encodings meet here: the UTF-16 É has to match the Mac Roman é without regard to case,
    // and the UTF-8 è is stored in Mac Roman.
    const string r = replace(macRoman, In("É", kEncodingUTF16), In("è", kEncodingUTF8));
    EXPECT_EQ(r.Encoding(), kMacRoman);
    EXPECT_EQ(Utf8(r), "cafè");
    // A pattern the source cannot hold is not found.
    EXPECT_EQ(Utf8(replaceAll(In("abc", kMacRoman), In("日", kEncodingUTF8), In("x", kEncodingUTF8))), "abc");
}

TEST(Replace, AnOddLastByteOfAUTF16PatternTakesNoPart)
{
    const string units = In("abcb", kEncodingUTF16);
    // Three bytes: the unit 62 00, which is b, and one left over.
    const string oddB = Labelled(std::string("b\0\0", 3), kEncodingUTF16);
    EXPECT_EQ(Utf8(replaceAll(units, oddB, In("-", kEncodingUTF16))), "a-c-");
    // Both b units separate, which gives the fields a, c and an empty last one.
    EXPECT_EQ(countFields(units, oddB), 3);
    // A single byte makes no whole unit, so this pattern acts like an empty one and finds nothing.
    EXPECT_EQ(Utf8(replaceAll(units, Labelled("b", kEncodingUTF16), In("-", kEncodingUTF16))), "abcb");
}

TEST(Replace, AReplacementTheSourceCannotHoldDeletesNothing)
{
    // Mac Celtic has no converter: the replacement cannot be brought into it.
    const string source = Labelled("a-b", 0x27);
    // The hyphen is found, but the dash cannot be converted. The source comes back as it was;
    // treating the failed replacement as empty would give "ab".
    EXPECT_EQ(Bytes(replaceAll(source, In("-", kEncodingASCII), In("—", kEncodingUTF8))), "a-b");
    // An ASCII replacement needs no converter, so the same source accepts it.
    EXPECT_EQ(Bytes(replaceAll(source, In("-", kEncodingASCII), In("+", kEncodingASCII))), "a+b");
}

TEST(NthField, FieldsInEveryEncoding)
{
    // field is what NthField gives and fieldB what the byte form gives. They differ just where
    // case matters: "aXbxc" split at X has c as its third field when case is ignored, but has only
    // two fields by bytes.
    struct Case {
        const char* source;
        const char* separator;
        int32_t index;
        const char* field;
        const char* fieldB;
    };
    // Fields count from 1. Zero, negative and too large indexes give an empty string, the same as
    // a field that is really empty, so the result alone does not tell them apart. An empty
    // separator gives an empty string even for field 1.
    const Case cases[] = {
        {"a,b,,c", ",", 1, "a", "a"},   {"a,b,,c", ",", 3, "", ""},     {"a,b,,c", ",", 4, "c", "c"},
        {"a,b,,c", ",", 5, "", ""},     {"a,b,,c", ",", 0, "", ""},     {"a,b,,c", ",", -1, "", ""},
        {"abc", ",", 1, "abc", "abc"},  {"abc", ",", 2, "", ""},        {"abc", "", 1, "", ""},
        {"aXbxc", "x", 2, "b", "c"},    {"aXbxc", "X", 3, "c", ""},     {"a::b::c", "::", 3, "c", "c"},
        {"a,b,", ",", 3, "", ""},       {",a", ",", 1, "", ""},         {"", ",", 1, "", ""},
        {"aaa", "aa", 2, "a", "a"},
    };
    for (const NamedEncoding& e : AllEncodings()) {
        for (const Case& c : cases) {
            const string source = In(c.source, e.encoding);
            const string separator = In(c.separator, e.encoding);
            SCOPED_TRACE(testing::Message() << e.name << ": NthField(" << c.source << ", " << c.separator << ", "
                                            << c.index << ")");
            const string field = Take(StringNthField(source.Storage(), separator.Storage(), c.index));
            EXPECT_EQ(Utf8(field), c.field);
            EXPECT_EQ(Utf8(Take(StringNthFieldB(source.Storage(), separator.Storage(), c.index))), c.fieldB);
            if (field.Length()) {
                EXPECT_EQ(field.Encoding(), e.encoding);
            }
        }
        const string whole = In("abc", e.encoding);
        const string field = Take(StringNthField(whole.Storage(), In(",", e.encoding).Storage(), 1));
        // Field 1 of a source without separators is the whole source, so its storage is returned
        // with no copy made.
        EXPECT_EQ(field.Storage(), whole.Storage()) << e.name << ": a source without separators is shared";
    }
}

TEST(NthField, MultiByteAndCaseDifferingSeparators)
{
    struct Case {
        const char* source;
        uint32_t encoding;
        const char* separator;
        int32_t index;
        const char* field;
        int32_t count;
    };
    // Separators are given in UTF-8 and matched as whole characters without regard to case. In the
    // ソ row the bytes are 83 5C 5C 83 5C, and just the middle 5C separates, so there are two
    // fields. A separator at the very end adds an empty last field, as the emoji rows show.
    const Case cases[] = {
        {"aÉbéc", kEncodingUTF8, "é", 2, "b", 3},    {"aÉbéc", kEncodingUTF16, "é", 3, "c", 3},
        {"aÉbéc", kMacRoman, "é", 2, "b", 3},        {"aＸbｘc", kShiftJIS, "ｘ", 2, "b", 3},
        {"日本、大阪、京都", kShiftJIS, "、", 3, "京都", 3}, {"日本、大阪、京都", kEncodingUTF8, "、", 2, "大阪", 3},
        {"ソ\\ソ", kShiftJIS, "\\", 2, "ソ", 2},       {"a😀b😀", kEncodingUTF8, "😀", 2, "b", 3},
        {"a😀b😀", kEncodingUTF16, "😀", 3, "", 3},
    };
    for (const Case& c : cases) {
        const string source = In(c.source, c.encoding);
        const string separator = In(c.separator, kEncodingUTF8);
        EXPECT_EQ(Utf8(nthField(source, separator, c.index)), c.field) << c.source << " " << std::hex << c.encoding;
        EXPECT_EQ(countFields(source, separator), c.count) << c.source << " " << std::hex << c.encoding;
    }
    // UTF-16 separators match whole code units only: the bytes 41 00 of "A"
    // straddle the two units of this text.
    const string straddling = Labelled(std::string("\x62\x41\x00\x63", 4), kEncodingUTF16);
    const string a = In("A", kEncodingUTF16);
    // A byte search would find 41 00 at offset 1, which is not the start of a unit. With no match
    // there is one field, and the source's storage is shared.
    EXPECT_EQ(countFields(straddling, a), 1);
    EXPECT_EQ(nthField(straddling, a, 1).Storage(), straddling.Storage());
}

TEST(CountFields, SeparatorsFoundPlusOne)
{
    struct Case {
        const char* source;
        const char* separator;
        // count is for CountFields and countB for its byte form, which does not match X with x.
        int32_t count, countB;
    };
    // An empty source has no fields, while text without a separator has one. "a,b," has three
    // because the empty field after the last comma counts, and "aaaa" has two separate matches of
    // aa, hence three fields.
    const Case cases[] = {
        {"", ",", 0, 0},         {"abc", "", 1, 1},     {"a,b,", ",", 3, 3},     {"aXbxc", "x", 3, 2},
        {"aaaa", "aa", 3, 3},    {",", ",", 2, 2},      {"abc", "abcd", 1, 1},   {"a, b, c", ", ", 3, 3},
    };
    for (const NamedEncoding& e : AllEncodings()) {
        for (const Case& c : cases) {
            const string source = In(c.source, e.encoding);
            const string separator = In(c.separator, e.encoding);
            EXPECT_EQ(StringCountFields(source.Storage(), separator.Storage()), c.count)
                << e.name << " " << c.source << " / " << c.separator;
            EXPECT_EQ(StringCountFieldsB(source.Storage(), separator.Storage()), c.countB)
                << e.name << " " << c.source << " / " << c.separator;
        }
    }
}

TEST(ExtractKeyValuePairs, PairsAndSkippedFields)
{
    string* keys = nullptr;
    string* values = nullptr;
    // Three fields are split off, but junk has no equals sign and is skipped, so the pairs fill
    // the front of the arrays and the result is the number of pairs, not of fields.
    EXPECT_EQ(ExtractKeyValuePairs(string("a=1&b=2&junk"), string("="), string("&"), &keys, &values), 2);
    ASSERT_NE(keys, nullptr);
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(Bytes(keys[0]), "a");
    EXPECT_EQ(Bytes(keys[1]), "b");
    EXPECT_EQ(Bytes(values[0]), "1");
    EXPECT_EQ(Bytes(values[1]), "2");
    EXPECT_EQ(keys[2].Length(), 0) << "the third slot is allocated and stays empty";
    // Both arrays belong to the caller and were made with new[], so each needs delete[].
    delete[] keys;
    delete[] values;

    // The pointers still hold the freed arrays. Clearing them lets the null checks below show that
    // this call allocated nothing.
    keys = values = nullptr;
    // A source that holds a single pair and no field separator gives 0, and both pointers stay
    // null.
    EXPECT_EQ(ExtractKeyValuePairs(string("a=1"), string("="), string("&"), &keys, &values), 0);
    EXPECT_EQ(keys, nullptr);
    EXPECT_EQ(values, nullptr);

    // An empty key or value still makes a pair: "x=" has an empty value and "=y" an empty key, so
    // three are counted.
    EXPECT_EQ(ExtractKeyValuePairs(string("k=v=w&x=&=y"), string("="), string("&"), &keys, &values), 3);
    EXPECT_EQ(Bytes(values[0]), "v") << "further parts are dropped";
    EXPECT_EQ(Bytes(keys[1]), "x");
    EXPECT_EQ(values[1].Length(), 0);
    EXPECT_EQ(keys[2].Length(), 0);
    EXPECT_EQ(Bytes(values[2]), "y");
    delete[] keys;
    delete[] values;
}

} // namespace
