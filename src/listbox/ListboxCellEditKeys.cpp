// What the cell editor reports to its list: focus gained (CellGotFocus),
// text changed (CellTextChange), focus lost (which commits), and each key
// before the editor takes it: CellKeyDown first, then Return and Enter
// commit, Escape and command-period cancel, and the list takes the focus
// back with the edited row selected.
#include "app/EventFocus.h"
#include "app/MainLoop.h"
#include "listbox/ListboxEvents.h"
#include "listbox/ListboxSupport.h"
#include "listbox/RuntimeListbox.h"

namespace {

constexpr char kEnter = 3, kReturn = 13, kEscape = 27;

} // namespace

void RuntimeListbox::TakeFocusAfterEdit(long row)
{
    if (mClosed) return;
    SetFocus();
    if (row < GetCount()) SelectEditedRow(row);
}

void RuntimeListbox::EditControlGainedFocus(SubPane* editor)
{
    if (editor != mCellEditor || mEditRow < 0) return;
    const long row = mEditRow, column = mEditColumn;
    RunLocked(this, [&] { FireListboxCellEvent(this, kListCellGotFocus, row, column); });
}

void RuntimeListbox::EditControlTextChange(SubPane* editor)
{
    if (editor != mCellEditor || mEditRow < 0 || mCommitting) return;
    const long row = mEditRow, column = mEditColumn;
    RunLocked(this, [&] { FireListboxCellEvent(this, kListCellTextChange, row, column); });
}

void RuntimeListbox::EditControlLostFocus(SubPane* editor)
{
    if (editor == mCellEditor) CommitEdit();
}

bool RuntimeListbox::EditControlHandleKeyPress(SubPane* editor, const string& key, unsigned char keyCode,
                                               short modifiers)
{
    if (editor != mCellEditor || mEditRow < 0 || mCommitting) return false;
    const char first = key.Length() == 1 ? key.CString()[0] : 0;
    // Command keys go the command path: only command-period is the list's.
    if (modifiers & kListboxCommandKey) return EditControlHandleCmdKeyPress(editor, uint8_t(first), keyCode, modifiers);
    const long row = mEditRow, column = mEditColumn;
    MakeSureCellVisible(row, column);
    if (RuntimeCode code = Event(kListCellKeyDown); code && mOwner) {
        bool handled = false;
        RuntimeObject* owner = &mOwner->control.header;
        if (!RunLocked(this, [&] {
                handled = reinterpret_cast<bool (*)(RuntimeObject*, int32_t, int32_t, stringStorage*)>(code)(
                    owner, int32_t(row), int32_t(column), key.Storage());
            }))
            return true;
        if (handled) return true;
    }
    // The handler may have ended the edit itself.
    if (mEditRow < 0) return true;
    if (first == kEscape) {
        CancelEdit(true);
    } else if (first == kReturn || first == kEnter) {
        CommitEdit();
    } else {
        return false;
    }
    TakeFocusAfterEdit(row);
    return true;
}

bool RuntimeListbox::EditControlHandleCmdKeyPress(SubPane* editor, unsigned char charCode, unsigned char keyCode,
                                                  short modifiers)
{
    if (editor != mCellEditor || mEditRow < 0 || mCommitting || !charCode ||
        !IsCommandStop(charCode, keyCode, uint32_t(modifiers)))
        return false;
    const long row = mEditRow;
    CancelEdit(true);
    TakeFocusAfterEdit(row);
    return true;
}
