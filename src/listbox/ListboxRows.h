// The records behind a Listbox's rows: a row record per row, holding its
// folder state, indent, row tag and a singly linked list of cell records
// (column 0 first, the others in the order they were first needed), and
// the list of rows in display order. Appending is amortised constant, an
// insertion or removal one block move of pointers.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>
#include <vector>

#include "core/util/Rect.h"
#include "text/String.h"

enum ListboxCellType : uint8_t {
    kCellTypeDefault = 0,   // the column's type
    kCellTypeNormal = 1,
    kCellTypeCheckbox = 2,
    kCellTypeEditable = 3,
    kCellTypeTextArea = 4,  // edited with a multi-line editor
};

enum ListboxRowState : int16_t {
    kRowPlain = -1,
    kFolderCollapsed = 0,
    kFolderExpanded = 1,
};

enum ListboxBorderSide : int32_t { kBorderTop = 0, kBorderLeft = 1, kBorderBottom = 2, kBorderRight = 3 };

enum ListboxBorderStyle : int32_t {
    kBorderDefault = 0,
    kBorderNone = 1,
    kBorderThinDotted = 2,
    kBorderThinSolid = 3,
    kBorderThickSolid = 4,
    kBorderDoubleThinSolid = 5,
};

// Style bits of a cell.
constexpr uint32_t kCellBold = 1, kCellItalic = 2, kCellUnderline = 4;

struct CellEntry {
    CellEntry() = default;
    CellEntry(const CellEntry&) = delete;
    CellEntry& operator=(const CellEntry&) = delete;

    CellEntry* next = nullptr;
    uint32_t style = 0;
    string text;
    RuntimeObject* picture = nullptr;  // held
    uint8_t column = 0;
    uint8_t type = kCellTypeDefault;
    int32_t checkState = 0;            // 0 unchecked, 1 checked, 2 mixed
    int32_t alignment = 0;
    int32_t alignmentOffset = 0;
    int16_t fontSize = 0;              // 0: the list's
    Rect textBounds{-1, -1, -1, -1};   // where the text was last laid out
    RuntimeObject* tag = nullptr;      // held
    string helpTag;
    int32_t borders[4] = {0, 0, 0, 0}; // top, left, bottom, right
};

struct RowEntry {
    // A row over the cell list (which it takes); cells may be nil.
    RowEntry(CellEntry* cells, int16_t indent, int16_t state) : state(state), indent(indent), cells(cells) {}
    RowEntry(const RowEntry&) = delete;
    RowEntry& operator=(const RowEntry&) = delete;

    // The record of the column, nil when the row has none.
    CellEntry* Find(long column) const;
    // The record of the column, appended at the end of the list when missing.
    CellEntry* FindOrAppend(long column);

    int16_t state;
    int16_t indent;
    CellEntry* cells;
    RuntimeObject* tag = nullptr;  // held
};

// Destroys a cell record and the ones after it, letting go of their
// pictures and tags (which may run finalizers, so this is no destructor).
void DisposeCells(CellEntry* cell);
// Destroys a row record with its cells and lets go of its tag.
void DisposeListboxEntry(RowEntry* row);

// The rows of a list in display order; it owns the records it holds.
class ListboxRows {
public:
    ListboxRows() = default;
    ListboxRows(const ListboxRows&) = delete;
    ListboxRows& operator=(const ListboxRows&) = delete;
    // The owner empties the list first (DestroyAll), outside any destructor.
    ~ListboxRows() { DestroyAll(); }

    long Count() const { return long(mRows.size()); }
    RowEntry* At(long row) const { return row >= 0 && row < Count() ? mRows[size_t(row)] : nullptr; }
    // The index of the record, -1 when absent; tries the hint first.
    long IndexOf(const RowEntry* row, long hint) const;

    void Append(RowEntry* row) { mRows.push_back(row); }
    // at is clamped to 0..Count().
    void Insert(long at, RowEntry* row);
    // Takes the record at the index out of the list; the caller owns it.
    RowEntry* Take(long at);
    // Exchanges the two ranges (which must not overlap) as blocks.
    void SwapRanges(long first1, long count1, long first2, long count2);
    // Copies the records over the rows from first on (which must hold
    // exactly these records, in another order).
    void Place(long first, const std::vector<RowEntry*>& rows);
    // Moves the rows at the indexes (ascending, distinct, in range) as one
    // block before the row at position (0..Count()), in place, keeping
    // the order of the others; answers where the block now starts.
    long MoveAsBlock(const std::vector<long>& rows, long position);
    // Empties the list, destroying every record for which keep answers false.
    template <class Keep>
    void Clear(Keep&& keep)
    {
        std::vector<RowEntry*> rows;
        rows.swap(mRows);
        for (RowEntry* r : rows)
            if (!keep(r)) DisposeListboxEntry(r);
    }
    void DestroyAll()
    {
        Clear([](RowEntry*) { return false; });
    }

private:
    std::vector<RowEntry*> mRows;
};
