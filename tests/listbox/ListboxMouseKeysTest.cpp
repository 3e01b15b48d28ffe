// Working a Listbox with the mouse and keys, through the pane's handlers:
// MouseDown taking the mouse, CellClick answering True, check-box cells,
// folder triangles and command-arrows, editable cells left to editing,
// KeyDown with non-ASCII keys, DoubleClick, Change not raised again from
// inside Change, help tags once per cell, the I-beam, the header clicks
// routed from the list, and RowFromXY and ColumnFromXY.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/ApplicationQuit.h"
#include "app/EventFocus.h"
#include "listbox/ListboxControl.h"
#include "listbox/ListboxHeader.h"
#include "listbox/ListboxWidgetServices.h"
#include "platform/carbon/MouseTracking.h"
#include "tests/listbox/ListboxClassSupport.h"
#include "tests/listbox/ListboxDrawingSupport.h"

namespace listbox_test {
namespace {

uint32_t gTicks = 1000;

struct Input {
    bool mouseDown = false;
    std::function<bool(int32_t, int32_t, int32_t, int32_t)> cellClick;
    std::function<bool(const std::string&)> keyDown;
    std::function<void(RuntimeObject*)> change;
    std::vector<std::string> log;
};
Input& In()
{
    static Input input;
    return input;
}

void Log(std::string s) { In().log.push_back(std::move(s)); }
std::string XY(int32_t x, int32_t y) { return std::to_string(x) + " " + std::to_string(y); }

bool MouseDown(RuntimeObject*, int32_t x, int32_t y)
{
    Log("MouseDown " + XY(x, y));
    return In().mouseDown;
}
void MouseDrag(RuntimeObject*, int32_t x, int32_t y) { Log("MouseDrag " + XY(x, y)); }
void MouseUp(RuntimeObject*, int32_t x, int32_t y) { Log("MouseUp " + XY(x, y)); }
bool CellClick(RuntimeObject*, int32_t row, int32_t column, int32_t x, int32_t y)
{
    Log("CellClick " + XY(row, column));
    return In().cellClick && In().cellClick(row, column, x, y);
}
void DoubleClick(RuntimeObject*) { Log("DoubleClick"); }
void Change(RuntimeObject* o)
{
    Log("Change");
    if (In().change) In().change(o);
}
void CellAction(RuntimeObject*, int32_t row, int32_t column) { Log("CellAction " + XY(row, column)); }
void ExpandRow(RuntimeObject* o, int32_t row)
{
    Log("ExpandRow " + std::to_string(row));
    RuntimeListAddRow(o, Text("child"));
}
void CollapseRow(RuntimeObject*, int32_t row) { Log("CollapseRow " + std::to_string(row)); }
bool KeyDown(RuntimeObject*, stringStorage* key)
{
    const std::string k = key ? std::string(reinterpret_cast<const char*>(key->buffer + 1), key->length) : "";
    Log("KeyDown " + k);
    return In().keyDown && In().keyDown(k);
}
void GotFocus(RuntimeObject*) { Log("GotFocus"); }
void LostFocus(RuntimeObject*) { Log("LostFocus"); }

RuntimeClass* InputListbox()
{
    static RuntimeClass* cls = control_test::Subclass(
        "InputListbox", ListboxBase(),
        {{"MouseDown", RuntimeCode(&MouseDown)},
         {"MouseDrag", RuntimeCode(&MouseDrag)},
         {"MouseUp", RuntimeCode(&MouseUp)},
         {"CellClick", RuntimeCode(&CellClick)},
         {"DoubleClick", RuntimeCode(&DoubleClick)},
         {"Change", RuntimeCode(&Change)},
         {"CellAction", RuntimeCode(&CellAction)},
         {"ExpandRow", RuntimeCode(&ExpandRow)},
         {"CollapseRow", RuntimeCode(&CollapseRow)},
         {"KeyDown", RuntimeCode(&KeyDown)},
         {"GotFocus", RuntimeCode(&GotFocus)},
         {"LostFocus", RuntimeCode(&LostFocus)}});
    return cls;
}

// A help tag window that writes down what it shows.
struct LoggingTip final : ListboxTooltip {
    void Show(const string& text, int x, int y) override
    {
        Log("Tip " + std::string(text.CString()) + " at " + XY(x, y));
    }
    void Hide() override { Log("Tip hidden"); }
};

class ListboxMouseKeys : public ListboxTest {
protected:
    window_test::Backend BackendOf() const override { return window_test::Backend::kCocoa; }
    void SetUp() override
    {
        ListboxTest::SetUp();
        UseDrawingFonts();
        In() = Input{};
        savedWidgets_ = GetListboxWidgetServices();
        GetListboxWidgetServices() = ListboxWidgetServices{};
        GetListboxWidgetServices().newTooltip = [](SubPane*) -> ListboxTooltip* { return new LoggingTip; };
        savedTicks_ = GetApplicationServices().pumpedEventTicks;
        GetApplicationServices().pumpedEventTicks = [](uint32_t* ticks) {
            *ticks = gTicks;
            return true;
        };
        gTicks += 1000;
    }
    void TearDown() override
    {
        SetFocusPane(nullptr);
        ReleaseMouse();
        ListboxTest::TearDown();
        GetListboxWidgetServices() = savedWidgets_;
        GetApplicationServices().pumpedEventTicks = savedTicks_;
        In() = Input{};
    }
    // Five rows of two columns, 20 pixels high, at (10, 10) in the window.
    RuntimeObject* List()
    {
        RuntimeView* form = MakeForm({{.name = "List", .bounds = {10, 10, 210, 310}, .cls = InputListbox()}});
        RuntimeObject* list = &Get(form, "List")->header;
        listDefaultRowHeightSetter(list, 0, 20);
        listColumnCountSetter(list, 0, 2);
        listColumnWidthsSetter(list, 0, Text("100, *"));
        for (int i = 0; i < 5; ++i) AddRow(list, "row " + std::to_string(i));
        In().log.clear();
        return list;
    }
    // A click at a point of the list (pane coordinates), released there:
    // the release goes to the pane that holds the mouse, as the event layer
    // sends it (headless the button is never held, so the list completes
    // a plain click on the press).
    void Click(RuntimeObject* list, int x, int y, int modifiers = 0)
    {
        RuntimeListbox* pane = Pane(list);
        pane->HandleClick(pane->mBounds.left + x, pane->mBounds.top + y, modifiers);
        if (SubPane* holder = GetCaptureMouse()) holder->HandleMouseUp(pane->mBounds.left + x, pane->mBounds.top + y);
    }
    ListboxWidgetServices savedWidgets_;
    bool (*savedTicks_)(uint32_t*) = nullptr;
};

using Log_ = std::vector<std::string>;

TEST_F(ListboxMouseKeys, MouseDownAnsweringTrueTakesTheMouseAndSelectsNothing)
{
    RuntimeObject* list = List();
    In().mouseDown = true;
    RuntimeListbox* pane = Pane(list);
    pane->HandleClick(pane->mBounds.left + 30, pane->mBounds.top + 25, 0);
    EXPECT_EQ(GetCaptureMouse(), pane);
    pane->HandleMouseDrag(pane->mBounds.left + 40, pane->mBounds.top + 70);
    pane->HandleMouseUp(pane->mBounds.left + 41, pane->mBounds.top + 71);
    EXPECT_EQ(In().log, (Log_{"MouseDown 30 25", "MouseDrag 40 70", "MouseUp 41 71"}));
    EXPECT_EQ(listSelectionGetter(list, 0), -1);
    // Answering False: the click goes on and selects.
    In().mouseDown = false;
    In().log.clear();
    Click(list, 30, 25);
    EXPECT_EQ(listSelectionGetter(list, 0), 1);
    EXPECT_EQ(In().log, (Log_{"MouseDown 30 25", "CellClick 1 0", "Change"}));
}

TEST_F(ListboxMouseKeys, CellClickAnsweringTrueKeepsTheSelection)
{
    RuntimeObject* list = List();
    In().cellClick = [](int32_t, int32_t column, int32_t, int32_t) { return column == 1; };
    Click(list, 150, 5);
    EXPECT_EQ(listSelectionGetter(list, 0), -1);
    gTicks += 100;
    Click(list, 50, 5);
    EXPECT_EQ(listSelectionGetter(list, 0), 0);
    // Past the last column the click reports column ColumnCount.
    listColumnWidthsSetter(list, 0, Text("100, 100"));
    In().log.clear();
    gTicks += 100;
    Click(list, 250, 45);
    EXPECT_EQ(In().log.at(1), "CellClick 2 2");
}

TEST_F(ListboxMouseKeys, ACheckBoxClickTogglesRaisesCellActionAndChanges)
{
    RuntimeObject* list = List();
    listColumnTypeSetter(list, 1, kCellTypeCheckbox);
    const Rect box = Pane(list)->GetCellCheckBoxBounds(2, 1);
    const int x = box.left - Pane(list)->mBounds.left + 5, y = box.top - Pane(list)->mBounds.top + 8;
    Click(list, x, y);
    EXPECT_TRUE(listCellCheckGetter(list, 2, 1));
    EXPECT_EQ(In().log, (Log_{"MouseDown " + XY(x, y), "CellClick 2 1", "CellAction 2 1"}));
    EXPECT_EQ(listSelectionGetter(list, 0), -1);  // handled: no selection
    gTicks += 100;
    Click(list, x, y);
    EXPECT_FALSE(listCellCheckGetter(list, 2, 1));
    // Beside the box the click selects the row.
    In().log.clear();
    gTicks += 100;
    Click(list, x + 60, y);
    EXPECT_EQ(listSelectionGetter(list, 0), 2);
    EXPECT_EQ(In().log.back(), "Change");
}

TEST_F(ListboxMouseKeys, AnEditableCellIsEditedOnlyByALaterClickOnTheSelectedRow)
{
    RuntimeObject* list = List();
    listColumnTypeSetter(list, 0, kCellTypeEditable);
    Click(list, 20, 5);  // selects the row
    EXPECT_EQ(listSelectionGetter(list, 0), 0);
    gTicks += 5;          // within the double-click time: a double click, no edit
    Click(list, 20, 5);
    EXPECT_EQ(In().log.back(), "DoubleClick");
    gTicks += 600;
    In().log.clear();
    Click(list, 20, 5);  // a later click offers the edit (the editing part takes it)
    EXPECT_EQ(listSelectionGetter(list, 0), 0);
    EXPECT_EQ(In().log, (Log_{"MouseDown 20 5", "CellClick 0 0"}));
}

TEST_F(ListboxMouseKeys, FolderTrianglesAndCommandArrowsOpenAndCloseFolders)
{
    RuntimeView* form = MakeForm({{.name = "List", .bounds = {10, 10, 210, 310}, .cls = InputListbox()}});
    RuntimeObject* list = &Get(form, "List")->header;
    listDefaultRowHeightSetter(list, 0, 20);
    listHierarchicalSetter(list, 0, 1);
    AddFolder(list, "folder");
    AddRow(list, "plain");
    In().log.clear();
    RuntimeListbox* pane = Pane(list);
    const Rect widget = pane->GetHierarchicalWidgetBounds(0);
    // The triangle tracks the press: released inside, it opens the folder.
    platform::carbon::ScriptMouseTracking({{{int16_t(widget.top + 5), int16_t(widget.left + 5)}, false}});
    pane->HandleClick(widget.left + 5, widget.top + 5, 0);
    EXPECT_TRUE(listGetExpanded(list, 0));
    EXPECT_EQ(Outline(list), "folder child:1 plain");
    EXPECT_EQ(listSelectionGetter(list, 0), -1);
    // Command-left on the selected folder closes it; on a plain row the key goes to the list.
    listSelectionSetter(list, 0, 0);
    In().log.clear();
    EXPECT_TRUE(pane->HandleCmdKeyPress(28, 0, kListboxCommandKey));
    EXPECT_EQ(In().log, Log_{"CollapseRow 0"});
    EXPECT_TRUE(pane->HandleCmdKeyPress(29, 0, kListboxCommandKey));
    EXPECT_EQ(In().log.back(), "ExpandRow 0");
    listSelectionSetter(list, 0, 2);
    EXPECT_FALSE(pane->HandleCmdKeyPress(29, 0, kListboxCommandKey));
    // A press dragged out of the triangle and released outside changes nothing.
    listSelectionSetter(list, 0, -1);
    In().log.clear();
    platform::carbon::ScriptMouseTracking({{{int16_t(widget.top + 5), int16_t(widget.left + 60)}, true},
                                           {{int16_t(widget.top + 5), int16_t(widget.left + 60)}, false}});
    pane->HandleClick(widget.left + 5, widget.top + 5, 0);
    EXPECT_TRUE(listGetExpanded(list, 0));
    EXPECT_EQ(In().log, (Log_{"MouseDown " + XY(widget.left + 5 - 10, widget.top + 5 - 10), "CellClick 0 0"}));
}

TEST_F(ListboxMouseKeys, KeyDownTakesNonAsciiKeysAsUtf8)
{
    RuntimeObject* list = List();
    RuntimeListbox* pane = Pane(list);
    In().keyDown = [](const std::string& k) { return k != "x"; };
    EXPECT_TRUE(pane->HandleUnicodeInput(0xE9, 0, 0));
    EXPECT_TRUE(pane->HandleUnicodeInput(0x1F600, 0, 0));
    EXPECT_TRUE(pane->HandleUnicodeInput(0xD800, 0, 0));  // a lone surrogate
    EXPECT_TRUE(pane->HandleUnicodeInput('a', 0, 0));
    EXPECT_EQ(In().log, (Log_{"KeyDown \xC3\xA9", "KeyDown \xF0\x9F\x98\x80", "KeyDown \xEF\xBF\xBD", "KeyDown a"}));
    // Answering False, the arrow keys still move the selection.
    In().keyDown = [](const std::string&) { return false; };
    listSelectionSetter(list, 0, 1);
    In().log.clear();
    pane->HandleKeyPress(31, 125, 0);  // down arrow
    EXPECT_EQ(listSelectionGetter(list, 0), 2);
}

TEST_F(ListboxMouseKeys, ChangeIsNotRaisedAgainFromInsideChange)
{
    RuntimeObject* list = List();
    In().change = [](RuntimeObject* o) { listSelectionSetter(o, 0, 4); };
    Click(list, 20, 25);
    EXPECT_EQ(std::count(In().log.begin(), In().log.end(), "Change"), 1);
    EXPECT_EQ(listSelectionGetter(list, 0), 4);
}

TEST_F(ListboxMouseKeys, FocusEventsAndHelpTagsOncePerCell)
{
    RuntimeObject* list = List();
    RuntimeListbox* pane = Pane(list);
    SetFocusPane(pane);
    SetFocusPane(nullptr);
    EXPECT_EQ(In().log, (Log_{"GotFocus", "LostFocus"}));
    ListSetCellHelpTag(list, 1, 0, Text("about row 1"));
    In().log.clear();
    const int x = pane->mBounds.left + 30, y = pane->mBounds.top + 25;
    pane->HandleMouseMove(x, y);
    pane->HandleMouseMove(x + 10, y + 2);  // the same cell: shown once
    pane->HandleMouseMove(x, y + 40);      // a cell without a tag
    pane->HandleMouseMove(x, y);
    pane->HandleMouseExit();
    const CellEntry* cell = pane->GetItemCell(1, 0, false);
    const std::string at = XY(cell->textBounds.left - pane->mBounds.left, 20 + pane->GetContentRect().top - pane->mBounds.top);
    EXPECT_EQ(In().log, (Log_{"Tip about row 1 at " + at, "Tip hidden", "Tip about row 1 at " + at, "Tip hidden"}));
}

TEST_F(ListboxMouseKeys, RowAndColumnFromXY)
{
    RuntimeObject* list = List();
    // The content starts inside the border at (1, 1).
    struct Case {
        int32_t x, y, row, column;
    } cases[] = {{5, 5, 0, 0}, {100, 5, 0, 0}, {102, 5, 0, 1}, {200, 85, 4, 1}, {5, 105, -1, -1}, {5, -3, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(XY(c.x, c.y));
        EXPECT_EQ(listRowFromXY(list, c.x, c.y), c.row);
        EXPECT_EQ(listColFromXY(list, c.x, c.y), c.column);
    }
    listColumnWidthsSetter(list, 0, Text("100, 100"));
    EXPECT_EQ(listColFromXY(list, 250, 5), 2);  // right of the last column: ColumnCount
}

TEST_F(ListboxMouseKeys, HeaderClicksSortAndEdgesResizeThroughTheList)
{
    RuntimeObject* list = List();
    listHasHeadingSetter(list, 0, 1);
    RuntimeListbox* pane = Pane(list);
    pane->SetUserResizable(1);
    ASSERT_TRUE(pane->mHeaders);
    const int top = pane->mBounds.top + 5;
    // A click on column 1's header presses it.
    pane->HandleClick(pane->mBounds.left + 150, top, 0);
    SubPane* captured = GetCaptureMouse();
    ASSERT_NE(captured, nullptr);
    captured->HandleMouseUp(pane->mBounds.left + 150, top);
    CommonListboxHeader* column1 = pane->mHeaders->mNext->mNext;
    EXPECT_EQ(column1->mButton->getValue(), 1);
    EXPECT_EQ(pane->GetSortDirection(1), kSortAscending);
    // The edge between the columns drags column 0 wider.
    const int edge = int(pane->GetColRight(0));
    pane->HandleClick(edge + 1, top, 0);
    EXPECT_TRUE(pane->mHeaderCaptured);
    pane->HandleMouseDrag(edge + 31, top);
    pane->HandleMouseUp(edge + 31, top);
    EXPECT_EQ(pane->GetColWidthActual(0), 131);  // its right edge where the mouse let go
    EXPECT_FALSE(pane->mHeaderCaptured);
}

} // namespace
} // namespace listbox_test
