// The header row of a listbox on the portable header buttons: the layout of
// the fillers and column headers, the titles, the sort click and its
// direction, the edge zones that resize a column (also one squeezed to
// nothing), star columns, the resize cursors and hover tracking.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/EventFocus.h"
#include "common/LanguageExceptions.h"
#include "listbox/CommonListbox.h"
#include "listbox/ListboxHeader.h"
#include "listbox/ListboxWidgetServices.h"
#include "platform/carbon/Appearance.h"

namespace {

namespace carbon = platform::carbon;

std::string S(const string& s) { return std::string(s.CString(), size_t(s.Length())); }

struct HeaderList final : CommonListbox {
    explicit HeaderList(int16_t width) : CommonListbox(nullptr, 0, Rect{0, 0, 100, int16_t(width + 2)})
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
    void InvalidateCell(long, long) override {}
    void InvalidateRow(long) override {}
    void InvalidateColumn(long) override {}
    void InvalidateRowAndAllAfter(long) override {}
    void InvalidateColumnAndAllAfter(long) override {}
    void ListboxHeaderPress(int column) override { pressed.push_back(column); }

    void Columns(std::vector<const char*> widths, std::vector<const char*> names)
    {
        mColumnCount = int32_t(widths.size());
        for (size_t i = 0; i < widths.size(); ++i) {
            SetColWidthExpression(long(i), string(widths[i]));
            mHeadingNames[i] = string(i < names.size() ? names[i] : "");
        }
        ReCalculateColumnWidths();
        UpdateHeaders();
    }
    std::vector<CommonListboxHeader*> Headers() const
    {
        std::vector<CommonListboxHeader*> out;
        for (CommonListboxHeader* h = mHeaders; h; h = h->mNext) out.push_back(h);
        return out;
    }
    // A press and release at a point, as the list routes them.
    bool Click(int x, int y)
    {
        const bool taken = mHeaders->HandleClick(x, y, 0);
        if (taken && !mHeaders->mResizing)
            for (CommonListboxHeader* h : Headers())
                if (h->mButton->mPressed) h->mButton->HandleMouseUp(x, y);
        return taken;
    }
    std::vector<int> pressed;
};

class ListboxHeader : public testing::Test {
protected:
    void SetUp() override
    {
        saved_ = GetListboxWidgetServices();
        GetListboxWidgetServices() = ListboxWidgetServices{};  // the portable buttons
    }
    void TearDown() override
    {
        ReleaseMouse();
        for (HeaderList* list : lists_) list->Close();  // with its header buttons
        GetListboxWidgetServices() = saved_;
    }
    // A list that the test's end closes.
    HeaderList& Make(int16_t width)
    {
        lists_.push_back(new HeaderList(width));
        return *lists_.back();
    }
    ListboxWidgetServices saved_;
    std::vector<HeaderList*> lists_;
};

std::string RectText(const Rect& r)
{
    return std::to_string(r.left) + ".." + std::to_string(r.right) + " x " + std::to_string(r.top) + ".." +
           std::to_string(r.bottom);
}

TEST_F(ListboxHeader, FillersFrameTheColumnHeadersAndUnnamedColumnsShowTheirPositionPlusThree)
{
    HeaderList& list = Make(300);
    list.Columns({"100", "100", "50"}, {"Name", "", "Size"});
    const std::vector<CommonListboxHeader*> headers = list.Headers();
    ASSERT_EQ(headers.size(), 5u);
    const long h = CommonListbox::HeadingHeight() + 1;
    struct Expect {
        bool filler;
        const char* title;
        int left, right;
    } expected[] = {{true, "2", 0, 1}, {false, "Name", 0, 101}, {false, "4", 100, 201}, {false, "Size", 200, 250},
                    {true, "6", 249, 302}};
    for (size_t i = 0; i < headers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(bool(headers[i]->mFiller), expected[i].filler);
        EXPECT_EQ(S(headers[i]->mButton->mCaption), expected[i].title);
        EXPECT_EQ(RectText(headers[i]->mButton->mBounds),
                  RectText(Rect{0, int16_t(expected[i].left), int16_t(h), int16_t(expected[i].right)}));
        EXPECT_EQ(headers[i]->mButton->mClickable, expected[i].filler ? 0 : 1);
    }
    EXPECT_TRUE(list.mHasHeading);

    // A second layout reuses the objects; fewer columns free the rest.
    list.SetHeaderType(1, 1);  // not sortable
    EXPECT_EQ(list.Headers()[2], headers[2]);
    EXPECT_EQ(list.Headers()[2]->mButton->mClickable, 0);
    list.Columns({"100"}, {"Only"});
    EXPECT_EQ(list.Headers().size(), 3u);
    EXPECT_EQ(S(list.Headers()[1]->mButton->mCaption), "Only");
    // Without columns there is no heading.
    list.mColumnCount = 0;
    list.UpdateHeaders();
    EXPECT_FALSE(list.mHasHeading);
}

TEST_F(ListboxHeader, TheSortClickPressesOneHeaderAndFlipsItsDirectionOnTheNextClick)
{
    HeaderList& list = Make(300);
    list.Columns({"50", "50", "50"}, {"A", "B", "C"});
    const std::vector<CommonListboxHeader*> headers = list.Headers();
    EXPECT_TRUE(list.Click(75, 5));
    EXPECT_EQ(list.pressed, std::vector<int>{1});
    EXPECT_EQ(headers[2]->mButton->getValue(), 1);
    EXPECT_EQ(list.GetSortDirection(1), kSortAscending);
    EXPECT_TRUE(list.Click(75, 5));
    EXPECT_EQ(list.pressed, (std::vector<int>{1, 1}));
    EXPECT_EQ(list.GetSortDirection(1), kSortDescending);
    EXPECT_TRUE(list.Click(75, 5));
    EXPECT_EQ(list.GetSortDirection(1), kSortAscending);
    // Another header becomes the only pressed one.
    EXPECT_TRUE(list.Click(20, 5));
    EXPECT_EQ(list.pressed.back(), 0);
    EXPECT_EQ(headers[1]->mButton->getValue(), 1);
    EXPECT_EQ(headers[2]->mButton->getValue(), 0);
    // The filler right of the last column takes nothing and sorts nothing.
    list.pressed.clear();
    EXPECT_FALSE(list.Click(250, 5));
    headers[4]->BevelButtonClicked(headers[4]->mButton);
    EXPECT_TRUE(list.pressed.empty());
    // A header that is not sortable does not take the click.
    list.SetHeaderType(2, 1);
    EXPECT_FALSE(list.Click(125, 5));
}

TEST_F(ListboxHeader, TheEdgeZoneReachesThreePixelsIntoTheNextHeader)
{
    HeaderList& list = Make(300);
    list.Columns({"100", "100", "50"}, {"A", "B", "C"});
    list.SetUserResizable(1);
    // Column 0's button ends at 101, column 1's starts at 100: the zone is 98..102.
    struct Case {
        int x;
        int column;
        bool edge;
    } cases[] = {{97, 0, false}, {98, 0, true}, {102, 0, true}, {103, 1, false}, {150, 1, false}, {199, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        CommonListboxHeader* found = nullptr;
        unsigned char edge = 0;
        EXPECT_EQ(list.mHeaders->FindHeader(c.x, 5, &found, &edge), c.column);
        EXPECT_EQ(bool(edge), c.edge);
    }
    // A press 2 pixels right of the border resizes column 0 and sorts nothing.
    EXPECT_TRUE(list.Click(102, 5));
    EXPECT_TRUE(list.pressed.empty());
    ASSERT_NE(list.mHeaders->mResizing, nullptr);
    EXPECT_EQ(list.mHeaders->mResizing, list.Headers()[1]);
    list.mHeaderCaptured = 1;
    list.mHeaders->HandleMouseDrag(131, 5);
    EXPECT_EQ(list.GetColWidthActual(0), 130);
    EXPECT_EQ(list.Headers()[1]->mButton->mBounds.right, 131);  // laid out again
    EXPECT_EQ(CommonListboxHeader::LastCursor(), carbon::kThemeResizeLeftRightCursor);
    // Held at its minimum it can only grow: the resize-right cursor.
    list.SetMinColWidthActual(0, 120);
    list.mHeaders->HandleMouseDrag(100, 5);
    EXPECT_EQ(list.GetColWidthActual(0), 120);
    EXPECT_EQ(CommonListboxHeader::LastCursor(), carbon::kThemeResizeRightCursor);

    // An edge of a column the user may not resize is found, but not taken.
    list.mHeaderCaptured = 0;
    list.SetColUserResizableProp(1, 0);
    CommonListboxHeader* found = nullptr;
    unsigned char edge = 1;
    EXPECT_EQ(list.mHeaders->FindHeader(list.Headers()[2]->mButton->mBounds.right - 1, 5, &found, &edge), 1);
    EXPECT_FALSE(edge);
    list.mHeaders->ChangeCursor(list.Headers()[2]->mButton->mBounds.right - 1, 5);
    EXPECT_EQ(CommonListboxHeader::LastCursor(), carbon::kThemeArrowCursor);
}

TEST_F(ListboxHeader, AColumnDraggedToNothingOpensAgainFromItsEdge)
{
    HeaderList& list = Make(300);
    list.Columns({"100", "0", "100"}, {"A", "B", "C"});
    list.SetUserResizable(1);
    CommonListboxHeader* found = nullptr;
    unsigned char edge = 0;
    EXPECT_EQ(list.mHeaders->FindHeader(101, 5, &found, &edge), 1);
    EXPECT_TRUE(edge);
    ASSERT_TRUE(list.Click(101, 5));
    list.mHeaderCaptured = 1;
    list.mHeaders->HandleMouseDrag(141, 5);
    EXPECT_EQ(list.GetColWidthActual(1), 40);
    EXPECT_EQ(list.GetColWidthActual(0), 100);
    // Not resizable: the edge stays column 0's.
    list.SetColWidthActual(1, 0);
    list.SetColUserResizableProp(1, 0);
    EXPECT_EQ(list.mHeaders->FindHeader(101, 5, &found, &edge), 0);
}

TEST_F(ListboxHeader, WithStarColumnsTheLastEdgeShowsNoResizeCursorAndDoesNotMove)
{
    HeaderList& list = Make(300);
    list.Columns({"100", "*", "*"}, {"A", "B", "C"});
    list.SetUserResizable(1);
    const long lastWidth = list.GetColWidthActual(2);
    const int lastEdge = list.Headers()[3]->mButton->mBounds.right - 1;
    list.mHeaders->ChangeCursor(lastEdge, 5);
    EXPECT_EQ(CommonListboxHeader::LastCursor(), carbon::kThemeArrowCursor);
    if (list.Click(lastEdge, 5)) {
        list.mHeaderCaptured = 1;
        list.mHeaders->HandleMouseDrag(lastEdge - 30, 5);
    }
    EXPECT_EQ(list.GetColWidthActual(2), lastWidth);
    // A drag past the content stops at its edge: the pair of columns keeps its sum.
    list.mHeaderCaptured = 0;
    ReleaseMouse();
    const long pair = list.GetColWidthActual(0) + list.GetColWidthActual(1);
    ASSERT_TRUE(list.Click(101, 5));
    list.mHeaderCaptured = 1;
    list.mHeaders->HandleMouseDrag(5000, 5);
    EXPECT_EQ(list.GetColWidthActual(0) + list.GetColWidthActual(1), pair);
    EXPECT_LE(list.GetColRight(0), list.GetContentRect().right);
}

TEST_F(ListboxHeader, HoverFollowsThePointerAndLeavesOnEdgesAndOnExit)
{
    HeaderList& list = Make(300);
    list.Columns({"100", "100"}, {"A", "B"});
    const std::vector<CommonListboxHeader*> headers = list.Headers();
    headers[1]->BevelMouseOver(headers[1]->mButton, 5, 5);
    EXPECT_TRUE(headers[1]->mButton->mHover);
    headers[2]->BevelMouseOver(headers[2]->mButton, 5, 5);
    EXPECT_FALSE(headers[1]->mButton->mHover);
    EXPECT_TRUE(headers[2]->mButton->mHover);
    list.mHeaders->HandleMouseMove(100, 5);  // on the edge
    EXPECT_FALSE(headers[2]->mButton->mHover);
    headers[1]->mButton->HandleMouseEnter();
    list.mHeaders->HandleMouseExit();
    EXPECT_FALSE(headers[1]->mButton->mHover);
}

} // namespace
