// Keys, typed characters, clicks and mouse drags of the text engine:
// scrolling keys, deletions by unit and by word, arrows by cluster, word
// and line, typing under the text limit and the change check, and
// multi-click selection with the anchor flipping when extended past it.
#include <algorithm>

#include "platform/carbon/Clock.h"
#include "platform/carbon/Mouse.h"
#include "platform/carbon/SysBeep.h"
#include "textedit/atsuedit/AtsuEdit.h"

using namespace platform::atsui;
namespace carbon = platform::carbon;

namespace {

// Turns keys, typed units and mouse positions into changes of the text, the selection or the
// scroll position. The selection is kept as an ordered pair, mSelStart to mSelEnd, and
// mActiveAtStart says which of the two moves while the other stays as the anchor. Arrow keys ask
// ArrowTarget for a new place for the moving end, while clicks and drags go through
// MoveSelectionTo. HandleClick must precede HandleDrag, because the click count it leaves decides
// whether a drag extends by character, word or line.
constexpr int kCommandKey = 0x100;
constexpr int kShiftKey = 0x200;
constexpr int kOptionKey = 0x800;

enum KeyCode {
    kKeyBackspace = 51,
    kKeyHome = 115,
    kKeyPageUp = 116,
    kKeyForwardDelete = 117,
    kKeyEnd = 119,
    kKeyPageDown = 121,
    kKeyLeft = 123,
    kKeyRight = 124,
    kKeyDown = 125,
    kKeyUp = 126,
};

// One UTF-16 unit is not always a whole character: anything beyond U+FFFF takes two.
string UnitString(UniChar unit) { return string::FromBytes(&unit, sizeof unit, kEncodingUTF16); }

} // namespace

// With 4 to 9 selected this is 4 when the start is active and 9 otherwise; for a caret both are
// the same.
uint32_t AtsuEdit::MovingEnd() const { return mActiveAtStart ? mSelStart : mSelEnd; }

// Also runs after a typed character was refused, so the view still scrolls to the caret.
void AtsuEdit::AfterTyping()
{
    mLastBlink = 0;
    carbon::ObscureCursor();
    MakeCharPosVisible(MovingEnd());
}

bool AtsuEdit::OverTextLimit(uint32_t added) const
{
    // A limit of 0 means none. Typing replaces the selection, so its length is taken off first:
    // with limit 10 and 10 units of text, one more is refused at a caret (11) but accepted over a
    // selection of 3 (8).
    return mTextLimit && GetTextLength() - (mSelEnd - mSelStart) + added > mTextLimit;
}

bool AtsuEdit::HandleUnicodeInput(UniChar character, int, int)
{
    if (mReadOnly) return false;
    // The limit holds during inline input too; just the change check is skipped then. A refused
    // character still returns true, as the key has been dealt with.
    if (OverTextLimit(1)) {
        carbon::SysBeep(3);
    } else if (mInlineActive || IsChangeAllowed(mSelStart, mSelEnd - mSelStart, mSelStart, UnitString(character),
                                                false)) {
        InsertUnicodeText(&character, 1);
        UpdateIdealCaretPos();
    }
    AfterTyping();
    return true;
}

bool AtsuEdit::HandleKey(int charCode, int keyCode, int modifiers)
{
    // Scrolling and arrow keys are handled ahead of the read-only test below, so a read-only text
    // can still be scrolled and selected. The delete keys make that test themselves.
    switch (keyCode) {
    case kKeyHome:
        // Home, End and the page keys move the view and leave the caret where it is.
        mScrollV = 0;
        return true;
    case kKeyEnd:
        mScrollV = std::max(0, GetMaxScrollPosition(false));
        return true;
    case kKeyPageUp:
        mScrollV = std::max(0, mScrollV - (mBounds.bottom - mBounds.top));
        return true;
    case kKeyPageDown:
        // A page is the height of the bounds. With height 200, scroll 400 and maximum 500, the sum
        // 600 is held at 500; the inner max covers text shorter than the pane.
        mScrollV = std::min(mScrollV + (mBounds.bottom - mBounds.top), std::max(0, GetMaxScrollPosition(false)));
        return true;
    case kKeyBackspace:
    case kKeyForwardDelete:
        return HandleDeleteKey(keyCode == kKeyForwardDelete, (modifiers & kOptionKey) != 0);
    case kKeyLeft:
    case kKeyRight:
    case kKeyDown:
    case kKeyUp:
        HandleArrowKey(keyCode, modifiers);
        return true;
    default:
        break;
    }
    if (mReadOnly) return false;
    if (OverTextLimit(1)) {
        carbon::SysBeep(3);
    } else {
        char byte = static_cast<char>(charCode);
        string text = RawInputDataToString(&byte, 1);
        if (IsChangeAllowed(mSelStart, mSelEnd - mSelStart, mSelStart, text, false)) {
            InsertString(text);
            UpdateIdealCaretPos();
        }
    }
    AfterTyping();
    return true;
}

bool AtsuEdit::HandleDeleteKey(bool forward, bool byWord)
{
    if (mReadOnly) return false;
    uint32_t length = GetTextLength();
    if (length == 0) return true;
    // Signed and wider than the positions, so that a backspace at caret 0 gives -1, caught below,
    // instead of wrapping to a huge offset.
    int64_t start = mSelStart, end = mSelEnd;
    if (start == end) {
        uint32_t caret = mSelStart;
        if (forward) {
            end = byWord ? FindWordEnd(caret + 1) : int64_t(caret) + 1;
            // At the end of the text this brings end back to the caret, and the empty range is
            // then dropped.
            end = std::min<int64_t>(end, length);
        } else {
            start = byWord ? (caret == 0 ? -1 : int64_t(FindWordStart(caret - 1))) : int64_t(caret) - 1;
        }
    }
    if (start < 0 || end <= start) return true;
    auto s = static_cast<uint32_t>(start), n = static_cast<uint32_t>(end - start);
    if (!IsChangeAllowed(s, n, mSelStart, string(), false)) return true;
    // Remembered because DeleteText may move the selection. A forward delete that leaves the caret
    // in place sends no selection notice.
    uint32_t oldStart = mSelStart, oldEnd = mSelEnd;
    DeleteText(s, n);
    UpdateIdealCaretPos();
    if (mSelStart != oldStart || mSelEnd != oldEnd) NoteSelectionChanged();
    AfterTyping();
    return true;
}

// Works out where the moving end q would go and changes nothing itself.
uint32_t AtsuEdit::ArrowTarget(int keyCode, int modifiers, uint32_t q)
{
    uint32_t length = GetTextLength();
    bool command = modifiers & kCommandKey, option = modifiers & kOptionKey;
    switch (keyCode) {
    case kKeyLeft:
        // Looking at q - 1 lets a repeated press go on: from 10, the start of a line, the line of
        // 9 is the previous one.
        if (command) return q < 2 ? 0 : GetCharPosAtLineNum(GetLineNumAtCharPos(q - 1));
        if (option) return q == 0 ? 0 : FindWordStart(q - 1);
        if (q == 0) return 0;
        {
            ParaIterator iter(mParagraphs);
            // Searching for q - 1 finds the previous paragraph when q is the start of one.
            // FindAdjacentChar counts from the paragraph's start, hence the subtraction and the
            // addition around it.
            iter.FindCharPos(q - 1);
            return iter.mStart + iter.Para()->FindAdjacentChar(q - iter.mStart, -1);
        }
    case kKeyRight:
        if (command) {
            int32_t line = GetLineNumAtCharPos(std::min(q + 1, length));
            if (line + 1 >= GetLineCount()) return length;
            uint32_t next = GetCharPosAtLineNum(line + 1);
            // Stops one short of the next line's start, so the caret stays on this line: if the
            // next starts at 30, the target is 29. Pressed again, q + 1 is 30 and the search moves
            // on to that line.
            return next == 0 ? 0 : next - 1;
        }
        if (option) return FindWordEnd(q + 1);
        if (q >= length) return length;
        {
            ParaIterator iter(mParagraphs);
            iter.FindCharPos(q);
            return std::min(length, iter.mStart + iter.Para()->FindAdjacentChar(q - iter.mStart, 1));
        }
    default: {
        if (command) return keyCode == kKeyUp ? 0 : length;
        int32_t line = GetLineNumAtCharPos(q) + (keyCode == kKeyUp ? -1 : 1);
        if (line < 0) return 0;
        if (line >= GetLineCount()) return length;
        AtsuPoint origin = GetLineOrigin(line);
        bool leading = false;
        // Hit-tests just above the target line's origin at the remembered x, not at the caret's
        // present one.
        return CharPosAtXY(mIdealCaretX, origin.v - 1, &leading);
    }
    }
}

void AtsuEdit::HandleArrowKey(int keyCode, int modifiers)
{
    bool shift = modifiers & kShiftKey;
    bool backwards = keyCode == kKeyLeft || keyCode == kKeyUp;
    if (mSelStart == mSelEnd) {
        // A caret has no moving end yet, so the first arrow picks it: left and up make the start
        // active, right and down the end.
        mActiveAtStart = backwards;
    } else if (!shift) {
        // Without shift, an arrow just collapses a selection to its edge on that side: 4 to 9
        // becomes 4 for left and 9 for right, with no further step.
        uint32_t to = backwards ? mSelStart : mSelEnd;
        mSelStart = mSelEnd = to;
        NoteSelectionChanged();
        UpdateIdealCaretPos();
        return;
    }
    uint32_t p = ArrowTarget(keyCode, modifiers, MovingEnd());
    if (!shift) {
        mSelStart = mSelEnd = p;
    } else if (mActiveAtStart) {
        mSelStart = p;
    } else {
        mSelEnd = p;
    }
    // The moving end has passed the anchor. With 5 to 8 and the start active, a move to 20 gives
    // 20 to 8, which is swapped to 8 to 20 with the end active.
    if (mSelStart > mSelEnd) {
        std::swap(mSelStart, mSelEnd);
        mActiveAtStart = !mActiveAtStart;
    }
    NoteSelectionChanged();
    // Up and down keep the ideal x, so passing through a short line does not lose the column.
    if (keyCode == kKeyLeft || keyCode == kKeyRight) UpdateIdealCaretPos();
    AfterTyping();
}

bool AtsuEdit::HandleClick(int x, int y, int modifiers)
{
    bool leading = false;
    uint32_t p = CharPosAtXY(x, y, &leading);
    uint32_t now = carbon::TickCount();
    // The unsigned difference stays right when the tick counter wraps. A quick click outside the
    // selection starts again at 1.
    if (now - mLastClick <= carbon::GetDblTime() && p >= mSelStart && p <= mSelEnd)
        ++mClickCount;
    else
        mClickCount = 1;
    mLastClick = now;
    if (mClickCount == 1 && !mPasswordMode && CouldDrag(p)) {
        AtsuPoint global = PortToGlobal({mBounds.top + y, mBounds.left + x});
        // The mouse must move before this becomes a drag of the selected text; otherwise the click
        // goes on to place the caret.
        if (carbon::WaitMouseMoved(global.h, global.v)) {
            if (mSelStart == mSelEnd) return true;
            StartSelectionDrag();
            return false;
        }
    }
    // A contextual click leaves the selection alone, so the menu can act on it.
    if (!IsContextualMenuClick()) MoveSelectionTo(p, leading, (modifiers & kShiftKey) != 0);
    mLastBlink = 0;
    UpdateIdealCaretPos();
    return true;
}

bool AtsuEdit::HandleDrag(int x, int y, int)
{
    bool leading = false;
    uint32_t p = CharPosAtXY(x, y, &leading);
    // Movement that stays at the same text position changes nothing.
    if (p == MovingEnd()) return false;
    MoveSelectionTo(p, leading, true);
    return true;
}

void AtsuEdit::MoveSelectionTo(uint32_t offset, bool leadingEdge, bool extend)
{
    if (mSelStart == mSelEnd && mCaretShown) {
        // Has to happen before the selection changes, while mSelStart is still the place where the
        // caret was drawn.
        DrawCaret(mSelStart);
        mCaretShown = false;
    }
    uint32_t oldStart = mSelStart, oldEnd = mSelEnd;
    if (!extend) {
        mSelStart = mSelEnd = offset;
    } else if (mActiveAtStart) {
        if (offset >= mSelEnd) {
            mActiveAtStart = false;
            // Past the anchor, the old end becomes the start. After a multiple click it is set one
            // unit back, so that the rounding below keeps the anchor's word or line: from 4 to 9,
            // a drag to 12 starts at 8, not 9.
            mSelStart = mClickCount > 1 && mSelEnd > 0 ? mSelEnd - 1 : mSelEnd;
            mSelEnd = offset;
        } else {
            mSelStart = offset;
        }
    } else if (offset <= mSelStart) {
        mActiveAtStart = true;
        mSelEnd = mClickCount > 1 ? mSelStart + 1 : mSelStart;
        mSelStart = offset;
    } else {
        mSelEnd = offset;
    }
    if (mClickCount == 2) {
        // A leading edge lies before the clicked unit and a trailing edge after it. For unit 6 the
        // offset is 6 or 7, and both cases search for the word start from 7 and the word end from
        // 6.
        mSelStart = FindWordStart(!leadingEdge && !extend ? mSelStart : mSelStart + 1);
        mSelEnd = FindWordEnd(leadingEdge && !extend ? mSelEnd : (mSelEnd == 0 ? 0 : mSelEnd - 1));
    } else if (mClickCount > 2) {
        mSelStart = GetCharPosAtLineNum(GetLineNumAtCharPos(mSelStart));
        // The end is exclusive, so the line is that of the unit before it; an end of 10 does not
        // pull in a line starting at 10.
        int32_t last = GetLineNumAtCharPos(mSelEnd == 0 ? 0 : mSelEnd - 1);
        mSelEnd = last + 1 >= GetLineCount() ? GetTextLength() : GetCharPosAtLineNum(last + 1);
    }
    // The end is limited first and the start then to the end, which keeps the pair ordered and
    // inside the text.
    mSelEnd = std::min(mSelEnd, GetTextLength());
    mSelStart = std::min(mSelStart, mSelEnd);
    if (mSelStart != oldStart || mSelEnd != oldEnd) {
        NoteSelectionChanged();
        MakeCharPosVisible(MovingEnd());
    }
}
