// The scrolling and selection layers: where the content, heading and bars
// lie, the bars hiding and showing with the rows, and clicks, drags, keys
// and the wheel turned into selections and scrolling with the reports
// each sends.
#include <gtest/gtest.h>

#include "ListboxTestSupport.h"
#include "app/ApplicationQuit.h"
#include "common/LanguageExceptions.h"

#include <sstream>

namespace {

using listbox_test::Recorder;
using listbox_test::Selected;
using listbox_test::TestList;
using Calls = std::vector<std::string>;

uint32_t gTicks = 1000;

class ListboxInput : public testing::Test {
protected:
    void SetUp() override
    {
        test_support::InstallLanguageExceptionClasses();
        listbox_test::InstallMemoryScrollers();
        mTicks = GetApplicationServices().pumpedEventTicks;
        GetApplicationServices().pumpedEventTicks = [](uint32_t* ticks) {
            *ticks = gTicks;
            return true;
        };
        gTicks += 1000;
    }
    void TearDown() override { GetApplicationServices().pumpedEventTicks = mTicks; }

    // Panes go as the library disposes of them: closed, with their scroll bars.
    struct Closer {
        void operator()(TestList* list) const { list->Close(); }
    };
    using Owned = std::unique_ptr<TestList, Closer>;

    // A list 200 wide and 100 high (a border, no heading: 98 of content, 6 rows of 16).
    Owned List(int rows, int selectionType = 1)
    {
        Owned list(new TestList(&recorder, Rect{0, 0, 100, 200}, selectionType));
        list->InsertRows(0, rows);
        recorder.Take();
        return list;
    }
    // A click in the middle of the row (row 0's top is at 1, inside the border).
    void Click(TestList& list, int row, int modifiers = 0)
    {
        list.HandleClick(50, int(1 + row * list.rowHeight + list.rowHeight / 2), modifiers);
    }

    Recorder recorder;
    bool (*mTicks)(uint32_t*) = nullptr;
};

TEST_F(ListboxInput, ContentHeadingAndBarsShareTheBounds)
{
    auto list = List(0, 0);
    EXPECT_EQ(list->GetHeaderRect().bottom, 0);  // no heading: empty
    list->mHasHeading = 1;
    list->rowHeight = 16;
    // 100 high inside a border with a 20-pixel heading: (100 - 2 - 19) / 16 = 4 rows.
    EXPECT_EQ(list->GetNumberOfVisibleRows(), 4);
    const Rect header = list->GetHeaderRect();
    EXPECT_EQ(header.top, 1);
    EXPECT_EQ(header.bottom, 20);
    const Rect content = list->GetContentRect();
    EXPECT_EQ(content.top, 20);
    EXPECT_EQ(content.right, 199);

    // Both bars wanted without auto-hiding: they share one corner pixel.
    list->mAutoHideScrollbars = 0;
    list->AddVScroller();
    list->AddHScroller();
    Rect v, h;
    list->PositionVScroller(&v);
    list->PositionHScroller(&h);
    EXPECT_EQ(v.left, 184);
    EXPECT_EQ(v.bottom, 85);
    EXPECT_EQ(h.top, 84);
    EXPECT_EQ(h.right, 185);
    EXPECT_EQ(list->GetContentRect().right, 184);
    EXPECT_EQ(list->GetContentRect().bottom, 84);
}

TEST_F(ListboxInput, TheVerticalBarShowsOnceTheRowsNoLongerFit)
{
    auto list = List(3);
    list->mColumnCount = 2;
    list->SetColWidthExpression(0, string("50"));
    list->SetColWidthExpression(1, string("*"));
    list->AddVScroller();
    ASSERT_TRUE(list->mVScroller);
    EXPECT_FALSE(list->mVScroller->mVisible);  // all fit: hidden, content to the border
    EXPECT_EQ(list->GetContentRect().right, 199);
    EXPECT_EQ(list->GetColWidthActual(1), 200 - 50);
    list->InsertRows(3, 10);
    list->AdjustVScroller();
    EXPECT_TRUE(list->mVScroller->mVisible);
    EXPECT_EQ(list->GetContentRect().right, 184);  // narrowed by the bar
    EXPECT_EQ(list->GetColWidthActual(1), 185 - 50);  // the star column recalculated
    EXPECT_EQ(list->mVScroller->GetMaximum(), 13 - 6);
    EXPECT_EQ(list->mVScroller->GetPageStep(), 5);
    list->RemoveRows(0, 10);
    list->AdjustVScroller();
    EXPECT_FALSE(list->mVScroller->mVisible);

    // Without auto-hiding the bar stays, with nothing to scroll.
    auto fixed = List(3);
    fixed->mAutoHideScrollbars = 0;
    fixed->AddVScroller();
    EXPECT_TRUE(fixed->mVScroller->mVisible);
    EXPECT_EQ(fixed->mVScroller->GetMaximum(), 0);
}

TEST_F(ListboxInput, ClicksSelectWithShiftAndCommandAndTellOncePerClick)
{
    auto list = List(10);
    list->rowHeight = 9;  // all ten rows in view, room below them
    Click(*list, 2);
    EXPECT_EQ(Selected(*list), "2");
    EXPECT_EQ(recorder.Take(), (Calls{"row 2 49 4", "changing", "change"}));
    gTicks += 100;
    Click(*list, 5, kListboxShiftKey);
    EXPECT_EQ(Selected(*list), "2 3 4 5");
    EXPECT_EQ(recorder.Take(), (Calls{"row 5 49 4", "changing", "change"}));
    gTicks += 100;
    // Shift above the lowest: from the clicked row to the highest.
    Click(*list, 0, kListboxShiftKey);
    EXPECT_EQ(Selected(*list), "0 1 2 3 4 5");
    gTicks += 100;
    Click(*list, 3, kListboxCommandKey);
    EXPECT_EQ(Selected(*list), "0 1 2 4 5");
    EXPECT_TRUE(list->mSweepDeselects);
    gTicks += 100;
    Click(*list, 3, kListboxCommandKey);
    EXPECT_EQ(Selected(*list), "0 1 2 3 4 5");
    EXPECT_EQ(list->mFocusRow, 3);
    gTicks += 100;
    // Below the last row: the selection is cleared.
    list->HandleClick(50, 97, 0);
    EXPECT_EQ(Selected(*list), "");
    EXPECT_EQ(list->mSelectionEventLock, 0);
    // Outside the content: the provider's.
    recorder.Take();
    list->HandleClick(199, 50, 0);
    EXPECT_EQ(recorder.Take(), (Calls{"outside 199 50"}));
    // A row click the provider takes changes nothing.
    recorder.takeRowClicks = 1;
    gTicks += 100;
    Click(*list, 1);
    EXPECT_EQ(Selected(*list), "");
}

TEST_F(ListboxInput, RequiresSelectionKeepsTheLastRowAndSingleModeIgnoresModifiers)
{
    auto list = List(10);
    list->rowHeight = 9;
    list->mRequiresSelection = 1;
    Click(*list, 4);
    gTicks += 100;
    Click(*list, 4, kListboxCommandKey);
    EXPECT_EQ(Selected(*list), "4");
    gTicks += 100;
    list->HandleClick(50, 97, 0);  // below the rows: kept
    EXPECT_EQ(Selected(*list), "4");

    auto single = List(10, 0);
    single->rowHeight = 9;
    Click(*single, 1);
    gTicks += 100;
    Click(*single, 6, kListboxShiftKey);
    EXPECT_EQ(Selected(*single), "6");
    single->SelectAll();
    EXPECT_EQ(Selected(*single), "6");
}

TEST_F(ListboxInput, ASecondClickInPlaceIsADoubleClickUnlessTheFirstWasDragged)
{
    auto list = List(10);
    Click(*list, 2);
    recorder.Take();
    gTicks += 5;
    Click(*list, 2);
    EXPECT_EQ(recorder.Take(), (Calls{"row 2 49 8", "double"}));
    EXPECT_EQ(Selected(*list), "2");

    gTicks += 1000;
    Click(*list, 4);
    list->mSelectionEventLock = 1;  // the button held: the drag runs locked
    list->HandleMouseDrag(50, 1 + 5 * 16 + 8);
    list->HandleMouseUp(50, 1 + 5 * 16 + 8);
    recorder.Take();
    gTicks += 5;
    list->HandleClick(50, 1 + 5 * 16 + 8, 0);
    EXPECT_EQ(recorder.Take(), (Calls{"row 5 49 8", "changing", "change"}));
}

TEST_F(ListboxInput, DragsSweepAndKeepEarlierRowsWhenTheyTurnBack)
{
    auto list = List(10);
    Click(*list, 2);
    list->mSelectionEventLock = 1;  // as while the button is held
    recorder.Take();
    for (int row : {3, 5, 4}) list->HandleMouseDrag(50, 1 + row * 16 + 8);
    EXPECT_EQ(Selected(*list), "2 3 4 5");
    EXPECT_TRUE(recorder.Take().empty());  // nothing told while locked
    list->HandleMouseUp(0, 0);
    EXPECT_EQ(recorder.Take(), (Calls{"change"}));

    // A command-click that deselected makes the drag deselect.
    Click(*list, 3, kListboxCommandKey);
    list->mSelectionEventLock = 1;
    list->HandleMouseDrag(50, 1 + 5 * 16 + 8);
    EXPECT_EQ(Selected(*list), "2");
}

TEST_F(ListboxInput, ArrowsCollapseMoveAndGrowTheSelection)
{
    auto list = List(20);
    for (int r = 4; r <= 9; ++r) list->setSelected(r, 1);
    struct Case {
        unsigned char key;
        short modifiers;
        const char* before;
        const char* after;
    } cases[] = {
        {30, 0, "4 5 6 7 8 9", "4"},
        {31, 0, "4 5 6 7 8 9", "9"},
        {30, kListboxShiftKey, "4 5 6 7 8 9", "3 4 5 6 7 8 9"},
        {31, kListboxShiftKey, "4 5", "4 5 6"},
        {30, 0, "4", "3"},
        {31, 0, "19", "19"},
        {30, 0, "", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " key " + std::to_string(c.key));
        list->ClearSelection();
        std::istringstream rows(c.before);
        for (int r; rows >> r;) list->setSelected(r, 1);
        EXPECT_TRUE(list->HandleKeyPress(c.key, 0, c.modifiers));
        EXPECT_EQ(Selected(*list), c.after);
    }
    EXPECT_FALSE(list->HandleKeyPress('a', 0, 0));
    EXPECT_FALSE(list->HandleKeyPress(30, 0, kListboxCommandKey));
}

TEST_F(ListboxInput, PagingAndTheWheelScrollWithinTheRows)
{
    auto list = List(20);  // 6 visible rows, no bar
    EXPECT_TRUE(list->HandleKeyPress(12, 0, 0));
    EXPECT_EQ(list->GetScrollRow(), 5);
    for (int i = 0; i < 5; ++i) list->HandleKeyPress(12, 0, 0);
    EXPECT_EQ(list->GetScrollRow(), 14);  // never past count - visible
    list->HandleKeyPress(11, 0, 0);
    EXPECT_EQ(list->GetScrollRow(), 9);
    list->HandleKeyPress(1, 0, 0);
    EXPECT_EQ(list->GetScrollRow(), 0);
    list->HandleMouseWheel(0, 0, 0, 3);
    EXPECT_EQ(list->GetScrollRow(), 3);
    list->HandleMouseWheel(0, 0, 0, -10);
    EXPECT_EQ(list->GetScrollRow(), 0);
    // Scrolling reports the distance the content moved.
    recorder.Take();
    list->SetScrollRow(2);
    EXPECT_EQ(recorder.Take(), (Calls{"scrolled -32"}));

    auto empty = List(0);
    for (unsigned char key : {1, 4, 11, 12}) EXPECT_TRUE(empty->HandleKeyPress(key, 0, 0));

    // With a bar, the bar carries the value; a horizontal delta scrolls only across.
    list->AddVScroller();
    list->HandleKeyPress(4, 0, 0);
    EXPECT_EQ(list->GetScrollRow(), 14);
    EXPECT_EQ(list->mVScroller->GetValue(), 14);
    list->AddHScroller();
    list->mHScroller->EnablePane(true, false);
    EXPECT_TRUE(list->HandleMouseWheel(0, 0, 5, 3));
    EXPECT_EQ(list->GetScrollRow(), 14);
}

TEST_F(ListboxInput, RemovingRowsTellsOnlyWhenSelectedRowsGo)
{
    auto list = List(10);
    list->setSelected(5, 1);
    recorder.Take();
    list->RemoveRows(0, 2);
    EXPECT_TRUE(recorder.Take().empty());
    EXPECT_EQ(Selected(*list), "3");
    list->mSelectionEventLock = 1;
    list->RemoveRows(3, 1);
    EXPECT_EQ(recorder.Take(), (Calls{"changing"}));  // even while locked
    EXPECT_EQ(list->GetCount(), 7);
    // Only rows that exist go.
    list->RemoveRows(5, 100);
    EXPECT_EQ(list->GetCount(), 5);
    list->RemoveRows(9, 1);
    list->InsertRows(40, 2);  // past the end: at the end
    EXPECT_EQ(list->GetCount(), 7);

    list->mSelectionEventLock = 0;
    list->SetSelection(-1, 0);
    EXPECT_EQ(recorder.Take(), (Calls{"changing", "change"}));
    list->SelectAll();
    recorder.Take();
    list->SelectAll();  // every row already one run from 0
    EXPECT_TRUE(recorder.Take().empty());
}

TEST_F(ListboxInput, RowsAreFoundByPointAndSpansClippedToTheContent)
{
    auto list = List(20);
    list->SetScrollRow(3);
    int row = -1, x = 0, y = 0;
    ASSERT_TRUE(list->RowFromPoint(10, 1 + 16 + 4, row, x, y));
    EXPECT_EQ(row, 4);
    EXPECT_EQ(x, 9);
    EXPECT_EQ(y, 4);
    EXPECT_FALSE(list->RowFromPoint(10, 0, row, x, y));
    EXPECT_FALSE(list->RowFromPoint(250, 20, row, x, y));
    Rect span, visible;
    ASSERT_TRUE(list->GetVisibleSpanBounds(8, 3, span, visible));
    EXPECT_EQ(span.top, 1 + 5 * 16);
    EXPECT_EQ(visible.bottom, 99);
    EXPECT_FALSE(list->GetVisibleSpanBounds(1, 1, span, visible));  // above the top row
    EXPECT_EQ(list->GetLastVirtualRowInView(), 3 + 98 / 16 - 1);
}

} // namespace
