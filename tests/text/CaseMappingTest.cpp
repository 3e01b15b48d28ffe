/*
 * Checks the 16-bit case tables and the case mapping, folding, comparison and caseless functions
 * built around them. Two helpers hide the different ownership styles: UTF-8 functions return a new
 * array and its length through pointers, while UCS-2 functions return a new array directly.
 * Lengths passed for UCS-2 text count bytes, not units. The table tests pin down row positions,
 * and the mapping tests then show where a character's partner differs from what the plain row
 * lookup gives.
 */
#include "text/CaseMapping.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "text/CaseTables.h"

namespace {

// The length starts at -1 so that a mapping which fails to set it is caught: size_t(-1) makes the
// string constructor throw. The caller owns the returned array and must release it with delete[].
std::string MapWith(void (*map)(const char*, long, char**, long*), const std::string& text)
{
    char* out = nullptr;
    long length = -1;
    map(text.data(), long(text.size()), &out, &length);
    std::string result(out, size_t(length));
    delete[] out;
    return result;
}

// Takes a length in bytes, two per unit, but reads back text.size() units. That holds only because
// the UCS-2 mappings keep the number of units; the array carries no length of its own.
std::u16string MapUnitsWith(uint16_t* (*map)(const uint16_t*, long), const std::u16string& text)
{
    uint16_t* out = map(reinterpret_cast<const uint16_t*>(text.data()), long(text.size() * 2));
    std::u16string result(reinterpret_cast<char16_t*>(out), text.size());
    delete[] out;
    return result;
}

// The upper column must rise strictly, so no capital has two rows. The lower column may repeat:
// `shared` counts distinct lower values that stand in more than one row, not the rows themselves.
TEST(CaseTables, ShapeOfTheTables)
{
    EXPECT_EQ(sUpperTable[0], 0x41);
    EXPECT_EQ(sUpperTable[214], 0x345);
    EXPECT_EQ(sLowerTable[214], 0x3B9);
    EXPECT_EQ(sUpperTable[653], 0x2126);
    EXPECT_EQ(sUpperTable[723], 0xFF3A);
    for (int i = 1; i < kCaseRows; ++i) EXPECT_LT(sUpperTable[i - 1], sUpperTable[i]) << i;
    std::map<uint16_t, int> lowerCounts;
    for (int i = 0; i < kCaseRows; ++i) ++lowerCounts[sLowerTable[i]];
    int shared = 0;
    for (auto [value, count] : lowerCounts) shared += count > 1;
    EXPECT_EQ(shared, 19);
}

// A lower value found in several rows answers with the first. So 0x3B9 gives row 214, whose upper
// value is 0x345 and not the capital 0x399. A value missing from the column gives -1, as 0x61 does
// among the capitals.
TEST(CaseTables, IndexLookupsKeepTheLowestRow)
{
    EXPECT_EQ(FindIndexInUpperTable(0x41), 0);
    EXPECT_EQ(FindIndexInUpperTable(0x61), -1);
    EXPECT_EQ(FindIndexInLowerTable(0x3B9), 214);
    EXPECT_EQ(FindIndexInLowerTable(0x3BC), 26);
    EXPECT_EQ(FindIndexInLowerTable(0x73), 18);
    EXPECT_EQ(FindIndexInUpperTable(0xFF3A), 723);
}

TEST(CaseMapping, CharacterPartners)
{
    struct Case {
        uint32_t cp, upper, lower;
    };
    for (Case c : {Case{0x61, 0x41, 0x61}, Case{0x41, 0x41, 0x61}, Case{0xE9, 0xC9, 0xE9},
                   // the tables' lowest rows would give the combining mark and the micro sign
                   Case{0x3B9, 0x399, 0x3B9}, Case{0x3BC, 0x39C, 0x3BC},
                   // already lower case: the tables' folding would change the letter
                   Case{0x17F, 0x17F, 0x17F}, Case{0x3C2, 0x3C2, 0x3C2}, Case{0x345, 0x345, 0x345},
                   Case{0x212A, 0x212A, 0x6B}, Case{0x2126, 0x2126, 0x3C9}, Case{0x1C6, 0x1C4, 0x1C6},
                   Case{0x1F80, 0x1F88, 0x1F80}, Case{0xDF, 0xDF, 0xDF}, Case{0x10428, 0x10428, 0x10428},
                   Case{0x4E2D, 0x4E2D, 0x4E2D}}) {
        EXPECT_EQ(UnicodeCharToUpper(c.cp), c.upper) << std::hex << c.cp;
        EXPECT_EQ(UnicodeCharToLower(c.cp), c.lower) << std::hex << c.cp;
    }
}

// Every member of a class must give the key of its smallest member; the key's own value is left
// open. The last check rules out a key that is the same for everything.
TEST(CaseMapping, FoldKeyMakesCaseClassesEqual)
{
    for (std::set<uint32_t> cls : {std::set<uint32_t>{0x73, 0x53, 0x17F}, {0x3C3, 0x3A3, 0x3C2}, {0x6B, 0x4B, 0x212A},
                                   {0x3B9, 0x399, 0x345, 0x1FBE}, {0x1C4, 0x1C5, 0x1C6}}) {
        const uint32_t key = UnicodeCaseFoldKey(*cls.begin());
        for (uint32_t cp : cls) EXPECT_EQ(UnicodeCaseFoldKey(cp), key) << std::hex << cp;
    }
    EXPECT_NE(UnicodeCaseFoldKey(0x61), UnicodeCaseFoldKey(0x62));
}

TEST(CaseMapping, UTF8Transforms)
{
    // The literals are split after an escape because a hex escape takes in every hex digit that
    // follows, so the "e" would become part of it.
    EXPECT_EQ(MapWith(UTF8ToUpper, "stra\xC3\x9F" "e"), "STRA\xC3\x9F" "E");
    EXPECT_EQ(MapWith(UTF8ToUpper, "\xC7\x86"), "\xC7\x84");
    // The result can be shorter than the source: three bytes for U+212A become the single byte of
    // k. Callers must use the returned length.
    EXPECT_EQ(MapWith(UTF8ToLower, "\xE2\x84\xAA"), "k");
    EXPECT_EQ(MapWith(UTF8ToUpper, "\xCE\xB9"), "\xCE\x99") << "iota upper-cases to the capital, not a mark";
    EXPECT_EQ(MapWith(UTF8Capitalize, "hELLO\xC2\xA0wORLD"), "Hello\xC2\xA0World");
    EXPECT_EQ(MapWith(UTF8Capitalize, "one\ttwo  three"), "One\tTwo  Three");
    EXPECT_EQ(MapWith(UTF8ToUpper, ""), "");
    // Bytes that are no well-formed character pass through unchanged.
    EXPECT_EQ(MapWith(UTF8ToUpper, "a\x80" "bc\xE2\x82"), "A\x80" "BC\xE2\x82");
    // C3 A9 is a whole character, the second A9 is a stray continuation byte that is copied, and
    // casing carries on with the X after it.
    EXPECT_EQ(MapWith(UTF8ToLower, "\xC3\xA9\xA9X"), "\xC3\xA9\xA9x");

    // Either output pointer may be null. With only the length given, the call reports the size of
    // the result and hands over no array to release.
    long length = -1;
    UTF8ToUpper("ab", 2, nullptr, &length);
    EXPECT_EQ(length, 2);
    UTF8ToUpper("ab", 2, nullptr, nullptr);
}

TEST(CaseMapping, UCS2Transforms)
{
    EXPECT_EQ(MapUnitsWith(UCS2ToUpper, u"abc\u03C3"), u"ABC\u03A3");
    EXPECT_EQ(MapUnitsWith(UCS2ToLower, u"ABC\u212A"), u"abck");
    EXPECT_EQ(MapUnitsWith(UCS2Capitalize, u"hELLO\u00A0wORLD"), u"Hello\u00A0World");
    // Empty input may come with a null pointer. delete[] accepts both a null result and a real
    // array, so the test does not depend on which one comes back.
    uint16_t* none = UCS2ToUpper(nullptr, 0);
    delete[] none;
}

TEST(CaseMapping, Comparisons)
{
    auto ucs2 = [](const std::u16string& a, const std::u16string& b, bool ignoreCase) {
        return UCS2StringCompare(reinterpret_cast<const uint16_t*>(a.data()), long(a.size() * 2),
                                 reinterpret_cast<const uint16_t*>(b.data()), long(b.size() * 2), ignoreCase);
    };
    // Results are -1, 0 or 1. Ignoring case, c sorts before D; respecting it, ABC sorts before abc
    // because 0x41 is less than 0x61.
    EXPECT_EQ(ucs2(u"abc", u"ABD", true), -1);
    EXPECT_EQ(ucs2(u"abc", u"abcd", false), -1);
    EXPECT_EQ(ucs2(u"ABC", u"abc", false), -1);
    EXPECT_EQ(ucs2(u"ABC", u"abc", true), 0);
    EXPECT_EQ(ucs2(u"\u03C2", u"\u03A3", true), 0);

    auto utf8 = [](const std::string& a, const std::string& b, bool ignoreCase) {
        return UTF8StringCompare(a.data(), long(a.size()), b.data(), long(b.size()), ignoreCase);
    };
    // Compared by character value: U+00E9 is greater than f (0x66).
    EXPECT_EQ(utf8("\xC3\xA9", "f", false), 1);
    EXPECT_EQ(utf8("a", "ab", false), -1);
    EXPECT_EQ(utf8("HELLO", "hello", true), 0);
    EXPECT_EQ(utf8("HELLO", "hello", false), -1);
    EXPECT_EQ(utf8("\xE2\x84\xAA", "k", true), 0) << "Kelvin sign and k are one letter ignoring case";
    EXPECT_EQ(utf8("\xE2\x84\xAA", "kk", true), -1) << "fewer characters first, whatever the bytes";
    EXPECT_EQ(utf8("", "", true), 0);
}

TEST(CaseMapping, Caseless)
{
    auto caseless = [](const std::string& s) { return UTF8IsCaseless(s.data(), long(s.size())); };
    EXPECT_TRUE(caseless("123 !?"));
    EXPECT_TRUE(caseless("\xE4\xB8\xAD\xE6\x96\x87"));
    // These four bytes are U+10428, which lies beyond the 16-bit tables and so has no partner
    // there; it counts as caseless, as CharacterPartners also expects.
    EXPECT_TRUE(caseless("\xF0\x90\x90\xA8"));
    EXPECT_FALSE(caseless("1a"));
    EXPECT_FALSE(caseless("Z"));
    EXPECT_TRUE(caseless(""));
}

} // namespace
