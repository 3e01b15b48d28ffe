// The built-in SELECT engine: answers Database.SQLSelect for an engine that
// offers table cursors (openTableCursor, fieldSchema) but no select of its
// own. Failures go on the Database with the codes 200-206.
#pragma once

#include <ombrix/database.h>

// A RecordSet (one reference) for the statement, nil on failure.
RuntimeObject* SelectEngineRun(DatabaseObject* db, stringStorage* statement);
