// The Listbox's cell properties: styles, tags, pictures, help tags, check
// states, types, alignments and their column defaults, borders as drawn
// (a cell's edge against its neighbour's), and ListColumn read and
// assigned, including all columns at once.
#include <ombrix/classes.h>

#include "listbox/ListboxControl.h"
#include "tests/listbox/ListboxClassSupport.h"

namespace listbox_test {
namespace {

using control_test::RaisedBy;

// Gives each test a small list of known shape, so that row numbers 0 to 2 and columns 0 to 3 are
// in range and anything past them is a deliberate step outside.
class CellsTest : public ListboxTest {
protected:
    RuntimeObject* ThreeByFour()
    {
        RuntimeObject* list = MakeList();
        listColumnCountSetter(list, 0, 4);
        for (const char* t : {"a", "b", "c"}) AddRow(list, t);
        return list;
    }
};

// Any language object serves as a tag or picture here.
RuntimeObject* NewTag() { return RuntimeNewObject(control_test::TestClasses().rect); }

// Cell records are made lazily. Reading a style makes none, while a setter makes one even if the
// value stays the same; GetItemCell with false as its last argument looks without creating, so the
// test can tell the two apart.
TEST_F(CellsTest, StylesMakeTheRecordOnceAndRedrawOnlyOnChange)
{
    RuntimeObject* list = ThreeByFour();
    RuntimeListbox* pane = Pane(list);
    EXPECT_FALSE(listGetCellItalic(list, 1, 3));
    EXPECT_EQ(pane->GetItemCell(1, 3, false), nullptr);
    listSetCellItalic(list, 1, 3, false);  // no change of style, but a record is made
    EXPECT_NE(pane->GetItemCell(1, 3, false), nullptr);
    listSetCellBold(list, 1, 3, true);
    listSetCellUnderline(list, 1, 3, true);
    EXPECT_TRUE(listGetCellBold(list, 1, 3));
    EXPECT_FALSE(listGetCellItalic(list, 1, 3));
    EXPECT_TRUE(listGetCellUnderline(list, 1, 3));
    // Styles are bits in one field: clearing bold below must leave the underline bit in place.
    EXPECT_EQ(pane->GetItemCell(1, 3, false)->style, kCellBold | kCellUnderline);
    listSetCellBold(list, 1, 3, false);
    EXPECT_EQ(pane->GetItemCell(1, 3, false)->style, kCellUnderline);
}

// Follows ownership through reference counts. For the first object the count goes base, base + 1
// as a cell tag, base once replaced, base + 1 as a row tag, and base again when the list is
// emptied.
TEST_F(CellsTest, TagsPicturesAndHelpTagsAreHeldAndReplaced)
{
    RuntimeObject* list = ThreeByFour();
    RuntimeObject* first = NewTag();
    RuntimeObject* second = NewTag();
    // The count while only the test holds the object. Both objects come from NewTag, so this one
    // figure serves for the second as well.
    const int32_t base = first->refCount;
    listSetCellTag(list, 0, 2, first);
    EXPECT_EQ(first->refCount, base + 1);
    RuntimeObject* read = listGetCellTag(list, 0, 2);
    EXPECT_EQ(read, first);
    // The getter hands out a reference of its own; unless it is let go here, the counts checked
    // further down would be one too high.
    RuntimeUnlockObject(read);
    listSetCellTag(list, 0, 2, second);
    EXPECT_EQ(first->refCount, base);
    ListSetRowTag(list, 1, first);
    listSetRowPicture(list, 2, second);
    EXPECT_EQ(first->refCount, base + 1);
    RuntimeObject* picture = listGetRowPicture(list, 2);
    EXPECT_EQ(picture, second);
    RuntimeUnlockObject(picture);
    // Column 5 lies past the four columns in use, yet its help tag is kept. Column 4, never set,
    // reads as empty text.
    ListSetCellHelpTag(list, 2, 5, Text("hint"));
    EXPECT_EQ(Take(ListGetCellHelpTag(list, 2, 5)), "hint");
    EXPECT_EQ(Take(ListGetCellHelpTag(list, 2, 4)), "");
    // The records go with their rows, and let go of what they held.
    RuntimeListEmpty(list);
    EXPECT_EQ(first->refCount, base);
    EXPECT_EQ(second->refCount, base);
    RuntimeUnlockObject(first);
    RuntimeUnlockObject(second);
}

// The check is a yes/no view of a three-valued state: 1 and 2 both read as checked, but setting
// the check to true stores 1.
TEST_F(CellsTest, CheckStates)
{
    RuntimeObject* list = ThreeByFour();
    struct Case {
        int32_t state;
        bool checked;
    } cases[] = {{1, true}, {2, true}, {0, false}};
    for (const Case& c : cases) {
        ListCellStateSetter(list, 0, 1, c.state);
        EXPECT_EQ(ListCellStateGetter(list, 0, 1), c.state);
        EXPECT_EQ(listCellCheckGetter(list, 0, 1), c.checked);
    }
    // The last case left the state at 0, so this really goes from unchecked to checked.
    listCellCheckSetter(list, 0, 1, true);
    EXPECT_EQ(ListCellStateGetter(list, 0, 1), 1);
    // A cell with no record in a column far past the count reads as unchecked.
    EXPECT_FALSE(listCellCheckGetter(list, 2, 200));
}

// The list getters give what the cell itself stores, while the pane getters give what applies once
// the column's defaults are taken in. Both are checked on the same cells to keep the two apart.
TEST_F(CellsTest, EffectiveTypeAlignmentAndOffsetTakeTheColumnDefaults)
{
    RuntimeObject* list = ThreeByFour();
    RuntimeListbox* pane = Pane(list);
    listColumnTypeSetter(list, 1, kCellTypeCheckbox);
    listColumnAlignmentSetter(list, 1, kAlignRight);
    listColumnAlignmentOffsetSetter(list, 1, 7);
    // A cell never set has its own type 0 whatever the column's.
    EXPECT_EQ(listCellTypeGetter(list, 0, 1), kCellTypeDefault);
    EXPECT_EQ(pane->GetCellType(0, 1), kCellTypeCheckbox);
    EXPECT_EQ(pane->GetCellAlignment(0, 1), kAlignRight);
    EXPECT_EQ(pane->GetCellAlignmentOffset(0, 1), 7);
    // Values of the cell's own now override the column's checkbox type and right alignment.
    listCellTypeSetter(list, 0, 1, kCellTypeEditable);
    listCellAlignmentSetter(list, 0, 1, kAlignCenter);
    EXPECT_EQ(pane->GetCellType(0, 1), kCellTypeEditable);
    EXPECT_EQ(pane->GetCellAlignment(0, 1), kAlignCenter);
    EXPECT_EQ(pane->GetCellAlignmentOffset(0, 1), 0);  // the record's own alignment is set
    // The reverse case: an offset of its own, 3, replaces the column's 7, but the alignment was
    // not set and still comes from the column.
    listCellAlignmentOffsetSetter(list, 1, 1, 3);
    EXPECT_EQ(pane->GetCellAlignmentOffset(1, 1), 3);
    EXPECT_EQ(pane->GetCellAlignment(1, 1), kAlignRight);
    // With no font size set on the cell, the list's own size applies.
    EXPECT_EQ(pane->GetCellFontSize(1, 1), pane->mFontSize);
    // Column 70 lies beyond the column records: all 0 even with a record.
    listCellTypeSetter(list, 0, 70, kCellTypeCheckbox);
    listCellAlignmentSetter(list, 0, 70, kAlignRight);
    EXPECT_EQ(listCellTypeGetter(list, 0, 70), kCellTypeCheckbox);
    EXPECT_EQ(pane->GetCellType(0, 70), 0);
    EXPECT_EQ(pane->GetCellAlignment(0, 70), 0);
    EXPECT_EQ(pane->GetCellAlignmentOffset(0, 70), 0);
    EXPECT_EQ(pane->GetCellFontSize(0, 70), 0.0f);
}

TEST_F(CellsTest, ColumnDefaultsStoredBeforeThePane)
{
    // MakeList runs this before the pane exists, so the values have to be held until then and
    // handed over. The lambda can't capture anything, because MakeList takes a plain function
    // pointer.
    RuntimeObject* list = MakeList([](RuntimeObject* o) {
        listColumnCountSetter(o, 0, 3);
        listColumnAlignmentSetter(o, 2, kAlignDecimal);
        listColumnAlignmentOffsetSetter(o, 2, -4);
        listColumnTypeSetter(o, 0, kCellTypeEditable);
        // The count was set to 3 above, which makes 3 the first column out of range; the bound
        // holds even without a pane.
        EXPECT_EQ(RaisedBy([&] { listColumnAlignmentSetter(o, 3, 1); }), "OutOfBoundsException");
    });
    EXPECT_EQ(listColumnAlignmentGetter(list, 2), kAlignDecimal);
    EXPECT_EQ(listColumnAlignmentOffsetGetter(list, 2), -4);
    EXPECT_EQ(listColumnTypeGetter(list, 0), kCellTypeEditable);
}

// Two cells share each inner edge, so its effective border depends on both: the heavier setting
// wins, and the grid lines fill in where neither cell has one.
TEST_F(CellsTest, BordersMeetTheirNeighbours)
{
    RuntimeObject* list = ThreeByFour();
    RuntimeListbox* pane = Pane(list);
    listHGridLinesSetter(list, 0, kBorderThinDotted);
    listVGridLinesSetter(list, 0, kBorderNone);
    // This bottom and the top set next are the same edge seen from rows 1 and 2: thick against
    // thin, so thick wins from either side.
    listSetCellBorderBottom(list, 1, 2, kBorderThickSolid);
    listSetCellBorderTop(list, 2, 2, kBorderThinSolid);
    listSetCellBorderRight(list, 0, 0, kBorderDoubleThinSolid);
    struct Case {
        long side, row, column;
        bool effective;
        long style, thickness;
    } cases[] = {
        {kBorderTop, 2, 2, false, kBorderThinSolid, 1},      // its own
        {kBorderTop, 2, 2, true, kBorderThickSolid, 2},      // the heavier of the two
        {kBorderBottom, 1, 2, true, kBorderThickSolid, 2},
        {kBorderTop, 1, 1, true, kBorderThinDotted, 1},      // the grid lines
        {kBorderLeft, 0, 1, true, kBorderDoubleThinSolid, 3}, // the left neighbour's right
        {kBorderRight, 0, 1, true, kBorderNone, 0},
        {kBorderBottom, 2, 0, true, kBorderThinDotted, 1},   // nothing below the last row
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pane->GetCellBorderStyle(c.side, c.row, c.column, c.effective), c.style)
            << c.side << " " << c.row << "," << c.column;
        // GetCellBorderThickness has no choice between own and effective, so it is compared for
        // the effective cases alone.
        if (c.effective) {
            EXPECT_EQ(pane->GetCellBorderThickness(c.side, c.row, c.column), c.thickness);
        }
    }
    EXPECT_EQ(listGetCellBorderBottom(list, 1, 2), kBorderThickSolid);
    // Setting the bottom leaves the top untouched. This getter reports the stored default, not the
    // dotted grid line that takes effect there.
    EXPECT_EQ(listGetCellBorderTop(list, 1, 2), kBorderDefault);
}

// A ListColumn writes through to the pane's column it was read from, and assigning it to another
// index copies its settings there.
TEST_F(CellsTest, ListColumnReadAndAssigned)
{
    RuntimeObject* list = ThreeByFour();
    RuntimeListbox* pane = Pane(list);
    RuntimeObject* column = listColumnGetter(list, 1);
    ASSERT_TRUE(column);
    // Index 0 is the width expression, 1 the minimum and 2 the maximum.
    listColWidthExpressionSetter(column, 0, Text("40"));
    listColWidthExpressionSetter(column, 2, Text("90"));
    listColUserResizableSetter(column, 0, true);
    EXPECT_EQ(pane->GetColWidthActual(1), 40);
    EXPECT_EQ(listColWidthActualGetter(column, 0), 40);
    EXPECT_EQ(Take(listColWidthExpressionGetter(column, 2)), "90");
    EXPECT_TRUE(pane->GetColUserResizableProp(1));
    EXPECT_FALSE(pane->GetColUserResizableProp(2));
    RuntimeUnlockObject(column);
    // Read again and assigned onto another column, all its settings go with it.
    column = listColumnGetter(list, 1);
    // An empty name from RaisedBy means that nothing was raised.
    EXPECT_EQ(RaisedBy([&] { listColumnSetter(list, 3, column); }), "");
    EXPECT_EQ(pane->GetColWidthActual(3), 40);
    EXPECT_EQ(Take(pane->GetMaxColWidthExpression(3).ExtractStringStorage()), "90");
    EXPECT_TRUE(pane->GetColUserResizableProp(3));
    RuntimeUnlockObject(column);
    // Column(-1): the defaults; assigned back, every column takes them.
    RuntimeObject* all = listColumnGetter(list, -1);
    // "-1" stands for no maximum, and "0" below is the default minimum.
    EXPECT_EQ(Take(listColWidthExpressionGetter(all, 2)), "-1");
    EXPECT_EQ(Take(listColWidthExpressionGetter(all, 1)), "0");
    EXPECT_EQ(RaisedBy([&] { listColumnSetter(list, -1, all); }), "");
    // Columns 1 and 3 had a maximum of 90 and were resizable until now, so they show that the
    // defaults reached columns already changed.
    for (long c = 0; c < 4; ++c) {
        EXPECT_FALSE(pane->GetColUserResizableProp(c)) << c;
        EXPECT_EQ(Take(pane->GetMaxColWidthExpression(c).ExtractStringStorage()), "-1") << c;
    }
    RuntimeUnlockObject(all);
}

// A debugger index packs the row into the low 24 bits and the column into the top byte: 2 | (3 <<
// 24) is row 2, column 3.
TEST_F(CellsTest, DebuggerIndexesDecodeWithBounds)
{
    RuntimeObject* list = ThreeByFour();
    SetCell(list, 2, 3, "deep");
    EXPECT_EQ(Take(DebuggerCellTextGetter(list, 2 | (3 << 24))), "deep");
    // Row 3, column 0: one past the last row. Take releases the string should the getter return
    // after all.
    EXPECT_EQ(RaisedBy([&] { Take(DebuggerCellTextGetter(list, 3)); }), "OutOfBoundsException");
    EXPECT_EQ(RaisedBy([&] { RuntimeUnlockObject(DebuggerRowTagGetter(list, 0x00FFFFFF)); }), "OutOfBoundsException");
    // The top byte is full and makes the index negative as an int32_t, but the row part is 1,
    // which exists, so nothing is raised.
    EXPECT_EQ(RaisedBy([&] { RuntimeUnlockObject(DebuggerCellTagGetter(list, int32_t(0xFF000001))); }), "");
}

} // namespace
} // namespace listbox_test
