/*
 * Tests small free helpers: byte-string comparison and search, conversion between numbers and
 * text, byte order, rectangles, and two sorting routines that reach the data through callbacks.
 * Tables give the edge cases, and seeded random input is checked against a simple reference or the
 * standard algorithms, so a failure can be repeated. The order-sorter test hands its vector to the
 * callbacks through a static pointer, which has to be set before sorting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "core/AssertRecorder.h"
#include "core/util/ByteOrder.h"
#include "core/util/NumberText.h"
#include "core/util/Rect.h"
#include "core/util/Sorting.h"
#include "core/util/TextRoutines.h"

namespace {

std::string Bytes(const string& s) { return std::string(s.CString(), size_t(s.Length())); }

// Passing the lengths along lets strings with zero bytes inside be compared in full.
int Cmp(const std::string& a, const std::string& b) { return ustrcmp(a.data(), long(a.size()), b.data(), long(b.size())); }
int CmpI(const std::string& a, const std::string& b) { return ustrcmpi(a.data(), long(a.size()), b.data(), long(b.size())); }

TEST(TextRoutines, LengthComparisonsAreOneTotalOrder)
{
    struct Case {
        std::string a, b;
        int withCase, withoutCase;
    };
    // Bytes compare as unsigned: 0xE9 is 233 and sorts after A at 65. Without case, letters become
    // capitals, so _ (0x5F) comes before a (0x61) but after A (0x41), and its result changes sign
    // between the two columns.
    for (const Case& c : {Case{"a", "a", 0, 0}, Case{"ab", "a", 1, 1}, Case{"a", "ab", -1, -1},
                          Case{"", "a", -1, -1}, Case{"abc", "ABC", 1, 0}, Case{"\xE9x", "A", 1, 1},
                          Case{"\xE9", "A", 1, 1}, Case{std::string("a\0b", 3), std::string("a\0c", 3), -1, -1},
                          Case{"\x8Ex", "\x83" "X", 1, 0}, Case{"\x8E", "\x83", 1, 0}, Case{"_", "a", -1, 1}}) {
        EXPECT_EQ(Cmp(c.a, c.b), c.withCase) << c.a << " / " << c.b;
        EXPECT_EQ(CmpI(c.a, c.b), c.withoutCase) << c.a << " / " << c.b;
        EXPECT_EQ(Cmp(c.b, c.a), -c.withCase);
        EXPECT_EQ(CmpI(c.b, c.a), -c.withoutCase);
    }
    EXPECT_EQ(ustrcmp(nullptr, 0, nullptr, 0), 0);
    EXPECT_EQ(ustrcmpi(nullptr, 0, "a", 1), -1);

    // Sorting with either comparison never meets a contradiction.
    std::vector<std::string> words;
    std::mt19937 random(7);
    for (int i = 0; i < 300; ++i) {
        std::string w;
        // Builds words of one to four bytes. The table has nine bytes, one of them zero, so zeros
        // turn up inside words too.
        for (int n = int(random() % 4); n >= 0; --n) w += "aAbB\x8E\x83\xE9\x00_"[random() % 9];
        words.push_back(w);
    }
    for (auto compare : {Cmp, CmpI}) {
        auto sorted = words;
        std::stable_sort(sorted.begin(), sorted.end(), [&](auto& x, auto& y) { return compare(x, y) < 0; });
        // Testing distant pairs as well, sampled in steps of 17, catches an order that is not
        // transitive, which a check of neighbours could miss.
        for (size_t i = 0; i < sorted.size(); ++i)
            for (size_t j = i + 1; j < sorted.size(); j += 17) EXPECT_LE(compare(sorted[i], sorted[j]), 0);
    }
}

TEST(TextRoutines, WordAtATimeFoldAgreesWithTheByteMap)
{
    auto reference = [](const std::string& a, const std::string& b) {
        const size_t n = std::min(a.size(), b.size());
        for (size_t i = 0; i < n; ++i) {
            const unsigned char x = upperMap[static_cast<unsigned char>(a[i])];
            const unsigned char y = upperMap[static_cast<unsigned char>(b[i])];
            if (x != y) return x < y ? -1 : 1;
        }
        return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
    };
    // The characters @, [, ` and { border the letter ranges. @ (0x40) and ` (0x60) differ by 0x20
    // just as A and a do, so a fold that changed that bit without checking the range would take
    // them for equal.
    const char alphabet[] = "@AZ[`az{aZ\x7F\x8E\x83 ";
    std::mt19937 random(11);
    for (int round = 0; round < 5000; ++round) {
        std::string a;
        // Lengths run from 0 to 39, so inputs end at different offsets within a word; the - 1
        // leaves out the literal's closing zero.
        for (int n = int(random() % 40); n > 0; --n) a += alphabet[random() % (sizeof alphabet - 1)];
        std::string b = a;
        // Redrawing about a quarter of the bytes lets many pairs agree over a longer stretch,
        // which two unrelated strings would rarely do. The lengths stay equal.
        for (char& c : b)
            if (random() % 4 == 0) c = alphabet[random() % (sizeof alphabet - 1)];
        EXPECT_EQ(CmpI(a, b), reference(a, b)) << a << " / " << b;
    }
}

TEST(TextRoutines, ZeroTerminatedForms)
{
    EXPECT_EQ(ustrcmpi("abc", "ABC"), 0);
    EXPECT_EQ(ustrcmpi(nullptr, "a"), -1);
    EXPECT_EQ(ustrcmpi("a", nullptr), 1);
    EXPECT_EQ(ustrcmpi(nullptr, nullptr), 0);
    EXPECT_EQ(ustrcmpi("\x8E", "\x83"), 0);
    EXPECT_LT(ustrcmp("a", "b"), 0);
    EXPECT_EQ(ustrcmp(nullptr, nullptr), 0);
    EXPECT_EQ(utoupper('a'), 'A');
    // 0xF5 is the dotless i in Mac Roman, whose capital is the plain I.
    EXPECT_EQ(utoupper(0xF5), 'I');
    EXPECT_EQ(utoupper(0xA7), 0xA7) << "sharp s has no capital";

    char buffer[16] = "ab";
    char* p = buffer;
    // The result counts the bytes appended, 3, not the new length of 5.
    EXPECT_EQ(ustrcat(&p, "cde"), 3u);
    EXPECT_STREQ(buffer, "abcde");
    EXPECT_EQ(ustrlen(buffer), 5u);
    unsigned char pdst[8] = {};
    // A Pascal string starts with its length, so the 2 means two characters and three bytes to
    // copy.
    const unsigned char psrc[] = {2, 'x', 'y'};
    pstrcpy(pdst, psrc);
    EXPECT_EQ(std::memcmp(pdst, psrc, 3), 0);
}

TEST(TextRoutines, BlockSearch)
{
    // The arguments are block, pattern, pattern length and block length; the result is the offset
    // of the match or -1. After aa fails to match ab, the search has to try again from the second
    // a.
    EXPECT_EQ(umemcmp("aab", "ab", 2, 3), 1);
    EXPECT_EQ(umemcmp("RIFF", "RIFF", 4, 4), 0);
    EXPECT_EQ(umemcmp("abc", "", 0, 3), -1);
    EXPECT_EQ(umemcmp("abc", "x", 1, 3), -1);
    EXPECT_EQ(umemcmp("ab", "abc", 3, 2), -1);
    char overlap[] = "abcdef";
    // Source and target overlap; a forward byte copy would read its own output and give aaaaaf.
    umemcpy(overlap + 1, overlap, 4);
    EXPECT_STREQ(overlap, "aabcdf");
}

TEST(NumberText, ToText)
{
    // The lowest 32-bit value has no positive counterpart in 32 bits, so a conversion that simply
    // negated it at that width would overflow.
    EXPECT_EQ(Bytes(ultoa(-2147483647L - 1)), "-2147483648");
    EXPECT_EQ(Bytes(ultoa(42)), "42");
    EXPECT_EQ(ultoa(42).Encoding(), kEncodingASCII);
    EXPECT_EQ(Bytes(ultohexa(255)), "000000FF");
    EXPECT_EQ(Bytes(ulltoa(-9000000000LL)), "-9000000000");
    EXPECT_EQ(Bytes(uulltoa(18446744073709551615ULL)), "18446744073709551615");
    // With 0 the text has the form of printf's %g, so 1234567 is cut to six significant digits;
    // with 1 it has that of %e.
    EXPECT_EQ(Bytes(udtoa(0.1, 0)), "0.1");
    EXPECT_EQ(Bytes(udtoa(0.1, 1)), "1.000000e-01");
    EXPECT_EQ(Bytes(udtoa(1234567.0, 0)), "1.23457e+06");
}

TEST(NumberText, FromText)
{
    EXPECT_EQ(uatoll("  -12x"), -12);
    EXPECT_EQ(uatoll("+7"), 7);
    EXPECT_EQ(uatoll("x1"), 0);
    EXPECT_EQ(uatoll(nullptr), 0);
    EXPECT_EQ(uatol("4294967297"), 1) << "the low 32 bits";
    // The second argument limits the characters read: "-12" ends after -1, and in "  5" both are
    // spent on spaces.
    EXPECT_EQ(uatol("-12", 2), -1);
    EXPECT_EQ(uatol("  5", 2), 0);
    EXPECT_EQ(uatol("123", 0), 0);
    EXPECT_DOUBLE_EQ(uatod("2.5e3"), 2500.0);
    EXPECT_EQ(uatod("abc"), 0.0);
}

TEST(NumberText, CodesAndBits)
{
    EXPECT_EQ(Bytes(FourCharCodeToString(0x54455854)), "TEXT");
    EXPECT_EQ(FourCharCodeToString(0x54455854).Encoding(), kEncodingMacRoman);
    EXPECT_EQ(StringToFourCharCode(string("TEXT")), 0x54455854u);
    // Text that is not four characters long yields four question marks, 0x3F each.
    EXPECT_EQ(StringToFourCharCode(string("abc")), 0x3F3F3F3Fu);
    EXPECT_EQ(StringToFourCharCode(string("abcde")), 0x3F3F3F3Fu);

    // The short is written low byte first and the long high byte first, so readers must keep to
    // the order of the matching writer.
    const string shortBits = WriteShortAsBits(0x1234);
    EXPECT_EQ(Bytes(shortBits), "\x34\x12");
    const unsigned char sb[] = {0x34, 0x12};
    EXPECT_EQ(ReadShortAsBits(sb), 0x1234);
    EXPECT_EQ(Bytes(WriteLongAsBits(0x12345678)), "\x12\x34\x56\x78");
    const unsigned char lb[] = {0x12, 0x34, 0x56, 0x78};
    EXPECT_EQ(ReadLongAsBits(lb), 0x12345678u);
}

TEST(ByteOrder, SwapsAndNetworkOrder)
{
    unsigned char three[] = {1, 2, 3};
    swapBytes(three, 3);
    EXPECT_EQ(three[0], 3);
    EXPECT_EQ(three[2], 1);
    swapBytes(three, 1);
    EXPECT_EQ(three[0], 3);
    EXPECT_EQ(SwapEndianLong(0x01020304), 0x04030201);
    EXPECT_EQ(SwapEndianShort(0x0102), 0x0201);
    EXPECT_EQ(SwapEndianLongLong(0x0102030405060708LL), 0x0807060504030201LL);
    EXPECT_EQ(SwapEndianDouble(SwapEndianDouble(1.5)), 1.5);

    unsigned char buffer[7] = {};
    // The long takes bytes 1 to 4 and the short bytes 5 and 6, most significant byte first.
    nstorelong(buffer + 1, 0x11223344);  // unaligned
    EXPECT_EQ(buffer[1], 0x11);
    EXPECT_EQ(nloadlong(buffer + 1), 0x11223344u);
    nstoreshort(buffer + 5, 0xABCD);
    EXPECT_EQ(buffer[5], 0xAB);
    EXPECT_EQ(nloadshort(buffer + 5), 0xABCD);
    const uint32_t network = uhtonl(0x11223344);
    EXPECT_EQ(std::memcmp(&network, "\x11\x22\x33\x44", 4), 0) << "in memory, most significant byte first";
    unsigned char d[9];
    hstoredouble8(d + 1, 2.25);
    EXPECT_EQ(hloaddouble8(d + 1), 2.25);
}

TEST(Rects, InsideAndSmaller)
{
    const Rect r{0, 0, 10, 10};
    // Edges may touch, so a rectangle lies inside itself, while SmallerRect wants both height and
    // width strictly less.
    EXPECT_TRUE(InRect(r, r));
    EXPECT_FALSE(SmallerRect(r, r));
    EXPECT_TRUE(InRect(Rect{1, 1, 9, 9}, r));
    EXPECT_FALSE(InRect(Rect{-1, 1, 9, 9}, r));
    EXPECT_TRUE(SmallerRect(Rect{5, 5, 9, 9}, r));
    EXPECT_FALSE(SmallerRect(Rect{0, 0, 10, 3}, r)) << "as tall is not shorter";
}

// Gives sorter its access to the data: sorter passes indexes, and compare answers whether element
// i belongs before j. The vector is held by reference, so it must outlive the delegate.
class VectorDelegate final : public sorterDelegate {
public:
    explicit VectorDelegate(std::vector<int>& v) : values(v) {}
    bool compare(long i, long j) override { return values[size_t(i)] < values[size_t(j)]; }
    void swap(long i, long j) override
    {
        ++swaps;
        std::swap(values[size_t(i)], values[size_t(j)]);
    }
    std::vector<int>& values;
    int swaps = 0;
};

TEST(Sorting, SorterSortsEverySize)
{
    std::mt19937 random(3);
    for (int n : {0, 1, 2, 3, 5, 6, 7, 50, 257}) {
        std::vector<int> v(static_cast<size_t>(n));
        for (int& x : v) x = int(random() % 20);
        VectorDelegate d(v);
        sorter(n, &d);
        EXPECT_TRUE(std::is_sorted(v.begin(), v.end())) << n;
    }
    AssertRecorder recorder;
    sorter(3, nullptr);
    EXPECT_EQ(recorder.Take(), std::vector<std::string>{"delegate"});
}

// The order callbacks take no user pointer, so they find their vector here.
std::vector<int>* sOrderValues;

int OrderCompare(long i, long j, sortDirection direction)
{
    const int a = (*sOrderValues)[size_t(i)];
    const int b = (*sOrderValues)[size_t(j)];
    // Yields -1, 0 or 1 times the direction, so -1 flips the order and 0 makes all elements equal.
    // Unlike a - b, the two comparisons cannot overflow.
    return int(direction) * ((a > b) - (a < b));
}

void OrderSwap(long i, long j, sortDirection) { std::swap((*sOrderValues)[size_t(i)], (*sOrderValues)[size_t(j)]); }

TEST(Sorting, OrderSorterSortsBothWaysAndHonoursNoDirection)
{
    std::mt19937 random(5);
    std::vector<int> v(256);
    for (int& x : v) x = int(random() % 1000);
    sOrderValues = &v;
    const auto original = v;
    orderSorter(0, 256, OrderCompare, OrderSwap, 0);
    EXPECT_EQ(v, original);
    orderSorter(0, 256, OrderCompare, OrderSwap, 1);
    EXPECT_TRUE(std::is_sorted(v.begin(), v.end()));
    orderSorter(0, 256, OrderCompare, OrderSwap, -1);
    EXPECT_TRUE(std::is_sorted(v.rbegin(), v.rend()));
    // is_sorted would also accept lost or doubled values, so the result is compared with the
    // starting values sorted by the library.
    auto sorted = original;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    EXPECT_EQ(v, sorted);

    // A sub-range leaves the rest alone.
    std::vector<int> part{9, 8, 3, 1, 2, 0};
    sOrderValues = &part;
    // The end index is exclusive: positions 1 to 4, holding 8, 3, 1 and 2, are sorted, and 9 and 0
    // stay in place.
    orderSorter(1, 5, OrderCompare, OrderSwap, 1);
    EXPECT_EQ(part, (std::vector<int>{9, 1, 2, 3, 8, 0}));
}

} // namespace
