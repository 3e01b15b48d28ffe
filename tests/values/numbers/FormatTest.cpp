/*
 * Checks how a number is written by a format string, how the section for its sign is chosen, and
 * where the separators come from. FormatNumber receives the separators as arguments, whereas
 * StringFormat takes them from a shared set that ReloadDigitSeparators replaces. Tests that go
 * through the shared set must therefore load a locale first, and they reload with null at the end
 * so that their choice does not stay behind.
 */
#include <ombrix/numbertext.h>

#include <gtest/gtest.h>

#include <cmath>

#include "values/TextHelpers.h"
#include "values/numbers/DigitSeparators.h"
#include "values/numbers/FormatNumber.h"

namespace {

// Passes false as the third argument; the tests with escaped UTF-8 call FormatNumber directly with
// true.
std::string Format(double value, const char* format, const char* thousands = ",", const char* decimal = ".")
{
    return FormatNumber(value, format, false, thousands, decimal);
}

struct FormatCase {
    double value;
    const char* format;
    const char* text;
};

// Runs a table of cases with one pair of separators. The message names value and format because
// every row fails at the same source line.
void ExpectAll(const FormatCase* begin, const FormatCase* end, const char* thousands = ",",
               const char* decimal = ".")
{
    for (const FormatCase* c = begin; c != end; ++c)
        EXPECT_EQ(Format(c->value, c->format, thousands, decimal), c->text)
            << "Format(" << c->value << ", '" << c->format << "')";
}

TEST(FormatNumber, PlaceholdersAndGrouping)
{
    // A '0' always writes a digit, so 5 in "000" is "005", while '#' leaves out missing ones. The
    // point stays even with nothing after it, as in "7.". Without a placeholder before the point
    // the whole part is lost: 1.5 in ".00" is ".50". Separators appear only where there are digits
    // to group, so 12 in "#,##0" stays "12".
    const FormatCase cases[] = {
        {1234.5, "#,##0.00", "1,234.50"},
        {1234567.891, "#,##0.00", "1,234,567.89"},
        {0.5, "#.##", "0.5"},
        {5, "000", "005"},
        {12, "#,##0", "12"},
        {1.5, ".00", ".50"},
        {123456789, "#,#", "123,456,789"},
        {123456789, "#", "123456789"},
        {1234, "0,000,000", "0,001,234"},
        {0, "#", "0"},
        {0, "0.00", "0.00"},
        {2.675, "0.00", "2.67"}, // the conversion rounds the binary value
        {1e20, "#,##0", "100,000,000,000,000,000,000"},
        {0.125, "0.0#", "0.12"},
        {7, "#.##", "7."},
        {5, "", ""},
    };
    ExpectAll(std::begin(cases), std::end(cases));
}

TEST(FormatNumber, SignsAndSections)
{
    // A sign is written only if the format asks for one: -5 in "#" gives "5", and '+' writes
    // nothing for zero. Sections stand for positive, negative and zero; without a third, zero uses
    // the first. Negative zero counts as zero. Letters without a backslash write nothing, which is
    // why "nil" gives an empty text, and an escaped semicolon does not end a section.
    const FormatCase cases[] = {
        {-5, "#", "5"},
        {-5, "-#", "-5"},
        {5, "+#", "+5"},
        {0, "+#", "0"},
        {-5, "+#", "-5"},
        {-5, "#;(#)", "(5)"},
        {5, "#;(#)", "5"},
        {0, "#;(#)", "0"},
        {0, "#;-#;nil", ""},
        {0, "#;-#;\\n\\i\\l", "nil"},
        {-0.0, "#;-#;\\z\\e\\r\\o", "zero"},
        {-3, "#;-#;zero", "-3"},
        {-3, "a\\;b;-#", "-3"},
        {4, "\\;#", ";4"},
        {-1, "#;", ""},
        {NAN, "-#;(#)", "NaN"},
    };
    ExpectAll(std::begin(cases), std::end(cases));
}

TEST(FormatNumber, PercentAndLiterals)
{
    // A percent sign multiplies the value by 100 and is written itself. Other literals need a
    // backslash, so "$0.00" loses its dollar sign, and a lone backslash at the end writes nothing.
    const FormatCase cases[] = {
        {0.256, "0.0%", "25.6%"},
        {5, "%", "%"},
        {1.5, "$0.00", "1.50"},
        {1.5, "\\$0.00", "$1.50"},
        {42, "# pcs", "42"},
        {42, "# items", "4e+1"}, // an unescaped 'e' is an exponent
        {42, "#\\ \\k\\g", "42 kg"},
        {3, "(#)", "(3)"},
        {1, "0\\", "1"},
    };
    ExpectAll(std::begin(cases), std::end(cases));
}

TEST(FormatNumber, Exponents)
{
    // "E+" writes the sign of the exponent in both directions, "e-" just for negative ones. Zeros
    // after the exponent do not pad it: "E+00" still gives "E+4". "Scientific", in either case,
    // stands for six decimals and includes the minus sign.
    const FormatCase cases[] = {
        {12345, "0.00E+", "1.23E+4"},
        {12345, "0.00E+00", "1.23E+4"},
        {12345, "0.0e-", "1.2e4"},
        {0.00012, "0.0e-", "1.2e-4"},
        {0.00012, "0.0E+", "1.2E-4"},
        {12345, "0E", "1E+4"},
        {1234.5, "Scientific", "1.234500E+3"},
        {-1234.5, "Scientific", "-1.234500E+3"},
        {-1234.5, "scientific", "-1.234500E+3"},
        {1000, "#.##e+", "1.e+3"},
        {1000, "0.00e+", "1.00e+3"},
        {0, "0.0E+", "0.0E+0"},
        {NAN, "0.0E+", "NaN.0"}, // no exponent in the text: placeholders only
        {INFINITY, "#", "INF"},
    };
    ExpectAll(std::begin(cases), std::end(cases));
}

TEST(FormatNumber, OtherSeparators)
{
    // In the format ',' and '.' are fixed symbols; the text gets the separators that were passed
    // in, here swapped.
    const FormatCase cases[] = {
        {1234.5, "#,##0.00", "1.234,50"},
        {1234567, "#,##0", "1.234.567"},
        {0.5, "0.0", "0,5"},
    };
    ExpectAll(std::begin(cases), std::end(cases), ".", ",");
    // U+202F takes three bytes in UTF-8, so a separator must be handled as a string and not as one
    // char.
    EXPECT_EQ(Format(1234567.5, "#,##0.0", "\u202F", ","), "1\u202F234\u202F567,5");
}

TEST(FormatNumber, EscapedUtf8KeepsWholeCharacter)
{
    EXPECT_EQ(FormatNumber(3, "#\\\u20AC", true, ",", "."), "3\u20AC");
    // The literal is split before the 3 because a hex escape takes every hex digit that follows,
    // and \x803 would be a different character.
    EXPECT_EQ(FormatNumber(3, "\\\xF0\x9F\x98\x80#", true, ",", "."), "\xF0\x9F\x98\x80" "3");
    // A truncated sequence at the end stays within the format.
    EXPECT_EQ(FormatNumber(3, "#\\\xE2\x82", true, ",", "."), "3\xE2\x82");
    // Unescaped non-ASCII bytes write nothing.
    EXPECT_EQ(FormatNumber(3, "\u20AC#", true, ",", "."), "3");
}

TEST(FormatNumber, SectionChooser)
{
    EXPECT_EQ(GetProperFormat(1, "a;b;c"), "a");
    EXPECT_EQ(GetProperFormat(-1, "a;b;c"), "b");
    EXPECT_EQ(GetProperFormat(0, "a;b;c"), "c");
    EXPECT_EQ(GetProperFormat(0, "a;b"), "a");
    EXPECT_EQ(GetProperFormat(-1, "a;b"), "b");
    // The format is divided at the first two semicolons at most, so the third section keeps the
    // rest, "c;d".
    EXPECT_EQ(GetProperFormat(0, "a;b;c;d"), "c;d");
    EXPECT_EQ(GetProperFormat(-1, "a\\;x;b"), "b");
    EXPECT_EQ(GetProperFormat(1, "abc"), "abc");
    EXPECT_EQ(GetProperFormat(-1, "SCIENTIFIC"), "-#.000000E+");
    EXPECT_EQ(GetProperFormat(1, "a\\"), "a\\");
}

TEST(FormatNumber, CharInStr)
{
    // Positions count from 0. A negative start acts as 0, and a start at or past the end finds
    // nothing and returns -1.
    EXPECT_EQ(CharInStr(0, "1.5e+3", 'e'), 3);
    EXPECT_EQ(CharInStr(-4, "abc", 'a'), 0);
    EXPECT_EQ(CharInStr(1, "abc", 'a'), -1);
    EXPECT_EQ(CharInStr(3, "abc", 'c'), -1);
    EXPECT_EQ(CharInStr(0, "", 'c'), -1);
}

TEST(FormatNumber, EntryPointUsesLocaleAndLabelsResult)
{
    ReloadDigitSeparators("en_US");
    stringStorage* s = StringFormat(1234.5, Text("#,##0.00"));
    EXPECT_EQ(s->encoding, kEncodingASCII);
    EXPECT_EQ(Take(s), "1,234.50");
    // The format is labelled with an encoding other than ASCII, and the result takes over that
    // label.
    s = StringFormat(1234.5, Text("\\\xC3\xA9#,##0.00", 0x08000100));
    EXPECT_EQ(s->encoding, 0x08000100u);
    EXPECT_EQ(Take(s), "\xC3\xA9" "1,234.50");
    ReloadDigitSeparators("de_DE");
    EXPECT_EQ(Take(StringFormat(1234.5, Text("#,##0.00"))), "1.234,50");
    // A non-ASCII separator makes an ASCII-labelled result UTF-8.
    ReloadDigitSeparators("fr_FR");
    s = StringFormat(1234.5, Text("#,##0.00"));
    EXPECT_EQ(s->encoding, 0x08000100u);
    std::string french = Take(s);
    // The grouping character depends on the locale data, so the test checks just the ending and
    // that the text has more bytes than one with a plain space would.
    EXPECT_EQ(french.substr(french.size() - 3), ",50");
    EXPECT_GT(french.size(), std::string("1 234,50").size());
    ReloadDigitSeparators(nullptr);
    EXPECT_EQ(StringFormat(5, nullptr), nullptr);
}

TEST(DigitSeparators, LocalesAndPatterns)
{
    ReloadDigitSeparators("en_US");
    std::string thousands, decimal, date, time;
    GetDigitSeparators(&thousands, &decimal, &date, &time);
    EXPECT_EQ(thousands, ",");
    EXPECT_EQ(decimal, ".");
    EXPECT_EQ(date, "/");
    EXPECT_EQ(time, ":");
    ReloadDigitSeparators("de_DE");
    // Each output pointer may be null, and that part is then skipped.
    GetDigitSeparators(&thousands, &decimal, &date, nullptr);
    EXPECT_EQ(thousands, ".");
    EXPECT_EQ(decimal, ",");
    EXPECT_EQ(date, ".");
    ReloadDigitSeparators(nullptr);
    GetDigitSeparators(nullptr, nullptr, nullptr, nullptr);

    // The separator is the text between the first two date fields, spaces included, so "yy. M. d."
    // gives ". ". Quotes around it are removed. If nothing stands between the fields, the result
    // is "/".
    EXPECT_EQ(DateSeparatorOfPattern("y-MM-dd"), "-");
    EXPECT_EQ(DateSeparatorOfPattern("yy. M. d."), ". ");
    EXPECT_EQ(DateSeparatorOfPattern("d'/'M'/'y"), "/");
    EXPECT_EQ(DateSeparatorOfPattern("yyyyMMdd"), "/");
    EXPECT_EQ(DateSeparatorOfPattern(""), "/");
    // For times it is the text between hours and minutes, quoted or not. With no minutes in the
    // pattern, or a quote left open, the result is ":".
    EXPECT_EQ(TimeSeparatorOfPattern("a h:mm"), ":");
    EXPECT_EQ(TimeSeparatorOfPattern("H.mm"), ".");
    EXPECT_EQ(TimeSeparatorOfPattern("HH'h'mm"), "h");
    EXPECT_EQ(TimeSeparatorOfPattern("h 'o''clock'"), ":");
    EXPECT_EQ(TimeSeparatorOfPattern("'unterminated"), ":");
}

} // namespace
