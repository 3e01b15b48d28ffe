// Arbitrary bytes as width, minimum and maximum expressions and heading
// names of a column layer, then recalculated, resized and read back; and the
// same bytes as a sequence of row insertions, removals and selections on the
// selection runs, checked against a plain set of rows.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "listbox/CommonListbox.h"
#include "listbox/SelectionRuns.h"
#include "tests/common/LanguageExceptions.h"

namespace {

using fuzz_support::Check;
using fuzz_support::Raised;

// A listbox with no parent window. Fixed rectangles give the width calculation a content area 300
// wide, and the scroller and redraw hooks are empty because there is nothing to draw on.
struct Columns final : CommonListbox {
    Columns() : CommonListbox(nullptr, 0, Rect{0, 0, 100, 302}) {}
    Rect GetContentRect() override { return Rect{1, 1, 99, 301}; }
    Rect GetHeaderRect() override { return Rect{0, 0, 0, 0}; }
    void AdjustHScroller() override {}
    void InvalidateCell(long, long) override {}
    void InvalidateRow(long) override {}
    void InvalidateColumn(long) override {}
    void InvalidateRowAndAllAfter(long) override {}
    void InvalidateColumnAndAllAfter(long) override {}
};

void Expressions(const uint8_t* data, size_t size)
{
    Columns list;
    list.mColumnCount = 1 + (size ? data[0] % kListboxMaxColumns : 0);
    // Texts cut at 0xFF bytes, each given to the next column's setters in turn.
    size_t start = 1, field = 0;
    // The bound includes size so that the end of the input closes the last text as 0xFF does, and
    // i < size is tested first so that data[size] is never read. After the first byte, 'a', 0xFF,
    // 'b' gives "a" to field 0 and "b" to field 1.
    for (size_t i = 1; i <= size; ++i) {
        if (i < size && data[i] != 0xFF) continue;
        const string text = string::FromBytes(data + start, i - start, kEncodingUTF8);
        // Four texts go to a column before the next one's turn: with two columns, field 5 sets the
        // minimum width of column 1.
        const long column = long(field / 4) % list.mColumnCount;
        switch (field % 4) {
        case 0: Raised([&] { list.SetColWidthExpression(column, text); }); break;
        case 1: Raised([&] { list.SetMinColWidthExpression(column, text); }); break;
        case 2: Raised([&] { list.SetMaxColWidthExpression(column, text); }); break;
        // Fields 3, 11, 19 and so on pass -1 in place of a column, the same value the names are
        // read back with at the end.
        default: list.SetHeadingNames(field % 8 == 3 ? -1 : column, text); break;
        }
        ++field;
        start = i + 1;
    }
    list.ReCalculateColumnWidths();
    for (long c = 0; c < list.mColumnCount; ++c) {
        // The offset runs -1, 0, 1 over the columns, so widths just below, at and just above the
        // present one are tried. The check gets the width by address, and what it leaves there is
        // what is set.
        long width = list.GetColWidthActual(c) + (c % 3) - 1;
        const int result = list.CheckNewHeaderWidth(c, &width, 150);
        Check(result >= 0 && result <= 2);
        list.SetColWidthActual(c, width);
        Check(list.GetColLeft(c) <= list.GetColRight(c) || list.GetColWidthActual(c) < 0);
        list.GetColWidthExpression(c);
        list.GetMinColWidthExpression(c);
        list.GetMaxColWidthExpression(c);
    }
    list.GetHeadingNames(-1);
}

// Runs every operation on both the runs and a plain set, then compares them after each step. A
// step is two bytes, and an odd last byte is ignored.
void Selection(const uint8_t* data, size_t size)
{
    SelectionRuns runs;
    std::set<int32_t> rows;
    int32_t count = 64;
    for (size_t i = 0; i + 1 < size; i += 2) {
        const int32_t row = data[i + 1] % count;
        // The low three bits choose the operation and the upper five the number of rows, 0 to 31:
        // 0x29 removes 5 rows.
        const int32_t n = data[i] >> 3;
        switch (data[i] & 7) {
        case 0: {
            runs.InsertRows(row, n);
            std::set<int32_t> moved;
            // Rows at or after the insertion point move down: with 3 and 5 selected, two rows
            // inserted at 4 leave 3 and 7.
            for (int32_t r : rows) moved.insert(r >= row ? r + n : r);
            rows.swap(moved);
            count += n;
            break;
        }
        case 1: {
            // Cut to the rows that remain, so a removal near the end never runs past the last row.
            const int32_t k = std::min(n, count - row);
            runs.RemoveRows(row, k);
            std::set<int32_t> moved;
            for (int32_t r : rows)
                if (r < row) moved.insert(r);
                else if (r >= row + k) moved.insert(r - k);
            rows.swap(moved);
            // Kept at 1 or more, because the next step takes a remainder by it.
            count = std::max(1, count - k);
            break;
        }
        case 2:
            // A length of 0 must leave nothing selected, so the set is emptied to match.
            runs.SetOnly(row, 0);
            rows.clear();
            break;
        case 3:
        case 4:
            // The set decides first, so Remove is called only for a selected row and, below, Add
            // only for an unselected one.
            if (rows.erase(row)) runs.Remove(row);
            break;
        default:
            if (rows.insert(row).second) runs.Add(row);
        }
        Check(runs.Count() == int64_t(rows.size()));
        Check(runs.Lowest() == (rows.empty() ? -1 : *rows.begin()));
        Check(runs.Highest() == (rows.empty() ? -1 : *rows.rbegin()));
        Check(runs.Contains(row) == (rows.count(row) == 1));
    }
    std::set<int32_t> walked;
    // A failed insert means that two ranges share a row. The comparison after the walk then finds
    // rows missing from the list or wrongly in it.
    for (const SelectionRange* r = runs.Head(); r; r = r->next)
        for (int32_t k = 0; k < r->count; ++k) Check(walked.insert(r->first + k).second);
    Check(walked == rows);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = [] {
        test_support::InstallLanguageExceptionClasses();
        return true;
    }();
    (void)ready;
    Expressions(data, size);
    Selection(data, size);
    return 0;
}
