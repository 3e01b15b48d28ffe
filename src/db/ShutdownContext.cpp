/*
 * Keeps linked lists of open Databases and RecordSets per context, and chains the contexts
 * together so that an object can be found without knowing which one lists it. cursorClose unlinks
 * its own RecordSet through the removal function here, so the loops that close objects have their
 * list changed under them and are written for that. The nodes are owned here, the objects are not.
 */
#include "db/ShutdownContext.h"

namespace {

dbShutdownContext* gMainShutdownContext = nullptr;
dbShutdownContext* gContextList = nullptr;

using Node = dbShutdownContext::Node;

void Prepend(Node*& list, RuntimeObject* object) { list = new Node{list, object}; }

bool Unlink(Node*& list, RuntimeObject* object)
{
    // The walk holds the address of the link and not the node, so the head and a middle node are
    // removed in the same way.
    for (Node** link = &list; *link; link = &(*link)->next) {
        if ((*link)->object == object) {
            Node* node = *link;
            *link = node->next;
            delete node;
            return true;
        }
    }
    return false;
}

} // namespace

dbShutdownContext::dbShutdownContext() : runShutdownTask("dbShutdownContext")
{
    nextContext = gContextList;
    gContextList = this;
}

dbShutdownContext::~dbShutdownContext()
{
    // Runs while this context is still chained, so that the removals made by each close can find
    // its lists.
    closeDBShutdownContextConnections(this);
    // A later getDBShutdownContext then makes a new context and does not return the deleted one.
    if (gMainShutdownContext == this) gMainShutdownContext = nullptr;
    for (dbShutdownContext** link = &gContextList; *link; link = &(*link)->nextContext) {
        if (*link == this) {
            *link = nextContext;
            break;
        }
    }
}

dbShutdownContext* getDBShutdownContext()
{
    if (!gMainShutdownContext) gMainShutdownContext = new dbShutdownContext;
    return gMainShutdownContext;
}

void addDBShutdownContextDatabase(dbShutdownContext* context, DatabaseObject* database)
{
    if (context && database) Prepend(context->databases, &database->header);
}

void addDBShutdownContextCursor(dbShutdownContext* context, DatabaseCursorObject* recordSet)
{
    if (context && recordSet) Prepend(context->cursors, &recordSet->header);
}

void removeDBShutdownContextDatabase(DatabaseObject* database)
{
    for (dbShutdownContext* context = gContextList; context; context = context->nextContext)
        if (Unlink(context->databases, &database->header)) return;
}

void removeDBShutdownContextCursor(DatabaseCursorObject* recordSet)
{
    for (dbShutdownContext* context = gContextList; context; context = context->nextContext)
        if (Unlink(context->cursors, &recordSet->header)) return;
}

void closeDBShutdownContextCursorsForDatabase(DatabaseObject* database)
{
    // Closing a RecordSet unlinks its node, so the walk starts again after each.
    for (dbShutdownContext* context = gContextList; context; context = context->nextContext) {
        bool closed = true;
        while (closed) {
            closed = false;
            for (Node* node = context->cursors; node; node = node->next) {
                auto* recordSet = reinterpret_cast<DatabaseCursorObject*>(node->object);
                // cursorClose nulls the database field even when the cursor was already gone, so a
                // node that stays listed no longer matches and the loop ends.
                if (recordSet->database == database) {
                    cursorClose(node->object);
                    closed = true;
                    break;
                }
            }
        }
    }
}

void closeDBShutdownContextConnections(dbShutdownContext* context)
{
    // Each close unlinks the node at the head; a node that stays (an object
    // that was already closed) is unlinked here.
    while (Node* node = context->cursors) {
        cursorClose(node->object);
        // Without this, an already closed RecordSet would stay at the head and the loop would not
        // end.
        if (context->cursors == node) Unlink(context->cursors, node->object);
    }
    // Databases come second because each open RecordSet holds a reference to its Database until
    // cursorClose releases it.
    while (Node* node = context->databases) {
        databaseClose(node->object);
        if (context->databases == node) Unlink(context->databases, node->object);
    }
}
