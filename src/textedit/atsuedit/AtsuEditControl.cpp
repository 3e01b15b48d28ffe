// The edit pane over the text engine: construction, geometry, scroll bars,
// change notification, keys, mouse, focus and secure input.
#include "textedit/atsuedit/AtsuEditControl.h"

#include <algorithm>

#include "app/EventFocus.h"
#include "app/services/EventModifiers.h"
#include "core/entrypoints/NeighbourServices.h"
#include "core/entrypoints/ToolboxHelpers.h"
#include "controls/native/AppearanceSupport.h"
#include "core/util/Assert.h"
#include "platform/carbon/Appearance.h"
#include "platform/carbon/Clock.h"
#include "platform/carbon/Mouse.h"
#include "platform/carbon/ResourceFile.h"
#include "platform/carbon/TextServices.h"
#include "text/TextEncoding.h"
#include "windows/controls/DragHighlight.h"
#include "windows/panes/WindowPane.h"

namespace carbon = platform::carbon;

namespace {

constexpr int kCommandKey = 0x100;
constexpr int kControlKey = 0x1000;
constexpr int kScrollBarWidth = 16;

Rect MakeRect(int top, int left, int bottom, int right)
{
    // The engine and the callers compute in int, while a Rect holds 16-bit fields, so the sums are
    // narrowed here in one place.
    return Rect{int16_t(top), int16_t(left), int16_t(bottom), int16_t(right)};
}

} // namespace

// ---- Construction

AtsuEditControl::AtsuEditControl(bool styled, EditControlDelegate* delegate, SubPane* parent, int panelIndex,
                                 const Rect& bounds, bool border, const FontStructure& font, bool verticalScrollBar,
                                 bool horizontalScrollBar)
    : EditControl(parent, panelIndex, bounds), mEditDelegate(delegate), mBorder(border)
{
    Rect c;
    GetContentRect(&c, true);
    const Rect& b = Pane::mBounds;
    // GetContentRect has already taken 1 pixel for a border, so 15 more complete the bar's 16.
    // With a right edge at 200, both cases give 184.
    const int inset = border ? 15 : kScrollBarWidth;
    if (verticalScrollBar) {
        const Rect r = MakeRect(b.top + 1, b.right - kScrollBarWidth, horizontalScrollBar ? b.bottom - 16 : b.bottom - 1,
                                b.right);
        mVScroller = newScroller(this, parent, panelIndex, r, true);
        if (mVScroller) mVScroller->ReassignParent(this);
        c.right = int16_t(c.right - inset);
    }
    if (horizontalScrollBar) {
        const Rect r = MakeRect(b.bottom - kScrollBarWidth, b.left, b.bottom, verticalScrollBar ? b.right - 15 : b.right);
        mHScroller = newScroller(this, parent, panelIndex, r, true);
        if (mHScroller) mHScroller->ReassignParent(this);
        c.bottom = int16_t(c.bottom - inset);
        AtsuEdit::SetWrapWidth(kNoWrap);
    }
    AtsuEdit::SetBounds({c.top, c.left, c.bottom, c.right});
    mMargins = border;
    mFrame = false;
    // The engine's own constructor set the margins before mMargins was known, so they are worked
    // out again.
    AdjustMargins();
    // Both base classes have an mMultiline. This one drives the engine, the one in EditControl
    // decides what Return does, and setMultiline keeps them in step.
    AtsuEdit::mMultiline = false;
    mStyled = styled;
    setFont(font);
    AtsuEdit::SetWrapWidth(kNoWrap);
    mSelectAllOnTab = 1;
    mScrollBarsDirty = 1;
    mChangedSinceCommit = 0;
    // The counters are noted last, so changes made while the pane was being built do not reach the
    // delegate as events.
    mSeenTextChangeCount = mTextChangeCount;
    mSeenSelChangeCount = mSelChangeCount;
}

AtsuEditControl::~AtsuEditControl()
{
    // Covers a pane destroyed without Close. After Close both steps do nothing, as the turn is
    // given back and sFocused no longer points here.
    DisableSecureInput();
    if (sFocused == this) sFocused = nullptr;
}

AtsuEditControl* newAtsuEditControl(EditControlDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds,
                                    bool border, FontStructure font, bool verticalScrollBar, bool styled,
                                    bool horizontalScrollBar)
{
    // The pane is built as a styled one and gets its real setting afterwards, so whatever the
    // constructor calls, setFont included, runs with mStyled true.
    auto* pane = new AtsuEditControl(true, delegate, parent, panelIndex, bounds, border, font, verticalScrollBar,
                                     horizontalScrollBar);
    pane->mStyled = styled;
    return pane;
}

void AtsuEditControl::Close()
{
    if (mVScroller) {
        Scroller* bar = mVScroller;
        // The member is cleared before the bar closes, so code reached from that call finds no bar
        // instead of a dying one.
        mVScroller = nullptr;
        bar->Close();
    }
    if (mHScroller) {
        Scroller* bar = mHScroller;
        mHScroller = nullptr;
        bar->Close();
    }
    DisableSecureInput();
    if (sFocused == this) sFocused = nullptr;
    // The base class closes last, once the bars, the secure input turn and the focus pointer have
    // been given up.
    EditControl::Close();
}

// ---- Geometry

void AtsuEditControl::GetContentRect(Rect* r, bool withScrollBars)
{
    if (!OX_CHECK_TEXT(r, "r")) return;
    *r = Pane::mBounds;
    if (mBorder) *r = MakeRect(r->top + 1, r->left + 1, r->bottom - 1, r->right - 1);
    // True gives the whole interior, bars included; false also takes 16 pixels off the right or
    // bottom edge for each bar that exists.
    if (!withScrollBars) {
        if (mVScroller) r->right = int16_t(r->right - kScrollBarWidth);
        if (mHScroller) r->bottom = int16_t(r->bottom - kScrollBarWidth);
    }
}

void AtsuEditControl::InvalidateContent()
{
    Rect c;
    GetContentRect(&c, true);
    InvalidatePaneRect(&c, 1);
    ++mInvalidations;
}

// The update area reaches 3 pixels beyond the pane on every side: a top of 10 and a bottom of 50
// become 7 and 53.
bool AtsuEditControl::UpdateBounds(Rect* r)
{
    *r = MakeRect(Pane::mBounds.top - 3, Pane::mBounds.left - 3, Pane::mBounds.bottom + 3, Pane::mBounds.right + 3);
    return true;
}

bool AtsuEditControl::OpaqueBounds(Rect* r)
{
    *r = Pane::mBounds;
    return true;
}

void* AtsuEditControl::GetOwningWindow() { return GetSubPaneWindow(this); }

AtsuPoint AtsuEditControl::PortToGlobal(AtsuPoint point)
{
    Point p{int16_t(point.v), int16_t(point.h)};
    ToGlobal(p);
    return {p.v, p.h};
}

void AtsuEditControl::MovePane(const Rect& bounds, bool redraw)
{
    // The base class moves first, because everything below is worked out from the new
    // Pane::mBounds.
    SubPane::MovePane(bounds, redraw);
    Rect c;
    GetContentRect(&c, true);
    const Rect& b = Pane::mBounds;
    const int inset = mBorder ? 15 : kScrollBarWidth;
    if (mVScroller) {
        mVScroller->MovePane(MakeRect(b.top + 1, b.right - kScrollBarWidth, mHScroller ? b.bottom - 15 : b.bottom,
                                      b.right),
                             true);
        c.right = int16_t(c.right - inset);
    }
    if (mHScroller) {
        mHScroller->MovePane(MakeRect(b.bottom - kScrollBarWidth, b.left, b.bottom, mVScroller ? b.right - 15 : b.right),
                             true);
        c.bottom = int16_t(c.bottom - inset);
    }
    AtsuEdit::SetBounds({c.top, c.left, c.bottom, c.right});
    // The bars' ranges and page steps depend on the new size and are brought up to date by the
    // next AdjustScrollbar.
    mScrollBarsDirty = 1;
}

void AtsuEditControl::setMultiline(bool on)
{
    EditControl::setMultiline(on);
    if (on) {
        // With a horizontal bar long lines are scrolled to, so they must not wrap; without one
        // they wrap to the bounds. A single line never wraps.
        AtsuEdit::SetWrapWidth(mHScroller ? kNoWrap : kWrapToBounds);
        AtsuEdit::mMultiline = true;
        mSelectAllOnTab = 0;
    } else {
        AtsuEdit::SetWrapWidth(kNoWrap);
        AtsuEdit::mMultiline = false;
        mSelectAllOnTab = 1;
    }
    mScrollBarsDirty = 1;
    InvalidateContent();
}

// ---- Scrolling and hit testing

void AtsuEditControl::SetScrollRow(int row)
{
    if (row != GetScrollRow()) {
        SetTopVisibleRow(row);
        InvalidateContent();
        mScrollBarsDirty = 1;
    }
    // Reset even when the row is unchanged, so an explicit scroll request cancels a position still
    // waiting to be revealed.
    mPositionToReveal = -1;
}

void AtsuEditControl::SetScrollPosX(int x)
{
    if (x == mScrollH) return;
    SetScrollPosition(x, true);
    InvalidateContent();
    mScrollBarsDirty = 1;
}

int AtsuEditControl::LineNumAtCharPos(int pos) { return pos < 1 ? 0 : GetLineNumAtCharPos(uint32_t(pos - 1)); }

int AtsuEditControl::CharPosAtLineNum(int line)
{
    // Goes by geometry: the line's origin is hit-tested like a mouse point, and 1 is added to turn
    // the offset into a position.
    const AtsuPoint o = GetLineOrigin(line);
    bool leading = false;
    return int(AtsuEdit::CharPosAtXY(o.h, o.v, &leading)) + 1;
}

int AtsuEditControl::CharPosAtXY(int x, int y)
{
    bool leading = false;
    uint32_t p = AtsuEdit::CharPosAtXY(x, y, &leading);
    int cx = 0, cy = 0;
    GetCharXY(p, &cx, &cy);
    // A point to the right of the caret lies on the following character. If the engine answers
    // offset 4 with its caret at x 40, a point at 43 gives 5 and one at 38 gives 4. The result
    // never passes the text length.
    if (x > cx && p < AtsuEdit::GetTextLength()) ++p;
    return int(p);
}

int AtsuEditControl::InsertionPosAtXY(int x, int y)
{
    bool leading = false;
    return int(AtsuEdit::CharPosAtXY(x, y, &leading));
}

void AtsuEditControl::ScrollerValueChanged(Scroller* s, long, long value)
{
    // AdjustScrollbar sets the bars itself; without this test its own calls would come back as
    // scrolling by the user.
    if (mAdjusting) return;
    if (s == mVScroller)
        SetScrollPosition(int32_t(value * mVScale), false);
    else
        SetScrollPosition(int32_t(value), true);
    InvalidateContent();
}

bool AtsuEditControl::HandleMouseWheel(long x, long y, long deltaX, long deltaY)
{
    if (mHScroller && mHScroller->HandleMouseWheel(x, y, deltaX, deltaY)) return true;
    return mVScroller && mVScroller->HandleMouseWheel(x, y, deltaX, deltaY);
}

void AtsuEditControl::AdjustScrollbar()
{
    if (!mVScroller && !mHScroller) return;
    // A counter rather than a flag, so a nested call does not switch the guard off early.
    ++mAdjusting;
    Rect c;
    GetContentRect(&c, false);
    if (mVScroller) {
        int32_t m = GetMaxScrollPosition(false), p = mScrollV;
        mSeenScrollV = p;
        // After text was deleted the old position can lie beyond the new maximum, so the view is
        // pulled back first.
        if (m < p) {
            SetScrollPosition(m, false);
            p = m;
        }
        if (m > 0) {
            mVScale = 1;
            // Large ranges are halved until they fit 4096. A maximum of 10000 becomes 2500 with
            // scale 4, and position 6000 becomes 1500; ScrollerValueChanged multiplies by the
            // scale to get 6000 back.
            while (m > 4096) {
                m /= 2;
                p /= 2;
                mVScale *= 2;
            }
            mVScroller->SetMaximum(std::max(m, p));
            mVScroller->SetValue(p);
            // At scale 4 a line step is 3, but from scale 16 the division gives 0, and a step of 0
            // would not move the bar.
            mVScroller->SetLineStep(std::max(1, 12 / mVScale));
            mVScroller->SetPageStep(std::max(1, (c.bottom - c.top) / mVScale));
        } else {
            mVScroller->SetMaximum(0);
        }
    }
    if (mHScroller) {
        const int32_t m = GetMaxScrollPosition(true), p = mScrollH;
        mSeenScrollH = p;
        if (m > 0) {
            // The horizontal position is not pulled back as the vertical one is, so the range is
            // widened to hold it where needed.
            mHScroller->SetMaximum(std::max(m, p));
            mHScroller->SetValue(p);
            mHScroller->SetLineStep(12);
            mHScroller->SetPageStep(std::max(1, c.right - c.left));
        } else {
            mHScroller->SetMaximum(0);
        }
    }
    --mAdjusting;
    mScrollBarsDirty = 0;
}

// ---- Selection

void AtsuEditControl::SetSelection(long start, long end)
{
    // Negative ends become 0 before the cast, which would otherwise turn them into huge offsets.
    // The engine cuts the upper end and puts the two in order.
    AtsuEdit::SetSelection(uint32_t(std::max(0L, start)), uint32_t(std::max(0L, end)));
    InvalidateContent();
}

void AtsuEditControl::SetSelStart(int start)
{
    // Moves the selection and keeps its length: [3, 7) set to start at 10 becomes [10, 14), or
    // [10, 12) in a text of 12 units.
    const uint32_t length = mSelEnd - mSelStart;
    const uint32_t s = uint32_t(std::max(0, start));
    AtsuEdit::SetSelection(s, s + length);
    UpdateIdealCaretPos();
    InvalidateContent();
}

void AtsuEditControl::SetSelLength(int length)
{
    AtsuEdit::SetSelection(mSelStart, mSelStart + uint32_t(std::max(0, length)));
    InvalidateContent();
}

int AtsuEditControl::GetSelStart() { return int(mSelStart); }
int AtsuEditControl::GetSelEnd() { return int(mSelEnd); }
int AtsuEditControl::GetSelLength() { return int(mSelEnd - mSelStart); }
bool AtsuEditControl::HasSelection() { return mSelEnd != mSelStart; }

// ---- Change notification

bool AtsuEditControl::TextChanged()
{
    // Only tests the counter and marks the text as uncommitted; the counter is caught up in
    // TextChange, after the delegate has been told.
    if (mTextChangeCount == mSeenTextChangeCount) return false;
    mChangedSinceCommit = 1;
    return true;
}

void AtsuEditControl::TextChange()
{
    mScrollBarsDirty = 1;
    if (mEditDelegate) mEditDelegate->EditControlTextChange(this);
    // Read after the delegate call, so an edit made by the handler itself does not set off another
    // event.
    mSeenTextChangeCount = mTextChangeCount;
}

void AtsuEditControl::SelChange()
{
    if (mEditDelegate) mEditDelegate->EditControlSelChange(this);
    mSeenSelChangeCount = mSelChangeCount;
}

void AtsuEditControl::FireChangeEvents()
{
    // The engine only counts its changes, and this turns the counts into events. Several edits
    // between two calls give one text event, sent before the selection event.
    if (TextChanged()) TextChange();
    if (mSelChangeCount != mSeenSelChangeCount) SelChange();
    // Compares with the positions the bars last showed, which catches scrolling done inside the
    // engine.
    if (mScrollH != mSeenScrollH || mScrollV != mSeenScrollV) mScrollBarsDirty = 1;
}

void AtsuEditControl::CommitChange()
{
    if (!mEditDelegate || !mChangedSinceCommit) return;
    // Cleared before the call, so a commit reached from within the handler, by a focus change for
    // instance, is not reported twice.
    mChangedSinceCommit = 0;
    mEditDelegate->EditControlChange(this);
    FireChangeEvents();
}

bool AtsuEditControl::IsChangeAllowed(uint32_t start, uint32_t length, uint32_t position, const string& text,
                                      bool selectInserted)
{
    // True from the delegate is a refusal. It is asked before the engine's read-only and limit
    // tests, so it also hears of changes those would turn down.
    if (mEditDelegate &&
        mEditDelegate->EditControlTextChanging(this, long(start), long(length), long(position), text, selectInserted))
        return false;
    return AtsuEdit::IsChangeAllowed(start, length, position, text, selectInserted);
}

// ---- Keys

bool AtsuEditControl::HandleKeyPress(unsigned char key, unsigned char keyCode, short modifiers)
{
    if (!SubPane::mEnabled) return false;
    // A Tab that would leave the pane and a Return in a single line end the entry, so the change
    // is committed before the delegate sees the key.
    if ((key == 9 && !mAcceptTabs) || (key == 13 && !EditControl::mMultiline)) CommitChange();
    if (mEditDelegate) {
        SubPaneWatcher watcher(this);
        const bool taken = mEditDelegate->EditControlHandleKeyPress(this, key, keyCode, modifiers);
        // The delegate may have destroyed the pane. The watcher then holds null, and no member may
        // be touched any more.
        if (!watcher.pane) return true;
        if (taken || mClosing) {
            FireChangeEvents();
            return true;
        }
    }
    // Command shortcuts are left to others, except on key codes 123 to 126, which go on to the
    // engine.
    if ((modifiers & kCommandKey) && (keyCode < 123 || keyCode > 126)) return false;
    // A key with no character (a modifier key pressed alone) types nothing.
    if (key == 0 || key == 3 || key == 27) return false;
    if (key == 13 && !EditControl::mMultiline) return false;
    if (keyCode == 48 && !mAcceptTabs) return false;
    const bool handled = HandleKey(key, keyCode, modifiers);
    FireChangeEvents();
    if (handled) {
        if (mScrollBarsDirty) AdjustScrollbar();
        RedrawNow(true);
    }
    return handled;
}

bool AtsuEditControl::HandleUnicodeInput(long ch, long keyCode, short modifiers)
{
    // Both input overloads, one from the pane side and one from the engine side, meet in
    // ProcessUnicodeInput. The cast to 16 unsigned bits keeps a negative short from spreading its
    // sign into the upper modifier bits.
    return ProcessUnicodeInput(static_cast<unsigned short>(ch), int(keyCode), static_cast<uint16_t>(modifiers));
}

bool AtsuEditControl::HandleUnicodeInput(atsui::UniChar character, int keyCode, int modifiers)
{
    return ProcessUnicodeInput(character, keyCode, static_cast<unsigned long>(modifiers));
}

bool AtsuEditControl::ProcessUnicodeInput(unsigned short ch, int keyCode, unsigned long modifiers)
{
    gLastModifiers = uint16_t(modifiers);
    if (keyCode == 122 || keyCode == 120 || keyCode == 99 || keyCode == 118) return false;
    // Characters below 128 take the byte route, so its rules for commits, Tab, Return and command
    // keys hold for them too. The rest are shown to the delegate as a one-unit UTF-16 string.
    if (ch < 128) return HandleKeyPress(uint8_t(ch), uint8_t(keyCode & 0xFF), short(modifiers));
    if (!SubPane::mEnabled) return false;
    if (mEditDelegate) {
        const char16_t unit = char16_t(ch);
        const string text = string::FromBytes(&unit, sizeof unit, kEncodingUTF16);
        SubPaneWatcher watcher(this);
        const bool taken = mEditDelegate->EditControlHandleKeyPress(this, text, uint8_t(keyCode & 0xFF), short(modifiers));
        if (!watcher.pane) return true;
        if (taken || mClosing) {
            FireChangeEvents();
            return true;
        }
    }
    // Qualified on purpose: an unqualified call could come back through this class's override into
    // ProcessUnicodeInput and never end.
    const bool handled = AtsuEdit::HandleUnicodeInput(ch, keyCode, int(modifiers));
    FireChangeEvents();
    if (handled) {
        RedrawNow(false);
        if (mScrollBarsDirty) AdjustScrollbar();
    }
    return handled;
}

bool HandlePumpedUnicodeEvent(unsigned short ch, int keyCode, unsigned long modifiers)
{
    // The later steps look at the key code as well as the character, so a DEL that arrives with
    // code 0 is given 117 first.
    if (keyCode == 0 && ch == 127) keyCode = 117;
    AtsuEditControl* pane = AtsuEditControl::FocusedPane();
    return pane && pane->ProcessUnicodeInput(ch, keyCode, modifiers);
}

// ---- Mouse

bool AtsuEditControl::HandleClick(int x, int y, int modifiers)
{
    if (!SubPane::mEnabled) return false;
    // The base class gets the click first; if it takes it, the text engine does not see it.
    if (SubPane::HandleClick(x, y, modifiers)) return true;
    AppearanceThemeStateSaver theme;
    theme.StoreState();
    const Rect& b = Pane::mBounds;
    if (mEditDelegate) {
        SubPaneWatcher watcher(this);
        Protect();
        const bool taken = mEditDelegate->EditControlHandleMouseDown(this, x - b.left, y - b.top);
        // The delegate may close the pane in its handler. If the watcher is already null the
        // second test is skipped, so UnprotectCausesDeath is not called on a pane that is gone.
        if (!watcher.pane || UnprotectCausesDeath()) return true;
        // Remembered until the button is released: while it is set, drags bypass the engine and
        // the mouse-up goes to the delegate.
        mMouseTakenByDelegate = taken;
        if (taken) {
            CaptureMouse(this);
            FireChangeEvents();
            return true;
        }
    }
    // Set only around the engine's handling, which can ask about it while the click is in
    // progress.
    mContextualClick = (modifiers & kControlKey) != 0;
    const bool handled = AtsuEdit::HandleClick(x - b.left, y - b.top, modifiers);
    FireChangeEvents();
    if (handled) {
        RedrawNow(true);
        CaptureMouse(this);
        // The click point is kept so that HandleMouseDrag can ignore calls in which the mouse has
        // not moved.
        mClickH = int16_t(x);
        mClickV = int16_t(y);
    }
    SubPane::SetFocus();
    // Taking the focus can run delegate code that edits or selects, so changes are reported a
    // second time.
    FireChangeEvents();
    const bool contextual = mContextualClick;
    mContextualClick = false;
    // A contextual click answers false even when the engine handled it, so the caller does not
    // count it as used up.
    return handled && !contextual;
}

void AtsuEditControl::HandleMouseDrag(int x, int y)
{
    if (mMouseTakenByDelegate) return;
    if (x == mClickH && y == mClickV) return;
    AppearanceThemeStateSaver theme;
    theme.StoreState();
    if (AtsuEdit::HandleDrag(x - Pane::mBounds.left, y - Pane::mBounds.top, 0)) RedrawNow(true);
    FireChangeEvents();
    if (mScrollBarsDirty) AdjustScrollbar();
}

void AtsuEditControl::HandleMouseUp(int x, int y)
{
    // A mouse-up matters only when the delegate took the click; the engine is not told of it.
    if (!mMouseTakenByDelegate) return;
    if (mEditDelegate) mEditDelegate->EditControlHandleMouseUp(this, x - Pane::mBounds.left, y - Pane::mBounds.top);
    mMouseTakenByDelegate = 0;
}

bool AtsuEditControl::ChangeCursor(int x, int y)
{
    if (!SubPane::mEnabled || !IsTrulyVisible()) return false;
    Rect c;
    GetContentRect(&c, false);
    if (x < c.left || x >= c.right || y < c.top || y >= c.bottom) return false;
    bool leading = false;
    const uint32_t p = AtsuEdit::CharPosAtXY(x - c.left + 1, y - c.top + 1, &leading);
    // The arrow shows where a press could start a drag of the text, the I-beam everywhere else in
    // the content.
    carbon::SetThemeCursor(CouldDrag(p) ? carbon::kThemeArrowCursor : carbon::kThemeIBeamCursor);
    return true;
}

// ---- Focus

void AtsuEditControl::GainedFocus()
{
    // Engine state, focus pointer and secure input are all set before the delegate hears of the
    // focus, so its handler finds the pane fully focused.
    AtsuEdit::SetFocus(true);
    UpdateFocusRing();
    InvalidatePane(true);
    sFocused = this;
    if (mPasswordMode) EnableSecureInput();
    if (mEditDelegate) mEditDelegate->EditControlGainedFocus(this);
}

void AtsuEditControl::LostFocus()
{
    // Close does its own clean-up, and a closing pane should not commit or call its delegate.
    if (mClosing) return;
    // The commit comes first, so the delegate learns of the new text before it learns that the
    // focus is lost.
    CommitChange();
    AtsuEdit::SetFocus(false);
    InvalidatePane(true);
    if (mPasswordMode) DisableSecureInput();
    if (sFocused == this) sFocused = nullptr;
    if (mEditDelegate) mEditDelegate->EditControlLostFocus(this);
}

void AtsuEditControl::UpdateFocusRing() { mFocusRingShown = AcceptFocus() ? mFocusRing : 0; }

SubPane* AtsuEditControl::PublicFocusPane()
{
    SubPane* pane = mEditDelegate ? mEditDelegate->EditControlPublicFocusPane() : nullptr;
    return pane ? pane : this;
}

// The caret blinks at the double-click interval, as the system's does by
// default; each blink redraws the content, which shows the caret's phase.
void AtsuEditControl::FocusIdle()
{
    // The engine's idle step may flip the caret, and only a real flip costs a redraw.
    const bool shown = mCaretShown;
    Idle(carbon::TickCount(), carbon::GetDblTime());
    if (shown != mCaretShown) InvalidateContent();
}

void AtsuEditControl::TabbedInto()
{
    if (!mSelectAllOnTab) return;
    // True from the delegate means it has chosen the selection itself, so selecting the whole text
    // is skipped.
    if (mEditDelegate && mEditDelegate->EditControlTabbedInto(this)) return;
    SetSelection(0, long(AtsuEdit::GetTextLength()));
}

// ---- Actions, activation and menus

int AtsuEditControl::HandleAction(int code)
{
    if (mEditDelegate) {
        SubPaneWatcher watcher(this);
        const bool taken = mEditDelegate->EditControlHandleAction(this, code) != 0;
        // With the pane gone the action counts as handled, since passing it to the base class
        // would use a dead object.
        if (!watcher.pane) return 1;
        if (taken || mClosing) return 1;
    }
    const int result = SubPane::HandleAction(code);
    if (code == 1000 || code == 7) UpdateFocusRing();
    return result;
}

void AtsuEditControl::Activate()
{
    AtsuEdit::Activate();
    SubPane::Activate();
    // Runs after both bases have switched, because the colour depends on SubPane::mActive.
    UpdateTextColor();
    InvalidatePane(true);
}

void AtsuEditControl::Deactivate()
{
    AtsuEdit::Deactivate();
    SubPane::Deactivate();
    UpdateTextColor();
    InvalidatePane(true);
}

void AtsuEditControl::EnablePane(bool enable, bool redraw)
{
    if (bool(SubPane::mEnabled) == enable) return;
    SubPane::EnablePane(enable, redraw);
    // Each base has its own enabled flag, and the engine's is kept equal to the pane's.
    AtsuEdit::mEnabled = enable;
    UpdateTextColor();
    if (!enable && mPasswordMode) DisableSecureInput();
    // Secure input comes back only for the pane that holds the focus; any other password pane
    // takes it in GainedFocus.
    if (enable && mPasswordMode && sFocused == this) EnableSecureInput();
}

void AtsuEditControl::EnableMenuOptions()
{
    if (!SubPane::mEnabled) return;
    if (mEditDelegate) mEditDelegate->EditControlEnableMenuOptions(this);
    SubPane::EnableMenuOptions();
}

bool AtsuEditControl::HandleMenuCommand(int command)
{
    // The delegate may handle the command instead of the pane. Either way the change events
    // follow, because both can alter the text.
    if (mEditDelegate && mEditDelegate->EditControlHandleMenuCommand(this, command)) {
        FireChangeEvents();
        return true;
    }
    if (mClosing) return false;
    const bool result = SubPane::HandleMenuCommand(command);
    FireChangeEvents();
    return result;
}

bool AtsuEditControl::HandleRuntimeMenuCommand(RunMenuItem* item)
{
    if (mEditDelegate && mEditDelegate->EditControlHandleRuntimeMenuCommand(this, item)) {
        FireChangeEvents();
        return true;
    }
    if (mClosing) return false;
    const bool result = SubPane::HandleRuntimeMenuCommand(item);
    FireChangeEvents();
    return result;
}

// ---- Text colour of a plain pane

void AtsuEditControl::UpdateTextColor()
{
    // A styled pane has colours in its runs, and one colour over the whole text would wipe them
    // out.
    if (mStyled) return;
    RGBColor c = mTextColor;
    // Each component moves halfway to white: 0 becomes 0x7FFF and 0xFFFF becomes 0xFFFE, so 16
    // bits do not overflow. mTextColor itself is untouched, which lets activation bring the full
    // colour back.
    if (!(SubPane::mEnabled && SubPane::mActive))
        c = RGBColor{uint16_t((c.red >> 1) + 0x7FFF), uint16_t((c.green >> 1) + 0x7FFF), uint16_t((c.blue >> 1) + 0x7FFF)};
    SetTextColor(atsui::RGBColor{c.red, c.green, c.blue}, 0, -1);
}

// ---- Password input and secure event input
//
// Linux has no secure event input: the two calls go to the stand-in's
// counter, which balances them as the system's would.

// The pane holds at most one turn of the count, so focus, mode and
// enabling changes in any order leave it balanced.

void AtsuEditControl::EnableSecureInput()
{
    if (mSecureInputHeld) return;
    carbon::EnableSecureEventInput();
    mSecureInputHeld = 1;
}

void AtsuEditControl::DisableSecureInput()
{
    if (!mSecureInputHeld) return;
    carbon::DisableSecureEventInput();
    mSecureInputHeld = 0;
}

void AtsuEditControl::setPasswordMode(bool on)
{
    // The test needs the old mode, so it comes before SetPasswordMode. A pane without the focus
    // changes nothing here and takes its turn when it is focused.
    if (sFocused == this && on != mPasswordMode) {
        if (on)
            EnableSecureInput();
        else
            DisableSecureInput();
    }
    SetPasswordMode(on);
    InvalidateContent();
}

// ---- Alignment of the whole pane

void AtsuEditControl::SetAlignment(long a)
{
    if (a == mAlignment) return;
    mAlignment = int32_t(a);
    // The codes differ from the engine's: 2 is centre and 3 is right here, while the engine uses 2
    // and 1. Every other value means left.
    const int engine = a == 2 ? kCentre : a == 3 ? kRight : kLeft;
    AtsuEdit::SetAlignment(engine, 0, -1);
    if (mHScroller) {
        const int32_t m = GetMaxScrollPosition(true);
        // The view follows the text to its new side: with a maximum of 300 it scrolls to 150 for
        // centre, 300 for right and 0 for left.
        SetScrollPosition(engine == kCentre ? m / 2 : engine == kRight ? m : 0, true);
        mScrollBarsDirty = 1;
    }
    InvalidateContent();
}

// ---- Drag and drop

SubPane* AtsuEditControl::FindDropRecipient(int x, int y, DragItemObject* item)
{
    // The pane takes the drop only if it can be edited and the drag offers text in one of the two
    // flavours; other drags go to the base class.
    if (SubPane::mEnabled && !mReadOnly &&
        (FindDragFlavour(carbon::FourCharCode("TEXT"), nullptr) || FindDragFlavour(carbon::FourCharCode("utxt"), nullptr)))
        return this;
    return SubPane::FindDropRecipient(x, y, item);
}

namespace {

carbon::DragRef CurrentDragRef()
{
    auto current = GetNeighbourServices().currentDrag;
    // Null when the service is not set up, so the tracking and receiving handlers must cope with
    // having no drag.
    return current ? static_cast<carbon::DragRef>(current()) : nullptr;
}

bool CarriesText()
{
    return FindDragFlavour(carbon::FourCharCode("TEXT"), nullptr) ||
           FindDragFlavour(carbon::FourCharCode("utxt"), nullptr);
}

} // namespace

void AtsuEditControl::ShowDragHilite()
{
    // Text drags show the engine's drop caret instead. Drags stay within
    // the application, so every other drag is framed.
    if (CarriesText()) return;
    const Rect& b = Pane::mBounds;
    TheDragHighlighter().ShowDragHighlight(this, MakeRect(b.top - 1, b.left - 1, b.bottom + 1, b.right + 1));
}

void AtsuEditControl::HideDragHilite()
{
    // Takes down both the drop caret and the frame, so it need not know which of them
    // ShowDragHilite chose.
    CancelDragDrop();
    TheDragHighlighter().HideDragHighlight(this);
}

void AtsuEditControl::HandleDragLeave(DragItemObject*) { CancelDragDrop(); }

bool AtsuEditControl::LowLevelTrackingHandler(int x, int y, short& result)
{
    if (HandleDragTrack(x, y, CurrentDragRef())) {
        // A drag the engine accepts is reported as success with result 0; otherwise the base class
        // decides and sets the result.
        result = 0;
        return true;
    }
    return SubPane::LowLevelTrackingHandler(x, y, result);
}

bool AtsuEditControl::LowLevelReceiveHandler(int x, int y, short& result)
{
    bool accepted = false;
    // mStyled decides whether the dropped text brings its styles, so a plain pane keeps its single
    // look.
    if (HandleDragDrop(x, y, CurrentDragRef(), mStyled)) {
        result = 0;
        InvalidatePane(true);
        accepted = true;
    } else {
        accepted = SubPane::LowLevelReceiveHandler(x, y, result);
    }
    // Reached on both paths, so a drop handled by the base class also has its changes reported.
    FireChangeEvents();
    return accepted;
}
