// The database classes as the library holds them: their definitions, the
// casts from language objects to their fields, and what the classes ask of
// each other (connecting on demand, making fields and records).
#pragma once

#include <ombrix/database.h>

#include "core/classes/ObjectDefinition.h"
#include "text/String.h"

// The classes, in their order of registration.
ObjectDefinition* DatabaseClass();
ObjectDefinition* DatabaseCursorDeprecatedClass();  // "DatabaseCursor"
ObjectDefinition* DatabaseRecordSetClass();         // "RecordSet"
ObjectDefinition* DatabaseCursorFieldDeprecatedClass();  // "DatabaseCursorField"
ObjectDefinition* DatabaseCursorFieldClass();       // "DatabaseField"
ObjectDefinition* DatabaseRecordClass();
ObjectDefinition* ScrollableCursorClass();

// Registers the seven classes (the start-up group of the databases).
void CreateDatabaseClasses();

// The fields of an object of each class. The object is not checked.
inline DatabaseObject* DatabaseFields(RuntimeObject* object) { return reinterpret_cast<DatabaseObject*>(object); }
inline DatabaseCursorObject* CursorFields(RuntimeObject* object)
{
    return reinterpret_cast<DatabaseCursorObject*>(object);
}
inline DatabaseFieldObject* FieldFields(RuntimeObject* object) { return reinterpret_cast<DatabaseFieldObject*>(object); }
inline DatabaseRecordObject* RecordFields(RuntimeObject* object)
{
    return reinterpret_cast<DatabaseRecordObject*>(object);
}

// 1 when the Database may be used: connected, or connected now through its
// data source. 0 for nil.
int demandConnectDatabase(DatabaseObject* database);
// The data source's Database for the connect data, marked connected; nil
// when there is no such data source or it answers nil.
RuntimeObject* connectDatabase(const string& dataSource, const void* data, int32_t length);

// The runtime's own error of a Database: the code (0 clears it) and the text.
void SetDatabaseError(DatabaseObject* database, int32_t code, const string& text);

// A new DatabaseField (one reference) over the 0-based column.
RuntimeObject* NewDatabaseField(DatabaseCursorObject* recordSet, int32_t column);
// A new, empty DatabaseRecord (one reference).
RuntimeObject* NewDatabaseRecord();
// Appends a column after the last one (the rows of a ScrollableCursor keep
// column order); the name may be nil.
void AppendDatabaseRecordColumn(DatabaseRecordObject* record, const string& name, const string& value, int32_t kind);
