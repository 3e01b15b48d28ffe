// Editing a Listbox cell in place on the Cocoa back end, with clicks and
// keys sent to the native window: the clicks that start an edit and those
// that do not, EditCell, the key paths (Return, Enter, Escape,
// command-period, Tab) with the events each raises, CellKeyDown answering
// True, ActiveCell and Cell reading the live text, the multi-line type,
// rows removed while editing, sorting and a click on another row, the
// editor following the list as it scrolls and kept inside its content,
// the silent end when the window closes, and the editor drawn over its
// cell in the window and through DrawInto.
#include <ombrix/editfield.h>
#include <ombrix/graphics.h>
#include <ombrix/windows.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ApplicationQuit.h"
#include "app/EventFocus.h"
#include "cocoa/listbox/CocoaListbox.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/TextView.h"
#include "platform/appkit/Window.h"
#include "tests/listbox/ListboxClassSupport.h"
#include "tests/listbox/ListboxDrawingSupport.h"
#include "tests/platform/X11Peer.h"
#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"

namespace listbox_test {
namespace {

namespace appkit = platform::appkit;

// The time the tests hand out as the tick count of the pumped event. It is moved forward by hand
// and never set back, so tests and clicks are spaced by what is added here and not by how fast the
// machine runs.
uint32_t gTicks = 1000;

// What the event handlers saw, in the order they ran, plus two hooks a test may set to answer a
// key or to act in the middle of a commit. Assigning a fresh EditLog empties the log and drops
// both hooks.
struct EditLog {
    std::vector<std::string> log;
    std::function<bool(const std::string&)> cellKeyDown;
    std::function<void(RuntimeObject*)> cellAction;
};
// The handlers are plain functions without access to the fixture, so they and the tests meet in
// this one static object.
EditLog& Ed()
{
    static EditLog editing;
    return editing;
}

// Row first, then column: row 2, column 0 gives "2 0".
std::string RC(int32_t row, int32_t column) { return std::to_string(row) + " " + std::to_string(column); }
// The entry is logged before the hook runs, so whatever the hook logs or causes comes after it in
// the log.
void CellAction(RuntimeObject* o, int32_t row, int32_t column)
{
    Ed().log.push_back("CellAction " + RC(row, column));
    if (Ed().cellAction) Ed().cellAction(o);
}
void CellGotFocus(RuntimeObject*, int32_t row, int32_t column) { Ed().log.push_back("CellGotFocus " + RC(row, column)); }
void CellLostFocus(RuntimeObject*, int32_t row, int32_t column)
{
    Ed().log.push_back("CellLostFocus " + RC(row, column));
}
void CellTextChange(RuntimeObject*, int32_t row, int32_t column)
{
    Ed().log.push_back("CellTextChange " + RC(row, column));
}
// The characters start one byte into the buffer, hence buffer + 1 with the length given apart; a
// null key reads as "". The key itself is not logged, so entries for different keys look the same.
// Without a hook the answer is False and the editor gets the key; testing the hook first matters,
// since calling an empty std::function throws.
bool CellKeyDown(RuntimeObject*, int32_t row, int32_t column, stringStorage* key)
{
    const std::string k = key ? std::string(reinterpret_cast<const char*>(key->buffer + 1), key->length) : "";
    Ed().log.push_back("CellKeyDown " + RC(row, column));
    return Ed().cellKeyDown && Ed().cellKeyDown(k);
}
void Change(RuntimeObject*) { Ed().log.push_back("Change"); }
void DoubleClick(RuntimeObject*) { Ed().log.push_back("DoubleClick"); }

// The subclass is made on the first call and reused by later tests, so its handlers must keep no
// state of their own; what changes per test lives in Ed().
RuntimeClass* EditingListbox()
{
    static RuntimeClass* cls = control_test::Subclass("EditingListbox", ListboxBase(),
                                                      {{"CellAction", RuntimeCode(&CellAction)},
                                                       {"CellGotFocus", RuntimeCode(&CellGotFocus)},
                                                       {"CellLostFocus", RuntimeCode(&CellLostFocus)},
                                                       {"CellTextChange", RuntimeCode(&CellTextChange)},
                                                       {"CellKeyDown", RuntimeCode(&CellKeyDown)},
                                                       {"Change", RuntimeCode(&Change)},
                                                       {"DoubleClick", RuntimeCode(&DoubleClick)}});
    return cls;
}

using Log_ = std::vector<std::string>;

// Fixture for a list in a real native window. A test calls List() first, since the mouse and key
// helpers find their window through form_, then sends events and compares the handler log with
// what it expects.
class ListboxCellEdit : public ListboxTest {
protected:
    window_test::Backend BackendOf() const override { return window_test::Backend::kCocoa; }
    void SetUp() override
    {
        ListboxTest::SetUp();
        UseDrawingFonts();
        appkit::TextView::SetCaretBlinkInterval(0);
        Ed() = EditLog{};
        savedTicks_ = GetApplicationServices().pumpedEventTicks;
        // The lambda captures nothing, which lets it convert to the plain function pointer the
        // service field holds; that is why the time it reports is a global.
        GetApplicationServices().pumpedEventTicks = [](uint32_t* ticks) {
            *ticks = gTicks;
            return true;
        };
        // Puts the first click of this test 1000 ticks or more after the last one of the test
        // before, so the two cannot pair up as a double click.
        gTicks += 1000;
    }
    // Focus and mouse are let go before the base class tears down, and the tick hook is put back
    // after it, so event times stay under the test's control until the end.
    void TearDown() override
    {
        SetFocusPane(nullptr);
        ReleaseMouse();
        ListboxTest::TearDown();
        GetApplicationServices().pumpedEventTicks = savedTicks_;
        appkit::TextView::SetCaretBlinkInterval(0.5);
        Ed() = EditLog{};
    }
    // Rows "a0".."a<n-1>" with "b<i>" in column 1, 20 pixels high, column 0
    // editable, in a list at (10, 10) of a shown 400 x 300 window.
    RuntimeObject* List(int rows = 5, void (*configure)(RuntimeObject*) = nullptr)
    {
        form_ = MakeForm({{.name = "List", .bounds = {10, 10, 210, 310}, .cls = EditingListbox(),
                           .configure = configure}});
        RuntimeObject* list = &Get(form_, "List")->header;
        listDefaultRowHeightSetter(list, 0, 20);
        listColumnCountSetter(list, 0, 2);
        listColumnWidthsSetter(list, 0, Text("100, 150"));
        listColumnTypeSetter(list, 0, kCellTypeEditable);
        for (int i = 0; i < rows; ++i) {
            AddRow(list, "a" + std::to_string(i));
            SetCell(list, i, 1, "b" + std::to_string(i));
        }
        WindowMove(&form_->header, 100, 100, 400, 300);
        RuntimeShowWindow(&form_->header);
        Native()->displayIfNeeded();
        // Filling and showing the list may raise events of its own. Clearing here lets tests
        // compare the whole log with an exact list.
        Ed().log.clear();
        return list;
    }
    // Null when the form has no window pane or the pane has no implementation behind it.
    appkit::Window* Native()
    {
        Window* pane = reinterpret_cast<Window*>(form_->mImp);
        return pane && pane->GetWindowImp() ? pane->GetWindowImp()->GetNSWindow() : nullptr;
    }
    // Takes window coordinates counted from the top, while AppKit counts from the bottom, so y is
    // flipped within the content view; the half puts the point in the middle of a pixel. In a view
    // 300 high, (50, 41) becomes (50.5, 258.5).
    void Mouse(unsigned type, int x, int y)
    {
        appkit::Window* window = Native();
        const double h = window->contentView()->frame().size.height;
        appkit::EventRecord r{.type = appkit::EventType(type), .location = {x + 0.5, h - y - 0.5},
                              .windowNumber = window->windowNumber(), .window = window};
        // The count stays 1 even for the second click of a pair, so a double click in these tests
        // comes from the ticks between clicks.
        r.clickCount = 1;
        window->sendEvent(appkit::Event::Make(r).get());
    }
    // A click at a point of the list (pane coordinates).
    void Click(RuntimeObject* list, int x, int y)
    {
        const Rect b = Pane(list)->mBounds;
        Mouse(appkit::kLeftMouseDown, b.left + x, b.top + y);
        Mouse(appkit::kLeftMouseUp, b.left + x, b.top + y);
    }
    // A click on the cell's middle; rows start below the one-pixel border.
    void ClickCell(RuntimeObject* list, int row, int column)
    {
        Click(list, column == 0 ? 40 : 160, 1 + (row - listScrollPositionGetter(list, 0)) * 20 + 10);
    }
    // Sends a key-down with no key-up. The same characters serve with and without modifiers, so
    // flags such as Command do not alter them.
    void Key(const char* characters, unsigned long flags = 0, unsigned short code = 0)
    {
        appkit::Window* window = Native();
        appkit::EventRecord r{.type = appkit::kKeyDown, .modifierFlags = flags, .windowNumber = window->windowNumber(),
                              .window = window, .characters = characters, .charactersIgnoringModifiers = characters,
                              .keyCode = code};
        window->sendEvent(appkit::Event::Make(r).get());
    }
    // Sends one key per byte, so the text must be plain ASCII. The key code is 0 for each; the
    // characters tell the keys apart.
    void Type(const char* text)
    {
        for (const char* p = text; *p; ++p) {
            const char one[2] = {*p, 0};
            Key(one);
        }
    }
    // Starts editing the cell the way a person does: a click selects the
    // row, a separate click later edits the cell.
    void StartByClicks(RuntimeObject* list, int row, int column)
    {
        ClickCell(list, row, column);
        gTicks += 600;
        ClickCell(list, row, column);
    }
    static RuntimeListbox* P(RuntimeObject* list) { return Pane(list); }
    // The edit row is negative while no cell is being edited. The editor pane itself is no sign of
    // an edit, as it outlives one.
    static bool Editing(RuntimeObject* list) { return Pane(list)->mEditRow >= 0; }
    // The text the editor shows, through ActiveCell.
    static std::string EditorText(RuntimeObject* list)
    {
        RuntimeObject* editor = listActiveCellGetter(list, 0);
        if (!editor) return "<none>";
        const std::string text = Take(editTextGetter(editor, 0));
        RuntimeUnlockObject(editor);
        return text;
    }

    RuntimeView* form_ = nullptr;
    bool (*savedTicks_)(uint32_t*) = nullptr;
};

TEST_F(ListboxCellEdit, ASeparateLaterClickOnTheSelectedRowEditsTheCell)
{
    RuntimeObject* list = List();
    ClickCell(list, 1, 0);  // selects the row only
    EXPECT_EQ(listSelectionGetter(list, 0), 1);
    EXPECT_FALSE(Editing(list));
    // Five ticks after the first click is close enough to pair with it; the 600 used further down
    // is not.
    gTicks += 5;  // a double click: no edit
    ClickCell(list, 1, 0);
    EXPECT_FALSE(Editing(list));
    EXPECT_EQ(Ed().log.back(), "DoubleClick");
    gTicks += 600;
    Ed().log.clear();
    ClickCell(list, 1, 1);  // a cell of a plain column: no edit
    EXPECT_FALSE(Editing(list));
    gTicks += 600;
    ClickCell(list, 2, 0);  // another row: selected, not edited
    EXPECT_FALSE(Editing(list));
    EXPECT_EQ(listSelectionGetter(list, 0), 2);
    gTicks += 600;
    // Selecting row 2 has just raised Change. Clearing here leaves the events of the edit alone in
    // the log.
    Ed().log.clear();
    ClickCell(list, 2, 0);
    ASSERT_TRUE(Editing(list));
    EXPECT_EQ(P(list)->mEditRow, 2);
    EXPECT_EQ(P(list)->mEditColumn, 0);
    EXPECT_EQ(Ed().log, (Log_{"CellGotFocus 2 0"})) << "no Change: the row was the selection already";
    // The keyboard focus is on the editor pane inside the list, not on the list.
    EXPECT_EQ(GetFocusPane(false), P(list)->mCellEditor);
    EXPECT_EQ(EditorText(list), "a2");
}

TEST_F(ListboxCellEdit, TypingReplacesTheSelectedTextAndCellReadsItLive)
{
    RuntimeObject* list = List();
    StartByClicks(list, 1, 0);
    ASSERT_TRUE(Editing(list));
    // Drops the Change and CellGotFocus of the starting clicks.
    Ed().log.clear();
    Type("xy");
    EXPECT_EQ(EditorText(list), "xy") << "the editor starts with its whole text selected";
    // Nothing has been committed yet, as the log below shows by holding no CellAction: Cell and
    // Text answer from the editor while it is open.
    EXPECT_EQ(Cell(list, 1, 0), "xy");
    EXPECT_EQ(Take(listTextGetter(list, 0)), "xy");
    // For each character the handler is asked first and the text changes after, which is what lets
    // CellKeyDown hold a key back.
    EXPECT_EQ(Ed().log, (Log_{"CellKeyDown 1 0", "CellTextChange 1 0", "CellKeyDown 1 0", "CellTextChange 1 0"}));
    // ActiveCell is the TextField, visible while the edit runs.
    RuntimeObject* editor = listActiveCellGetter(list, 0);
    ASSERT_NE(editor, nullptr);
    EXPECT_STREQ(StringToCString(editor->classPtr->name), "TextField");
    EXPECT_TRUE(reinterpret_cast<RuntimeControl*>(editor)->mVisible);
    RuntimeUnlockObject(editor);
}

// One way to end an edit: the key as sent, the text left in the cell, and the full list of events
// in order.
struct KeyCase {
    const char* name;
    const char* characters;
    unsigned long flags;
    unsigned short code;
    const char* cell;  // the cell's text afterwards
    Log_ events;
};

TEST_F(ListboxCellEdit, EachKeyEndsTheEditItsWay)
{
    // Return, Enter and Tab keep the typed text and raise CellAction. Escape and command-period
    // restore "a1" and raise none, and command-period does not reach CellKeyDown either.
    const std::vector<KeyCase> cases = {
        {"Return", "\r", 0, 36, "typed", {"CellKeyDown 1 0", "CellAction 1 0", "CellLostFocus 1 0"}},
        {"Enter", "\x03", 0, 76, "typed", {"CellKeyDown 1 0", "CellAction 1 0", "CellLostFocus 1 0"}},
        {"Escape", "\x1b", 0, 53, "a1", {"CellKeyDown 1 0", "CellLostFocus 1 0"}},
        {"command-period", ".", appkit::kCommandKeyMask, 47, "a1", {"CellLostFocus 1 0"}},
        {"Tab", "\t", 0, 48, "typed", {"CellKeyDown 1 0", "CellAction 1 0", "CellLostFocus 1 0"}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own window, closed at the end of the loop, so the cell starts as "a1"
        // again.
        RuntimeObject* list = List();
        listEditCell(list, 1, 0);
        ASSERT_TRUE(Editing(list));
        Type("typed");
        Ed().log.clear();
        Key(c.characters, c.flags, c.code);
        EXPECT_FALSE(Editing(list));
        EXPECT_EQ(Cell(list, 1, 0), c.cell);
        EXPECT_EQ(Ed().log, c.events);
        EXPECT_EQ(listSelectionGetter(list, 0), 1);
        // Tab may carry the focus on to another control, so where it lands is left open.
        if (std::string(c.name) != "Tab") {
            EXPECT_EQ(GetFocusPane(false), P(list)) << "the list takes the focus back";
        }
        // ActiveCell still answers with the editor after the edit, so visibility is what tells a
        // finished edit from a running one.
        RuntimeObject* editor = listActiveCellGetter(list, 0);
        ASSERT_NE(editor, nullptr);
        EXPECT_FALSE(reinterpret_cast<RuntimeControl*>(editor)->mVisible) << "the editor is hidden after the edit";
        RuntimeUnlockObject(editor);
        RuntimeCloseWindow(&form_->header);
    }
}

TEST_F(ListboxCellEdit, CellKeyDownAnsweringTrueKeepsTheEditorAndTheKey)
{
    RuntimeObject* list = List();
    Ed().cellKeyDown = [](const std::string& key) { return key == "\r" || key == "q"; };
    listEditCell(list, 0, 0);
    // The "z" goes through to the editor; the "q" is taken by the hook.
    Type("zq");
    EXPECT_EQ(EditorText(list), "z") << "a key the handler took is not typed";
    Key("\r", 0, 36);
    EXPECT_TRUE(Editing(list));
    EXPECT_EQ(Cell(list, 0, 0), "z");
    EXPECT_EQ(Take(P(list)->GetText(1, 0, 0).ExtractStringStorage()), "z");
    // With the hook gone the same Return commits, so it was the handler's answer that held the
    // edit open.
    Ed().cellKeyDown = nullptr;
    Key("\r", 0, 36);
    EXPECT_FALSE(Editing(list));
    EXPECT_EQ(Cell(list, 0, 0), "z");
}

TEST_F(ListboxCellEdit, AMultiLineCellIsEditedInATextAreaAndReturnStillCommits)
{
    RuntimeObject* list = List();
    // Sets the type of this one cell, over the editable type of its column.
    listCellTypeSetter(list, 3, 0, kCellTypeTextArea);
    listEditCell(list, 3, 0);
    ASSERT_TRUE(Editing(list));
    RuntimeObject* editor = listActiveCellGetter(list, 0);
    ASSERT_NE(editor, nullptr);
    EXPECT_STREQ(StringToCString(editor->classPtr->name), "TextArea");
    RuntimeUnlockObject(editor);
    Type("long");
    Ed().log.clear();
    // In a text area Return could have added a line; the list sees the key first and commits.
    Key("\r", 0, 36);
    EXPECT_FALSE(Editing(list));
    EXPECT_EQ(Cell(list, 3, 0), "long");
    EXPECT_EQ(Ed().log, (Log_{"CellKeyDown 3 0", "CellAction 3 0", "CellLostFocus 3 0"}));
    // The next edit of a single-line cell gets a TextField again.
    listEditCell(list, 2, 0);
    editor = listActiveCellGetter(list, 0);
    ASSERT_NE(editor, nullptr);
    EXPECT_STREQ(StringToCString(editor->classPtr->name), "TextField");
    RuntimeUnlockObject(editor);
}

TEST_F(ListboxCellEdit, EditCellWhileEditingCommitsTheFirstCell)
{
    RuntimeObject* list = List();
    listEditCell(list, 0, 0);
    Type("one");
    Ed().log.clear();
    // Column 1 has no editable type, and a click there starts no edit, but EditCell opens it all
    // the same.
    listEditCell(list, 2, 1);
    EXPECT_EQ(Cell(list, 0, 0), "one");
    // The first cell is finished completely before the selection moves: Change falls between its
    // CellLostFocus and the CellGotFocus of the new cell.
    EXPECT_EQ(Ed().log, (Log_{"CellAction 0 0", "CellLostFocus 0 0", "Change", "CellGotFocus 2 1"}));
    EXPECT_EQ(P(list)->mEditRow, 2);
    EXPECT_EQ(P(list)->mEditColumn, 1);
    EXPECT_EQ(EditorText(list), "b2");
}

TEST_F(ListboxCellEdit, ClickingAnotherRowCommitsBeforeTheClickSelects)
{
    RuntimeObject* list = List();
    // Logs the selection as the handler sees it. It reads 1 during the commit, the edited row,
    // although the click is on row 3.
    Ed().cellAction = [](RuntimeObject* o) {
        Ed().log.push_back("selection " + std::to_string(listSelectionGetter(o, 0)));
    };
    listEditCell(list, 1, 0);
    Type("new");
    Ed().log.clear();
    gTicks += 600;
    ClickCell(list, 3, 1);
    EXPECT_FALSE(Editing(list));
    EXPECT_EQ(Cell(list, 1, 0), "new");
    EXPECT_EQ(Ed().log, (Log_{"CellAction 1 0", "selection 1", "CellLostFocus 1 0", "Change"}));
    EXPECT_EQ(listSelectionGetter(list, 0), 3);
}

TEST_F(ListboxCellEdit, RemovingTheEditedRowCancelsAndAnotherCommits)
{
    RuntimeObject* list = List();
    listEditCell(list, 2, 0);
    Type("kept");
    Ed().log.clear();
    // The events name row 2, the number from before the removal; afterwards the same row is found
    // at index 1.
    RuntimeRemoveRow(list, 0);  // another row: the edit is committed first
    EXPECT_FALSE(Editing(list));
    EXPECT_EQ(Cell(list, 1, 0), "kept");
    // The first two entries are fixed; the removal may add others after them.
    ASSERT_GE(Ed().log.size(), 2u);
    EXPECT_EQ(Ed().log[0], "CellAction 2 0");
    EXPECT_EQ(Ed().log[1], "CellLostFocus 2 0");

    listEditCell(list, 1, 0);
    Type("lost");
    Ed().log.clear();
    RuntimeRemoveRow(list, 1);  // the edited row: cancelled
    EXPECT_FALSE(Editing(list));
    EXPECT_EQ(listCountGetter(list, 0), 3);
    ASSERT_FALSE(Ed().log.empty());
    EXPECT_EQ(Ed().log[0], "CellLostFocus 1 0");
    // No CellAction anywhere in the log, not just at its start: the typed text was thrown away.
    EXPECT_EQ(std::count(Ed().log.begin(), Ed().log.end(), "CellAction 1 0"), 0);
    for (int r = 0; r < 3; ++r) EXPECT_NE(Cell(list, r, 0), "lost");
}

TEST_F(ListboxCellEdit, SortingCommitsTheEdit)
{
    RuntimeObject* list = List();
    listEditCell(list, 4, 0);
    // The digit sorts before the letter that starts the other rows, so the row moves from 4 to 0
    // if the new text is in place before the sort.
    Type("0 first");
    Ed().log.clear();
    listSortedColumnSetter(list, 0, 0);
    RuntimeListResort(list);
    EXPECT_FALSE(Editing(list));
    EXPECT_EQ(Cell(list, 0, 0), "0 first") << "committed, then sorted to the top";
    // The event still carries row 4, so the commit ran before the rows were reordered.
    EXPECT_EQ(Ed().log.front(), "CellAction 4 0");
}

TEST_F(ListboxCellEdit, ClosingTheWindowEndsTheEditSilently)
{
    RuntimeObject* list = List();
    // Holds the list so that it outlives its window and is released here at the end.
    RuntimeLockObject(list);
    listEditCell(list, 1, 0);
    Type("dropped");
    Ed().log.clear();
    RuntimeCloseWindow(&form_->header);
    EXPECT_TRUE(Ed().log.empty()) << "no CellAction, no CellLostFocus";
    RuntimeUnlockObject(list);
}

TEST_F(ListboxCellEdit, TheEditorFollowsItsCellWhenTheListScrolls)
{
    RuntimeObject* list = List(30, [](RuntimeObject* o) { listColumnWidthsSetter(o, 0, Text("100, 400")); });
    listColumnTypeSetter(list, 1, kCellTypeEditable);
    listEditCell(list, 3, 1);
    ASSERT_TRUE(Editing(list));
    SubPane* editor = P(list)->mCellEditor;
    const Rect start = editor->mBounds;
    // Over the cell's text: the cell starts at the column's left, 4 pixels of offset.
    const Rect cell = P(list)->GetCellBounds(3, 1);
    // At rest the editor reaches 2 pixels above the cell and 3 to the left of its text, which
    // starts 4 pixels in: its left edge is cell.left + 1.
    EXPECT_EQ(start.top, cell.top - 2);
    EXPECT_EQ(start.left, cell.left + 4 - 3);

    listScrollPositionXSetter(list, 0, 30);
    // After a scroll the margin is smaller: the top is level with the cell and the left edge 1
    // pixel before the text, so cell.left + 3.
    EXPECT_EQ(editor->mBounds.left, P(list)->GetCellBounds(3, 1).left + 4 - 1) << "flush while scrolling";
    EXPECT_EQ(editor->mBounds.top, cell.top);
    listScrollPositionSetter(list, 0, 2);
    // The vertical position counts rows, so 2 moves the editor up by 2 * 20 = 40 pixels.
    EXPECT_EQ(editor->mBounds.top, cell.top - 2 * 20);
    EXPECT_EQ(Take(listGetCell(list, 3, 1)), "b3");
    // Scrolled out of view the editor shrinks to nothing inside the content.
    listScrollPositionSetter(list, 0, 10);
    const Rect content = P(list)->GetContentRect();
    EXPECT_GE(editor->mBounds.top, content.top + 2);
    EXPECT_EQ(editor->mBounds.bottom, editor->mBounds.top);
    // Typing brings the cell back into view.
    Type("k");
    // The list scrolls back to 3, which puts the edited row at the top.
    EXPECT_EQ(listScrollPositionGetter(list, 0), 3);
    EXPECT_GT(editor->mBounds.bottom, editor->mBounds.top);
    // The starting text was still selected after all the scrolling, so the "k" replaced it whole.
    EXPECT_EQ(EditorText(list), "k");
}

TEST_F(ListboxCellEdit, TheEditorStaysInsideTheListsContent)
{
    RuntimeObject* list = List(5, [](RuntimeObject* o) { listColumnWidthsSetter(o, 0, Text("100, 600")); });
    listColumnTypeSetter(list, 1, kCellTypeEditable);
    listEditCell(list, 0, 1);
    ASSERT_TRUE(Editing(list));
    const Rect content = P(list)->GetContentRect();
    const Rect r = P(list)->mCellEditor->mBounds;
    EXPECT_GE(r.top, content.top + 2);
    EXPECT_GE(r.left, content.left + 2);
    EXPECT_LE(r.right, content.right - 2) << "a cell wider than the list";
    // Invalidations of the editor are cut to the content too.
    Rect wide{0, 0, 400, 600};
    P(list)->PaneClipToBounds(P(list)->mCellEditor, &wide);
    EXPECT_GE(wide.top, content.top);
    EXPECT_LE(wide.right, content.right);
    // The list answers for its own editor and gives null for a pane that is not.
    EXPECT_EQ(P(list)->PaneSpecialEmbedder(P(list)->mCellEditor), P(list));
    EXPECT_EQ(P(list)->PaneSpecialEmbedder(P(list)), nullptr);
}

TEST_F(ListboxCellEdit, TheEditIsDrawnOverTheCell)
{
    RuntimeObject* list = List(6, [](RuntimeObject* o) { listHasHeadingSetter(o, 0, 1); });
    listEditCell(list, 2, 0);
    Type("edited text");
    // Drawing has to be finished before the pixels are read, or they would show the window without
    // the edit.
    Native()->displayIfNeeded();
    const std::string path = testing::TempDir() + "listbox-cell-edit.png";
    ASSERT_TRUE(Native()->WritePNG(path));
    // The editor's white covers the selected row's highlight in its cell only.
    const std::vector<uint32_t> pixels = test_support::BackingPixels(*Native());
    const Rect r = P(list)->mCellEditor->mBounds;
    // Assumes 400 pixels to a row and drops the top byte before comparing colours: (10, 2) is
    // index 2 * 400 + 10 = 810. An index past the end throws instead of reading beyond the buffer.
    auto at = [&](int x, int y) { return pixels.at(size_t(y) * 400 + size_t(x)) & 0xFFFFFF; };
    const int y = (r.top + r.bottom) / 2;
    EXPECT_EQ(at(r.right - 5, y), 0xFFFFFFu) << "inside the editor";
    // The point is 60 pixels into column 1, clear of the short "b2" and level with the editor.
    EXPECT_NE(at(P(list)->GetColLeft(1) + 60, y), 0xFFFFFFu) << "the highlight beside it";
    // DrawInto draws the editor too.
    RuntimeObject* g = RuntimeGraphicsNewOffscreen(400, 300);
    ASSERT_NE(g, nullptr);
    formDrawInto(&form_->header, g, 0, 0, true);
    // Checks that the picture can be written; its contents are not compared.
    EXPECT_TRUE(RuntimeGraphicsWriteOffscreenPNG(g, (testing::TempDir() + "listbox-cell-edit-drawinto.png").c_str()));
    RuntimeUnlockObject(g);
}

TEST_F(ListboxCellEdit, ActiveCellIsNilBeforeTheFirstEditAndBadCellsAreRefused)
{
    RuntimeObject* list = List();
    EXPECT_EQ(listActiveCellGetter(list, 0), nullptr);
    // With five rows, 5 is the first bad row. Columns differ: with two columns, 2 is quietly
    // accepted and 3 raises.
    EXPECT_EQ(control_test::RaisedBy([&] { listEditCell(list, 5, 0); }), "OutOfBoundsException");
    EXPECT_EQ(control_test::RaisedBy([&] { listEditCell(list, 0, 3); }), "OutOfBoundsException");
    listEditCell(list, 0, 2);  // the column past the last: nothing to edit
    EXPECT_FALSE(Editing(list));
    // Covers all three calls above: neither the refused ones nor the empty one raised an event.
    EXPECT_TRUE(Ed().log.empty());
}

TEST_F(ListboxCellEdit, AClickInsideTheEditorStaysWithTheEdit)
{
    RuntimeObject* list = List();
    listEditCell(list, 1, 0);
    Type("abc");
    const Rect r = P(list)->mCellEditor->mBounds;
    Ed().log.clear();
    gTicks += 600;
    // The point is taken from the editor's own bounds, 3 pixels inside its left edge, so the press
    // lands on the editor and not on the cell beside it.
    Mouse(appkit::kLeftMouseDown, r.left + 3, (r.top + r.bottom) / 2);
    Mouse(appkit::kLeftMouseUp, r.left + 3, (r.top + r.bottom) / 2);
    EXPECT_TRUE(Editing(list));
    EXPECT_EQ(EditorText(list), "abc");
    EXPECT_TRUE(Ed().log.empty()) << "no CellAction, no Change";
}

TEST_F(ListboxCellEdit, HandlersThatChangeTheListDuringTheCommitLeaveItSound)
{
    // CellAction removes the edited row: the commit goes on over what is left.
    RuntimeObject* list = List();
    // The row goes away between CellAction and the end of the commit. Five rows become four, and
    // "a2" moves up to index 1 without taking on the typed text.
    Ed().cellAction = [](RuntimeObject* o) { RuntimeRemoveRow(o, 1); };
    listEditCell(list, 1, 0);
    Type("gone");
    Key("\r", 0, 36);
    EXPECT_FALSE(Editing(list));
    EXPECT_EQ(listCountGetter(list, 0), 4);
    EXPECT_EQ(Cell(list, 1, 0), "a2");
    // CellAction asks for another edit while the commit runs: refused, the
    // commit ends as it would.
    Ed().cellAction = [](RuntimeObject* o) { listEditCell(o, 3, 0); };
    listEditCell(list, 0, 0);
    Type("first");
    Ed().log.clear();
    Key("\r", 0, 36);
    EXPECT_FALSE(Editing(list));
    EXPECT_EQ(Cell(list, 0, 0), "first");
    // An accepted second edit would have added a CellGotFocus for row 3 and moved the selection
    // from 0.
    EXPECT_EQ(Ed().log, (Log_{"CellKeyDown 0 0", "CellAction 0 0", "CellLostFocus 0 0"}));
    EXPECT_EQ(listSelectionGetter(list, 0), 0);
    // CellAction closes the window: the window stays until the key is done,
    // so the edit ends as it would, and then the window goes.
    list = List();
    // A static can be named in the lambda without a capture; it is set anew from the window just
    // made.
    static RuntimeView* sForm;
    sForm = form_;
    Ed().cellAction = [](RuntimeObject*) { RuntimeCloseWindow(&sForm->header); };
    listEditCell(list, 2, 0);
    Type("closing");
    Ed().log.clear();
    Key("\r", 0, 36);
    EXPECT_EQ(Ed().log, (Log_{"CellKeyDown 2 0", "CellAction 2 0", "CellLostFocus 2 0"}));
}

TEST_F(ListboxCellEdit, TheEditorStartsWhereTheCellsTextStarts)
{
    // A child row of a hierarchical list is indented; another column's text
    // starts 4 pixels in: the editor's left edge follows the text's.
    RuntimeObject* list = List(2, [](RuntimeObject* o) { listHierarchicalSetter(o, 0, 1); });
    AddFolder(list, "folder");
    // Rows 0 and 1 are plain and the folder is row 2, so the child goes in at 3 with an indent of
    // 1.
    RuntimeListInsertRow(list, 3, Text("child"), 1);
    ASSERT_EQ(P(list)->GetItemIndent(3), 1);
    listEditCell(list, 3, 0);
    ASSERT_TRUE(Editing(list));
    const Rect cell = P(list)->GetCellBounds(3, 0);
    // The child's text starts 12 * 1 + 20 = 32 pixels into the cell, and the editor 3 pixels
    // before that, at 29.
    EXPECT_EQ(P(list)->mCellEditor->mBounds.left, cell.left + 12 * 1 + 20 - 3);
    EXPECT_EQ(P(list)->GetCellTextBounds(3, 0).left, cell.left + 12 * 1 + 20);
    // Escape ends the first edit without a commit, so the next EditCell starts from a list at
    // rest.
    Key("\x1b", 0, 53);
    listCellTypeSetter(list, 0, 1, kCellTypeEditable);
    listEditCell(list, 0, 1);
    ASSERT_TRUE(Editing(list));
    EXPECT_EQ(P(list)->GetCellTextBounds(0, 1).left, P(list)->GetCellBounds(0, 1).left + 4);
    RuntimeObject* editor = listActiveCellGetter(list, 0);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(Take(editTextGetter(editor, 0)), "b0");
    RuntimeUnlockObject(editor);
}

} // namespace
} // namespace listbox_test
