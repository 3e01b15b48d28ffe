// The engine's connection and cursor records, shared by its two halves.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SqliteEngine.h"

namespace sqlite_engine {

struct ColumnInfo {
    std::string table;    // the origin table, empty for an expression
    std::string column;   // the origin column
    int32_t typeCode = kDBTypeText;  // by the declared type
    int rowidColumn = -1; // the result column holding the rowid of this column's table
};

// A table cursor's statement kept after its cursor closed, reset, with its
// columns described, for the next cursor of the same text.
struct IdleStatement {
    std::string sql;
    sqlite3_stmt* statement = nullptr;
    std::vector<ColumnInfo> columns;
    int reprepares = 0;  // SQLite's count of schema re-preparations when described
};

// One open database. Cursors hold it too, so that it lives until the last
// of them closes, even after the Database is closed.
struct Connection {
    sqlite3* db = nullptr;
    int holders = 1;
    int32_t errorCode = 0;
    std::string errorText;
    std::vector<IdleStatement> idle;  // latest last; finalized when the connection goes
    unsigned switches = 0;            // the cursor switches of SqliteEngineOpen
    // The statements of updateFields, kept prepared: the savepoint around
    // one Update, its release, and the UPDATE of each table and column met
    // (latest last, a few at most) with the column's type code.
    sqlite3_stmt* savepoint = nullptr;
    sqlite3_stmt* release = nullptr;
    struct KeptUpdate {
        std::string sql;
        sqlite3_stmt* statement;
        int32_t typeCode;
    };
    std::vector<KeptUpdate> updates;
};

struct Cursor {
    Connection* connection = nullptr;
    sqlite3_stmt* statement = nullptr;
    bool hasRow = false;
    bool done = false; // stepped past the last row
    int64_t position = -1; // the 0-based row the statement stands on, -1 before the first
    std::vector<ColumnInfo> columns;
    // The value handed out last, until releaseValue.
    union {
        int16_t parts[6];
        int32_t i32;
        int64_t i64;
        float f;
        double d;
        uint8_t b;
    } scratch{};
    stringStorage* lent = nullptr;
    // The last text's storage once nobody else held it, rewritten in place
    // for the next text that fits its room (the text bytes it was made for).
    stringStorage* spare = nullptr;
    uint32_t spareRoom = 0;
    uint32_t lentRoom = 0;  // the room of the lent storage
    std::string keyA, keyB;
    int reprepares = 0;     // as IdleStatement's
    std::string reuseAs;    // the text under which the statement is kept after closing; empty: finalized
};

void Hold(Connection* c);
void LetGo(Connection* c);

// Keeps SQLite's error of the connection (or a message of ours) as its last error.
void NoteError(Connection* c);
void NoteError(Connection* c, int32_t code, const std::string& text);
void ClearError(Connection* c);

// The type code a declared column type maps to.
int32_t TypeCodeOfDeclaration(const char* declaration);

// "name" with every " doubled.
std::string QuoteIdentifier(const std::string& name);

// The bytes and length of a runtime string.
inline std::string Bytes(const stringStorage* s)
{
    return s ? std::string(reinterpret_cast<const char*>(s->buffer + 1), s->length) : std::string();
}

// A new RecordSet over a prepared statement (which it takes over); nil when none.
RuntimeObject* NewRecordSet(Connection* c, sqlite3_stmt* statement);
// A table cursor's RecordSet: its statement is kept on the connection when
// it closes, for the same text. An idle one of that text is reused when
// there is one (its bindings cleared); nil when none is kept.
sqlite3_stmt* TakeIdleStatement(Connection* c, const std::string& sql, IdleStatement& out);
RuntimeObject* NewReusableRecordSet(Connection* c, const std::string& sql, IdleStatement&& prepared);

// The table cursor of openTableCursor, filtered by the runtime's condition tree.
extern "C" RuntimeObject* EngineOpenTableCursor(dbDatabase handle, stringStorage* table, void* columns, void* constraints);

} // namespace sqlite_engine
