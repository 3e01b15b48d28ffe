// The database shut-down context: every open Database and RecordSet is
// listed, so that what is still open when the application quits is closed,
// the RecordSets first. The lists hold no references.
#pragma once

#include <ombrix/database.h>

#include "app/ShutdownTask.h"

class dbShutdownContext final : public runShutdownTask {
public:
    dbShutdownContext();
    // Closes every listed RecordSet, then every listed Database.
    ~dbShutdownContext() override;

    struct Node {
        Node* next;
        RuntimeObject* object;
    };
    dbShutdownContext* nextContext = nullptr;
    Node* databases = nullptr;
    Node* cursors = nullptr;
};

// The main context, made on first use.
dbShutdownContext* getDBShutdownContext();
void addDBShutdownContextDatabase(dbShutdownContext* context, DatabaseObject* database);
void addDBShutdownContextCursor(dbShutdownContext* context, DatabaseCursorObject* recordSet);
// Unlink the first node that holds the object, searching every context.
void removeDBShutdownContextDatabase(DatabaseObject* database);
void removeDBShutdownContextCursor(DatabaseCursorObject* recordSet);
// Closes every listed RecordSet whose owning Database is this one.
void closeDBShutdownContextCursorsForDatabase(DatabaseObject* database);
// Closes every RecordSet, then every Database, listed in the context.
void closeDBShutdownContextConnections(dbShutdownContext* context);
