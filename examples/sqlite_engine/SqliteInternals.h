// The engine's connection and cursor records, shared by its two halves.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SqliteEngine.h"

namespace sqlite_engine {

// One open database. Cursors hold it too, so that it lives until the last
// of them closes, even after the Database is closed.
struct Connection {
    sqlite3* db = nullptr;
    int holders = 1;
    int32_t errorCode = 0;
    std::string errorText;
};

struct ColumnInfo {
    std::string table;    // the origin table, empty for an expression
    std::string column;   // the origin column
    int32_t typeCode = kDBTypeText;  // by the declared type
    int rowidColumn = -1; // the result column holding the rowid of this column's table
};

struct Cursor {
    Connection* connection = nullptr;
    sqlite3_stmt* statement = nullptr;
    bool hasRow = false;
    bool done = false; // stepped past the last row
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
    std::string keyA, keyB;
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

// The table cursor of openTableCursor, filtered by the runtime's condition tree.
extern "C" RuntimeObject* EngineOpenTableCursor(dbDatabase handle, stringStorage* table, void* columns, void* constraints);

} // namespace sqlite_engine
