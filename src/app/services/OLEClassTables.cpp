// The class tables of OLEObject, OLEParameter and RegistryItem.
#include <ombrix/system.h>

#include <iterator>

#include "app/services/OLEObjects.h"
#include "app/services/SystemClasses.h"
#include "core/classes/ClassDefinition.h"
#include "values/VariantClass.h"

namespace {

constexpr uint32_t kRowFlags = 0x4;

// An array of Variant; its element type is set when a class is filled.
PropertyType sVariantArrayType{kPropertyTypeArray, {nullptr}, 1};

// Parameter rows of a Variant or a Variant array get their types when filled.
ParamRow sProgramIDParams[] = {{.name = "programID", .parameterType = &stringType}};
ParamRow sNewInstanceParams[] = {
    {.name = "programID", .parameterType = &stringType},
    {.name = "newInstance", .parameterType = &booleanType},
};
ParamRow sNameParams[] = {{.name = "name", .parameterType = &stringType}};
ParamRow sFunctionParams[] = {
    {.name = "nameOfFunction", .parameterType = &stringType},
    {.name = "parameters", .parameterType = &sVariantArrayType},
};
ParamRow sNameValueParams[] = {
    {.name = "name", .parameterType = &stringType},
    {.name = "value"},
};
ParamRow sByValueParams[] = {
    {.name = "name", .parameterType = &stringType},
    {.name = "byvalue", .parameterType = &booleanType},
    {.name = "value"},
};
ParamRow sNameParamsValueParams[] = {
    {.name = "name", .parameterType = &stringType},
    {.name = "parameters", .parameterType = &sVariantArrayType},
    {.name = "value"},
};
ParamRow sNameParamsParams[] = {
    {.name = "name", .parameterType = &stringType},
    {.name = "parameters", .parameterType = &sVariantArrayType},
};
ParamRow sLookupParams[] = {
    {.name = "memberName", .parameterType = &stringType},
    {.name = "params", .parameterType = &sVariantArrayType, .paramArray = 1},
};
ParamRow sLookupSetParams[] = {
    {.name = "memberName", .parameterType = &stringType},
    {.name = "params", .parameterType = &sVariantArrayType},
    {.name = "value"},
};
ParamRow sOperandParams[] = {{.name = "variant"}};

#define OX_OLE_OPERATOR(label, function) \
    MethodRow { .name = label, OX_PARAMS(sOperandParams), .method = OX_IMPL(function), .flags = kRowFlags }

MethodRow sOLEMethods[] = {
    {.name = "Constructor", OX_PARAMS(sProgramIDParams), .method = OX_IMPL(OLEObjectProgramIDConstructor)},
    {.name = "Constructor", OX_PARAMS(sNewInstanceParams), .method = OX_IMPL(OLEObjectNewInstanceConstructor)},
    {.name = "Invoke", OX_PARAMS(sNameParams), .method = OX_IMPL(OLEObjectInvoke)},
    {.name = "Invoke", OX_PARAMS(sNameParams), .method = OX_IMPL(OLEObjectInvokeNoReturnValue)},
    {.name = "Invoke", OX_PARAMS(sFunctionParams), .method = OX_IMPL(OLEObjectInvokeWithParams)},
    {.name = "Invoke", OX_PARAMS(sFunctionParams), .method = OX_IMPL(OLEObjectInvokeWithParamsNoReturnValue)},
    {.name = "Value", OX_PARAMS(sNameParams), .method = OX_IMPL(OLEObjectPropertyGetter),
     .setter = OX_IMPL(OLEObjectPropertySetter)},
    {.name = "Value", OX_PARAMS(sByValueParams), .method = OX_IMPL(OLEObjectPropertySetterWithValue),
     .extendsAssigns = kMethodAssigns},
    {.name = "Value", OX_PARAMS(sNameParamsValueParams), .method = OX_IMPL(OLEObjectPropertySetterWithParameters),
     .extendsAssigns = kMethodAssigns},
    {.name = "ValueArray", OX_PARAMS(sNameParams), .method = OX_IMPL(OLEObjectPropertyArrayGetter)},
    {.name = "ValueArray", OX_PARAMS(sNameParamsParams),
     .method = OX_IMPL(OLEObjectPropertyArrayWithParametersGetter)},
    {.name = "Operator_Lookup", OX_PARAMS(sLookupParams), .method = OX_IMPL(OLEObjectNoReturnOperatorLookup)},
    {.name = "Operator_Lookup", OX_PARAMS(sLookupParams), .method = OX_IMPL(OLEObjectOperatorLookup)},
    {.name = "Operator_Lookup", OX_PARAMS(sLookupSetParams),
     .method = OX_IMPL(OLEObjectOperatorLookupSetterWithParameters), .extendsAssigns = kMethodAssigns},
    {.name = "Operator_Convert", .method = OX_IMPL(OLEObjectOperatorConvert)},
    {.name = "Operator_Compare", .returnType = &integerType, OX_PARAMS(sOperandParams),
     .method = OX_IMPL(OLEObjectOperatorCompare)},
    OX_OLE_OPERATOR("Operator_Add", OLEObjectOperatorAdd),
    OX_OLE_OPERATOR("Operator_AddRight", OLEObjectOperatorAddRight),
    OX_OLE_OPERATOR("Operator_Subtract", OLEObjectOperatorSubtract),
    OX_OLE_OPERATOR("Operator_SubtractRight", OLEObjectOperatorSubtractRight),
    OX_OLE_OPERATOR("Operator_Multiply", OLEObjectOperatorMultiply),
    OX_OLE_OPERATOR("Operator_MultiplyRight", OLEObjectOperatorMultiplyRight),
    OX_OLE_OPERATOR("Operator_Divide", OLEObjectOperatorDivide),
    OX_OLE_OPERATOR("Operator_DivideRight", OLEObjectOperatorDivideRight),
    OX_OLE_OPERATOR("Operator_IntegerDivide", OLEObjectOperatorIntegerDivide),
    OX_OLE_OPERATOR("Operator_IntegerDivideRight", OLEObjectOperatorIntegerDivideRight),
    OX_OLE_OPERATOR("Operator_Modulo", OLEObjectOperatorModulo),
    OX_OLE_OPERATOR("Operator_ModuloRight", OLEObjectOperatorModuloRight),
    {.name = "Operator_Negate", .method = OX_IMPL(OLEObjectOperatorNegate), .flags = kRowFlags},
    OX_OLE_OPERATOR("Operator_And", OLEObjectOperatorAnd),
    OX_OLE_OPERATOR("Operator_AndRight", OLEObjectOperatorAnd),
    OX_OLE_OPERATOR("Operator_Or", OLEObjectOperatorOr),
    OX_OLE_OPERATOR("Operator_OrRight", OLEObjectOperatorOr),
    {.name = "Operator_Not", .method = OX_IMPL(OLEObjectOperatorNot), .flags = kRowFlags},
    {.name = "TypeName", .returnType = &stringType, .method = OX_IMPL(OLEObjectTypeName)},
};

#undef OX_OLE_OPERATOR

// The rows after Invoke(name) that give or take a Variant.
constexpr int kValueResultRows[] = {2, 4, 6, 12, 14};
constexpr int kArrayResultRows[] = {9, 10};
constexpr int kOperatorRowsStart = 16;

EventRow sOLEEvents[] = {
    {.name = "EventTriggered", .params = "eventName as string, parameters() as variant", .returnType = "variant"},
};

ConstantRow sParameterConstants[] = {
    {0, "ParamTypeNull", 1, "1"},           {0, "ParamTypeSignedChar", 1, "16"},
    {0, "ParamTypeChar", 1, "17"},          {0, "ParamTypeSignedShort", 1, "2"},
    {0, "ParamTypeUnsignedShort", 1, "18"}, {0, "ParamTypeSignedLong", 1, "3"},
    {0, "ParamTypeUnsignedLong", 1, "19"},  {0, "ParamTypeSingle", 1, "4"},
    {0, "ParamTypeDouble", 1, "5"},         {0, "ParamTypeSigned64bit", 1, "20"},
    {0, "ParamTypeUnsigned64bit", 1, "21"}, {0, "ParamTypeBoolean", 1, "11"},
    {0, "ParamTypeString", 1, "8"},
};

PropertyRow sParameterProperties[] = {
    {.name = "PassByref", .type = &booleanType, OX_FIELD(boolGetter, boolSetter, OLEParameterFields, passByRef)},
    {.name = "Position", .type = &integerType, OX_FIELD(intGetter, intSetter, OLEParameterFields, position)},
    {.name = "Type", .type = &integerType, OX_FIELD(intGetter, intSetter, OLEParameterFields, type)},
    {.name = "Value", OX_GETTER(OLEParameterValueGetter), OX_SETTER(OLEParameterValueSetter)},
    {.name = "ValueArray", .type = &sVariantArrayType, OX_SETTER(OLEParameterValueArraySetter)},
};
constexpr int kParameterValueRow = 3;

void PrepareOLERows()
{
    ObjectDefinition* variant = VariantClass();
    sVariantArrayType.elementType = variant;
    for (int row : kValueResultRows) sOLEMethods[row].returnType = variant;
    for (int row : kArrayResultRows) sOLEMethods[row].returnType = &sVariantArrayType;
    for (size_t row = kOperatorRowsStart; row < std::size(sOLEMethods) - 1; ++row)
        if (!sOLEMethods[row].returnType) sOLEMethods[row].returnType = variant;
    sNameValueParams[1].parameterType = variant;
    sByValueParams[2].parameterType = variant;
    sNameParamsValueParams[2].parameterType = variant;
    sLookupSetParams[2].parameterType = variant;
    sOperandParams[0].parameterType = variant;
    sParameterProperties[kParameterValueRow].type = variant;
}

// ---- RegistryItem ----

ParamRow sPathParams[] = {
    {.name = "Path", .parameterType = &stringType},
    {.name = "Create", .parameterType = &booleanType, .hasDefault = 1, .defaultValue = 1},
};
ParamRow sSourceParams[] = {{.name = "Source"}};
ParamRow sRegistryNameParams[] = {{.name = "Name", .parameterType = &stringType}};
ParamRow sRegistryIndexParams[] = {{.name = "Index", .parameterType = &integerType}};

MethodRow sRegistryMethods[] = {
    {.name = "Constructor", OX_PARAMS(sPathParams), .method = OX_IMPL(RegistryItemPathCtor)},
    {.name = "Constructor", OX_PARAMS(sSourceParams), .method = OX_IMPL(RegistryItemCopyCtor)},
    {.name = "AddFolder", OX_PARAMS(sRegistryNameParams), .method = OX_IMPL(RegistryItemAddFolder)},
    {.name = "Child", OX_PARAMS(sRegistryNameParams), .method = OX_IMPL(RegistryItemChild)},
    {.name = "Item", OX_PARAMS(sRegistryIndexParams), .method = OX_IMPL(RegistryItemItem)},
    {.name = "Delete", OX_PARAMS(sRegistryNameParams), .method = OX_IMPL(RegistryItemDelete)},
    {.name = "Value", OX_PARAMS(sRegistryNameParams), .method = OX_IMPL(RegistryItemValueGetter),
     .setter = OX_IMPL(RegistryItemValueSetter)},
    {.name = "Value", OX_PARAMS(sRegistryIndexParams), .method = OX_IMPL(RegistryItemNumValueGetter),
     .setter = OX_IMPL(RegistryItemNumValueSetter)},
    {.name = "Name", .returnType = &stringType, OX_PARAMS(sRegistryIndexParams),
     .method = OX_IMPL(RegistryItemNameGetter)},
    {.name = "KeyType", .returnType = &integerType, OX_PARAMS(sRegistryIndexParams),
     .method = OX_IMPL(RegistryItemKeyTypeGetter)},
};
constexpr int kRegistryResultRows[] = {2, 3, 4};
constexpr int kRegistryValueRows[] = {6, 7};

PropertyRow sRegistryProperties[] = {
    {.name = "DefaultValue", OX_GETTER(RegistryItemDefaultValueGetter), OX_SETTER(RegistryItemDefaultValueSetter)},
    {.name = "Parent", OX_GETTER(RegistryParentGetter)},
    {.name = "KeyCount", .type = &integerType, OX_GETTER(RegistryItemKeyCountGetter)},
    {.name = "FolderCount", .type = &integerType, OX_GETTER(RegistryItemFolderCountGetter)},
    {.name = "Path", .type = &stringType, OX_GETTER(RegistryItemPathGetter)},
};

void PrepareRegistryRows()
{
    ObjectDefinition* registry = RegistryItemClass();
    sSourceParams[0].parameterType = registry;
    for (int row : kRegistryResultRows) sRegistryMethods[row].returnType = registry;
    for (int row : kRegistryValueRows) sRegistryMethods[row].returnType = VariantClass();
    sRegistryProperties[0].type = VariantClass();
    sRegistryProperties[1].type = registry;
}

} // namespace

ObjectDefinition* OLEObjectClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "OLEObject",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(OLEObjectFields),
                                     .initializer = OX_IMPL(OLEObjectConstructor),
                                     .finalizer = OX_IMPL(OLEObjectDestructor),
                                     .methods = sOLEMethods,
                                     .events = sOLEEvents,
                                     .prepare = PrepareOLERows,
                                 });
    return &sDefinition;
}

const ObjectHook* OLEObjectEventTriggeredHook()
{
    OLEObjectClass();
    return sOLEEvents[0].hook;
}

ObjectDefinition* OLEParameterClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined()) {
        DefineClass(sDefinition, {
                                     .name = "OLEParameter",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(OLEParameterFields),
                                     .finalizer = OX_IMPL(OLEParameterDestructor),
                                     .properties = sParameterProperties,
                                     .prepare = PrepareOLERows,
                                 });
        FillConstants(&sDefinition, sParameterConstants, int32_t(std::size(sParameterConstants)));
    }
    return &sDefinition;
}

ObjectDefinition* RegistryItemClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        DefineClass(sDefinition, {
                                     .name = "RegistryItem",
                                     .super = ObjectClass(),
                                     .finalizer = OX_IMPL(RegistryItemDestructor),
                                     .methods = sRegistryMethods,
                                     .properties = sRegistryProperties,
                                     .prepare = PrepareRegistryRows,
                                 });
    return &sDefinition;
}
