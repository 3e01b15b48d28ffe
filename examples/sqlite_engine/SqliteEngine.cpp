// The engine's connection slots: statements, schemas, the prepared insert
// and field updates with bound values, transactions, errors and properties;
// opening a database and the "SQLite" data source.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "SqliteInternals.h"

namespace sqlite_engine {

// Connects a runtime Database to an SQLite file through a table of function slots, each of which
// receives the Connection as its opaque handle. SqliteEngineOpen creates the Connection with one
// hold, and whoever calls LetGo last frees it. Selects and schema queries end in NewRecordSet,
// while writes run to completion here. Failures go into the Connection's error code and text,
// which the runtime reads back through the last-error slots. Edited fields use statements cached
// on the Connection inside a savepoint, so cached statements must be reset after each run and
// finalized before the handle closes.
void Hold(Connection* c) { ++c->holders; }

void LetGo(Connection* c)
{
    // The count starts at 1 for the creator, so a Connection with one extra Hold survives the
    // first LetGo and is freed by the second.
    if (--c->holders > 0) return;
    for (IdleStatement& idle : c->idle) sqlite3_finalize(idle.statement);
    for (Connection::KeptUpdate& kept : c->updates) sqlite3_finalize(kept.statement);
    // Either statement may still be null if no field was ever updated; sqlite3_finalize accepts
    // null and does nothing.
    sqlite3_finalize(c->savepoint);
    sqlite3_finalize(c->release);
    // The v2 close also accepts a handle that still has unfinalized statements and postpones the
    // real close until they are gone.
    sqlite3_close_v2(c->db);
    delete c;
}

// Reads the error from the SQLite handle, so it has to run before another call on that handle
// replaces it.
void NoteError(Connection* c)
{
    c->errorCode = sqlite3_extended_errcode(c->db);
    c->errorText = sqlite3_errmsg(c->db);
}

// Serves errors that SQLite itself did not raise, and puts back an error saved earlier.
void NoteError(Connection* c, int32_t code, const std::string& text)
{
    c->errorCode = code;
    c->errorText = text;
}

void ClearError(Connection* c)
{
    c->errorCode = 0;
    c->errorText.clear();
}

// Matches fragments of the upper-cased declaration, so the order of the tests decides: a longer
// word must come before a shorter one it contains. VARCHAR(40) matches nothing and becomes text,
// as does a missing or empty declaration.
int32_t TypeCodeOfDeclaration(const char* declaration)
{
    if (!declaration || !*declaration) return kDBTypeText;
    std::string d(declaration);
    for (char& ch : d) ch = char(std::toupper(static_cast<unsigned char>(ch)));
    auto has = [&](const char* part) { return d.find(part) != std::string::npos; };
    if (has("BOOL")) return kDBTypeBoolean;
    if (has("SMALLINT")) return kDBTypeShort;
    if (has("BIGINT") || has("INT64")) return kDBTypeInt64;
    // Stands after SMALLINT, BIGINT and INT64, which all contain INT and would otherwise end here.
    // INTEGER and MEDIUMINT are meant to reach this line.
    if (has("INT")) return kDBTypeLong;
    if (has("TIMESTAMP") || has("DATETIME")) return kDBTypeTimeStamp;
    // DATETIME contains both DATE and TIME, and TIMESTAMP contains TIME, so the timestamp test has
    // to come first.
    if (has("DATE")) return kDBTypeDate;
    if (has("TIME")) return kDBTypeTime;
    if (has("CURRENCY") || has("MONEY")) return kDBTypeCurrency;
    if (has("FLOAT4") || has("SINGLE")) return kDBTypeFloat;
    // FLOAT4 also contains FLOA, so it is caught one test earlier; plain FLOAT arrives here and
    // maps to double.
    if (has("REAL") || has("FLOA") || has("DOUB")) return kDBTypeDouble;
    if (has("BLOB") || has("BINARY")) return kDBTypeBinary;
    return kDBTypeText;
}

// Doubling the inner quotes keeps the whole name one identifier: a"b becomes "a""b".
std::string QuoteIdentifier(const std::string& name)
{
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"') quoted += c;
    }
    return quoted + "\"";
}

namespace {

Connection* Of(dbDatabase handle) { return static_cast<Connection*>(handle); }

// SQLite stops reading SQL text at the first zero byte, so text holding one would be cut short
// silently; callers refuse it instead.
bool HasZeroByte(const std::string& text) { return text.find('\0') != std::string::npos; }

void RefuseZeroByte(Connection* c) { NoteError(c, SQLITE_MISUSE, "The text holds a zero byte."); }

// The SQL function ombrix_type_code(declared type) of the field schema.
void TypeCodeFunction(sqlite3_context* context, int, sqlite3_value** values)
{
    // A NULL argument arrives as a null pointer, which the mapping turns into the text type.
    sqlite3_result_int(context, TypeCodeOfDeclaration(reinterpret_cast<const char*>(sqlite3_value_text(values[0]))));
}

// A RecordSet over a statement of ours, with an optional bound name.
RuntimeObject* Query(Connection* c, const char* sql, const stringStorage* name)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(c->db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        NoteError(c);
        return nullptr;
    }
    // SQLITE_TRANSIENT makes SQLite copy the bytes, since the temporary string is gone when this
    // line ends.
    if (name) sqlite3_bind_text(statement, 1, Bytes(name).c_str(), -1, SQLITE_TRANSIENT);
    return NewRecordSet(c, statement);
}

// sqlite3_exec runs every statement in the text and stops at the first that fails; those before it
// keep their effect unless a transaction is rolled back.
void Exec(Connection* c, const char* sql)
{
    if (sqlite3_exec(c->db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) {
        ClearError(c);
    } else {
        NoteError(c);
    }
}

// Binds a record's or an edit's value by the kind of column it is for.
int BindValue(sqlite3_stmt* statement, int index, const stringStorage* value, int32_t kind)
{
    // A missing value becomes SQL NULL, while an empty string goes on and is stored as an empty
    // blob or text.
    if (!value) return sqlite3_bind_null(statement, index);
    const std::string text = Bytes(value);
    if (kind == kDBTypeBinary || kind == kDBTypeLongBinary || kind == kDBTypeMacPICT)
        return sqlite3_bind_blob64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT);
    // Binds an integer only when the whole text is one: 42 does, but 12x, or 9223372036854775808,
    // which overflows and sets errno, falls through and is bound as text. errno is zeroed first
    // because strtoll leaves it alone on success. The zero-byte test is needed because strtoll
    // would take such a byte for the end of the text.
    if (kind == kDBTypeLong || kind == kDBTypeInt64) {
        char* end = nullptr;
        errno = 0;
        const long long v = std::strtoll(text.c_str(), &end, 10);
        if (!text.empty() && end && !*end && errno == 0 && !HasZeroByte(text)) return sqlite3_bind_int64(statement, index, v);
    }
    if (kind == kDBTypeDouble) {
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        if (!text.empty() && end && !*end && !HasZeroByte(text)) return sqlite3_bind_double(statement, index, v);
    }
    // The words true and false in either case are bound as 1 and 0; other text for a boolean
    // column is bound as it stands.
    if (kind == kDBTypeBoolean && (!strcasecmp(text.c_str(), "true") || !strcasecmp(text.c_str(), "false")))
        return sqlite3_bind_int(statement, index, !strcasecmp(text.c_str(), "true"));
    // Also takes the kinds without a branch above, such as short; SQLite's column affinity then
    // turns numeric text into a number where the column's declaration asks for it.
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

// Runs a prepared statement of ours to its end; false (with the error kept) on failure.
bool RunOnce(Connection* c, sqlite3_stmt* statement)
{
    // The statement is consumed either way, so callers must not touch it afterwards.
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    if (!done) NoteError(c);
    sqlite3_finalize(statement);
    return done;
}

extern "C" {

void EngineClose(dbDatabase handle) { LetGo(Of(handle)); }

RuntimeObject* EngineTableSchema(dbDatabase handle)
{
    // An underscore in LIKE matches any character, so it is escaped: sqlite_sequence is left out,
    // but a table called sqlites stays.
    return Query(Of(handle),
                 "SELECT name AS TableName FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                 "ESCAPE '\\' ORDER BY name",
                 nullptr);
}

RuntimeObject* EngineFieldSchema(dbDatabase handle, stringStorage* table)
{
    // pk is a column's 1-based place in the primary key and 0 outside it, so the comparison gives
    // 1 for each column of a composite key. The type function exists only on connections where
    // SqliteEngineOpen registered it.
    return Query(Of(handle),
                 "SELECT name AS ColumnName, ombrix_type_code(type) AS FieldType, pk > 0 AS IsPrimary, "
                 "\"notnull\" AS \"NotNull\" FROM pragma_table_info(?1) ORDER BY cid",
                 table);
}

RuntimeObject* EngineIndexSchema(dbDatabase handle, stringStorage* table)
{
    return Query(Of(handle), "SELECT name AS IndexName FROM pragma_index_list(?1) ORDER BY seq", table);
}

RuntimeObject* EngineSqlSelect(dbDatabase handle, stringStorage* sql)
{
    Connection* c = Of(handle);
    const std::string text = Bytes(sql);
    if (HasZeroByte(text)) {
        RefuseZeroByte(c);
        return nullptr;
    }
    sqlite3_stmt* statement = nullptr;
    // Only the first statement of the text is compiled. Text that is empty or just a comment gives
    // SQLITE_OK with a null statement, hence the second test.
    if (sqlite3_prepare_v2(c->db, text.c_str(), int(text.size()), &statement, nullptr) != SQLITE_OK || !statement) {
        if (statement) sqlite3_finalize(statement);
        // With no error from SQLite to report, a message is supplied so that the nil result has a
        // reason.
        if (!statement && sqlite3_errcode(c->db) == SQLITE_OK) {
            NoteError(c, SQLITE_MISUSE, "The statement is empty.");
        } else {
            NoteError(c);
        }
        return nullptr;
    }
    ClearError(c);
    RuntimeObject* recordSet = NewRecordSet(c, statement);
    return recordSet;
}

void EngineSqlExecute(dbDatabase handle, stringStorage* sql)
{
    Connection* c = Of(handle);
    const std::string text = Bytes(sql);
    if (HasZeroByte(text)) return RefuseZeroByte(c);
    Exec(c, text.c_str());
}

void EngineAddRecord(dbDatabase handle, stringStorage* table, DatabaseRecordColumn* first)
{
    Connection* c = Of(handle);
    const std::string name = Bytes(table);
    std::string names, marks;
    int count = 0;
    // Only identifiers are checked for zero bytes, as they become SQL text; values are bound with
    // their length.
    bool sendable = !HasZeroByte(name);
    for (DatabaseRecordColumn* column = first; column; column = column->next) {
        const std::string columnName = Bytes(column->name);
        sendable = sendable && !HasZeroByte(columnName);
        // The test sees the count before it is raised, so the first column gets no comma, and
        // afterwards count is the placeholder's number. Columns a and b give ("a", "b") VALUES
        // (?1, ?2).
        if (count++) names += ", ", marks += ", ";
        names += QuoteIdentifier(columnName);
        marks += "?" + std::to_string(count);
    }
    if (!sendable) return RefuseZeroByte(c);
    // INSERT does not allow an empty column list, so a record without columns uses DEFAULT VALUES.
    const std::string sql = "INSERT INTO " + QuoteIdentifier(name) +
                            (count ? " (" + names + ") VALUES (" + marks + ")" : std::string(" DEFAULT VALUES"));
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(c->db, sql.c_str(), int(sql.size()), &statement, nullptr) != SQLITE_OK) return NoteError(c);
    // This second walk follows the same list order as the first, which is what matches each value
    // to its numbered placeholder.
    int index = 0;
    for (DatabaseRecordColumn* column = first; column; column = column->next)
        BindValue(statement, ++index, column->value, column->kind);
    if (RunOnce(c, statement)) ClearError(c);
}

// Key B as this engine writes it: "rowid = " and a decimal number.
bool RowidOfCondition(const std::string& condition, sqlite3_int64& rowid)
{
    static const char kPrefix[] = "rowid = ";
    // sizeof counts the terminating zero, hence the minus one: eight characters are compared, and
    // "rowid = 42" leaves "42".
    if (condition.compare(0, sizeof(kPrefix) - 1, kPrefix) != 0) return false;
    const std::string digits = condition.substr(sizeof(kPrefix) - 1);
    char* end = nullptr;
    errno = 0;
    rowid = std::strtoll(digits.c_str(), &end, 10);
    // The number must use up the rest of the condition: "rowid = 4 OR 1" stops at the space and is
    // rejected.
    return !digits.empty() && end && !*end && errno == 0;
}

// A kept statement stepped once and reset for its next use; false (the
// error noted) when it did not finish.
bool RunKept(Connection* c, sqlite3_stmt* statement)
{
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    // The error is noted before the reset and clearing, which are further SQLite calls.
    if (!done) NoteError(c);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
}

// The savepoint statement of the text, prepared once per connection.
sqlite3_stmt* KeptStatement(Connection* c, sqlite3_stmt*& slot, const char* sql)
{
    // The slot refers to the Connection's own field, so a successful prepare is remembered, and a
    // failed one leaves it null to be tried again next time.
    if (!slot) sqlite3_prepare_v3(c->db, sql, -1, SQLITE_PREPARE_PERSISTENT, &slot, nullptr);
    return slot;
}

// The UPDATE of the table's column, kept prepared, with the column's type code.
Connection::KeptUpdate* KeptUpdateOf(Connection* c, const std::string& table, const std::string& column)
{
    const std::string sql =
        "UPDATE " + QuoteIdentifier(table) + " SET " + QuoteIdentifier(column) + " = ?1 WHERE rowid = ?2";
    // The returned pointer points into the vector, so it holds only until the next call that adds
    // or drops an entry.
    for (Connection::KeptUpdate& kept : c->updates)
        if (kept.sql == sql) return &kept;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(c->db, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK) {
        sqlite3_finalize(statement);
        return nullptr;
    }
    // Stays null when SQLite finds no declared type for the column, and the code is then text.
    const char* declared = nullptr;
    sqlite3_table_column_metadata(c->db, nullptr, table.c_str(), column.c_str(), &declared, nullptr, nullptr, nullptr,
                                  nullptr);
    constexpr size_t kKept = 8;
    // At most eight statements are kept. A hit does not move its entry, so the ninth distinct
    // column drops the one prepared longest ago, not the one least recently used.
    if (c->updates.size() >= kKept) {
        sqlite3_finalize(c->updates.front().statement);
        c->updates.erase(c->updates.begin());
    }
    c->updates.push_back({sql, statement, TypeCodeOfDeclaration(declared)});
    return &c->updates.back();
}

void EngineUpdateFields(dbDatabase handle, OMBRfieldUpdate* first)
{
    Connection* c = Of(handle);
    // All edits of one Update go in together or not at all.
    sqlite3_stmt* savepoint = KeptStatement(c, c->savepoint, "SAVEPOINT ombrix_update");
    // If the savepoint cannot be set, nothing has been changed yet and there is nothing to undo.
    if (!savepoint || !RunKept(c, savepoint)) return NoteError(c);
    bool ok = true;
    for (OMBRfieldUpdate* row = first; row && ok; row = row->next) {
        // The keys come as a pointer and a length, so the length alone decides where they end.
        const std::string keyA(static_cast<const char*>(row->keyA), size_t(row->keyALength));
        const std::string keyB(static_cast<const char*>(row->keyB), size_t(row->keyBLength));
        const size_t bang = keyA.find('!');
        sqlite3_int64 rowid = 0;
        if (bang == std::string::npos || !RowidOfCondition(keyB, rowid) || HasZeroByte(keyA)) {
            NoteError(c, SQLITE_MISUSE, "The field key is not one of this engine's.");
            ok = false;
            break;
        }
        // Key A "people!name" with key B "rowid = 7" updates column name of table people in the
        // row with rowid 7. The split is at the first exclamation mark.
        const std::string table = keyA.substr(0, bang), column = keyA.substr(bang + 1);
        Connection::KeptUpdate* kept = KeptUpdateOf(c, table, column);
        if (!kept) {
            NoteError(c);
            ok = false;
            break;
        }
        BindValue(kept->statement, 1, row->value, kept->typeCode);
        sqlite3_bind_int64(kept->statement, 2, rowid);
        ok = RunKept(c, kept->statement);
    }
    if (ok) {
        // Inside a caller's transaction the release merely folds the edits into it; with none
        // open, releasing this outermost savepoint commits them.
        if (sqlite3_stmt* release = KeptStatement(c, c->release, "RELEASE ombrix_update")) RunKept(c, release);
        ClearError(c);
    } else {
        // Keeps the first failure's error while the partial work is undone.
        const int32_t code = c->errorCode;
        const std::string text = c->errorText;
        // ROLLBACK TO undoes the edits but leaves the savepoint in place, so the release must
        // follow. The plain sqlite3_exec is used because Exec would overwrite the recorded error.
        sqlite3_exec(c->db, "ROLLBACK TO ombrix_update; RELEASE ombrix_update", nullptr, nullptr, nullptr);
        NoteError(c, code, text);
    }
}

int32_t EngineLastErrorCode(dbDatabase handle) { return Of(handle)->errorCode; }

stringStorage* EngineLastErrorString(dbDatabase handle)
{
    const std::string& text = Of(handle)->errorText;
    // No error is reported as a null string, not an empty one.
    stringStorage* s = text.empty() ? nullptr : RuntimeGetStructureContents(text.data(), long(text.size()));
    if (s) s->encoding = kEncodingUTF8;
    return s;
}

void EngineCommit(dbDatabase handle)
{
    Connection* c = Of(handle);
    // Autocommit is on when no transaction is open. COMMIT would then fail, so the call does
    // nothing and leaves the last error as it was.
    if (!sqlite3_get_autocommit(c->db)) Exec(c, "COMMIT");
}

void EngineRollback(dbDatabase handle)
{
    Connection* c = Of(handle);
    if (!sqlite3_get_autocommit(c->db)) Exec(c, "ROLLBACK");
}

stringStorage* EngineGetProperty(dbDatabase handle, stringStorage* name)
{
    Connection* c = Of(handle);
    const std::string key = Bytes(name);
    const char* value = nullptr;
    if (!strcasecmp(key.c_str(), "SQLiteVersion")) value = sqlite3_libversion();
    if (!strcasecmp(key.c_str(), "DatabaseFile")) value = sqlite3_db_filename(c->db, "main");
    // Covers an unknown property name as well as a database in memory, which has no file name.
    if (!value || !*value) return nullptr;
    stringStorage* s = RuntimeGetStructureContents(value, long(std::strlen(value)));
    if (s) s->encoding = kEncodingUTF8;
    return s;
}

RuntimeObject* ConnectDataSource(const void* data, int32_t length)
{
    if (!data || length <= 0) return nullptr;
    // The connect data is counted bytes, so it is copied into a string that supplies the
    // terminator SqliteEngineOpen needs.
    const std::string path(static_cast<const char*>(data), size_t(length));
    if (HasZeroByte(path)) return nullptr;
    return SqliteEngineOpen(path.c_str(), 0);
}

} // extern "C"

OMBRdbEngineDefinition MakeDefinition(unsigned switches)
{
    // The braces zero the record, so a slot that is not assigned below stays null.
    OMBRdbEngineDefinition d{};
    d.version = 1;
    d.close = EngineClose;
    d.tableSchema = EngineTableSchema;
    d.fieldSchema = EngineFieldSchema;
    d.sqlSelect = (switches & kSqliteNoSelect) ? nullptr : EngineSqlSelect;
    d.sqlExecute = EngineSqlExecute;
    d.addRecord = (switches & kSqliteNoWriteSlots) ? nullptr : EngineAddRecord;
    d.updateFields = (switches & kSqliteNoWriteSlots) ? nullptr : EngineUpdateFields;
    d.openTableCursor = EngineOpenTableCursor;
    d.indexSchema = EngineIndexSchema;
    d.lastErrorCode = EngineLastErrorCode;
    d.lastErrorString = EngineLastErrorString;
    d.commit = EngineCommit;
    d.rollback = EngineRollback;
    d.getProperty = EngineGetProperty;
    PluginRegisterDBEngine(&d);
    return d;
}

} // namespace
} // namespace sqlite_engine

using namespace sqlite_engine;

extern "C" OMBRdbEngineDefinition* SqliteEngineDefinition(unsigned switches)
{
    // Built once, on the first call, and alive until the program ends, so the returned pointers
    // stay valid. Each index equals its switch bits: 1 has no select, 2 no write slots, 3 neither.
    static OMBRdbEngineDefinition sDefinitions[4] = {MakeDefinition(0), MakeDefinition(1), MakeDefinition(2),
                                                     MakeDefinition(3)};
    // The mask drops the cursor switches: 6 selects definition 2, while its remaining bit, 4, is
    // kept in the Connection's switches.
    return &sDefinitions[switches & 3];
}

extern "C" RuntimeObject* SqliteEngineOpen(const char* path, unsigned switches)
{
    // The runtime calls its engines from one thread at a time (the one that
    // holds the scheduler lock), so the connection needs no mutex of its own.
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it must be closed; a
        // null one is ignored.
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_exec(db, kSqliteConnectionSettings, nullptr, nullptr, nullptr);
    // The declared argument count of 1 lets TypeCodeFunction read values[0] without a check. It is
    // deterministic because the same declaration always gives the same code.
    sqlite3_create_function_v2(db, "ombrix_type_code", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                               TypeCodeFunction, nullptr, nullptr, nullptr);
    auto* c = new Connection;
    c->db = db;
    c->switches = switches & (kSqliteScrollingCursor | kSqliteForwardCursor);
    RuntimeObject* database = OMBRdbDatabaseFromDBDatabase(c, SqliteEngineDefinition(switches));
    // Without a Database nothing would ever call EngineClose, so the first hold is dropped here,
    // which closes the handle and frees the Connection.
    if (!database) LetGo(c);
    return database;
}

extern "C" void SqliteEngineRegisterDataSource(void)
{
    // The 6 is the length of the name in bytes, without the terminator.
    stringStorage* name = RuntimeGetStructureContents("SQLite", 6);
    RegisterDataSource(name, ConnectDataSource);
    RuntimeUnlockString(name);
}
