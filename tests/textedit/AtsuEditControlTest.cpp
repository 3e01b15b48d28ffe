// The edit pane over the text engine: change events once per action,
// commits on Tab and Return, the keys it refuses, typed changes taken over
// by the delegate (a Mask), the engine's own read-only and limit checks,
// scroll-bar scaling, tabbing in, clicks and drags, and secure input kept
// balanced while a password pane holds the focus.
#include "AtsuPaneSupport.h"

#include "app/EventFocus.h"
#include "core/util/Assert.h"
#include "platform/carbon/TextServices.h"

namespace atsupane {
namespace {

namespace carbon = platform::carbon;

constexpr int kCommand = 0x100;
constexpr int kReturnKey = 36, kTabKey = 48, kEnterKey = 76, kEscapeKey = 53, kLeftKey = 123, kRightKey = 124;

TEST_F(PaneTest, EachTypedCharacterReportsTextAndSelectionOnce)
{
    AtsuEditControl* pane = MakePane();
    ASSERT_TRUE(Type(pane, u'a'));
    EXPECT_EQ(recorder_.textChanges, 1);
    EXPECT_EQ(recorder_.selChanges, 1);
    ASSERT_TRUE(Type(pane, u'\u00E9'));  // beyond ASCII: the Unicode path
    EXPECT_EQ(recorder_.textChanges, 2);
    EXPECT_EQ(recorder_.selChanges, 2);
    EXPECT_EQ(Text(pane), "a\xC3\xA9");
    // An arrow moves the caret: a selection change alone.
    ASSERT_TRUE(pane->HandleKeyPress(28, kLeftKey, 0));
    EXPECT_EQ(recorder_.textChanges, 2);
    EXPECT_EQ(recorder_.selChanges, 3);
    // The pumped queue reaches only the focused pane; key code 0 with DEL is forward delete.
    EXPECT_FALSE(HandlePumpedUnicodeEvent(u'x', 0, 0));
    SetFocusPane(pane);
    ASSERT_EQ(AtsuEditControl::FocusedPane(), pane);
    EXPECT_TRUE(HandlePumpedUnicodeEvent(127, 0, 0));
    EXPECT_EQ(Text(pane), "a");
    SetFocusPane(nullptr);
    EXPECT_EQ(AtsuEditControl::FocusedPane(), nullptr);
}

TEST_F(PaneTest, KeysThePaneRefusesAndTheCommitsOfTabAndReturn)
{
    struct Case {
        const char* what;
        bool multiline, acceptTabs;
        unsigned char key, keyCode;
        int modifiers;
        bool handled, commits;
        const char* text;
    };
    const Case cases[] = {
        {"command-letter", false, false, 'v', 9, kCommand, false, false, "ab"},
        {"command-arrow", false, false, 28, kLeftKey, kCommand, true, false, "ab"},
        {"enter", true, false, 3, kEnterKey, 0, false, false, "ab"},
        {"escape", true, false, 27, kEscapeKey, 0, false, false, "ab"},
        {"control alone", true, false, 0, 59, 0, false, false, "ab"},
        {"return single-line", false, false, 13, kReturnKey, 0, false, true, "ab"},
        {"return multi-line", true, false, 13, kReturnKey, 0, true, false, "ab\r"},
        {"tab", false, false, 9, kTabKey, 0, false, true, "ab"},
        {"tab accepted", false, true, 9, kTabKey, 0, true, false, "ab\t"},
    };
    for (const Case& c : cases) {
        AtsuEditControl* pane = MakePane();
        pane->setMultiline(c.multiline);
        pane->setAcceptTabs(c.acceptTabs);
        Type(pane, u'a');
        Type(pane, u'b');
        recorder_.Reset();
        EXPECT_EQ(pane->HandleKeyPress(c.key, c.keyCode, short(c.modifiers)), c.handled) << c.what;
        EXPECT_EQ(recorder_.commits, c.commits ? 1 : 0) << c.what;
        EXPECT_EQ(Text(pane), c.text) << c.what;
        // A commit is made once per run of changes.
        recorder_.Reset();
        pane->CommitChange();
        EXPECT_EQ(recorder_.commits, c.commits ? 0 : 1) << c.what;
        pane->Close();
    }
}

TEST_F(PaneTest, ADelegateThatMakesTheChangeItselfStopsTheEngine)
{
    AtsuEditControl* pane = MakePane();
    // As a masked field's router does: the change is applied to the pane,
    // upper-cased, and the engine is told not to make its own.
    recorder_.onChanging = [](EditControl* p, long, long, long, const string& text) {
        std::string upper = text.CString();
        for (char& ch : upper) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        p->SetSelText(string(upper.c_str()));
        return true;
    };
    ASSERT_TRUE(Type(pane, u'q'));
    EXPECT_EQ(Text(pane), "Q");
    ASSERT_EQ(recorder_.changing.size(), 1u);
    EXPECT_EQ(recorder_.changing[0], "q");

    // Any other answer lets the engine's read-only and limit checks decide.
    recorder_.onChanging = nullptr;
    pane->setLimitText(3);
    Type(pane, u'r');
    Type(pane, u's');
    Type(pane, u't');
    EXPECT_EQ(Text(pane), "Qrs");
    pane->setLimitText(0);
    pane->SetReadOnly(true);
    Type(pane, u'u');
    EXPECT_EQ(Text(pane), "Qrs");
    // Programmatic changes do not ask.
    recorder_.changing.clear();
    pane->SetText(string("plain"));
    EXPECT_TRUE(recorder_.changing.empty());
    EXPECT_EQ(Text(pane), "plain");
}

TEST_F(PaneTest, AKeyTheDelegateTakesStillReportsChanges)
{
    AtsuEditControl* pane = MakePane();
    Type(pane, u'a');
    recorder_.Reset();
    recorder_.takeKeys = true;
    EXPECT_TRUE(pane->HandleKeyPress('b', 11, 0));
    EXPECT_EQ(Text(pane), "a");
    EXPECT_EQ(recorder_.textChanges, 0);
}

TEST_F(PaneTest, ALongTextScalesTheVerticalScrollBar)
{
    AtsuEditControl* pane = MakePane(true, true, true, false);
    ASSERT_TRUE(pane->mVScroller);
    pane->setMultiline(true);
    std::string lines;
    for (int i = 0; i < 700; ++i) lines += "line " + std::to_string(i) + "\r";
    pane->SetText(string(lines.c_str()));
    pane->AdjustScrollbar();
    int32_t m = pane->GetMaxScrollPosition(false);
    ASSERT_GT(m, 8192);
    int32_t scale = 1;
    while (m > 4096) m /= 2, scale *= 2;
    EXPECT_EQ(pane->mVScale, scale);
    EXPECT_EQ(pane->mVScroller->GetMaximum(), m);
    EXPECT_EQ(pane->mVScroller->GetLineStep(), std::max(1, 12 / scale));
    pane->ScrollerValueChanged(pane->mVScroller, 0, 100);
    EXPECT_EQ(pane->mScrollV, 100 * scale);
    // While adjusting, the bar's reports are ignored.
    pane->mAdjusting = 1;
    pane->ScrollerValueChanged(pane->mVScroller, 100, 5);
    EXPECT_EQ(pane->mScrollV, 100 * scale);
    pane->mAdjusting = 0;
    // A short text: no range.
    pane->SetText(string("short"));
    pane->AdjustScrollbar();
    EXPECT_EQ(pane->mVScroller->GetMaximum(), 0);
}

TEST_F(PaneTest, ScrollBarsTakeTheirPlacesAndTheContentShrinks)
{
    AtsuEditControl* pane = MakePane(true, true, true, true);
    ASSERT_TRUE(pane->mVScroller && pane->mHScroller);
    EXPECT_EQ(Str(pane->mVScroller->mBounds), "11,294,94,310");
    EXPECT_EQ(Str(pane->mHScroller->mBounds), "94,10,110,295");
    Rect c;
    pane->GetContentRect(&c, false);
    EXPECT_EQ(Str(c), "11,11,93,293");
    pane->GetContentRect(&c, true);
    EXPECT_EQ(Str(c), "11,11,109,309");
    EXPECT_EQ(Str(pane->AtsuEdit::mBounds), "11,11,94,294");
    Rect outer;
    ASSERT_TRUE(pane->UpdateBounds(&outer));
    EXPECT_EQ(Str(outer), "7,7,113,313");
    pane->MovePane(Rect{20, 20, 140, 320}, false);
    EXPECT_EQ(Str(pane->mVScroller->mBounds), "21,304,125,320");
    EXPECT_EQ(Str(pane->AtsuEdit::mBounds), "21,21,124,304");
}

TEST_F(PaneTest, TabbingInSelectsAllOfASingleLinePaneOnly)
{
    AtsuEditControl* single = MakePane();
    single->SetText(string("abc"));
    single->TabbedInto();
    EXPECT_EQ(single->GetSelLength(), 3);
    single->SetSelection(1, 1);
    recorder_.tabbedInto = true;
    single->TabbedInto();
    EXPECT_EQ(single->GetSelLength(), 0);
    recorder_.tabbedInto = false;
    AtsuEditControl* multi = MakePane();
    multi->setMultiline(true);
    multi->SetText(string("abc"));
    multi->TabbedInto();
    EXPECT_EQ(multi->GetSelLength(), 0);
}

TEST_F(PaneTest, ClicksDragsAndTheContextualClick)
{
    AtsuEditControl* pane = MakePane();
    pane->SetText(string("hello world"));
    int x = 0, y = 0;
    pane->GetCharXY(5, &x, &y);
    const int left = pane->AtsuEdit::mBounds.left, top = pane->AtsuEdit::mBounds.top;
    // A click puts the caret and gives the pane the focus.
    EXPECT_TRUE(pane->HandleClick(left + x, top + 6, 0));
    EXPECT_EQ(pane->GetSelStart(), 5);
    EXPECT_EQ(GetFocusPane(false), pane);
    // A drag event at the click point itself is ignored; elsewhere it selects.
    const int before = recorder_.selChanges;
    pane->HandleMouseDrag(left + x, top + 6);
    EXPECT_EQ(recorder_.selChanges, before);
    int x2 = 0;
    pane->GetCharXY(9, &x2, nullptr);
    pane->HandleMouseDrag(left + x2, top + 6);
    EXPECT_EQ(pane->GetSelLength(), 4);
    EXPECT_EQ(recorder_.selChanges, before + 1);
    // A contextual click handled by the engine still answers false, and keeps the selection.
    EXPECT_FALSE(pane->HandleClick(left + x, top + 6, 0x1000));
    EXPECT_EQ(pane->GetSelLength(), 4);
    // A disabled pane takes no click.
    pane->EnablePane(false, false);
    EXPECT_FALSE(pane->HandleClick(left + x, top + 6, 0));
    SetFocusPane(nullptr);
}

TEST_F(PaneTest, SecureInputIsOnExactlyWhileAFocusedPasswordPane)
{
    const int32_t base = carbon::SecureEventInputCount();
    AtsuEditControl* password = MakePane();
    AtsuEditControl* other = MakePane();
    password->setPasswordMode(true);
    EXPECT_EQ(carbon::SecureEventInputCount(), base);
    SetFocusPane(password);
    EXPECT_EQ(carbon::SecureEventInputCount(), base + 1);
    SetFocusPane(other);  // tabbing away
    EXPECT_EQ(carbon::SecureEventInputCount(), base);
    SetFocusPane(password);
    password->setPasswordMode(false);  // switched off while focused
    EXPECT_EQ(carbon::SecureEventInputCount(), base);
    password->setPasswordMode(false);
    EXPECT_EQ(carbon::SecureEventInputCount(), base);
    password->setPasswordMode(true);
    EXPECT_EQ(carbon::SecureEventInputCount(), base + 1);
    password->EnablePane(false, false);  // disabling turns it off
    EXPECT_EQ(carbon::SecureEventInputCount(), base);
    password->EnablePane(true, false);  // and enabling the focused pane on again
    EXPECT_EQ(carbon::SecureEventInputCount(), base + 1);
    password->EnablePane(false, false);
    SetFocusPane(nullptr);  // losing the focus after that takes nothing more off
    EXPECT_EQ(carbon::SecureEventInputCount(), base);
    // Another holder's turn stays while this pane comes and goes.
    carbon::EnableSecureEventInput();
    password->EnablePane(true, false);
    SetFocusPane(password);
    password->Close();
    EXPECT_EQ(carbon::SecureEventInputCount(), base + 1);
    carbon::DisableSecureEventInput();
    EXPECT_EQ(carbon::SecureEventInputCount(), base);
    // Focus and loss were reported, and losing it committed.
    EXPECT_GE(recorder_.gained, 2);
    EXPECT_GE(recorder_.lost, 1);
}

TEST_F(PaneTest, LosingTheFocusCommitsTypedChanges)
{
    AtsuEditControl* pane = MakePane();
    SetFocusPane(pane);
    Type(pane, u'z');
    EXPECT_EQ(recorder_.commits, 0);
    SetFocusPane(nullptr);
    EXPECT_EQ(recorder_.commits, 1);
    EXPECT_EQ(recorder_.lost, 1);
}

TEST_F(PaneTest, AnAssertionForANilRectangle)
{
    AtsuEditControl* pane = MakePane();
    struct Quiet final : AssertDelegate {
        bool AssertFired(const char*, long, const char* condition, const char*) override
        {
            conditions.push_back(condition ? condition : "");
            return true;
        }
        std::vector<std::string> conditions;
    } quiet;
    AssertDelegate* previous = GetCurrentAssertDelegate();
    InstallAssertDelegate(&quiet);
    pane->GetContentRect(nullptr, false);
    pane->setTextColor(nullptr);
    pane->getSelectionTextColor(nullptr);
    InstallAssertDelegate(previous);
    EXPECT_EQ(quiet.conditions.size(), 3u);
}

} // namespace
} // namespace atsupane
