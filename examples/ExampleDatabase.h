// The database classes the database examples declare, as compiled code
// does for the built-in classes it uses.
#pragma once

#include <ombrix/database.h>

#include "ExampleClasses.h"

namespace example {

struct DatabaseClasses {
    RuntimeClass* record = nullptr;      // DatabaseRecord
    RuntimeClass* scrollable = nullptr;  // ScrollableCursor
};

// Database, DatabaseCursor with RecordSet, DatabaseCursorField with
// DatabaseField, DatabaseRecord and ScrollableCursor.
inline DatabaseClasses MakeDatabaseClasses()
{
    RuntimeClass* database = MakeClass("Database", nullptr, sizeof(DatabaseObject));
    database->initializer = DatabaseConstructor;
    database->finalizer = databaseDestructor;
    RuntimeClass* cursor = MakeClass("DatabaseCursor", nullptr, sizeof(DatabaseCursorObject));
    cursor->finalizer = databaseCursorDestructor;
    MakeClass("RecordSet", cursor, sizeof(DatabaseCursorObject));
    RuntimeClass* field = MakeClass("DatabaseCursorField", nullptr, sizeof(DatabaseFieldObject));
    field->finalizer = databaseCursorFieldDestructor;
    MakeClass("DatabaseField", field, sizeof(DatabaseFieldObject));
    DatabaseClasses classes;
    classes.record = MakeClass("DatabaseRecord", nullptr, sizeof(DatabaseRecordObject));
    classes.record->finalizer = databaseRecordDestructor;
    classes.scrollable = MakeClass("ScrollableCursor", nullptr, sizeof(ScrollableCursorObject));
    classes.scrollable->finalizer = scrollableCursorDestructor;
    return classes;
}

} // namespace example
