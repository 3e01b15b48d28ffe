// Column width expressions, their recalculation with star shares, widths set
// directly and rebuilt as text, header-drag checks and heading names, on a
// column layer whose content rectangle is its bounds inside the border.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/LanguageExceptions.h"
#include "listbox/ColumnWidths.h"
#include "listbox/CommonListbox.h"

namespace {

using test_support::RaisedBy;

std::string S(const string& s) { return std::string(s.CString(), size_t(s.Length())); }

// The lowest layer with the scrolling layer's content rectangle (bounds less
// the insets) and recorded invalidations.
struct Columns final : CommonListbox {
    explicit Columns(int16_t width, int16_t height = 100)
        : CommonListbox(nullptr, 0, Rect{0, 0, height, int16_t(width + 2)})
    {
        test_support::InstallLanguageExceptionClasses();
    }
    Rect GetContentRect() override
    {
        return Rect{int16_t(mBounds.top + mInsetTop), int16_t(mBounds.left + mInsetLeft),
                    int16_t(mBounds.bottom - mInsetBottom), int16_t(mBounds.right - mInsetRight)};
    }
    Rect GetHeaderRect() override { return Rect{0, 0, 0, 0}; }
    void AdjustHScroller() override {}
    void InvalidateCell(long row, long column) override { invalidated.push_back({row, column}); }
    void InvalidateRow(long row) override { InvalidateCell(row, -1); }
    void InvalidateColumn(long column) override { InvalidateCell(-1, column); }
    void InvalidateRowAndAllAfter(long row) override { InvalidateCell(row, -2); }
    void InvalidateColumnAndAllAfter(long column) override { InvalidateCell(-2, column); }
    void ListboxHeaderPress(int column) override { pressed.push_back(column); }

    void Widths(std::vector<const char*> expressions)
    {
        mColumnCount = int32_t(expressions.size());
        for (size_t i = 0; i < expressions.size(); ++i) SetColWidthExpression(long(i), string(expressions[i]));
        ReCalculateColumnWidths();
    }
    std::vector<std::pair<long, long>> invalidated;
    std::vector<int> pressed;
};

TEST(ListboxColumnWidths, EachFormatReadsItsNumberAndBadTextsRaise)
{
    test_support::InstallLanguageExceptionClasses();
    struct Case {
        const char* text;
        ColumnWidthFormat format;
        double value;
    } cases[] = {
        {"120", kColumnWidthPixels, 120}, {"3.7", kColumnWidthPixels, 3.7}, {"-5", kColumnWidthPixels, 0},
        {"50%", kColumnWidthPercent, 50}, {"2*", kColumnWidthStar, 2},      {"*", kColumnWidthStar, 1},
        {"", kColumnWidthStar, 1},        {"0*", kColumnWidthStar, 0},      {"1e3", kColumnWidthPixels, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        double value = -1;
        EXPECT_EQ(GetColumnWidthFormatAndValue(string(c.text), &value), c.format);
        EXPECT_DOUBLE_EQ(value, c.value);
    }
    for (const char* bad : {"abc", "12px", "50 %x"}) {
        SCOPED_TRACE(bad);
        test_support::Raised raised = RaisedBy([&] { GetColumnWidthFormat(string(bad)); });
        EXPECT_EQ(raised.className, "UnsupportedFormatException");
        EXPECT_EQ(raised.message, "Unrecognized expression '" + std::string(bad) + "'");
        EXPECT_EQ(raised.number, 0);
    }
    // Huge numbers are held to the pixel range instead of overflowing.
    long remainder = 100;
    double stars = 0;
    EXPECT_EQ(GetActualWidth(string("1e30"), &remainder, 100, 1, &stars), INT32_MAX);
    remainder = 100;
    EXPECT_EQ(GetActualWidth(string("x"), &remainder, 100, 3, &stars), 33);
    EXPECT_EQ(remainder, 67);
}

TEST(ListboxColumnWidths, RecalculationSharesWhatFixedColumnsLeaveByWeight)
{
    // Content 300 wide, available 302: 100 | 2* = 134 | * takes the 68 left (nominal 67).
    Columns list(300);
    list.Widths({"100", "2*", "*"});
    EXPECT_EQ(list.GetColWidthActual(0), 100);
    EXPECT_EQ(list.GetColWidthActual(1), 134);
    EXPECT_EQ(list.GetColWidthActual(2), 68);
    EXPECT_EQ(list.mLastStarNominalWidth, 67);
    EXPECT_DOUBLE_EQ(list.mStarTotal, 3.0);
    EXPECT_EQ(list.mExtraWidth, 2);
    // Positions run on from the content's left edge; the filler after the
    // last column holds what the fixed columns left.
    EXPECT_EQ(list.GetColLeft(0), 1);
    EXPECT_EQ(list.GetColRight(0), 101);
    EXPECT_EQ(list.GetColLeft(2), 235);
    EXPECT_EQ(list.GetColRight(2), 303);
    EXPECT_EQ(list.mColumns[3].actualWidth, 202);

    // Fixed columns wider than the content leave every star column empty.
    Columns narrow(100);
    narrow.Widths({"80", "*", "90", "2*"});
    EXPECT_EQ(narrow.GetColWidthActual(1), 0);
    EXPECT_EQ(narrow.GetColWidthActual(3), 0);
}

TEST(ListboxColumnWidths, PercentDiffersBetweenRecalculationAndASingleSetting)
{
    Columns list(300);
    list.mColumnCount = 2;
    list.SetColWidthExpression(0, string("50%"));
    EXPECT_EQ(list.GetColWidthActual(0), 150);  // no star column: set alone
    list.SetColWidthExpression(1, string("100"));
    list.ReCalculateColumnWidths();
    EXPECT_EQ(list.GetColWidthActual(0), 151);  // 302 x 0.5
}

TEST(ListboxColumnWidths, ARefusedExpressionStoresNothingAndKeepsTheStarTotal)
{
    Columns list(300);
    list.Widths({"2*", "100"});
    const double total = list.mStarTotal;
    test_support::Raised raised = RaisedBy([&] { list.SetColWidthExpression(0, string("abc")); });
    EXPECT_EQ(raised.className, "UnsupportedFormatException");
    EXPECT_EQ(S(list.GetColWidthExpression(0)), "2*");
    EXPECT_DOUBLE_EQ(list.mStarTotal, total);

    for (const char* star : {"*", "", "3*"}) {
        SCOPED_TRACE(star);
        raised = RaisedBy([&] { list.SetMinColWidthExpression(0, string(star)); });
        EXPECT_EQ(raised.message, "MinWidthExpression doesn't support the Asterisk ('*') format.");
        raised = RaisedBy([&] { list.SetMaxColWidthExpression(0, string(star)); });
        EXPECT_EQ(raised.message, "MaxWidthExpression doesn't support the Asterisk ('*') format.");
    }
    EXPECT_EQ(S(list.GetMinColWidthExpression(0)), "0");
    EXPECT_EQ(S(list.GetMaxColWidthExpression(0)), "-1");

    list.SetMaxColWidthExpression(1, string("120"));
    EXPECT_EQ(list.GetMaxColWidthActual(1), 120);
    list.SetMaxColWidthExpression(1, string("-1"));
    EXPECT_EQ(list.GetMaxColWidthActual(1), -1);  // no maximum, without waiting for a recalculation
    list.SetMinColWidthExpression(1, string("10%"));
    EXPECT_EQ(list.GetMinColWidthActual(1), 30);
}

TEST(ListboxColumnWidths, WidthsSetDirectlyAreReadBackInTheirExpressionsFormat)
{
    Columns list(400);
    list.Widths({"100", "50%", "120"});
    list.SetColWidthActual(0, 80);
    list.SetColWidthActual(1, 100);
    EXPECT_EQ(S(list.GetColWidthExpression(0)), "80");
    EXPECT_EQ(S(list.GetColWidthExpression(1)), "25%");
    list.SetColWidthActual(1, 133);
    EXPECT_EQ(S(list.GetColWidthExpression(1)), "33.25%");
    EXPECT_EQ(list.mColumns[1].widthStale, 0);
    // Minimum and maximum set as pixels are rebuilt the same way.
    list.SetMinColWidthExpression(2, string("10%"));
    list.SetMinColWidthActual(2, 20);
    EXPECT_EQ(S(list.GetMinColWidthExpression(2)), "5%");
    list.SetMaxColWidthActual(2, 300);
    EXPECT_EQ(S(list.GetMaxColWidthExpression(2)), "300");
    // Stale expressions feed the next recalculation.
    list.ReCalculateColumnWidths();
    EXPECT_EQ(list.GetColWidthActual(0), 80);
    EXPECT_EQ(list.GetColWidthActual(1), 133);  // 402 x 33.25%, truncated
}

TEST(ListboxColumnWidths, ResizingBetweenStarColumnsRewritesTheirWeights)
{
    // Two star columns of 100 and 50: the first dragged to 120 leaves 30, 4* and 1*.
    Columns list(148);
    list.Widths({"2*", "*"});
    ASSERT_EQ(list.GetColWidthActual(0), 100);
    ASSERT_EQ(list.GetColWidthActual(1), 50);
    list.SetColWidthActual(0, 120);
    EXPECT_EQ(list.GetColWidthActual(1), 30);
    EXPECT_EQ(S(list.GetColWidthExpression(0)), "4*");
    EXPECT_EQ(S(list.GetColWidthExpression(1)), "1*");
    EXPECT_DOUBLE_EQ(list.mStarTotal, 5.0);
    EXPECT_EQ(list.invalidated.back(), (std::pair<long, long>{-2, 0}));
    // The last column cannot be resized while star columns exist.
    list.SetColWidthActual(1, 10);
    EXPECT_EQ(list.GetColWidthActual(1), 30);
    // A pixel column beside a star one is marked to be rebuilt; the star one rewritten.
    Columns mixed(300);
    mixed.Widths({"100", "*", "50"});
    mixed.SetColWidthActual(0, 110);
    EXPECT_EQ(mixed.GetColWidthActual(1), 142);
    EXPECT_EQ(S(mixed.GetColWidthExpression(0)), "110");
    EXPECT_EQ(S(mixed.GetColWidthExpression(1)), "1*");
}

TEST(ListboxColumnWidths, HeaderDragsAreHeldAtTheBounds)
{
    Columns list(300);
    list.Widths({"100", "100", "*"});
    list.SetMinColWidthExpression(0, string("40"));
    list.SetMaxColWidthExpression(0, string("150"));
    list.SetMinColWidthExpression(1, string("30"));
    struct Case {
        long proposed;
        long x;
        int result;
        long held;
    } cases[] = {
        {100, 100, 0, 100},  // accepted
        {30, 50, 1, 40},     // below the minimum
        {160, 160, 2, 150},  // above the maximum
        {120, 120, 0, 120},
    };
    for (const Case& c : cases) {
        long width = c.proposed;
        EXPECT_EQ(list.CheckNewHeaderWidth(0, &width, c.x), c.result) << c.proposed;
        EXPECT_EQ(width, c.held) << c.proposed;
    }
    // Column 1 beside the star: the star column absorbs it down to its minimum (0).
    long width = 250;
    EXPECT_EQ(list.CheckNewHeaderWidth(1, &width, 250), 2);
    EXPECT_EQ(width, 100 + list.mLastStarNominalWidth + 1);  // one more beside the last column
    // A pointer left of the content holds the width at the lower bound.
    width = 50;
    EXPECT_EQ(list.CheckNewHeaderWidth(1, &width, -5), 1);
    EXPECT_EQ(width, 56);
}

TEST(ListboxColumnWidths, HeadingNamesJoinAndSplitAtTabs)
{
    Columns list(300);
    list.mColumnCount = 3;
    list.SetHeadingNames(1, string("Size"));
    list.SetHeadingNames(2, string("Kind"));
    list.mHeadingNames[0] = string();
    EXPECT_EQ(S(list.GetHeadingNames(-1)), "Size\tKind");
    list.mColumnCount = 4;
    list.SetHeadingNames(-1, string("Name\t\tKind\rDate"));
    EXPECT_EQ(S(list.GetHeadingNames(0)), "Name");
    EXPECT_EQ(S(list.GetHeadingNames(1)), "1");
    EXPECT_EQ(S(list.GetHeadingNames(2)), "Kind");
    EXPECT_EQ(S(list.GetHeadingNames(3)), "3");
    EXPECT_EQ(S(list.GetHeadingNames(64)), "");
    list.SetHeadingNames(70, string("ignored"));
    list.SetHeadingNames(0, string());
    EXPECT_EQ(S(list.GetHeadingNames(0)), "0");
}

TEST(ListboxColumns, PropertiesBorderHeaderTypesAndSorting)
{
    Columns list(300);
    list.mColumnCount = 3;
    EXPECT_EQ(list.mInsetLeft, 1);
    list.SetBorder(0);
    EXPECT_EQ(list.mBorder, 0);
    EXPECT_EQ(list.mInsetTop + list.mInsetLeft + list.mInsetBottom + list.mInsetRight, 0);
    list.SetHeaderType(-1, 1);
    EXPECT_EQ(list.GetHeaderType(2), 1);
    EXPECT_EQ(list.GetHeaderType(3), 0);
    EXPECT_EQ(list.GetHeaderType(99), 0);
    list.SetColumnAlignment(1, kAlignRight, 4);
    list.SetColumnAlignment(1, kAlignCenter);
    EXPECT_EQ(list.GetColumnAlignment(1), kAlignCenter);
    EXPECT_EQ(list.GetColumnAlignmentOffset(1), 4);
    list.SetUserResizable(1);
    EXPECT_EQ(list.GetColUserResizableProp(63), 1);
    list.SetSortColumn(2);
    list.SetSortColumn(5);  // past the columns in use: no press
    EXPECT_EQ(list.pressed, std::vector<int>{2});
    EXPECT_EQ(list.GetSortDirection(0), kSortAscending);
    list.SetSortColumnDirection(0, kSortDescending, 0);
    EXPECT_EQ(list.GetSortDirection(0), kSortDescending);
    EXPECT_EQ(CommonListbox::HeadingHeight(), 20);
}

TEST(ListboxColumns, PositionsSaturateAtTheSixteenBitRange)
{
    Columns list(300);
    list.Widths({"30000", "30000", "30000"});
    EXPECT_EQ(list.GetColRight(1), INT16_MAX);
    EXPECT_EQ(list.GetColLeft(2), INT16_MAX);
    EXPECT_EQ(list.GetColRight(2), INT16_MAX);
}

} // namespace
