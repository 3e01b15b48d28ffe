// What the RecordSet and its fields share: the pending edits of the current
// row and the names of the cursor's columns.
#pragma once

#include <ombrix/database.h>

#include "text/String.h"

// Unlinks and frees every pending edit, releasing its value.
void DropPendingEdits(DatabaseCursorObject* recordSet);
// The column's name from the cursor, or "field" and the 1-based number.
string CursorColumnName(DatabaseCursorObject* recordSet, int32_t column);
