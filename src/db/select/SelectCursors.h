// The cursors of the built-in SELECT engine, each handed out as a RecordSet:
// the structure-select cursor that joins the engine's table cursors, the
// ORDER BY cursor that sorts a source into a ListChunk, and the GROUP BY
// and aggregate cursor over a source.
#pragma once

#include <ombrix/database.h>

#include <string>

#include "db/select/SelectStatement.h"

namespace select_engine {

// A RecordSet over the joined rows of the validated statement (taken over),
// on its first row; hidden columns are not shown. The Database is held.
RuntimeObject* BuildStructureSelectCursor(DatabaseObject* db, SelectStatement&& statement, int32_t hiddenCount);

// A RecordSet over every row of the source sorted by the keys, on its first
// row; the source is read to its end and not kept. Error 204 goes on the
// Database when a sort file cannot be written (the rows then end there).
RuntimeObject* BuildOrderedCursor(DatabaseObject* db, RuntimeObject* source, const std::vector<SortSpec>& keys,
                                  int32_t hiddenCount);

// The memory the ORDER BY cursor holds values in before it writes a run.
int64_t OrderedCursorBudget();
void SetOrderedCursorBudget(int64_t bytes);  // for tests; 0 restores the default

// A RecordSet with one row per group of the source (held): groups on
// groupColumn when it is 0 or more, else one group of all rows. The result's
// columns follow the statement's visible columns and functions. restart
// makes a fresh source for moving back.
struct AggregateColumn {
    int32_t function = kFnNone;
};

RuntimeObject* BuildAggregateCursor(RuntimeObject* source, const std::vector<AggregateColumn>& columns, int32_t groupColumn,
                                    bool grouped, std::string statementText, DatabaseObject* db);

} // namespace select_engine
