// The Listbox's properties set before the pane exists (stored, then
// applied by CreatePane) and after (forwarded to the pane), the column
// count's limits, ColumnWidths round trips, and the index bounds of the
// accessors.
#include <ombrix/classes.h>

#include "listbox/ListboxControl.h"
#include "tests/listbox/ListboxClassSupport.h"

namespace listbox_test {
namespace {

using control_test::RaisedBy;

// One property as plain function pointers and two values, so a single loop can test every row of
// the table. All values travel as int32_t, and the lambdas convert where the property has another
// type, as TextSize does with float.
struct PropertyCase {
    const char* name;
    void (*set)(RuntimeObject*, int32_t);
    // In the rows built with FIELD_GET this reads the control object's own member, so the
    // read-back check there shows that the object's copy is kept up to date even when a pane takes
    // the value.
    int32_t (*get)(RuntimeObject*);  // the language getter
    // Reads the pane directly and not through a getter, so a setter that changed only the object's
    // copy would fail the test.
    int32_t (*pane)(RuntimeListbox*);  // what the pane shows
    // The two values differ in each row; with equal ones the forwarding check would pass even if
    // the second set did nothing.
    int32_t before, after;
};

// Expands to a lambda without captures, which converts to the function pointer that PropertyCase
// holds. The cast turns bool members into 0 or 1, to compare with the table's numbers.
#define FIELD_GET(member) [](RuntimeObject* o) -> int32_t { return int32_t(AsListboxObject(o)->member); }

// The values assume the three columns that the test sets first: sorted column 2 is then the last
// valid one. Bold compares bit 0 of the pane's style alone, so other style bits do not matter.
const PropertyCase kProperties[] = {
    {"ColumnCount", [](RuntimeObject* o, int32_t v) { listColumnCountSetter(o, 0, v); },
     [](RuntimeObject* o) { return listColumnCountGetter(o, 0); }, [](RuntimeListbox* p) { return p->mColumnCount; },
     3, 5},
    {"Hierarchical", [](RuntimeObject* o, int32_t v) { listHierarchicalSetter(o, 0, v); }, FIELD_GET(hierarchical),
     [](RuntimeListbox* p) { return int32_t(p->mHierarchical); }, 1, 0},
    {"HasHeading", [](RuntimeObject* o, int32_t v) { listHasHeadingSetter(o, 0, v); }, FIELD_GET(hasHeading),
     [](RuntimeListbox* p) { return int32_t(p->mHasHeading); }, 1, 0},
    {"EnableDrag", [](RuntimeObject* o, int32_t v) { listEnableDragSetter(o, 0, v); }, FIELD_GET(enableDrag),
     [](RuntimeListbox* p) { return int32_t(p->mEnableDrag); }, 1, 0},
    {"EnableDragReorder", [](RuntimeObject* o, int32_t v) { ListEnableDragReorderSetter(o, 0, v); },
     FIELD_GET(enableDragReorder), [](RuntimeListbox* p) { return int32_t(p->mEnableDragReorder); }, 1, 0},
    {"SelectionType", [](RuntimeObject* o, int32_t v) { listSelectionTypeSetter(o, 0, v); }, FIELD_GET(selectionType),
     [](RuntimeListbox* p) { return p->mMultipleSelection; }, 1, 0},
    {"UseFocusRing", [](RuntimeObject* o, int32_t v) { listboxUseFocusRingSetter(o, 0, v); },
     [](RuntimeObject* o) { return int32_t(listboxUseFocusRingGetter(o, 0)); },
     [](RuntimeListbox* p) { return int32_t(p->mUseFocusRing); }, 0, 1},
    {"ScrollBarVertical", [](RuntimeObject* o, int32_t v) { listVScrollBarSetter(o, 0, v); }, FIELD_GET(vScrollBar),
     [](RuntimeListbox* p) { return int32_t(p->mWantVScroller); }, 1, 0},
    {"ScrollBarHorizontal", [](RuntimeObject* o, int32_t v) { listHScrollBarSetter(o, 0, v); }, FIELD_GET(hScrollBar),
     [](RuntimeListbox* p) { return int32_t(p->mWantHScroller); }, 1, 0},
    {"GridLinesHorizontal", [](RuntimeObject* o, int32_t v) { listHGridLinesSetter(o, 0, v); }, FIELD_GET(hGridLines),
     [](RuntimeListbox* p) { return p->mHGridLines; }, 3, 4},
    {"GridLinesVertical", [](RuntimeObject* o, int32_t v) { listVGridLinesSetter(o, 0, v); }, FIELD_GET(vGridLines),
     [](RuntimeListbox* p) { return p->mVGridLines; }, 2, 5},
    {"AutoHideScrollbars", [](RuntimeObject* o, int32_t v) { listAutoHideScrollbarSetter(o, 0, v); },
     FIELD_GET(autoHideScrollbars), [](RuntimeListbox* p) { return int32_t(p->mAutoHideScrollbars); }, 0, 1},
    {"_ScrollWidth", [](RuntimeObject* o, int32_t v) { listScrollbarWidthSetter(o, 0, v); }, FIELD_GET(scrollWidth),
     [](RuntimeListbox* p) { return p->mScrollerWidth; }, 17, 12},
    {"_ScrollOffset", [](RuntimeObject* o, int32_t v) { listScrollbarOffsetSetter(o, 0, v); }, FIELD_GET(scrollOffset),
     [](RuntimeListbox* p) { return p->mScrollerOffset; }, 2, 3},
    {"RequiresSelection", [](RuntimeObject* o, int32_t v) { listRequiresSelectionSetter(o, 0, v); },
     FIELD_GET(requiresSelection), [](RuntimeListbox* p) { return int32_t(p->mRequiresSelection); }, 1, 0},
    {"Border", [](RuntimeObject* o, int32_t v) { ListBorderSetter(o, 0, v); }, FIELD_GET(border),
     [](RuntimeListbox* p) { return p->mBorder; }, 0, 1},
    {"TextSize", [](RuntimeObject* o, int32_t v) { listTextSizeSetter(o, 0, float(v)); },
     [](RuntimeObject* o) { return int32_t(listTextSizeGetter(o, 0)); },
     [](RuntimeListbox* p) { return int32_t(p->mFontSize); }, 14, 9},
    {"Bold", [](RuntimeObject* o, int32_t v) { listBoldSetter(o, 0, v); },
     [](RuntimeObject* o) { return int32_t(listBoldGetter(o, 0)); },
     [](RuntimeListbox* p) { return int32_t(p->mTextStyle & 1); }, 1, 0},
    {"DefaultRowHeight", [](RuntimeObject* o, int32_t v) { listDefaultRowHeightSetter(o, 0, v); },
     FIELD_GET(defaultRowHeight), [](RuntimeListbox* p) { return int32_t(p->GetRowHeight(-1)); }, 22, 30},
    {"SortedColumn", [](RuntimeObject* o, int32_t v) { listSortedColumnSetter(o, 0, v); },
     [](RuntimeObject* o) { return listSortedColumnGetter(o, 0); }, [](RuntimeListbox* p) { return p->mSortColumn; },
     0, 2},
    {"ScrollPositionX", [](RuntimeObject* o, int32_t v) { listScrollPositionXSetter(o, 0, v); },
     [](RuntimeObject* o) { return listScrollPositionXGetter(o, 0); },
     [](RuntimeListbox* p) { return p->mScrollPositionX; }, 0, 7},
};

#undef FIELD_GET

// The configuring lambda captures nothing, so the current case reaches it through this pointer. It
// has to be set before MakeList runs the lambda, and it points into a static table, so it cannot
// dangle.
const PropertyCase* gCase = nullptr;

using PropertiesTest = ListboxTest;

TEST_F(PropertiesTest, StoredBeforeThePaneAppliedByCreatePaneAndForwardedAfter)
{
    for (const PropertyCase& c : kProperties) {
        gCase = &c;
        // Each case needs a new list, because the stored path exists only until the pane is
        // created. For ColumnCount, 3 is stored here and found in the pane, then 5 is set and must
        // show in both the pane and the getter.
        RuntimeObject* list = MakeList([](RuntimeObject* o) {
            // Comes before the case's own setter so that a column index among the values is in
            // range when CreatePane applies it.
            listColumnCountSetter(o, 0, 3);
            gCase->set(o, gCase->before);
            EXPECT_EQ(gCase->get(o), gCase->before) << gCase->name << " stored";
        });
        RuntimeListbox* pane = Pane(list);
        // Stops the test on a null pane, which the reads below would dereference.
        ASSERT_TRUE(pane);
        // No setter has run since the pane came to be, so the value can only have come from the
        // stored one.
        EXPECT_EQ(c.pane(pane), c.before) << c.name << " applied";
        c.set(list, c.after);
        EXPECT_EQ(c.pane(pane), c.after) << c.name << " forwarded";
        EXPECT_EQ(c.get(list), c.after) << c.name << " read back";
    }
}

// Counts are held to 1 to 64. Zero rises to 1 and 65 falls to 64, but -5 also becomes 64: a
// negative value is treated as too large, not as too small.
TEST_F(PropertiesTest, ColumnCountLimits)
{
    struct Case {
        int32_t value, count;
    } cases[] = {{0, 1}, {1, 1}, {64, 64}, {65, 64}, {100, 64}, {-5, 64}, {7, 7}};
    // The same table runs with and without a pane, so both paths of the setter must give the same
    // limits.
    for (bool withPane : {false, true}) {
        RuntimeObject* list = MakeList(nullptr, false);
        ListboxControl* object = AsListboxObject(list);
        RuntimeListbox* pane = Pane(list);
        // Hides the living pane from the setter and getter, which then work on the stored count;
        // the pointer saved above is the way back.
        if (!withPane) object->control.mImp = nullptr;
        // The cases share one list and run in order, so the closing 7 also shows that the count
        // can shrink again after 64.
        for (const Case& c : cases) {
            listColumnCountSetter(list, 0, c.value);
            EXPECT_EQ(listColumnCountGetter(list, 0), c.count) << c.value << (withPane ? " pane" : " stored");
        }
        // Reattaches the pane, so the list does not leave the loop without it. In the round that
        // kept the pane this changes nothing.
        object->control.mImp = pane;
    }
}

// The text read back is normalised: blanks and tabs around entries go, entries are joined by a
// comma and a space, missing columns read 1* and surplus entries are dropped. With 2 columns,
// "10,20,30" gives "10, 20".
TEST_F(PropertiesTest, ColumnWidthsRoundTrip)
{
    struct Case {
        int32_t columns;
        const char* set;
        const char* read;
    } cases[] = {
        {3, "20, 50%", "20, 50%, 1*"},
        {2, "  30 ,\t2* ", "30, 2*"},
        {2, "10,20,30", "10, 20"},
        {1, "", "1*"},
    };
    for (const Case& c : cases) {
        RuntimeObject* list = MakeList();
        // The count decides how many entries are read back, so each case sets its own before the
        // widths.
        listColumnCountSetter(list, 0, c.columns);
        listColumnWidthsSetter(list, 0, Text(c.set));
        EXPECT_EQ(Take(listColumnWidthsGetter(list, 0)), c.read) << c.set;
    }
    // Stored before the pane, applied by CreatePane.
    RuntimeObject* list = MakeList([](RuntimeObject* o) {
        listColumnCountSetter(o, 0, 3);
        listColumnWidthsSetter(o, 0, Text("20, 50%"));
        // Without a pane the text comes back as it was written; the 1* for the third column
        // appears only once the pane has taken it over.
        EXPECT_EQ(Take(listColumnWidthsGetter(o, 0)), "20, 50%");
    });
    EXPECT_EQ(Take(listColumnWidthsGetter(list, 0)), "20, 50%, 1*");
    // An entry with neither a percent sign nor a star is the width itself, so column 0 is 20
    // whatever the other two columns get.
    EXPECT_EQ(Pane(list)->GetColWidthActual(0), 20);
}

TEST_F(PropertiesTest, RequiresSelectionSelectsRowZeroWithoutAChangeAtCreation)
{
    RuntimeObject* list = MakeList([](RuntimeObject* o) {
        listRequiresSelectionSetter(o, 0, 1);
        // The carriage return separates two rows, so there is a row 0 to select when the pane is
        // created.
        RuntimeListInitialValueSetter(o, 0, Text("a\rb"));
    });
    EXPECT_EQ(listSelectionGetter(list, 0), 0);
    EXPECT_TRUE(Events().empty());
    // Leaves no row selected although the property is still on. Any event from this step is
    // discarded, so that the check at the end sees only the next setter's.
    listSelectionSetter(list, 0, -1);
    Events().clear();
    // The property is already 1, so this shows that setting the same value again still selects a
    // row, and that with a pane this raises Change, unlike at creation.
    listRequiresSelectionSetter(list, 0, 1);
    EXPECT_EQ(listSelectionGetter(list, 0), 0);
    EXPECT_EQ(Events(), std::vector<std::string>{"Change"});
}

TEST_F(PropertiesTest, HeadingIndexAndTextFollowThePane)
{
    RuntimeObject* list = MakeList([](RuntimeObject* o) {
        listColumnCountSetter(o, 0, 2);
        listHeadingIndexSetter(o, 0, 7);  // stored as it is without a pane
        // The heading index is read back through the sorted column's getter: both properties share
        // one stored value.
        EXPECT_EQ(listSortedColumnGetter(o, 0), 7);
    });
    EXPECT_EQ(listSortedColumnGetter(list, 0), -1);  // out of range: not applied
    // With a pane the setter checks its index and raises, where the stored 7 was dropped silently.
    // Two columns make 0 and 1 valid, so 2 is the first index too high.
    EXPECT_EQ(RaisedBy([&] { listHeadingIndexSetter(list, 0, 2); }), "OutOfBoundsException");
    EXPECT_EQ(RaisedBy([&] { listHeadingIndexSetter(list, 0, -2); }), "OutOfBoundsException");
    AddRow(list, "first");
    AddRow(list, "second");
    // With no row selected the text is empty and nothing is raised.
    EXPECT_EQ(Take(listTextGetter(list, 0)), "");
    listSelectionSetter(list, 0, 1);
    EXPECT_EQ(Take(listTextGetter(list, 0)), "second");
    // Writes to column 0 of the selected row, which is row 1 here.
    listTextSetter(list, 0, Text("changed"));
    EXPECT_EQ(Cell(list, 1, 0), "changed");
}

// ---- Index bounds

enum class Raises { kNo, kYes };

struct BoundsCase {
    const char* name;
    // Puts the index under test in one parameter and a valid 0 in the other, so that an exception
    // can only come from the tested one. Returned strings and objects are released inside the
    // call.
    void (*call)(RuntimeObject*, int32_t);
    // Mostly the last index accepted or the first refused, and the limit depends on the accessor.
    // With 4 columns, ColumnType stops at 3, Heading and CellBorderTop still take 4, and Cell and
    // CellBold take columns up to 255.
    int32_t index;
    Raises raises;
};

// A list of 3 rows and 4 columns for each call.
const BoundsCase kBounds[] = {
    {"RemoveRow 3", [](RuntimeObject* o, int32_t i) { RuntimeRemoveRow(o, i); }, 3, Raises::kYes},
    {"List -1", [](RuntimeObject* o, int32_t i) { Take(RuntimeGetRow(o, i)); }, -1, Raises::kNo},
    {"List 3", [](RuntimeObject* o, int32_t i) { Take(RuntimeGetRow(o, i)); }, 3, Raises::kYes},
    {"Cell row 3", [](RuntimeObject* o, int32_t i) { Take(listGetCell(o, i, 0)); }, 3, Raises::kYes},
    {"Cell row -2", [](RuntimeObject* o, int32_t i) { Take(listGetCell(o, i, 0)); }, -2, Raises::kYes},
    {"Cell column 255", [](RuntimeObject* o, int32_t i) { Take(listGetCell(o, 0, i)); }, 255, Raises::kNo},
    {"Cell column 256", [](RuntimeObject* o, int32_t i) { Take(listGetCell(o, 0, i)); }, 256, Raises::kYes},
    {"CellBold column 255", [](RuntimeObject* o, int32_t i) { listGetCellBold(o, 0, i); }, 255, Raises::kNo},
    {"CellBold column 256", [](RuntimeObject* o, int32_t i) { listGetCellBold(o, 0, i); }, 256, Raises::kYes},
    {"CellBold row -1", [](RuntimeObject* o, int32_t i) { listGetCellBold(o, i, 0); }, -1, Raises::kYes},
    {"CellBorderTop column 4", [](RuntimeObject* o, int32_t i) { listGetCellBorderTop(o, 0, i); }, 4, Raises::kNo},
    {"CellBorderTop column 5", [](RuntimeObject* o, int32_t i) { listGetCellBorderTop(o, 0, i); }, 5, Raises::kYes},
    {"ColumnType 3", [](RuntimeObject* o, int32_t i) { listColumnTypeGetter(o, i); }, 3, Raises::kNo},
    {"ColumnType 4", [](RuntimeObject* o, int32_t i) { listColumnTypeGetter(o, i); }, 4, Raises::kYes},
    {"ColumnSortDirection 4", [](RuntimeObject* o, int32_t i) { listColumnSortDirectionGetter(o, i); }, 4,
     Raises::kNo},
    {"ColumnSortDirection 5", [](RuntimeObject* o, int32_t i) { listColumnSortDirectionGetter(o, i); }, 5,
     Raises::kYes},
    {"Heading 4", [](RuntimeObject* o, int32_t i) { Take(listGetHeading(o, i)); }, 4, Raises::kNo},
    {"Heading -1", [](RuntimeObject* o, int32_t i) { Take(listGetHeading(o, i)); }, -1, Raises::kNo},
    {"Heading -2", [](RuntimeObject* o, int32_t i) { Take(listGetHeading(o, i)); }, -2, Raises::kYes},
    {"PressHeader 4", [](RuntimeObject* o, int32_t i) { listColumnPressHeader(o, i); }, 4, Raises::kYes},
    {"ColumnAlignment 3", [](RuntimeObject* o, int32_t i) { listColumnAlignmentGetter(o, i); }, 3, Raises::kNo},
    {"ColumnAlignment 4", [](RuntimeObject* o, int32_t i) { listColumnAlignmentGetter(o, i); }, 4, Raises::kYes},
    {"Expanded 3", [](RuntimeObject* o, int32_t i) { listGetExpanded(o, i); }, 3, Raises::kYes},
    {"RowPicture 3", [](RuntimeObject* o, int32_t i) { RuntimeUnlockObject(listGetRowPicture(o, i)); }, 3,
     Raises::kYes},
    {"RowTag -1", [](RuntimeObject* o, int32_t i) { RuntimeUnlockObject(ListGetRowTag(o, i)); }, -1, Raises::kYes},
    {"CellTag column 256", [](RuntimeObject* o, int32_t i) { RuntimeUnlockObject(listGetCellTag(o, 0, i)); }, 256,
     Raises::kYes},
    {"HeaderType 255", [](RuntimeObject* o, int32_t i) { ListGetHeaderType(o, i); }, 255, Raises::kNo},
    {"HeaderType -1", [](RuntimeObject* o, int32_t i) { ListGetHeaderType(o, i); }, -1, Raises::kYes},
    {"Column 4", [](RuntimeObject* o, int32_t i) { RuntimeUnlockObject(listColumnGetter(o, i)); }, 4, Raises::kNo},
    {"Column 5", [](RuntimeObject* o, int32_t i) { RuntimeUnlockObject(listColumnGetter(o, i)); }, 5, Raises::kYes},
    {"EditCell column 5", [](RuntimeObject* o, int32_t i) { listEditCell(o, 0, i); }, 5, Raises::kYes},
};

TEST_F(PropertiesTest, IndexBoundsPerAccessor)
{
    for (const BoundsCase& c : kBounds) {
        // A new list for each case, so a call that changes the list cannot shift the bounds for
        // the next one.
        RuntimeObject* list = MakeList();
        listColumnCountSetter(list, 0, 4);
        for (const char* t : {"a", "b", "c"}) AddRow(list, t);
        // RaisedBy gives the exception's class name, or an empty string when nothing was raised,
        // so a kNo case fails on any exception and a kYes case on the wrong one.
        EXPECT_EQ(RaisedBy([&] { c.call(list, c.index); }), c.raises == Raises::kYes ? "OutOfBoundsException" : "")
            << c.name;
    }
}

// On a list of 4 columns, Heading, ColumnSortDirection and Column accept index 4, one past the
// last column. At the maximum of 64 columns that allowance ends, and 64 itself is refused.
TEST_F(PropertiesTest, AnIndexEqualToSixtyFourColumnsIsOutOfBounds)
{
    RuntimeObject* list = MakeList();
    listColumnCountSetter(list, 0, 64);
    AddRow(list, "a");
    // The element type is spelled out because each lambda has a type of its own, from which no
    // common type could be deduced.
    for (auto call : std::initializer_list<void (*)(RuntimeObject*)>{
             [](RuntimeObject* o) { listGetCellBorderLeft(o, 0, 64); },
             [](RuntimeObject* o) { listSetCellBorderLeft(o, 0, 64, 3); },
             [](RuntimeObject* o) { listColumnSortDirectionGetter(o, 64); },
             [](RuntimeObject* o) { listColumnSortDirectionSetter(o, 64, 1); },
             [](RuntimeObject* o) { Take(listGetHeading(o, 64)); },
             [](RuntimeObject* o) { RuntimeUnlockObject(listColumnGetter(o, 64)); },
             [](RuntimeObject* o) { listEditCell(o, 0, 64); },
         })
        EXPECT_EQ(RaisedBy([&] { call(list); }), "OutOfBoundsException");
    // The last real column still works on the same list, so the exceptions above come from the
    // index and not from the list's state.
    EXPECT_EQ(RaisedBy([&] { listGetCellBorderLeft(list, 0, 63); }), "");
}

} // namespace
} // namespace listbox_test
