// The Listbox pane's text in and out: one cell, one row, one column or the
// whole list, cells separated by tabs and rows by the platform line
// ending; the initial content; Copy and Select All.
#include <ombrix/exceptions.h>
#include <ombrix/menus.h>
#include <ombrix/stringfunctions.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "app/services/MacUtilities.h"
#include "windows/menus/RunMenuItem.h"
#include "listbox/ListboxEvents.h"
#include "listbox/RuntimeListbox.h"

namespace {

constexpr char kTab = '\t';
// Fields past this column are dropped when text comes in.
constexpr long kLastTextColumn = 254;

// The platform line ending, fetched once (and again while it is empty).
const std::string& LineEnding()
{
    static std::string sEnding;
    if (sEnding.empty()) {
        string eol = string::Adopt(RuntimeEndOfLine(nullptr));
        sEnding.assign(eol.CString(), size_t(eol.Length()));
    }
    return sEnding;
}

// The view owns nothing, so the string must outlive it; callers keep the converted text in a local
// for that reason.
std::string_view View(const string& s) { return {s.CString(), size_t(s.Length())}; }

// Declares the bytes to be UTF-8 without converting them, which is why incoming text goes through
// GetUTF8String first.
string FromView(std::string_view v) { return string::FromBytes(v.data(), v.size(), kEncodingUTF8); }

void Append(std::string& out, const string& s) { out.append(s.CString(), size_t(s.Length())); }

// Walks the fields of a text: each ends at a tab, at the line ending
// (compared whole) or at the end. For each, field(text, column) is called;
// the walk stops when it answers false. Lines counts the rows begun.
template <class Field>
void WalkFields(std::string_view text, std::string_view eol, Field&& field)
{
    // A line a, tab, b, line ending, c gives a in column 0, b in column 1 and c in column 0 again.
    // Empty text gives no field, and a separator at the very end adds no empty field after it.
    size_t pos = 0;
    long column = 0;
    while (pos < text.size()) {
        size_t end = pos;
        bool lineEnd = false;
        while (end < text.size()) {
            if (text[end] == kTab) break;
            // The first character is tested before the whole ending is compared. With a
            // two-character ending, its first character alone stays part of the field.
            if (!eol.empty() && text[end] == eol[0] && text.compare(end, eol.size(), eol) == 0) {
                lineEnd = true;
                break;
            }
            ++end;
        }
        if (!field(text.substr(pos, end - pos), column, lineEnd)) return;
        if (end >= text.size()) return;
        if (lineEnd) {
            column = 0;
            pos = end + eol.size();
        } else {
            ++column;
            pos = end + 1;
        }
    }
}

// Holds the pane's invalidations back while a bulk assignment adds rows and
// cells; the assignment invalidates once at its end.
class DeferredInvalidation {
public:
    // A count rather than a flag, so these guards can nest.
    explicit DeferredInvalidation(RuntimeListbox* list) : list_(list) { ++list_->mDeferPaneInvalidation; }
    // Writes to the pane, so the pane must still exist when the guard goes out of scope.
    ~DeferredInvalidation() { --list_->mDeferPaneInvalidation; }
    DeferredInvalidation(const DeferredInvalidation&) = delete;
    DeferredInvalidation& operator=(const DeferredInvalidation&) = delete;

private:
    RuntimeListbox* list_;
};

} // namespace

string RuntimeListbox::GetText(int selector, long row, long column)
{
    // Selector 0 ignores the row and column passed in and takes the selected rows with all their
    // columns. With other selectors, -1 stands for every row or every column.
    const bool selectedOnly = selector == 0;
    if (selectedOnly) {
        row = column = -1;
    } else if (row < -1 || row >= GetRowCount() || column < -1 || column > 255) {
        RaiseOutOfBoundsException();
        return string();
    }
    const long firstRow = row == -1 ? 0 : row;
    const long endRow = row == -1 ? GetRowCount() : row + 1;
    const long columns = std::clamp<long>(mColumnCount, 0, kListboxMaxColumns);
    const std::string& eol = LineEnding();
    std::string out;
    CellEntry* byColumn[kListboxMaxColumns];
    for (long r = firstRow; r < endRow; ++r) {
        if (selectedOnly && !getSelected(int(r))) continue;
        if (!out.empty()) out += eol;
        if (IsBound()) {
            // One bound row that fails gives up the whole text, so the caller never gets part of
            // it.
            if (!AppendBoundRow(out, r, column)) return string();
            continue;
        }
        RowEntry* record = mRows.At(r);
        if (!record) continue;
        if (column >= 0) {
            if (CellEntry* cell = record->Find(column)) {
                // The record still holds the text from before the edit, so the cell being edited
                // is read from the editor.
                if (r == mEditRow && column == mEditColumn) Append(out, EditedText());
                else Append(out, cell->text);
            }
            continue;
        }
        std::fill_n(byColumn, columns, nullptr);
        // Cells are chained in the order they were needed, so one pass sorts them into slots by
        // column. The first record of a column wins, as in Find, and the bound keeps the index
        // inside byColumn.
        for (CellEntry* c = record->cells; c; c = c->next)
            if (c->column < columns && !byColumn[c->column]) byColumn[c->column] = c;
        for (long c = 0; c < columns; ++c) {
            CellEntry* cell = byColumn[c];
            if (!cell) {
                out += kTab;
                continue;
            }
            if (c > 0) out += kTab;
            if (r == mEditRow && c == mEditColumn) Append(out, EditedText());
            else Append(out, cell->text);
        }
    }
    return FromView(out);
}

void RuntimeListbox::SetText(long row, long column, const string& text, bool initial)
{
    if (IsBound()) return;
    // A row past the end is allowed only for a whole row, since SetRowText adds the rows it lacks.
    if (row < -1 || column < -1 || column > 255 || (row >= GetRowCount() && column != -1))
        return RaiseOutOfBoundsException();
    const string utf8 = text.GetUTF8String();
    if (row == -1 && column == -1) return SetAllText(utf8, initial);
    if (row == -1) return SetColumnText(column, utf8);
    if (column == -1) return SetRowText(row, utf8);
    if (CellEntry* cell = GetItemCell(row, column, true)) {
        cell->text = utf8;
        InvalidateCell(row, column);
    }
}

void RuntimeListbox::SetColumnCountFromText(long count)
{
    mColumnCount = int32_t(std::clamp<long>(count, 1, kListboxMaxColumns));
    ReCalculateColumnWidths();
    if (mHasHeading) UpdateHeaders();
}

void RuntimeListbox::SetAllText(const string& text, bool initial)
{
    // Comes before the test for empty text, so assigning an empty string clears the list.
    ResetContent();
    if (text.Length() == 0) return;
    const string utf8 = text.GetUTF8String();
    const std::string& eol = LineEnding();
    // body points into utf8, which therefore has to live until the walk is over.
    std::string_view body = View(utf8);
    if (initial && mHasHeading) {
        // Without a line ending the whole text is the heading and no rows follow.
        const size_t end = body.find(eol);
        SetHeadingNames(-1, FromView(body.substr(0, end)));
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + eol.size());
    }
    long row = -1, lastColumn = 0;
    std::optional<DeferredInvalidation> deferred(this);
    WalkFields(body, eol, [&](std::string_view field, long column, bool) {
        if (column == 0) {
            row = AddRowOrParent(FromView(field), kRowPlain);
            if (row < 0) return false;
        } else if (column <= kLastTextColumn) {
            if (CellEntry* cell = GetItemCell(row, column, true)) cell->text = FromView(field);
        }
        // The widest line sets the column count: three fields give a last column of 2 and a count
        // of 3.
        lastColumn = std::max(lastColumn, std::min(column, kLastTextColumn));
        return true;
    });
    // Initial content leaves the column count as it is.
    if (!initial) SetColumnCountFromText(lastColumn + 1);
    // Released by hand before the call below, which would otherwise be held back as well.
    deferred.reset();
    InvalidateCell(-1, -1);
}

void RuntimeListbox::SetRowText(long row, const string& text)
{
    if (text.Length() == 0 || row < 0) return;
    const string utf8 = text.GetUTF8String();
    // Early returns in the loop below lower the count again through the destructor.
    std::optional<DeferredInvalidation> deferred(this);
    // Setting row 4 of a two-row list adds rows 2, 3 and 4, the first two left empty.
    while (GetRowCount() <= row)
        if (AddRowOrParent(string(), kRowPlain) < 0) return;
    long lastColumn = 0;
    WalkFields(View(utf8), LineEnding(), [&](std::string_view field, long column, bool lineEnd) {
        if (column <= kLastTextColumn) {
            if (CellEntry* cell = GetItemCell(row, column, true)) cell->text = FromView(field);
            lastColumn = std::max(lastColumn, column);
        }
        return !lineEnd;  // only the first line
    });
    // Widens the list but does not narrow it: with 3 columns, a last field in column 4 gives 5,
    // and one in column 1 leaves 3.
    SetColumnCountFromText(std::max<long>(mColumnCount - 1, lastColumn) + 1);
    deferred.reset();
    InvalidateRow(row);
}

void RuntimeListbox::SetColumnText(long column, const string& text)
{
    if (text.Length() == 0 || column < 0) return;
    const string utf8 = text.GetUTF8String();
    const std::string_view all = View(utf8);
    const std::string& eol = LineEnding();
    // Lines are split at the first character of the ending alone. When that is a carriage return,
    // a line feed right after it is skipped below, so the pair counts as one break.
    const char breakChar = eol.empty() ? '\r' : eol[0];
    std::optional<DeferredInvalidation> deferred(this);
    size_t pos = 0;
    for (long line = 0; pos < all.size(); ++line) {
        size_t end = all.find(breakChar, pos);
        if (end == std::string_view::npos) end = all.size();
        const std::string_view lineText = all.substr(pos, end - pos);
        pos = end + 1;
        if (pos < all.size() && all[pos] == '\n' && breakChar == '\r') ++pos;
        // Rows are added for each line, even one that has no field for this column.
        while (GetRowCount() <= line)
            if (AddRowOrParent(string(), kRowPlain) < 0) return;
        if (column > kLastTextColumn) continue;
        // The field number column of the line, when it has that many.
        size_t start = 0;
        long field = 0;
        // For column 1 of a, tab, b, tab, c, start ends up at b and the next tab closes the value.
        // A line with too few tabs leaves its cell unchanged.
        for (; field < column; ++field) {
            const size_t tab = lineText.find(kTab, start);
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
        if (field < column) continue;
        const size_t tab = lineText.find(kTab, start);
        const std::string_view value = lineText.substr(start, tab == std::string_view::npos ? tab : tab - start);
        if (CellEntry* cell = GetItemCell(line, column, true)) cell->text = FromView(value);
    }
    SetColumnCountFromText(std::max<long>(mColumnCount, column + 1));
    deferred.reset();
    InvalidateColumn(column);
}

void RuntimeListbox::ResetInitialContent()
{
    if (!mOwner) return;
    string eol = string::Adopt(RuntimeEndOfLine(nullptr));
    // The walk over the fields knows only the platform line ending, so other endings are converted
    // before the text is split.
    string text = string::Adopt(RuntimeReplaceLineEndings(mOwner->initialValue, eol.Storage()));
    SetText(-1, -1, text, true);
}

// ---- Menu commands

namespace {

bool ItemNamed(RunMenuItem* item, const char* name)
{
    if (!item) return false;
    string itemName = string::Adopt(RuntimeMenuItemNameGetter(&item->header, 0));
    return itemName == name;
}

// An item that is not found is skipped; a found one is unlocked once it has been enabled.
void EnableItemNamed(const char* name)
{
    string n(name);
    if (RuntimeObject* item = RuntimeMenuReference(n.Storage())) {
        RuntimeEnableMenu(item);
        RuntimeUnlockObject(item);
    }
}

} // namespace

bool RuntimeListbox::HandleRuntimeMenuCommand(RunMenuItem* item)
{
    // Each condition matches the one in EnableMenuOptions, so a command is handled here under the
    // same state that enables it. Anything else goes to SubPane.
    if (mMultipleSelection && ItemNamed(item, "EditSelectAll")) {
        SelectAll();
        return true;
    }
    if (Selection() >= 0 && ItemNamed(item, "EditCopy")) {
        PutStringOnClipboard(GetText(0, -1, -1), false);
        return true;
    }
    return SubPane::HandleRuntimeMenuCommand(item);
}

void RuntimeListbox::EnableMenuOptions()
{
    if (mMultipleSelection) EnableItemNamed("EditSelectAll");
    if (Selection() >= 0) EnableItemNamed("EditCopy");
    // The handler may close the pane, so the inherited step runs only when RunLocked answers true.
    if (RunLocked(this, [&] { FireListboxPlainEvent(this, kListEnableMenuItems); })) SubPane::EnableMenuOptions();
}
