// The listbox layer that knows rows only as a count: the selection as runs
// of rows, clicks, drags, arrow and paging keys and the wheel turned into
// selection changes and scrolling, the top row and the focus row, the hit
// test of rows. It reports to its delegate (selection changing and
// changed, double click, scrolled) and its provider (row clicks, clicks
// outside the rows, row drawing). The Listbox pane derives from it and is
// both.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "controls/native/AppearanceSupport.h"
#include "listbox/ScrollingListbox.h"
#include "listbox/SelectionRuns.h"
#include "windows/panes/DoubleClickTester.h"

struct NuListbox;

// What the list tells about itself; every operation does nothing here.
class NuListboxDelegate {
public:
    virtual ~NuListboxDelegate() = default;
    virtual void ListboxDoubleClick(NuListbox*) {}
    virtual void ListboxSelChanging(NuListbox*) {}
    virtual void ListboxSelChange(NuListbox*) {}
    // (old top row - new top row) x row height: positive when the content moves down.
    virtual void ListboxScrolled(NuListbox*, int distance) {}
    virtual bool ListboxDragReorderRows(NuListbox*, long, long) { return false; }
};

// Draws the rows and takes the clicks the list does not.
class NuListboxProvider {
public:
    virtual ~NuListboxProvider() = default;
    virtual void HandleDrawEnvironment(Graphics*, const Rect&) = 0;
    virtual void HandleDrawRow(Graphics*, int row, const Rect&, unsigned char) = 0;
    virtual void HandleHighlightRow(Graphics*, int row, const Rect&, unsigned char) = 0;
    // A click inside the pane but outside the content rectangle.
    virtual void HandleExternalClick(int x, int y, int modifiers) = 0;
    // x and y relative to the row's top left; non-zero when handled.
    virtual int HandleRowClick(int row, int x, int y, int modifiers) = 0;
};

// Carbon modifier bits of the clicks and keys.
constexpr int kListboxCommandKey = 0x100;
constexpr int kListboxShiftKey = 0x200;

struct NuListbox : ScrollingListbox {
    // The provider is required.
    NuListbox(NuListboxDelegate* delegate, NuListboxProvider* provider, SubPane* parent, int id, Rect bounds,
              unsigned char constantRowHeight, int selectionType);
    ~NuListbox() override;

    // ---- Rows
    long GetCount() const { return mRowCount; }
    long GetRowCount() override { return mRowCount; }
    void InsertRows(int at, int n);
    virtual void RemoveRows(int at, int n);

    // ---- Selection
    bool getSelected(int row) const { return mSelection.Contains(row); }
    int getSelCount() const;
    int Selection() const { return mSelection.Lowest(); }
    int lastSelection() const { return mSelection.Highest(); }
    bool nextSelectedRow(int& row) const;
    SelectionRange* GetSelectionRange() const { return mSelection.Head(); }
    void setSelected(int row, unsigned char selected);
    void SetSelection(int row, unsigned char reveal);
    void SelectAll();
    void ClearSelection();
    void SpreadSelection(long a, long b);

    // ---- Focus row
    void ShowFocusRow(int row) { mFocusRow = row; }
    void HideFocusRow() { mFocusRow = -1; }

    // ---- Scrolling
    long GetScrollRow() const { return mScrollRow; }
    void SetScrollRow(int row);
    void revealRow(int row);
    void ScrollContentVertically(long oldRow, long newRow);
    long GetLastVirtualRowInView();
    void InvalidateContent();

    // ---- Hit testing
    bool RowFromPoint(int x, int y, int& row, int& xInRow, int& yInRow);
    bool GetVisibleSpanBounds(int first, int count, Rect& span, Rect& visible);

    // ---- Listbox operations
    long GetTotalContentWidth() override { return 0; }
    virtual bool FocusOnClick() { return true; }
    void ScrollerValueChanged(Scroller* scroller, long oldValue, long newValue) override;
    virtual void TriggerRefresh() { SubPane::TriggerRefresh(); }
    virtual void ScrollContentHorizontally(long) {}
    virtual void SetScrollPositionX(long) {}
    virtual void DrawFocusRing(Graphics* g);
    virtual void DrawFocusRow(Graphics*) {}
    void SelfRefresh() { Refresh(); }
    void LockListbox() {}
    void UnlockListbox() {}

    // ---- Pane operations
    bool HandleClick(int x, int y, int modifiers) override;
    void HandleMouseDrag(int x, int y) override;
    void HandleMouseUp(int x, int y) override;
    bool HandleKeyPress(unsigned char key, unsigned char keyCode, short modifiers) override;
    bool HandleCmdKeyPress(unsigned char, unsigned char, short) override { return false; }
    bool HandleMouseWheel(long x, long y, long deltaX, long deltaY) override;
    void GainedFocus() override;
    void LostFocus() override;
    bool AcceptFocus() override { return mEnabled && IsTrulyVisible(); }
    int HandleAction(int action) override;
    void ResizePane(const Rect* bounds, bool redraw) override;
    void MovePane(const Rect& bounds, bool redraw) override;
    bool UpdateBounds(Rect* r) override;
    bool OpaqueBounds(Rect* r) override
    {
        *r = mBounds;
        return true;
    }
    void EstablishDrawingSurface() override;
    void ResetDrawingSurface() override;
    void DrawIntoOffscreen(Graphics* g) override;

    // ---- Fields
    SelectionRuns mSelection;
    std::vector<std::unique_ptr<AppearanceThemeStateSaver>> mSavedStates;
    std::unique_ptr<DoubleClickTester> mDoubleClick;
    int32_t mRowCount = 0;
    int32_t mContentInvalidated = 1;
    int32_t mTopRow = 0;
    uint8_t mConstantRowHeight;
    uint8_t mDrawingOffscreen = 0;
    NuListboxProvider* mProvider;
    int32_t mFocusRow = 0;
    uint8_t mHasFocus = 0;
    uint8_t mDraggedToAnotherRow = 0;
    int32_t mRowMarker = -1;
    int32_t mMultipleSelection;
    int32_t mLastClickRow = -1;
    uint8_t mSweepDeselects = 0;
    uint8_t mEnableDrag = 0;
    uint8_t mUseFocusRing = 1;
    uint8_t mEnableDragReorder = 0;
    uint8_t mRequiresSelection = 0;
    int16_t mSelectionEventLock = 0;
    int16_t mSuppressInvalidation = 0;
    NuListboxDelegate* mListDelegate;

protected:
    // Tells the delegate when there is one and the lock is 0.
    void TellSelChanging();
    void TellSelChange();
    void LowerLock();
    long RowHeight(long row) { return GetRowHeight(mConstantRowHeight ? -1 : row); }
    Rect ListArea();
};
