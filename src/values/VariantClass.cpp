// The class "Variant": its properties, the conversion methods, the operator
// methods and the type constants.
#include <ombrix/variants.h>

#include "core/classes/ClassDefinition.h"
#include "values/dates/DateObject.h"
#include "values/VariantClass.h"

namespace {

constexpr uint32_t kRowFlags = 0x4;

// One parameter row shared by all the methods that take an operand. Its type is the Variant class
// itself, which is no compile-time constant, so PrepareVariantRows fills it in.
ParamRow sOperand[] = {{.name = "variant"}};

// A row for a method without parameters, which works on the variant alone.
#define OX_VALUE(label, type, function) \
    MethodRow { .name = label, .returnType = type, .method = OX_IMPL(function), .flags = kRowFlags }
// A row for a method with one Variant operand. The Right forms of Multiply, And and Or name the
// same function as the plain form; the other Right forms have a function of their own, because the
// order of the operands matters to them.
#define OX_BINARY(label, type, function) \
    MethodRow { .name = label, .returnType = type, OX_PARAMS(sOperand), .method = OX_IMPL(function), .flags = kRowFlags }

// Rows whose types are classes get them when the class is filled.
MethodRow sVariantMethods[] = {
    OX_BINARY("Equals", &booleanType, VariantEqual),
    OX_VALUE("Int32Value", &integerType, VariantToInt32),
    OX_VALUE("UInt32Value", &uint32Type, VariantToUInt32),
    OX_VALUE("Int64Value", &int64Type, VariantToInt64),
    OX_VALUE("UInt64Value", &uint64Type, VariantToUInt64),
    OX_VALUE("IntegerValue", &integerType, VariantToInt32),
    OX_VALUE("ColorValue", &colourType, VariantToColor),
    OX_VALUE("SingleValue", &singleType, VariantToSingle),
    OX_VALUE("DoubleValue", &doubleType, VariantToDouble),
    OX_VALUE("ObjectValue", nullptr, VariantToObject),
    OX_VALUE("StringValue", &stringType, VariantToString),
    OX_VALUE("BooleanValue", &booleanType, VariantToBoolean),
    OX_VALUE("DateValue", nullptr, VariantToDate),
    OX_VALUE("CurrencyValue", &currencyType, VariantToCurrency),
    OX_VALUE("PtrValue", &externalPtrType, VariantToPtr),
    OX_VALUE("CStringValue", &externalCStringType, VariantToCString),
    OX_VALUE("WStringValue", &externalWStringType, VariantToWString),
    OX_VALUE("PStringValue", &externalPStringType, VariantToPString),
    OX_VALUE("CFStringRefValue", &externalCFStringType, VariantToCFStringRef),
    OX_VALUE("WindowPtrValue", &externalWindowPtrType, VariantToWindowPtr),
    OX_VALUE("OSTypeValue", &externalOSTypeType, VariantToOSType),
    OX_BINARY("Operator_Compare", &integerType, VariantCompare),
    OX_BINARY("Operator_Add", nullptr, VariantAdd),
    OX_BINARY("Operator_Subtract", nullptr, VariantSubtract),
    OX_BINARY("Operator_Multiply", nullptr, VariantMultiply),
    OX_BINARY("Operator_Divide", nullptr, VariantDivide),
    OX_BINARY("Operator_IntegerDivide", nullptr, VariantIntegerDivide),
    OX_BINARY("Operator_Modulo", nullptr, VariantModulo),
    OX_VALUE("Operator_Negate", nullptr, VariantNegate),
    OX_BINARY("Operator_Power", nullptr, VariantPower),
    OX_BINARY("Operator_AddRight", nullptr, VariantAddRight),
    OX_BINARY("Operator_SubtractRight", nullptr, VariantSubtractRight),
    OX_BINARY("Operator_MultiplyRight", nullptr, VariantMultiply),
    OX_BINARY("Operator_DivideRight", nullptr, VariantDivideRight),
    OX_BINARY("Operator_IntegerDivideRight", nullptr, VariantIntegerDivideRight),
    OX_BINARY("Operator_ModuloRight", nullptr, VariantModuloRight),
    OX_BINARY("Operator_PowerRight", nullptr, VariantPowerRight),
    OX_BINARY("Operator_And", nullptr, VariantAnd),
    OX_BINARY("Operator_AndRight", nullptr, VariantAnd),
    OX_BINARY("Operator_Or", nullptr, VariantOr),
    OX_BINARY("Operator_OrRight", nullptr, VariantOr),
    OX_VALUE("Operator_Not", nullptr, VariantNot),
};

#undef OX_BINARY
#undef OX_VALUE

// Positions in sVariantMethods, counted from 0. Adding, removing or moving a row above one of them
// means changing these numbers, or PrepareVariantRows gives the class types to the wrong methods.
constexpr int kObjectValueRow = 9;
constexpr int kDateValueRow = 12;
// Operator_Add is row 22, and from there to the end every method returns a Variant. A method with
// another return type belongs above it, since the loop in PrepareVariantRows overwrites the type
// of all later rows.
constexpr int kFirstVariantResultRow = 22;

// VarType, RuntimeIsNumeric and IsNull test for a nil variant themselves, so they can answer for
// one without raising.
PropertyRow sVariantProperties[] = {
    {.name = "Type", .type = &integerType, OX_GETTER(VarType)},
    {.name = "IsNumeric", .type = &booleanType, OX_GETTER(RuntimeIsNumeric)},
    {.name = "IsNull", .type = &booleanType, OX_GETTER(IsNull)},
    {.name = "Hash", .type = &integerType, OX_GETTER(VariantHash)},
};

// The values are written as text and have to agree with the codes VarType returns, because the
// Type property hands out those codes. There is no constant for the array flag, so the Type of an
// array equals none of these by itself.
ConstantRow sVariantConstants[] = {
    {0, "TypeNil", 1, "0"},           {0, "TypeInteger", 1, "2"},     {0, "TypeLong", 1, "3"},
    {0, "TypeSingle", 1, "4"},        {0, "TypeDouble", 1, "5"},      {0, "TypeCurrency", 1, "6"},
    {0, "TypeDate", 1, "7"},          {0, "TypeString", 1, "8"},      {0, "TypeObject", 1, "9"},
    {0, "TypeBoolean", 1, "11"},      {0, "TypeColor", 1, "16"},      {0, "TypeCString", 1, "18"},
    {0, "TypeWString", 1, "19"},      {0, "TypePString", 1, "20"},    {0, "TypeCFStringRef", 1, "21"},
    {0, "TypeWindowPtr", 1, "22"},    {0, "TypeOSType", 1, "23"},     {0, "TypePtr", 1, "26"},
    {0, "TypeStructure", 1, "36"},
};

// Handed to DefineClass as the prepare step. It asks VariantClass for the definition again, so
// when it runs during DefineClass the definition must already count as defined, or the two would
// call each other without end.
void PrepareVariantRows()
{
    ObjectDefinition* variant = VariantClass();
    sOperand[0].parameterType = variant;
    // These two methods return ordinary classes, unlike the operators below, so they are set one
    // by one.
    sVariantMethods[kObjectValueRow].returnType = ObjectClass();
    sVariantMethods[kDateValueRow].returnType = DateClass();
    // Covers rows 22 to 41, Operator_Add to Operator_Not, and follows the table when rows are
    // added at its end.
    for (size_t i = kFirstVariantResultRow; i < std::size(sVariantMethods); ++i) sVariantMethods[i].returnType = variant;
}

} // namespace

ObjectDefinition* VariantClass()
{
    // A function-local static keeps one address for the life of the process, so the pointer can be
    // stored in the rows and compared by callers.
    static ObjectDefinition sDefinition;
    // Only the first call fills the class; later calls, including the one from PrepareVariantRows,
    // go straight to the return.
    if (!sDefinition.IsDefined()) {
        DefineClass(sDefinition, {
                                     .name = "Variant",
                                     .methods = sVariantMethods,
                                     .properties = sVariantProperties,
                                     .prepare = PrepareVariantRows,
                                     .consoleSafe = true,
                                 });
        // The constants are not part of the DefineClass arguments and are added in a second step,
        // inside the same test so that it happens once.
        FillConstants(&sDefinition, sVariantConstants, int32_t(std::size(sVariantConstants)));
    }
    return &sDefinition;
}
