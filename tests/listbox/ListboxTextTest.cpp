// The Listbox's text in and out: whole list, row, column and cell reads
// and writes, the initial value with its heading line, Copy and Select All.
#include <ombrix/menus.h>

#include <cstdio>
#include <memory>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "platform/appkit/Scrap.h"
#include "platform/appkit/x11/X11Clipboard.h"
#include "tests/platform/Xvfb.h"
#include "windows/clipboard/ClipboardObject.h"
#include "listbox/ListboxControl.h"
#include <ombrix/clipboard.h>

#include "tests/listbox/ListboxClassSupport.h"
#include "windows/menus/MenuClasses.h"
#include "windows/menus/RunMenuItem.h"

namespace listbox_test {
namespace {

using control_test::RaisedBy;

using TextTest = ListboxTest;

// A row or column of -1 stands for all of them, so -1, -1 is the whole list. Indexes count from 0,
// columns are joined by tabs and rows by carriage returns. Column 200 holds nothing but is a legal
// index, so reading it gives an empty string instead of raising.
TEST_F(TextTest, ReadsOfTheWholeListARowAColumnAndACell)
{
    RuntimeObject* list = MakeList();
    listColumnCountSetter(list, 0, 3);
    SetCell(list, -1, -1, "a\tb\tc\rd\te\tf\rg\th\ti");
    listColumnCountSetter(list, 0, 3);
    struct Case {
        int32_t row, column;
        const char* text;
    } cases[] = {
        {-1, -1, "a\tb\tc\rd\te\tf\rg\th\ti"}, {2, -1, "g\th\ti"}, {-1, 1, "b\re\rh"},
        {1, 2, "f"},  {0, 0, "a"}, {1, 200, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Cell(list, c.row, c.column), c.text) << c.row << "," << c.column;
    // RuntimeGetRow gives the row's first column, not the tab-joined row that Cell gives for a
    // column of -1.
    EXPECT_EQ(Take(RuntimeGetRow(list, 1)), "d");
}

// An empty cell inside a row keeps its place, so column 1 shows as nothing between two tabs. Empty
// rows ahead of the first text leave no carriage returns in the result; those further down do, as
// the row 5 case in the next test shows.
TEST_F(TextTest, MissingCellsAndEmptyLeadingRows)
{
    RuntimeObject* list = MakeList();
    listColumnCountSetter(list, 0, 3);
    AddRow(list, "first");
    SetCell(list, 0, 2, "third");
    EXPECT_EQ(Cell(list, 0, -1), "first\t\tthird");
    RuntimeObject* other = MakeList();
    AddRow(other, "");
    AddRow(other, "");
    AddRow(other, "text");
    EXPECT_EQ(Cell(other, -1, 0), "text");
    EXPECT_EQ(Cell(other, -1, -1), "text");
}

TEST_F(TextTest, WritesOfTheWholeListARowAndAColumn)
{
    // Writing row 5 of a three-row list adds rows 3 and 4 empty, and as the list now has two
    // columns, the old rows read back with a trailing tab. Writing column 2 takes the third field
    // of each line (r, u, x, y) and adds rows for the extra lines. Empty text clears the list when
    // written to the whole of it, but changes nothing when written to a row or column. A row write
    // stops at the first line end.
    struct Case {
        const char* before;  // whole-list text first assigned, "" for none
        int32_t row, column;
        const char* text;
        const char* after;
        int32_t columnsAtLeast;
    } cases[] = {
        {"", -1, -1, "a\tb\tc\rd\te\tf", "a\tb\tc\rd\te\tf", 3},
        {"1\r2\r3", 5, -1, "x\ty", "1\t\r2\t\r3\t\r\t\r\t\rx\ty", 2},
        {"1\r2", -1, 2, "p\tq\tr\rs\tt\tu\rv\tw\tx\r\t\ty", "1\t\tr\r2\t\tu\r\t\tx\r\t\ty", 3},
        {"1\r2\r3", -1, -1, "", "", 1},
        {"1\r2\r3", 2, -1, "", "1\r2\r3", 1},
        {"1\r2\r3", -1, 2, "", "1\r2\r3", 1},
        {"a\tb", 0, -1, "x\ty\rignored", "x\ty", 2},
        {"a\rb", -1, 0, "x\r\ny", "x\ry", 1},
    };
    for (const Case& c : cases) {
        RuntimeObject* list = MakeList();
        if (*c.before) SetCell(list, -1, -1, c.before);
        SetCell(list, c.row, c.column, c.text);
        EXPECT_EQ(Cell(list, -1, -1), c.after) << c.row << "," << c.column << " " << c.text;
        EXPECT_GE(listColumnCountGetter(list, 0), c.columnsAtLeast) << c.text;
    }
}

TEST_F(TextTest, TwoLinesOfThreeFieldsGiveTwoRowsAndThreeColumns)
{
    RuntimeObject* list = MakeList();
    SetCell(list, -1, -1, "a\tb\tc\rd\te\tf");
    EXPECT_EQ(listCountGetter(list, 0), 2);
    EXPECT_EQ(listColumnCountGetter(list, 0), 3);
}

// Each pair breaks one bound. Row 2 is past the end of this two-row list and raises because a
// column is named; a row past the end with a column of -1 adds rows instead, as in the table
// above.
TEST_F(TextTest, BadIndexesRaiseAndChangeNothing)
{
    RuntimeObject* list = MakeList();
    SetCell(list, -1, -1, "a\rb");
    for (auto [row, column] : {std::pair{-2, 0}, {0, -2}, {0, 256}, {2, 0}})
        EXPECT_EQ(RaisedBy([&] { SetCell(list, row, column, "x"); }), "OutOfBoundsException") << row << "," << column;
    EXPECT_EQ(Cell(list, -1, -1), "a\rb");
}

// Each field is the number of its own column, so a cell's text tells which field landed there. Two
// limits are at work: the column count stops at 64, while cells up to column 254 still store and
// return text.
TEST_F(TextTest, FieldsPastColumn254AreDropped)
{
    RuntimeObject* list = MakeList();
    std::string line;
    for (int i = 0; i < 300; ++i) line += (i ? "\t" : "") + std::to_string(i);
    SetCell(list, -1, -1, line);
    EXPECT_EQ(listColumnCountGetter(list, 0), 64);
    EXPECT_EQ(Cell(list, 0, 254), "254");
    EXPECT_EQ(Cell(list, 0, 255), "");
}

TEST_F(TextTest, InitialValueWithAHeadingLine)
{
    // The heading line is taken out of the rows: three lines give two headings and two rows. Lines
    // are split at \n here and at \r\n below, and read back with \r.
    RuntimeObject* list = MakeList([](RuntimeObject* o) {
        listColumnCountSetter(o, 0, 2);
        listHasHeadingSetter(o, 0, 1);
        RuntimeListInitialValueSetter(o, 0, Text("Name\tAge\nAnn\t31\nBob\t42"));
    });
    EXPECT_EQ(Take(listGetHeading(list, 0)), "Name");
    EXPECT_EQ(Take(listGetHeading(list, 1)), "Age");
    EXPECT_EQ(Cell(list, -1, -1), "Ann\t31\rBob\t42");
    // Without a heading the first line is a row; the column count stays as set.
    RuntimeObject* plain = MakeList([](RuntimeObject* o) {
        listColumnCountSetter(o, 0, 1);
        RuntimeListInitialValueSetter(o, 0, Text("x\ty\r\nz"));
    });
    EXPECT_EQ(listCountGetter(plain, 0), 2);
    // The second field is kept in column 1 even though the list counts one column.
    EXPECT_EQ(listColumnCountGetter(plain, 0), 1);
    EXPECT_EQ(Cell(plain, 0, 1), "y");
    // Assigned with a pane, the rows are built again.
    RuntimeListInitialValueSetter(plain, 0, Text("only"));
    EXPECT_EQ(Cell(plain, -1, -1), "only");
}

// Reads through a ClipboardObject on the stack, marked open by hand instead of being made by the
// runtime.
std::string ClipboardText()
{
    ClipboardObject clipboard{};
    clipboard.open = 1;
    return Take(clipboardTextGetter(&clipboard.header));
}

// The caller owns the new item and must give it up with RuntimeUnlockObject.
RuntimeObject* MenuItemNamed(const char* name)
{
    RuntimeObject* item = RuntimeNewObject(LookupObjectDefinition(MenuItemClass()));
    RuntimeMenuItemNameSetter(item, 0, Text(name));
    return item;
}

TEST_F(TextTest, CopyPutsTheSelectedRowsOnTheClipboardAndSelectAllSelectsEveryRow)
{
    RuntimeObject* list = MakeList([](RuntimeObject* o) { listSelectionTypeSetter(o, 0, 1); });
    SetCell(list, -1, -1, "a\t1\rb\t2\rc\t3\rd\t4");
    listSetSelected(list, 1, true);
    listSetSelected(list, 3, true);
    RuntimeObject* copy = MenuItemNamed("EditCopy");
    RuntimeObject* selectAll = MenuItemNamed("EditSelectAll");
    RuntimeObject* other = MenuItemNamed("EditPaste");
    RuntimeListbox* pane = Pane(list);
    // The result tells whether the pane took the command, judged here by the item's name and the
    // state of the list.
    EXPECT_TRUE(pane->HandleRuntimeMenuCommand(reinterpret_cast<RunMenuItem*>(copy)));
    EXPECT_EQ(ClipboardText(), "b\t2\rd\t4");
    EXPECT_FALSE(pane->HandleRuntimeMenuCommand(reinterpret_cast<RunMenuItem*>(other)));
    EXPECT_TRUE(pane->HandleRuntimeMenuCommand(reinterpret_cast<RunMenuItem*>(selectAll)));
    EXPECT_EQ(listSelCountGetter(list, 0), 4);
    // A single-selection list leaves Select All to others; Copy needs a selection.
    listSelectionTypeSetter(list, 0, 0);
    EXPECT_FALSE(pane->HandleRuntimeMenuCommand(reinterpret_cast<RunMenuItem*>(selectAll)));
    listSelectionSetter(list, 0, -1);
    RuntimeListEmpty(list);
    EXPECT_FALSE(pane->HandleRuntimeMenuCommand(reinterpret_cast<RunMenuItem*>(copy)));
    for (RuntimeObject* item : {copy, selectAll, other}) RuntimeUnlockObject(item);
}

// Copy on a private X server: the rows reach xclip through the clipboard.
class TextX11Test : public test_support::XvfbSuiteOver<TextTest> {
protected:
};

TEST_F(TextX11Test, CopiedRowsReachXclip)
{
    if (xvfb_->Display().empty()) GTEST_SKIP() << "Xvfb is not available";
    std::string error;
    std::unique_ptr<platform::appkit::ScrapPeer> peer = platform::appkit::MakeX11ScrapPeer(xvfb_->Display().c_str(), error);
    ASSERT_TRUE(peer) << error;
    // The swap comes before the clear, so that the clear and the copy both go to the private
    // display. The peer that was in place is kept and put back at the end.
    std::unique_ptr<platform::appkit::ScrapPeer> previous = platform::appkit::SetScrapPeer(std::move(peer));
    platform::appkit::ClearCurrentScrap();
    RuntimeObject* list = MakeList([](RuntimeObject* o) { listSelectionTypeSetter(o, 0, 1); });
    SetCell(list, -1, -1, "Ann\t31\rBob\t42\rCyd\t27");
    listSetSelected(list, 0, true);
    listSetSelected(list, 2, true);
    RuntimeObject* copy = MenuItemNamed("EditCopy");
    EXPECT_TRUE(Pane(list)->HandleRuntimeMenuCommand(reinterpret_cast<RunMenuItem*>(copy)));
    RuntimeUnlockObject(copy);
    // The display is set for the command alone, leaving this process's environment as it is, and
    // timeout ends xclip after 10 seconds. This thread waits in fread meanwhile, so the request
    // for the clipboard has to be answered without it.
    const std::string command = "DISPLAY=" + xvfb_->Display() + " timeout 10 xclip -o -selection clipboard 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string text;
    char buffer[256];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, n);
    pclose(pipe);
    platform::appkit::SetScrapPeer(std::move(previous));
    // The platform line ending between the rows, unconverted.
    EXPECT_EQ(text, "Ann\t31\rCyd\t27");
}

} // namespace
} // namespace listbox_test
