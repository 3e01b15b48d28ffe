/*
 * Creates, finds, reorders and destroys the records that back a list's rows. Lookups walk a row's
 * cell chain by column or the row vector by address. Reordering moves only row pointers, so
 * records keep their addresses and cells. Disposal reads out what a record holds, deletes the
 * record, and only then unlocks the held objects, so code run by an unlock cannot meet a
 * half-destroyed record.
 */
#include "listbox/ListboxRows.h"

#include <algorithm>

void DisposeCells(CellEntry* cell)
{
    while (cell) {
        CellEntry* next = cell->next;
        RuntimeObject* picture = cell->picture;
        RuntimeObject* tag = cell->tag;
        delete cell;
        RuntimeUnlockObject(picture);
        RuntimeUnlockObject(tag);
        cell = next;
    }
}

void DisposeListboxEntry(RowEntry* row)
{
    if (!row) return;
    CellEntry* cells = row->cells;
    RuntimeObject* tag = row->tag;
    delete row;
    DisposeCells(cells);
    RuntimeUnlockObject(tag);
}

CellEntry* RowEntry::Find(long column) const
{
    for (CellEntry* c = cells; c; c = c->next)
        if (c->column == column) return c;
    return nullptr;
}

CellEntry* RowEntry::FindOrAppend(long column)
{
    // link addresses the slot that leads to the current cell, so at the end of the walk it is the
    // empty slot to fill, even when the row has no cells.
    CellEntry** link = &cells;
    for (; *link; link = &(*link)->next)
        if ((*link)->column == column) return *link;
    auto* cell = new CellEntry;
    cell->column = uint8_t(column);
    *link = cell;
    return cell;
}

long ListboxRows::IndexOf(const RowEntry* row, long hint) const
{
    // At answers nil for a hint out of range, so a stale hint just leads to the full search.
    if (At(hint) == row) return hint;
    auto it = std::find(mRows.begin(), mRows.end(), row);
    return it == mRows.end() ? -1 : long(it - mRows.begin());
}

void ListboxRows::Insert(long at, RowEntry* row)
{
    at = std::clamp(at, 0L, Count());
    mRows.insert(mRows.begin() + at, row);
}

RowEntry* ListboxRows::Take(long at)
{
    if (at < 0 || at >= Count()) return nullptr;
    RowEntry* row = mRows[size_t(at)];
    mRows.erase(mRows.begin() + at);
    return row;
}

void ListboxRows::Place(long first, const std::vector<RowEntry*>& rows)
{
    if (first < 0 || first + long(rows.size()) > Count()) return;
    std::copy(rows.begin(), rows.end(), mRows.begin() + first);
}

long ListboxRows::MoveAsBlock(const std::vector<long>& rows, long position)
{
    if (rows.empty()) return position;
    // The moved records are saved first because closing the gaps overwrites their slots. Moving
    // rows 0 and 4 of A B C D E to position 2 shifts B down and C, D up, giving B A E C D with the
    // block at 1.
    std::vector<RowEntry*> block;
    block.reserve(rows.size());
    for (long r : rows) block.push_back(mRows[size_t(r)]);
    // The others above the position close up downwards, those below it
    // upwards; the block fills the gap between them.
    size_t next = 0, write = size_t(std::min(rows.front(), position));
    for (size_t r = write; r < size_t(position); ++r) {
        if (next < rows.size() && size_t(rows[next]) == r) ++next;
        else mRows[write++] = mRows[r];
    }
    const size_t start = write;
    size_t last = rows.size(), down = size_t(std::max(rows.back() + 1, position));
    for (size_t r = down; r-- > size_t(position);) {
        if (last > next && size_t(rows[last - 1]) == r) --last;
        else mRows[--down] = mRows[r];
    }
    std::copy(block.begin(), block.end(), mRows.begin() + long(start));
    return long(start);
}

void ListboxRows::SwapRanges(long first1, long count1, long first2, long count2)
{
    if (first1 > first2) {
        std::swap(first1, first2);
        std::swap(count1, count2);
    }
    if (first1 < 0 || count1 < 0 || count2 < 0 || first1 + count1 > first2 || first2 + count2 > Count()) return;
    // [a][middle][b] becomes [b][middle][a]: one rotation per block.
    auto begin = mRows.begin() + first1;
    auto end = mRows.begin() + first2 + count2;
    // With blocks 1 2 and 4 5 6 around 3, the whole reversal gives 6 5 4 3 2 1; reversing each
    // part in turn then gives 4 5 6 3 1 2.
    std::reverse(begin, end);
    std::reverse(begin, begin + count2);
    std::reverse(begin + count2, end - count1);
    std::reverse(end - count1, end);
}
