// The drag side of the Listbox's rows: a press on a row that the pointer
// then drags starts a drag of the selected rows, out of the list (the
// application fills the DragItem in DragRow) or within it (the reorder
// drag). While a reorder drag passes over the list the list is its own
// drop target: it scrolls near its top and bottom edges, and shows an
// insertion marker between rows at the indent the pointer's x chooses,
// black where the rows may land and grey where they may not (a folder
// into itself). The drop itself is ListboxDragReorder.cpp's.
//
// The drag-over point comes as the platform gives it, relative to the
// pane's top left; the rows and indents are found in the window
// coordinates the pane draws in.
#include <ombrix/controls.h>
#include <ombrix/panes.h>

#include <algorithm>
#include <vector>

#include "core/WhileHolding.h"
#include "graphics/context/Graphics.h"
#include "listbox/ListboxEvents.h"
#include "listbox/ListboxProtect.h"
#include "listbox/RuntimeListbox.h"
#include "platform/appkit/Dragging.h"
#include "windows/cursors/MouseCursorObject.h"
#include "windows/drags/DragItem.h"
#include "windows/views/RuntimeView.h"

namespace {

// The window that holds the control, through the containers it sits in.
RuntimeView* OutermostView(ListboxControl* owner)
{
    RuntimeView* view = owner ? owner->control.mWindow : nullptr;
    while (view && view->mParentView) view = view->mParentView;
    return view;
}

} // namespace

bool RuntimeListbox::HandleRowDrag(long row)
{
    if (!getSelected(int(row))) {
        // The pressed row alone is dragged; the application hears of the
        // change once the drag took place (or with the click).
        ++mSelectionEventLock;
        SetSelection(int(row), false);
        LowerLock();
    }
    // The drag runs the application's handlers, which may close the list's
    // window: the list and the panes above it are held until it ends.
    bool dragged = false;
    const bool alive = RunProtected(this, [&] {
        dragged = PerformDragOperation(row);
        // A list closed meanwhile tells nothing more.
        if (dragged && mListDelegate && !mClosing) mListDelegate->ListboxSelChange(this);
    });
    Pane::AboutToYield();
    return !alive || dragged;
}

bool RuntimeListbox::IsDragDetected()
{
    Point press{int16_t(mPressY), int16_t(mPressX)};
    ToGlobal(press);
    return platform::appkit::WaitForPointerDrag({double(press.h), double(press.v)});
}

bool RuntimeListbox::PerformDragOperation(long row)
{
    if (!IsDragDetected()) return false;
    {
        // The reorder state lives as long as the drag, also when a handler
        // raises during it (the pane is locked meanwhile, so it is there).
        struct ReorderState {
            RuntimeListbox* list;
            ~ReorderState()
            {
                list->mDraggedRows = nullptr;
                list->mDragReorderActive = 0;
                list->mDropMarkerShown = 0;
            }
        } state{this};
        const bool reorder = mEnableDragReorder != 0;
        std::vector<long> dragged;
        mDragReorderActive = reorder ? 1 : 0;
        if (reorder) {
            mDropPosition = -1;
            for (int r = -1; nextSelectedRow(r);) dragged.push_back(r);
            mDraggedRows = &dragged;
        }
        RuntimeView* window = OutermostView(mOwner);
        RuntimeObject* view = window ? &window->header : nullptr;
        Rect span{}, visible{};
        RuntimeObject* made = nullptr;
        if (mEnableDrag && GetVisibleSpanBounds(int(row), 1, span, visible))
            made = createNewDragItem(view, visible.left, visible.top, visible.right - visible.left,
                                     visible.bottom - visible.top);
        else
            made = createNewDragItem(view, 0, 0, 0, 0);
        if (auto* drag = reinterpret_cast<DragItemObject*>(made)) {
            drag->listReorder = reorder ? 1 : 0;
            WhileOwning(made, [&] {
                // A DragRow that closed the list's window leaves nothing to drag from.
                if ((BuildDragEntry(drag, row) || reorder) && !mClosing) DragItemDrag(made);
            });
        }
    }
    if (!mClosing) InvalidateContent();
    // The press ended as a drag, not a click: the next press is no double click.
    mDraggedToAnotherRow = 1;
    mMouseDown = 0;
    return true;
}

bool RuntimeListbox::BuildDragEntry(DragItemObject* drag, long row)
{
    RuntimeCode code = mOwner ? Event(kListDragRow) : nullptr;
    if (!code || !drag) return false;
    RuntimeObject* owner = &mOwner->control.header;
    bool filled = false;
    WhileHolding(owner, [&] {
        filled = reinterpret_cast<bool (*)(RuntimeObject*, RuntimeObject*, int32_t)>(code)(owner, &drag->header,
                                                                                            int32_t(row));
    });
    if (!filled) return false;
    if (MouseCursor* cursor = NativeCursorOf(drag->MouseCursor)) EstablishCursor(cursor);
    else ShowStandardCursor();
    return true;
}

SubPane* RuntimeListbox::FindDropRecipient(int x, int y, DragItemObject* item)
{
    if (mDragReorderActive) return this;
    return SubPane::FindDropRecipient(x, y, item);
}

bool RuntimeListbox::HandleDragOver(int x, int y, DragItemObject* item)
{
    if (!mDragReorderActive || mClosing) return ScrollingListbox::HandleDragOver(x, y, item);
    const long height = mBounds.bottom - mBounds.top;
    const long topMargin = mHasHeading ? HeadingHeight() : 5;
    const long bottomMargin = Shows(mHScroller) ? mScrollerWidth : 5;
    if (mVScroller) {
        const long value = mVScroller->GetValue();
        if (y < topMargin && value != 0) mVScroller->SetValue(value - 1);
        else if (y >= height - bottomMargin && value < mVScroller->GetMaximum()) mVScroller->SetValue(value + 1);
    }
    const int wx = x + mBounds.left, wy = y + mBounds.top;
    int row = -1, xInRow = 0, yInRow = 0;
    long position = GetCount();
    if (RowFromPoint(wx, wy, row, xInRow, yInRow))
        position = yInRow >= RowHeight(row) / 2 ? row + 1 : row;
    const int32_t oldPosition = mDropPosition, oldIndent = mDropIndent;
    SetDropTarget(position, wx);
    if (mDropPosition != oldPosition || mDropIndent != oldIndent || !mDropMarkerShown) {
        // The marker moves (or shows again): the list is drawn again with it.
        mDropMarkerShown = 1;
        InvalidatePane(true);
        Update();
    }
    return ScrollingListbox::HandleDragOver(x, y, item);
}

void RuntimeListbox::HandleDragLeave(DragItemObject* item)
{
    if (mDragReorderActive) {
        mDropMarkerShown = 0;
        InvalidatePane(true);
    }
    SubPane::HandleDragLeave(item);
}

void RuntimeListbox::DropObject(int x, int y)
{
    if (mListDelegate && mDragReorderActive && !mClosing) {
        if (!IsDragReorderValid()) return;
        DropDraggedRows();
    }
    SubPane::DropObject(x, y);
}

void RuntimeListbox::DrawDragReorderWidget(Graphics* g)
{
    if (!g || !mDragReorderActive || !mDropMarkerShown || mDropPosition < 0) return;
    const long y = GetCellBounds(mDropPosition, 0).top;
    if (y < 0 || y > mBounds.bottom) return;
    const long x = GetIndentedX(mDropIndent);
    long right = mBounds.right - 2;
    if (Shows(mVScroller)) right -= mScrollerWidth + mInsetRight;
    static const RGBColor kValid{0, 0, 0}, kInvalid{0x8888, 0x8888, 0x8888};
    const RGBColor fore = g->mForeColor;
    g->RGBForeColor(IsDragReorderValid() ? &kValid : &kInvalid);
    const Rect circle{int16_t(y - 2), int16_t(x - 3), int16_t(y + 4), int16_t(x + 3)};
    g->FrameOval(&circle);
    g->PenSize(2, 2);
    g->MoveTo(int32_t(x + 3), int32_t(y));
    g->LineTo(int32_t(right), int32_t(y));
    g->PenSize(1, 1);
    g->RGBForeColor(&fore);
}
