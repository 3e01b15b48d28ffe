// The class "DatabaseQuery": no superclass of its own, registered with the
// control classes; it implements the list-data provider and notifier, the
// action receiver and the string receiver of the data-binding interfaces.
#include <ombrix/classes.h>
#include <ombrix/database.h>

#include <iterator>

#include "app/AppClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/ClassServices.h"
#include "db/DatabaseClasses.h"
#include "db/DatabaseQuery.h"

namespace {

ParamRow sRowParams[] = {{.name = "v", .parameterType = &integerType}};
// The type is filled in by ResolveQueryTypes, and the row is shared by the methods that add and
// remove a receiver.
ParamRow sReceiverParams[] = {{.name = "receiver"}};
ParamRow sStrParams[] = {{.name = "Str", .parameterType = &stringType}};

// ResolveQueryTypes sets the return type of GetRow by its position, index 1, so rows must not be
// inserted before it. RunQuery and PerformAction share one implementation: an action sent to the
// query simply runs it.
MethodRow sQueryMethods[] = {
    {.name = "GetCount", .returnType = &integerType, .method = OX_IMPL(databaseQueryGetCount)},
    {.name = "GetRow", .returnType = nullptr, OX_PARAMS(sRowParams), .method = OX_IMPL(databaseQueryGetRow)},
    {.name = "RunQuery", .method = OX_IMPL(databaseQueryRunQuery)},
    {.name = "addListDataNotificationReceiver", OX_PARAMS(sReceiverParams), .method = OX_IMPL(databaseQueryAddLDNR)},
    {.name = "removeListDataNotificationReceiver", OX_PARAMS(sReceiverParams),
     .method = OX_IMPL(databaseQueryRemoveLDNR)},
    {.name = "PerformAction", .method = OX_IMPL(databaseQueryRunQuery)},
    {.name = "setString", OX_PARAMS(sStrParams), .method = OX_IMPL(databaseQuerySetParameter)},
};

// Database must stay at index 0, where its type is filled in later. Both properties are plain
// field accesses, so assigning them neither runs the query nor discards its present result.
PropertyRow sQueryProperties[] = {
    {.name = "Database", .type = nullptr, OX_FIELD(objGetter, objSetter, DatabaseQueryObject, database)},
    {.name = "SQLQuery", .type = &stringType, OX_FIELD(stringGetter, stringSetter, DatabaseQueryObject, sqlQuery)},
};

// DatabaseQueryCompleteHook reads index 0, so QueryComplete has to remain the first event.
EventRow sQueryEvents[] = {{.name = "QueryComplete"}};

// These types come from functions called at run time, so the static tables start with nil in their
// places. The function is handed to DefineClass as its prepare step.
void ResolveQueryTypes()
{
    sQueryProperties[0].type = DatabaseClass();
    sQueryMethods[1].returnType = DefinitionOf(GetClassServices().tupleInterface);
    sReceiverParams[0].parameterType = DefinitionOf(GetClassServices().listDataNotificationReceiverInterface);
}

} // namespace

ObjectDefinition* DatabaseQueryClass()
{
    static ObjectDefinition sDefinition;
    // The definition is filled in on the first call; later calls return the same object, so its
    // address can identify the class.
    if (!sDefinition.IsDefined()) {
        DefineClass(sDefinition, {
                                     .name = "DatabaseQuery",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(DatabaseQueryObject),
                                     .finalizer = OX_IMPL(databaseQueryDestructor),
                                     .methods = sQueryMethods,
                                     .properties = sQueryProperties,
                                     .events = sQueryEvents,
                                     .prepare = ResolveQueryTypes,
                                 });
        const ClassServices& classes = GetClassServices();
        for (ClassServices::Definition entry : {classes.listDataProviderInterface, classes.listDataNotifierInterface,
                                                 classes.stringInterface})
            if (ObjectDefinition* interface = DefinitionOf(entry)) addInterface(&sDefinition, interface);
        addInterface(&sDefinition, ActionNotificationReceiverClass());
    }
    return &sDefinition;
}

const ObjectHook* DatabaseQueryCompleteHook()
{
    // The class is defined first because the event's hook belongs to that definition; read
    // earlier, the row might not have it yet.
    DatabaseQueryClass();
    return sQueryEvents[0].hook;
}
