// The Listbox pane's construction and teardown, its pane operations and
// the invalidation that keeps the drawing cache.
#include "listbox/RuntimeListbox.h"

#include <ombrix/exceptions.h>

#include <algorithm>

#include "listbox/ListboxEditorServices.h"
#include "listbox/ListboxWidgetServices.h"
#include "windows/controls/RectControl.h"
#include "windows/panes/WindowPane.h"

// Font, grid lines, border and event handlers are copied from the owner once, so a later change to
// those fields does not reach the pane by itself. defaultRowHeight is the exception here:
// GetRowHeight reads it from the owner on each call.
RuntimeListbox::RuntimeListbox(ListboxControl* owner, SubPane* parent, int id, Rect bounds)
    : NuListbox(this, this, parent, id, bounds, 1, owner ? owner->selectionType : 0), mOwner(owner)
{
    // This hold keeps the owner alive as long as the pane; the destructor gives it back.
    if (owner) RuntimeLockObject(&owner->control.header);
    mSortColumn = -1;
    mScrollRow = 0;
    for (int i = 0; i < kListboxMaxColumns; ++i) mHeadingNames[i] = string(std::to_string(i).c_str());
    if (owner) {
        const FontStructure font = owner->style.getFont();
        mFontName = font.name;
        mFontSize = font.size;
        mTextStyle = font.getMacStyle();
        mFontUnit = font.textUnit;
    } else {
        mFontName = string("SmallSystem");
        mFontSize = 0;
    }
    mColumnCount = 1;
    if (owner) {
        mHGridLines = owner->hGridLines;
        mVGridLines = owner->vGridLines;
        SetBorder(owner->border);
        // The handlers the object has now are the ones used for the pane's life.
        for (int row = 0; row < kListEventCount; ++row) mEvents[row] = ListboxEventCode(owner, ListboxEventRow(row));
        mEvents[kListEventCount] = RectControlEvent(&owner->control, kRectKeyDown);
    }
}

RuntimeListbox::~RuntimeListbox()
{
    // Binding, rows and drawing resources go while mOwner is still set, because IsBound and the
    // code behind it look through the owner. The owner is let go last, and the field is cleared
    // before the unlock so that code run by the unlock finds no owner.
    RemoveBinding();
    mRows.DestroyAll();
    delete mDraggedRows;
    delete mHelpTip;
    ReleaseOffscreen();
    if (mOwner) RuntimeUnlockObject(&std::exchange(mOwner, nullptr)->control.header);
}

void RuntimeListbox::ReleaseReceivers()
{
    // The list is swapped out before the unlocking starts. An unlock may destroy a receiver, and a
    // call back into the receiver list then finds it empty instead of changing the vector being
    // walked.
    std::vector<RuntimeObject*> receivers;
    receivers.swap(mSelectionReceivers);
    for (RuntimeObject* r : receivers) RuntimeUnlockObject(r);
}

void RuntimeListbox::Close()
{
    if (mClosed) return SubPane::Close();
    // Set before anything is torn down, so a nested or second Close takes the short path above and
    // the teardown runs once.
    mClosed = 1;
    // The edit ends without events, while the rows and the editor it refers to still exist.
    CancelEdit(false);
    if (mOwner) {
        mOwner->gotFocusActions.Clear();
        mOwner->lostFocusActions.Clear();
    }
    // A bound list has no row records of its own, so it is unbound; otherwise the records are
    // destroyed and the count is set to 0 to match.
    if (IsBound()) Bind(nullptr);
    else {
        mRows.DestroyAll();
        mRowCount = 0;
    }
    ReleaseReceivers();
    // The field is emptied before the editor closes, so callbacks during the close see no editor.
    // The service's close function is optional, with the pane's own Close as the fallback. The
    // TextField object is unlocked only after its pane has closed.
    if (SubPane* editor = std::exchange(mCellEditor, nullptr)) {
        if (auto close = GetListboxEditorServices().closeCellEditor) close(editor);
        else editor->Close();
    }
    if (mCellEditorObject) RuntimeUnlockObject(std::exchange(mCellEditorObject, nullptr));
    CommonListbox::Close();
}

// ---- Pane operations

void RuntimeListbox::Activate()
{
    SubPane::Activate();
    mActive = 1;
}

void RuntimeListbox::Deactivate()
{
    SubPane::Deactivate();
    mActive = 0;
}

int RuntimeListbox::HandleAction(int action)
{
    const bool editorVisible = mCellEditor && mCellEditor->mVisible;
    const int result = NuListbox::HandleAction(action);
    if (action == 7 && mCellEditor) mCellEditor->mVisible = editorVisible;
    return result;
}

void RuntimeListbox::ShowPane(bool show)
{
    // On showing, the editor gets back the visibility it had before the base call, so a hidden
    // editor does not appear with the list. On hiding, the base call's result stands.
    const bool editorVisible = mCellEditor && mCellEditor->mVisible;
    SubPane::ShowPane(show);
    if (show && mCellEditor) mCellEditor->mVisible = editorVisible;
}

void RuntimeListbox::VisibilityChanged(bool visible)
{
    SubPane::VisibilityChanged(visible);
    if (visible) {
        ResetDrawingCache();
        ReCalculateColumnWidths();
    }
}

void RuntimeListbox::MovePane(const Rect& bounds, bool redraw)
{
    // The cached drawing belongs to the old bounds and is dropped first; the column widths wait
    // until the base call has set the new ones.
    ResetDrawingCache();
    NuListbox::MovePane(bounds, redraw);
    ReCalculateColumnWidths();
}

void RuntimeListbox::ResizePane(const Rect* bounds, bool redraw)
{
    NuListbox::ResizePane(bounds, redraw);
    RepositionEditField();
}

void RuntimeListbox::SetTabPanelIndex(long index)
{
    if (mTabPanelIndex == index) return;
    mTabPanelIndex = int32_t(index);
    // Only the nearest enclosing tab or page panel decides: with index 2 and that panel on page 1,
    // the list is hidden. With no such panel, visibility is left alone.
    for (SubPane* p = Embedder(); p; p = p->Embedder()) {
        if (p->IsTabPanel() || p->IsPagePanel()) {
            SetTabPanelVisible(index == p->CurrentPage());
            return;
        }
    }
}

void RuntimeListbox::OrphanChildren()
{
    Window* window = GetSubPaneWindow(this);
    int position = window ? window->RemoveFromTabOrder(this) : -1;
    if (position < 0) position = 0;
    SubPane* parent = GetParent();
    // Its own parts stay; any other pane embedded in it moves to the parent.
    const std::vector<SubPane*> children = Children();
    // Walks the copy taken above, since moving a child to the parent changes the live list.
    for (size_t i = children.size(); i-- > 0;) {
        SubPane* child = children[i];
        if (!child || child == this || child == GetWorkerPane() || child == mVScroller || child == mHScroller ||
            child == mCellEditor || child == mTriangle)
            continue;
        if (IsHeaderPane(child)) continue;
        if (parent) child->ReassignParent(parent);
        // Covers a nil parent as well as a child still listed here after the reassignment.
        const std::vector<SubPane*>& now = Children();
        if (std::find(now.begin(), now.end(), child) != now.end()) RemoveChild(child);
    }
    if (window) window->InsertInTabOrder(this, position);
}

// ---- Invalidation

void RuntimeListbox::ResetDrawingCache()
{
    // Only marks state: nothing is repainted until the pane is invalidated separately.
    mHeaderDrawn = 0;
    mCachedFirstRow = mCachedLastRow = mCachedFirstColumn = mCachedLastColumn = -1;
    mFullRedraw = 1;
}

namespace {

// Distance of an index from the centre of a span, as the cut compares them.
long Distance(long index, long centre) { return index >= centre ? index - centre + 1 : centre - index - 1; }

} // namespace

void RuntimeListbox::InvalidateCell(long row, long column)
{
    // -1 stands for a whole row or column, and -1 for both means the whole list. Indexes beyond
    // the cached block are accepted and leave the block as it is.
    if (row < -1 || column < -1) return RaiseOutOfBoundsException();
    if (mCachedFirstRow >= 0) {
        const long rowSpan = mCachedLastRow - mCachedFirstRow + 1;
        const long colSpan = mCachedLastColumn - mCachedFirstColumn + 1;
        const bool rowInside = row >= mCachedFirstRow && row <= mCachedLastRow;
        const bool colInside = column >= mCachedFirstColumn && column <= mCachedLastColumn;
        const long centreRow = mCachedFirstRow + rowSpan / 2;
        const long centreCol = mCachedFirstColumn + colSpan / 2;
        // The cache is one rectangle, so a stale index is removed together with everything on its
        // shorter side. For rows 10 to 19 the centre is 15: row 12 leaves 13 to 19, row 18 leaves
        // 10 to 17.
        auto cut = [](int32_t& first, int32_t& last, long index, long centre) {
            if (index < centre) first = int32_t(index + 1);
            else last = int32_t(index - 1);
        };
        if (row == -1 && column == -1) {
            mCachedFirstRow = -1;
        } else if (row == -1 && colInside) {
            cut(mCachedFirstColumn, mCachedLastColumn, column, centreCol);
        } else if (column == -1 && rowInside) {
            cut(mCachedFirstRow, mCachedLastRow, row, centreRow);
        } else if (rowInside && colInside) {
            if (Distance(column, centreCol) * rowSpan <= Distance(row, centreRow) * colSpan)
                cut(mCachedFirstColumn, mCachedLastColumn, column, centreCol);
            else
                cut(mCachedFirstRow, mCachedLastRow, row, centreRow);
        }
        // Cutting the last row or column leaves first above last, as when block 4 to 4 loses row 4
        // and becomes 4 to 3. That is turned into the empty state, with all four fields at -1.
        if (mCachedFirstRow > mCachedLastRow || mCachedFirstColumn > mCachedLastColumn) mCachedFirstRow = -1;
        if (mCachedFirstRow < 0) mCachedLastRow = mCachedFirstColumn = mCachedLastColumn = -1;
    }
    mNeedsRedraw = 1;
    if (!mDeferPaneInvalidation && IsTrulyVisible()) InvalidatePane(false);
}

void RuntimeListbox::InvalidateRowAndAllAfter(long row)
{
    if (mCachedFirstRow >= 0) {
        // With rows 10 to 19 cached, row 15 leaves 10 to 14, row 10 or lower empties the block,
        // and row 25 leaves it whole.
        if (row <= mCachedFirstRow) mCachedFirstRow = mCachedLastRow = mCachedFirstColumn = mCachedLastColumn = -1;
        else if (row <= mCachedLastRow) mCachedLastRow = int32_t(row - 1);
    }
    mFullRedraw = 1;
    mNeedsRedraw = 1;
    if (!mDeferPaneInvalidation && IsTrulyVisible()) InvalidatePane(false);
}

void RuntimeListbox::InvalidateColumnAndAllAfter(long column)
{
    if (mCachedFirstRow >= 0) {
        if (column <= mCachedFirstColumn)
            mCachedFirstRow = mCachedLastRow = mCachedFirstColumn = mCachedLastColumn = -1;
        else if (column <= mCachedLastColumn) mCachedLastColumn = int32_t(column - 1);
    }
    mFullRedraw = 1;
    mNeedsRedraw = 1;
    if (!mDeferPaneInvalidation && IsTrulyVisible()) InvalidatePane(false);
}

long RuntimeListbox::GetRowHeight(long row)
{
    // An owner height of 0 or more wins and is never cached. Otherwise one height serves all rows,
    // including the minimum of 18 for a hierarchical list, so a change of mHierarchical shows only
    // after InvalidateRowHeight.
    if (mOwner && mOwner->defaultRowHeight >= 0) return mOwner->defaultRowHeight;
    if (!mRowHeightKnown) {
        long height = ScrollingListbox::GetRowHeight(row);
        if (mHierarchical) height = std::max(height, 18L);
        mListRowHeight = int32_t(height);
        mRowHeightKnown = 1;
    }
    return mListRowHeight;
}

void RuntimeListbox::InvalidateRowHeight()
{
    // Two heights are cached, one here and one in the base class; clearing just one would let the
    // other bring back the old value.
    mRowHeightKnown = 0;
    ScrollingListbox::InvalidateRowHeight();
}
