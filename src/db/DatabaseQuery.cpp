// DatabaseQuery runs its statement lazily: on RunQuery, PerformAction,
// setString or the first GetCount. Each run replaces the stored result.
#include "db/DatabaseQuery.h"

#include <ombrix/database.h>
#include <ombrix/exceptions.h>

#include <string>

#include "app/NotifierHandler.h"
#include "core/WhileHolding.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "db/DatabaseClasses.h"
#include "db/SqlText.h"

namespace {

DatabaseQueryObject* Fields(RuntimeObject* object) { return reinterpret_cast<DatabaseQueryObject*>(object); }

ListDataNotifierHandler* Receivers(DatabaseQueryObject* query)
{
    return static_cast<ListDataNotifierHandler*>(query->receivers);
}

std::string Utf8(stringStorage* storage)
{
    std::string out;
    AppendSqlText(out, string(storage));
    return out;
}

// The result of the statement as it stands, or nil. A statement whose
// parameter cannot be carried is not sent: the error goes on the Database.
RuntimeObject* RunStatement(DatabaseQueryObject* query)
{
    auto* database = DatabaseFields(query->database);
    const string parameter(query->parameter);
    std::string statement;
    // The parameter is tested before substitution, and either failure ends here. The caller then
    // stores a nil result, so the query counts zero rows and the reason is found on the Database.
    if (!IsSendableValue(parameter) ||
        !SubstituteQueryParameter(Utf8(query->sqlQuery), Utf8(query->parameter), statement)) {
        SetDatabaseError(database, kUnsendableTextError, string(kUnsendableTextMessage));
        return nullptr;
    }
    string sql = SqlStatement(statement);
    RuntimeObject* recordSet = databaseSQLSelect(query->database, sql.Storage());
    if (!recordSet) return nullptr;
    RuntimeObject* cursor = nullptr;
    // The record set is owned just for as long as it takes to build the cursor over it; the cursor
    // is what the query keeps.
    WhileOwning(recordSet, [&] {
        cursor = CreateInstance(ScrollableCursorClass());
        scrollableCursorConstructor(cursor, recordSet);
    });
    return cursor;
}

// A query lacking its Database or its statement is not an error: a run then leaves a nil result
// but still notifies.
bool CanRun(DatabaseQueryObject* query) { return query->database && query->sqlQuery; }

} // namespace


extern "C" {

OMBRIX_API void databaseQueryDestructor(RuntimeObject* object)
{
    DatabaseQueryObject* query = Fields(object);
    // Releasing objects can run code that raises. Such a raise is held back until the remaining
    // members are released, and resumed at the end, so one failure does not leak the rest.
    DeferredRaise deferred;
    for (RuntimeObject** held : {&query->database, &query->result}) {
        RuntimeObject* released = *held;
        *held = nullptr;
        if (released) ReleaseKeepingRaise(released, deferred);
    }
    RuntimeUnlockString(query->sqlQuery);
    query->sqlQuery = nullptr;
    RuntimeUnlockString(query->parameter);
    query->parameter = nullptr;
    if (ListDataNotifierHandler* receivers = Receivers(query)) {
        // The handler is detached first, for Clear may call out; it is deleted whether or not
        // Clear raises.
        query->receivers = nullptr;
        try {
            receivers->Clear();
        } catch (...) {
            deferred.Catch();
        }
        delete receivers;
    }
    deferred.Resume();
}

OMBRIX_API void databaseQueryRunQuery(RuntimeObject* object)
{
    if (!object) return RaiseNilObjectException();
    // Receivers and the QueryComplete event run program code that may drop the last outside
    // reference, so the query is held for the whole run.
    WhileHolding(object, [object] {
        DatabaseQueryObject* query = Fields(object);
        // Set before anything can raise: a failed run also counts as run, and GetCount will not
        // repeat it.
        query->hasRun = 1;
        if (RuntimeObject* previous = query->result) {
            // The old result goes before the new statement is sent. Code that asks for a row
            // during the run gets nil and not a stale row.
            query->result = nullptr;
            RuntimeUnlockObject(previous);
        }
        if (CanRun(query)) {
            RuntimeObject* result = RunStatement(query);
            // A run started meanwhile (by a receiver or the Database) left
            // its own result; this one replaces it.
            if (RuntimeObject* other = query->result) {
                query->result = nullptr;
                RuntimeUnlockObject(other);
            }
            query->result = result;
        }
        // A run started by GetCount sends no DataReload, since a receiver answering it would ask
        // for the count again in the middle of that call. The QueryComplete event below is raised
        // in both cases.
        if (query->countNesting == 0)
            if (ListDataNotifierHandler* receivers = Receivers(query)) receivers->DataReload();
        if (RuntimeCode complete = FindObjectCode(object, DatabaseQueryCompleteHook()))
            reinterpret_cast<void (*)(RuntimeObject*)>(complete)(object);
    });
}

OMBRIX_API int32_t databaseQueryGetCount(RuntimeObject* object)
{
    if (!object) {
        RaiseNilObjectException();
        return 0;
    }
    DatabaseQueryObject* query = Fields(object);
    if (!query->hasRun) {
        ++query->countNesting;
        // Marked even if the query cannot run yet. Asked without a Database, it answers 0, and
        // goes on doing so after one is assigned until RunQuery, PerformAction or setString is
        // called.
        query->hasRun = 1;
        DeferredRaise deferred;
        try {
            if (CanRun(query)) databaseQueryRunQuery(object);
        } catch (...) {
            deferred.Catch();
        }
        // This must be reached after a raise too, hence the catch above; a count left above 0
        // would silence DataReload for good.
        --query->countNesting;
        deferred.Resume();
    }
    return query->result ? scrollableCursorGetCount(query->result) : 0;
}

OMBRIX_API RuntimeObject* databaseQueryGetRow(RuntimeObject* object, int32_t v)
{
    if (!object) {
        RaiseNilObjectException();
        return nullptr;
    }
    // Fetching a row never starts the query: before a run the answer is nil, so lists have to ask
    // GetCount first.
    RuntimeObject* result = Fields(object)->result;
    return result ? scrollableCursorGetRow(result, v) : nullptr;
}

OMBRIX_API void databaseQueryAddLDNR(RuntimeObject* object, RuntimeObject* receiver)
{
    if (!object) return RaiseNilObjectException();
    DatabaseQueryObject* query = Fields(object);
    if (!receiver) return;
    // The handler is made for the first receiver, so the other methods must allow for its absence.
    if (!query->receivers) query->receivers = new ListDataNotifierHandler;
    Receivers(query)->AddHandler(receiver);
}

OMBRIX_API void databaseQueryRemoveLDNR(RuntimeObject* object, RuntimeObject* receiver)
{
    if (!object) return RaiseNilObjectException();
    if (ListDataNotifierHandler* receivers = Receivers(Fields(object))) receivers->RemoveHandler(receiver);
}

OMBRIX_API void databaseQuerySetParameter(RuntimeObject* object, stringStorage* text)
{
    if (!object) return RaiseNilObjectException();
    DatabaseQueryObject* query = Fields(object);
    // Locking first keeps the text alive when the same storage is set again.
    RuntimeLockString(text);
    RuntimeUnlockString(query->parameter);
    query->parameter = text;
    databaseQueryRunQuery(object);
}

} // extern "C"
