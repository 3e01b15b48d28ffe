// The text engine drawn: aligned paragraphs with mixed styles, a
// selection, the caret, password bullets and print blocks, written as
// PNGs (atsui-*.png in the test output folder) and checked by pixels.
#include <gtest/gtest.h>

#include "AtsuTestSupport.h"
#include "StyledTextTestSupport.h"
#include "textedit/atsuedit/AtsuEdit.h"

using namespace platform::atsui;
using atsutest::Canvas;
using atsutest::Insert;

namespace {

// Every paragraph wraps to the bounds, so the rect handed in decides both where lines break and
// where the right edge for alignment lies. The rect goes top, left, bottom, right.
struct Engine : AtsuEdit {
    Engine(Canvas& canvas, AtsuRect bounds)
    {
        atsutest::UseEngineFonts();
        SetPort(canvas.cr, 400, 300);
        SetBounds(bounds);
        SetWrapWidth(kWrapToBounds);
    }
};

} // namespace

TEST(AtsuEditDraw, AlignedParagraphsWithMixedStylesSelectionAndCaret)
{
    Canvas canvas(400, 200);
    Engine e(canvas, {10, 10, 190, 390});
    e.mFrame = true;
    Insert(e, u"Left aligned with bold and red words.\rCentred text line\rRight aligned\rlast");
    // Offsets count UTF-16 units from the start of the text: 18 to 22 is "bold", 27 to 30 is
    // "red", and 38 to 45 is "Centred", the first word after the terminator at 37.
    e.SetBoolAttribute(AtsuEdit::kBold, AtsuEdit::kOn, 18, 22);
    e.SetTextColor({0xFFFF, 0, 0}, 27, 30);
    e.SetIntAttribute(AtsuEdit::kSize, 18, 38, 45);
    // An empty range is enough to align a paragraph: offset 40 lies in the second one (38 to 55)
    // and 60 in the third (56 to 69).
    e.SetAlignment(AtsuEdit::kCentre, 40, 40);
    e.SetAlignment(AtsuEdit::kRight, 60, 60);
    e.mActive = e.mFocused = true;
    e.SetSelection(5, 12);
    e.Draw();
    e.SetSelection(70, 70);
    e.DrawCaret(70);
    canvas.WritePNG("atsui-paragraphs.png");
    EXPECT_EQ(e.GetAlignment(40, 40), AtsuEdit::kCentre);
    EXPECT_EQ(e.GetAlignment(60, 60), AtsuEdit::kRight);
    // The right-aligned line ends near the right edge; the left one starts at the left.
    int top2 = e.GetLineOrigin(2).v + 10;
    // Adding 10, the top of the bounds, turned the line's origin into a canvas row. The columns
    // stop at 388, just inside the right bound of 390.
    EXPECT_GT(canvas.DarkPixels(300, top2 - 12, 388, top2 + 3), 0);
    EXPECT_EQ(canvas.DarkPixels(15, top2 - 12, 150, top2 + 3), 0);
    int top0 = e.GetLineOrigin(0).v + 10;
    EXPECT_GT(canvas.DarkPixels(12, top0 - 12, 60, top0 + 3), 0);
}

TEST(AtsuEditDraw, SelectionRegionCoversTheSelectedLines)
{
    Canvas canvas(400, 200);
    Engine e(canvas, {0, 0, 200, 200});
    Insert(e, u"first paragraph here\rsecond one");
    // The terminator is at 20, so 6 to 27 runs from "paragraph" to the end of "second" and needs
    // at least one rectangle on each line.
    e.SetSelection(6, 27);
    auto region = e.GetSelectionRegion();
    ASSERT_TRUE(region);
    EXPECT_GE(region->rects.size(), 2u);
    HighlightRect bounds = region->Bounds();
    EXPECT_LT(bounds.top, e.GetLineOrigin(0).v);
    EXPECT_GT(bounds.bottom, e.GetLineOrigin(e.GetLineCount() - 1).v);
    e.SetSelection(3, 3);
    EXPECT_FALSE(e.GetSelectionRegion());
}

TEST(AtsuEditDraw, PasswordModeDrawsBullets)
{
    Canvas canvas(200, 40);
    Engine e(canvas, {0, 0, 40, 200});
    Insert(e, u"secret");
    e.SetPasswordMode(true);
    e.Draw();
    canvas.WritePNG("atsui-bullets.png");
    // The bullets are a matter of drawing only: the stored text must come through Draw unchanged.
    EXPECT_EQ(atsutest::TextOf(e), u"secret");
    EXPECT_GT(canvas.DarkPixels(0, 0, 200, 40), 0);
    EXPECT_FALSE(e.mTempSwitchedPwd);
}

TEST(AtsuEditDraw, PrintBlocksStopAtTheFirstLineThatDoesNotFit)
{
    Canvas canvas(600, 200);
    std::u16string text;
    // Each paragraph is 32 units long: 30 of fixed text, one letter and the terminator.
    for (int i = 0; i < 26; ++i) text += u"Line of a printed page number " + std::u16string(1, char16_t(u'A' + i)) + u"\r";
    uint32_t start = 0;
    for (int block = 0; block < 3; ++block) {
        Engine e(canvas, {10, 10 + 200 * 0 + 0, 190, 10 + 190 * 1});
        // The blocks stand side by side as columns 180 wide with gaps of 15: 10 to 190, 205 to 385
        // and 400 to 580 on a canvas of 600.
        e.SetBounds({10, 10 + block * 195, 190, 10 + block * 195 + 180});
        Insert(e, text.substr(start));
        uint32_t end = 0;
        e.DrawBlock(&end);
        EXPECT_GT(end, 0u);
        EXPECT_LT(end, e.GetTextLength());
        // The first line not drawn starts a paragraph here (each line is one).
        EXPECT_EQ(text[start + end - 1], u'\r');
        // The engine held only the text from start on, so end counts from there and has to be
        // added.
        start += end;
        if (start >= text.size()) break;
    }
    canvas.WritePNG("atsui-printblocks.png");
}

TEST(AtsuEditDraw, EmptyRightAlignedFieldPutsTheCaretAtTheRight)
{
    Canvas canvas(200, 30);
    atsutest::UseEngineFonts();
    AtsuEdit e;
    e.SetPort(canvas.cr, 200, 30);
    e.SetBounds({0, 0, 30, 200});
    e.SetWrapWidth(200);
    e.SetAlignment(AtsuEdit::kRight, 0, -1);
    ATSUCaret caret;
    e.OffsetToPosition(0, &caret, nullptr, true, nullptr);
    // The caret is expected 6 pixels short of the right bound of 200, in 16.16 fixed point.
    EXPECT_EQ(caret.fX, FixedFromInt(194));
    EXPECT_LT(caret.fY, 0);
    e.DrawCaret(0);
    EXPECT_GT(canvas.DarkPixels(180, 0, 200, 30), 0);
    // Drawing the caret a second time at the same place takes it off again, so the calls have to
    // come in pairs.
    e.DrawCaret(0);
    EXPECT_EQ(canvas.DarkPixels(0, 0, 200, 30), 0);
}

TEST(AtsuEditDraw, ScrollingLimits)
{
    Canvas canvas(200, 100);
    Engine e(canvas, {0, 0, 60, 200});
    Insert(e, u"short");
    EXPECT_EQ(e.GetMaxScrollPosition(false), 0);
    Insert(e, u"\r2\r3\r4\r5\r6\r7\r8");
    EXPECT_GT(e.GetMaxScrollPosition(false), 0);
    e.SetTopVisibleRow(-3);
    EXPECT_EQ(e.mScrollV, 0);
    // A row past the end is clamped to the last line, just as a negative one was clamped to the
    // first.
    e.SetTopVisibleRow(100);
    EXPECT_EQ(e.GetTopVisibleRow(), e.GetLineCount() - 1);
    EXPECT_EQ(e.CharPosAtXY(10, 1000, nullptr), e.GetTextLength());
    AtsuEdit single;
    single.SetBounds({0, 0, 20, 100});
    single.SetAlignment(AtsuEdit::kRight, 0, -1);
    single.SetWrapWidth(AtsuEdit::kNoWrap);
    // With no wrapping the text area is 32767 wide, so an empty right-aligned field 100 wide
    // scrolls to 32667 to show its right end.
    EXPECT_EQ(single.mScrollH, 32767 - 100);
}
