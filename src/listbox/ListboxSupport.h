// What the Listbox's accessor files share: the pane of an object and the
// index checks, each raising OutOfBoundsException when it fails.
#pragma once

#include <ombrix/exceptions.h>
#include <ombrix/listbox.h>

#include "listbox/RuntimeListbox.h"

namespace listbox {

// A row of the pane's rows (none without a pane).
inline bool CheckRow(RuntimeListbox* pane, long row)
{
    if (pane && row >= 0 && row < pane->GetCount()) return true;
    RaiseOutOfBoundsException();
    return false;
}

// A row, and a cell column 0 to 255.
inline bool CheckCell(RuntimeListbox* pane, long row, long column)
{
    if (!CheckRow(pane, row)) return false;
    if (column >= 0 && column <= 255) return true;
    RaiseOutOfBoundsException();
    return false;
}

// A column record from first to the column count inclusive; an index
// equal to the count has a record only below 64.
inline bool CheckColumnThroughCount(long column, long first, long count)
{
    if (column >= first && column <= count && column < 64) return true;
    RaiseOutOfBoundsException();
    return false;
}

// The column count the object has: the pane's, else the stored one.
inline long ColumnCountOf(RuntimeObject* o)
{
    RuntimeListbox* pane = ListboxPaneOf(o);
    return pane ? pane->mColumnCount : AsListboxObject(o)->columnCount;
}

} // namespace listbox
