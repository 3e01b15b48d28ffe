// The TextEdit edit pane: keys as a table (limit, password, shifted arrows,
// read-only, forward delete, command keys), inserting over the selection,
// the clipboard both ways, password mode, focus and activation, clicks,
// inline input through the Text Services glue, and its drawing.
#include <gtest/gtest.h>

#include <ombrix/windows.h>

#include <memory>
#include <string>
#include <vector>

#include "app/EventFocus.h"
#include "controls/native/AppearanceSupport.h"
#include "core/startup/Startup.h"
#include "platform/appkit/Scrap.h"
#include "platform/appkit/WindowServer.h"
#include "platform/carbon/Gestalt.h"
#include "platform/carbon/MouseTracking.h"
#include "platform/carbon/SysBeep.h"
#include "platform/carbon/TextServices.h"
#include "tests/controls/ControlTestSupport.h"
#include "tests/controls/PassiveControlSupport.h"
#include "platform/text/ScriptFonts.h"
#include "platform/carbon/ResourceFile.h"
#include "text/TextEncoding.h"
#include "textedit/tepane/TEEditControl.h"
#include "windows/panes/WindowPane.h"
#include "windows/views/RuntimeView.h"
#include "windows/views/RuntimeViewWindow.h"

namespace {

namespace carbon = platform::carbon;
namespace appkit = platform::appkit;
using namespace te_keys;

// Records what the pane reports; TextChanging can be made to take the change.
struct PaneLog final : EditControlDelegate {
    // Writes a change as start,deleteLength,insertPosition:text, so replacing one byte at offset 1
    // with x reads "1,1,1:x" and a pure delete ends in the bare colon. Answering true tells the
    // pane that the delegate applies the change itself.
    bool EditControlTextChanging(EditControl*, long start, long deleteLength, long insertPosition, const string& text,
                                 bool) override
    {
        changing.push_back(std::to_string(start) + "," + std::to_string(deleteLength) + "," +
                           std::to_string(insertPosition) + ":" + std::string(text.CString(), size_t(text.Length())));
        return takeChanges;
    }
    void EditControlTextChange(EditControl*) override { ++textChanges; }
    void EditControlSelChange(EditControl*) override { ++selChanges; }
    bool EditControlTabbedInto(EditControl*) override { return takeTab; }
    void EditControlGainedFocus(EditControl*) override { focus.push_back("gained"); }
    void EditControlLostFocus(EditControl*) override { focus.push_back("lost"); }
    using EditControlDelegate::EditControlHandleKeyPress;
    // The key is logged before the answer, so a key the pane later refuses, such as Return, still
    // shows up in the list. The same takeKeys switch also answers for command keys below.
    bool EditControlHandleKeyPress(EditControl*, unsigned char key, unsigned char, short) override
    {
        keys.push_back(key);
        return takeKeys;
    }
    bool EditControlHandleCmdKeyPress(EditControl*, unsigned char key, unsigned char, short) override
    {
        cmdKeys.push_back(key);
        return takeKeys;
    }
    // The point arrives relative to the pane, not to the window: with bounds starting at 20,20 a
    // click at window 30,30 is logged as "down 10 10".
    bool EditControlHandleMouseDown(EditControl*, int x, int y) override
    {
        mouse.push_back("down " + std::to_string(x) + " " + std::to_string(y));
        return takeMouse;
    }
    // Answering false even after a taken mouse-down lets the pane go on to report SelChange; the
    // click test counts exactly one because of it.
    bool EditControlHandleMouseUp(EditControl*, int x, int y) override
    {
        mouse.push_back("up " + std::to_string(x) + " " + std::to_string(y));
        return false;
    }
    // Replaces the whole struct, so the take switches go back to false along with the logs. A test
    // that wants a switch on must set it after this call, and after Make, which calls it.
    void Reset()
    {
        *this = PaneLog{};
    }
    // Each switch is the answer of one or two callbacks. All start false, which lets the pane do
    // its own work.
    bool takeChanges = false, takeTab = false, takeKeys = false, takeMouse = false;
    int textChanges = 0, selChanges = 0;
    std::vector<std::string> changing, focus, mouse;
    // The keys are stored from unsigned bytes, so the Mac Roman byte 0x8E is logged as 142 and not
    // as a negative number.
    std::vector<int> keys, cmdKeys;
};

// Gives each test a shown window on a headless window server, an empty scrap and one delegate log
// that the panes from Make share. TearDown undoes the global settings that the tests change.
class TEPane : public control_test::ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        // Installed before the form is made, so that its window belongs to the headless server.
        // The server that was there before is kept to be put back in TearDown.
        server_ = appkit::SetWindowServer(std::make_unique<appkit::HeadlessWindowServer>());
        appkit::SetScrapPeer(nullptr);
        // The scrap outlives a test, so flavors left by an earlier one would otherwise be pasted
        // or compared here.
        appkit::ClearCurrentScrap();
        control_test::UsePassiveTestFonts();
        form_ = MakeForm({});
        WindowMove(&form_->header, 100, 100, 320, 200);
        RuntimeShowWindow(&form_->header);
        // Saved here so that a derived fixture can change the flag after calling this SetUp and
        // still have the earlier value restored.
        savedTSMTE_ = gHasTSMTE;
    }
    // The order matters: the global answers go back first, then the panes close while their window
    // and the headless server still exist, then the base fixture ends, and the earlier server
    // returns last.
    void TearDown() override
    {
        gHasTSMTE = savedTSMTE_;
        carbon::ResetGestaltAnswers();
        carbon::ScriptMouseTracking({});
        // Closes what is still in the list. A test that closes a pane itself has to take it out of
        // panes_ first, or it would be closed a second time here.
        for (TEEditControl* pane : panes_) pane->Close();
        panes_.clear();
        ControlTest::TearDown();
        appkit::SetWindowServer(std::move(server_));
    }
    Window* Win() { return form_->mImp; }
    // The text is taken as Mac Roman bytes and ends at the first zero byte. SetText reports
    // TextChange and SelChange, so the log is reset afterwards and a test counts from zero. As the
    // log is shared, making a second pane also wipes what the first one reported. The default
    // bounds run top, left, bottom, right: 22 high and 200 wide.
    TEEditControl* Make(const char* text = "", bool styled = false, Rect bounds = {20, 20, 42, 220})
    {
        auto* pane = new TEEditControl(styled, &log_, Win(), 0, bounds, 1, FontStructure{});
        panes_.push_back(pane);
        pane->SetText(string::FromBytes(text, strlen(text), kEncodingMacRoman));
        log_.Reset();
        return pane;
    }
    // Reads the bytes in the TextEdit record itself, so in password mode this gives the bullets
    // and not the hidden text.
    static std::string Shown(TEEditControl* pane) { return std::string(carbon::TEGetText(pane->Record())); }
    // Turns a string of whatever encoding into UTF-8 bytes, so that it can be compared with plain
    // literals.
    static std::string Utf8(const string& s)
    {
        const string u = ConvertEncoding(s, kEncodingUTF8);
        return std::string(u.CString(), size_t(u.Length()));
    }

    RuntimeView* form_ = nullptr;
    PaneLog log_;
    // The panes made for the running test, listed so that TearDown can close them. Panes that
    // their delegate closes are kept out of it.
    std::vector<TEEditControl*> panes_;
    std::unique_ptr<appkit::WindowServer> server_;
    bool savedTSMTE_ = false;
};

TEST_F(TEPane, ConstructionInsetsTheRecordAndTakesTheFont)
{
    FontStructure font;
    font.name = string("Geneva");
    font.size = 14;
    auto* framed = new TEEditControl(0, &log_, Win(), 0, {20, 20, 42, 220}, 1, font);
    panes_.push_back(framed);
    // A framed pane insets the record by 3 on each side: 20 + 3 = 23 at the top and left, 42 - 3 =
    // 39 at the bottom, 220 - 3 = 217 at the right.
    EXPECT_EQ(framed->Record()->viewRect, (carbon::QDRect{23, 23, 39, 217}));
    // The destination rectangle reaches far past the visible one, so a long line runs on and
    // scrolls sideways instead of wrapping at the pane's edge.
    EXPECT_EQ(framed->Record()->destRect, (carbon::QDRect{23, 23, 39, carbon::kTEMaxLength}));
    // In TextEdit a negative crOnly breaks lines only at a Return, not at the edge of the
    // destination rectangle.
    EXPECT_EQ(framed->Record()->crOnly, -1);
    EXPECT_TRUE(framed->Record()->autoView);
    EXPECT_FALSE(framed->Record()->styled);
    EXPECT_EQ(std::string(framed->DefaultFont().name.CString()), "Geneva");
    EXPECT_EQ(std::string(framed->CurrentFont().name.CString()), "Geneva");
    EXPECT_EQ(framed->CurrentTextColor(), (RGBColor{0, 0, 0}));
    EXPECT_EQ(framed->BackgroundColor(), (RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
    Rect r;
    ASSERT_TRUE(framed->UpdateBounds(&r));
    // The area to update reaches 3 past the bounds on each side (20 - 3 = 17, 42 + 3 = 45),
    // because the focus ring is drawn outside them. The opaque area below is the bounds alone.
    EXPECT_EQ(r, (Rect{17, 17, 45, 223}));
    ASSERT_TRUE(framed->OpaqueBounds(&r));
    EXPECT_EQ(r, (Rect{20, 20, 42, 220}));
    // The wrap width is the width of the destination rectangle, its right edge less its left one
    // at 23.
    EXPECT_EQ(framed->getWrapWidth(), carbon::kTEMaxLength - 23);
    framed->setWrapWidth(100);
    EXPECT_EQ(framed->getWrapWidth(), 100);

    auto* bare = new TEEditControl(1, &log_, Win(), 0, {20, 20, 42, 220}, 0, font);
    panes_.push_back(bare);
    // Without a frame there is no inset, so the record's view is the pane's bounds unchanged.
    EXPECT_EQ(bare->Record()->viewRect, (carbon::QDRect{20, 20, 42, 220}));
    EXPECT_TRUE(bare->Record()->styled);
    EXPECT_EQ(bare->getPrintingObject(nullptr, 100), nullptr);
    // Moving keeps the record with the pane.
    bare->MovePane({50, 10, 80, 110}, false);
    EXPECT_EQ(bare->Record()->viewRect, (carbon::QDRect{50, 10, 80, 110}));
    // The right edge of the destination stays at the maximum after a move; were it set from the
    // new bounds, long lines would begin to wrap.
    EXPECT_EQ(bare->Record()->destRect.right, carbon::kTEMaxLength);
}

TEST_F(TEPane, TextInAndOutInTheFontsEncoding)
{
    TEEditControl* pane = Make();
    pane->SetText(string::FromBytes("caf\xC3\xA9", 5, kEncodingUTF8));
    EXPECT_EQ(Shown(pane), "caf\x8E");  // Mac Roman in the record
    EXPECT_EQ(Utf8(pane->GetText(kEncodingUTF8)), "caf\xC3\xA9");
    EXPECT_EQ(pane->GetTextLength(), 4);  // characters, not bytes
    // Only the SetText in this test counts, since Make reset the log after its own.
    EXPECT_EQ(log_.textChanges, 1);
    EXPECT_EQ(log_.selChanges, 1);
    // SetText leaves the caret before the first character, not after the last one.
    EXPECT_EQ(pane->GetSelStart(), 0);
    EXPECT_EQ(pane->GetSelLength(), 0);
    pane->SetSelection(3, 4);
    EXPECT_EQ(Utf8(pane->GetSelText(kEncodingUTF8)), "\xC3\xA9");
    EXPECT_TRUE(pane->HasSelection());
    EXPECT_EQ(pane->GetSelEnd(), 4);
    // SetSelStart empties the selection; SetSelLength keeps the start.
    pane->SetSelStart(1);
    EXPECT_EQ(pane->GetSelStart(), 1);
    EXPECT_EQ(pane->GetSelLength(), 0);
    pane->SetSelLength(2);
    EXPECT_EQ(pane->GetSelEnd(), 3);
    pane->SetSelLength(100);  // limited to the text
    EXPECT_EQ(pane->GetSelEnd(), 4);
    // A negative start is pulled up to 0 rather than refused, and the end of 2 stands.
    pane->SetSelection(-5, 2);
    EXPECT_EQ(pane->GetSelStart(), 0);
    // One report for each call that set text or selection: SetText, SetSelection, SetSelStart,
    // SetSelLength twice and the last SetSelection make 6. Limiting a value does not suppress the
    // report.
    EXPECT_EQ(log_.selChanges, 6);
    // A text longer than the record holds keeps its first 32,767 bytes.
    pane->SetText(string(std::string(40000, 'x').c_str()));
    EXPECT_EQ(Shown(pane).size(), size_t(carbon::kTEMaxLength));
}

// Keys as a table: the text and selection before, the key and modifiers,
// the configuration, and what the pane answers, shows and reports.
TEST_F(TEPane, KeysAsATable)
{
    // Each row is one key press on a fresh pane. The beeps and textChanges are what this key alone
    // adds, and a limit of 0 or below means no limit.
    struct Case {
        const char* what;
        const char* text;
        int start, end;
        unsigned char key;
        short modifiers;
        long limit;
        bool readOnly;
        bool handled;
        const char* after;
        int selStart, selEnd;
        int beeps;
        int textChanges;
    } cases[] = {
        {"typing at the end", "abc", 3, 3, 'd', 0, 0, false, true, "abcd", 4, 4, 0, 1},
        {"typing over a selection", "abc", 1, 2, 'X', 0, 0, false, true, "aXc", 2, 2, 0, 1},
        {"Backspace", "abc", 2, 2, kBackspace, 0, 0, false, true, "ac", 1, 1, 0, 1},
        {"Backspace at the start changes nothing", "abc", 0, 0, kBackspace, 0, 0, false, true, "abc", 0, 0, 0, 0},
        {"Backspace over a selection", "abcd", 1, 3, kBackspace, 0, 0, false, true, "ad", 1, 1, 0, 1},
        {"at the limit typing beeps", "abcde", 5, 5, 'f', 0, 5, false, true, "abcde", 5, 5, 1, 0},
        {"at the limit Backspace deletes", "abcde", 5, 5, kBackspace, 0, 5, false, true, "abcd", 4, 4, 0, 1},
        {"at the limit two bytes replaced by one", "abcde", 1, 3, 'X', 0, 5, false, true, "aXde", 2, 2, 0, 1},
        {"a negative limit is none", "abcde", 5, 5, 'f', 0, -1, false, true, "abcdef", 6, 6, 0, 1},
        {"Return is not typed", "ab", 2, 2, kReturn, 0, 0, false, false, "ab", 2, 2, 0, 0},
        {"Enter is not typed", "ab", 2, 2, kEnter, 0, 0, false, false, "ab", 2, 2, 0, 0},
        {"Tab is not typed", "ab", 2, 2, kTab, 0, 0, false, false, "ab", 2, 2, 0, 0},
        {"Escape is not the pane's", "ab", 2, 2, 27, 0, 0, false, false, "ab", 2, 2, 0, 0},
        {"Home is not the pane's", "ab", 2, 2, 1, 0, 0, false, false, "ab", 0 + 2, 2, 0, 0},
        {"a command key is refused", "ab", 2, 2, 'x', kCmdKey, 0, false, false, "ab", 2, 2, 0, 0},
        {"a command arrow is refused", "ab", 1, 1, kLeftArrow, kCmdKey, 0, false, false, "ab", 1, 1, 0, 0},
        {"shift-left at 0 stays", "abc", 0, 0, kLeftArrow, kShiftKey, 0, false, true, "abc", 0, 0, 0, 0},
        {"shift-left extends the start", "abc", 1, 2, kLeftArrow, kShiftKey, 0, false, true, "abc", 0, 2, 0, 0},
        {"shift-right extends the end", "abc", 1, 2, kRightArrow, kShiftKey, 0, false, true, "abc", 1, 3, 0, 0},
        {"shift-right at the end stays", "abc", 1, 3, kRightArrow, kShiftKey, 0, false, true, "abc", 1, 3, 0, 0},
        {"shift-up selects to the start", "abc", 1, 2, kUpArrow, kShiftKey, 0, false, true, "abc", 0, 2, 0, 0},
        {"shift-down selects to the end", "abc", 1, 2, kDownArrow, kShiftKey, 0, false, true, "abc", 1, 3, 0, 0},
        {"left collapses to the start", "abc", 1, 2, kLeftArrow, 0, 0, false, true, "abc", 1, 1, 0, 0},
        {"up collapses to the start", "abc", 1, 2, kUpArrow, 0, 0, false, true, "abc", 1, 1, 0, 0},
        {"right collapses to the end", "abc", 1, 2, kRightArrow, 0, 0, false, true, "abc", 2, 2, 0, 0},
        {"down collapses to the end", "abc", 1, 2, kDownArrow, 0, 0, false, true, "abc", 2, 2, 0, 0},
        {"left moves the caret", "abc", 2, 2, kLeftArrow, 0, 0, false, true, "abc", 1, 1, 0, 0},
        {"right moves the caret", "abc", 2, 2, kRightArrow, 0, 0, false, true, "abc", 3, 3, 0, 0},
        {"forward delete", "abc", 1, 1, kForwardDelete, 0, 0, false, true, "ac", 1, 1, 0, 1},
        {"forward delete of a selection", "abc", 0, 2, kForwardDelete, 0, 0, false, true, "c", 0, 0, 0, 1},
        {"forward delete at the end", "abc", 3, 3, kForwardDelete, 0, 0, false, true, "abc", 3, 3, 0, 0},
        {"read-only takes a key unchanged", "abc", 1, 1, 'x', 0, 0, true, true, "abc", 1, 1, 0, 0},
        {"read-only takes Backspace", "abc", 1, 1, kBackspace, 0, 0, true, true, "abc", 1, 1, 0, 0},
        {"read-only takes forward delete", "abc", 1, 1, kForwardDelete, 0, 0, true, true, "abc", 1, 1, 0, 0},
        {"read-only arrows still move", "abc", 1, 1, kRightArrow, 0, 0, true, true, "abc", 2, 2, 0, 0},
        {"a Mac Roman byte", "caf", 3, 3, 0x8E, 0, 0, false, true, "caf\x8E", 4, 4, 0, 1},
    };
    for (const Case& c : cases) {
        // A new pane for each row also resets the log, so the counts checked below belong to this
        // row only. The panes of earlier rows stay open until TearDown.
        TEEditControl* pane = Make(c.text);
        pane->SetReadOnly(c.readOnly);
        // Set directly, not through setLimitText, so that neither the text nor the log is touched
        // before the key. At limit 5, typing into "abcde" would give 6 bytes and beeps, while one
        // byte over a selection of two gives 4 and goes in.
        pane->mLimit = int32_t(c.limit);
        // Sets the selection in the record behind the pane's back. Going through the pane's own
        // SetSelection would report a SelChange and spoil the count of one below.
        carbon::TESetSelect(c.start, c.end, pane->Record());
        // The beep counter only runs upward across rows and tests, so the check uses the
        // difference.
        const uint32_t beeps = carbon::BeepCount();
        const bool handled = pane->HandleKeyPress(c.key, 0, c.modifiers);
        EXPECT_EQ(handled, c.handled) << c.what;
        EXPECT_EQ(Shown(pane), c.after) << c.what;
        EXPECT_EQ(pane->GetSelStart(), c.selStart) << c.what;
        EXPECT_EQ(pane->GetSelEnd(), c.selEnd) << c.what;
        EXPECT_EQ(int(carbon::BeepCount() - beeps), c.beeps) << c.what;
        EXPECT_EQ(log_.textChanges, c.textChanges) << c.what;
        EXPECT_EQ(log_.selChanges, c.handled ? 1 : 0) << c.what;  // SelChange also when nothing changed
        EXPECT_EQ(log_.keys, std::vector<int>{c.key}) << c.what;   // the delegate is asked first
    }
}

TEST_F(TEPane, CharactersBeyondASCIIAreTypedAsTheirMacRomanByte)
{
    TEEditControl* pane = Make("caf");
    carbon::TESetSelect(3, 3, pane->Record());
    // The input is a Unicode code point: 0xE9 becomes the Mac Roman byte 0x8E, and that byte is
    // what both the delegate and the record get.
    EXPECT_TRUE(pane->HandleUnicodeInput(0xE9, 0, 0));
    EXPECT_EQ(Shown(pane), "caf\x8E");
    EXPECT_EQ(log_.keys, std::vector<int>{0x8E});
    // One that Mac Roman lacks is not typed; ASCII goes the key path.
    EXPECT_FALSE(pane->HandleUnicodeInput(0x304B, 0, 0));
    EXPECT_TRUE(pane->HandleUnicodeInput('!', 0, 0));
    EXPECT_EQ(Shown(pane), "caf\x8E!");
    EXPECT_EQ(Utf8(pane->GetText(kEncodingUTF8)), "caf\xC3\xA9!");
}

TEST_F(TEPane, PasswordKeysKeepTheTextApartAndShowBullets)
{
    // The hidden column is the real text expected after the key; the shown text follows from it as
    // one bullet for each byte.
    struct Case {
        const char* what;
        const char* text;
        int start, end;
        unsigned char key;
        long limit;
        const char* hidden;
        int beeps;
    } cases[] = {
        {"typing", "ab", 2, 2, 'c', 0, "abc", 0},
        {"typing in the middle", "ab", 1, 1, 'c', 0, "acb", 0},
        {"typing over a selection", "abcd", 1, 3, 'X', 0, "aXd", 0},
        {"Backspace", "abc", 2, 2, kBackspace, 0, "ac", 0},
        {"Backspace at the start", "abc", 0, 0, kBackspace, 0, "abc", 0},
        {"Backspace over a selection", "abcd", 0, 2, kBackspace, 0, "cd", 0},
        {"forward delete", "abc", 0, 0, kForwardDelete, 0, "bc", 0},
        {"the limit", "abc", 3, 3, 'd', 3, "abc", 1},
        {"a refused key keeps the selection", "abc", 0, 1, 'd', 2, "abc", 1},
        {"a negative limit is none", "abc", 3, 3, 'd', -4, "abcd", 0},
    };
    for (const Case& c : cases) {
        TEEditControl* pane = Make(c.text);
        // Switched on after Make has put in the text, so each row also covers the move of existing
        // text out of the record into the hidden text.
        pane->setPasswordMode(true);
        // Written directly because setLimitText would cut the text. The row with "abc" and limit 2
        // needs text already over its limit: replacing one byte gives 3 - 1 + 1 = 3, which is
        // still over 2, so the key beeps and the selected byte must survive.
        pane->mLimit = int32_t(c.limit);
        // The offsets are valid for the hidden text as well, because each of its bytes here stands
        // as one bullet in the record.
        carbon::TESetSelect(c.start, c.end, pane->Record());
        const uint32_t beeps = carbon::BeepCount();
        // A key refused for the limit still counts as handled: the pane beeps and answers true, so
        // the key is not passed on.
        EXPECT_TRUE(pane->HandleKeyPress(c.key, 0, 0)) << c.what;
        EXPECT_EQ(std::string(pane->HiddenText()), c.hidden) << c.what;
        EXPECT_EQ(Shown(pane), std::string(strlen(c.hidden), char(kBullet))) << c.what;
        EXPECT_EQ(Utf8(pane->GetText(kEncodingUTF8)), c.hidden) << c.what;
        EXPECT_EQ(int(carbon::BeepCount() - beeps), c.beeps) << c.what;
    }
}

TEST_F(TEPane, TheDelegateCanTakeKeysAndChanges)
{
    TEEditControl* pane = Make("abc");
    log_.takeKeys = true;
    EXPECT_TRUE(pane->HandleKeyPress('x', 0, 0));
    EXPECT_EQ(Shown(pane), "abc");
    // A key the delegate takes ends there: the pane does not even report a SelChange, unlike a
    // handled key that changes nothing.
    EXPECT_EQ(log_.selChanges, 0);
    log_.takeKeys = false;
    // A printable key is offered as a change; the delegate applying it leaves the record alone.
    log_.takeChanges = true;
    carbon::TESetSelect(1, 2, pane->Record());
    EXPECT_TRUE(pane->HandleKeyPress('x', 0, 0));
    EXPECT_EQ(Shown(pane), "abc");
    // Start 1, one selected byte to delete, insertion at 1: the delegate gets the whole
    // replacement in one call, not a delete and then an insert.
    EXPECT_EQ(log_.changing, std::vector<std::string>{"1,1,1:x"});
    // Forward delete asks too, with one byte when nothing is selected; Backspace is not asked.
    log_.changing.clear();
    // With the caret at 0 there is a byte ahead for forward delete to offer and none behind for
    // Backspace to remove, so the text must stay "abc" through both keys.
    carbon::TESetSelect(0, 0, pane->Record());
    EXPECT_TRUE(pane->HandleKeyPress(kForwardDelete, 0, 0));
    EXPECT_TRUE(pane->HandleKeyPress(kBackspace, 0, 0));
    EXPECT_EQ(log_.changing, std::vector<std::string>{"0,1,0:"});
    EXPECT_EQ(Shown(pane), "abc");
    // A disabled pane answers nothing.
    pane->mEnabled = 0;
    // The pane is disabled through its flag alone, and the check comes before typing: 'y' must not
    // reach the record.
    EXPECT_FALSE(pane->HandleKeyPress('y', 0, 0));
    // Command keys go to the delegate only.
    EXPECT_FALSE(pane->HandleCmdKeyPress('c', 0, kCmdKey));
    pane->mEnabled = 1;
    log_.takeKeys = true;
    EXPECT_TRUE(pane->HandleCmdKeyPress('c', 0, kCmdKey));
    // Only one 'c' is logged although the key was sent twice: the disabled pane refused the first
    // without asking the delegate.
    EXPECT_EQ(log_.cmdKeys, std::vector<int>{'c'});
    pane->setDelegate(nullptr);
    EXPECT_FALSE(pane->HandleCmdKeyPress('c', 0, kCmdKey));
    // The caret is still at 0, so the letter lands in front. The log's takeKeys and takeChanges
    // are both still on, but with no delegate set nobody is asked.
    EXPECT_TRUE(pane->HandleKeyPress('z', 0, 0));  // without a delegate the pane types alone
    EXPECT_EQ(Shown(pane), "zabc");
    pane->setDelegate(&log_);
    EXPECT_EQ(pane->getDelegate(), &log_);
}

TEST_F(TEPane, SetSelTextChecksTheLimitBeforeDeleting)
{
    TEEditControl* pane = Make("abc");
    pane->setLimitText(5);
    // Clears whatever setting the limit may have reported, so that the counts below come from
    // SetSelText alone.
    log_.Reset();
    carbon::TESetSelect(1, 2, pane->Record());
    const uint32_t beeps = carbon::BeepCount();
    pane->SetSelText(string("wxyz"));  // 3 - 1 + 4 = 6 bytes
    EXPECT_EQ(carbon::BeepCount() - beeps, 1u);
    EXPECT_EQ(Shown(pane), "abc");  // the selection is not lost
    EXPECT_EQ(pane->GetSelStart(), 1);
    EXPECT_EQ(pane->GetSelEnd(), 2);
    EXPECT_EQ(log_.textChanges, 0);
    // 3 - 1 + 3 = 5 bytes is exactly the limit and is accepted; only going past it is refused.
    pane->SetSelText(string("xyz"));
    EXPECT_EQ(Shown(pane), "axyzc");
    // The caret ends up behind the inserted text: start 1 plus 3 bytes is 4.
    EXPECT_EQ(pane->GetSelStart(), 4);
    EXPECT_EQ(log_.textChanges, 1);
    // The refused call reported nothing; this one report is from the call that went through.
    EXPECT_EQ(log_.selChanges, 1);
    // The limit counts UTF-8 bytes of the text.
    pane->setLimitText(7);
    pane->SetText(string::FromBytes("\xC3\xA9\xC3\xA9", 4, kEncodingUTF8));  // 4 UTF-8 bytes, 2 in the record
    carbon::TESetSelect(2, 2, pane->Record());
    // 4 UTF-8 bytes plus 4 is 8, over the limit of 7, so nothing goes in. Counted in record bytes
    // it would be 2 + 4 = 6 and would pass, so this tells the two ways of counting apart. The next
    // call with three letters comes to exactly 7.
    pane->SetSelText(string("abcd"));
    EXPECT_EQ(Shown(pane), "\x8E\x8E");
    pane->SetSelText(string("abc"));
    EXPECT_EQ(Shown(pane), "\x8E\x8E" "abc");
    // A negative limit is none.
    pane->setLimitText(-1);
    pane->SetSelText(string(std::string(100, 'q').c_str()));
    // The 5 bytes already in the record plus the 100 inserted.
    EXPECT_EQ(Shown(pane).size(), 105u);
}

TEST_F(TEPane, SetLimitTextCutsTheText)
{
    TEEditControl* pane = Make("abcdefgh");
    pane->setLimitText(-3);
    EXPECT_EQ(Shown(pane), "abcdefgh");
    pane->setLimitText(0);
    EXPECT_EQ(Shown(pane), "abcdefgh");
    pane->setLimitText(5);
    EXPECT_EQ(Shown(pane), "abcde");
    EXPECT_EQ(pane->Limit(), 5);
    // One report from three calls: setting a limit reports a change only when it really cuts the
    // text.
    EXPECT_EQ(log_.textChanges, 1);
}

TEST_F(TEPane, TheClipboardBothWays)
{
    TEEditControl* pane = Make("hello world");
    // Out: the selection as 'TEXT'.
    carbon::TESetSelect(0, 5, pane->Record());
    appkit::PutScrapFlavor(0x41424344, "old");  // whatever was there goes
    pane->EditCopy();
    // Copy puts the selection on the scrap twice, as Mac Roman text here and as Unicode below, so
    // that a reader of either kind finds it.
    EXPECT_EQ(appkit::GetScrapFlavor(appkit::kScrapFlavorText), std::optional<std::string>("hello"));
    EXPECT_EQ(appkit::GetScrapFlavor(0x41424344), std::nullopt);
    // Big-endian UTF-16 without a byte order mark. The length of 10 has to be given, because the
    // literal contains zero bytes and would otherwise end at the first.
    EXPECT_EQ(appkit::GetScrapFlavor(appkit::kScrapFlavorUnicode), std::optional<std::string>({"\0h\0e\0l\0l\0o", 10}));
    EXPECT_EQ(Shown(pane), "hello world");
    // In: another client's text over the selection.
    appkit::ClearCurrentScrap();
    // Only the plain text flavor is put on the scrap, so the paste cannot lean on a Unicode one.
    appkit::PutScrapFlavor(appkit::kScrapFlavorText, "HOWDY");
    carbon::TESetSelect(6, 11, pane->Record());
    pane->EditPaste();
    EXPECT_EQ(Shown(pane), "hello HOWDY");
    EXPECT_EQ(log_.textChanges, 1);
    // The paste is offered to the delegate as a single change: delete 5 bytes at 6 and insert at
    // 6.
    EXPECT_EQ(log_.changing, std::vector<std::string>{"6,5,6:HOWDY"});
    // Cut takes the selection out and onto the scrap.
    carbon::TESetSelect(0, 6, pane->Record());
    // The six selected bytes include the space, which has to show up on the scrap too.
    pane->EditCut();
    EXPECT_EQ(Shown(pane), "HOWDY");
    EXPECT_EQ(appkit::GetScrapFlavor(appkit::kScrapFlavorText), std::optional<std::string>("hello "));
    // With the delegate applying the change, cut copies but leaves the record to it.
    log_.takeChanges = true;
    carbon::TESetSelect(0, 2, pane->Record());
    pane->EditCut();
    EXPECT_EQ(Shown(pane), "HOWDY");
    // The scrap is filled even though the delegate takes over the removal, since the change
    // callback carries only offsets and inserted text and not the bytes removed.
    EXPECT_EQ(appkit::GetScrapFlavor(appkit::kScrapFlavorText), std::optional<std::string>("HO"));
    pane->EditClear();
    EXPECT_EQ(Shown(pane), "HOWDY");
    log_.takeChanges = false;
    // The selection from 0 to 2 is still in place, because the cut and the clear before it left
    // the record alone. Now the pane removes "HO" itself.
    pane->EditClear();
    EXPECT_EQ(Shown(pane), "WDY");
    // Text that came as Unicode only (another client of the X clipboard) pastes in Mac Roman.
    appkit::ClearCurrentScrap();
    // Four UTF-16 units in big-endian order: e acute, t, e acute and a hiragana letter. The first
    // three have Mac Roman bytes; the last has none and turns into a question mark.
    appkit::PutScrapFlavor(appkit::kScrapFlavorUnicode, std::string("\0\xE9\0t\0\xE9\x30\x4B", 8));
    log_.changing.clear();
    // Puts the caret behind "WDY", so the paste adds to the text and replaces nothing.
    carbon::TESetSelect(3, 3, pane->Record());
    pane->EditPaste();
    EXPECT_EQ(Shown(pane), "WDY\x8Et\x8E?");
    EXPECT_EQ(log_.changing.size(), 1u);
    // Nothing selected: cut and clear do nothing.
    const int changes = log_.textChanges;
    // The paste left a bare caret, so there is nothing to take out. The scrap must also stay as it
    // was: emptying it before looking at the selection would lose the user's clipboard.
    pane->EditCut();
    pane->EditClear();
    EXPECT_EQ(log_.textChanges, changes);
    EXPECT_EQ(appkit::GetScrapFlavor(appkit::kScrapFlavorUnicode), std::optional<std::string>({"\0\xE9\0t\0\xE9\x30\x4B", 8}));
}

TEST_F(TEPane, AStyledRecordCopiesAndPastesItsStyles)
{
    TEEditControl* from = Make("bold plain", true);
    // Only the first four characters are made bold, which gives the copy two style runs to carry.
    carbon::TESetSelect(0, 4, from->Record());
    carbon::TextStyle bold;
    // Bit 0 of a QuickDraw text face is bold, and doFace below limits the change to the face, so
    // font and size stay as they were.
    bold.tsFace = 1;
    carbon::TESetStyle(carbon::doFace, bold, false, from->Record());
    carbon::TESetSelect(0, 10, from->Record());
    from->EditCopy();
    EXPECT_TRUE(appkit::GetScrapFlavor(0x7374796C).has_value());  // 'styl'
    // Starts empty, so the bold found afterwards can only have come with the paste.
    TEEditControl* to = Make("", true);
    to->EditPaste();
    EXPECT_EQ(Shown(to), "bold plain");
    // Offset 1 lies inside "bold" and offset 6 inside "plain", one sample from each style run.
    EXPECT_EQ(carbon::TEStyleAt(1, to->Record()).tsFace, 1);
    EXPECT_EQ(carbon::TEStyleAt(6, to->Record()).tsFace, 0);
}

TEST_F(TEPane, PastingPastTheLimitBeepsAndLosesNothing)
{
    TEEditControl* pane = Make("abc");
    pane->setLimitText(5);
    carbon::TESetSelect(1, 2, pane->Record());
    // Replacing one of three bytes with four gives 3 - 1 + 4 = 6, one over the limit of 5.
    appkit::PutScrapFlavor(appkit::kScrapFlavorText, "wxyz");
    const uint32_t beeps = carbon::BeepCount();
    pane->EditPaste();
    EXPECT_EQ(carbon::BeepCount() - beeps, 1u);
    EXPECT_EQ(Shown(pane), "abc");
    EXPECT_EQ(pane->GetSelStart(), 1);
    EXPECT_EQ(pane->GetSelEnd(), 2);
    // Without a limit TextEdit's own bound refuses the paste whole.
    TEEditControl* full = Make();
    // Two bytes short of the record's maximum, while the scrap still holds four. The paste is not
    // cut down to the two that would fit: the length stays the same.
    full->SetText(string(std::string(size_t(carbon::kTEMaxLength) - 2, 'x').c_str()));
    carbon::TESetSelect(0, 0, full->Record());
    full->EditPaste();
    EXPECT_EQ(Shown(full).size(), size_t(carbon::kTEMaxLength) - 2);
}

TEST_F(TEPane, PasswordModeShowsBulletsAndKeepsTheTextOffTheClipboard)
{
    TEEditControl* pane = Make("pw");
    // Selected before the mode is switched on, since the switch replaces the record's text and
    // must put the selection back afterwards.
    carbon::TESetSelect(0, 1, pane->Record());
    pane->setPasswordMode(true);
    EXPECT_TRUE(pane->IsPasswordMode());
    EXPECT_EQ(Shown(pane), "\xA5\xA5");
    EXPECT_EQ(Utf8(pane->GetText(kEncodingUTF8)), "pw");
    // The selected text comes from the record and so reads as a bullet, while GetText above gives
    // the real text. Code that needs the real characters cannot use GetSelText here.
    EXPECT_EQ(Utf8(pane->GetSelText(kEncodingUTF8)), "\xE2\x80\xA2");  // a bullet
    EXPECT_EQ(pane->GetSelStart(), 0);  // the selection is kept
    EXPECT_EQ(pane->GetSelEnd(), 1);
    appkit::PutScrapFlavor(appkit::kScrapFlavorText, "clip");
    pane->EditCopy();
    pane->EditCut();
    // Both commands leave the scrap alone, and the cut also leaves the text alone, although a
    // character is selected.
    EXPECT_EQ(appkit::GetScrapFlavor(appkit::kScrapFlavorText), std::optional<std::string>("clip"));
    EXPECT_EQ(Utf8(pane->GetText(kEncodingUTF8)), "pw");
    // Paste goes in as hidden text; control bytes show as they are.
    pane->EditPaste();
    // The selected "p" is replaced by the four pasted letters in the hidden text, which leaves the
    // "w" behind them.
    EXPECT_EQ(Utf8(pane->GetText(kEncodingUTF8)), "clipw");
    // The caret is now at 4, behind "clip". The Return stays visible as itself between the
    // bullets, unlike with SetText below, where a tab turns into a bullet as well.
    pane->SetSelText(string("a\rb"));
    EXPECT_EQ(Shown(pane), "\xA5\xA5\xA5\xA5\xA5\r\xA5\xA5");
    EXPECT_EQ(Utf8(pane->GetText(kEncodingUTF8)), "clipa\rbw");
    // SetText shows one bullet per byte, control bytes included.
    pane->SetText(string("x\ty"));
    EXPECT_EQ(Shown(pane), "\xA5\xA5\xA5");
    EXPECT_EQ(Utf8(pane->GetText(kEncodingUTF8)), "x\ty");
    // Off: the text itself is back, the hidden text gone.
    carbon::TESetSelect(1, 2, pane->Record());
    pane->setPasswordMode(false);
    EXPECT_EQ(Shown(pane), "x\ty");
    EXPECT_TRUE(pane->HiddenText().empty());
    // The offsets carry over unchanged, because SetText gave each hidden byte one bullet.
    EXPECT_EQ(pane->GetSelStart(), 1);
    EXPECT_EQ(pane->GetSelEnd(), 2);
    pane->setPasswordMode(false);  // unchanged: nothing
    EXPECT_EQ(Shown(pane), "x\ty");
    // A Mac Roman letter survives the round trip.
    pane->SetText(string::FromBytes("\xC3\xA9t\xC3\xA9", 5, kEncodingUTF8));
    pane->setPasswordMode(true);
    EXPECT_EQ(Utf8(pane->GetText(kEncodingUTF8)), "\xC3\xA9t\xC3\xA9");
    pane->setPasswordMode(false);
    EXPECT_EQ(Utf8(pane->GetText(kEncodingUTF8)), "\xC3\xA9t\xC3\xA9");
}

TEST_F(TEPane, FocusActivatesTheRecordAndReports)
{
    TEEditControl* pane = Make("abc");
    TEEditControl* other = Make("def");
    // Made before the first SetFocus, because Make resets the shared log and would erase a
    // "gained" already recorded.
    pane->SetFocus();
    EXPECT_EQ(GetFocusPane(), pane);
    EXPECT_TRUE(pane->Record()->active);
    EXPECT_EQ(log_.focus, std::vector<std::string>{"gained"});
    other->SetFocus();
    EXPECT_FALSE(pane->Record()->active);
    EXPECT_TRUE(other->Record()->active);
    // The pane losing the focus reports before the one gaining it, so a delegate shared by both
    // sees the two in that order.
    EXPECT_EQ(log_.focus, (std::vector<std::string>{"gained", "lost", "gained"}));
    // The caret blinks only in the focused record.
    const bool shown = other->Record()->caretShown;
    // One idle call flips the caret at once, whichever state it was in, so the test compares with
    // the earlier state and not with a fixed one.
    other->FocusIdle();
    EXPECT_NE(other->Record()->caretShown, shown);
    // No focus while the no-focus flag is set, the pane is disabled or hidden.
    pane->mNoFocus = 1;
    EXPECT_FALSE(pane->AcceptFocus());
    pane->mNoFocus = 0;
    pane->mEnabled = 0;
    EXPECT_FALSE(pane->AcceptFocus());
    pane->mEnabled = 1;
    EXPECT_TRUE(pane->AcceptFocus());
    // Tabbing in selects everything unless the delegate answers; no SelChange.
    log_.Reset();
    pane->TabbedInto();
    EXPECT_EQ(pane->GetSelStart(), 0);
    EXPECT_EQ(pane->GetSelEnd(), 3);
    EXPECT_EQ(log_.selChanges, 0);
    // Places a bare caret, so that selecting everything by mistake would be visible in the end
    // offset.
    carbon::TESetSelect(1, 1, pane->Record());
    log_.takeTab = true;
    pane->TabbedInto();
    EXPECT_EQ(pane->GetSelEnd(), 1);
}

TEST_F(TEPane, AClickFocusesAndTracksWithShiftExtending)
{
    TEEditControl* pane = Make("abcdef");
    const carbon::QDPoint at = carbon::TEGetPoint(4, pane->Record());
    // The click reads the mouse through this script, so it has to be set before HandleClick. Its
    // point is the same as the click's, so the tracking ends where it began and leaves a caret,
    // not a range.
    carbon::ScriptMouseTracking({{{int16_t(at.v + 2), at.h}, false, nullptr}});
    EXPECT_TRUE(pane->HandleClick(at.h, at.v + 2, 0));
    EXPECT_EQ(GetFocusPane(), pane);
    EXPECT_EQ(pane->GetSelStart(), 4);
    // The bounds begin at 20,20, and the delegate gets the point with both taken off.
    EXPECT_EQ(log_.mouse, std::vector<std::string>{"down " + std::to_string(at.h - 20) + " " + std::to_string(at.v + 2 - 20)});
    EXPECT_EQ(log_.selChanges, 1);
    const carbon::QDPoint one = carbon::TEGetPoint(1, pane->Record());
    carbon::ScriptMouseTracking({{{int16_t(one.v + 2), one.h}, false, nullptr}});
    // Shift keeps the old caret at 4 as the far end and moves the near end to the click at 1,
    // which selects 1 to 4.
    EXPECT_TRUE(pane->HandleClick(one.h, one.v + 2, kShiftKey));
    EXPECT_EQ(pane->GetSelStart(), 1);
    EXPECT_EQ(pane->GetSelEnd(), 4);
    // A delegate that takes the mouse-down gets the mouse-up at once and no SelChange follows.
    log_.Reset();
    log_.takeMouse = true;
    EXPECT_TRUE(pane->HandleClick(one.h, one.v + 2, 0));
    ASSERT_EQ(log_.mouse.size(), 2u);
    EXPECT_EQ(log_.mouse[1].rfind("up ", 0), 0u);
    // A plain click at offset 1 would have collapsed the selection there. It is still 1 to 4, so
    // the pane did no tracking of its own.
    EXPECT_EQ(pane->GetSelEnd(), 4);
    EXPECT_EQ(log_.selChanges, 1);  // the mouse-up answered false
    // Disabled or hidden panes take no clicks and show no I-beam.
    pane->mEnabled = 0;
    EXPECT_FALSE(pane->HandleClick(one.h, one.v, 0));
    EXPECT_FALSE(pane->ChangeCursor(one.h, one.v));
    pane->mEnabled = 1;
    EXPECT_TRUE(pane->ChangeCursor(20, 20));  // the frame too
}

} // namespace

namespace {

// ---- Inline input through the Text Services glue

class TEPaneInline : public TEPane {
protected:
    void SetUp() override
    {
        TEPane::SetUp();
        // Set after the base SetUp has saved the old value, and before a test makes a pane,
        // because a pane gets its input document only if the glue is present when it is
        // constructed.
        gHasTSMTE = true;
    }
    // A caret as a text range with equal ends. Range offsets count bytes of UTF-16, two for each
    // unit, so a caret after 2 units is given as 4 to 4.
    static std::vector<carbon::TextRange> CaretAt(int32_t unitsIn) { return {{unitsIn * 2, unitsIn * 2, 1}}; }
};

TEST_F(TEPaneInline, TheDocumentFollowsTheFocusAndGoesWithThePane)
{
    TEEditControl* pane = Make("ab");
    ASSERT_NE(pane->TSMDocument(), nullptr);
    ASSERT_NE(pane->TSMTERecord(), nullptr);
    EXPECT_EQ(pane->TSMTERecord()->textH, pane->Record());
    // The pane's address travels in the refCon, which is how the glue's callbacks, plain
    // functions, find their pane again.
    EXPECT_EQ(pane->TSMTERecord()->refCon, reinterpret_cast<long>(pane));
    EXPECT_EQ(pane->TSMTERecord()->updateFlag, carbon::kTSMTEAutoScroll);
    EXPECT_FALSE(pane->TSMDocumentActive());
    pane->SetFocus();
    EXPECT_TRUE(pane->TSMDocumentActive());
    // Having a document is not enough: it becomes the active one only with the focus, and updates
    // from the input method go to the active document.
    EXPECT_EQ(carbon::ActiveTSMDocument(), pane->TSMDocument());
    TEEditControl* other = Make("cd");
    other->SetFocus();
    EXPECT_FALSE(pane->TSMDocumentActive());
    EXPECT_EQ(carbon::ActiveTSMDocument(), other->TSMDocument());
    // Closing deactivates and deletes the document.
    other->Close();
    // The closed pane was the last one made, so popping it keeps TearDown from closing it again.
    panes_.pop_back();
    EXPECT_EQ(carbon::ActiveTSMDocument(), nullptr);
    // Without the glue there is no document and no inline input.
    gHasTSMTE = false;
    TEEditControl* plain = Make("x");
    EXPECT_EQ(plain->TSMDocument(), nullptr);
    plain->SetFocus();
    // With no active document the update is refused with an error, and the record stays untouched.
    EXPECT_EQ(carbon::InputMethodUpdate(u"k", -1, {}), carbon::kTSMNoSuchDocumentErr);
    EXPECT_EQ(Shown(plain), "x");
}

TEST_F(TEPaneInline, UpdatesEditTheRecordBetweenThePreAndPostCallbacks)
{
    TEEditControl* pane = Make("ab");
    pane->SetFocus();
    carbon::TESetSelect(2, 2, pane->Record());
    log_.Reset();
    // Composing: the active input area grows at the caret.
    ASSERT_EQ(carbon::InputMethodUpdate(u"ka", 0, CaretAt(2)), 0);
    EXPECT_EQ(Shown(pane), "abka");
    // The area covers record bytes: it starts at the old caret, 2, and ends 2 bytes later at 4.
    EXPECT_EQ(pane->TSMTERecord()->inputStart, 2);
    EXPECT_EQ(pane->TSMTERecord()->inputEnd, 4);
    // The caret range is relative to the input area: 2 from its start plus 2 units is 4.
    EXPECT_EQ(pane->GetSelStart(), 4);
    EXPECT_EQ(log_.textChanges, 1);  // the post-update reports
    EXPECT_EQ(log_.selChanges, 1);
    // The new text replaces the old input area and is not added to it, so "ka" becomes "kana". The
    // caret after one unit is at 2 + 1 = 3.
    ASSERT_EQ(carbon::InputMethodUpdate(u"kana", 0, CaretAt(1)), 0);
    EXPECT_EQ(Shown(pane), "abkana");
    EXPECT_EQ(pane->GetSelStart(), 3);
    // Confirming part of it leaves that part as text; the rest stays in the area.
    ASSERT_EQ(carbon::InputMethodUpdate(u"kana", 4, CaretAt(4)), 0);
    EXPECT_EQ(Shown(pane), "abkana");
    // The confirmed length is given in bytes of UTF-16, so 4 means two letters. They become
    // ordinary text, and the area moves up to cover only "na", from 4 to 6.
    EXPECT_EQ(pane->TSMTERecord()->inputStart, 4);
    EXPECT_EQ(pane->TSMTERecord()->inputEnd, 6);
    // A character Mac Roman lacks arrives as "?", an accented one as its byte.
    ASSERT_EQ(carbon::InputMethodUpdate(u"\u304B\u00E9", -1, {}), 0);
    EXPECT_EQ(Shown(pane), "abka?\x8E");
    // A confirmed length of -1 confirms the whole text. The start of -1 then says that no input
    // area is open.
    EXPECT_EQ(pane->TSMTERecord()->inputStart, -1);
    EXPECT_EQ(pane->GetSelStart(), 6);
    // One TextChange for each of the four updates so far, including the one that confirmed letters
    // without altering the visible text.
    EXPECT_EQ(log_.textChanges, 4);
    // The next composition starts over the selection, which it replaces.
    carbon::TESetSelect(0, 2, pane->Record());
    ASSERT_EQ(carbon::InputMethodUpdate(u"Z", -1, {}), 0);
    EXPECT_EQ(Shown(pane), "Zka?\x8E");
    // Typing goes on as before.
    EXPECT_TRUE(pane->HandleKeyPress('!', 0, 0));
    EXPECT_EQ(Shown(pane), "Z!ka?\x8E");
}

TEST_F(TEPaneInline, TheFirstGlueVersionGetsTheKeyboardScriptsFont)
{
    carbon::SetGestaltAnswer(carbon::FourCharCode("tmTV"), 0x100);
    // The record has to be styled, since a plain one has a single font for the whole text.
    TEEditControl* pane = Make("abcd", true);
    pane->SetFocus();
    carbon::TextStyle other;
    other.tsFont = 77;
    // The last two letters get a font of their own, so that a selection across offset 2 spans two
    // fonts.
    carbon::TESetSelect(2, 4, pane->Record());
    carbon::TESetStyle(carbon::doFont, other, false, pane->Record());
    // A selection of two fonts is not continuous: the input takes the script's font.
    carbon::TESetSelect(1, 3, pane->Record());
    ASSERT_EQ(carbon::InputMethodUpdate(u"x", -1, {}), 0);
    EXPECT_EQ(Shown(pane), "axd");
    // The typed letter at offset 1 is checked against the Roman script's font, which shows that it
    // took neither font from the replaced selection by chance of position.
    EXPECT_EQ(carbon::TEStyleAt(1, pane->Record()).tsFont, platform::text::ScriptAppFont(platform::text::kScriptRoman));
    // A later version leaves the font alone.
    carbon::SetGestaltAnswer(carbon::FourCharCode("tmTV"), 0x200);
    // The same pane now follows the new version answer without being made again. The caret is
    // behind the "d" in font 77, so the "y" that lands at offset 3 keeps that font.
    carbon::TESetSelect(3, 3, pane->Record());
    ASSERT_EQ(carbon::InputMethodUpdate(u"y", -1, {}), 0);
    EXPECT_EQ(carbon::TEStyleAt(3, pane->Record()).tsFont, 77);
}

TEST_F(TEPaneInline, PasswordModeTakesNoInlineInput)
{
    TEEditControl* pane = Make("ab");
    pane->SetFocus();
    ASSERT_TRUE(pane->TSMDocumentActive());
    pane->setPasswordMode(true);
    // Switching the mode on takes the document away at once, without waiting for a change of
    // focus; otherwise an input method could write readable text into the record.
    EXPECT_FALSE(pane->TSMDocumentActive());
    EXPECT_EQ(carbon::InputMethodUpdate(u"secret", -1, {}), carbon::kTSMNoSuchDocumentErr);
    EXPECT_EQ(Shown(pane), "\xA5\xA5");
    // Focus coming back in password mode leaves the document off.
    Make("c")->SetFocus();
    // The focus has to leave and come back, so that the check covers the activation done when
    // focus is gained.
    pane->SetFocus();
    EXPECT_FALSE(pane->TSMDocumentActive());
    pane->setPasswordMode(false);
    // Leaving the mode turns the document on again because the pane still has the focus.
    EXPECT_TRUE(pane->TSMDocumentActive());
}

TEST_F(TEPaneInline, AReadOnlyPaneTakesNoInlineInput)
{
    TEEditControl* pane = Make("ab");
    // Set before the focus arrives, so the document must never be turned on; the toggles below
    // cover a change while the pane is focused.
    pane->SetReadOnly(true);
    pane->SetFocus();
    EXPECT_FALSE(pane->TSMDocumentActive());
    EXPECT_EQ(carbon::InputMethodUpdate(u"k", -1, {}), carbon::kTSMNoSuchDocumentErr);
    EXPECT_EQ(Shown(pane), "ab");
    pane->SetReadOnly(false);
    EXPECT_TRUE(pane->TSMDocumentActive());
    pane->SetReadOnly(true);
    EXPECT_FALSE(pane->TSMDocumentActive());
    EXPECT_TRUE(pane->IsReadOnly());
}

TEST_F(TEPaneInline, TheCallbacksRaiseForANilPane)
{
    TEEditControl* pane = Make("ab");
    // The last argument is the refCon that should hold the pane. With 0 there the callback raises
    // an exception instead of using a null pointer.
    EXPECT_EQ(control_test::RaisedBy([&] { MyTSMTEPreUpdateProc(pane->Record(), 0); }), "NilObjectException");
    EXPECT_EQ(control_test::RaisedBy([&] { MyTSMTEPostUpdateProc(pane->Record(), 0, 0, 0, 0, 0, 0); }),
              "NilObjectException");
    log_.Reset();
    // Called directly with a real pane, the pair makes one TextChange and one SelChange even
    // though no text was edited in between.
    MyTSMTEPreUpdateProc(pane->Record(), reinterpret_cast<long>(pane));
    MyTSMTEPostUpdateProc(pane->Record(), 0, 0, 0, 0, 0, reinterpret_cast<long>(pane));
    EXPECT_EQ(log_.textChanges, 1);
    EXPECT_EQ(log_.selChanges, 1);
}

// ---- Menus and actions go to the delegate first

struct MenuLog final : EditControlDelegate {
    // The comma operator records the call first and then returns the answer, so a refused action
    // is logged as well. For the action, the bool becomes the 1 or 0 that the caller sees.
    int EditControlHandleAction(EditControl*, int action) override { return actions.push_back(action), answer; }
    bool EditControlHandleMenuCommand(EditControl*, int command) override { return commands.push_back(command), answer; }
    void EditControlEnableMenuOptions(EditControl*) override { ++enables; }
    std::vector<int> actions, commands;
    int enables = 0;
    bool answer = true;
};

TEST_F(TEPane, ActionsAndMenusReachTheDelegateFirst)
{
    MenuLog menus;
    TEEditControl* pane = Make("x");
    pane->setDelegate(&menus);
    EXPECT_EQ(pane->HandleAction(6), 1);
    EXPECT_TRUE(pane->mEnabled);  // the delegate took it
    EXPECT_TRUE(pane->HandleMenuCommand(3));
    pane->EnableMenuOptions();
    menus.answer = false;
    pane->HandleAction(6);
    EXPECT_FALSE(pane->mEnabled);  // then the pane's own: disable
    // The delegate saw the action both times, also when it declined and the pane then acted by
    // itself.
    EXPECT_EQ(menus.actions, (std::vector<int>{6, 6}));
    EXPECT_EQ(menus.commands, std::vector<int>{3});
    EXPECT_EQ(menus.enables, 1);
}

// ---- Drawing

TEST_F(TEPane, DrawsFrameTextSelectionRingAndTheDisabledLook)
{
    // The flags are cleared before the setup so that an earlier test's appearance state cannot
    // decide which frames are drawn here.
    ResetAppearanceFlags();
    AppearanceSetup();
    TEEditControl* focused = Make("Focused with a selection", false, {12, 12, 36, 232});
    TEEditControl* plain = Make("Unfocused text", false, {48, 12, 72, 232});
    TEEditControl* off = Make("Disabled text", false, {84, 12, 108, 232});
    const RGBColor back{0xFFFF, 0xF8F8, 0xE0E0};
    // Only this pane gets a colour of its own; the focused one keeps the default white, which is
    // checked separately below.
    plain->setBackgroundColor(&back);
    off->mEnabled = 0;
    focused->SetFocus();
    focused->SetSelection(8, 12);
    // Sized for four panes of 24 by 220 with 12 between and around them: 144 + 12 = 156 high and
    // 232 + 12 = 244 wide.
    control_test::Canvas canvas(244, 156);
    for (TEEditControl* p : {focused, plain, off}) p->DrawIntoOffscreen(canvas.g());
    // Without the Appearance Manager: the recessed frame.
    ResetAppearanceFlags();
    TEEditControl* classic = Make("Classic frame", false, {120, 12, 144, 232});
    classic->DrawIntoOffscreen(canvas.g());
    // Written before the pixel checks, so the picture is there to look at when one of them fails.
    ASSERT_TRUE(canvas.WritePNG(control_test::ArtifactPath("tepane-drawing.png")));

    // The rectangle is the pane's bounds inset by 3, which keeps the frame out of the count.
    EXPECT_GT(canvas.Count(0xFFFFFF, {15, 15, 33, 229}), 0);  // the text area erased white
    // The colour is the high byte of each 16-bit component set above. The area holds 18 x 214 =
    // 3852 pixels, so more than 2000 of them means that the text covers only part of the
    // background.
    EXPECT_GT(canvas.Count(0xFFF8E0, {51, 15, 69, 229}), 2000);  // the background colour
    // Ink of the text in each record, grey in the disabled one.
    EXPECT_GT(canvas.Count(0x000000, {48, 15, 72, 229}, 80), 20);
    // Having no near-black pixels is only half of the check, as an empty pane would pass it too;
    // the grey count below shows that the text was drawn.
    EXPECT_EQ(canvas.Count(0x000000, {87, 15, 105, 229}, 60), 0);
    EXPECT_GT(canvas.Count(0x888888, {87, 15, 105, 229}, 40), 10);
    // The focus ring outside the focused pane only.
    EXPECT_NE(canvas.At(10, 24), 0xFFFFFFu);
    // The same column beside the unfocused pane must look like the canvas further out at 6, so no
    // ring was drawn there.
    EXPECT_EQ(canvas.At(10, 60), canvas.At(6, 60));
    // The classic frame: black outline at the bounds.
    EXPECT_EQ(canvas.At(12, 130), 0x000000u);
}

} // namespace

namespace {

TEST_F(TEPane, DrawingIntoAnOffscreenFollowsItsOrigin)
{
    TEEditControl* pane = Make("Moved", false, {40, 60, 64, 160});
    control_test::Canvas canvas(120, 40);
    // The pane keeps its window coordinates when drawing, so the canvas origin moves to its left
    // and top, 60 and 40, and the frame's corner falls on pixel 0,0.
    canvas.g()->SetOrigin(60, 40);  // the pane's top-left at the image's
    pane->DrawIntoOffscreen(canvas.g());
    const Rect ink = canvas.InkBounds();
    EXPECT_EQ(ink.left, 0);  // the frame at the pane's bounds
    EXPECT_EQ(ink.top, 0);
    // The pane is 100 wide and 24 high; one pixel more is allowed at the right and bottom.
    EXPECT_LE(ink.right, 101);
    EXPECT_LE(ink.bottom, 25);
    EXPECT_EQ(pane->Record()->viewRect, (carbon::QDRect{43, 63, 61, 157}));  // the record is where it was
}

// A delegate that closes the pane from its callback: the pane answers as
// handled and touches nothing more.
struct Closer final : EditControlDelegate {
    // Closes the pane and still answers false, which asks the pane to go on with the key. The pane
    // therefore has to check that it still exists after the callback.
    bool EditControlHandleKeyPress(EditControl* pane, unsigned char, unsigned char, short) override
    {
        if (closeOnKey) pane->Close();
        return false;
    }
    using EditControlDelegate::EditControlHandleKeyPress;
    bool EditControlTextChanging(EditControl* pane, long, long, long, const string&, bool) override
    {
        if (closeOnChange) pane->Close();
        return false;
    }
    // This one comes after the text has already changed, so the pane is closed between its
    // TextChange and the SelChange that would follow.
    void EditControlTextChange(EditControl* pane) override
    {
        if (closeOnTextChange) pane->Close();
    }
    bool EditControlHandleMouseDown(EditControl* pane, int, int) override
    {
        if (closeOnMouse) pane->Close();
        return false;
    }
    bool closeOnKey = false, closeOnChange = false, closeOnTextChange = false, closeOnMouse = false;
};

TEST_F(TEPane, ADelegateThatClosesThePaneEndsTheKeyOrClick)
{
    // One callback closes the pane in each round: 0 the key, 1 the offered change, 2 the change
    // report, 3 the mouse-down.
    for (int which = 0; which < 4; ++which) {
        Closer closer;
        closer.closeOnKey = which == 0;
        closer.closeOnChange = which == 1;
        closer.closeOnTextChange = which == 2;
        closer.closeOnMouse = which == 3;
        // Not made through Make and not put into panes_, since the delegate closes it and TearDown
        // would close it again.
        auto* pane = new TEEditControl(0, &closer, Win(), 0, {20, 20, 42, 220}, 1, FontStructure{});
        pane->SetText(string("abc"));  // TextChange here only closes in case 2, which is what follows
        if (which == 2) continue;      // closed by SetText's TextChange
        if (which == 3) {
            EXPECT_TRUE(pane->HandleClick(30, 30, 0));
        } else {
            // The answer is true although the delegate said false: the pane is gone, and the key
            // must not be handed on as unhandled.
            EXPECT_TRUE(pane->HandleKeyPress('x', 0, 0)) << which;
        }
        // The pane is gone: nothing more to close.
    }
    // TextChange closing it after a typed key.
    Closer late;
    auto* pane = new TEEditControl(0, nullptr, Win(), 0, {20, 20, 42, 220}, 1, FontStructure{});
    // Attached after construction and with no SetText, so the typed key is the first thing that
    // can reach the closing callback.
    pane->setDelegate(&late);
    late.closeOnTextChange = true;
    // Here the key passes the first two callbacks, is typed, and only then is the pane closed by
    // the report; the answer must still be true.
    EXPECT_TRUE(pane->HandleKeyPress('y', 0, 0));
}

TEST_F(TEPane, PasteTheDelegateAppliesChangesNothingHere)
{
    TEEditControl* pane = Make("abc");
    appkit::PutScrapFlavor(appkit::kScrapFlavorText, "zz");
    log_.takeChanges = true;
    carbon::TESetSelect(1, 2, pane->Record());
    pane->EditPaste();
    EXPECT_EQ(Shown(pane), "abc");
    EXPECT_EQ(log_.changing, std::vector<std::string>{"1,1,1:zz"});
    // The pane reports no TextChange for a change it did not make itself; the delegate that
    // applied it already knows.
    EXPECT_EQ(log_.textChanges, 0);
    // An empty scrap is not offered and pastes nothing.
    appkit::ClearCurrentScrap();
    log_.changing.clear();
    pane->EditPaste();
    // The takeChanges switch is still on, so the unchanged text alone would prove little; the
    // empty log shows that the delegate was not asked.
    EXPECT_TRUE(log_.changing.empty());
    EXPECT_EQ(Shown(pane), "abc");
}

} // namespace
