// The SQLite engine packaged as a plug-in: the engine's sources as they are,
// and this entry, which binds the few library calls the engine makes
// through the resolver (a plug-in links nothing of the library) and files
// the data source "SQLite" with its engine and cursor definitions.
#include <ombrix/database.h>
#include <ombrix/plugin.h>
#include <ombrix/strings.h>

#include "SqliteEngine.h"

namespace {

struct LibraryCalls {
    decltype(&PluginRegisterDBEngine) registerEngine;
    decltype(&PluginRegisterDBCursor) registerCursor;
    decltype(&OMBRdbDatabaseFromDBDatabase) databaseFromEngine;
    decltype(&OMBRdbCursorFromDBCursor) recordSetFromCursor;
    decltype(&RuntimeGetStructureContents) structureContents;
    decltype(&RuntimeUnlockString) unlockString;
    decltype(&::RegisterDataSource) registerDataSource;
} L;

} // namespace

// The library functions the engine's sources call, each passed on to the
// function the resolver gave for its name.
extern "C" {
void PluginRegisterDBEngine(OMBRdbEngineDefinition* definition) { L.registerEngine(definition); }
void PluginRegisterDBCursor(OMBRdbCursorDefinition* definition) { L.registerCursor(definition); }
RuntimeObject* OMBRdbDatabaseFromDBDatabase(dbDatabase handle, OMBRdbEngineDefinition* definition)
{
    return L.databaseFromEngine(handle, definition);
}
RuntimeObject* OMBRdbCursorFromDBCursor(dbCursor cursor, OMBRdbCursorDefinition* definition)
{
    return L.recordSetFromCursor(cursor, definition);
}
stringStorage* RuntimeGetStructureContents(const void* pointer, long size) { return L.structureContents(pointer, size); }
void RuntimeUnlockString(stringStorage* s) { L.unlockString(s); }
void RegisterDataSource(stringStorage* name, OMBRDataSourceConnect connect) { L.registerDataSource(name, connect); }
}

extern "C" void OMBRPluginMain(OMBRresolver resolver)
{
    L.registerEngine = OMBR_RESOLVE(resolver, PluginRegisterDBEngine);
    L.registerCursor = OMBR_RESOLVE(resolver, PluginRegisterDBCursor);
    L.databaseFromEngine = OMBR_RESOLVE(resolver, OMBRdbDatabaseFromDBDatabase);
    L.recordSetFromCursor = OMBR_RESOLVE(resolver, OMBRdbCursorFromDBCursor);
    L.structureContents = OMBR_RESOLVE(resolver, RuntimeGetStructureContents);
    L.unlockString = OMBR_RESOLVE(resolver, RuntimeUnlockString);
    L.registerDataSource = OMBR_RESOLVE(resolver, RegisterDataSource);
    // A library without one of them gets no engine.
    if (!L.registerEngine || !L.registerCursor || !L.databaseFromEngine || !L.recordSetFromCursor ||
        !L.structureContents || !L.unlockString || !L.registerDataSource)
        return;
    SqliteEngineDefinition(0);
    SqliteCursorDefinition();
    SqliteEngineRegisterDataSource();
}
