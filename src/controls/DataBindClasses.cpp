/*
 * Describes the data-binding interfaces and the four binder classes as static tables of rows, and
 * turns a table into an ObjectDefinition the first time its function is called. Later calls return
 * the same object, so these functions can freely call one another to fill interface lists and
 * parameter types. Types that a static initialiser cannot name are written into the rows
 * afterwards by prepare callbacks, which is why the tables are not const. Control ends in
 * CreateDataBindClasses, which walks the order table, builds whatever is not yet built and hands
 * each definition to addIntrinsicClass.
 */
#include "controls/DataBindClasses.h"

#include <ombrix/databinding.h>

#include "app/AppClasses.h"
#include "controls/Binders.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/IntrinsicClasses.h"

namespace {

// Methods of an interface carry this flag, but listDataReload, bind and
// dataAvailable.
constexpr uint32_t kInterfaceMethod = 0x4;

// ---- Parameter rows. Those typed by an interface get their type in the
// interface's prepare step, since a static table cannot name it.

ParamRow sStrParams[] = {{.name = "Str", .parameterType = &stringType}};
ParamRow sValueParams[] = {{.name = "value", .parameterType = &booleanType}};
// Shared by GetRow, listDataInsertedRow, listDataRemovedRow and getIndString, so an edit here
// changes four signatures at once.
ParamRow sRowParams[] = {{.name = "v", .parameterType = &integerType}};
ParamRow sPartParams[] = {{.name = "v", .parameterType = &stringType}};
// The type stays unset until the prepare step of ListInterfaceClass stores ListDataProviderClass()
// here.
ParamRow sListDataParams[] = {{.name = "data"}};
// The three receiver tables look alike but must stay separate arrays: each is given a different
// interface type by its own notifier's prepare step, and a shared row would keep only the last one
// written.
ParamRow sDataReceiverParams[] = {{.name = "receiver"}};
ParamRow sSelectionReceiverParams[] = {{.name = "receiver"}};
ParamRow sListReceiverParams[] = {{.name = "receiver"}};
// bind(source As Object, dest): the destination has no declared type.
ParamRow sBindParams[] = {{.name = "source"}, {.name = "dest"}};

// ---- The interfaces' methods

MethodRow sStringProviderMethods[] = {
    {.name = "getString", .returnType = &stringType, .flags = kInterfaceMethod},
};
MethodRow sBooleanProviderMethods[] = {
    {.name = "getBoolean", .returnType = &booleanType, .flags = kInterfaceMethod},
    {.name = "setBoolean", OX_PARAMS(sValueParams), .flags = kInterfaceMethod},
};
MethodRow sStringInterfaceMethods[] = {
    {.name = "setString", OX_PARAMS(sStrParams), .flags = kInterfaceMethod},
};
MethodRow sListInterfaceMethods[] = {
    {.name = "BindList", OX_PARAMS(sListDataParams), .flags = kInterfaceMethod},
};
MethodRow sDataAvailableMethods[] = {
    {.name = "dataAvailable", .returnType = &booleanType, .flags = 0},
};
MethodRow sDataNotifierMethods[] = {
    {.name = "addDataNotificationReceiver", OX_PARAMS(sDataReceiverParams), .flags = kInterfaceMethod},
    {.name = "removeDataNotificationReceiver", OX_PARAMS(sDataReceiverParams), .flags = kInterfaceMethod},
};
MethodRow sDataReceiverMethods[] = {
    {.name = "dataChanged", .flags = kInterfaceMethod},
};
MethodRow sSelectionNotifierMethods[] = {
    {.name = "addListSelectionNotificationReceiver", OX_PARAMS(sSelectionReceiverParams), .flags = kInterfaceMethod},
    {.name = "removeListSelectionNotificationReceiver", OX_PARAMS(sSelectionReceiverParams),
     .flags = kInterfaceMethod},
};
MethodRow sSelectionReceiverMethods[] = {
    {.name = "selectionChanging", .flags = kInterfaceMethod},
    {.name = "selectionChanged", .flags = kInterfaceMethod},
};
MethodRow sListDataProviderMethods[] = {
    {.name = "GetCount", .returnType = &integerType, .flags = kInterfaceMethod},
    {.name = "GetRow", OX_PARAMS(sRowParams), .flags = kInterfaceMethod},
};
MethodRow sListDataNotifierMethods[] = {
    {.name = "addListDataNotificationReceiver", OX_PARAMS(sListReceiverParams), .flags = kInterfaceMethod},
    {.name = "removeListDataNotificationReceiver", OX_PARAMS(sListReceiverParams), .flags = kInterfaceMethod},
};
MethodRow sListDataReceiverMethods[] = {
    {.name = "listDataInsertedRow", OX_PARAMS(sRowParams), .flags = kInterfaceMethod},
    {.name = "listDataRemovedRow", OX_PARAMS(sRowParams), .flags = kInterfaceMethod},
    {.name = "listDataReload", .flags = 0},
};
MethodRow sTupleMethods[] = {
    {.name = "FieldCount", .returnType = &integerType, .flags = kInterfaceMethod},
    {.name = "getIndString", .returnType = &stringType, OX_PARAMS(sRowParams), .flags = kInterfaceMethod},
};
MethodRow sBindingInterfaceMethods[] = {
    {.name = "bind", OX_PARAMS(sBindParams), .flags = 0},
};
// The null return type is a placeholder; the prepare step in BindingPartInterfaceClass replaces it
// with ObjectClass(). Here the method row itself is patched, not a parameter row.
MethodRow sBindingPartMethods[] = {
    {.name = "getBoundPart", .returnType = nullptr, OX_PARAMS(sPartParams), .flags = kInterfaceMethod},
};

// ---- The binder classes' methods

MethodRow sEnablingBinderMethods[] = {
    {.name = "bind", OX_PARAMS(sBindParams), .method = OX_IMPL(enablingBinderBind)},
    {.name = "DataChanged", .method = OX_IMPL(enablingBinderReload)},
};
// Has no DataChanged row, in step with ActionBinderClass, which lists bindingInterface alone.
MethodRow sActionBinderMethods[] = {
    {.name = "bind", OX_PARAMS(sBindParams), .method = OX_IMPL(actionBinderBind)},
};
// Unlike the interface rows, these carry an implementation. DataChanged is the name
// DataNotifierHandler calls on its receivers, so a string binder registered there ends up in
// stringBinderReload.
MethodRow sStringBinderMethods[] = {
    {.name = "bind", OX_PARAMS(sBindParams), .method = OX_IMPL(stringBinderBind)},
    {.name = "DataChanged", .method = OX_IMPL(stringBinderReload)},
};
MethodRow sListBinderMethods[] = {
    {.name = "bind", OX_PARAMS(sBindParams), .method = OX_IMPL(listBinderBind)},
};

// Builds an interface definition on the first call and afterwards only returns its address. The
// span is a view of the caller's rows, so methods has to be one of the static tables above, never
// a temporary.
ObjectDefinition* DefineInterface(ObjectDefinition& defn, const char* name, std::span<MethodRow> methods,
                                  void (*prepare)() = nullptr)
{
    // Without this test each call would run DefineClass again on the same object.
    // DataNotificationReceiverClass, for example, is called from the order table and again for the
    // interface lists of two binders; only the first call defines it.
    if (!defn.IsDefined())
        DefineClass(defn,
                    {.name = name, .methods = methods, .prepare = prepare, .isInterface = true, .consoleSafe = true});
    return &defn;
}

// Types the source entry only and leaves dest undeclared. bindingInterface and the four binders
// share sBindParams and each name this function as their prepare step; a repeated run just stores
// ObjectClass() in the same place again.
void PrepareBindParams() { sBindParams[0].parameterType = ObjectClass(); }

} // namespace

ObjectDefinition* StringProviderClass()
{
    // Each function needs a static of its own: it keeps the returned pointer valid after the call,
    // and its defined state is what tells a first call from a later one.
    static ObjectDefinition sDefinition;
    return DefineInterface(sDefinition, "StringProvider", sStringProviderMethods);
}

ObjectDefinition* BooleanProviderClass()
{
    static ObjectDefinition sDefinition;
    // No prepare step is needed, because the rows name only intrinsic types whose addresses the
    // static table can take.
    return DefineInterface(sDefinition, "BooleanProvider", sBooleanProviderMethods);
}

ObjectDefinition* StringInterfaceClass()
{
    static ObjectDefinition sDefinition;
    return DefineInterface(sDefinition, "StringInterface", sStringInterfaceMethods);
}

// Stands fourth in the registration order while listDataProvider stands tenth. The lambda fetches
// the type by calling its function, which defines it if that has not happened yet, so the order of
// the two does not matter.
ObjectDefinition* ListInterfaceClass()
{
    static ObjectDefinition sDefinition;
    return DefineInterface(sDefinition, "ListInterface", sListInterfaceMethods,
                           [] { sListDataParams[0].parameterType = ListDataProviderClass(); });
}

ObjectDefinition* DataAvailableProviderClass()
{
    static ObjectDefinition sDefinition;
    return DefineInterface(sDefinition, "DataAvailableProvider", sDataAvailableMethods);
}

ObjectDefinition* DataNotifierClass()
{
    static ObjectDefinition sDefinition;
    // One assignment types both the add and the remove method, since their rows point to the same
    // sDataReceiverParams. The lambda captures nothing, as it must to convert to the plain
    // function pointer that prepare is.
    return DefineInterface(sDefinition, "dataNotifier", sDataNotifierMethods,
                           [] { sDataReceiverParams[0].parameterType = DataNotificationReceiverClass(); });
}

ObjectDefinition* DataNotificationReceiverClass()
{
    static ObjectDefinition sDefinition;
    return DefineInterface(sDefinition, "dataNotificationReceiver", sDataReceiverMethods);
}

ObjectDefinition* ListSelectionNotifierClass()
{
    static ObjectDefinition sDefinition;
    return DefineInterface(sDefinition, "listSelectionNotifier", sSelectionNotifierMethods, [] {
        // Reaches the receiver interface through its function, although that interface comes one
        // place later in the registration order.
        sSelectionReceiverParams[0].parameterType = ListSelectionNotificationReceiverClass();
    });
}

ObjectDefinition* ListSelectionNotificationReceiverClass()
{
    static ObjectDefinition sDefinition;
    return DefineInterface(sDefinition, "listSelectionNotificationReceiver", sSelectionReceiverMethods);
}

ObjectDefinition* ListDataProviderClass()
{
    static ObjectDefinition sDefinition;
    return DefineInterface(sDefinition, "listDataProvider", sListDataProviderMethods);
}

ObjectDefinition* ListDataNotifierClass()
{
    static ObjectDefinition sDefinition;
    return DefineInterface(sDefinition, "listDataNotifier", sListDataNotifierMethods, [] {
        // Writes to sListReceiverParams, not to the similar rows of the other two notifiers;
        // mixing them up would give the wrong receiver type to both methods here.
        sListReceiverParams[0].parameterType = ListDataNotificationReceiverClass();
    });
}

ObjectDefinition* ListDataNotificationReceiverClass()
{
    static ObjectDefinition sDefinition;
    return DefineInterface(sDefinition, "listDataNotificationReceiver", sListDataReceiverMethods);
}

ObjectDefinition* TupleInterfaceClass()
{
    static ObjectDefinition sDefinition;
    return DefineInterface(sDefinition, "tupleInterface", sTupleMethods);
}

ObjectDefinition* BindingInterfaceClass()
{
    static ObjectDefinition sDefinition;
    // Passes the named function where other interfaces use a lambda, because the binder classes
    // need the very same step.
    return DefineInterface(sDefinition, "bindingInterface", sBindingInterfaceMethods, &PrepareBindParams);
}

ObjectDefinition* EnablingBinderClass()
{
    static ObjectDefinition sDefinition;
    // The guard is written out because DefineInterface marks its result as an interface and takes
    // no object size, finalizer or interface list. The two interface functions in the list run
    // before DefineClass is entered, so both definitions are built by then.
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {.name = "enablingBinder",
                                  .objectSize = sizeof(BinderObject),
                                  .finalizer = OX_IMPL(binderDestructor),
                                  .methods = sEnablingBinderMethods,
                                  .interfaces = {DataNotificationReceiverClass(), BindingInterfaceClass()},
                                  .prepare = &PrepareBindParams,
                                  .consoleSafe = true});
    return &sDefinition;
}

ObjectDefinition* ActionBinderClass()
{
    static ObjectDefinition sDefinition;
    // Instances have the size of BinderObject, as in the other three binders, so the bind
    // implementations can share one layout.
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {.name = "actionBinder",
                                  .objectSize = sizeof(BinderObject),
                                  .methods = sActionBinderMethods,
                                  .interfaces = {BindingInterfaceClass()},
                                  .prepare = &PrepareBindParams,
                                  .consoleSafe = true});
    return &sDefinition;
}

ObjectDefinition* StringBinderClass()
{
    static ObjectDefinition sDefinition;
    // Implements the same two interfaces as enablingBinder, so the method table has to offer both
    // bind and DataChanged.
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {.name = "stringBinder",
                                  .objectSize = sizeof(BinderObject),
                                  .finalizer = OX_IMPL(binderDestructor),
                                  .methods = sStringBinderMethods,
                                  .interfaces = {BindingInterfaceClass(), DataNotificationReceiverClass()},
                                  .prepare = &PrepareBindParams,
                                  .consoleSafe = true});
    return &sDefinition;
}

ObjectDefinition* ListBinderClass()
{
    static ObjectDefinition sDefinition;
    // Takes part in binding through bind alone; it is not a dataNotificationReceiver.
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {.name = "listBinder",
                                  .objectSize = sizeof(BinderObject),
                                  .methods = sListBinderMethods,
                                  .interfaces = {BindingInterfaceClass()},
                                  .prepare = &PrepareBindParams,
                                  .consoleSafe = true});
    return &sDefinition;
}

ObjectDefinition* BindingPartInterfaceClass()
{
    static ObjectDefinition sDefinition;
    // The lambda changes the return type of row 0, so getBoundPart must stay the first row of its
    // table.
    return DefineInterface(sDefinition, "bindingPartInterface", sBindingPartMethods,
                           [] { sBindingPartMethods[0].returnType = ObjectClass(); });
}

// Hands out the functions, not their results, so that reading the order builds no definition.
std::span<ObjectDefinition* (*const)()> DataBindClassOrder()
{
    // Static because the returned span only points into the array; a local array would be gone on
    // return. A new class has to be added here as well, or CreateDataBindClasses never registers
    // it.
    static ObjectDefinition* (*const kOrder[])() = {
        StringProviderClass,
        BooleanProviderClass,
        StringInterfaceClass,
        ListInterfaceClass,
        DataAvailableProviderClass,
        DataNotifierClass,
        DataNotificationReceiverClass,
        ListSelectionNotifierClass,
        ListSelectionNotificationReceiverClass,
        ListDataProviderClass,
        ListDataNotifierClass,
        ListDataNotificationReceiverClass,
        TupleInterfaceClass,
        ActionSourceClass,
        ActionNotificationReceiverClass,
        BindingInterfaceClass,
        EnablingBinderClass,
        ActionBinderClass,
        StringBinderClass,
        ListBinderClass,
        BindingPartInterfaceClass,
    };
    return kOrder;
}

void CreateDataBindClasses()
{
    // Calling the function builds the definition if an earlier interface list or prepare step has
    // not done so. Being built is not being registered: that happens here, and a second run would
    // hand over the same definitions again.
    for (ObjectDefinition* (*definition)() : DataBindClassOrder()) addIntrinsicClass(definition());
}
