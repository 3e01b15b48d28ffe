/*
 * Turns clicks, drags, keys, the wheel and scroller movement into changes of two things, the
 * selected runs and the top row, and tells the delegate before and after the selection changes. A
 * click that alters the selection announces the change once and raises mSelectionEventLock, so the
 * setters called during the press and the drag stay quiet; the release lowers the lock and reports
 * the result. Vertical scrolling goes through the scroller when there is one and otherwise
 * straight to ScrollContentVertically, which sets the top row that hit testing and revealing start
 * from.
 */
#include "listbox/NuListbox.h"

#include <algorithm>

#include <ombrix/globals.h>

#include "app/EventFocus.h"
#include "graphics/context/Graphics.h"
#include "platform/appkit/InputState.h"
#include "windows/panes/WindowPane.h"

namespace {

// Carbon character codes of the keys the list moves by.
constexpr unsigned char kHomeKey = 1;
constexpr unsigned char kEndKey = 4;
constexpr unsigned char kPageUpKey = 11;
constexpr unsigned char kPageDownKey = 12;
constexpr unsigned char kUpArrowKey = 30;
constexpr unsigned char kDownArrowKey = 31;

// The click that began the mouse-down being handled is still held.
bool MouseStillDown() { return platform::appkit::PressedMouseButtons() & 1; }

} // namespace

// The delegate may be null and is tested before each call, while the provider is called without a
// test. Both are plain pointers that the list does not delete. constantRowHeight is a flag, not a
// height, and a non-zero selectionType allows several selected rows.
NuListbox::NuListbox(NuListboxDelegate* delegate, NuListboxProvider* provider, SubPane* parent, int id, Rect bounds,
                     unsigned char constantRowHeight, int selectionType)
    : ScrollingListbox(parent, id, bounds),
      mDoubleClick(std::make_unique<DoubleClickTester>()),
      mConstantRowHeight(constantRowHeight),
      mProvider(provider),
      mMultipleSelection(selectionType ? 1 : 0),
      mListDelegate(delegate)
{
}

// Theme states still on the stack are restored newest first, so each restore undoes the one stored
// last.
NuListbox::~NuListbox()
{
    while (!mSavedStates.empty()) {
        mSavedStates.back()->RestoreState();
        mSavedStates.pop_back();
    }
}

// ---- Telling the delegate

void NuListbox::TellSelChanging()
{
    if (mListDelegate && mSelectionEventLock == 0) mListDelegate->ListboxSelChanging(this);
}

void NuListbox::TellSelChange()
{
    if (mListDelegate && mSelectionEventLock == 0) mListDelegate->ListboxSelChange(this);
}

// Stops at 0, because HandleClick can get here without having raised the lock: a click below the
// last row when a selection is required changes nothing, yet still ends in this call.
void NuListbox::LowerLock()
{
    if (mSelectionEventLock > 0) --mSelectionEventLock;
}

// ---- Rows

void NuListbox::InsertRows(int at, int n)
{
    // Rows go in between existing ones or at the end, never past it.
    if (n <= 0 || n > INT32_MAX - mRowCount) return;
    // The selection gets the clamped index too, so the runs and the row count agree on where the
    // rows went. With 10 rows, an insert at 50 becomes an append at 10.
    at = std::clamp(at, 0, mRowCount);
    mRowCount += n;
    mSelection.InsertRows(at, n);
    mVScrollNeedsAdjusting = 1;
    InvalidateRowAndAllAfter(at);
}

void NuListbox::RemoveRows(int at, int n)
{
    // Only rows that exist go: a block reaching past the end is cut there.
    if (at < 0 || at >= mRowCount) return;
    // With 10 rows, removing 5 from row 8 removes 2.
    n = std::min(n, mRowCount - at);
    if (n <= 0) return;
    const bool overlapped = mSelection.RemoveRows(at, n, [this] {
        if (mListDelegate) mListDelegate->ListboxSelChanging(this);  // whatever the lock
    });
    // The count drops only after the selection has been told, so a delegate asking for it in
    // ListboxSelChanging still gets the old one, and in ListboxSelChange the new one.
    mRowCount = std::max(0, mRowCount - n);
    if (overlapped) TellSelChange();
    mVScrollNeedsAdjusting = 1;
    InvalidateRowAndAllAfter(at);
}

// ---- Selection

int NuListbox::getSelCount() const { return int(std::min<int64_t>(mSelection.Count(), INT32_MAX)); }

// Works on a copy, so the caller's row keeps its value when there is no further selected row.
bool NuListbox::nextSelectedRow(int& row) const
{
    int32_t next = row;
    if (!mSelection.Next(&next)) return false;
    row = next;
    return true;
}

// A row that does not exist, or already has the wanted state, produces no events and no redraw.
// The other rows keep their state, even in a single-selection list; SetSelection is the one that
// replaces the selection.
void NuListbox::setSelected(int row, unsigned char selected)
{
    if (row < 0 || row >= mRowCount) return;
    if (getSelected(row) == bool(selected)) return;
    TellSelChanging();
    if (selected) mSelection.Add(row);
    else mSelection.Remove(row);
    InvalidateRow(row);
    TellSelChange();
}

// A row outside the list empties the selection. The events are sent even when the row was already
// the only one selected, and reveal is ignored while mSuppressInvalidation is non-zero.
void NuListbox::SetSelection(int row, unsigned char reveal)
{
    if (row < 0 || row >= mRowCount) row = -1;
    TellSelChanging();
    ClearSelection();
    if (row != -1) {
        mSelection.SetOnly(row, 1);
        if (mSuppressInvalidation == 0) {
            InvalidateRow(row);
            if (reveal) revealRow(row);
        }
    }
    TellSelChange();
}

// Sends no events itself; SetSelection, SelectAll and HandleClick announce the change around it.
void NuListbox::ClearSelection()
{
    if (mSuppressInvalidation != 0) {
        mSelection.Clear();
        return;
    }
    // The rows are invalidated once the runs are gone, so a redraw from the
    // invalidation sees them unselected.
    std::vector<std::pair<int32_t, int32_t>> runs;
    mSelection.Clear([&](int32_t first, int32_t count) { runs.push_back({first, count}); });
    for (auto [first, count] : runs)
        for (int32_t r = first; r < first + count; ++r) InvalidateRow(r);
}

void NuListbox::SelectAll()
{
    if (!mMultipleSelection) return;
    const SelectionRange* head = mSelection.Head();
    // One run from row 0 over the whole count means there is nothing left to select, so the
    // delegate hears nothing.
    if (head && head->first == 0 && head->count >= mRowCount) return;
    TellSelChanging();
    ClearSelection();
    mSelection.SetOnly(0, mRowCount);
    InvalidateCell(-1, -1);
    TellSelChange();
}

// Adds the rows between a and b, in either order, to what is selected. If one end is not a row,
// just the other end is selected; if neither is, setSelected ignores the call. Each newly selected
// row sends its own pair of events unless the lock is raised.
void NuListbox::SpreadSelection(long a, long b)
{
    const bool aRow = a >= 0 && a < mRowCount, bRow = b >= 0 && b < mRowCount;
    if (!aRow) return setSelected(int(b), 1);
    if (!bRow) return setSelected(int(a), 1);
    for (long r = std::min(a, b); r <= std::max(a, b); ++r) setSelected(int(r), 1);
}

// ---- Scrolling

void NuListbox::SetScrollRow(int row)
{
    if (!mVScroller) {
        ScrollContentVertically(mScrollRow, row);
        return;
    }
    // The scroller is adjusted before it gets the value, since rows may have come or gone since
    // its range was last worked out.
    AdjustVScroller();
    mVScroller->SetValue(row);
}

void NuListbox::ScrollerValueChanged(Scroller* scroller, long oldValue, long newValue)
{
    if (oldValue == newValue) return;
    // The focus row is taken away while the content moves and put back afterwards, so code running
    // in between sees none.
    const int focus = mFocusRow;
    HideFocusRow();
    if (scroller == mVScroller) ScrollContentVertically(oldValue, newValue);
    else if (scroller == mHScroller) ScrollContentHorizontally(newValue);
    ShowFocusRow(focus);
    TriggerRefresh();
}

void NuListbox::ScrollContentVertically(long oldRow, long newRow)
{
    mScrollRow = mTopRow = int32_t(newRow);
    if (!mConstantRowHeight) {
        InvalidateContent();
    } else {
        if (!mContentInvalidated) InvalidateContent();
        // Scrolling from row 3 to row 5 with rows 18 high reports -36. Lists with varying row
        // heights send no such report, since one height cannot give the distance.
        if (mListDelegate) mListDelegate->ListboxScrolled(this, int((oldRow - newRow) * GetRowHeight(-1)));
    }
    mVScrollNeedsAdjusting = 1;
}

void NuListbox::InvalidateContent()
{
    mContentInvalidated = 1;
    const Rect content = GetContentRect();
    InvalidatePaneRect(&content, false);
}

// Counts whole rows only and ignores the row count, so the result can lie past the last row and
// callers must limit it. With top row 10, a height of 200 and rows of 18, 200 / 18 gives 11 and
// the result is 20.
long NuListbox::GetLastVirtualRowInView()
{
    Rect r = mBounds;
    AdjustListBounds(r, true, true);
    const long height = GetRowHeight(-1);
    return mTopRow + (height > 0 ? (r.bottom - r.top) / height : 0) - 1;
}

void NuListbox::revealRow(int row)
{
    AdjustVScroller();
    int target = mTopRow;
    if (row < mTopRow) {
        target = row;
    } else {
        // Walks up from the row for as long as the rows above it still fit, which gives the
        // smallest top row that shows it whole. With room for 100 and rows of 20, row 7 gives 3. A
        // result at or above the current top means the row is already in view, and a row taller
        // than the room becomes the top row itself.
        const Rect content = GetContentRect();
        const long room = content.bottom - content.top;
        long used = 0;
        int top = row;
        for (int r = row; r >= 0; --r) {
            used += RowHeight(r);
            if (used > room) break;
            top = r;
        }
        if (top > mTopRow) target = top;
    }
    if (target == mTopRow) return;
    if (mVScroller) mVScroller->SetValue(target);
    else SetScrollRow(target);
}

// ---- Hit testing

bool NuListbox::RowFromPoint(int x, int y, int& row, int& xInRow, int& yInRow)
{
    const Rect content = GetContentRect();
    if (mTopRow >= mRowCount || content.bottom <= content.top) return false;
    if (x < content.left || x >= content.right || y < content.top) return false;
    if (mConstantRowHeight) {
        // Every row is as high: the row is found by division, not by a walk.
        const long height = GetRowHeight(-1);
        if (height <= 0 || y >= content.bottom) return false;
        // With the content top at 40, top row 5 and rows of 20, y = 87 gives 5 + 47 / 20 = 7, and
        // yInRow is 87 - 80 = 7.
        const long r = mTopRow + (y - content.top) / height;
        if (r >= mRowCount) return false;
        row = int(r);
        xInRow = x - content.left;
        yInRow = int(y - (content.top + (r - mTopRow) * height));
        return true;
    }
    long top = content.top;
    for (int r = mTopRow; r < mRowCount; ++r) {
        // The last row is cut at the content's bottom, so a point below the content never hits its
        // hidden part.
        const long bottom = std::min<long>(top + RowHeight(r), content.bottom);
        if (y >= top && y < bottom) {
            row = r;
            xInRow = x - content.left;
            yInRow = int(y - top);
            return true;
        }
        if (bottom >= content.bottom) break;
        top = bottom;
    }
    return false;
}

// span is the full extent of the rows walked, visible the part of it inside the content. A span
// that starts above the top row is refused, even if its later rows show.
bool NuListbox::GetVisibleSpanBounds(int first, int count, Rect& span, Rect& visible)
{
    if (!IsTrulyVisible() || first < mTopRow) return false;
    const Rect content = GetContentRect();
    long top = content.top, spanTop = 0, spanBottom = 0;
    bool reached = false;
    for (int r = mTopRow; r < mRowCount && r < first + count; ++r) {
        const long bottom = top + RowHeight(r);
        if (r == first) {
            spanTop = top;
            reached = true;
        }
        if (reached) spanBottom = bottom;
        if (bottom >= mBounds.bottom) break;
        top = bottom;
    }
    if (!reached) return false;
    // Rect holds 16-bit coordinates, so sums of tall rows are clamped instead of wrapping round.
    span = Rect{int16_t(std::clamp<long>(spanTop, INT16_MIN, INT16_MAX)), content.left,
                int16_t(std::clamp<long>(spanBottom, INT16_MIN, INT16_MAX)), content.right};
    visible = Rect{std::max(span.top, content.top), std::max(span.left, content.left),
                   std::min(span.bottom, content.bottom), std::min(span.right, content.right)};
    return visible.bottom > visible.top && visible.right > visible.left;
}

// ---- Mouse

Rect NuListbox::ListArea()
{
    Rect r = mBounds;
    AdjustListBounds(r, true, true);
    if (Shows(mHScroller)) r.bottom = int16_t(r.bottom - mScrollerWidth);
    return r;
}

bool NuListbox::HandleClick(int x, int y, int modifiers)
{
    const Rect content = GetContentRect();
    if (!mEnabled) return true;
    // Comes before the bounds test, so the tester also sees clicks that go to the provider.
    mDoubleClick->Clicked(x, y, modifiers);
    mSweepDeselects = 0;
    if (x < content.left || x >= content.right || y < content.top || y >= content.bottom) {
        mProvider->HandleExternalClick(x, y, modifiers);
        return true;
    }
    if (SubPane::HandleClick(x, y, modifiers)) return true;
    if (AcceptFocus() && FocusOnClick()) SetFocus();
    int row = -1, xInRow = 0, yInRow = 0;
    if (!RowFromPoint(x, y, row, xInRow, yInRow)) {
        if (!mRequiresSelection) {
            mLastClickRow = -1;
            TellSelChanging();
            ++mSelectionEventLock;
            SetSelection(-1, true);
        }
    } else {
        if (mProvider->HandleRowClick(row, xInRow, yInRow, modifiers)) return true;
        // A double click needs both clicks on one row and no drag to another row in between. It
        // returns before the lock is raised and leaves the selection as the first click set it.
        if (mDoubleClick->doubleClick && mLastClickRow == row && !mDraggedToAnotherRow) {
            if (mListDelegate) mListDelegate->ListboxDoubleClick(this);
            return true;
        }
        TellSelChanging();
        ++mSelectionEventLock;
        const bool shift = modifiers & kListboxShiftKey, command = modifiers & kListboxCommandKey;
        if (mMultipleSelection && getSelCount() > 0 && shift) {
            HideFocusRow();
            // The ends are read before ClearSelection empties the runs. With rows 3 to 6 selected,
            // a click on 10 selects 3 to 10, on 1 selects 1 to 6, and on 4 shrinks the selection
            // to 3 to 4.
            const int low = Selection();
            const long from = row < low ? row : low;
            const long to = row < low ? lastSelection() : row;
            ClearSelection();
            SpreadSelection(from, to);
            ShowFocusRow(row);
        } else if (mMultipleSelection && getSelCount() > 0 && command) {
            HideFocusRow();
            bool state = !getSelected(row);
            // The only selected row cannot be switched off when a selection is required.
            if (mRequiresSelection && getSelCount() <= 1) state = true;
            mSweepDeselects = !state;
            setSelected(row, state);
            ShowFocusRow(row);
        } else {
            HideFocusRow();
            SetSelection(row, false);
            ShowFocusRow(row);
        }
        mLastClickRow = row;
    }
    const bool contextual = IsCMMClick();
    // With the button already up, or for a contextual click, the change is reported now. Otherwise
    // the mouse is captured and the lock stays raised until HandleMouseUp.
    if (!MouseStillDown() || contextual) {
        LowerLock();
        TellSelChange();
        if (contextual) {
            SelfRefresh();
            // The window fires its contextual-menu event through its own
            // contextual click handling.
            if (SubPane* parent = GetParent(); parent && parent->HandleCMMClick(x, y, modifiers)) {
                mDraggedToAnotherRow = 0;
                return true;
            }
        }
    } else {
        CaptureMouse(this);
    }
    mDraggedToAnotherRow = 0;
    return true;
}

void NuListbox::HandleMouseDrag(int x, int y)
{
    const Rect area = ListArea();
    int row = -1, xInRow = 0, yInRow = 0;
    bool onRow = false;
    if (mVScroller) {
        const long value = mVScroller->GetValue();
        if (y < area.top) {
            if (value == 0) {
                if (!mMultipleSelection) {
                    if (mRequiresSelection) {
                        SetSelection(0, true);
                    } else if (!(mFocusRow == 0 && getSelCount() == 0)) {
                        HideFocusRow();
                        SetSelection(-1, true);
                        ShowFocusRow(0);
                    }
                }
                return;
            }
            // Each call moves the list by one row, and the row that comes to the top is then
            // treated as the one under the mouse.
            mVScroller->SetValue(value - 1);
            if (Selection() == mTopRow) return;
            row = mTopRow;
            onRow = row < mRowCount;
        } else if (y >= area.bottom && value < mVScroller->GetMaximum()) {
            mVScroller->SetValue(value + 1);
        }
    }
    if (!onRow) onRow = RowFromPoint(x, y, row, xInRow, yInRow);
    if (!onRow) {
        if (mMultipleSelection) return;
        if (mRequiresSelection) {
            // The view may have room for more rows than exist, hence the limit to the last row. In
            // an empty list this gives -1, which selects nothing.
            SetSelection(int(std::min<long>(mRowCount - 1, GetLastVirtualRowInView())), true);
        } else if (getSelCount() > 0) {
            HideFocusRow();
            const long next = GetLastVirtualRowInView() + 1;
            SetSelection(next < mRowCount ? int(next) : -1, true);
            ShowFocusRow(mRowCount > 0 ? mRowCount - 1 : 0);
        }
        return;
    }
    if (row != mLastClickRow) mDraggedToAnotherRow = 1;
    if (!mMultipleSelection) {
        if (row != Selection()) {
            HideFocusRow();
            SetSelection(row, false);
            ShowFocusRow(row);
        }
        return;
    }
    // The sweep follows the click that began it: if a command-click deselected its row, the drag
    // deselects the rows it crosses.
    const bool sweepState = !mSweepDeselects;
    if (row == mLastClickRow && getSelected(row) == sweepState) return;
    HideFocusRow();
    // A fast drag can skip rows between two calls, so the whole stretch is set. From row 4 to row
    // 7, rows 4 to 7 all change.
    const int from = mLastClickRow < 0 ? row : mLastClickRow;
    for (int r = std::min(from, row); r <= std::max(from, row); ++r) setSelected(r, sweepState);
    mLastClickRow = row;
    ShowFocusRow(row);
}

// The counterpart of the lock raised in HandleClick: the whole press and drag end in one change
// report.
void NuListbox::HandleMouseUp(int, int)
{
    LowerLock();
    if (mSelectionEventLock == 0 && mListDelegate) mListDelegate->ListboxSelChange(this);
}

// ---- Keys and the wheel

bool NuListbox::HandleKeyPress(unsigned char key, unsigned char, short modifiers)
{
    if (modifiers & kListboxCommandKey) return false;
    const long visible = GetNumberOfVisibleRows();
    switch (key) {
    case kHomeKey:
        if (mVScroller) mVScroller->SetValue(0);
        else SetScrollRow(0);
        return true;
    case kEndKey:
        if (mVScroller) mVScroller->SetValue(mVScroller->GetMaximum());
        else SetScrollRow(int(mRowCount - visible));
        return true;
    case kPageUpKey:
        if (mVScroller) mVScroller->SetValue(std::max(0L, mVScroller->GetValue() - mVScroller->GetPageStep()));
        else SetScrollRow(int(std::max(0L, mScrollRow - visible + 1)));
        return true;
    case kPageDownKey:
        if (mVScroller)
            mVScroller->SetValue(std::min(mVScroller->GetValue() + mVScroller->GetPageStep(), mVScroller->GetMaximum()));
        else
            SetScrollRow(int(std::min(mScrollRow + visible - 1, std::max(0L, mRowCount - visible))));
        return true;
    case kUpArrowKey:
    case kDownArrowKey: {
        const bool up = key == kUpArrowKey;
        const int n = getSelCount();
        // Up starts from the lowest selected row and Down from the highest. With rows 3 to 5
        // selected, Up first reduces the selection to row 3, and the next Up moves to row 2.
        const int s = up ? Selection() : lastSelection();
        auto moveTo = [this](int row) {
            HideFocusRow();
            // Called directly because SetSelection does not reveal while invalidation is
            // suppressed.
            revealRow(row);
            SetSelection(row, true);
            ShowFocusRow(row);
        };
        const int beyond = up ? s - 1 : s + 1;
        const bool beyondIsRow = beyond >= 0 && beyond < mRowCount;
        if (mMultipleSelection && (modifiers & kListboxShiftKey)) {
            if (n > 0 && beyondIsRow) {
                HideFocusRow();
                revealRow(beyond);
                setSelected(beyond, true);
                ShowFocusRow(beyond);
            }
        } else if (n > 1) {
            moveTo(s);
        } else if (n == 1 && beyondIsRow) {
            moveTo(beyond);
        } else if (n == 0 && mRowCount > 0) {
            moveTo(0);
        }
        return true;
    }
    default:
        return false;
    }
}

// Horizontal movement wins when the horizontal scroller is enabled, and the vertical part of that
// event is dropped.
bool NuListbox::HandleMouseWheel(long, long, long deltaX, long deltaY)
{
    if (mHScroller && mHScroller->mEnabled && deltaX != 0) {
        SetScrollPositionX(mScrollPositionX + deltaX);
        return true;
    }
    if (mEnabled) {
        const long visible = GetNumberOfVisibleRows();
        // The lower limit is applied last: with 5 rows and room for 10 the upper limit is -5, and
        // the list must still stay at row 0.
        SetScrollRow(int(std::max(0L, std::min(mScrollRow + deltaY, mRowCount - visible))));
    }
    return true;
}

// ---- Focus

void NuListbox::GainedFocus()
{
    mHasFocus = 1;
    if (Graphics* g = getGraphics()) {
        DrawFocusRow(g);
        g->Release();
    }
}

// Invalidates the enclosing pane, or the window when there is none, so that whatever the ring
// covered around the list is redrawn as well.
void NuListbox::LostFocus()
{
    if (mUseFocusRing) {
        if (SubPane* parent = GetParent()) parent->InvalidatePane(true);
        else if (Window* window = GetSubPaneWindow(this)) window->InvalidatePane(true);
    }
    mHasFocus = 0;
}

void NuListbox::DrawFocusRing(Graphics* g)
{
    if (GetFocusPane() != this || !mUseFocusRing || !g) return;
    // The focus rectangle: the bounds, inside the border, framed with a
    // two-pixel pen.
    Rect r = mBounds;
    if (mBorder) r = Rect{int16_t(r.top + 1), int16_t(r.left + 1), int16_t(r.bottom - 1), int16_t(r.right - 1)};
    g->PenSize(2, 2);
    g->FrameRect(&r);
    // Sets the pen to one pixel whatever it was before, so later framing is not drawn thick.
    g->PenSize(1, 1);
}

// ---- Other pane operations

int NuListbox::HandleAction(int action)
{
    if (action == 5 || action == 6 || action == 1000 || action == 1001) {
        mHeaderDrawn = 0;
        InvalidateCell(-1, -1);
    }
    const int result = SubPane::HandleAction(action);
    // Runs after the base class has handled the action, so the scrollers are fitted to the state
    // it leaves.
    if (mAutoHideScrollbars && IsTrulyVisible()) {
        AdjustVScroller();
        AdjustHScroller();
    }
    return result;
}

void NuListbox::ResizePane(const Rect* bounds, bool redraw)
{
    SubPane::ResizePane(bounds, redraw);
    // The second click of a double click may land anywhere across the pane's width and up to a
    // row's height away; HandleClick still checks that it hit the same row.
    mDoubleClick->xTolerance = mBounds.right - mBounds.left;
    mDoubleClick->yTolerance = GetRowHeight(-1);
}

void NuListbox::MovePane(const Rect& bounds, bool redraw)
{
    CommonListbox::MovePane(bounds, redraw);
    // Both marks are set before the Adjust calls below, which come after each scroller has been
    // moved to its new place.
    mVScrollNeedsAdjusting = mHScrollNeedsAdjusting = 1;
    Rect r;
    if (mVScroller) {
        PositionVScroller(&r);
        mVScroller->MovePane(r, redraw);
        AdjustVScroller();
    }
    if (mHScroller) {
        PositionHScroller(&r);
        mHScroller->MovePane(r, redraw);
        AdjustHScroller();
    }
}

// Asks for four pixels more on each side than OpaqueBounds reports, so that margin is updated with
// the pane without being claimed as covered by it.
bool NuListbox::UpdateBounds(Rect* r)
{
    *r = Rect{int16_t(mBounds.top - 4), int16_t(mBounds.left - 4), int16_t(mBounds.bottom + 4),
              int16_t(mBounds.right + 4)};
    return true;
}

// Each call pushes one saved theme state and ResetDrawingSurface pops one, so the pairs may nest.
// The state is stored after the base class has set up and restored before it tears down.
void NuListbox::EstablishDrawingSurface()
{
    SubPane::EstablishDrawingSurface();
    auto saver = std::make_unique<AppearanceThemeStateSaver>();
    saver->StoreState();
    mSavedStates.push_back(std::move(saver));
}

void NuListbox::ResetDrawingSurface()
{
    if (!mSavedStates.empty()) {
        mSavedStates.back()->RestoreState();
        mSavedStates.pop_back();
    }
    SubPane::ResetDrawingSurface();
}

void NuListbox::DrawIntoOffscreen(Graphics* g)
{
    // The flag stays set through both the list's own drawing and that of the base class.
    mDrawingOffscreen = 1;
    RedrawWithContent(g, true);
    SubPane::DrawIntoOffscreen(g);
    mDrawingOffscreen = 0;
}
