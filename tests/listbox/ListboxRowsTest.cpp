// The Listbox's rows through its language accessors: adding, inserting
// and removing with LastIndex, folders whose ExpandRow and CollapseRow
// handlers add and remove rows, removals from inside handlers, and the
// block moves of the rows list.
#include "listbox/ListboxRows.h"
#include "tests/listbox/ListboxClassSupport.h"

namespace listbox_test {
namespace {

using RowsTest = ListboxTest;

// The inserts share one list without a reset, so each expected outline builds on the one before:
// -3 lands at 0, 1000 is past the four rows and lands at 4, and 2 pushes b down to row 3.
TEST_F(RowsTest, AddInsertAndRemoveKeepLastIndex)
{
    RuntimeObject* list = MakeList();
    EXPECT_EQ(listLastIndexGetter(list, 0), -1);
    for (const char* t : {"a", "b", "c"}) AddRow(list, t);
    EXPECT_EQ(listLastIndexGetter(list, 0), 2);
    struct Case {
        int32_t at;
        int32_t lastIndex;
        const char* outline;
    } cases[] = {
        {-3, 0, "x a b c"},       // before the first row: at 0
        {1000, 4, "x a b c x"},   // past the end: appended
        {2, 2, "x a x b c x"},
    };
    for (const Case& c : cases) {
        RuntimeListInsertRow(list, c.at, Text("x"), 0);
        EXPECT_EQ(listLastIndexGetter(list, 0), c.lastIndex) << c.at;
        EXPECT_EQ(Outline(list), c.outline) << c.at;
    }
    // Five rows are left, and LastIndex is 4, the index of the last of them, not the 2 that the
    // latest insert set.
    RuntimeRemoveRow(list, 0);
    EXPECT_EQ(Outline(list), "a x b c x");
    EXPECT_EQ(listLastIndexGetter(list, 0), 4);
    // With five rows, 5 is the first index past the end. A removal raises for it, where an insert
    // would append.
    EXPECT_EQ(control_test::RaisedBy([&] { RuntimeRemoveRow(list, 5); }), "OutOfBoundsException");
    EXPECT_EQ(control_test::RaisedBy([&] { RuntimeRemoveRow(list, -1); }), "OutOfBoundsException");
    RuntimeListEmpty(list);
    EXPECT_EQ(listCountGetter(list, 0), 0);
    EXPECT_EQ(listLastIndexGetter(list, 0), -1);
}

// The checks sit inside the configure function because the list has no pane yet when it runs. The
// dropped row leaves the count at 0, so even row 0 is out of range for a removal.
TEST_F(RowsTest, WithoutAPaneRowsAreIgnoredAndCountsAreZero)
{
    RuntimeObject* made = nullptr;
    MakeList([](RuntimeObject* o) {
        AddRow(o, "ignored");
        EXPECT_EQ(listCountGetter(o, 0), 0);
        EXPECT_EQ(listSelectionGetter(o, 0), -1);
        EXPECT_EQ(listRowFromXY(o, 1, 1), -1);
        EXPECT_EQ(listColFromXY(o, 1, 1), -1);
        EXPECT_EQ(ListGetRowHeight(o), 0);
        EXPECT_EQ(ListGetHeaderHeight(o), 0);
        EXPECT_EQ(control_test::RaisedBy([&] { RuntimeRemoveRow(o, 0); }), "OutOfBoundsException");
    });
    (void)made;
}

// No ExpandRow handler is set, so the folder opens without children. The later row goes in at
// indent 0, which Outline writes without a suffix; as a child it would read after:1.
TEST_F(RowsTest, AddRowOutsideExpandRowIsAtIndentZero)
{
    RuntimeObject* list = MakeList([](RuntimeObject* o) { listHierarchicalSetter(o, 0, 1); });
    AddFolder(list, "f");
    listSetExpanded(list, 0, true);
    AddRow(list, "after");
    EXPECT_EQ(Outline(list), "f after");
}

TEST_F(RowsTest, ExpandRowHandlerAddsAfterTheLastDescendantOneLevelDeeper)
{
    RuntimeObject* list = MakeList([](RuntimeObject* o) { listHierarchicalSetter(o, 0, 1); });
    On().expandRow = [](RuntimeObject* o, int32_t row) {
        const std::string name = Cell(o, row, 0);
        if (name == "top") {
            AddFolder(o, "sub");
            AddRow(o, "leaf");
        } else if (name == "sub") {
            AddRow(o, "deep");
        }
    };
    AddFolder(list, "top");
    AddRow(list, "next");
    // Rows added in the handler land below the folder being expanded, not at the end of the list:
    // sub and leaf take rows 1 and 2 and push next to 3.
    listSetExpanded(list, 0, true);
    EXPECT_EQ(Outline(list), "top sub:1 leaf:1 next");
    EXPECT_EQ(listLastIndexGetter(list, 0), 2);
    // Now sub, itself at indent 1, is expanded: deep goes in at row 2 with indent 2 and leaf moves
    // to 3. LastIndex is 2 again, but for another row.
    listSetExpanded(list, 1, true);
    EXPECT_EQ(Outline(list), "top sub:1 deep:2 leaf:1 next");
    EXPECT_EQ(listLastIndexGetter(list, 0), 2);
    EXPECT_TRUE(listGetExpanded(list, 0));
    EXPECT_TRUE(listGetExpanded(list, 1));
    EXPECT_FALSE(listGetExpanded(list, 2));
    EXPECT_EQ(Events(), (std::vector<std::string>{"ExpandRow 0", "ExpandRow 1"}));
}

TEST_F(RowsTest, CollapseRaisesCollapseRowBeforeTheChildrenGo)
{
    RuntimeObject* list = MakeList([](RuntimeObject* o) { listHierarchicalSetter(o, 0, 1); });
    On().expandRow = [](RuntimeObject* o, int32_t) {
        AddRow(o, "c1");
        AddRow(o, "c2");
    };
    On().collapseRow = [](RuntimeObject* o, int32_t row) {
        // This goes into the same log as the event names, so the entries show that f, c1, c2 and g
        // all still exist when the handler runs.
        Events().push_back("rows " + std::to_string(listCountGetter(o, 0)));
    };
    AddFolder(list, "f");
    AddRow(list, "g");
    listSetExpanded(list, 0, true);
    Events().clear();
    listSetExpanded(list, 0, false);
    EXPECT_EQ(Events(), (std::vector<std::string>{"CollapseRow 0", "rows 4"}));
    EXPECT_EQ(Outline(list), "f g");
    // A folder collapsed keeps no children; expanding again asks the handler.
    listSetExpanded(list, 0, true);
    EXPECT_EQ(Outline(list), "f c1:1 c2:1 g");
}

TEST_F(RowsTest, ExpandedOnAPlainRowOrAnExpandedFolderDoesNothing)
{
    RuntimeObject* list = MakeList([](RuntimeObject* o) { listHierarchicalSetter(o, 0, 1); });
    AddRow(list, "plain");
    AddFolder(list, "f");
    listSetExpanded(list, 0, true);
    listSetExpanded(list, 1, true);
    Events().clear();
    listSetExpanded(list, 1, true);
    listSetExpanded(list, 0, false);
    EXPECT_TRUE(Events().empty());
    EXPECT_FALSE(listGetExpanded(list, 0));
    // The folder opened without children, so the list has two rows and row 2 is out of range. That
    // raises, while the plain row 0 is just ignored.
    EXPECT_EQ(control_test::RaisedBy([&] { listSetExpanded(list, 2, true); }), "OutOfBoundsException");
}

TEST_F(RowsTest, ACollapseRowHandlerThatRemovesTheFolderEndsTheCollapse)
{
    RuntimeObject* list = MakeList([](RuntimeObject* o) { listHierarchicalSetter(o, 0, 1); });
    On().expandRow = [](RuntimeObject* o, int32_t) { AddRow(o, "child"); };
    AddRow(list, "a");
    AddFolder(list, "f");
    AddRow(list, "z");
    listSetExpanded(list, 1, true);
    ASSERT_EQ(Outline(list), "a f child:1 z");
    // Removing row 1 here takes only f, so child moves up into row 1. A collapse that went on with
    // its old row numbers would then work on the wrong rows.
    On().collapseRow = [](RuntimeObject* o, int32_t row) { RuntimeRemoveRow(o, row); };
    listSetExpanded(list, 1, false);
    // The folder went; nothing else was touched.
    EXPECT_EQ(Outline(list), "a child:1 z");
}

TEST_F(RowsTest, RemovingARowFromAChangeHandlerDuringItsRemovalDoesNothing)
{
    RuntimeObject* list = MakeList();
    for (const char* t : {"a", "b", "c"}) AddRow(list, t);
    listSelectionSetter(list, 0, 1);
    Events().clear();
    int calls = 0;
    // The count check keeps row 1 in range for the inner call. Were that call carried out, c would
    // go along with b and only a would be left.
    On().change = [&calls](RuntimeObject* o) {
        ++calls;
        // The selected row 1 is being removed: removing it again is refused.
        if (listCountGetter(o, 0) > 1) RuntimeRemoveRow(o, 1);
    };
    RuntimeRemoveRow(list, 1);
    EXPECT_GE(calls, 1);
    EXPECT_EQ(Outline(list), "a c");
}

TEST_F(RowsTest, DeleteAllRowsFromAChangeHandlerDuringARemoval)
{
    RuntimeObject* list = MakeList();
    for (const char* t : {"a", "b", "c"}) AddRow(list, t);
    listSelectionSetter(list, 0, 2);
    // The list is emptied while the removal of its selected row 2 is still under way, so that
    // removal must not count on any row being left. The row added afterwards shows that the list
    // still works.
    On().change = [](RuntimeObject* o) { RuntimeListEmpty(o); };
    RuntimeRemoveRow(list, 2);
    EXPECT_EQ(listCountGetter(list, 0), 0);
    EXPECT_EQ(Outline(list), "");
    AddRow(list, "again");
    EXPECT_EQ(Outline(list), "again");
}

// Each row's indent serves as its identity. In the second case rows 0 1 and 3 4 change places
// around row 2, giving 3 4 2 0 1. Other cases have blocks of unequal length, adjacent blocks, the
// later block given first, and a range swapped with itself, which changes nothing.
TEST(ListboxRowsList, SwapRangesMovesBlocks)
{
    struct Case {
        long first1, count1, first2, count2;
        const char* result;
    } cases[] = {
        {0, 1, 4, 1, "4 1 2 3 0"}, {0, 2, 3, 2, "3 4 2 0 1"}, {0, 1, 1, 3, "1 2 3 0 4"},
        {3, 2, 0, 1, "3 4 1 2 0"}, {0, 3, 3, 2, "3 4 0 1 2"}, {1, 1, 1, 1, "0 1 2 3 4"},
    };
    for (const Case& c : cases) {
        ListboxRows rows;
        for (int i = 0; i < 5; ++i) rows.Append(new RowEntry(nullptr, int16_t(i), kRowPlain));
        rows.SwapRanges(c.first1, c.count1, c.first2, c.count2);
        std::string out;
        for (long i = 0; i < rows.Count(); ++i) out += (i ? " " : "") + std::to_string(rows.At(i)->indent);
        EXPECT_EQ(out, c.result) << c.first1 << "," << c.count1 << " " << c.first2 << "," << c.count2;
        rows.DestroyAll();
    }
}

} // namespace
} // namespace listbox_test

namespace listbox_test {
namespace {

using PaneTest = ListboxTest;

TEST_F(PaneTest, ListIndexIsTheEditedRowWhileACellIsEdited)
{
    RuntimeObject* list = MakeList();
    for (const char* t : {"a", "b", "c"}) AddRow(list, t);
    listSelectionSetter(list, 0, 0);
    RuntimeListbox* pane = Pane(list);
    // The edit is imitated by setting the pane's fields directly. With mEditRow at 2 the getter
    // answers 2 although row 0 is selected; -1 in both fields ends the edit.
    pane->mEditRow = 2;
    pane->mEditColumn = 0;
    EXPECT_EQ(listSelectionGetter(list, 0), 2);
    pane->mCommitting = 1;  // while the edit is committed, the selection again
    EXPECT_EQ(listSelectionGetter(list, 0), 0);
    pane->mCommitting = 0;
    pane->mEditRow = pane->mEditColumn = -1;
    EXPECT_EQ(listSelectionGetter(list, 0), 0);
}

TEST_F(PaneTest, OrphanChildrenMovesForeignPanesToTheParentAndKeepsItsOwn)
{
    RuntimeObject* list = MakeList([](RuntimeObject* o) { listVScrollBarSetter(o, 0, 1); });
    RuntimeListbox* pane = Pane(list);
    SubPane* parent = pane->GetParent();
    ASSERT_TRUE(parent);
    // This pane has the list's pane as its parent but was not made by the listbox, unlike the
    // scroll bar turned on in the configure function.
    auto* stranger = new SubPane(pane, 0, Rect{20, 20, 40, 60});
    ASSERT_EQ(stranger->GetParent(), pane);
    SubPane* scroller = pane->mVScroller;
    pane->OrphanChildren();
    EXPECT_EQ(stranger->GetParent(), parent);
    ASSERT_TRUE(scroller);
    EXPECT_EQ(scroller->GetParent(), pane);
    stranger->Close();
}

} // namespace
} // namespace listbox_test
