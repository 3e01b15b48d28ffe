// The self-drawn combo box built directly in a window of the Cocoa back end
// (a headless window server): completion and Backspace typed into its edit
// field, the list's keys, where the list window opens on the configured
// screens, SetSelection without Change, ResetContent, row tags, the focus
// and busy rules, clicks on the arrow, and what it shows with its list open.
#include <gtest/gtest.h>

#include <ombrix/popups.h>
#include <ombrix/windows.h>

#include <cairo.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/EventFocus.h"
#include "graphics/context/Graphics.h"
#include "graphics/drawable/OffscreenImage.h"
#include "listbox/RuntimeListbox.h"
#include "platform/appkit/WindowServer.h"
#include "core/classes/ClassDefinition.h"
#include "core/startup/Startup.h"
#include "tests/controls/ControlTestSupport.h"
#include "tests/controls/CustomComboBoxSupport.h"
#include "tests/controls/PassiveControlSupport.h"
#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"

namespace combo_test {
namespace {

namespace appkit = platform::appkit;
using Strings = std::vector<std::string>;

// No step of the chain is checked for null, so the form's window has to be open.
appkit::Window* NativeOf(RuntimeView* form)
{
    return reinterpret_cast<Window*>(form->mImp)->GetWindowImp()->GetNSWindow();
}

// ---- Completion and Backspace

struct CompletionCase {
    // Becomes the suffix of the test's name, so it has to be unique in the table and made of
    // letters and digits.
    const char* name;
    Strings rows;
    bool autoComplete;
    std::string typed;  // '\b' is Backspace
    std::string text;
    // Counted in characters, not bytes: the accented case types four bytes and expects selStart 3.
    // A row of -1 means that none is selected.
    int selStart, selLength, row;
};

class Completion : public CustomComboTest, public testing::WithParamInterface<CompletionCase> {};

// The letters go in as key events through the form's window, so the field's whole typing path
// runs. The completed tail is left selected from the end of the typed text on, which lets the next
// letter replace it: "ap" gives "apple" with selStart 2 and selLength 3.
TEST_P(Completion, TypedTextCompletesWithTheFirstRowThatBeginsWithIt)
{
    const CompletionCase& c = GetParam();
    RuntimeView* form = WithRows(c.rows, c.autoComplete);
    FocusField(form);
    TypeInto(NativeOf(form), c.typed);
    EXPECT_EQ(Text(form), c.text);
    EXPECT_EQ(RuntimeComboBoxSelStartGetter(Combo(form), 0), c.selStart);
    EXPECT_EQ(RuntimeComboBoxSelLengthGetter(Combo(form), 0), c.selLength);
    EXPECT_EQ(RuntimeComboBoxSelectionGetter(Combo(form), 0), c.row);
    // Completion is the pane's own change: never a Change event.
    for (const std::string& e : Events()) EXPECT_NE(e.rfind("C:Change", 0), 0u) << e;
}

// The expected row numbers in many tests are places in this list. Rows 0 and 1 share "ap" so that
// the order decides between them, and "Banana" has a capital to show that case is ignored.
const Strings kFruit = {"apple", "apricot", "Banana", "cherry"};

// Traced for "ap\br": "ap" becomes "apple" with "ple" selected, Backspace deletes just that
// selection and leaves "ap", and "r" makes "apr". Row 1 is the first that begins so, and the field
// ends as "apricot" with the four characters from 3 on selected.
INSTANTIATE_TEST_SUITE_P(
    Table, Completion,
    testing::Values(
        CompletionCase{"FirstInListOrder", kFruit, true, "ap", "apple", 2, 3, 0},
        CompletionCase{"LongerPrefixPicksTheLaterRow", kFruit, true, "apr", "apricot", 3, 4, 1},
        CompletionCase{"CaseIgnored", kFruit, true, "BA", "Banana", 2, 4, 2},
        // The row the first letter completed stays selected.
        CompletionCase{"NoRowBeginsSo", kFruit, true, "ax", "ax", 2, 0, 0},
        CompletionCase{"NoRowBeginsWithTheFirstLetter", kFruit, true, "x", "x", 1, 0, -1},
        CompletionCase{"InsideARowIsNoBeginning", {"crab apple", "apple"}, true, "ap", "apple", 2, 3, 1},
        CompletionCase{"WholeRowTyped", kFruit, true, "cherry", "cherry", 6, 0, 3},
        CompletionCase{"RowShorterThanTheText", {"ch", "cherry"}, true, "che", "cherry", 3, 3, 1},
        CompletionCase{"AccentedLettersIgnoreCase", {"\xC3\x89" "clair", "\xC3\xA9" "clat"}, true,
                       "\xC3\xA9" "cl", "\xC3\x89" "clair", 3, 3, 0},
        CompletionCase{"AutoCompleteOff", kFruit, false, "ap", "ap", 2, 0, -1},
        // Backspace deletes the completed tail and does not complete again.
        CompletionCase{"BackspaceDoesNotCompleteAgain", kFruit, true, "ap\b", "ap", 2, 0, 0},
        // The next letter completes again.
        CompletionCase{"TypingAfterBackspaceCompletes", kFruit, true, "ap\br", "apricot", 3, 4, 1}),
    [](const testing::TestParamInfo<CompletionCase>& info) { return std::string(info.param.name); });

// Asks the search function directly, without typing. Empty text finds no row instead of the first
// one, and an empty row matches nothing: for "a", the rows "", "b", "A" give 2.
TEST_F(CustomComboTest, TheRowSearchAgreesWithInStrAtTheStart)
{
    // The typed text is 70 letters x. Row 0 has 69 of them and then "b", so it differs only at the
    // 70th character; a search that stopped after 64 would wrongly answer 0 instead of 1.
    const std::string x64(64, 'x');
    const struct {
        Strings rows;
        std::string typed;
        int row;
    } cases[] = {
        {{"apple"}, "", -1},
        {{"", "b", "A"}, "a", 2},
        {{"a", "abc"}, "ab", 1},
        {{"crab apple", "Apple"}, "apple", 1},
        {{"e", "\xC3\x89"}, "\xC3\xA9", 1},
        {{"eb", "E\xC3\x89x"}, "e\xC3\xA9", 1},
        // Past the first 64 characters InStr decides alone.
        {{x64 + "xxxxxb", x64 + "xxxxxxa"}, x64 + "xxxxxx", 1},
        {{"1-2", "1+2"}, "1+", 1},
    };
    for (const auto& c : cases) {
        RuntimeView* form = WithRows(c.rows);
        EXPECT_EQ(CustomComboFirstRowBeginningWith(Pane(form)->List(),
                                                   string::FromBytes(c.typed.data(), c.typed.size(), kEncodingUTF8)),
                  c.row)
            << c.typed;
    }
}

TEST_F(CustomComboTest, CompletionRaisesTextChangedOnceForTheTypedLetter)
{
    RuntimeView* form = WithRows(kFruit);
    FocusField(form);
    TypeInto(NativeOf(form), "a");
    // The single TextChanged carries the typed "a" and not "apple": filling in the tail raises no
    // second event.
    EXPECT_EQ(Events(), (Strings{"C:KeyDown a", "C:TextChanged a"}));
    EXPECT_EQ(Text(form), "apple");
}

// ---- The list's keys

TEST_F(CustomComboTest, DownOpensEscapeClosesWithoutChangeReturnPicksOnce)
{
    RuntimeView* form = WithRows(kFruit);
    CustomComboBox* pane = Pane(form);
    FocusField(form);
    // The first Down goes to the form's window, where the edit field has the focus. Once the list
    // is open the focus is in the list, so the keys after that are sent to the list's own window.
    KeyInto(NativeOf(form), kDownKey, kDownCode);
    ASSERT_TRUE(pane->IsListOpen());
    EXPECT_TRUE(pane->ListWindow()->IsVisible());
    EXPECT_EQ(GetFocusPane(), pane->List());
    KeyInto(ListNative(form), "\x1b", kEscapeCode);
    EXPECT_FALSE(pane->IsListOpen());
    EXPECT_FALSE(pane->ListWindow()->IsVisible());
    EXPECT_EQ(GetFocusPane(), pane->Edit());
    // Opening and closing move the focus among the pane's parts: no focus events.
    for (const std::string& e : Events()) {
        EXPECT_NE(e, "C:GotFocus");
        EXPECT_NE(e, "C:LostFocus");
        EXPECT_NE(e.rfind("C:Change", 0), 0u) << e;
    }

    KeyInto(NativeOf(form), kDownKey, kDownCode);
    ASSERT_TRUE(pane->IsListOpen());
    // Reopening may have logged something; from here on only the moves through the rows count.
    control_test::Log().clear();
    // Down and Up move through the rows and show each, no Change, list open.
    KeyInto(ListNative(form), kDownKey, kDownCode);
    KeyInto(ListNative(form), kDownKey, kDownCode);
    KeyInto(ListNative(form), kUpKey, kUpCode);
    KeyInto(ListNative(form), kDownKey, kDownCode);
    EXPECT_TRUE(pane->IsListOpen());
    // Read back instead of written in, so the test does not depend on which row the first Down
    // lands on.
    const int row = RuntimeComboBoxSelectionGetter(Combo(form), 0);
    // Stops the test here if no row is selected, because the next line uses the number as an index
    // into kFruit.
    ASSERT_GE(row, 0);
    EXPECT_EQ(Text(form), kFruit[size_t(row)]);
    for (const std::string& e : Events()) EXPECT_NE(e.rfind("C:Change", 0), 0u) << e;
    control_test::Log().clear();
    KeyInto(ListNative(form), "\r", kReturnCode);
    EXPECT_FALSE(pane->IsListOpen());
    // Change stands alone, without a TextChanged, because moving through the rows had already put
    // this row's text into the field.
    EXPECT_EQ(Events(), (Strings{"C:Change " + std::to_string(row)}));
    EXPECT_EQ(Text(form), kFruit[size_t(row)]);
}

// Up on row 0 has nowhere to go. The selection must stay at 0 and mTextUpdate must be back at 0
// afterwards; the rest of the test then proves by typing that the field still completes.
TEST_F(CustomComboTest, UpOnTheFirstRowLeavesCompletionWorking)
{
    RuntimeView* form = WithRows(kFruit);
    CustomComboBox* pane = Pane(form);
    FocusField(form);
    TypeInto(NativeOf(form), "a");
    KeyInto(NativeOf(form), kDownKey, kDownCode);
    ASSERT_TRUE(pane->IsListOpen());
    ASSERT_EQ(pane->Selection(), 0);
    KeyInto(ListNative(form), kUpKey, kUpCode);
    EXPECT_EQ(pane->Selection(), 0);
    EXPECT_EQ(pane->mTextUpdate, 0);
    KeyInto(ListNative(form), "\x1b", kEscapeCode);
    // The field still holds "apple" from the first letter. Emptying it makes "c" the whole text,
    // so that it can complete to "cherry".
    RuntimeComboBoxTextSetter(Combo(form), 0, S(""));
    TypeInto(NativeOf(form), "c");
    EXPECT_EQ(Text(form), "cherry");
}

TEST_F(CustomComboTest, TabInTheListPicksTheRowAndClosesIt)
{
    RuntimeView* form = WithRows(kFruit);
    CustomComboBox* pane = Pane(form);
    FocusField(form);
    KeyInto(NativeOf(form), kDownKey, kDownCode);
    ASSERT_TRUE(pane->IsListOpen());
    // Moves to the row silently, so the Change expected below can only come from the Tab key.
    pane->SetSelection(2, false);
    control_test::Log().clear();
    KeyInto(ListNative(form), "\t", kTabCode);
    EXPECT_FALSE(pane->IsListOpen());
    EXPECT_EQ(Events(), (Strings{"C:Change 2"}));
    EXPECT_EQ(Text(form), "Banana");
}

// The Change handler closes the form while the Return key is still being handled in the list's
// window. After the key, the test reads only the log and touches neither form nor pane, since both
// may be gone by then.
TEST_F(CustomComboTest, AChangeHandlerThatClosesTheWindowLeavesNothingBehind)
{
    RuntimeView* form = WithRows(kFruit);
    CustomComboBox* pane = Pane(form);
    FocusField(form);
    KeyInto(NativeOf(form), kDownKey, kDownCode);
    ASSERT_TRUE(pane->IsListOpen());
    pane->SetSelection(2, false);
    control_test::Log().clear();
    popup_test::Script().inChange = [form](RuntimeObject*) { RuntimeCloseWindow(&form->header); };
    // Fetched before the key, while the form can still be asked, and retained so that the native
    // window outlives its own sendEvent when the handler closes everything around it.
    platform::objc::Ref<appkit::Window> list = platform::objc::Ref<appkit::Window>::Retain(ListNative(form));
    KeyInto(list.get(), "\r", kReturnCode);
    EXPECT_EQ(Events(), (Strings{"C:Change 2"}));
}

TEST_F(CustomComboTest, ClickingARowPicksIt)
{
    RuntimeView* form = WithRows(kFruit);
    CustomComboBox* pane = Pane(form);
    FocusField(form);
    pane->OpenList();
    ASSERT_TRUE(pane->IsListOpen());
    RuntimeListbox* list = pane->List();
    const long h = list->GetRowHeight(-1);
    // The middle of the fourth row, index 3: with rows 16 high, y is 48 + 8 = 56, inside 48 to 63.
    // The press and the release are given straight to the list box, in its own coordinates.
    list->HandleClick(10, int(h * 3 + h / 2), 0);
    list->HandleMouseUp(10, int(h * 3 + h / 2));
    EXPECT_FALSE(pane->IsListOpen());
    EXPECT_EQ(Text(form), "cherry");
    // Here the field was empty before the pick, so TextChanged comes as well, and it comes before
    // Change.
    EXPECT_EQ(Events(), (Strings{"C:TextChanged cherry", "C:Change 3"}));
}

// ---- Where the list opens

struct Placement {
    Rect list;
    bool above;
};

// OpenOn sets up one screen, opens a list of the given number of rows and returns the list
// window's bounds in screen coordinates. The tests differ only in how far down the available area
// reaches and in how many rows there are.
class ListPlacement : public CustomComboTest {
protected:
    // The form's content is at (100, 100); the combo box at (20, 20)-(42,
    // 180) in it: left 121, right 280 - 2 (4 before 0x1020), below from 142,
    // above up to 120.
    Rect OpenOn(long availableBottom, int rows)
    {
        // The screen has to be in place before OpenList, which picks the list's position by it.
        // The first rectangle is the whole screen and stays the same; only the available part, the
        // second, ends at availableBottom.
        auto& server = static_cast<appkit::HeadlessWindowServer&>(appkit::TheWindowServer());
        server.SetScreens({{platform::quartz::MakeRect(0, 0, 1280, 1024),
                            platform::quartz::MakeRect(0, 0, 1280, double(availableBottom))}});
        Strings many;
        for (int i = 0; i < rows; ++i) many.push_back("Row " + std::to_string(i));
        RuntimeView* form = WithRows(many);
        CustomComboBox* pane = Pane(form);
        FocusField(form);
        pane->OpenList();
        EXPECT_TRUE(pane->IsListOpen());
        Rect r;
        pane->ListWindow()->GetWindowBounds(r);
        rowHeight_ = pane->List()->GetRowHeight(-1);
        return r;
    }
    // Computed at each check, because gMacSystemVersion is a global that start-up may have set in
    // the same run.
    int Right() const { return 280 - (gMacSystemVersion < 0x1020 ? 4 : 2); }
    // Zero until OpenOn has run. Expected bottoms are worked out from it so that no font's height
    // is written into the tests.
    long rowHeight_ = 0;
};

TEST_F(ListPlacement, BelowWhenItFits)
{
    const Rect r = OpenOn(1000, 5);
    EXPECT_EQ(r.left, 121);
    EXPECT_EQ(r.right, Right());
    EXPECT_EQ(r.top, 142);
    // With rows 16 high this is 142 + 80 + 2 = 224, far above the available bottom of 1000, so
    // nothing is cut.
    EXPECT_EQ(r.bottom, 142 + 5 * rowHeight_ + 2);
}

TEST_F(ListPlacement, BelowCutAtTheAvailableBottomWhileFourRowsFit)
{
    // This first opening measures the row height, which the next line needs, and gives the longer
    // list to compare with.
    const Rect r0 = OpenOn(1000, 40);
    const long bottom = 142 + 4 * rowHeight_ + 2 + 2 + 10;  // room for four rows and more
    // Tearing down and setting up by hand gives the second opening a fresh form and log within the
    // same test. rowHeight_ and r0 belong to the test and survive; the framework's own TearDown
    // then ends the second round.
    ListPlacement::TearDown();
    ListPlacement::SetUp();
    const Rect r = OpenOn(bottom, 40);
    EXPECT_EQ(r.top, 142);
    // The list stops 2 above the available bottom. With rows 16 high, bottom is 142 + 64 + 14 =
    // 220 and the list ends at 218, which is 76 high and so still has room for four rows.
    EXPECT_EQ(r.bottom, bottom - 2);
    EXPECT_GT(r0.bottom, r.bottom);
}

TEST_F(ListPlacement, AboveWhenBelowHasLessThanFourRowsAndAboveIsTaller)
{
    // Three rows of room below; 120 - 2 above.
    const Rect r = OpenOn(142 + 30 + 2, 40);
    // Below, only 174 - 2 - 142 = 30 are left. Above, the list may run from 2 to 120, which is 118
    // high; forty rows do not fit there either, so it is cut at the top and its bottom stays on
    // the control.
    EXPECT_EQ(r.bottom, 120);
    EXPECT_EQ(r.top, 2);
    EXPECT_EQ(r.left, 121);
}

TEST_F(ListPlacement, StaysBelowWhenAboveIsNoTaller)
{
    // Two rows fit below, and the list is short: above would be as tall.
    const Rect r = OpenOn(1000, 2);
    EXPECT_EQ(r.top, 142);
    // The height follows the rows: four rows are the limit for staying below, not a least height
    // for the list.
    EXPECT_EQ(r.bottom, 142 + 2 * rowHeight_ + 2);
}

// ---- Rows, selection and text set by the program

TEST_F(CustomComboTest, SetSelectionWithoutNotifyShowsTheRowWithoutChange)
{
    RuntimeView* form = WithRows(kFruit);
    CustomComboBox* pane = Pane(form);
    pane->SetSelection(1, false);
    EXPECT_EQ(Text(form), "apricot");
    EXPECT_EQ(pane->Selection(), 1);
    // Not even TextChanged is raised, although the text went from empty to "apricot".
    EXPECT_EQ(Events(), Strings{});
    EXPECT_EQ(pane->mTextUpdate, 0);
    // The second argument decides about the events: with true, the same call raises TextChanged
    // and then Change.
    pane->SetSelection(3, true);
    EXPECT_EQ(Text(form), "cherry");
    EXPECT_EQ(Events(), (Strings{"C:TextChanged cherry", "C:Change 3"}));
    // The language's ListIndex notifies.
    control_test::Log().clear();
    RuntimeComboBoxSelectionSetter(Combo(form), 0, 0);
    EXPECT_EQ(Text(form), "apple");
    EXPECT_EQ(Events(), (Strings{"C:TextChanged apple", "C:Change 0"}));
}

TEST_F(CustomComboTest, ResetContentEmptiesListAndTextWithoutEvents)
{
    RuntimeView* form = WithRows(kFruit);
    CustomComboBox* pane = Pane(form);
    pane->SetSelection(2, true);
    // Makes sure that there is a row and a text to clear; otherwise the checks below would hold
    // without any work done.
    ASSERT_EQ(Text(form), "Banana");
    control_test::Log().clear();
    RuntimeComboBoxEmpty(Combo(form));
    EXPECT_EQ(pane->GetCount(), 0);
    EXPECT_EQ(pane->Selection(), -1);
    EXPECT_EQ(Text(form), "");
    EXPECT_EQ(Events(), Strings{});
    // Rows come back afterwards as usual.
    RuntimeComboBoxAddRow(Combo(form), S("kiwi"));
    EXPECT_EQ(Rows(Combo(form)), Strings{"kiwi"});
}

// Completion belongs to typing. "ap" set from code stays "ap" and selects no row, although rows 0
// and 1 both begin with it.
TEST_F(CustomComboTest, TextSetByTheProgramRaisesTextChangedOnlyAndDoesNotComplete)
{
    RuntimeView* form = WithRows(kFruit);
    RuntimeComboBoxTextSetter(Combo(form), 0, S("ap"));
    EXPECT_EQ(Text(form), "ap");
    EXPECT_EQ(Events(), (Strings{"C:TextChanged ap"}));
    EXPECT_EQ(RuntimeComboBoxSelectionGetter(Combo(form), 0), -1);
}

TEST_F(CustomComboTest, RowsTagsAndChangesThroughTheLanguage)
{
    RuntimeView* form = WithRows({"one", "two"});
    RuntimeObject* combo = Combo(form);
    RuntimeComboBoxInsertRow(combo, 1, S("one and a half"));
    RuntimeComboBoxSetRow(S("uno"), combo, 0);
    // A separator takes up a row of its own: it reads back as "-" and is included in the count of
    // 4.
    RuntimeComboBoxAddSeparator(combo);
    EXPECT_EQ(Rows(combo), (Strings{"uno", "one and a half", "two", "-"}));
    EXPECT_EQ(RuntimeComboBoxCountGetter(combo, 0), 4);
    RuntimeObject* tag = RuntimeNewObject(control_test::Base(ObjectClass()));
    // Taken before the tag is attached, so the later checks measure only the reference that the
    // row holds.
    const int32_t base = tag->refCount;
    setPopupRowTag(combo, 2, tag);
    EXPECT_EQ(RuntimeComboBoxGetRowTag(combo, 2), tag);
    EXPECT_EQ(tag->refCount, base + 1);
    EXPECT_EQ(Pane(form)->FindRowByData(tag), 2);
    // The higher row goes first, so that 3 still means the separator. Removing row 0 then moves
    // the tagged row from 2 to 1, and the tag has to move with it.
    RuntimeComboBoxRemoveRow(combo, 3);
    RuntimeComboBoxRemoveRow(combo, 0);
    EXPECT_EQ(Rows(combo), (Strings{"one and a half", "two"}));
    EXPECT_EQ(Pane(form)->FindRowByData(tag), 1);
    // Rows out of range change nothing.
    EXPECT_EQ(control_test::RaisedBy([&] { RuntimeComboBoxRemoveRow(combo, 9); }), "OutOfBoundsException");
    EXPECT_EQ(Rows(combo), (Strings{"one and a half", "two"}));
    // The language's call raises an exception for a bad row, while the pane's own getters answer
    // with an empty string or null.
    EXPECT_EQ(Pane(form)->GetPopupItem(9), "");
    EXPECT_EQ(Pane(form)->GetItemData(-1), nullptr);
    // The row lets go of its tag with it.
    RuntimeComboBoxRemoveRow(combo, 1);
    EXPECT_EQ(tag->refCount, base);
    // Gives back the test's own reference from RuntimeNewObject. It comes last because the count
    // is still read just above.
    RuntimeUnlockObject(tag);
}

// The nil check comes ahead of any use of the control, and the first call shows it with a null row
// text as well.
TEST_F(CustomComboTest, NilControlsRaiseNilObjectException)
{
    EXPECT_EQ(control_test::RaisedBy([] { RuntimeComboBoxAddRow(nullptr, nullptr); }), "NilObjectException");
    EXPECT_EQ(control_test::RaisedBy([] { RuntimeComboBoxEmpty(nullptr); }), "NilObjectException");
    EXPECT_EQ(control_test::RaisedBy([] { RuntimeComboBoxSelectionSetter(nullptr, 0, 1); }), "NilObjectException");
}

// ---- Focus and busy

TEST_F(CustomComboTest, FocusEventsOnceInAndOutAndNoneWhileTheListComesAndGoes)
{
    RuntimeView* form = WithRows(kFruit);
    CustomComboBox* pane = Pane(form);
    reinterpret_cast<Window*>(form->mImp)->SelectWindow();
    // "D" has the focus first, so that moving to "C" is a real change with a loser and a winner.
    AsCustomComboBox(Control(form, "D"))->SetFocus();
    control_test::Log().clear();
    pane->SetFocus();
    EXPECT_EQ(Events(), (Strings{"D:LostFocus", "C:GotFocus"}));
    // The part that holds the focus is the edit field, yet HasFocus answers for the control as a
    // whole. It stays true when the focus moves on into the open list, which is why the list can
    // come and go without events.
    EXPECT_EQ(GetFocusPane(), pane->Edit());
    EXPECT_TRUE(pane->HasFocus());
    control_test::Log().clear();
    pane->OpenList();
    EXPECT_TRUE(pane->HasFocus());
    pane->CloseList();
    EXPECT_EQ(Events(), Strings{});
    // mBusy has to be back at 0 once opening and closing are both done.
    EXPECT_EQ(pane->mBusy, 0);
    AsCustomComboBox(Control(form, "D"))->SetFocus();
    EXPECT_EQ(Events(), (Strings{"C:LostFocus", "D:GotFocus"}));
    EXPECT_FALSE(pane->HasFocus());
}

TEST_F(CustomComboTest, TabLeavesThroughThePaneWithOneLostFocus)
{
    RuntimeView* form = WithRows(kFruit);
    CustomComboBox* pane = Pane(form);
    FocusField(form);
    // Completes to "cherry" with "erry" selected, so there is a selection that Tab has to
    // collapse.
    TypeInto(NativeOf(form), "ch");
    control_test::Log().clear();
    KeyInto(NativeOf(form), "\t", kTabCode);
    // With AutoComplete on, the selection collapses to the start.
    EXPECT_EQ(RuntimeComboBoxSelLengthGetter(Combo(form), 0), 0);
    EXPECT_EQ(Text(form), "cherry");
    int lost = 0;
    // Adds 1 for each entry that is exactly "C:LostFocus"; other events, such as those of "D", are
    // let through.
    for (const std::string& e : Events()) lost += e == "C:LostFocus";
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(pane->HasFocus());
}

TEST_F(CustomComboTest, ReturnWithoutADefaultButtonKeepsTheFieldTyping)
{
    RuntimeView* form = WithRows(kFruit);
    CustomComboBox* pane = Pane(form);
    FocusField(form);
    TypeInto(NativeOf(form), "ba");
    // Before Return the field holds "Banana" with "nana" selected. Had that tail stayed selected,
    // the "x" typed further down would have replaced it and given "Bax" instead of "xBanana".
    KeyInto(NativeOf(form), "\r", kReturnCode);
    EXPECT_EQ(Text(form), "Banana");
    EXPECT_EQ(GetFocusPane(), pane->Edit());
    for (const std::string& e : Events()) {
        EXPECT_NE(e, "C:LostFocus");
        EXPECT_NE(e, "C:GotFocus");
    }
    // The collapsed selection is at the start: typing goes before the text.
    TypeInto(NativeOf(form), "x");
    EXPECT_EQ(Text(form), "xBanana");
}

TEST_F(CustomComboTest, AcceptFocusFollowsEnabledVisibleAndTheOpeningList)
{
    RuntimeView* form = WithRows(kFruit);
    CustomComboBox* pane = Pane(form);
    EXPECT_TRUE(pane->AcceptFocus());
    pane->mListOpening = 1;
    EXPECT_FALSE(pane->AcceptFocus());
    // Set back to 0 so that the next refusal can only come from disabling the pane.
    pane->mListOpening = 0;
    pane->EnablePane(false, true);
    EXPECT_FALSE(pane->AcceptFocus());
    EXPECT_FALSE(pane->HasFocus());
}

// ---- Clicks and the arrow

TEST_F(CustomComboTest, TheArrowTogglesTheListAndMouseDownMayTakeTheClick)
{
    RuntimeView* form = WithRows(kFruit);
    CustomComboBox* pane = Pane(form);
    reinterpret_cast<Window*>(form->mImp)->SelectWindow();
    const Rect arrow = pane->Arrow()->mBounds;
    // The button is 23 wide and 22 high at the right end of the control, here from 157 to 180. The
    // click below lands at x 167.
    EXPECT_EQ(arrow.left, 180 - 23);
    EXPECT_EQ(arrow.bottom, 20 + 22);
    const int x = arrow.left + 10, y = arrow.top + 10;
    ASSERT_TRUE(pane->HandleClick(x, y, 0));
    pane->HandleMouseUp(x, y);
    EXPECT_TRUE(pane->IsListOpen());
    EXPECT_TRUE(pane->HasFocus());
    control_test::Log().clear();
    // The same click on the open list closes it.
    ASSERT_TRUE(pane->HandleClick(x, y, 0));
    pane->HandleMouseUp(x, y);
    EXPECT_FALSE(pane->IsListOpen());
    // A MouseDown handler that answers True takes the click.
    popup_test::Script().mouseDownTakes = true;
    control_test::Log().clear();
    ASSERT_TRUE(pane->HandleClick(x, y, 0));
    EXPECT_FALSE(pane->IsListOpen());
    // The handler gets the point relative to the control's top left corner at (20, 20), so x 167
    // is logged as 147. HandleClick still answers true, but the list stays shut.
    EXPECT_EQ(Events().front(), "C:MouseDown " + std::to_string(x - 20) + "," + std::to_string(y - 20));
}

TEST_F(CustomComboTest, DraggingFromTheArrowIntoTheListPicksARow)
{
    RuntimeView* form = WithRows(kFruit);
    CustomComboBox* pane = Pane(form);
    reinterpret_cast<Window*>(form->mImp)->SelectWindow();
    const Rect arrow = pane->Arrow()->mBounds;
    ASSERT_TRUE(pane->HandleClick(arrow.left + 10, arrow.top + 10, 0));
    // The press alone has to open the list, before any release; otherwise there would be nothing
    // to drag into.
    ASSERT_TRUE(pane->IsListOpen());
    control_test::Log().clear();
    // Down into the third row of the list below.
    const long h = pane->List()->GetRowHeight(-1);
    // Still in the form's coordinates, since the arrow's pane keeps the mouse during the drag. The
    // list begins at the control's bottom, so with rows 16 high the point is 32 + 8 = 40 down in
    // it, inside the third row.
    const int x = pane->mBounds.left + 30, y = pane->mBounds.bottom + int(h * 2 + h / 2);
    pane->HandleMouseDrag(x, y);
    pane->HandleMouseUp(x, y);
    EXPECT_FALSE(pane->IsListOpen());
    EXPECT_EQ(Text(form), "Banana");
    const std::vector<std::string> events = Events();
    // Only the picks are counted, as the log may hold other events of the drag too.
    EXPECT_EQ(std::count(events.begin(), events.end(), "C:Change 2"), 1);
}

TEST_F(CustomComboTest, TheCommandOfTheControlRaisesChangeOnlyForANewSelection)
{
    RuntimeView* form = WithRows(kFruit);
    CustomComboBox* pane = Pane(form);
    pane->SetSelection(1, false);
    EXPECT_TRUE(pane->HandleAction(2000));
    EXPECT_EQ(Events(), (Strings{"C:Change 1"}));
    EXPECT_TRUE(pane->HandleAction(2000));
    // The log was not cleared, so the same single entry proves that the second call added nothing.
    // The first one raised Change because the selection had been moved silently.
    EXPECT_EQ(Events(), (Strings{"C:Change 1"}));
}

TEST_F(CustomComboTest, FontReachesTheListAndTheField)
{
    RuntimeView* form = WithRows(kFruit);
    CustomComboBox* pane = Pane(form);
    const long before = pane->List()->GetRowHeight(-1);
    // Gives the field five characters, so that the font can be read back from a selection over
    // real text.
    RuntimeComboBoxTextSetter(Combo(form), 0, S("apple"));
    RuntimeComboBoxTextSizeSetter(Combo(form), 0, 24);
    RuntimeComboBoxBoldSetter(Combo(form), 0, true);
    RuntimeComboBoxItalicSetter(Combo(form), 0, true);
    EXPECT_EQ(pane->List()->mFontSize, 24);
    // Bold and italic are separate bits, 1 and 2, and setting one must keep the other.
    EXPECT_EQ(pane->List()->mTextStyle, 1 | 2);
    EXPECT_GT(pane->List()->GetRowHeight(-1), before);
    FontStructure font;
    pane->Edit()->SetSelection(0, 5);
    pane->Edit()->getFont(font);
    EXPECT_EQ(font.size, 24);
}

TEST_F(CustomComboTest, DrawnOffscreenAtAPlaceAndPutBack)
{
    RuntimeView* form = WithRows(kFruit);
    CustomComboBox* pane = Pane(form);
    const Rect bounds = pane->mBounds;
    auto* image = new OffscreenImage(200, 40);
    Graphics* g = image->NewGraphics();
    g->mOwnsPane = true;
    pane->DrawIntoOffscreen(g, 10, 5);
    // The arrow's mark at the middle of its button, 10 right and 5 down of the origin.
    const int cx = 10 + (160 - 23 + 160) / 2, cy = 5 + 11;
    const uint32_t mark = image->PixelAt(cx, cy) & 0xFFFFFF;
    // The low byte of the colour is enough to tell the dark mark from a light button face.
    EXPECT_LT(mark & 0xFF, 0x80u) << std::hex << mark;
    // Drawing elsewhere must leave the control and its parts where they were in the window.
    EXPECT_EQ(pane->mBounds.left, bounds.left);
    EXPECT_EQ(pane->Arrow()->mBounds.left, 180 - 23);
    g->Release();
}

TEST_F(CustomComboTest, ArrowWithoutAListWindowIsAnInternalCheckFailure)
{
    RuntimeView* form = WithRows(kFruit);
    CustomComboBox* pane = Pane(form);
    Window* saved = pane->mListWindow;
    pane->mListWindow = nullptr;
    // Has to exist before the button is pressed, to catch the message.
    control_test::AlertRecorder alerts;
    pane->BevelButtonDown(pane->Arrow());
    EXPECT_EQ(alerts.messages, Strings{"There should be a window here"});
    // Put back before the test ends, so that the teardown finds the pane as it was built.
    pane->mListWindow = saved;
}

TEST_F(CustomComboTest, LayoutOfTheParts)
{
    RuntimeView* form = WithRows(kFruit, true, {20, 20, 60, 180});
    CustomComboBox* pane = Pane(form);
    const Rect edit = pane->Edit()->mBounds;
    EXPECT_EQ(edit.left, 20);
    // The field ends at 163 but the arrow begins at 157, so the two overlap by 6. The same holds
    // after the move below, with 223 and 217.
    EXPECT_EQ(edit.right, 180 - 17);
    // The control was asked to be 40 high, but the field takes only 22 of that: 20 + 22 = 42.
    EXPECT_EQ(edit.bottom, 42);
    // The pane's bottom is the edit field's.
    EXPECT_EQ(pane->mBounds.bottom, 42);
    Rect grown;
    EXPECT_TRUE(pane->UpdateBounds(&grown));
    // The area to redraw reaches 4 beyond the control: 20 - 4 at the top and 180 + 4 at the right.
    EXPECT_EQ(grown.top, 16);
    EXPECT_EQ(grown.right, 184);
    pane->MovePane(Rect{30, 40, 52, 240}, true);
    EXPECT_EQ(pane->Edit()->mBounds.right, 240 - 17);
    EXPECT_EQ(pane->Arrow()->mBounds.left, 240 - 23);
    EXPECT_EQ(pane->Arrow()->mBounds.top, 30);
}

// ---- What it shows

TEST_F(CustomComboTest, WithItsListOpenLooksRight)
{
    // The right edge of the list, and with it the picture, depends on the version.
    const PinnedSystemVersion version(0x1040);
    RuntimeView* form = WithRows({"apple", "apricot", "Banana", "cherry", "damson"});
    CustomComboBox* pane = Pane(form);
    FocusField(form);
    // Selects row 1, "apricot", so the picture has a selected row in the list and a selected tail
    // in the field.
    TypeInto(NativeOf(form), "apr");
    KeyInto(NativeOf(form), kDownKey, kDownCode);
    ASSERT_TRUE(pane->IsListOpen());
    // The form's window and the list's, where they are on the screen.
    Window* main = reinterpret_cast<Window*>(form->mImp);
    Rect content, list;
    main->GetWindowBounds(content);
    pane->ListWindow()->GetWindowBounds(list);
    // Both windows have to draw before their pictures are written.
    NativeOf(form)->display();
    ListNative(form)->display();
    const std::string mainPath = control_test::ArtifactPath("custom-combo-form.png");
    const std::string listPath = control_test::ArtifactPath("custom-combo-list.png");
    ASSERT_TRUE(NativeOf(form)->WritePNG(mainPath));
    ASSERT_TRUE(ListNative(form)->WritePNG(listPath));
    cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 300, 200);
    cairo_t* cr = cairo_create(screen);
    cairo_surface_t* a = cairo_image_surface_create_from_png(mainPath.c_str());
    cairo_surface_t* b = cairo_image_surface_create_from_png(listPath.c_str());
    cairo_set_source_surface(cr, a, 0, 0);
    cairo_paint(cr);
    // The list goes over the form, shifted by the distance between the two windows on the screen:
    // 21 right and 42 down for a control at (20, 20) to (42, 180).
    cairo_set_source_surface(cr, b, list.left - content.left, list.top - content.top);
    cairo_paint(cr);
    cairo_destroy(cr);
    const std::string drawn = control_test::ArtifactPath("custom-combo-open.png");
    ASSERT_EQ(cairo_surface_write_to_png(screen, drawn.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(a);
    cairo_surface_destroy(b);
    cairo_surface_destroy(screen);
    // The X11 test compares its screen with the same golden picture, so the rows, the typed text
    // and the version must stay the same in both.
    popup_test::ExpectPNGMatchesGolden(drawn, "custom-combo-open", 2);
}

} // namespace
} // namespace combo_test
