// How an engine binds its handles and definitions to language objects, and
// the accessors engines read a Database's settings with.
#include <ombrix/database.h>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "db/DatabaseClasses.h"
#include "db/ShutdownContext.h"

namespace {

// Nothing in this system loads plug-ins of the older code-fragment format.
constexpr uint8_t gLoading68kPlugin = 0;

// Takes a reference for the caller, so the string an accessor returns stays valid if the
// Database's setting changes.
stringStorage* Held(stringStorage* s)
{
    RuntimeLockString(s);
    return s;
}

} // namespace

extern "C" {

OMBRIX_API void PluginRegisterDBEngine(OMBRdbEngineDefinition* definition)
{
    // Only the top byte is replaced; the low 24 bits stay. With the constant 0, 0x12345678 becomes
    // 0x00345678. PluginRegisterDBCursor overwrites its whole flag instead.
    if (definition) definition->runtimeFlag = (definition->runtimeFlag & 0x00FFFFFFu) | (uint32_t(gLoading68kPlugin) << 24);
}

OMBRIX_API void PluginRegisterDBCursor(OMBRdbCursorDefinition* definition)
{
    if (definition) definition->runtimeFlag = gLoading68kPlugin;
}

OMBRIX_API RuntimeObject* OMBRdbDatabaseFromDBDatabase(dbDatabase handle, OMBRdbEngineDefinition* definition)
{
    if (!handle) return nullptr;
    RuntimeObject* object = CreateInstance(DatabaseClass());
    if (object) OMBRConstructDBDatabase(object, handle, definition);
    return object;
}

OMBRIX_API void OMBRConstructDBDatabase(RuntimeObject* object, dbDatabase handle, OMBRdbEngineDefinition* definition)
{
    DatabaseObject* db = DatabaseFields(object);
    if (!db) return;
    // An object bound before is already registered, so it is taken out first and the add below
    // does not enter it twice.
    if (db->connected) removeDBShutdownContextDatabase(db);
    db->handle = handle;
    db->definition = definition;
    db->connected = 1;
    addDBShutdownContextDatabase(getDBShutdownContext(), db);
}

OMBRIX_API RuntimeObject* OMBRdbCursorFromDBCursor(dbCursor cursor, OMBRdbCursorDefinition* definition)
{
    if (!cursor) return nullptr;
    RuntimeObject* object = CreateInstance(DatabaseRecordSetClass());
    if (!object) {
        // No object will own the cursor, so it is closed here; after success the record set holds
        // it.
        if (definition && definition->close) definition->close(cursor);
        return nullptr;
    }
    DatabaseCursorObject* recordSet = CursorFields(object);
    recordSet->cursor = cursor;
    recordSet->definition = definition;
    // Cursor and definition must be set before this step, which moves to the first row. If there
    // is none, eof is set, and copying it to bof marks the set as empty at both ends; EngineValue
    // then reads nothing.
    cursorMoveNext(object);
    recordSet->bof = recordSet->eof;
    addDBShutdownContextCursor(getDBShutdownContext(), recordSet);
    return object;
}

OMBRIX_API void OMBRSetDBIsConnected(RuntimeObject* object, bool connected)
{
    // Changes only the flag, which OMBRConstructDBDatabase tests; handle, definition and shutdown
    // context stay as they are.
    if (object) DatabaseFields(object)->connected = connected ? 1 : 0;
}

OMBRIX_API dbDatabase OMBRGetDBFromOMBRdbDatabase(RuntimeObject* object)
{
    // The raw handle is lent: the object goes on holding it.
    return object ? DatabaseFields(object)->handle : nullptr;
}

OMBRIX_API dbCursor OMBRGetCursorFromOMBRdbCursor(RuntimeObject* object)
{
    return object ? CursorFields(object)->cursor : nullptr;
}

OMBRIX_API stringStorage* OMBRGetDBHost(RuntimeObject* object)
{
    return object ? Held(DatabaseFields(object)->Host) : nullptr;
}

OMBRIX_API stringStorage* OMBRGetDBDatabaseName(RuntimeObject* object)
{
    return object ? Held(DatabaseFields(object)->DatabaseName) : nullptr;
}

OMBRIX_API stringStorage* OMBRGetDBPassword(RuntimeObject* object)
{
    return object ? Held(DatabaseFields(object)->Password) : nullptr;
}

OMBRIX_API stringStorage* OMBRGetDBUserName(RuntimeObject* object)
{
    return object ? Held(DatabaseFields(object)->UserName) : nullptr;
}

} // extern "C"
