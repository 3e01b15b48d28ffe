/* Databases: the records through which a database engine offers its connections and cursors
   (one engine definition per engine, one cursor definition per kind of cursor, every slot a
   function pointer or nil), the rows that cross them, the language objects Database, RecordSet,
   DatabaseField, DatabaseRecord and ScrollableCursor, and the calls an engine binds its handles
   with. An engine keeps its definitions in static storage for the life of the process.

   Strings that cross a slot are lent for the call; a string or object a slot returns carries one
   reference that passes to the runtime. Multi-byte values are in host byte order. A slot left
   nil means the engine does not offer the operation, and the runtime falls back to a fixed
   statement or answers nil, 0, -1 or empty text. */
#ifndef OMBRIX_DATABASE_H
#define OMBRIX_DATABASE_H

#include <stdbool.h>
#include <stdint.h>
#include <ombrix/export.h>
#include <ombrix/numbers.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

OMBRIX_BEGIN_DECLS

/* The engine's own connection and cursor handles, opaque to the runtime. */
typedef void* dbDatabase;
typedef void* dbCursor;

/* Column value type codes: what columnValue answers the data pointer to hold. */
enum {
    kDBTypeNull = 0,        /* no value */
    kDBTypeOpaque1 = 1,     /* not read by any getter */
    kDBTypeShort = 2,       /* int16_t */
    kDBTypeLong = 3,        /* int32_t */
    kDBTypeChar = 4,        /* length bytes of text */
    kDBTypeText = 5,        /* length bytes of text (also JPEG bytes) */
    kDBTypeFloat = 6,       /* float */
    kDBTypeDouble = 7,      /* double */
    kDBTypeDate = 8,        /* int16_t year, month, day */
    kDBTypeTime = 9,        /* int16_t hour, minute, second */
    kDBTypeTimeStamp = 10,  /* int16_t year, month, day, hour, minute, second */
    kDBTypeCurrency = 11,   /* int64_t count of 1/10000 units */
    kDBTypeBoolean = 12,    /* one byte, non-zero is true */
    kDBTypeOpaque13 = 13,   /* not read by any getter */
    kDBTypeBinary = 14,     /* length bytes */
    kDBTypeLongBinary = 15, /* length bytes */
    kDBTypeMacPICT = 16,    /* length bytes */
    kDBTypePICTOnly = 17,   /* length bytes, read only as a picture */
    kDBTypeString = 18,     /* the data pointer is a stringStorage* */
    kDBTypeInt64 = 19,      /* int64_t */
    kDBTypeNative = 255     /* preference of NativeValue: whatever the engine holds */
};

typedef struct OMBRcursorUpdate OMBRcursorUpdate;
typedef struct OMBRfieldUpdate OMBRfieldUpdate;
typedef struct DatabaseRecordColumn DatabaseRecordColumn;

/* One pending edit of a RecordSet, handed to a cursor's update slot; the runtime owns the list. */
struct OMBRcursorUpdate {
    OMBRcursorUpdate* next;
    int32_t column;        /* 0-based */
    stringStorage* value;  /* nil stands for NULL */
};

/* One row of the list handed to an engine's updateFields slot: copies of the two field keys of a
   column and its new value; the runtime owns the list and frees it after the call. */
struct OMBRfieldUpdate {
    OMBRfieldUpdate* next;
    void* keyA;
    int32_t keyALength;
    void* keyB;
    int32_t keyBLength;
    stringStorage* value;  /* nil stands for NULL */
};

/* One column of a DatabaseRecord, as addRecord receives the list (newest column first). */
struct DatabaseRecordColumn {
    DatabaseRecordColumn* next;
    stringStorage* name;
    stringStorage* value;  /* nil stands for NULL */
    int32_t kind;          /* the type code of the setter that last set the column */
};

/* The condition tree handed to openTableCursor (the runtime frees it after the call): a test
   (operator 0 "=", 1 "<", 2 ">", 3 "<=", 4 ">=", 5 "<>", 6 LIKE, 7 NOT LIKE, 8 IS NULL,
   9 IS NOT NULL) of the table's column, with function 2 upper or 3 lower applied to the column,
   against the value text (nil for the NULL tests); or an AND (64) or OR (65) node whose nil side
   says nothing about this table and is read as true. */
typedef struct OMBRcolumnConstraints {
    struct OMBRcolumnConstraints* left;
    struct OMBRcolumnConstraints* right;
    int32_t op;
    int32_t function;
    stringStorage* column;
    stringStorage* value;
} OMBRcolumnConstraints;

/* An engine: 19 words. Every slot takes the engine's connection handle first. Words 7, 11 and 18
   are never called. The RecordSets that slots answer are made with OMBRdbCursorFromDBCursor. */
typedef struct OMBRdbEngineDefinition {
    int32_t version;
    uint32_t runtimeFlag; /* written at registration (its most significant byte), never read */
    void (*close)(dbDatabase db);
    RuntimeObject* (*tableSchema)(dbDatabase db);
    RuntimeObject* (*fieldSchema)(dbDatabase db, stringStorage* table);
    RuntimeObject* (*sqlSelect)(dbDatabase db, stringStorage* sql);
    void (*sqlExecute)(dbDatabase db, stringStorage* sql);
    void* unused7;
    void (*addRecord)(dbDatabase db, stringStorage* table, DatabaseRecordColumn* first);
    RuntimeObject* (*openTableCursor)(dbDatabase db, stringStorage* table, void* columns, void* constraints);
    void (*updateFields)(dbDatabase db, OMBRfieldUpdate* first);
    void* unused11;
    RuntimeObject* (*indexSchema)(dbDatabase db, stringStorage* table);
    int32_t (*lastErrorCode)(dbDatabase db);
    stringStorage* (*lastErrorString)(dbDatabase db);
    void (*commit)(dbDatabase db);
    void (*rollback)(dbDatabase db);
    stringStorage* (*getProperty)(dbDatabase db, stringStorage* name);
    void* unused18;
} OMBRdbEngineDefinition;

/* A kind of cursor: 20 words. Every slot takes the engine's cursor handle first; columns are
   0-based. Word 10 is never called. */
typedef struct OMBRdbCursorDefinition {
    int32_t version;      /* the runtime's own definitions hold 4 */
    int32_t runtimeFlag;  /* written at registration, never read */
    void (*close)(dbCursor cursor);
    int32_t (*columnCount)(dbCursor cursor);
    stringStorage* (*columnName)(dbCursor cursor, int32_t column);
    int32_t (*rowCount)(dbCursor cursor);
    /* *type holds the caller's preferred type on entry; the engine writes the type it answers.
       The data stays the engine's until releaseValue. */
    void (*columnValue)(dbCursor cursor, int32_t column, void** data, uint8_t* type, int32_t* length);
    void (*releaseValue)(dbCursor cursor);
    int32_t (*nextRow)(dbCursor cursor); /* non-zero when a row is current afterwards */
    void (*deleteRow)(dbCursor cursor);
    void* unused10;
    /* How the current row's column is found again; non-zero when the column has keys. The
       runtime's own UPDATE statements need key A = table "!" column, key B = a row condition. */
    int32_t (*fieldKey)(dbCursor cursor, int32_t column, void** keyA, int32_t* keyALength, void** keyB,
                        int32_t* keyBLength);
    void (*update)(dbCursor cursor, OMBRcursorUpdate* first);
    void (*edit)(dbCursor cursor);
    void (*prevRow)(dbCursor cursor);
    void (*firstRow)(dbCursor cursor);
    void (*lastRow)(dbCursor cursor);
    int32_t (*columnType)(dbCursor cursor, int32_t column);
    uint8_t (*isBOF)(dbCursor cursor);
    uint8_t (*isEOF)(dbCursor cursor);
} OMBRdbCursorDefinition;

/* The instance of Database. The four settings are read by engines through OMBRGetDB...; the
   connect data is not owned. The runtime's own error (code 0: none) hides the engine's. */
typedef struct DatabaseObject {
    RuntimeObject header;
    dbDatabase handle;
    OMBRdbEngineDefinition* definition; /* not owned */
    stringStorage* dataSourceName;
    const uint8_t* connectData;
    int32_t connectDataLength; /* 0: cannot connect on demand */
    int32_t errorCode;
    stringStorage* errorText;
    stringStorage* DatabaseName;
    stringStorage* Host;
    stringStorage* Password; /* wiped when released or replaced */
    stringStorage* UserName;
    uint8_t connected;
} DatabaseObject;

/* The instance of DatabaseCursor and RecordSet. */
typedef struct DatabaseCursorObject {
    RuntimeObject header;
    dbCursor cursor;           /* nil after Close */
    int32_t rowCounter;        /* MoveNext calls made, the one at creation included */
    DatabaseObject* database;  /* the owning Database, held; set by SQLSelect */
    OMBRdbCursorDefinition* definition; /* not owned */
    uint8_t eof;
    uint8_t bof;
    uint8_t editing;
    OMBRcursorUpdate* pending; /* pending edits, most recently added column first */
    stringStorage* sqlText;    /* the statement that made it, held */
    void* columnNames;         /* name to column map, built by the first Field(name) */
} DatabaseCursorObject;

/* The instance of DatabaseCursorField and DatabaseField: a held RecordSet and a 0-based column. */
typedef struct DatabaseFieldObject {
    RuntimeObject header;
    DatabaseCursorObject* recordSet;
    int32_t column;
} DatabaseFieldObject;

/* The instance of DatabaseRecord: its columns, newest first. */
typedef struct DatabaseRecordObject {
    RuntimeObject header;
    DatabaseRecordColumn* first;
} DatabaseRecordObject;

/* The instance of ScrollableCursor: the row store, the column count, and the table names met in
   the column keys (a list of {next, name} nodes). */
typedef struct ScrollableCursorObject {
    RuntimeObject header;
    void* rows;
    int32_t columnCount;
    void* firstTable;
    void* lastTable;
} ScrollableCursorObject;

/* A DatabaseQuery: one SELECT run on request, its rows kept in a ScrollableCursor. */
typedef struct DatabaseQueryObject {
    RuntimeObject header;
    RuntimeObject* database;    /* held */
    stringStorage* sqlQuery;    /* held */
    int16_t hasRun;             /* 0 until the first RunQuery or GetCount */
    uint16_t countNesting;      /* above 0 while GetCount runs the statement */
    RuntimeObject* result;      /* held ScrollableCursor; nil before a run or after a failed one */
    void* receivers;            /* the list-data receivers, made on first registration */
    stringStorage* parameter;   /* held; the text that stands for "%1" */
} DatabaseQueryObject;

/* ---- Binding engines ---- */

/* Writes the registration flag (0) into the definition's flag word and does nothing else. */
OMBRIX_API void PluginRegisterDBEngine(OMBRdbEngineDefinition* definition);
OMBRIX_API void PluginRegisterDBCursor(OMBRdbCursorDefinition* definition);
/* A new connected Database (one reference) over the handle, listed for shut-down; nil for nil. */
OMBRIX_API RuntimeObject* OMBRdbDatabaseFromDBDatabase(dbDatabase handle, OMBRdbEngineDefinition* definition);
/* A new RecordSet (one reference) over the cursor, on its first row (or EOF, BOF likewise); nil for nil. */
OMBRIX_API RuntimeObject* OMBRdbCursorFromDBCursor(dbCursor cursor, OMBRdbCursorDefinition* definition);
/* Fills an existing Database with a handle and definition, marks it connected and lists it. */
OMBRIX_API void OMBRConstructDBDatabase(RuntimeObject* database, dbDatabase handle, OMBRdbEngineDefinition* definition);
/* Sets the connected flag. */
OMBRIX_API void OMBRSetDBIsConnected(RuntimeObject* database, bool connected);
/* The engine handle of a Database, and the engine cursor of a RecordSet (nil for nil). */
OMBRIX_API dbDatabase OMBRGetDBFromOMBRdbDatabase(RuntimeObject* database);
OMBRIX_API dbCursor OMBRGetCursorFromOMBRdbCursor(RuntimeObject* recordSet);
/* A Database's setting with one reference for the caller. */
OMBRIX_API stringStorage* OMBRGetDBHost(RuntimeObject* database);
OMBRIX_API stringStorage* OMBRGetDBDatabaseName(RuntimeObject* database);
OMBRIX_API stringStorage* OMBRGetDBPassword(RuntimeObject* database);
OMBRIX_API stringStorage* OMBRGetDBUserName(RuntimeObject* database);
/* Sets the runtime's own error of a Database: the code and a copy of the text (nil: empty). */
OMBRIX_API void OMBRDatabaseSetError(RuntimeObject* database, int32_t code, const char* text);

/* A data source's connect function: a Database (one reference) for the connect data, or nil. */
typedef RuntimeObject* (*OMBRDataSourceConnect)(const void* data, int32_t length);
/* Registers a named data source (names compare without regard to case; a later one of the same
   name replaces the earlier). */
OMBRIX_API void RegisterDataSource(stringStorage* name, OMBRDataSourceConnect connect);
/* The connect function's result of the data source of that name; nil when there is none. */
OMBRIX_API RuntimeObject* pluginConnectDatabase(stringStorage* name, const void* data, int32_t length);
/* A Database from the 'DBAS' resource of that ID (data-source name and connect data, each after a
   32-bit big-endian length); nil when it is missing, malformed or names no data source. */
OMBRIX_API RuntimeObject* RuntimeGetDatabaseFromResource(int16_t id);

/* ---- Database ---- */

OMBRIX_API void DatabaseConstructor(RuntimeObject* database);
OMBRIX_API void databaseDestructor(RuntimeObject* database);
/* Runs the caller's statement through the engine; clears the runtime's error first. */
OMBRIX_API void databaseSQLExecute(RuntimeObject* database, stringStorage* sql);
/* The engine's own select, a RecordSet (one reference) with the Database and statement set; nil on failure. */
OMBRIX_API RuntimeObject* databaseSQLSelect(RuntimeObject* database, stringStorage* sql);
/* Adds the record's columns as a new row of the table. */
OMBRIX_API void databaseInsertRecord(RuntimeObject* database, stringStorage* table, RuntimeObject* record);
OMBRIX_API RuntimeObject* databaseTableSchema(RuntimeObject* database);
OMBRIX_API RuntimeObject* databaseFieldSchema(RuntimeObject* database, stringStorage* table);
OMBRIX_API RuntimeObject* databaseIndexSchema(RuntimeObject* database, stringStorage* table);
OMBRIX_API void databaseCommit(RuntimeObject* database);
OMBRIX_API void databaseRollback(RuntimeObject* database);
OMBRIX_API stringStorage* getDatabaseProperty(RuntimeObject* database, stringStorage* name);
/* Closes the Database's RecordSets, then the connection; only while connected. */
OMBRIX_API void databaseClose(RuntimeObject* database);
/* False: the class itself cannot connect; an engine's subclass may. */
OMBRIX_API bool DatabaseConnect(RuntimeObject* database);
OMBRIX_API bool databaseErrorGetter(RuntimeObject* database, intptr_t param);
OMBRIX_API int32_t databaseErrorCodeGetter(RuntimeObject* database, intptr_t param);
OMBRIX_API stringStorage* databaseErrorStringGetter(RuntimeObject* database, intptr_t param);
/* The Password setter: the text it replaces is wiped when nothing else holds it. */
OMBRIX_API void databasePasswordSetter(RuntimeObject* database, intptr_t param, stringStorage* value);

/* ---- RecordSet (DatabaseCursor) ---- */

OMBRIX_API void databaseCursorDestructor(RuntimeObject* recordSet);
OMBRIX_API void cursorMoveNext(RuntimeObject* recordSet);
OMBRIX_API void CursorMovePrev(RuntimeObject* recordSet);
OMBRIX_API void CursorMoveFirst(RuntimeObject* recordSet);
OMBRIX_API void CursorMoveLast(RuntimeObject* recordSet);
/* A new DatabaseField for the column of that name (any letter case), nil when none. */
OMBRIX_API RuntimeObject* cursorGetFieldByName(RuntimeObject* recordSet, stringStorage* name);
/* A new DatabaseField for the 1-based column, nil out of range. */
OMBRIX_API RuntimeObject* cursorGetFieldByIndex(RuntimeObject* recordSet, int32_t index);
OMBRIX_API void cursorDeleteRecord(RuntimeObject* recordSet);
OMBRIX_API void cursorEdit(RuntimeObject* recordSet);
/* Writes the pending edits through the cursor, the engine, or UPDATE statements. */
OMBRIX_API void cursorUpdate(RuntimeObject* recordSet);
OMBRIX_API void cursorClose(RuntimeObject* recordSet);
OMBRIX_API int32_t RecordSetRecordCount(RuntimeObject* recordSet);
OMBRIX_API int32_t RecordSetColumnType(RuntimeObject* recordSet, int32_t index);
OMBRIX_API bool cursorBOFGetter(RuntimeObject* recordSet, intptr_t param);
OMBRIX_API bool cursorEOFGetter(RuntimeObject* recordSet, intptr_t param);
OMBRIX_API int32_t cursorFieldCount(RuntimeObject* recordSet, intptr_t param);
/* The field keys of the 1-based column through the cursor's fieldKey; 0 when it has none. */
OMBRIX_API int32_t cursorGetFieldKey(RuntimeObject* recordSet, int32_t column, void** keyA, int32_t* keyALength,
                                     void** keyB, int32_t* keyBLength);

/* ---- DatabaseField (DatabaseCursorField) ---- */

OMBRIX_API void databaseCursorFieldDestructor(RuntimeObject* field);
OMBRIX_API stringStorage* cursorFieldNameGetter(RuntimeObject* field, intptr_t param);
OMBRIX_API stringStorage* cursorFieldStringValueGetter(RuntimeObject* field, intptr_t param);
OMBRIX_API void cursorFieldStringValueSetter(RuntimeObject* field, intptr_t param, stringStorage* value);
OMBRIX_API double cursorFieldDoubleValueGetter(RuntimeObject* field, intptr_t param);
OMBRIX_API void cursorFieldDoubleValueSetter(RuntimeObject* field, intptr_t param, double value);
OMBRIX_API int32_t cursorFieldIntegerValueGetter(RuntimeObject* field, intptr_t param);
OMBRIX_API void cursorFieldIntegerValueSetter(RuntimeObject* field, intptr_t param, int32_t value);
OMBRIX_API int64_t CursorFieldInt64ValueGetter(RuntimeObject* field, intptr_t param);
OMBRIX_API void CursorFieldInt64ValueSetter(RuntimeObject* field, intptr_t param, int64_t value);
OMBRIX_API Currency CursorFieldCurrencyValueGetter(RuntimeObject* field, intptr_t param);
OMBRIX_API void CursorFieldCurrencyValueSetter(RuntimeObject* field, intptr_t param, Currency value);
/* The engine's bytes as they are, pending edits ignored. */
OMBRIX_API stringStorage* cursorFieldNativeValueGetter(RuntimeObject* field, intptr_t param);
OMBRIX_API RuntimeObject* cursorFieldDateValueGetter(RuntimeObject* field, intptr_t param);
OMBRIX_API void cursorFieldDateValueSetter(RuntimeObject* field, intptr_t param, RuntimeObject* date);
/* A new Picture of the PICT bytes of a binary, PICT or string column (or of the pending text); nil otherwise. */
OMBRIX_API RuntimeObject* cursorFieldMactPictGetter(RuntimeObject* field, intptr_t param);
/* Records the picture's PICT data as the pending edit (nil: NULL). */
OMBRIX_API void cursorFieldMactPictSetter(RuntimeObject* field, intptr_t param, RuntimeObject* picture);
/* A new Picture of the JPEG bytes of a text, binary or string column (or of the pending text); nil otherwise. */
OMBRIX_API RuntimeObject* cursorFieldJPEGGetter(RuntimeObject* field, intptr_t param);
/* Records the picture as JPEG file bytes (nil: NULL); beyond &hFFFFFF bytes raises UnsupportedFormatException. */
OMBRIX_API void cursorFieldJPEGSetter(RuntimeObject* field, intptr_t param, RuntimeObject* picture);
OMBRIX_API bool CursorFieldBooleanValueGetter(RuntimeObject* field, intptr_t param);
OMBRIX_API void CursorFieldBooleanValueSetter(RuntimeObject* field, intptr_t param, bool value);
/* A new variant of the value (nil for none). */
OMBRIX_API RuntimeObject* CursorFieldValueGetter(RuntimeObject* field, intptr_t param);
OMBRIX_API void CursorFieldValueSetter(RuntimeObject* field, intptr_t param, RuntimeObject* variant);
OMBRIX_API stringStorage* databaseCursorFieldGetString(RuntimeObject* field);
/* Records the text as the column's pending edit while the RecordSet is being edited (nil: NULL). */
OMBRIX_API void databaseCursorFieldSetString(RuntimeObject* field, stringStorage* value);
OMBRIX_API RuntimeObject* CursorFieldConvertToDate(RuntimeObject* field);
OMBRIX_API stringStorage* CursorFieldConvertToString(RuntimeObject* field);
OMBRIX_API int32_t CursorFieldConvertToInteger(RuntimeObject* field);
OMBRIX_API int64_t CursorFieldConvertToInt64(RuntimeObject* field);
OMBRIX_API double CursorFieldConvertToDouble(RuntimeObject* field);
OMBRIX_API bool CursorFieldConvertToBoolean(RuntimeObject* field);

/* ---- DatabaseRecord ---- */

OMBRIX_API void databaseRecordDestructor(RuntimeObject* record);
/* Sets a column (found without regard to case; a new one goes first) to a value and kind. */
OMBRIX_API void setDatabaseRecordColumnEx(RuntimeObject* record, stringStorage* name, stringStorage* value, int32_t kind);
OMBRIX_API stringStorage* getDatabaseRecordColumn(RuntimeObject* record, stringStorage* name);
OMBRIX_API void setDatabaseRecordColumn(RuntimeObject* record, stringStorage* name, stringStorage* value);
OMBRIX_API double getDatabaseRecordDoubleColumn(RuntimeObject* record, stringStorage* name);
OMBRIX_API void setDatabaseRecordDoubleColumn(RuntimeObject* record, stringStorage* name, double value);
OMBRIX_API int32_t getDatabaseRecordIntegerColumn(RuntimeObject* record, stringStorage* name);
OMBRIX_API void setDatabaseRecordIntegerColumn(RuntimeObject* record, stringStorage* name, int32_t value);
OMBRIX_API int64_t GetDatabaseRecordInt64Column(RuntimeObject* record, stringStorage* name);
OMBRIX_API void SetDatabaseRecordInt64Column(RuntimeObject* record, stringStorage* name, int64_t value);
OMBRIX_API Currency GetDatabaseRecordCurrencyColumn(RuntimeObject* record, stringStorage* name);
OMBRIX_API void SetDatabaseRecordCurrencyColumn(RuntimeObject* record, stringStorage* name, Currency value);
/* A new Date from the column's database date text; raises UnsupportedFormatException for other text. */
OMBRIX_API RuntimeObject* getDatabaseRecordDateColumn(RuntimeObject* record, stringStorage* name);
OMBRIX_API void setDatabaseRecordDateColumn(RuntimeObject* record, stringStorage* name, RuntimeObject* date);
/* A new Picture of the column's PICT bytes; nil for an absent or empty column. */
OMBRIX_API RuntimeObject* getDatabaseRecordMacPictColumn(RuntimeObject* record, stringStorage* name);
/* Sets the column to the picture's PICT data; a nil picture does nothing. */
OMBRIX_API void setDatabaseRecordMacPictColumn(RuntimeObject* record, stringStorage* name, RuntimeObject* picture);
/* A new Picture of the column's JPEG bytes; nil for an absent or empty column. */
OMBRIX_API RuntimeObject* getDatabaseRecordJPEGColumn(RuntimeObject* record, stringStorage* name);
/* Sets the column to the picture as JPEG file bytes; a nil picture does nothing. */
OMBRIX_API void setDatabaseRecordJPEGColumn(RuntimeObject* record, stringStorage* name, RuntimeObject* picture);
OMBRIX_API stringStorage* GetDatabaseRecordBlobColumn(RuntimeObject* record, stringStorage* name);
OMBRIX_API void SetDatabaseRecordBlobColumn(RuntimeObject* record, stringStorage* name, stringStorage* value);
OMBRIX_API bool GetDatabaseRecordBooleanColumn(RuntimeObject* record, stringStorage* name);
OMBRIX_API void SetDatabaseRecordBooleanColumn(RuntimeObject* record, stringStorage* name, bool value);
OMBRIX_API int32_t getDatabaseRecordFieldCount(RuntimeObject* record);
/* The value of the 1-based column counted from the newest; nil out of range. */
OMBRIX_API stringStorage* getDatabaseRecordIndString(RuntimeObject* record, int32_t index);
/* The name (one reference) and the kind of the 0-based column counted from the newest; nil and -1 out of range. */
OMBRIX_API stringStorage* GetDatabaseRecordFieldName(RuntimeObject* record, int32_t index);
OMBRIX_API int32_t GetDatabaseRecordFieldType(RuntimeObject* record, int32_t index);
/* The text as an SQL literal: quoted, every "'" doubled. */
OMBRIX_API stringStorage* sqlEncodeValue(stringStorage* text);

/* ---- ScrollableCursor ---- */

/* Copies every remaining row of the RecordSet into the cursor's row store. */
OMBRIX_API void scrollableCursorConstructor(RuntimeObject* cursor, RuntimeObject* recordSet);
OMBRIX_API void scrollableCursorDestructor(RuntimeObject* cursor);
OMBRIX_API int32_t scrollableCursorGetCount(RuntimeObject* cursor);
/* Row v counted from 1 as a new DatabaseRecord, its columns in column order; nil out of range. */
OMBRIX_API RuntimeObject* scrollableCursorGetRow(RuntimeObject* cursor, int32_t v);

/* ---- DatabaseQuery ---- */

/* Releases the Database, the statement, the result and the parameter, and every receiver. */
OMBRIX_API void databaseQueryDestructor(RuntimeObject* query);
/* The result's row count, running the statement first when it never ran; 0 without a result. */
OMBRIX_API int32_t databaseQueryGetCount(RuntimeObject* query);
/* The result's row v (1-based) as a DatabaseRecord, one reference; nil without a result. */
OMBRIX_API RuntimeObject* databaseQueryGetRow(RuntimeObject* query, int32_t v);
/* Runs the statement, replaces the result, tells the receivers to reload and fires QueryComplete. */
OMBRIX_API void databaseQueryRunQuery(RuntimeObject* query);
/* Adds a list-data receiver (it is retained). */
OMBRIX_API void databaseQueryAddLDNR(RuntimeObject* query, RuntimeObject* receiver);
/* Removes one registration of the receiver (and releases it). */
OMBRIX_API void databaseQueryRemoveLDNR(RuntimeObject* query, RuntimeObject* receiver);
/* Sets the text that stands for "%1" and runs the statement. */
OMBRIX_API void databaseQuerySetParameter(RuntimeObject* query, stringStorage* text);

OMBRIX_END_DECLS

#endif
