#include "controls/DataBindClasses.h"

#include "app/AppClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/IntrinsicClasses.h"

namespace {

// Methods of an interface carry this flag, but listDataReload.
constexpr uint32_t kInterfaceMethod = 0x4;

ParamRow sStrParams[] = {{.name = "Str", .parameterType = &stringType}};
ParamRow sRowParams[] = {{.name = "v", .parameterType = &integerType}};
ParamRow sListReceiverParams[] = {{.name = "receiver"}};

MethodRow sStringProviderMethods[] = {
    {.name = "getString", .returnType = &stringType, .flags = kInterfaceMethod},
};
MethodRow sStringInterfaceMethods[] = {
    {.name = "setString", OX_PARAMS(sStrParams), .flags = kInterfaceMethod},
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

ObjectDefinition* DefineInterface(ObjectDefinition& defn, const char* name, std::span<MethodRow> methods,
                                  void (*prepare)() = nullptr)
{
    if (!defn.IsDefined())
        DefineClass(defn, {.name = name, .methods = methods, .prepare = prepare, .isInterface = true, .consoleSafe = true});
    return &defn;
}

} // namespace

ObjectDefinition* StringProviderClass()
{
    static ObjectDefinition sDefinition;
    return DefineInterface(sDefinition, "StringProvider", sStringProviderMethods);
}

ObjectDefinition* StringInterfaceClass()
{
    static ObjectDefinition sDefinition;
    return DefineInterface(sDefinition, "StringInterface", sStringInterfaceMethods);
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

void CreateDataBindClasses()
{
    for (ObjectDefinition* defn : {StringProviderClass(), StringInterfaceClass(), ListDataProviderClass(),
                                   ListDataNotifierClass(), ListDataNotificationReceiverClass(), TupleInterfaceClass(),
                                   ActionSourceClass(), ActionNotificationReceiverClass()})
        addIntrinsicClass(defn);
}
