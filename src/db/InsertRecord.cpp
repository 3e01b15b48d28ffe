// Database.InsertRecord: the engine's addRecord, or else an insert
// statement of the record's names and values run through SQLExecute.
#include <ombrix/database.h>

#include <string>

#include "db/DatabaseClasses.h"
#include "db/SqlText.h"

namespace {

bool IsUnquotedKind(int32_t kind) { return kind == kDBTypeLong || kind == kDBTypeInt64 || kind == kDBTypeDouble; }

} // namespace

extern "C" {

OMBRIX_API stringStorage* sqlEncodeValue(stringStorage* text)
{
    std::string literal;
    AppendQuotedValue(literal, string(text));
    return SqlStatement(literal).ExtractStringStorage();
}

OMBRIX_API void databaseInsertRecord(RuntimeObject* object, stringStorage* table, RuntimeObject* recordObject)
{
    DatabaseObject* db = DatabaseFields(object);
    if (!demandConnectDatabase(db)) return;
    DatabaseRecordColumn* first = recordObject ? RecordFields(recordObject)->first : nullptr;
    if (db->definition && db->definition->addRecord) {
        db->definition->addRecord(db->handle, table, first);
        return;
    }
    // A name or value no quoting can carry sends nothing.
    bool sendable = IsSendableName(string(table));
    for (DatabaseRecordColumn* column = first; column && sendable; column = column->next)
        sendable = IsSendableName(string(column->name)) && IsSendableValue(string(column->value));
    if (!sendable) {
        SetDatabaseError(db, kUnsendableTextError, string(kUnsendableTextMessage));
        return;
    }
    std::string names, values;
    for (DatabaseRecordColumn* column = first; column; column = column->next) {
        if (column != first) {
            names += ',';
            values += ',';
        }
        AppendInsertName(names, string(column->name));
        string value(column->value);
        // The numeric kinds go unquoted only as decimal numbers.
        if (IsUnquotedKind(column->kind) && IsDecimalNumber(value)) {
            AppendSqlText(values, value);
        } else {
            AppendQuotedValue(values, value);
        }
    }
    std::string statement = "insert into ";
    AppendInsertName(statement, string(table));
    statement += "(" + names + ") values (" + values + ")";
    string text = SqlStatement(statement);
    databaseSQLExecute(object, text.Storage());
}

} // extern "C"
