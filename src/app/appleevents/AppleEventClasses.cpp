// The class definitions of AppleEvent, AppleEventRecord, AppleEventDescList,
// AppleEventObjectSpecifier and AppleEventTarget, and their registration.
// AppleEventTemplate is defined with its bindings.
#include <ombrix/appleevents.h>

#include <cstddef>

#include "app/appleevents/AppleEventObject.h"
#include "app/startup/ClassRows.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/IntrinsicClasses.h"

// The FolderItem class, from the files subsystem.
ObjectDefinition* FolderItemClass() __attribute__((weak));

namespace {

ParamRow sKeywordParams[] = {{.name = "Keyword", .parameterType = &stringType}};
ParamRow sTemplateParams[] = {{.name = "Template", .parameterType = nullptr}};
ParamRow sConstructorParams[] = {{.name = "eventClass", .parameterType = &stringType},
                                 {.name = "eventID", .parameterType = &stringType},
                                 {.name = "bundleID", .parameterType = &stringType}};

// A keyword parameter: the getter with its setter for assignments.
#define OX_PARAM_MEMBER(label, result, get, set) \
    {.name = label, .returnType = result, OX_PARAMS(sKeywordParams), .method = OX_IMPL(get), .setter = OX_IMPL(set)}

// The parameter rows of AppleEvent and AppleEventRecord; the three object
// types are stored by Prepare.
#define OX_PARAM_MEMBERS                                                                                         \
    OX_PARAM_MEMBER("IntegerParam", &integerType, appleEventGetIntParam, appleEventSetIntParam),                   \
        OX_PARAM_MEMBER("SingleParam", &singleType, appleEventGetSingleParam, appleEventSetSingleParam),           \
        OX_PARAM_MEMBER("DoubleParam", &doubleType, appleEventGetDoubleParam, appleEventSetDoubleParam),           \
        OX_PARAM_MEMBER("BooleanParam", &booleanType, appleEventGetBooleanParam, appleEventSetBooleanParam),       \
        OX_PARAM_MEMBER("StringParam", &stringType, appleEventGetStringParam, appleEventSetStringParam),           \
        OX_PARAM_MEMBER("MacTypeParam", &stringType, appleEventGetMacTypeParam, appleEventSetMacTypeParam),        \
        OX_PARAM_MEMBER("EnumeratedParam", &stringType, appleEventGetEnumeratedParam,                              \
                        appleEventSetEnumeratedParam),                                                             \
        OX_PARAM_MEMBER("FolderItemParam", nullptr, appleEventGetFolderItemParam, appleEventSetFolderItemParam),   \
        OX_PARAM_MEMBER("DescListParam", nullptr, appleEventGetDescListParam, appleEventSetDescParam),             \
        OX_PARAM_MEMBER("ObjectSpecifierParam", nullptr, appleEventGetDescParam, appleEventSetDescParam),          \
        OX_PARAM_MEMBER("RecordParam", nullptr, appleEventGetRecordParam, appleEventSetDescParam),                 \
        {.name = "SetNullParam", OX_PARAMS(sKeywordParams), .method = OX_IMPL(appleEventSetNullParam)},            \
        {.name = "LoadFromTemplate", OX_PARAMS(sTemplateParams), .method = OX_IMPL(appleEventLoadFromTemplate)}

constexpr size_t kFolderItemParamRow = 7;
constexpr size_t kDescListParamRow = 8;

MethodRow sAppleEventMethods[] = {
    OX_PARAM_MEMBERS,
    {.name = "Send", .returnType = &booleanType, .method = OX_IMPL(appleEventSend)},
    {.name = "Constructor", OX_PARAMS(sConstructorParams), .method = OX_IMPL(appleEventNewConstructor)},
};
MethodRow sRecordMethods[] = {OX_PARAM_MEMBERS};

#define OX_REPLY(label, valueType, get, set) {.name = label, .type = valueType, OX_GETTER(get), OX_SETTER(set)}

PropertyRow sAppleEventProperties[] = {
    OX_REPLY("ReplyString", &stringType, appleEventReplyStringGetter, appleEventReplyStringSetter),
    OX_REPLY("ReplyBoolean", &booleanType, appleEventReplyBooleanGetter, appleEventReplyBooleanSetter),
    OX_REPLY("ReplyInteger", &integerType, appleEventReplyIntegerGetter, appleEventReplyIntegerSetter),
    {.name = "ReplyEnumerated", .type = &stringType, OX_GETTER(appleEventReply4CharCodeGetter),
     OX_SETTER(appleEventReply4CharCodeSetter), .param = intptr_t(ae::typeEnumerated)},
    {.name = "ReplyMacType", .type = &stringType, OX_GETTER(appleEventReply4CharCodeGetter),
     OX_SETTER(appleEventReply4CharCodeSetter), .param = intptr_t(ae::typeType)},
    OX_REPLY("ReplySingle", &singleType, appleEventReplySingleGetter, appleEventReplySingleSetter),
    OX_REPLY("ReplyDouble", &doubleType, appleEventReplyDoubleGetter, appleEventReplyDoubleSetter),
    OX_REPLY("ReplyFolderItem", nullptr, appleEventReplyFolderItemGetter, appleEventReplyFolderItemSetter),
    OX_REPLY("ReplyObjectSpecifier", nullptr, appleEventReplyObjSpecGetter, appleEventReplyObjSpecSetter),
    OX_REPLY("ReplyDescList", nullptr, appleEventReplyDescListGetter, appleEventReplyObjSpecSetter),
    OX_REPLY("ReplyRecord", nullptr, appleEventReplyRecordGetter, appleEventReplyObjSpecSetter),
    {.name = "Timeout", .type = &integerType, OX_FIELD(intGetter, intSetter, AppleEventObject, Timeout)},
    // The addresses of the descriptors, pointer-sized.
    {.name = "Ptr", .type = &externalPtrType, OX_GETTER(appleEventPtrGetter), .param = 0},
    {.name = "ReplyPtr", .type = &externalPtrType, OX_GETTER(appleEventPtrGetter), .param = 1},
};
constexpr size_t kReplyFolderItemRow = 7;
constexpr size_t kReplyObjectSpecifierRow = 8;

ParamRow sIndexParams[] = {{.name = "Index", .parameterType = &integerType}};
ParamRow sAppendIntegerParams[] = {{.name = "Value", .parameterType = &integerType}};
ParamRow sAppendStringParams[] = {{.name = "Value", .parameterType = &stringType}};
ParamRow sAppendFolderItemParams[] = {{.name = "Value", .parameterType = nullptr}};
ParamRow sAppendBooleanParams[] = {{.name = "b", .parameterType = &booleanType}};
ParamRow sAppendRecordParams[] = {{.name = "Value", .parameterType = nullptr}};
ParamRow sAppendDescListParams[] = {{.name = "Value", .parameterType = nullptr}};
ParamRow sAppendObjectSpecifierParams[] = {{.name = "Value", .parameterType = nullptr}};

#define OX_ITEM(label, result, get) \
    {.name = label, .returnType = result, OX_PARAMS(sIndexParams), .method = OX_IMPL(get)}

MethodRow sDescListMethods[] = {
    OX_ITEM("IntegerItem", &integerType, appleEventDescListGetIntItem),
    OX_ITEM("StringItem", &stringType, appleEventDescListGetStrItem),
    OX_ITEM("FolderItemItem", nullptr, appleEventDescListGetFolderItemItem),
    OX_ITEM("RecordItem", nullptr, appleEventDescListGetRecordItem),
    OX_ITEM("BooleanItem", &booleanType, appleEventDescListGetBooleanItem),
    OX_ITEM("DescListItem", nullptr, appleEventDescListGetDescListItem),
    OX_ITEM("ObjectSpecifierItem", nullptr, appleEventDescListGetObjSpecItem),
    {.name = "AppendInteger", OX_PARAMS(sAppendIntegerParams), .method = OX_IMPL(appleEventDescListAppendInteger)},
    {.name = "AppendString", OX_PARAMS(sAppendStringParams), .method = OX_IMPL(appleEventDescListAppendString)},
    {.name = "AppendFolderItem", OX_PARAMS(sAppendFolderItemParams),
     .method = OX_IMPL(appleEventDescListAppendFolderItem)},
    {.name = "AppendRecord", OX_PARAMS(sAppendRecordParams), .method = OX_IMPL(appleEventDescListAppendRecord)},
    {.name = "AppendBoolean", OX_PARAMS(sAppendBooleanParams), .method = OX_IMPL(appleEventDescListAppendBoolean)},
    {.name = "AppendDescList", OX_PARAMS(sAppendDescListParams), .method = OX_IMPL(appleEventDescListAppendRecord)},
    {.name = "AppendObjectSpecifier", OX_PARAMS(sAppendObjectSpecifierParams),
     .method = OX_IMPL(appleEventDescListAppendRecord)},
};

PropertyRow sDescListProperties[] = {
    {.name = "Count", .type = &integerType, OX_GETTER(appleEventDescListCount)},
};

PropertyRow sTargetProperties[] = {
    {.name = "Remote", .type = &booleanType, OX_GETTER(aeTargetRemoteGetter)},
    {.name = "Name", .type = &stringType, OX_GETTER(aeTargetNameGetter)},
    {.name = "Zone", .type = &stringType, OX_GETTER(aeTargetZoneGetter)},
    {.name = "Computer", .type = &stringType, OX_GETTER(aeTargetComputerGetter)},
    {.name = "PortType", .type = &stringType, OX_GETTER(aeTargetPortTypeGetter)},
};

// The object types of the keyword parameters, replies and items.
const PropertyType* FolderItemType() { return ClassTypeOr(FolderItemClass); }

void StoreParamTypes(MethodRow* rows)
{
    rows[kFolderItemParamRow].returnType = FolderItemType();
    rows[kDescListParamRow].returnType = AppleEventDescListClass();
    rows[kDescListParamRow + 1].returnType = AppleEventObjectSpecifierClass();
    rows[kDescListParamRow + 2].returnType = AppleEventRecordClass();
    sTemplateParams[0].parameterType = AppleEventTemplateClass();
}

void PrepareAppleEvent()
{
    StoreParamTypes(sAppleEventMethods);
    sAppleEventProperties[kReplyFolderItemRow].type = FolderItemType();
    sAppleEventProperties[kReplyObjectSpecifierRow].type = AppleEventObjectSpecifierClass();
    sAppleEventProperties[kReplyObjectSpecifierRow + 1].type = AppleEventDescListClass();
    sAppleEventProperties[kReplyObjectSpecifierRow + 2].type = AppleEventRecordClass();
}

void PrepareRecord() { StoreParamTypes(sRecordMethods); }

void PrepareDescList()
{
    sDescListMethods[2].returnType = FolderItemType();
    sDescListMethods[3].returnType = AppleEventRecordClass();
    sDescListMethods[5].returnType = AppleEventDescListClass();
    sDescListMethods[6].returnType = AppleEventObjectSpecifierClass();
    sAppendFolderItemParams[0].parameterType = FolderItemType();
    sAppendRecordParams[0].parameterType = AppleEventRecordClass();
    sAppendDescListParams[0].parameterType = AppleEventDescListClass();
    sAppendObjectSpecifierParams[0].parameterType = AppleEventObjectSpecifierClass();
}

} // namespace

ObjectDefinition* AppleEventClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "AppleEvent",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(AppleEventObject),
                                     .finalizer = OX_IMPL(appleEventDestructor),
                                     .methods = sAppleEventMethods,
                                     .properties = sAppleEventProperties,
                                     .prepare = PrepareAppleEvent,
                                 });
    return &sDefinition;
}

ObjectDefinition* AppleEventRecordClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "AppleEventRecord",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(AppleEventObject),
                                     .initializer = OX_IMPL(appleEventRecordConstructor),
                                     .finalizer = OX_IMPL(appleEventDestructor),
                                     .methods = sRecordMethods,
                                     .prepare = PrepareRecord,
                                 });
    return &sDefinition;
}

ObjectDefinition* AppleEventDescListClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "AppleEventDescList",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(AppleEventObject),
                                     .initializer = OX_IMPL(appleEventDescListConstructor),
                                     .finalizer = OX_IMPL(appleEventItemDestructor),
                                     .methods = sDescListMethods,
                                     .properties = sDescListProperties,
                                     .prepare = PrepareDescList,
                                 });
    return &sDefinition;
}

ObjectDefinition* AppleEventObjectSpecifierClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "AppleEventObjectSpecifier",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(AppleEventObject),
                                     .finalizer = OX_IMPL(appleEventItemDestructor),
                                 });
    return &sDefinition;
}

ObjectDefinition* AppleEventTargetClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "AppleEventTarget",
                                     .super = ObjectClass(),
                                     .properties = sTargetProperties,
                                 });
    return &sDefinition;
}

void RegisterAppleEventClasses()
{
    addIntrinsicClass(AppleEventClass());
    addIntrinsicClass(AppleEventRecordClass());
    addIntrinsicClass(AppleEventDescListClass());
    addIntrinsicClass(AppleEventObjectSpecifierClass());
    addIntrinsicClass(AppleEventTemplateClass());
    addIntrinsicClass(AppleEventTargetClass());
}

// ---- AppleEventTarget: no remote targets on this platform

extern "C" OMBRIX_API bool aeTargetRemoteGetter(RuntimeObject*, intptr_t) { return false; }
extern "C" OMBRIX_API stringStorage* aeTargetNameGetter(RuntimeObject*, intptr_t) { return nullptr; }
extern "C" OMBRIX_API stringStorage* aeTargetZoneGetter(RuntimeObject*, intptr_t) { return nullptr; }
extern "C" OMBRIX_API stringStorage* aeTargetComputerGetter(RuntimeObject*, intptr_t) { return nullptr; }
extern "C" OMBRIX_API stringStorage* aeTargetPortTypeGetter(RuntimeObject*, intptr_t) { return nullptr; }
