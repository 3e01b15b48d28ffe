// Parse, validate against the field schemas, then assemble the cursors:
// the structure-select cursor alone; under an ORDER BY cursor; or under an
// aggregate cursor, sorted on the group key first when there is one.
#include "db/select/SelectEngine.h"

#include <strings.h>

#include "db/DatabaseClasses.h"
#include "db/FieldValues.h"
#include "db/select/SelectCursors.h"

using namespace select_engine;

namespace {

// The field names of a table through the Database's field schema.
bool ReadFieldSchema(void* context, const std::string& table, std::vector<std::string>& fields, bool* malformed)
{
    auto* db = static_cast<DatabaseObject*>(context);
    string name = string::FromBytes(table.data(), table.size(), kEncodingUTF8);
    RuntimeObject* schema = databaseFieldSchema(reinterpret_cast<RuntimeObject*>(db), name.Storage());
    if (!schema) return false;
    DatabaseCursorObject* rs = CursorFields(schema);
    bool ok = true;
    while (!cursorEOFGetter(schema, 0) && rs->cursor) {
        const int32_t count = rs->definition && rs->definition->columnCount ? rs->definition->columnCount(rs->cursor) : 0;
        if (count < 1) {
            *malformed = true;
            ok = false;
            break;
        }
        string field = FieldStringValue(rs, 0);
        fields.emplace_back(field.CString(), size_t(field.Length()));
        cursorMoveNext(schema);
    }
    cursorClose(schema);
    RuntimeUnlockObject(schema);
    // An engine may answer an unknown table with an empty schema: no table has no fields.
    return ok && !fields.empty();
}

bool Same(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// Per column of the validated statement, the first earlier column that
// names the same field of the same table (so delivers the same values), or
// -1. A sort key by name is such a hidden copy of a visible column.
std::vector<int32_t> SameFieldColumns(const SelectStatement& statement)
{
    const std::vector<SelectColumn>& columns = statement.columns;
    std::vector<int32_t> same(columns.size(), -1);
    auto table = [](const SelectColumn& c) -> const std::string& {
        return c.tableAsWritten.empty() ? c.resolvedTable : c.tableAsWritten;
    };
    for (size_t i = 0; i < columns.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (same[j] < 0 && Same(columns[i].name, columns[j].name) && Same(table(columns[i]), table(columns[j]))) {
                same[i] = int32_t(j);
                break;
            }
    return same;
}

void Record(RuntimeObject* rs, DatabaseObject* db, stringStorage* text)
{
    if (!rs) return;
    DatabaseCursorObject* r = CursorFields(rs);
    RuntimeLockUnlockObjects(reinterpret_cast<RuntimeObject*>(db), reinterpret_cast<RuntimeObject*>(r->database));
    r->database = db;
    RuntimeLockUnlockStrings(text, r->sqlText);
    r->sqlText = text;
}

} // namespace

RuntimeObject* SelectEngineRun(DatabaseObject* db, stringStorage* sql)
{
    std::string text;
    if (sql) text.assign(reinterpret_cast<const char*>(sql->buffer + 1), sql->length);
    while (!text.empty() && text.back() == ';') text.pop_back();
    SelectStatement statement;
    SelectError error;
    if (!ParseSelect(text, statement, error) || !ValidateSelect(statement, ReadFieldSchema, db, error)) {
        if (error.code) SetDatabaseError(db, error.code, string::FromBytes(error.message.data(), error.message.size(), kEncodingUTF8));
        return nullptr;
    }
    const int32_t hidden = statement.hiddenCount;
    const int32_t visible = int32_t(statement.columns.size()) - hidden;
    std::vector<SortSpec> keys = statement.keys;
    const std::vector<int32_t> sameAs = SameFieldColumns(statement);
    RuntimeObject* result = nullptr;
    if (statement.grouped || statement.aggregates) {
        std::vector<AggregateColumn> columns;
        for (int32_t i = 0; i < visible; ++i) columns.push_back(AggregateColumn{statement.columns[size_t(i)].function});
        const bool grouped = statement.grouped;
        RuntimeObject* rows = BuildStructureSelectCursor(db, std::move(statement), 0);
        if (!rows) return nullptr;
        if (keys.empty()) {
            result = BuildAggregateCursor(rows, columns, -1, grouped, text, db);
        } else if (!(result = BuildHashedAggregateCursor(rows, columns, keys[0].column, keys[0].descending, sameAs))) {
            // The groups through the sort, over a fresh run of the rows.
            CursorMoveFirst(rows);
            RuntimeObject* sorted = BuildOrderedCursor(db, rows, keys, 0, sameAs);
            Record(sorted, db, sql);
            result = sorted ? BuildAggregateCursor(sorted, columns, keys[0].column, true, text, db) : nullptr;
            RuntimeUnlockObject(sorted);
        }
        RuntimeUnlockObject(rows);
    } else if (keys.empty()) {
        result = BuildStructureSelectCursor(db, std::move(statement), hidden);
    } else {
        RuntimeObject* rows = BuildStructureSelectCursor(db, std::move(statement), 0);
        if (!rows) return nullptr;
        result = BuildOrderedCursor(db, rows, keys, hidden, sameAs);
        cursorClose(rows);
        RuntimeUnlockObject(rows);
    }
    Record(result, db, sql);
    return result;
}
