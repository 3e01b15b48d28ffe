/* A database engine over SQLite's C API, written against the public headers alone as an
   engine plug-in is: it fills the engine and cursor records of <ombrix/database.h>.

   Values from outside reach SQLite only as bound parameters: InsertRecord (addRecord) and
   edited fields (updateFields) run prepared statements with the values bound and the
   identifiers double-quoted. The statements of SQLExecute and SQLSelect are the caller's own
   SQL and run as they are.

   A RecordSet's fields carry keys (table "!" column, and the condition "rowid = N") when the
   statement selects the row's rowid or its INTEGER PRIMARY KEY from that table, so that
   such rows can be edited and deleted. */
#ifndef OMBRIX_SQLITE_ENGINE_H
#define OMBRIX_SQLITE_ENGINE_H

#include <ombrix/database.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Switches that leave slots empty, so that the runtime's own fallbacks run. */
enum {
    kSqliteNoSelect = 1,     /* sqlSelect empty */
    kSqliteNoWriteSlots = 2, /* addRecord and updateFields empty: the runtime's statements run */
    kSqliteScrollingCursor = 4, /* cursors also count their rows and move to the previous and last rows */
    kSqliteForwardCursor = 8    /* cursors only step forward: no row count, no first, previous or last row */
};

/* What the engine runs on each connection it opens: pages are read through a memory map
   rather than one read call each (a join looks rows up one by one, all over the file).
   A program beside the engine can open its own connection alike. */
#define kSqliteConnectionSettings "PRAGMA mmap_size = 268435456"

/* A connected Database (one reference) over the SQLite file at the path (created when missing;
   ":memory:" for a database in memory), or nil when it cannot be opened. */
RuntimeObject* SqliteEngineOpen(const char* path, unsigned switches);

/* Registers the data source "SQLite", whose connect data is the path's bytes. */
void SqliteEngineRegisterDataSource(void);

/* The engine's definitions for a set of switches, and the cursor definition of the cursor
   switches (0: the plain cursor, which steps forward and goes back to its first row). */
OMBRdbEngineDefinition* SqliteEngineDefinition(unsigned switches);
OMBRdbCursorDefinition* SqliteCursorDefinition(void);
OMBRdbCursorDefinition* SqliteCursorDefinitionFor(unsigned switches);

#ifdef __cplusplus
}
#endif

#endif
