// Layout, mapping, scrolling and drawing of the text engine: paragraphs
// stacked top to bottom in the text area, shifted by the scroll position,
// drawn with the selection, the caret and password bullets.
#include <algorithm>
#include <cmath>

#include "core/util/Assert.h"
#include "platform/atsui/Styles.h"
#include "textedit/atsuedit/AtsuEdit.h"
#include "textedit/atsuedit/AtsuStyleSetters.h"
#include "textedit/atsuedit/QuartzText.h"

using namespace platform::atsui;

namespace {

int AreaWidth(const AtsuRect& r) { return r.right - r.left; }
int AreaHeight(const AtsuRect& r) { return r.bottom - r.top; }

// Alignment is kept twice: as a flush factor in the ATSU layout (0 left, one half centre, one
// right) and as a plain value on the paragraph. GetAlignment reads the first and OffsetToPosition
// the second, so both must change together. Justification is set to 0, so lines are shifted and
// not stretched.
void SetFlush(AtsuPara* p, int alignment)
{
    Fract flush = alignment == AtsuEdit::kRight ? kFractOne : alignment == AtsuEdit::kCentre ? kFractOne / 2 : 0;
    Fract just = 0;
    ATSUAttributeTag tags[2] = {kATSULineFlushFactorTag, kATSULineJustificationFactorTag};
    size_t sizes[2] = {4, 4};
    const void* values[2] = {&flush, &just};
    ATSUSetLayoutControls(p->Layout(), 2, tags, sizes, values);
    p->SetAlignmentValue(alignment);
}

void FillRect(cairo_t* cr, const AtsuRect& r, const RGBColor& c)
{
    cairo_save(cr);
    cairo_set_source_rgb(cr, c.red / 65535.0, c.green / 65535.0, c.blue / 65535.0);
    cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Brackets bullets around a measuring or drawing pass in password mode.
struct PasswordBracket {
    AtsuEdit& edit;
    bool on;
    // Does nothing when the bullets are already in place, so brackets can nest: the outermost one
    // switches the real characters back. Without the mTempSwitchedPwd test an inner bracket would
    // end the bullets while the outer pass still needs them.
    explicit PasswordBracket(AtsuEdit& e) : edit(e), on(e.mPasswordMode && !e.mTempSwitchedPwd)
    {
        if (on) edit.TempSwitchToPasswordChars();
    }
    ~PasswordBracket()
    {
        if (on) edit.TempUnswitchPasswordChars();
    }
};

// The drawing bracket: the engine's port and context in place and the
// clip set to the text area; the clip goes back afterwards.
struct AtsuDrawSentry {
    AtsuEdit& edit;
    // The destructor tests mPort as well, so save and restore stay paired as long as the port is
    // not replaced while the sentry lives.
    explicit AtsuDrawSentry(AtsuEdit& e) : edit(e)
    {
        if (!edit.mPort) return;
        for (AtsuPara* p : edit.mParagraphs) p->SetPort(edit.mPort, nullptr);
        cairo_save(edit.mPort);
        cairo_rectangle(edit.mPort, edit.mBounds.left, edit.mBounds.top, AreaWidth(edit.mBounds),
                        AreaHeight(edit.mBounds));
        cairo_clip(edit.mPort);
    }
    ~AtsuDrawSentry()
    {
        if (edit.mPort) cairo_restore(edit.mPort);
    }
};

} // namespace

void AtsuEdit::AdjustMargins()
{
    for (AtsuPara* p : mParagraphs)
        p->SetMargins(mMargins ? FixedFromInt(3) : FixedFromInt(1), mMargins ? FixedFromInt(2) : 0);
}

// The new rectangle must be stored first, since SetWrapWidth derives widths from it. An unchanged
// rectangle returns early and so leaves the horizontal scroll alone, which SetWrapWidth would
// reset under kNoWrap.
void AtsuEdit::SetBounds(const AtsuRect& rect)
{
    if (rect == mBounds) return;
    mBounds = rect;
    SetWrapWidth(mWrapWidth);
    AdjustMargins();
}

void AtsuEdit::SetWrapWidth(int16_t width)
{
    mWrapWidth = width;
    if (width == kWrapToBounds) {
        // An empty or inverted text area still gives a wrap width of 1, never zero or less.
        for (AtsuPara* p : mParagraphs) p->SetWrapWidth(std::max(1, AreaWidth(mBounds)));
        return;
    }
    for (AtsuPara* p : mParagraphs) p->SetWrapWidth(width);
    if (width == kNoWrap) {
        int alignment = GetAlignment(static_cast<int32_t>(mSelStart), static_cast<int32_t>(mSelStart));
        // Under kNoWrap the constant itself is the layout width, so right-aligned text sits at its
        // far edge. An area 200 wide starts at kNoWrap - 200 for right alignment, at half that for
        // centre and at 0 for left.
        int room = kNoWrap - AreaWidth(mBounds);
        mScrollH = alignment == kRight ? room : alignment == kCentre ? room / 2 : 0;
    }
}

// Works on whole paragraphs, from the one holding `start` until `end` is reached; a negative
// `start` means 0 and a negative `end` means up to the last paragraph.
void AtsuEdit::SetAlignment(int alignment, int32_t start, int32_t end)
{
    if (!OX_CHECK_TEXT(alignment >= kLeft && alignment <= kCentre, "alignment")) return;
    ParaIterator iter(mParagraphs);
    iter.FindCharPos(start < 0 ? 0 : static_cast<uint32_t>(start));
    do {
        SetFlush(iter.Para(), alignment);
        if (iter.mIndex + 1 >= mParagraphs.size()) break;
        // Goes on only while the range passes this paragraph's end. With mEnd at 5, an `end` of 5
        // stops here and an `end` of 6 takes in the next paragraph too.
        if (!(end < 0 || static_cast<uint32_t>(end) > iter.mEnd)) break;
    } while (iter.Advance());
    // Reapplies the widths and may set mScrollH from the alignment at the selection, so the
    // adjustments of mScrollH below have to follow it.
    SetWrapWidth(mWrapWidth);
    if (mWrapWidth != kWrapToBounds) {
        if (alignment == kRight) mScrollH = mWrapWidth - AreaWidth(mBounds);
    } else {
        mScrollH = 0;
    }
}

// Answers for the paragraph holding `start` alone, from the flush factor that SetFlush stored. A
// factor other than one half or one counts as left.
int AtsuEdit::GetAlignment(int32_t start, int32_t)
{
    ParaIterator iter(mParagraphs);
    iter.FindCharPos(start < 0 ? 0 : static_cast<uint32_t>(start));
    Fract flush = 0;
    ATSUGetLayoutControl(iter.Para()->Layout(), kATSULineFlushFactorTag, 4, &flush, nullptr);
    return flush == kFractOne / 2 ? kCentre : flush == kFractOne ? kRight : kLeft;
}

void AtsuEdit::RecalculateLineBreaks()
{
    for (AtsuPara* p : mParagraphs) p->RecalculateLineBreaks();
}

// Must be paired with TempUnswitchPasswordChars: a second switch without the other fails the check
// and changes nothing. Line breaks are not redone here, so callers that measure recalculate them
// after switching.
void AtsuEdit::TempSwitchToPasswordChars()
{
    if (!OX_CHECK_TEXT(false == mTempSwitchedPwd, "false == mTempSwitchedPwd")) return;
    for (AtsuPara* p : mParagraphs) p->TempSwitchPassword(true);
    mTempSwitchedPwd = true;
}

void AtsuEdit::TempUnswitchPasswordChars()
{
    if (!OX_CHECK_TEXT(true == mTempSwitchedPwd, "true == mTempSwitchedPwd")) return;
    for (AtsuPara* p : mParagraphs) p->TempSwitchPassword(false);
    mTempSwitchedPwd = false;
}

int32_t AtsuEdit::GetLineCount()
{
    int32_t n = 0;
    for (AtsuPara* p : mParagraphs) n += p->GetLineCount();
    return n;
}

uint32_t AtsuEdit::GetCharPosAtLineNum(int32_t line)
{
    ParaIterator iter(mParagraphs);
    iter.TrackLines();
    iter.FindLine(line);
    return iter.mStart + iter.Para()->GetCharPosAtLineNum(line - iter.mFirstLine);
}

int32_t AtsuEdit::GetLineNumAtCharPos(uint32_t offset)
{
    if (offset == 0) return 0;
    ParaIterator iter(mParagraphs);
    iter.TrackLines();
    // An offset the iterator cannot place counts as being on the last line.
    if (!iter.FindCharPos(offset)) return GetLineCount() - 1;
    return iter.mFirstLine + iter.Para()->GetLineNumAtCharPos(offset - iter.mStart);
}

// Gives the line's baseline origin relative to the text area, with both scroll positions taken
// off. Callers add mBounds.left and mBounds.top to get port coordinates.
AtsuPoint AtsuEdit::GetLineOrigin(int32_t line)
{
    ParaIterator iter(mParagraphs);
    iter.TrackPixels(-mScrollV);
    iter.TrackLines();
    iter.FindLine(line);
    AtsuPoint p = iter.Para()->GetLineOrigin(line - iter.mFirstLine);
    // A paragraph with no height has no usable line origin, so the baseline comes from the caret,
    // whose fY is negative above it. A top of 0 and an fY of -11 give 11, or 13 with margins.
    if (iter.mTop == iter.mBottom) {
        ATSUCaret caret;
        iter.Para()->OffsetToPosition(iter.Para()->GetCharPosAtLineNum(line - iter.mFirstLine), &caret, nullptr, true,
                                      nullptr);
        p.v = iter.mTop - RoundFixed(caret.fY) + (mMargins ? 2 : 0);
    } else {
        p.v += iter.mTop;
    }
    p.h -= mScrollH;
    return p;
}

// Finds the caret inside the paragraph holding `offset`; the result is relative to the line's
// origin, not to the text area. For a line without glyphs the paragraph is changed for a moment,
// so this is not a read-only query.
OSStatus AtsuEdit::OffsetToPosition(uint32_t offset, ATSUCaret* mainCaret, ATSUCaret* secondCaret, bool isLeading,
                                    bool* isSplit)
{
    if (!OX_CHECK_TEXT(mainCaret, "caret1")) return paramErr;
    ParaIterator iter(mParagraphs);
    iter.FindCharPos(offset);
    AtsuPara* para = iter.Para();
    uint32_t inside = std::min(offset - iter.mStart, para->Length());
    OSStatus status = para->OffsetToPosition(inside, mainCaret, secondCaret, isLeading, isSplit);
    auto flat = [&] { return mainCaret->fY == 0 && mainCaret->fDeltaY == 0 && mainCaret->fDeltaX == kFixedOne; };
    // A caret with no height and a fDeltaX of exactly one is taken as the mark of a line that
    // could not be measured.
    if (flat()) {
        // An empty line has no glyphs to put a caret on: measure a space.
        UniChar space = 0x20;
        para->InsertUnicodeText(&space, 1, 0);
        // The typing style decides how tall the next typed character will be, so the space is
        // measured in it.
        if (mTypingStyle) {
            StyleCopier copier(mTypingStyle);
            para->ApplyStyleChange(&copier, 0, 1);
        }
        status = para->OffsetToPosition(0, mainCaret, secondCaret, isLeading, isSplit);
        // The space has to go again before the Length() test below, which would otherwise not see
        // the paragraph as empty.
        para->DeleteText(0, 1);
    }
    // If even the space gave nothing, the caret is estimated from the font size: at size 12 it
    // reaches 11 above the baseline and 3 below.
    if (flat()) {
        ATSUStyle style = mTypingStyle;
        if (!style) GetRunStyle(0, &style, nullptr, nullptr, false);
        Fixed s = StyleSize(style);
        *mainCaret = {mainCaret->fX, -(s * 11 / 12), 0, s / 4};
    }
    // An empty paragraph has nothing for the flush factor to move, so the caret is placed by hand.
    // A wrap width of 200 puts it at 194 for right and 97 for centre.
    if (para->Length() == 0 && mainCaret->fX == 0) {
        if (para->Alignment() == kRight) mainCaret->fX = mainCaret->fDeltaX = FixedFromInt(mWrapWidth - 6);
        if (para->Alignment() == kCentre) mainCaret->fX = mainCaret->fDeltaX = FixedFromInt(mWrapWidth / 2 - 3);
    }
    return status;
}

// Either output may be null. y is the baseline, and both values are relative to the text area
// after scrolling.
void AtsuEdit::GetCharXY(uint32_t offset, int* x, int* y)
{
    AtsuPoint origin = GetLineOrigin(GetLineNumAtCharPos(offset));
    ATSUCaret caret;
    OffsetToPosition(offset, &caret, nullptr, true, nullptr);
    if (y) *y = origin.v;
    if (x) *x = origin.h + RoundFixed(caret.fX);
}

// Returns a baseline point in port coordinates. The bullets must be in place before the line
// breaks are redone, or a password would be measured with the widths of its real characters.
AtsuPoint AtsuEdit::GetPointAtCharPos(uint32_t offset, Fixed* ascent, Fixed* descent)
{
    PasswordBracket bullets(*this);
    RecalculateLineBreaks();
    ATSUCaret caret;
    OffsetToPosition(offset, &caret, nullptr, true, nullptr);
    AtsuPoint origin = GetLineOrigin(GetLineNumAtCharPos(offset));
    AtsuPoint p{origin.v + mBounds.top, origin.h + RoundFixed(caret.fDeltaX) + mBounds.left};
    ParaIterator iter(mParagraphs);
    iter.FindCharPos(offset);
    if (ascent) *ascent = iter.Para()->Ascent();
    if (descent) *descent = iter.Para()->Descent();
    return p;
}

// x and y are relative to the text area's corner, so callers holding port coordinates subtract
// mBounds first. Scrolling is undone by starting the tops at -mScrollV and by adding mScrollH to
// x.
uint32_t AtsuEdit::CharPosAtXY(int x, int y, bool* leadingEdge)
{
    PasswordBracket bullets(*this);
    RecalculateLineBreaks();
    ParaIterator iter(mParagraphs);
    iter.TrackPixels((mMargins ? 2 : 0) - mScrollV);
    if (!iter.FindPixel(y)) return GetTextLength();
    return iter.mStart + iter.Para()->GetCharPosAtXY(x + mScrollH, y - iter.mTop, leadingEdge);
}

// Joins the highlights of the paragraphs the selection touches, in port coordinates. The result is
// null for an empty selection and also when no paragraph yields a region, so callers test it.
std::unique_ptr<HighlightRegion> AtsuEdit::GetSelectionRegion()
{
    if (mSelStart == mSelEnd) return nullptr;
    std::unique_ptr<HighlightRegion> result;
    ParaIterator iter(mParagraphs);
    iter.TrackPixels(-mScrollV);
    iter.FindCharPos(mSelStart);
    do {
        if (iter.mStart >= mSelEnd) break;
        AtsuPara* p = iter.Para();
        // The selection is cut to the paragraph: for 7 to 12 and a paragraph starting at 10, this
        // gives 0 to 2.
        uint32_t a = mSelStart > iter.mStart ? mSelStart - iter.mStart : 0;
        uint32_t b = std::min(mSelEnd - iter.mStart, p->Length());
        auto region = p->GetHighlightRgn(a, b);
        if (region) {
            region->Offset(mBounds.left - mScrollH, mBounds.top + iter.mTop);
            if (!result) result = std::make_unique<HighlightRegion>();
            result->Unite(*region);
        }
    } while (iter.Advance());
    return result;
}

// Clamps at 0 but not at the upper end; GetMaxScrollPosition gives that limit.
void AtsuEdit::SetScrollPosition(int32_t position, bool horizontal)
{
    if (position < 0) position = 0;
    (horizontal ? mScrollH : mScrollV) = position;
}

int32_t AtsuEdit::GetMaxScrollPosition(bool horizontal)
{
    int32_t result = 0;
    if (horizontal) {
        int widest = 0;
        for (AtsuPara* p : mParagraphs) widest = std::max(widest, RoundFixed(p->GetWidth()));
        result = widest - AreaWidth(mBounds);
    } else {
        int bottom = 0;
        for (AtsuPara* p : mParagraphs) bottom += p->GetHeight();
        // The last descent leaves room under the final line. Paragraph heights of 40 and 60, a
        // descent of 3 and an area height of 80 give 23. At least one paragraph must exist.
        result = bottom + RoundFixed(mParagraphs.back()->Descent()) - AreaHeight(mBounds);
    }
    return std::max(0, result);
}

void AtsuEdit::SetTopVisibleRow(int32_t line)
{
    if (line < 1) {
        mScrollV = 0;
        return;
    }
    int32_t lines = GetLineCount();
    line = std::min(line, lines > 0 ? lines - 1 : 0);
    ParaIterator iter(mParagraphs);
    iter.TrackPixels(0);
    iter.TrackLines();
    iter.FindLine(line);
    AtsuPoint o = iter.Para()->GetLineOrigin(line - iter.mFirstLine);
    // Tops are tracked from 0 here, so the sum is a position in the unscrolled text. A paragraph
    // top of 30, a baseline at 26 and an ascent of 11 scroll to 45.
    mScrollV = iter.mTop + o.v - RoundFixed(iter.Para()->Ascent());
}

// Looks for the first line whose top is not cut off. With mScrollV at 20, tops of 0, 15 and 30
// become -20, -5 and 10, so the third line is returned.
int32_t AtsuEdit::GetTopVisibleRow()
{
    ParaIterator iter(mParagraphs);
    iter.TrackPixels(-mScrollV);
    iter.TrackLines();
    iter.FindPixel(0);
    AtsuPara* p = iter.Para();
    int32_t count = p->GetLineCount();
    for (int32_t i = 0; i < count; ++i)
        if (iter.mTop + p->GetLineOrigin(i).v - RoundFixed(p->Ascent()) >= 0) return iter.mFirstLine + i;
    // Each line of this paragraph starts above the area, so the answer is the line after its last.
    return iter.mFirstLine + count;
}

void AtsuEdit::MakeCharPosVisible(uint32_t offset)
{
    Fixed a = 0, d = 0;
    AtsuPoint p = GetPointAtCharPos(offset, &a, &d);
    int alignment = GetAlignment(static_cast<int32_t>(offset), static_cast<int32_t>(offset));
    int width = AreaWidth(mBounds);
    bool outsideH = false, outsideV = false;
    if (mWrapWidth < 32000 && mWrapWidth != kWrapToBounds) {
        mScrollH = 0;
    } else if (mWrapWidth == kWrapToBounds) {
        mScrollH = 0;
    } else if (p.h < mBounds.left || p.h >= mBounds.right) {
        outsideH = true;
        // Keeps the caret up to 40 pixels inside the edge, or half the width of a narrow area.
        // With edges 0 and 200, a caret at 210 scrolls by 50 and lands at 160.
        int m = std::min(40, width / 2);
        if (p.h >= mBounds.right) {
            if (alignment != kCentre) mScrollH += p.h - (mBounds.right - m);
            if (alignment == kRight) mScrollH = std::min(mScrollH, mWrapWidth - width);
        } else {
            if (alignment != kCentre) mScrollH -= (mBounds.left + m) - p.h;
            if (mScrollH < 0) mScrollH = alignment == kRight ? mWrapWidth - width : 0;
        }
    }
    int top = p.v - RoundFixed(a), bottom = p.v + RoundFixed(d);
    if (top < mBounds.top || bottom >= mBounds.bottom) {
        outsideV = true;
        if (bottom > mBounds.bottom) {
            // Puts the line's bottom one pixel inside: 105 against an edge of 100 scrolls by 6.
            // `top` moves along, so for a line taller than the area the next test brings its top
            // back into view.
            int by = bottom - (mBounds.bottom - 1);
            mScrollV += by;
            top -= by;
        }
        if (top < mBounds.top) {
            mScrollV += top - (mBounds.top + 1);
            if (mScrollV < 0) mScrollV = 0;
        }
    }
    if (outsideV || (outsideH && mWrapWidth == kNoWrap)) ++mInvalidations;
}

// Follows the moving end of the selection. The value has the horizontal scroll taken off already,
// so it belongs to the scroll position of this moment.
void AtsuEdit::UpdateIdealCaretPos()
{
    AtsuPoint p = GetPointAtCharPos(mActiveAtStart ? mSelStart : mSelEnd, nullptr, nullptr);
    mIdealCaretX = static_cast<int16_t>(p.h - mBounds.left);
}

// The context is kept without taking a cairo reference, so it must stay alive until another is
// set. A null port turns drawing off.
void AtsuEdit::SetPort(cairo_t* port, int width, int height)
{
    mPort = port;
    mPortWidth = width;
    mPortHeight = height;
}

void AtsuEdit::Draw()
{
    if (!mPort) return;
    AtsuDrawSentry sentry(*this);
    AtsuRect fill = mBounds;
    if (mFrame) {
        FillRect(mPort, mBounds, {0, 0, 0});
        // The area was filled black first, so shrinking the background by one pixel on each side
        // leaves the frame.
        fill = {fill.top + 1, fill.left + 1, fill.bottom - 1, fill.right - 1};
    }
    FillRect(mPort, fill, mBackColor);
    PasswordBracket bullets(*this);
    RecalculateLineBreaks();
    if (mEnabled && mSelStart != mSelEnd) {
        // The highlight is painted before the text so that the glyphs stay on top, and after the
        // line breaks are redone because its shape depends on them.
        auto region = GetSelectionRegion();
        if (region) {
            cairo_save(mPort);
            cairo_set_source_rgb(mPort, mHiliteColor.red / 65535.0, mHiliteColor.green / 65535.0,
                                 mHiliteColor.blue / 65535.0);
            for (auto& r : region->rects) {
                if (mActive && mFocused) {
                    cairo_rectangle(mPort, r.left, r.top, r.right - r.left, r.bottom - r.top);
                    cairo_fill(mPort);
                } else if (mMultiline) {
                    cairo_set_line_width(mPort, 1);
                    // Cairo centres a stroke on its path. For a rectangle from 10 to 20 the path
                    // runs from 10.5 to 19.5, and the 1-pixel line fills whole pixels inside it.
                    cairo_rectangle(mPort, r.left + 0.5, r.top + 0.5, r.right - r.left - 1, r.bottom - r.top - 1);
                    cairo_stroke(mPort);
                }
            }
            cairo_restore(mPort);
        }
    }
    ParaIterator iter(mParagraphs);
    iter.TrackPixels(mBounds.top - mScrollV);
    iter.FindPixel(mBounds.top);
    do {
        if (iter.mTop > mBounds.bottom) break;
        // DrawText gets a copy, as it may move the value while the iterator still needs its own
        // top to advance.
        int y = iter.mTop;
        iter.Para()->DrawText(mBounds.left - mScrollH, &y, mBounds.bottom, false, nullptr);
    } while (iter.Advance());
    DrawTSMHilite();
    // The background fill has wiped the caret, so the next Idle has to draw it, not erase it.
    mCaretShown = false;
}

// Draws from the start of the text, ignoring the scroll position, and reports the offset where
// drawing stopped, or 0 without a port.
void AtsuEdit::DrawBlock(uint32_t* endOut)
{
    uint32_t end = 0;
    if (mPort) {
        AtsuDrawSentry sentry(*this);
        RecalculateLineBreaks();
        int top = mBounds.top;
        uint32_t start = 0;
        for (AtsuPara* p : mParagraphs) {
            if (top > mBounds.bottom) break;
            uint32_t next = 0;
            p->DrawText(mBounds.left, &top, mBounds.bottom, true, &next);
            end = start + next;
            // `next` counts within the paragraph. If the first has length 10 and the second stops
            // after 8, the reported end is 18.
            if (next < p->Length()) break;
            start += p->Length();
        }
    }
    if (endOut) *endOut = end;
}

void AtsuEdit::DrawCaret(uint32_t offset)
{
    if (!mPort) return;
    PasswordBracket bullets(*this);
    RecalculateLineBreaks();
    AtsuPoint origin = GetLineOrigin(GetLineNumAtCharPos(offset));
    ATSUCaret caret;
    OSStatus status = OffsetToPosition(offset, &caret, nullptr, true, nullptr);
    OX_CHECK_TEXT(noErr == status, "noErr == status");
    cairo_save(mPort);
    cairo_rectangle(mPort, mBounds.left, mBounds.top, AreaWidth(mBounds), AreaHeight(mBounds));
    cairo_clip(mPort);
    // White with the difference operator inverts what lies beneath, so drawing again at the same
    // place erases the caret. Idle and the drag methods rely on this.
    cairo_set_operator(mPort, CAIRO_OPERATOR_DIFFERENCE);
    cairo_set_source_rgb(mPort, 1, 1, 1);
    int x = origin.h + mBounds.left + RoundFixed(caret.fX);
    int y0 = origin.v + mBounds.top + RoundFixed(caret.fY);
    int y1 = origin.v + mBounds.top + RoundFixed(caret.fDeltaY);
    cairo_rectangle(mPort, x, y0, 1, std::max(1, y1 - y0));
    cairo_fill(mPort);
    cairo_restore(mPort);
}

void AtsuEdit::Idle(uint32_t now, uint32_t caretTime)
{
    if (!(mActive && mFocused)) return;
    // A read-only engine gets no new caret, but one that is showing is let through so that it can
    // be erased.
    if (mReadOnly && !mCaretShown) return;
    // The unsigned subtraction stays right when the clock wraps past its maximum.
    if (now - mLastBlink <= caretTime) return;
    if (mSelStart != mSelEnd && !mInlineActive) return;
    DrawCaret(mInlineActive && mInlineCaret >= 0 ? static_cast<uint32_t>(mInlineCaret) : mSelStart);
    mCaretShown = !mCaretShown;
    mLastBlink = now;
}
