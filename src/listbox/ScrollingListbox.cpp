/*
 * Works out where a list's content, heading and scroll bars lie within the pane, and how far the
 * bars can travel for the current rows and column widths. Showing or hiding one bar changes the
 * room left for the other, so AdjustVScroller and AdjustHScroller each move the other bar and
 * adjust it again. The shared flag gAdjustingHScroller stops that exchange from recursing without
 * end. Row height is measured from the font on demand and cached until a font change or a vertical
 * adjustment drops it. Wheel movement and drags near the top or bottom edge are passed to the
 * vertical bar.
 */
#include "listbox/ScrollingListbox.h"

#include <algorithm>

#include "graphics/context/Graphics.h"
#include "graphics/drawable/OffscreenImage.h"
#include "windows/panes/WindowPane.h"

namespace {

// One adjustment of a horizontal bar at a time, across every listbox: the
// bar's own changes come back here while it is being adjusted.
bool gAdjustingHScroller = false;

} // namespace

ScrollingListbox::ScrollingListbox(SubPane* parent, int id, Rect bounds) : CommonListbox(parent, id, bounds)
{
    UpdateColumnPositions();
}

ScrollingListbox::~ScrollingListbox() = default;

// ---- Rectangles

void ScrollingListbox::AdjustListBounds(Rect& r, bool applyInsets, bool applyHeading)
{
    if (applyInsets) {
        r.top = int16_t(r.top + mInsetTop);
        r.left = int16_t(r.left + mInsetLeft);
        r.bottom = int16_t(r.bottom - mInsetBottom);
        r.right = int16_t(r.right - mInsetRight);
    }
    // The content starts one pixel inside the heading's height: with top 0, inset 1 and a heading
    // of 20, it starts at 20.
    if (applyHeading && mHasHeading) r.top = int16_t(r.top + HeadingHeight() - 1);
}

Rect ScrollingListbox::GetContentRect()
{
    Rect r = mBounds;
    AdjustListBounds(r, true, true);
    if (IsHScrollerPresent()) r.bottom = int16_t(r.bottom - mScrollerWidth);
    if (IsVScrollerPresent()) r.right = int16_t(r.right - mScrollerWidth);
    return r;
}

Rect ScrollingListbox::GetHeaderRect()
{
    if (!mHasHeading) return Rect{0, 0, 0, 0};
    Rect r{int16_t(mBounds.top + mInsetTop), int16_t(mBounds.left + mInsetLeft), 0,
           int16_t(mBounds.right - mInsetRight)};
    // With a border the header stops exactly where the content starts; without one it reaches one
    // pixel further and overlaps it.
    r.bottom = int16_t(r.top + HeadingHeight() - (mBorder ? 1 : 0));
    return r;
}

void ScrollingListbox::PositionVScroller(Rect* r)
{
    *r = mBounds;
    AdjustListBounds(*r, true, true);
    r->left = int16_t(r->right - mScrollerWidth);
    // When both bars are present each gives up one pixel less than the other's width, so they
    // overlap by a pixel at the corner. With a right edge of 200 and a width of 16, the vertical
    // bar starts at 184 and the horizontal one ends at 185.
    if (IsHScrollerPresent()) r->bottom = int16_t(r->bottom - (mScrollerWidth - 1));
    r->bottom = int16_t(r->bottom - mScrollerOffset);
}

void ScrollingListbox::PositionHScroller(Rect* r)
{
    *r = mBounds;
    AdjustListBounds(*r, true, true);
    r->top = int16_t(r->bottom - mScrollerWidth);
    if (IsVScrollerPresent()) r->right = int16_t(r->right - (mScrollerWidth - 1));
    r->right = int16_t(r->right - mScrollerOffset);
}

void ScrollingListbox::ClipContentRight(Rect* r)
{
    const int16_t limit = int16_t(mBounds.right - (Shows(mVScroller) ? mScrollerWidth : 0));
    r->right = std::min(r->right, limit);
}

void ScrollingListbox::ClipContentBottom(Rect* r)
{
    const int16_t limit = int16_t(mBounds.bottom - (Shows(mHScroller) ? mScrollerWidth : 0));
    // Limits the rectangle to one row's height, cut off at the horizontal bar. With top 180, row
    // height 16 and a limit of 184, the bottom is 184 and not 196. The sum is made in long so that
    // it cannot overflow 16 bits before the comparison.
    r->bottom = int16_t(std::min<long>(long(r->top) + GetRowHeight(-1), limit));
}

// Without auto-hide, a wanted bar counts as present even before it is created or shown, so its
// room is reserved from the start. With auto-hide it takes room only while it shows.
bool ScrollingListbox::IsHScrollerPresent() { return mWantHScroller && (!mAutoHideScrollbars || Shows(mHScroller)); }
bool ScrollingListbox::IsVScrollerPresent() { return mWantVScroller && (!mAutoHideScrollbars || Shows(mVScroller)); }

// ---- Rows and widths

long ScrollingListbox::GetRowHeight(long)
{
    // The row argument is ignored: this class has one height for all rows.
    if (!mRowHeightValid) {
        int32_t height = 0;
        Graphics* g = getGraphics();
        // A pane with no drawing surface of its own yet measures in a
        // scratch image: the font's height does not depend on the window.
        OffscreenImage* scratch = g ? nullptr : new OffscreenImage(1, 1);
        if (scratch) {
            g = scratch->NewGraphics();
            // mOwnsPane hands the scratch image to its graphics, so the Release below ends both.
            // Only when no graphics could be made is the image deleted here.
            if (g) g->mOwnsPane = true;
            else delete scratch;
        }
        if (g) {
            g->TextFont(mFontName);
            g->TextSize(mFontSize);
            g->TextUnit(mFontUnit);
            height = g->FontHeight();
            g->Release();
        }
        // Without any graphics the height is 0, and that is cached too; GetNumberOfVisibleRows
        // then counts with 12.
        mRowHeight = std::max(0, height);
        mRowHeightValid = 1;
    }
    return mRowHeight;
}

long ScrollingListbox::GetNumberOfVisibleRows()
{
    Rect r = mBounds;
    AdjustListBounds(r, true, true);
    long height = r.bottom - r.top;
    if (IsHScrollerPresent()) height -= mScrollerWidth;
    const long rowHeight = GetRowHeight(-1);
    // Counts whole rows only: 184 pixels at 18 each give 10. A pane smaller than its insets and
    // heading gives 0.
    return std::max(0L, height) / (rowHeight > 0 ? rowHeight : 12);
}

long ScrollingListbox::GetTotalContentWidth()
{
    long total = 0;
    for (int32_t i = 0; i < std::min(mColumnCount, kListboxMaxColumns); ++i) total += mColumns[i].actualWidth;
    return total;
}

void ScrollingListbox::SetFontSize(float size)
{
    CommonListbox::SetFontSize(size);
    // The cached height was measured with the old size; rows would keep it if it were not dropped
    // after the change.
    InvalidateRowHeight();
}

void ScrollingListbox::SetFontUnit(unsigned char unit)
{
    CommonListbox::SetFontUnit(unit);
    InvalidateRowHeight();
}

// ---- Adding and removing the bars

Scroller* ScrollingListbox::MakeScroller(bool vertical)
{
    Rect r;
    if (vertical) PositionVScroller(&r);
    else PositionHScroller(&r);
    Scroller* scroller = vertical ? NewVerticalScroller(this, this, mTabPanelIndex, r, true, false)
                                  : NewHorizontalScroller(this, this, mTabPanelIndex, r, true, false);
    // The caller's field then stays nil, which the adjusting methods accept.
    if (!scroller) return nullptr;
    if (scroller->Embedder() != this) scroller->ReassignParent(this);
    scroller->SetTabStop(false);
    // The bar is part of the list, so tabbing must not stop on it.
    if (Window* window = GetSubPaneWindow(this)) window->RemoveFromTabOrder(scroller);
    scroller->EnablePane(mEnabled, false);
    return scroller;
}

void ScrollingListbox::AddVScroller()
{
    // Set before the bar is made and adjusted, since the layout reads this flag through
    // IsVScrollerPresent. Calling this with a bar already there just adjusts again.
    mWantVScroller = 1;
    if (!mVScroller) mVScroller = MakeScroller(true);
    AdjustVScroller();
    AdjustHScroller();
}

void ScrollingListbox::AddHScroller()
{
    mWantHScroller = 1;
    if (!mHScroller) {
        mHScroller = MakeScroller(false);
        if (mHScroller) mHScroller->SetLineStep(16);
    }
    AdjustHScroller();
    AdjustVScroller();
}

void ScrollingListbox::RemoveVScroller()
{
    mWantVScroller = 0;
    // The field is cleared before Close, so code run by the close no longer finds the bar. The
    // horizontal bar is adjusted afterwards because the content has become wider.
    if (Scroller* scroller = std::exchange(mVScroller, nullptr)) scroller->Close();
    mInsetRight = 1;
    AdjustHScroller();
}

void ScrollingListbox::RemoveHScroller()
{
    mWantHScroller = 0;
    if (Scroller* scroller = std::exchange(mHScroller, nullptr)) scroller->Close();
    mInsetBottom = 1;
}

void ScrollingListbox::RelayoutAfterVScrollerVisibility()
{
    // Column widths depend on the room beside the bar, so they are redone and all cached drawing
    // is dropped. The horizontal bar's right end moves too; its adjustment returns at once when
    // this was reached from AdjustHScroller.
    ReCalculateColumnWidths();
    InvalidateCell(-1, -1);
    ResetDrawingCache();
    if (mHScroller) {
        Rect r;
        PositionHScroller(&r);
        mHScroller->MovePane(r, false);
        mHScrollNeedsAdjusting = 1;
        AdjustHScroller();
    }
}

void ScrollingListbox::AdjustVScroller()
{
    if (!mVScroller) {
        mVScrollNeedsAdjusting = 0;
        return;
    }
    // Clears only the height cached in this class; an override with its own cache, such as
    // RuntimeListbox, still answers from that.
    mRowHeightValid = 0;
    const long visible = GetNumberOfVisibleRows();
    const long rows = GetRowCount();
    long maximum = rows - visible;
    const long value = mVScroller->GetValue();
    // Keeps the current position reachable when the list grows taller. With 100 rows and 10
    // visible the maximum is 90, but a value of 95 raises it to 95 so the content does not jump. A
    // value at or past the row count is not kept.
    if (value < rows && value > maximum) maximum = value;
    if (maximum < 1) {
        bool changed = false;
        // When there is nothing to scroll, the bar stays visible with a maximum of 0 unless
        // auto-hide is on. The relayout runs only if visibility really changed.
        if (!mAutoHideScrollbars && !mVScroller->mVisible) {
            mVScroller->ShowPane(true);
            changed = true;
        } else if (mAutoHideScrollbars && mVScroller->mVisible) {
            mVScroller->ShowPane(false);
            changed = true;
        }
        if (changed) RelayoutAfterVScrollerVisibility();
        mVScroller->SetMaximum(0);
    } else {
        mVScroller->SetMaximum(maximum);
        if (mAutoHideScrollbars && !mVScroller->mVisible) {
            mVScroller->ShowPane(true);
            RelayoutAfterVScrollerVisibility();
        }
    }
    if (mVScroller) {
        // A page keeps one row of the previous view, so 10 visible rows step by 9, and the step
        // never falls below 1.
        mVScroller->SetPageStep(visible < 2 ? 1 : visible - 1);
        mVScroller->SetSpan(visible);
    }
    mVScrollNeedsAdjusting = 0;
}

void ScrollingListbox::AdjustHScroller()
{
    if (gAdjustingHScroller) return;
    gAdjustingHScroller = true;
    if (mHScroller) {
        mHScroller->SetMinimum(0);
        // A 300 pixel pane with side insets of 1, no extra width and a 16 pixel vertical bar shows
        // 282. Columns totalling 400 then give a maximum of 118 and a page step of 262.
        long visibleWidth = (mBounds.right - mBounds.left) - mInsetLeft - mInsetRight + mExtraWidth;
        if (IsVScrollerPresent()) visibleWidth -= mScrollerWidth;
        mHScroller->SetPageStep(visibleWidth - 20);
        const long over = GetTotalContentWidth() - visibleWidth;
        // The vertical bar's length depends on whether the horizontal one shows. Adjusting it can
        // call back into this method, where the flag set above turns the call away.
        auto relayoutV = [this] {
            if (!mVScroller) return;
            Rect r;
            PositionVScroller(&r);
            mVScroller->MovePane(r, false);
            mVScrollNeedsAdjusting = 1;
            AdjustVScroller();
        };
        if (over < 1) {
            bool changed = false;
            if (!mAutoHideScrollbars && !mHScroller->mVisible) {
                mHScroller->ShowPane(true);
                changed = true;
            } else if (mAutoHideScrollbars && mHScroller->mVisible) {
                mHScroller->ShowPane(false);
                changed = true;
            }
            if (changed) relayoutV();
            mHScroller->SetMaximum(0);
        } else {
            if (!mHScroller->mVisible) {
                mHScroller->ShowPane(true);
                relayoutV();
            }
            mHScroller->SetMaximum(over);
        }
    }
    mHScrollNeedsAdjusting = 0;
    gAdjustingHScroller = false;
}

void ScrollingListbox::AutoHideScrollbarsIfNeeded()
{
    AdjustVScroller();
    AdjustHScroller();
}

// ---- Input

bool ScrollingListbox::HandleMouseWheel(long x, long y, long deltaX, long deltaY)
{
    // A list without a vertical bar reports the wheel as not handled.
    return mVScroller ? mVScroller->HandleMouseWheel(x, y, deltaX, deltaY) : false;
}

bool ScrollingListbox::HandleDragOver(int x, int y, DragItemObject* item)
{
    if (mVScroller) {
        // Both zones in the pane's own coordinates, as the platform gives
        // the point (from the pane's top left), so a list placed anywhere in
        // its window scrolls down as well as up.
        const long step = mVScroller->GetLineStep();
        // Each call scrolls one line step while the pointer is in the edge zone. In a pane 200
        // high, y up to 3 scrolls up and y from 197 scrolls down. The base call still decides the
        // answer for the drag.
        if (y <= 3) mVScroller->SetValue(mVScroller->GetValue() - step);
        else if (y >= mBounds.bottom - mBounds.top - 3) mVScroller->SetValue(mVScroller->GetValue() + step);
    }
    return SubPane::HandleDragOver(x, y, item);
}
