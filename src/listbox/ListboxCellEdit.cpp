// Editing a cell in place: the editor laid over the cell's text, the
// commit that stores its text with CellAction and CellLostFocus, the
// cancel that leaves the cell as it was, the silent end when the window
// closes, and the editor kept over its cell while the list scrolls and
// within the list's content while it draws.
#include <algorithm>

#include "app/EventFocus.h"
#include "listbox/ListboxCellDrawing.h"
#include "listbox/ListboxEditorServices.h"
#include "listbox/ListboxEvents.h"
#include "listbox/ListboxProtect.h"
#include "listbox/RuntimeListbox.h"
#include "windows/panes/SubPane.h"

namespace {

namespace draw = listbox_drawing;

constexpr Rect kOffScreen{-10, -10, -10, -10};

int16_t Clamp16(long v, long low, long high) { return int16_t(std::clamp(v, low, std::max(low, high))); }

// Each edge of r clamped into the bounds.
Rect ConstrainRect(const Rect& r, const Rect& bounds)
{
    return Rect{Clamp16(r.top, bounds.top, bounds.bottom), Clamp16(r.left, bounds.left, bounds.right),
                Clamp16(r.bottom, bounds.top, bounds.bottom), Clamp16(r.right, bounds.left, bounds.right)};
}

Rect Inset(const Rect& r, int dh, int dv)
{
    return Rect{int16_t(r.top + dv), int16_t(r.left + dh), int16_t(r.bottom - dv), int16_t(r.right - dh)};
}

} // namespace

// ---- Starting an edit

void RuntimeListbox::EditCell(long row, long column)
{
    // While an edit ends (from its CellAction or CellLostFocus) no other starts.
    if (mCommitting) return;
    if (mEditRow >= 0) {
        // The editor losing the focus commits; a pane without the focus commits here.
        InvalidateFocus();
        if (mEditRow >= 0) CommitEdit();
    }
    EditCellHelper(row, column);
}

bool RuntimeListbox::HandleEditableCellClick(long row, long column)
{
    EditCellHelper(row, column);
    return true;
}

bool RuntimeListbox::SelectEditedRow(long row)
{
    // A row that is the selection already stays so without a Change event.
    if (Selection() == row && getSelCount() == 1) {
        revealRow(int(row));
        return true;
    }
    // A Change handler may remove rows or close the list.
    return RunProtected(this, [&] { SetSelection(int(row), 1); }) && !mClosed;
}

void RuntimeListbox::EditCellHelper(long row, long column)
{
    const ListboxEditorServices& editors = GetListboxEditorServices();
    if (mCommitting || row < 0 || row >= GetCount() || column < 0 || column >= mColumnCount ||
        !editors.newCellEditor)
        return;
    const bool vertical = IsVScrollerPresent(), horizontal = IsHScrollerPresent();
    if (vertical && horizontal) MakeSureCellVisible(row, column);
    else if (vertical) MakeSureRowVisible(row);
    else if (horizontal) MakeSureColumnVisible(column);
    if (!SelectEditedRow(row)) return;
    if (row >= GetCount()) return;
    // A bound list keeps no cell records: there is nothing to edit.
    CellEntry* cell = GetItemCell(row, column, true);
    if (!cell) return;

    FontStructure font;
    if (mOwner) {
        font = mOwner->style.getFont();
    } else {
        font.name = string("SmallSystem");
    }
    font.SetMacStyle(uint8_t(cell->style & 0xFF));
    font.size = cell->fontSize ? float(cell->fontSize) : mFontSize;
    const long alignment = GetCellAlignment(row, column);
    const long editorAlignment = alignment == kAlignRight || alignment == kAlignDecimal ? kAlignRight : kAlignLeft;

    if (SubPane* old = std::exchange(mCellEditor, nullptr)) editors.closeCellEditor(old);
    if (RuntimeObject* old = std::exchange(mCellEditorObject, nullptr)) RuntimeUnlockObject(old);
    RuntimeObject* object = nullptr;
    SubPane* editor = editors.newCellEditor(this, GetCellType(row, column) == kCellTypeTextArea, font, cell->text,
                                            editorAlignment, &object);
    mCellEditorObject = object;
    if (!editor) return;
    mCellEditor = editor;
    editor->mDelegate = this;

    editor->ShowPane(true);
    mEditRow = int32_t(row);
    mEditColumn = int32_t(column);
    RepositionEditField();
    editor->SetFocus();
    if (mCellEditor == editor && editors.selectAllText) editors.selectAllText(editor);
    InvalidateCell(row, column);
}

string RuntimeListbox::EditedText()
{
    const ListboxEditorServices& editors = GetListboxEditorServices();
    if (mCellEditor && mEditRow >= 0 && !mCommitting && editors.editorText) return editors.editorText(mCellEditor);
    // While the edit ends the cell holds what it keeps.
    CellEntry* cell = mEditRow >= 0 ? GetItemCell(mEditRow, mEditColumn, false) : nullptr;
    return cell ? cell->text : string();
}

// ---- Ending an edit

void RuntimeListbox::CommitCancelEdit(bool commit, bool silent)
{
    if (mEditRow < 0 || mCommitting) return;
    mCommitting = 1;
    const long row = mEditRow, column = mEditColumn;
    // A handler may close the window: the list and its window stay until
    // the edit has ended, and nothing more of a closed list is raised. The
    // silent end raises nothing and runs while the window closes: it
    // protects nothing (protecting a dying window would close it again).
    auto body = [&] {
        if (commit && !silent) {
            if (CellEntry* cell = GetItemCell(row, column, true)) {
                const ListboxEditorServices& editors = GetListboxEditorServices();
                if (mCellEditor && editors.editorText) cell->text = editors.editorText(mCellEditor);
            }
            HandleCellAction(row, column);
            if (mClosed) return;
        }
        HideEditInstance();
        if (row < GetCount()) InvalidateCell(row, column);
        if (!silent) {
            FireListboxCellEvent(this, kListCellLostFocus, row, column);
            if (mClosed) return;
        }
        if (row >= GetCount()) return;
        // The edited row becomes the selection without a Change event.
        ++mSelectionEventLock;
        ++mSuppressInvalidation;
        SetSelection(int(row), 0);
        mSelectionEventLock = int16_t(std::max(0, mSelectionEventLock - 1));
        mSuppressInvalidation = int16_t(std::max(0, mSuppressInvalidation - 1));
    };
    auto cleanup = [&] {
        mEditRow = mEditColumn = -1;
        if (mCellEditor && !mClosed) mCellEditor->ShowPane(false);
        mCommitting = 0;
    };
    if (!silent) {
        RunProtected(this, body, cleanup);
        return;
    }
    body();
    cleanup();
}

void RuntimeListbox::HideEditInstance()
{
    if (mCellEditor) mCellEditor->MovePane(kOffScreen, false);
}

// ---- Where the editor lies

void RuntimeListbox::UpdateCellTextBounds(long row, long column)
{
    CellEntry* cell = GetItemCell(row, column, false);
    if (!cell) return;
    const Rect bounds = GetCellBounds(row, column);
    long x = bounds.left + draw::kCellOffset;
    RowEntry* record = column == 0 && mHierarchical ? GetItemRow(row) : nullptr;
    if (record) x = bounds.left + long(draw::kIndentWidth) * record->indent + draw::kHierarchicalOffset;
    if (GetCellType(row, column) == kCellTypeCheckbox) x += draw::kAccessoryWidth;
    if (cell->picture) x += draw::kAccessoryWidth;
    cell->textBounds = Rect{bounds.top, Clamp16(x, -32768, 32767), bounds.bottom, bounds.right};
}

Rect RuntimeListbox::GetCellTextBounds(long row, long column)
{
    CellEntry* cell = GetItemCell(row, column, false);
    return cell ? cell->textBounds : GetCellBounds(row, column);
}

void RuntimeListbox::MoveEditorOverCell(bool inset, bool redraw)
{
    if (!mCellEditor || mEditRow < 0 || mCommitting) return;
    UpdateCellTextBounds(mEditRow, mEditColumn);
    Rect r = GetCellTextBounds(mEditRow, mEditColumn);
    // The text's own offset, as the cell draws it.
    r.left = Clamp16(r.left + std::max<long>(draw::kMinimumTextOffset, GetCellAlignmentOffset(mEditRow, mEditColumn)),
                     -32768, 32767);
    r.right = int16_t(r.right - draw::kTextRightInset);
    r = Inset(r, -1, 0);
    if (inset) r = Inset(r, -2, -2);
    r = ConstrainRect(r, Inset(GetContentRect(), 2, 2));
    mCellEditor->MovePane(r, redraw);
}

void RuntimeListbox::RepositionEditField() { MoveEditorOverCell(true, true); }

void RuntimeListbox::ListboxScrolled(NuListbox*, int) { MoveEditorOverCell(false, false); }

void RuntimeListbox::ScrollContentHorizontally(long x)
{
    mScrollPositionX = int32_t(std::clamp<long>(x, 0, INT32_MAX));
    UpdateColumnPositions();
    if (mHasHeading) UpdateHeaders();
    MoveEditorOverCell(false, false);
    InvalidateCell(-1, -1);
}

void RuntimeListbox::SetScrollPositionX(long x)
{
    if (mHScroller) {
        mHScroller->SetValue(x);
        // A bar whose range does not reach x yet leaves the rest to the position itself.
        if (mHScroller->GetValue() == x) return;
    }
    ScrollContentHorizontally(x);
}

// ---- The editor inside the list

void RuntimeListbox::PaneClipToBounds(Pane* pane, Rect* r)
{
    if (!r || pane != mCellEditor) return;
    Rect content = mBounds;
    AdjustListBounds(content, true, true);
    r->top = std::max(r->top, content.top);
    r->left = std::max(r->left, content.left);
    r->bottom = std::min(r->bottom, content.bottom);
    r->right = std::min(r->right, content.right);
    if (r->bottom < r->top) r->bottom = r->top;
    if (r->right < r->left) r->right = r->left;
}

Pane* RuntimeListbox::PaneSpecialEmbedder(Pane* pane) { return pane && pane == mCellEditor ? this : nullptr; }
