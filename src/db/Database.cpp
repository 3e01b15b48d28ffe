// The Database object: connect on demand, the statement and schema methods
// forwarded to the engine's slots, transactions, the error members, Close
// and the destructor.
#include <ombrix/database.h>

#include <cstring>

#include "db/DatabaseClasses.h"
#include "db/ShutdownContext.h"
#include "db/select/SelectEngine.h"
#include "text/String.h"

namespace {

DatabaseObject* Fields(RuntimeObject* object) { return DatabaseFields(object); }

const OMBRdbEngineDefinition* Engine(DatabaseObject* db) { return db ? db->definition : nullptr; }

// The four settings start as empty ASCII text, which is nil.
void ReleaseSetting(stringStorage*& field)
{
    RuntimeUnlockString(field);
    field = nullptr;
}

// Overwrites the bytes of a secret that only this holder has, before it goes.
void WipeIfSoleHolder(stringStorage* secret)
{
    if (secret && secret->refCount == 1 && secret->length) std::memset(secret->buffer + 1, 0, secret->length);
}

RuntimeObject* Schema(RuntimeObject* object, RuntimeObject* (*slot)(dbDatabase, stringStorage*), stringStorage* table)
{
    DatabaseObject* db = Fields(object);
    if (!demandConnectDatabase(db) || !slot) return nullptr;
    return slot(db->handle, table);
}

} // namespace

int demandConnectDatabase(DatabaseObject* db)
{
    if (!db) return 0;
    if (db->handle && db->connected) return 1;
    if (db->connectDataLength == 0) return 0;
    RuntimeObject* made = connectDatabase(string(db->dataSourceName), db->connectData, db->connectDataLength);
    if (!made) return 0;
    DatabaseObject* other = Fields(made);
    // The connection moves into this object; the other one is left unbound.
    if (other->connected) removeDBShutdownContextDatabase(other);
    db->handle = other->handle;
    db->definition = other->definition;
    other->handle = nullptr;
    other->definition = nullptr;
    other->connected = 0;
    RuntimeUnlockObject(made);
    db->connected = 1;
    addDBShutdownContextDatabase(getDBShutdownContext(), db);
    return 1;
}

void SetDatabaseError(DatabaseObject* db, int32_t code, const string& text)
{
    db->errorCode = code;
    RuntimeLockUnlockStrings(text.Storage(), db->errorText);
    db->errorText = text.Storage();
}

extern "C" {

OMBRIX_API void DatabaseConstructor(RuntimeObject* object)
{
    DatabaseObject* db = Fields(object);
    db->DatabaseName = db->Host = db->Password = db->UserName = nullptr;
}

OMBRIX_API void databaseDestructor(RuntimeObject* object)
{
    DatabaseObject* db = Fields(object);
    databaseClose(object);
    ReleaseSetting(db->DatabaseName);
    ReleaseSetting(db->Host);
    WipeIfSoleHolder(db->Password);
    ReleaseSetting(db->Password);
    ReleaseSetting(db->UserName);
    ReleaseSetting(db->dataSourceName);
    ReleaseSetting(db->errorText);
}

OMBRIX_API void databasePasswordSetter(RuntimeObject* object, intptr_t, stringStorage* value)
{
    DatabaseObject* db = Fields(object);
    if (value == db->Password) return;
    RuntimeLockString(value);
    WipeIfSoleHolder(db->Password);
    RuntimeUnlockString(db->Password);
    db->Password = value;
}

OMBRIX_API void databaseSQLExecute(RuntimeObject* object, stringStorage* sql)
{
    DatabaseObject* db = Fields(object);
    if (!db) return;
    db->errorCode = 0;
    if (!demandConnectDatabase(db)) return;
    if (const auto* engine = Engine(db); engine && engine->sqlExecute) engine->sqlExecute(db->handle, sql);
}

OMBRIX_API RuntimeObject* databaseSQLSelect(RuntimeObject* object, stringStorage* sql)
{
    DatabaseObject* db = Fields(object);
    if (!db) return nullptr;
    db->errorCode = 0;
    if (!demandConnectDatabase(db)) return nullptr;
    const auto* engine = Engine(db);
    if (!engine) return nullptr;
    // Without the engine's own select the runtime's SELECT engine answers over its table cursors.
    if (!engine->sqlSelect) return engine->openTableCursor ? SelectEngineRun(db, sql) : nullptr;
    RuntimeObject* result = engine->sqlSelect(db->handle, sql);
    if (result) {
        DatabaseCursorObject* recordSet = CursorFields(result);
        RuntimeLockUnlockObjects(object, reinterpret_cast<RuntimeObject*>(recordSet->database));
        recordSet->database = db;
        RuntimeLockUnlockStrings(sql, recordSet->sqlText);
        recordSet->sqlText = sql;
    }
    return result;
}

OMBRIX_API RuntimeObject* databaseTableSchema(RuntimeObject* object)
{
    DatabaseObject* db = Fields(object);
    if (!demandConnectDatabase(db) || !db->definition || !db->definition->tableSchema) return nullptr;
    return db->definition->tableSchema(db->handle);
}

OMBRIX_API RuntimeObject* databaseFieldSchema(RuntimeObject* object, stringStorage* table)
{
    DatabaseObject* db = Fields(object);
    if (!demandConnectDatabase(db) || !db->definition) return nullptr;
    return Schema(object, db->definition->fieldSchema, table);
}

OMBRIX_API RuntimeObject* databaseIndexSchema(RuntimeObject* object, stringStorage* table)
{
    DatabaseObject* db = Fields(object);
    if (!demandConnectDatabase(db) || !db->definition) return nullptr;
    return Schema(object, db->definition->indexSchema, table);
}

OMBRIX_API void databaseCommit(RuntimeObject* object)
{
    DatabaseObject* db = Fields(object);
    const auto* engine = Engine(db);
    if (!engine) return;
    if (engine->commit) {
        engine->commit(db->handle);
    } else if (engine->sqlExecute) {
        string text("commit");
        engine->sqlExecute(db->handle, text.Storage());
    }
}

OMBRIX_API void databaseRollback(RuntimeObject* object)
{
    DatabaseObject* db = Fields(object);
    const auto* engine = Engine(db);
    if (!engine) return;
    if (engine->rollback) {
        engine->rollback(db->handle);
    } else if (engine->sqlExecute) {
        string text("rollback");
        engine->sqlExecute(db->handle, text.Storage());
    }
}

OMBRIX_API stringStorage* getDatabaseProperty(RuntimeObject* object, stringStorage* name)
{
    DatabaseObject* db = Fields(object);
    if (!demandConnectDatabase(db) || !db->definition || !db->definition->getProperty) return nullptr;
    return db->definition->getProperty(db->handle, name);
}

OMBRIX_API void databaseClose(RuntimeObject* object)
{
    DatabaseObject* db = Fields(object);
    if (!db || !db->connected) return;
    closeDBShutdownContextCursorsForDatabase(db);
    removeDBShutdownContextDatabase(db);
    if (const auto* engine = Engine(db)) {
        // Cleared first, so that a close reached again from the engine finds nothing to do.
        db->connected = 0;
        if (engine->close) engine->close(db->handle);
    }
}

OMBRIX_API bool DatabaseConnect(RuntimeObject*) { return false; }

OMBRIX_API int32_t databaseErrorCodeGetter(RuntimeObject* object, intptr_t)
{
    DatabaseObject* db = Fields(object);
    if (!db) return 0;
    if (db->errorCode) return db->errorCode;
    const auto* engine = Engine(db);
    return engine && engine->lastErrorCode ? engine->lastErrorCode(db->handle) : 0;
}

OMBRIX_API bool databaseErrorGetter(RuntimeObject* object, intptr_t param)
{
    return databaseErrorCodeGetter(object, param) != 0;
}

OMBRIX_API stringStorage* databaseErrorStringGetter(RuntimeObject* object, intptr_t)
{
    DatabaseObject* db = Fields(object);
    if (!db) return nullptr;
    if (db->errorCode) {
        RuntimeLockString(db->errorText);
        return db->errorText;
    }
    const auto* engine = Engine(db);
    return engine && engine->lastErrorString ? engine->lastErrorString(db->handle) : nullptr;
}

OMBRIX_API void OMBRDatabaseSetError(RuntimeObject* object, int32_t code, const char* text)
{
    string message(text);
    SetDatabaseError(Fields(object), code, message);
}

} // extern "C"
