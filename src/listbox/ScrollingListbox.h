// The listbox layer between the columns and the selection: it owns the
// vertical and horizontal scroll bars, places the content and the heading
// inside the bounds, sizes the bars' ranges from the rows and the column
// widths, hides and shows them by themselves, caches the row height and
// scrolls while a drag passes over the list. It is the delegate of both
// bars; the selection layer answers their value changes.
#pragma once

#include <cstdint>

#include "controls/values/Scroller.h"
#include "listbox/CommonListbox.h"

struct ScrollingListbox : CommonListbox, ScrollerDelegate {
    ScrollingListbox(SubPane* parent, int id, Rect bounds);
    ~ScrollingListbox() override;

    // ---- Listbox operations
    Rect GetContentRect() override;
    Rect GetHeaderRect() override;
    void AdjustHScroller() override;
    virtual long GetTotalContentWidth();
    // The font's height, cached until InvalidateRowHeight; the row is not used here.
    virtual long GetRowHeight(long row);
    virtual void AdjustListBounds(Rect& r, bool applyInsets, bool applyHeading);
    virtual void InvalidateRowHeight() { mRowHeightValid = 0; }
    virtual long GetRowCount() = 0;

    // ---- Scroll bars
    void AddHScroller();
    void AddVScroller();
    void RemoveHScroller();
    void RemoveVScroller();
    void AdjustVScroller();
    void AutoHideScrollbarsIfNeeded();
    void PositionHScroller(Rect* r);
    void PositionVScroller(Rect* r);
    // Wanted, and either auto-hiding is off or the bar exists and shows.
    bool IsHScrollerPresent();
    bool IsVScrollerPresent();
    long GetScrollerWidth() const { return mScrollerWidth; }
    long GetNumberOfVisibleRows();
    void ClipContentRight(Rect* r);
    void ClipContentBottom(Rect* r);

    // ---- Pane operations
    void SetFontSize(float size) override;
    void SetFontUnit(unsigned char unit) override;
    bool HandleMouseWheel(long x, long y, long deltaX, long deltaY) override;
    bool HandleDragOver(int x, int y, DragItemObject* item) override;

    // ---- Fields
    int32_t mRowHeightValid = 0;
    int32_t mRowHeight = 0;
    int32_t mScrollRow = 0;
    uint8_t mWantHScroller = 0;
    uint8_t mWantVScroller = 0;
    uint8_t mAutoHideScrollbars = 1;
    Scroller* mVScroller = nullptr;
    Scroller* mHScroller = nullptr;
    int32_t mScrollerWidth = 15;
    int32_t mScrollerOffset = 0;

protected:
    static bool Shows(Scroller* scroller) { return scroller && scroller->mVisible; }

private:
    Scroller* MakeScroller(bool vertical);
    void RelayoutAfterVScrollerVisibility();
};
