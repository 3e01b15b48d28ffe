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
// sameAs[c], when given, is an earlier column that names the same field as
// column c (so holds the same values), or -1: its value is held once, not
// read again.
RuntimeObject* BuildOrderedCursor(DatabaseObject* db, RuntimeObject* source, const std::vector<SortSpec>& keys,
                                  int32_t hiddenCount, const std::vector<int32_t>& sameAs = {});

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

// The same groups as BuildAggregateCursor over the source sorted on
// groupColumn (descending or not), found in one pass over the unsorted
// source: nil, the source part read, when that could differ from the sorted
// path (a sum whose partial sums are not all exact, so that another order of
// adding could round differently; a plain column whose values differ within
// a group; a NaN; a zero of each sign under min or max; more groups than the
// sort's budget holds). The groups are computed at once; the source is not
// kept. sameAs as for BuildOrderedCursor.
RuntimeObject* BuildHashedAggregateCursor(RuntimeObject* source, const std::vector<AggregateColumn>& columns,
                                          int32_t groupColumn, bool descending, const std::vector<int32_t>& sameAs);
// For tests: whether grouping may take the one pass (true by default), and
// how many results it gave.
void SetOnePassGrouping(bool allowed);
int64_t OnePassGroupings();

} // namespace select_engine
