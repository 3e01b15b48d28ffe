// The self-drawn combo box's input: keys in the edit field, completion,
// the focus moving between the pane, its edit field and its list, clicks,
// and the arrow button.
#include "app/EventFocus.h"
#include "core/util/Assert.h"
#include "listbox/RuntimeListbox.h"
#include "textedit/combobox/CustomComboBox.h"
#include "windows/panes/WindowPane.h"

// ---- Keys in the edit field

bool CustomComboBox::EditControlHandleKeyPress(EditControl*, unsigned char key, unsigned char code, short modifiers)
{
    if (ComboBox::KeyDown(key)) return true;
    if (key == 31) {
        OpenList();
        return true;
    }
    if (key == 9 || key == 13) {
        if (mControl && mControl->mAutoComplete && !mBackspace) SelectEditText(0, 0);
        const long selStart = mEdit ? mEdit->GetSelStart() : 0, selEnd = mEdit ? mEdit->GetSelEnd() : 0;
        // The pane takes the focus from its edit field without a word, and
        // the key goes on to the window (the next control, the default
        // button): handed to it here, since the field no longer has the keys.
        mFocusRedirect = 1;
        const int32_t wasBusy = mBusy;
        mBusy = 1;
        SetFocus();
        mBusy = wasBusy;
        mFocusRedirect = 0;
        Window* window = GetSubPaneWindow(this);
        const bool taken = window && window->HandleKeyPress(key, code, modifiers);
        // A key the window does not take (Return without a default button)
        // gives the field its keys back, the selection as it was; the key
        // is spent (the window had it).
        if (!taken && mEdit && GetFocusPane() == this) {
            mBusy = 1;
            mEdit->SetFocus();
            SelectEditText(selStart, selEnd);
            mBusy = wasBusy;
        }
        return true;
    }
    // Backspace: 8, or the delete character the Backspace key (code 51) gives.
    if (key == 8 || (key == 127 && code == 51)) mBackspace = 1;
    return false;
}

void CustomComboBox::EditControlChange(EditControl*)
{
    ComboBox::TextChanged();
    ComboBox::Change();
}

bool CustomComboBox::EditControlTabbedInto(EditControl*) { return false; }

void CustomComboBox::EditControlGainedFocus(EditControl*)
{
    InvalidatePane(true);
    // A person who clicks into the field gives the combo box the focus; its
    // own moves between its parts run busy.
    if (!mBusy && !mFocusRedirect && !mClosing) ComboBox::PopupMenuGotFocus();
}

// ---- Completion

void CustomComboBox::TextChanged()
{
    if (mTextUpdate) return;
    mTextUpdate = 1;
    ComboBox::TextChanged();
    if (mControl && mControl->mAutoComplete && !mBackspace && mList && mEdit) {
        const string typed = mEdit->GetText(kEditEncodingUTF8);
        const long n = mEdit->GetTextLength();
        if (n > 0) {
            const int row = CustomComboFirstRowBeginningWith(mList, typed);
            if (row >= 0) {
                // The row's selection puts its text in the field (Change,
                // under the text-update flag); a row already selected is
                // shown again.
                mList->SetSelection(row, 1);
                mTextUpdate = 1;
                if (mEdit && mEdit->GetText(kEditEncodingUTF8) != GetPopupItem(row)) Change();
                if (mEdit) SelectEditText(n, mEdit->GetTextLength());
            }
        }
    }
    mBackspace = 0;
    mTextUpdate = 0;
}

// ---- Focus

bool CustomComboBox::AcceptFocus() { return mEnabled && IsTrulyVisible() && !mListOpening; }

bool CustomComboBox::HasFocus()
{
    // The open list's window is the key window: the pane counts as active.
    if ((!mActive && !mListShown) || !mEnabled) return false;
    SubPane* focus = GetFocusPane();
    if (focus && (focus == this || (mEdit && focus == mEdit) || (mList && focus == mList))) return true;
    Window* window = GetSubPaneWindow(this);
    SubPane* recorded = window ? window->mFocusPane : nullptr;
    return recorded && (recorded == this || (mEdit && recorded == mEdit));
}

void CustomComboBox::GainedFocus()
{
    if (mFocusRedirect || mClosing) return;
    const int32_t wasBusy = mBusy;
    mBusy = 1;
    if (mEdit) {
        mEdit->SetFocus();
        if (!mEditClick) SelectEditText(0, mEdit->GetTextLength());
    }
    InvalidatePane(true);
    mBusy = wasBusy;
    if (!wasBusy) ComboBox::PopupMenuGotFocus();
}

void CustomComboBox::LostFocus()
{
    if (mEdit) mEdit->SetScrollPosX(0);
    InvalidatePane(true);
    if (!mBusy && !mClosing) ComboBox::PopupMenuLostFocus();
}

void CustomComboBox::Activate()
{
    if (!mBusy) CloseList();
    SubPane::Activate();
}

void CustomComboBox::Deactivate()
{
    // Opening the list selects its window, which deactivates this one: the
    // list stays open then.
    if (!mBusy) CloseList();
    SubPane::Deactivate();
}

// ---- Clicks

bool CustomComboBox::HandleClick(int x, int y, int modifiers)
{
    if (MouseDown(x, y)) {
        CaptureMouse(this);
        return true;
    }
    if (mEdit && x <= mEdit->mBounds.right) {
        mEditClick = 1;
        if (!HasFocus()) SetFocus();
        if (mEdit) mEdit->HandleClick(x, y, modifiers);
        mEditClick = 0;
        return true;
    }
    return mArrow && mArrow->HandleClick(x, y, modifiers);
}

void CustomComboBox::HandleMouseDrag(int x, int y)
{
    if (mArrow && GetCaptureMouse() == mArrow) mArrow->HandleMouseDrag(x, y);
}

void CustomComboBox::HandleMouseUp(int x, int y)
{
    if (mArrow && GetCaptureMouse() == mArrow) {
        mArrow->HandleMouseUp(x, y);
        ReleaseMouse();
    }
    MouseUp(x, y);
}

// ---- The arrow button

void CustomComboBox::BevelButtonDown(BevelButton*)
{
    if (!mListWindow) {
        DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "Common/runpopup", 2458, "false", "There should be a window here");
        return;
    }
    if (!mListShown) {
        if (!HasFocus()) SetFocus();
        OpenList();
    } else {
        CloseList();
    }
}

void CustomComboBox::BevelMouseDrag(BevelButton*, int x, int y)
{
    // Dragging from the arrow into the open list picks rows.
    // A click is a press and a release: the list reports a click's
    // selection when the button comes up.
    if (!mList || !mListWindow || !mListShown) return;
    const int lx = x - mBounds.left, ly = y - mBounds.bottom;
    SubPaneWatcher watch(mList);
    mList->HandleClick(lx, ly, 0);
    if (watch.pane) watch.pane->HandleMouseUp(lx, ly);
}

bool CustomComboBox::BevelUpdate(BevelButton*)
{
    SubPane::Update();
    return true;
}
