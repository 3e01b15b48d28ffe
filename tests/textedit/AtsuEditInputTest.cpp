// The text engine's keys and mouse: deletions, arrows with their
// modifiers, the text limit and the change check, the scroll keys, and
// clicks counted into word and line selections with the anchor flipping.
#include <gtest/gtest.h>

#include "AtsuTestSupport.h"
#include "platform/carbon/Clock.h"
#include "platform/carbon/SysBeep.h"
#include "textedit/atsuedit/AtsuEdit.h"

using atsutest::Insert;
using atsutest::TextOf;

namespace {

// The modifiers are bits that can be joined with |. The keys are Mac virtual key codes, which
// HandleKey takes beside the character.
constexpr int kCommand = 0x100, kShift = 0x200, kOption = 0x800;
constexpr int kBackspace = 51, kForwardDelete = 117, kLeft = 123, kRight = 124, kDown = 125, kUp = 126;
constexpr int kHome = 115, kEnd = 119, kPageUp = 116, kPageDown = 121;

// The view is 60 high, which the scrolling test relies on as the size of a page. The caret is put
// back to 0 after the text goes in, so each test starts from the same place.
struct Engine : AtsuEdit {
    explicit Engine(const std::u16string& text = u"", int width = 300)
    {
        atsutest::UseEngineFonts();
        SetBounds({0, 0, 60, width});
        SetWrapWidth(kWrapToBounds);
        Insert(*this, text);
        SetSelection(0, 0);
    }
    bool refuse = false;
    int asked = 0;
    bool contextClick = false;
    bool IsChangeAllowed(uint32_t s, uint32_t l, uint32_t p, const string& t, bool f) override
    {
        // Counted before the answer is worked out, so refused changes count too. Filling the
        // engine in the constructor does not come through here, or the exact count of two in the
        // limit test would not hold.
        ++asked;
        return !refuse && AtsuEdit::IsChangeAllowed(s, l, p, t, f);
    }
    bool IsContextualMenuClick() override { return contextClick; }
    // A point inside the character at offset (text-area coordinates).
    std::pair<int, int> PointOf(uint32_t offset)
    {
        int x = 0, y = 0;
        GetCharXY(offset, &x, &y);
        // Two pixels right of the character's leading edge and three above its line's origin, so
        // that the point hits this character and not the one before it.
        return {x + 2, y - 3};
    }
    void Click(uint32_t offset, int modifiers = 0)
    {
        auto [x, y] = PointOf(offset);
        HandleClick(x, y, modifiers);
    }
};

} // namespace

TEST(AtsuEditInput, DeletionKeys)
{
    // A key with nothing to delete, such as backspace at 0, is still handled and leaves the text
    // alone. With Option a word goes: backspace at 7 in "foo bar" takes 4 to 7 and keeps the
    // space, and forward delete at 0 takes 0 to 3.
    struct Case {
        const char16_t* text;
        uint32_t selStart, selEnd;
        int key, modifiers;
        const char16_t* after;
        uint32_t caret;
    } cases[] = {
        {u"abc", 2, 2, kBackspace, 0, u"ac", 1},
        {u"abc", 0, 0, kBackspace, 0, u"abc", 0},
        {u"abc", 3, 3, kForwardDelete, 0, u"abc", 3},
        {u"abc", 1, 1, kForwardDelete, 0, u"ac", 1},
        {u"abc", 1, 2, kBackspace, 0, u"ac", 1},
        {u"abc", 0, 3, kForwardDelete, 0, u"", 0},
        {u"foo bar", 7, 7, kBackspace, kOption, u"foo ", 4},
        {u"foo bar", 0, 0, kForwardDelete, kOption, u" bar", 0},
        {u"a\U0001F600", 3, 3, kBackspace, 0, u"a\xD83D", 2},  // one UTF-16 unit
    };
    for (const Case& c : cases) {
        // Narrowing the units garbles non-ASCII text, which matters only to the label in a failure
        // message.
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        Engine e(c.text);
        e.SetSelection(c.selStart, c.selEnd);
        // The character is 8 for forward delete as well, so it is the key code that decides the
        // direction.
        EXPECT_TRUE(e.HandleKey(8, c.key, c.modifiers));
        EXPECT_EQ(TextOf(e), c.after);
        EXPECT_EQ(e.mSelStart, c.caret);
        EXPECT_EQ(e.mSelEnd, c.caret);
    }
}

TEST(AtsuEditInput, EditingKeysInAReadOnlyEngineAreNotHandled)
{
    Engine e(u"abc");
    e.mReadOnly = true;
    e.SetSelection(2, 2);
    // False tells the caller that the key was not used. Moving the caret changes no text, so the
    // left arrow further down is still handled and takes it from 2 to 1.
    EXPECT_FALSE(e.HandleKey(8, kBackspace, 0));
    EXPECT_FALSE(e.HandleKey(127, kForwardDelete, 0));
    EXPECT_FALSE(e.HandleKey('x', 7, 0));
    EXPECT_FALSE(e.HandleUnicodeInput(u'y', 0, 0));
    EXPECT_TRUE(e.HandleKey(0, kLeft, 0));
    EXPECT_EQ(TextOf(e), u"abc");
    EXPECT_EQ(e.mSelStart, 1u);
}

TEST(AtsuEditInput, TypingHonoursTheLimitAndTheChangeCheck)
{
    Engine e(u"abcde");
    e.SetMaxLength(5);
    e.SetSelection(5, 5);
    // The count keeps running across tests, so only the difference from this value means anything.
    uint32_t beeps = platform::carbon::BeepCount();
    // At the limit a key still counts as handled; it beeps and inserts nothing.
    EXPECT_TRUE(e.HandleKey('f', 3, 0));
    EXPECT_TRUE(e.HandleUnicodeInput(u'g', 0, 0));
    EXPECT_EQ(platform::carbon::BeepCount(), beeps + 2);
    EXPECT_EQ(TextOf(e), u"abcde");
    // Replacing the one selected unit keeps the length at 5 - 1 + 1 = 5, which is within the
    // limit, so there is no further beep.
    e.SetSelection(1, 2);
    EXPECT_TRUE(e.HandleUnicodeInput(u'\u00E9', 0, 0));
    EXPECT_EQ(TextOf(e), u"a\u00E9cde");
    EXPECT_EQ(platform::carbon::BeepCount(), beeps + 2);

    Engine refusing(u"xy");
    refusing.refuse = true;
    refusing.SetSelection(2, 2);
    EXPECT_TRUE(refusing.HandleKey('z', 6, 0));
    EXPECT_TRUE(refusing.HandleKey(8, kBackspace, 0));
    EXPECT_EQ(TextOf(refusing), u"xy");
    // One question for the typed character and one for the deletion: both kinds of change go
    // through the check.
    EXPECT_EQ(refusing.asked, 2);
    // During inline input typed units are not checked.
    refusing.mInlineActive = true;
    EXPECT_TRUE(refusing.HandleUnicodeInput(u'q', 0, 0));
    EXPECT_EQ(TextOf(refusing), u"xyq");
    EXPECT_EQ(refusing.asked, 2);
}

TEST(AtsuEditInput, TypedByteTakesTheSelectionEncoding)
{
    Engine e(u"ab");
    e.SetSelection(2, 2);
    e.mSelTextEncoding = 0;  // MacRoman
    // The byte is converted by the encoding of the selection: 0x8E is é in MacRoman and becomes
    // the single unit U+00E9.
    EXPECT_TRUE(e.HandleKey(0x8E, 14, 0));
    EXPECT_EQ(TextOf(e), u"ab\u00E9");
}

TEST(AtsuEditInput, ArrowsByClusterWordAndLine)
{
    // In "ab\rcd" the terminator is at 2, the second line starts at 3 and the text ends at 5.
    // Command with up or down goes to the ends of the text, Command with left to the start of the
    // line. Down on the last line goes to the end of the text, here from 4 to 5. A key that cannot
    // move the caret is still handled.
    struct Case {
        const char16_t* text;
        uint32_t selStart, selEnd;
        int key, modifiers;
        uint32_t start, end;
    } cases[] = {
        {u"foo bar", 0, 0, kRight, kOption, 3, 3},
        {u"foo bar", 7, 7, kLeft, kOption, 4, 4},
        {u"foo bar", 0, 0, kLeft, 0, 0, 0},
        {u"foo bar", 7, 7, kRight, 0, 7, 7},
        {u"e\u0301x", 0, 0, kRight, 0, 2, 2},        // a combining mark moves with its base
        {u"\U0001F600x", 2, 2, kLeft, 0, 0, 0},      // a surrogate pair is one step
        {u"foo bar", 2, 5, kLeft, 0, 2, 2},          // a selection collapses to its start
        {u"foo bar", 2, 5, kDown, 0, 5, 5},          // or its end
        {u"foo bar", 3, 3, kRight, kShift, 3, 4},
        {u"foo bar", 3, 3, kLeft, kShift | kOption, 0, 3},
        {u"ab\rcd", 4, 4, kUp, kCommand, 0, 0},
        {u"ab\rcd", 1, 1, kDown, kCommand, 5, 5},
        {u"ab\rcd", 3, 3, kLeft, 0, 2, 2},           // back over the terminator
        {u"ab\rcd", 4, 4, kLeft, kCommand, 3, 3},
        {u"ab\rcd", 0, 0, kUp, 0, 0, 0},
        {u"ab\rcd", 4, 4, kDown, 0, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " at " << c.selStart);
        Engine e(c.text);
        e.SetSelection(c.selStart, c.selEnd);
        // Up and down aim for the ideal column, so it has to be taken from the caret that was just
        // set before the key is sent.
        e.UpdateIdealCaretPos();
        EXPECT_TRUE(e.HandleKey(0, c.key, c.modifiers));
        EXPECT_EQ(e.mSelStart, c.start);
        EXPECT_EQ(e.mSelEnd, c.end);
    }
}

TEST(AtsuEditInput, CommandRightOnAWrappedLineStopsBeforeTheNextLine)
{
    Engine e(u"one two three four five six seven eight nine ten", 80);
    ASSERT_GT(e.GetLineCount(), 2);
    uint32_t second = e.GetCharPosAtLineNum(1);
    e.SetSelection(0, 0);
    e.HandleKey(0, kRight, kCommand);
    // The offset where the second line starts is also where the first one ends, and a caret there
    // belongs to the second line. Stopping one unit earlier, before the space at the break, keeps
    // it on the first.
    EXPECT_EQ(e.mSelStart, second - 1);
    e.SetSelection(second + 2, second + 2);
    e.HandleKey(0, kLeft, kCommand);
    EXPECT_EQ(e.mSelStart, second);
    // From a line's start the line before is the one that holds q - 1.
    e.HandleKey(0, kLeft, kCommand);
    EXPECT_EQ(e.mSelStart, 0u);
}

TEST(AtsuEditInput, UpAndDownKeepTheIdealColumnAcrossShortLines)
{
    Engine e(u"a long first line\rab\ranother long line");
    // Offset 10 is inside "first". The first line ends at 17, "ab" takes 18 to 20 and the third
    // line starts at 21.
    uint32_t start = 10;
    e.SetSelection(start, start);
    e.UpdateIdealCaretPos();
    int16_t ideal = e.mIdealCaretX;
    e.HandleKey(0, kDown, 0);
    EXPECT_EQ(e.mSelStart, 20u);  // the end of "ab"
    // The caret had to stop short at the end of "ab", but the column it aims for must not shrink
    // with it, or the next step down would land near the left edge.
    EXPECT_EQ(e.mIdealCaretX, ideal);
    e.HandleKey(0, kDown, 0);
    int x = 0;
    e.GetCharXY(e.mSelStart, &x, nullptr);
    // The caret can only stand between characters, so it may miss the ideal column by part of a
    // character's width.
    EXPECT_NEAR(x, ideal, 8);
    EXPECT_GT(e.mSelStart, 25u);
}

TEST(AtsuEditInput, ScrollKeysMoveTheViewNotTheCaret)
{
    std::u16string text;
    for (int i = 0; i < 30; ++i) text += u"line\r";
    Engine e(text);
    e.SetSelection(7, 7);
    int32_t max = e.GetMaxScrollPosition(false);
    ASSERT_GT(max, 60);
    // A page is the height of the view, 60, so the scroll goes 60, 120 and back to 60. End and
    // Home go to the limits, and Page Up at 0 stays there.
    struct Step {
        int key;
        int32_t scroll;
    } steps[] = {{kPageDown, 60}, {kPageDown, 120}, {kPageUp, 60}, {kEnd, max}, {kHome, 0}, {kPageUp, 0}};
    for (const Step& s : steps) {
        // Shift is held for each key to show that it does not extend the selection here, as it
        // does with the arrows.
        EXPECT_TRUE(e.HandleKey(0, s.key, kShift));
        EXPECT_EQ(e.mScrollV, std::min(s.scroll, max));
        EXPECT_EQ(e.mSelStart, 7u);
        EXPECT_EQ(e.mSelEnd, 7u);
    }
}

TEST(AtsuEditInput, ClicksCountIntoWordAndLineSelections)
{
    Engine e(u"hello world\rnext line");
    e.mFocused = false;
    e.mMultiline = false;  // no drags from the selection
    // The clicks follow one another at once on the same character, so the count goes up: first the
    // caret at 7, then the word "world" from 6 to 11, then the whole line.
    e.Click(7);
    EXPECT_EQ(e.mSelStart, 7u);
    EXPECT_EQ(e.mClickCount, 1);
    e.Click(7);
    EXPECT_EQ(e.mClickCount, 2);
    EXPECT_EQ(e.mSelStart, 6u);
    EXPECT_EQ(e.mSelEnd, 11u);
    e.Click(7);
    EXPECT_EQ(e.mClickCount, 3);
    EXPECT_EQ(e.mSelStart, 0u);
    EXPECT_EQ(e.mSelEnd, 12u);  // the line with its terminator
    // A click outside the selection starts counting again.
    e.Click(15);
    // Offset 15 is outside the selected 0 to 12, so the count restarts although hardly any time
    // has passed.
    EXPECT_EQ(e.mClickCount, 1);
    EXPECT_EQ(e.mSelStart, 15u);
}

TEST(AtsuEditInput, ShiftClickBeforeTheAnchorFlipsTheMovingEnd)
{
    Engine e(u"abcdefghij");
    e.mMultiline = false;
    e.Click(3);
    e.mLastClick -= 1000;  // not a double click
    // The anchor stays at 3 throughout. A click at 7 selects 3 to 7 with the end moving; a click
    // at 1 gives up 3 to 7 and selects 1 to 3 with the start moving; the drag to 9 selects 3 to 9
    // and the end moves again.
    e.Click(7, kShift);
    EXPECT_EQ(e.mSelStart, 3u);
    EXPECT_EQ(e.mSelEnd, 7u);
    EXPECT_FALSE(e.mActiveAtStart);
    e.mLastClick -= 1000;
    e.Click(1, kShift);
    EXPECT_EQ(e.mSelStart, 1u);
    EXPECT_EQ(e.mSelEnd, 3u);
    EXPECT_TRUE(e.mActiveAtStart);
    // Dragging to the moving end changes nothing; past the anchor it flips back.
    auto [x1, y1] = e.PointOf(1);
    // False says that the drag left the selection as it was.
    EXPECT_FALSE(e.HandleDrag(x1, y1, 0));
    auto [x9, y9] = e.PointOf(9);
    EXPECT_TRUE(e.HandleDrag(x9, y9, 0));
    EXPECT_EQ(e.mSelStart, 3u);
    EXPECT_EQ(e.mSelEnd, 9u);
    EXPECT_FALSE(e.mActiveAtStart);
}

TEST(AtsuEditInput, AContextualMenuClickLeavesTheSelection)
{
    Engine e(u"abcdefghij");
    e.mMultiline = false;
    e.SetSelection(2, 4);
    e.contextClick = true;
    // Offset 8 is outside the selection, where a plain click would have moved the caret.
    e.Click(8);
    EXPECT_EQ(e.mSelStart, 2u);
    EXPECT_EQ(e.mSelEnd, 4u);
}
