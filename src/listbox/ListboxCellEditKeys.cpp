// What the cell editor reports to its list: focus gained (CellGotFocus),
// text changed (CellTextChange), focus lost (which commits), and each key
// before the editor takes it: CellKeyDown first, then Return and Enter
// commit, Escape and command-period cancel, and the list takes the focus
// back with the edited row selected.
#include "app/EventFocus.h"
#include "app/MainLoop.h"
#include "core/WhileHolding.h"
#include "listbox/ListboxEvents.h"
#include "listbox/ListboxProtect.h"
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
    RunProtected(this, [&] { FireListboxCellEvent(this, kListCellGotFocus, row, column); });
}

void RuntimeListbox::EditControlTextChange(SubPane* editor)
{
    if (editor != mCellEditor || mEditRow < 0 || mCommitting) return;
    const long row = mEditRow, column = mEditColumn;
    RunProtected(this, [&] { FireListboxCellEvent(this, kListCellTextChange, row, column); });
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
    bool handled = true, ended = false;
    // The handlers may close the window: the list stays until the key is done.
    const bool alive = RunProtected(this, [&] {
        MakeSureCellVisible(row, column);
        if (RuntimeCode code = Event(kListCellKeyDown); code && mOwner) {
            RuntimeObject* owner = &mOwner->control.header;
            bool taken = false;
            WhileHolding(owner, [&] {
                taken = reinterpret_cast<bool (*)(RuntimeObject*, int32_t, int32_t, stringStorage*)>(code)(
                    owner, int32_t(row), int32_t(column), key.Storage());
            });
            // A handler that took the key, or ended the edit itself, leaves it there.
            if (taken || mClosed || mEditRow < 0) return;
        }
        if (first == kEscape) {
            CancelEdit(true);
        } else if (first == kReturn || first == kEnter) {
            CommitEdit();
        } else {
            handled = false;
            return;
        }
        ended = true;
    });
    if (alive && ended) TakeFocusAfterEdit(row);
    return handled;
}

bool RuntimeListbox::EditControlHandleCmdKeyPress(SubPane* editor, unsigned char charCode, unsigned char keyCode,
                                                  short modifiers)
{
    if (editor != mCellEditor || mEditRow < 0 || mCommitting || !charCode ||
        !IsCommandStop(charCode, keyCode, uint32_t(modifiers)))
        return false;
    const long row = mEditRow;
    if (RunProtected(this, [&] { CancelEdit(true); })) TakeFocusAfterEdit(row);
    return true;
}
