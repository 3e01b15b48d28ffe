/*
 * Checks the conversions between numbers and text in both directions: Str, CStr, Bin, Hex, Oct and
 * Format one way, Val, CLong, CDbl and the numeric checks the other. Tables of inputs and expected
 * results drive many of the tests, with Text making a runtime string of an input and Take making a
 * std::string of a result. Str and Val keep to the decimal point, while CStr, CDbl,
 * IsNumericString and Format follow the separators that ReloadDigitSeparators installs. Those
 * outlive a single test, so a test that loads a locale also calls it with nullptr before it ends.
 */
#include <ombrix/numbertext.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "values/TextHelpers.h"
#include "values/numbers/DigitSeparators.h"
#include "values/numbers/NumberToText.h"
#include "values/numbers/NumberText.h"
#include "values/numbers/TextToNumber.h"

namespace {

TEST(StrOfIntegers, SignedAndUnsignedDecimal)
{
    EXPECT_EQ(Take(StringStrInt32(-5)), "-5");
    // The smallest value of a signed type has no positive counterpart in that type, so code that
    // negates first and then writes digits would overflow here.
    EXPECT_EQ(Take(StringStrInt32(std::numeric_limits<int32_t>::min())), "-2147483648");
    EXPECT_EQ(Take(StringStrUInt32(4294967295u)), "4294967295");
    EXPECT_EQ(Take(StringStrInt64(std::numeric_limits<int64_t>::min())), "-9223372036854775808");
    EXPECT_EQ(Take(StringStrUInt64(std::numeric_limits<uint64_t>::max())), "18446744073709551615");
    EXPECT_EQ(Take(StringStrInt8(-128)), "-128");
    EXPECT_EQ(Take(StringStrUInt8(255)), "255");
    EXPECT_EQ(Take(StringStrInt16(-32768)), "-32768");
    EXPECT_EQ(Take(StringStrUInt16(65535)), "65535");
    EXPECT_EQ(Take(StringStrInt32(0)), "0");
    // The encoding can only be read from the storage itself, so this string does not go through
    // Take and is unlocked by hand.
    stringStorage* s = StringStrInt32(7);
    EXPECT_EQ(s->encoding, kEncodingASCII);
    RuntimeUnlockString(s);
}

TEST(StrOfDoubles, SevenSignificantDigitsInFixedOrFloatingNotation)
{
    // The cases sit on both sides of the change of notation: 1000000 stays fixed while 1234567
    // goes floating, and 0.00001 stays fixed while 0.000001 does not. Fixed notation drops
    // trailing zeros; floating notation keeps six decimals, as in 1.000000e-6. Rounding comes
    // before the text is formed, so 999999.99999 reads 1000000.
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {0.5, "0.5"},
        {123.456, "123.456"},
        {1.0 / 3, "0.3333333"},
        {1000000, "1000000"},
        {1234567, "1.234567e+6"},
        {0.000001, "1.000000e-6"},
        {0.1, "0.1"},
        {100.0, "100"},
        {-0.0, "0"},
        {0.0, "0"},
        {2.5e-7, "2.500000e-7"},
        {12345678.0, "1.234568e+7"},
        {0.00001, "0.00001"},
        {-1.5, "-1.5"},
        {999999.99999, "1000000"},
        {1e300, "1.000000e+300"},
        {-1e-300, "-1.000000e-300"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const Case& c : cases) EXPECT_EQ(Take(StringStrDouble(c.value)), c.text) << c.value;
    // Widened to double, 0.1f is about 0.10000000149; seven significant digits hide the
    // difference.
    EXPECT_EQ(Take(StringStrSingle(0.1f)), "0.1");
    EXPECT_EQ(Take(StringStrSingle(16777216.0f)), "1.677722e+7");
}

TEST(StrOfDoubles, DoubleToStringStylesAndDigits)
{
    // The second argument is the style: -1 chooses the notation by the value, 0 is floating and 1
    // is fixed. The third counts significant digits in the first two, so 17 of them show that the
    // stored 0.1 is not exactly a tenth.
    EXPECT_EQ(DoubleToString(0.5, -1, 7), "0.5");
    EXPECT_EQ(DoubleToString(1234567.0, -1, 7), "1.234567e+6");
    EXPECT_EQ(DoubleToString(1.0 / 3, 0, 17), "3.3333333333333331e-1");
    EXPECT_EQ(DoubleToString(0.1, 0, 17), "1.0000000000000001e-1");
    EXPECT_EQ(DoubleToString(123456789012.0, -1, 20), "1.2345678901200000000e+11");
    EXPECT_EQ(DoubleToString(-0.0, 1, 3), "0");
    // More integer digits than digits: none after the point, ties to even.
    EXPECT_EQ(DoubleToString(1234.5, 1, 2), "1234");
    EXPECT_EQ(DoubleToString(1235.5, 1, 2), "1236");
    // In fixed style StandardNumToStr counts the digits after the point. The minus sign goes when
    // the rounded text is zero: -0.004 gives 0.00, but -0.005 rounds to -0.01 and keeps it.
    EXPECT_EQ(StandardNumToStr(-1e-9, 1, 2), "0.00");
    EXPECT_EQ(StandardNumToStr(-0.004, 1, 2), "0.00");
    EXPECT_EQ(StandardNumToStr(-0.005, 1, 2), "-0.01");
    EXPECT_EQ(StandardNumToStr(12345, 0, 3), "1.23e+4");
    // With one significant digit nothing follows the first, so the point is left out too.
    EXPECT_EQ(StandardNumToStr(12345, 0, 1), "1e+4");
    EXPECT_EQ(StandardNumToStr(std::nan(""), 1, 2), "NaN");
    EXPECT_EQ(StandardNumToStr(-std::nan(""), 0, 2), "NaN");
}

TEST(StrOfCurrency, FractionWithoutTrailingZeros)
{
    // A Currency counts ten-thousandths, so 15000 is 1.5. For -1 the whole part is 0 and carries
    // no sign, so the minus has to come from the count itself. The two int64_t limits check that
    // no digit is lost on the way.
    struct Case {
        Currency count;
        const char* text;
    } cases[] = {
        {15000, "1.5"},
        {0, "0"},
        {-1, "-0.0001"},
        {1230000, "123"},
        {std::numeric_limits<int64_t>::min(), "-922337203685477.5808"},
        {std::numeric_limits<int64_t>::max(), "922337203685477.5807"},
        {10000, "1"},
        {-12345, "-1.2345"},
        {100, "0.01"},
    };
    for (const Case& c : cases) EXPECT_EQ(Take(StringStrCurrency(c.count)), c.text) << c.count;
}

TEST(Val, DecimalPrefixesAndRadixForms)
{
    // A radix prefix must be the very first character, so " &h10" gives 0 although spaces may lead
    // a decimal number. Eight hex digits are read as a signed 32-bit pattern, which makes
    // &hFFFFFFFF -1. A decimal scan stops at the first character that does not fit, and an
    // exponent without digits is dropped: "1e+" gives 1. Overflow gives an infinity, underflow 0.
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"&h10", 16},
        {"&hFFFFFFFF", -1},
        {"&HfF", 255},
        {"&o17", 15},
        {"&b101", 5},
        {"&x1", 0},
        {"&", 0},
        {"&h", 0},
        {" &h10", 0},
        {"12abc", 12},
        {"1,234", 1},
        {"  -3.5e2xyz", -350},
        {"\t+.5", 0.5},
        {"5.", 5},
        {".", 0},
        {"-", 0},
        {"1e", 1},
        {"1e+", 1},
        {"2E-2", 0.02},
        {"0x1p3", 0},   // no hex floats
        {"1d5", 1},     // 'd' is no exponent for the scan
        {"", 0},
        {"abc", 0},
        {"\n5", 0},     // only spaces and tabs lead
        {"1e400", INFINITY},
        {"-1e400", -INFINITY},
        {"1e-400", 0},
        {"4.9e-324", 4.9e-324},
        {"0.1", 0.1},
        {"123456789012345678901234567890", 1.2345678901234568e29},
    };
    for (const Case& c : cases) EXPECT_EQ(StringVal(Text(c.text)), c.value) << '"' << c.text << '"';
    EXPECT_EQ(StringVal(nullptr), 0);
}

TEST(Val, InfinityAndNaNWords)
{
    // The words are matched without regard to case, and a NaN may carry a payload in parentheses.
    // A word cut short, such as "in", counts as no number.
    EXPECT_EQ(StringVal(Text("INF")), INFINITY);
    EXPECT_EQ(StringVal(Text("-inf")), -INFINITY);
    EXPECT_EQ(StringVal(Text("infinity")), INFINITY); // the scan takes "inf"
    EXPECT_TRUE(std::isnan(StringVal(Text("NaN"))));
    EXPECT_TRUE(std::isnan(StringVal(Text("nan(017)"))));
    EXPECT_EQ(StringVal(Text("in")), 0);
}

TEST(Val, DecimalPointIgnoresTheProcessLocale)
{
    // The scan is the same whatever LC_NUMERIC says.
    const char* previous = setlocale(LC_NUMERIC, nullptr);
    // A later setlocale call may overwrite the string the pointer refers to, so the name is copied
    // before the locale changes.
    std::string saved = previous ? previous : "C";
    // setlocale returns null where the locale is not installed; the two checks are then skipped
    // rather than failed.
    if (setlocale(LC_NUMERIC, "de_DE.UTF-8")) {
        EXPECT_EQ(StringVal(Text("1.5")), 1.5);
        EXPECT_EQ(Take(StringStrDouble(1.5)), "1.5");
    }
    setlocale(LC_NUMERIC, saved.c_str());
}

TEST(Val, SyntaxCheckOfTheErrorFlag)
{
    // The flag follows rules of its own, not those of the value scan. "1d5" passes although the
    // scan tested above stops at the d and gives 1. Trailing space passes after an exponent, as in
    // "1e5 ", but not after plain digits, as in "12 ". "1e" fails, while "1e+" passes.
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"1,234.5", true}, {"12 ", false}, {"1e5", true},   {"-.5", true},  {"5.", true},
        {"-", false},      {".", false},   {"   ", false}, {"", false},    {" \t\r\n7", true},
        {"1e", false},     {"1e+", true},  {"1e5 ", true},  {"1e5x", false}, {"1d5", true},
        {"1D-5", true},    {"e5", false},  {"+e5", false}, {"1.e5", true},  {"1,2,3", true},
        {"12a", false},    {"&hFF", true}, {"&hFG", false}, {"&q1", false}, {"&h", true},
        {"+", false},      {"-,", false},  {"1.2.3", false},
    };
    for (const Case& c : cases) {
        // Starting from 7, which is neither result, shows that the call writes the flag on success
        // as well as on failure.
        unsigned char error = 7;
        ValOfText(c.text, &error);
        EXPECT_EQ(error, c.ok ? 0 : 1) << '"' << c.text << '"';
    }
}

TEST(CLong, DecimalAndRadixPrefixes)
{
    // The scan is stricter at the start than Val: a plus sign or a leading space gives 0. After
    // that it stops at the first digit outside the radix, so &b1012 reads only 101 and gives 5.
    // Decimal digits wrap: 18446744073709551617 is 2^64 + 1 and gives 1.
    struct Case {
        const char* text;
        int64_t value;
    } cases[] = {
        {"&hFF", 255},
        {"-42", -42},
        {"+42", 0},
        {"12x3", 12},
        {" 5", 0},
        {"&", 0},
        {"&z1", 0},
        {"&b1012", 5},
        {"&o777", 511},
        {"&hFFFFFFFFFFFFFFFF", -1},
        {"18446744073709551617", 1}, // wraps modulo 2^64
        {"-9223372036854775808", std::numeric_limits<int64_t>::min()},
        {"", 0},
        {"1a", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(runCLong(Text(c.text)), c.value) << '"' << c.text << '"';
    EXPECT_EQ(runCLong(nullptr), 0);
}

TEST(CDbl, LocaleSeparators)
{
    // The second argument is the grouping separator, the third the decimal one.
    EXPECT_EQ(CDblOfText("1,234.5", ",", "."), 1234.5);
    EXPECT_EQ(CDblOfText("1.234,5", ".", ","), 1234.5);
    // An ordinary space is not the separator U+202F, so the scan ends after the 1. The separators
    // are strings because U+202F takes three bytes in UTF-8.
    EXPECT_EQ(CDblOfText("1 234,5", "\u202F", ","), 1);
    EXPECT_EQ(CDblOfText("1\u202F234,5", "\u202F", ","), 1234.5);
    EXPECT_EQ(CDblOfText("", ",", "."), 0);
    ReloadDigitSeparators("en_US");
    EXPECT_EQ(runCDbl(Text("1,234.5")), 1234.5);
    ReloadDigitSeparators("de_DE");
    EXPECT_EQ(runCDbl(Text("1.234,5")), 1234.5);
    ReloadDigitSeparators(nullptr);
    EXPECT_EQ(runCDbl(nullptr), 0);
}

TEST(NumericType, Literals)
{
    // Type 1 is a whole number that fits an Int32, 2 any other real number and 0 no literal at
    // all. The choice goes by value, not by length: 0002147483647 is still type 1, while
    // 2147483648 is type 2. A sign is not part of a literal, so "-5" gives 0. One digit outside
    // the radix rejects the whole text, where CLong would keep the digits before it.
    struct Case {
        const char* text;
        int32_t type;
    } cases[] = {
        {"123", 1},        {"2147483647", 1}, {"&hFF", 1}, {"&h", 1},    {"0002147483647", 1},
        {"2147483648", 2}, {"1.5", 2},        {"5.", 2},   {".5", 2},    {"1e3", 2},
        {"1e", 2},         {"1E-7", 2},       {".", 0},    {"&hFG", 0},  {"&o78", 0},
        {"&b102", 0},      {"-5", 0},         {" 5", 0},   {"", 0},      {"&", 0},
        {"&q", 0},         {"1e5x", 0},       {"e5", 0},   {"99999999999", 2},
    };
    for (const Case& c : cases) EXPECT_EQ(RuntimeTypeOfNumeric(Text(c.text)), c.type) << '"' << c.text << '"';
    EXPECT_EQ(RuntimeTypeOfNumeric(nullptr), 0);
}

TEST(IsNumeric, Texts)
{
    // The special words are matched more narrowly than in Val: "Inf" passes but "Infinity" does
    // not, and NaN(001) passes but NaN(01) does not. A grouping separator may not come first.
    struct Case {
        const char* text;
        bool numeric;
    } cases[] = {
        {"1,234.5", true}, {",123", false}, {"12 ", false},     {"1e5", true},      {"-.5", true},
        {"Inf", true},     {"nan", true},   {"NaN(001)", true}, {"NaN(01)", false}, {"Infinity", false},
        {"", false},       {"abc", false},  {"&hFF", true},
    };
    for (const Case& c : cases) EXPECT_EQ(IsNumericText(c.text, ",", "."), c.numeric) << '"' << c.text << '"';
    // With '.' grouping and ',' decimals.
    EXPECT_TRUE(IsNumericText("1.234,5", ".", ","));
    // The same rule as for ",123" above: with '.' as the grouping separator, ".5" starts with one.
    EXPECT_FALSE(IsNumericText(".5", ".", ","));
    EXPECT_TRUE(IsNumericText(",5", ".", ","));
}

TEST(BinHexOct, EveryWidth)
{
    // The conversions run while the table is built, and the loop then passes each string to Take
    // once. Negative integers show their two's complement at the width of their type, so -1 is FF
    // as Int8 and 177777 in octal as Int16. Reals are first cut toward zero to an Int32: -1.5
    // becomes -1 and prints FFFFFFFF, 1e10 stops at the largest Int32, and NaN becomes the
    // smallest.
    struct Case {
        stringStorage* got;
        const char* want;
    } cases[] = {
        {RuntimeBin(5), "101"},
        {RuntimeBin(0), "0"},
        {RuntimeHex(255), "FF"},
        {RuntimeOct(8), "10"},
        {RuntimeHex(-1), "FFFFFFFF"},
        {RuntimeHexInt8(-1), "FF"},
        {RuntimeHexInt16(-1), "FFFF"},
        {RuntimeHexInt64(-1), "FFFFFFFFFFFFFFFF"},
        {RuntimeBinInt8(-1), "11111111"},
        {RuntimeHexDouble(3.9), "3"},
        {RuntimeHexDouble(-1.5), "FFFFFFFF"},
        {RuntimeHexDouble(1e10), "7FFFFFFF"},
        {RuntimeHexDouble(NAN), "80000000"},
        {RuntimeHexSingle(-1.5f), "FFFFFFFF"},
        {RuntimeOctUInt16(0x0100), "400"},
        {RuntimeOctInt64(-1), "1777777777777777777777"},
        {RuntimeBinUInt64(uint64_t(1) << 63), "1000000000000000000000000000000000000000000000000000000000000000"},
        {RuntimeHexUInt32(0xDEADBEEF), "DEADBEEF"},
        {RuntimeHexUInt8(0x0A), "A"},
        {RuntimeBinInt16(-32768), "1000000000000000"},
        {RuntimeBinUInt16(3), "11"},
        {RuntimeOctUInt8(255), "377"},
        {RuntimeOctInt8(-8), "370"},
        {RuntimeBinUInt32(0), "0"},
        {RuntimeOctDouble(-1), "37777777777"},
        {RuntimeBinSingle(2.5f), "10"},
        {RuntimeBinDouble(-2), "11111111111111111111111111111110"},
        {RuntimeHexUInt64(0), "0"},
        {RuntimeOctUInt32(8), "10"},
        {RuntimeBinInt64(2), "10"},
        {RuntimeBinUInt8(128), "10000000"},
        {RuntimeHexUInt16(0xBEEF), "BEEF"},
        {RuntimeOctInt16(-1), "177777"},
        {RuntimeOctSingle(9.9f), "11"},
    };
    for (const Case& c : cases) EXPECT_EQ(Take(c.got), c.want);
}

} // namespace

namespace {

TEST(CStr, RealsUseTheLocaleDecimalSeparator)
{
    ReloadDigitSeparators("en_US");
    EXPECT_EQ(CStrOfReal(1.5), "1.5");
    EXPECT_EQ(CStrOfReal(1234567), "1.234567e+6");
    EXPECT_TRUE(IsNumericString("1,234.5"));
    ReloadDigitSeparators("de_DE");
    EXPECT_EQ(CStrOfReal(1.5), "1,5");
    // Only the decimal separator is replaced. No grouping is added, and the exponent is written as
    // in en_US.
    EXPECT_EQ(CStrOfReal(1234567), "1,234567e+6");
    EXPECT_EQ(CStrOfReal(3), "3");
    EXPECT_TRUE(IsNumericString("1.234,5"));
    EXPECT_FALSE(IsNumericString(".5"));
    ReloadDigitSeparators(nullptr);
}

} // namespace

namespace {

// Widens ASCII text to UTF-16 by putting a zero byte before each character (big-endian) or after
// it (little-endian). The result contains zero bytes, so it must be passed on with its length,
// never as a C string.
std::string Utf16(const char* ascii, bool bigEndian)
{
    std::string out;
    for (const char* p = ascii; *p; ++p) {
        if (bigEndian) out += '\0';
        out += *p;
        if (!bigEndian) out += '\0';
    }
    return out;
}

TEST(NumbersAsText, UnicodeTextIsReadAsUTF8)
{
    // Plain kEncodingUTF16 gets little-endian bytes, just like kEncodingUTF16LE; only
    // kEncodingUTF16BE has the zero byte first.
    EXPECT_EQ(StringVal(Text(Utf16("12.5", false), kEncodingUTF16)), 12.5);
    EXPECT_EQ(StringVal(Text(Utf16("&h1F", true), kEncodingUTF16BE)), 31);
    EXPECT_EQ(runCLong(Text(Utf16("&hFF", false), kEncodingUTF16LE)), 255);
    EXPECT_EQ(runCLong(Text(Utf16("-42", false), kEncodingUTF16)), -42);
    ReloadDigitSeparators("en_US");
    EXPECT_EQ(runCDbl(Text(Utf16("1,234.5", false), kEncodingUTF16)), 1234.5);
    // The 14 is a length in bytes: seven characters of two bytes each.
    EXPECT_TRUE(IsNumericString(string::Adopt(NewStringStorage(Utf16("1,234.5", false).data(), 14, kEncodingUTF16))));
    unsigned char error = 9;
    // Value and flag are separate results: the digits before the x still count, though the flag
    // reports an error.
    EXPECT_EQ(StringValHelper(Text(Utf16("7x", false), kEncodingUTF16), &error), 7);
    EXPECT_EQ(error, 1);
    ReloadDigitSeparators(nullptr);
    // Single-byte encodings are read as they stand.
    EXPECT_EQ(StringVal(Text("3.25", kEncodingMacRoman)), 3.25);
}

TEST(NumbersAsText, FormatKeepsOneEncodingWithNonASCIISeparators)
{
    ReloadDigitSeparators("fr_FR");
    // An escaped e-acute in a Mac Roman pattern (0x8E) comes out as UTF-8.
    stringStorage* s = StringFormat(1234.5, Text("\\\x8E#,##0.00", kEncodingMacRoman));
    EXPECT_EQ(s->encoding, kEncodingUTF8);
    std::string text = Take(s);
    // The literal is split because a hex escape takes every hex digit that follows, so the 1 would
    // become part of \xA9. Only both ends of the text are compared, which leaves the fr_FR
    // grouping separator between them open.
    EXPECT_EQ(text.substr(0, 3), "\xC3\xA9" "1");
    EXPECT_EQ(text.substr(text.size() - 3), ",50");
    ReloadDigitSeparators("de_DE");
    s = StringFormat(1234.5, Text("\\\x8E#,##0.00", kEncodingMacRoman));
    // The de_DE separators are ASCII and fit the pattern's encoding, so the result stays Mac Roman
    // and the byte 0x8E comes through unchanged.
    EXPECT_EQ(s->encoding, kEncodingMacRoman);
    EXPECT_EQ(Take(s), "\x8E" "1.234,50");
    ReloadDigitSeparators(nullptr);
}

} // namespace
