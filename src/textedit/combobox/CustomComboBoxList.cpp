// The self-drawn combo box's list window: where it opens, closing it, the
// list's keys and selection, and the completion's row search.
#include <ombrix/strings.h>

#include <algorithm>

#include "core/startup/Startup.h"
#include "listbox/RuntimeListbox.h"
#include "text/TextSearch.h"
#include "textedit/combobox/CustomComboBox.h"
#include "windows/panes/WindowPane.h"

namespace {

int16_t Clamp16(long v) { return int16_t(std::clamp<long>(v, -32768, 32767)); }
long HeightOf(const Rect& r) { return long(r.bottom) - r.top; }

} // namespace

namespace {

// Encodings whose bytes below 0x80 are ASCII characters.
bool AsciiCompatible(uint32_t encoding)
{
    return encoding == kEncodingUTF8 || encoding == kEncodingASCII || encoding == kEncodingMacRoman;
}

unsigned char AsciiLower(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }

// The text's leading ASCII stretch, lower-cased, for ruling rows out
// without a search.
struct TypedPrefix {
    explicit TypedPrefix(const string& text)
    {
        if (!AsciiCompatible(text.Encoding())) return;
        const auto* t = reinterpret_cast<const unsigned char*>(text.CString());
        const long n = text.Length();
        while (length < n && length < long(sizeof bytes) && t[length] < 0x80) {
            bytes[length] = AsciiLower(t[length]);
            ++length;
        }
    }
    // False when the row cannot begin with the text: over the stretch where
    // both are ASCII, character for character, a pair that differs ignoring
    // case rules the row out, and so does a row that ends inside it. Past
    // that stretch InStr decides.
    bool MayBegin(const string& row) const
    {
        if (length == 0 || !AsciiCompatible(row.Encoding())) return true;
        const auto* r = reinterpret_cast<const unsigned char*>(row.CString());
        const long rn = row.Length();
        for (long i = 0; i < length; ++i) {
            if (i >= rn) return false;
            if (r[i] >= 0x80) return true;
            if (AsciiLower(r[i]) != bytes[i]) return false;
        }
        return true;
    }
    unsigned char bytes[64] = {};
    long length = 0;
};

} // namespace

int CustomComboFirstRowBeginningWith(RuntimeListbox* list, const string& text)
{
    if (!list || text.Length() == 0) return -1;
    const TypedPrefix prefix(text);
    const long count = list->GetCount();
    const bool own = !list->IsBound();
    const ListboxRows& records = list->Rows();
    for (long row = 0; row < count; ++row) {
        const RowEntry* record = own ? records.At(row) : nullptr;
        const CellEntry* cell = record ? record->cells : nullptr;
        if (!cell || !prefix.MayBegin(cell->text)) continue;
        if (InStrCore(1, cell->text, text, false) == 1) return int(row);
    }
    return -1;
}

bool CustomComboBox::IsListOpen() const { return mListWindow && mListShown; }

void CustomComboBox::OpenList()
{
    Window* window = GetSubPaneWindow(this);
    if (!mList || !mListWindow || !window) return;
    const int32_t wasBusy = mBusy;
    mBusy = 1;
    const long rowHeight = std::max(1L, mList->GetRowHeight(-1));
    const long listHeight = rowHeight * mList->GetCount();
    Rect content;
    window->GetWindowBounds(content);

    // Below the control, its bottom kept within the screen's available area.
    const long left = long(content.left) + mBounds.left + 1;
    const long right = long(content.left) + mBounds.right - (gMacSystemVersion < 0x1020 ? 4 : 2);
    const long belowTop = long(content.top) + mBounds.bottom;
    Rect chosen{Clamp16(belowTop), Clamp16(left), Clamp16(std::min(belowTop + listHeight + 2, 32767L)), Clamp16(right)};
    ConstrainRectToAvoidDockEtc(&chosen, kConstrainBottom);
    // Less than four rows of room: above the control, when that is taller.
    if (HeightOf(chosen) < rowHeight * 4 + 2) {
        const long aboveBottom = long(content.top) + mBounds.top;
        Rect above{Clamp16(std::max(aboveBottom - (listHeight + 2), -32768L)), Clamp16(left), Clamp16(aboveBottom),
                   Clamp16(right)};
        ConstrainRectToAvoidDockEtc(&above, kConstrainTop);
        if (HeightOf(above) > HeightOf(chosen)) chosen = above;
    }
    const int width = std::max(1, chosen.right - chosen.left), height = std::max(1, chosen.bottom - chosen.top);
    mListWindow->MoveWindow(chosen.left, chosen.top, 0);
    mListWindow->SizeWindow(width, height, 0);
    const Rect inside{0, 0, int16_t(height), int16_t(width)};
    mList->ResizePane(&inside, true);
    mListShown = 1;
    mListWindow->ShowWindow();
    mListWindow->SelectWindow();
    if (mList->Selection() >= 0) mList->revealRow(mList->Selection());
    mListOpening = 1;
    mList->SetFocus();
    mListOpening = 0;
    mBusy = wasBusy;
}

void CustomComboBox::CloseList()
{
    const int32_t wasBusy = mBusy;
    mBusy = 1;
    if (mListWindow && (mListWindow->IsVisible() || mListShown)) {
        mListShown = 0;
        mListWindow->HideWindow();
        if (Window* window = GetSubPaneWindow(this)) window->SelectWindow();
        if (mEdit) SelectEditText(0, mEdit->GetTextLength());
        SetFocus();
    }
    InvalidatePane(true);
    mBusy = wasBusy;
}

// ---- The list's reports

void CustomComboBox::DrivenListSelChanged(RuntimeListbox*)
{
    // The list reports a click's selection again on mouse-up, after the pick
    // closed it: a report that changes nothing raises no second Change.
    if (!mListShown && !mTextUpdate && Selection() == mLastSelection) return;
    SubPaneWatcher watch(this);
    Change();
    if (watch.pane) mTextUpdate = 0;
}

void CustomComboBox::DrivenListLostFocus(RuntimeListbox*)
{
    if (!mListShown) {
        LostFocus();
        if (mListWindow) mListWindow->HideWindow();
        return;
    }
    CloseList();
}

bool CustomComboBox::DrivenListKeyDown(RuntimeListbox* list, unsigned char key, unsigned char keyCode,
                                       short modifiers)
{
    switch (key) {
    case 30:
    case 31:
        // Moving through the rows shows each in the field, list open, no
        // Change. The list moves here, so that the flag is cleared also when
        // the selection stays (Up on the first row).
        mTextUpdate = 1;
        list->NuListbox::HandleKeyPress(key, keyCode, modifiers);
        mTextUpdate = 0;
        return true;
    case 27: CloseList(); return true;
    case 13:
    case 9: {
        SubPaneWatcher watch(this);
        Change();
        if (watch.pane) CloseList();
        return true;
    }
    default: return false;
    }
}
