// The descriptions of the hidden value classes: only Operator_Convert rows,
// which name the converter to each target type, one Operator_Hash row and,
// for the two string-holding boxes, a destructor.
#include "values/VariantBoxes.h"

#include "core/classes/ClassDefinition.h"
#include "core/classes/IntrinsicClasses.h"

namespace {

// The three row macros below share this one flags value, so conversion, hash and destructor rows
// cannot drift apart in it.
constexpr uint32_t kRowFlags = 0x4;

// The name must stay exactly Operator_Convert, because the lookup in LookupConvertTo compares
// method names with that text. As every conversion row has the same name, only its return type
// tells one target from another.
#define OX_CONVERT(type, function) \
    MethodRow { .name = "Operator_Convert", .returnType = &type, .method = OX_IMPL(function), .flags = kRowFlags }
// The hash comes back as a 32-bit integer for every kind, also for boxes that hold 64-bit values
// or text.
#define OX_HASH(function) \
    MethodRow { .name = "Operator_Hash", .returnType = &integerType, .method = OX_IMPL(function), .flags = kRowFlags }
// No return type is given here, so that field keeps its default. Only boxes that own more than a
// plain value have such a row.
#define OX_DESTRUCTOR(function) MethodRow { .name = "Destructor", .method = OX_IMPL(function), .flags = kRowFlags }

// Int32 to Currency for the kinds that convert to every numeric type.
#define OX_NUMERIC_ROWS(Kind, UInt32Converter)                \
    OX_CONVERT(integerType, Kind##ObjectToInt32),             \
        OX_CONVERT(uint32Type, UInt32Converter),              \
        OX_CONVERT(int64Type, Kind##ObjectToInt64),           \
        OX_CONVERT(uint64Type, Kind##ObjectToUInt64),         \
        OX_CONVERT(booleanType, Kind##ObjectToBoolean),       \
        OX_CONVERT(singleType, Kind##ObjectToSingle),         \
        OX_CONVERT(doubleType, Kind##ObjectToDouble),         \
        OX_CONVERT(colourType, Kind##ObjectToColor),          \
        OX_CONVERT(stringType, Kind##ObjectToString),         \
        OX_CONVERT(currencyType, Kind##ObjectToCurrency)

// A string box converts to each of the text pointer types, which no other table here does. It has
// no WindowPtr or OSType row, so asking a string for one of those finds no function and ends as a
// type mismatch.
MethodRow sStringRows[] = {
    OX_NUMERIC_ROWS(String, StringObjectToUInt32),
    OX_CONVERT(externalPtrType, StringObjectToPtr),
    OX_CONVERT(externalCStringType, StringObjectToCString),
    OX_CONVERT(externalWStringType, StringObjectToWString),
    OX_CONVERT(externalPStringType, StringObjectToPString),
    OX_CONVERT(externalCFStringType, StringObjectToCFStringRef),
    OX_HASH(StringObjectHash),
    OX_DESTRUCTOR(StringObjectDestructor),
};

// The UInt32 row of Int32 and the Int32 row of UInt32 name the same-width converter of their own kind.
MethodRow sInt32Rows[] = {
    OX_CONVERT(integerType, Int32ObjectToInt32),   OX_CONVERT(uint32Type, Int32ObjectToInt32),
    OX_CONVERT(int64Type, Int32ObjectToInt64),     OX_CONVERT(uint64Type, Int32ObjectToUInt64),
    OX_CONVERT(booleanType, Int32ObjectToBoolean), OX_CONVERT(singleType, Int32ObjectToSingle),
    OX_CONVERT(doubleType, Int32ObjectToDouble),   OX_CONVERT(colourType, Int32ObjectToColor),
    OX_CONVERT(stringType, Int32ObjectToString),   OX_CONVERT(currencyType, Int32ObjectToCurrency),
    OX_CONVERT(externalPtrType, Int32ObjectToPtr), OX_HASH(Int32ObjectHash),
};

// The Int32 row hands back the same 32 bits, which the engine then reads as signed: a box holding
// 4294967295 gives -1 as Int32.
MethodRow sUInt32Rows[] = {
    OX_CONVERT(integerType, UInt32ObjectToUInt32),  OX_CONVERT(uint32Type, UInt32ObjectToUInt32),
    OX_CONVERT(int64Type, UInt32ObjectToInt64),     OX_CONVERT(uint64Type, UInt32ObjectToUInt64),
    OX_CONVERT(booleanType, UInt32ObjectToBoolean), OX_CONVERT(singleType, UInt32ObjectToSingle),
    OX_CONVERT(doubleType, UInt32ObjectToDouble),   OX_CONVERT(colourType, UInt32ObjectToColor),
    OX_CONVERT(stringType, UInt32ObjectToString),   OX_CONVERT(currencyType, UInt32ObjectToCurrency),
    OX_CONVERT(externalPtrType, UInt32ObjectToPtr), OX_HASH(UInt32ObjectHash),
};

// The 64-bit kinds take the full numeric set and add a Ptr row, since an integer of this width can
// carry a whole address.
MethodRow sInt64Rows[] = {
    OX_NUMERIC_ROWS(Int64, Int64ObjectToUInt32),
    OX_CONVERT(externalPtrType, Int64ObjectToPtr),
    OX_HASH(Int64ObjectHash),
};

MethodRow sUInt64Rows[] = {
    OX_NUMERIC_ROWS(UInt64, UInt64ObjectToUInt32),
    OX_CONVERT(externalPtrType, UInt64ObjectToPtr),
    OX_HASH(UInt64ObjectHash),
};

// The floating-point kinds have no Ptr row: VariantToPtr on a Single or Double raises
// TypeMismatchException instead of turning a number with a fraction into an address.
MethodRow sSingleRows[] = {OX_NUMERIC_ROWS(Single, SingleObjectToUInt32), OX_HASH(SingleObjectHash)};
MethodRow sDoubleRows[] = {OX_NUMERIC_ROWS(Double, DoubleObjectToUInt32), OX_HASH(DoubleObjectHash)};

// These rows are written out because OX_NUMERIC_ROWS would also name a colour converter, and
// Currency has none. A Currency variant asked for a Color therefore fails with a type mismatch.
MethodRow sCurrencyRows[] = {
    OX_CONVERT(integerType, CurrencyObjectToInt32),    OX_CONVERT(uint32Type, CurrencyObjectToUInt32),
    OX_CONVERT(int64Type, CurrencyObjectToInt64),      OX_CONVERT(uint64Type, CurrencyObjectToUInt64),
    OX_CONVERT(booleanType, CurrencyObjectToBoolean),  OX_CONVERT(singleType, CurrencyObjectToSingle),
    OX_CONVERT(doubleType, CurrencyObjectToDouble),    OX_CONVERT(stringType, CurrencyObjectToString),
    OX_CONVERT(currencyType, CurrencyObjectToCurrency), OX_HASH(CurrencyObjectHash),
};

// The unsigned rows of Boolean and Color name their signed converters.
MethodRow sBooleanRows[] = {
    OX_CONVERT(integerType, BooleanObjectToInt32),   OX_CONVERT(uint32Type, BooleanObjectToInt32),
    OX_CONVERT(int64Type, BooleanObjectToInt64),     OX_CONVERT(uint64Type, BooleanObjectToInt64),
    OX_CONVERT(booleanType, BooleanObjectToBoolean), OX_CONVERT(singleType, BooleanObjectToSingle),
    OX_CONVERT(doubleType, BooleanObjectToDouble),   OX_CONVERT(colourType, BooleanObjectToColor),
    OX_CONVERT(stringType, BooleanObjectToString),   OX_HASH(BooleanObjectHash),
};

// There is no Currency row, here or for Boolean. The UInt64 row goes through the signed converter,
// so a colour with its top bit set is sign-extended: 0xFF000000 arrives as 0xFFFFFFFFFF000000.
MethodRow sColorRows[] = {
    OX_CONVERT(integerType, ColorObjectToInt32),   OX_CONVERT(uint32Type, ColorObjectToInt32),
    OX_CONVERT(int64Type, ColorObjectToInt64),     OX_CONVERT(uint64Type, ColorObjectToInt64),
    OX_CONVERT(booleanType, ColorObjectToBoolean), OX_CONVERT(singleType, ColorObjectToSingle),
    OX_CONVERT(doubleType, ColorObjectToDouble),   OX_CONVERT(colourType, ColorObjectToColor),
    OX_CONVERT(stringType, ColorObjectToString),   OX_HASH(ColorObjectHash),
};

// The kind is pasted into the array's name and into each converter's name, so a new text kind
// needs the full set of Kind##ObjectTo... functions, including the one that returns its own
// pointer. Apart from its own type, a text box offers no other text pointer type: a CString box
// does not convert to WString. The macro ends its own declaration, so the uses below carry no
// semicolon.
#define OX_TEXT_ROWS(Kind, ownType)                                                  \
    MethodRow s##Kind##Rows[] = {                                                    \
        OX_NUMERIC_ROWS(Kind, Kind##ObjectToUInt32),                                 \
        OX_CONVERT(externalPtrType, Kind##ObjectToPtr),                              \
        OX_CONVERT(ownType, Kind##ObjectTo##Kind),                                   \
        OX_HASH(Kind##ObjectHash),                                                   \
    };
// The type is a second argument because its name cannot always be pasted from the kind:
// CFStringRef goes with externalCFStringType.
OX_TEXT_ROWS(CString, externalCStringType)
OX_TEXT_ROWS(WString, externalWStringType)
OX_TEXT_ROWS(PString, externalPStringType)
OX_TEXT_ROWS(CFStringRef, externalCFStringType)
#undef OX_TEXT_ROWS

MethodRow sWindowPtrRows[] = {
    OX_CONVERT(stringType, WindowPtrObjectToString),
    OX_CONVERT(externalWindowPtrType, WindowPtrObjectToWindowPtr),
    OX_HASH(WindowPtrObjectHash),
};

// An OSType converts to integers, to text and to itself. Boolean, floating-point, Color, Currency
// and Ptr targets have no row and so fail.
MethodRow sOSTypeRows[] = {
    OX_CONVERT(integerType, OSTypeObjectToInt32),   OX_CONVERT(uint32Type, OSTypeObjectToUInt32),
    OX_CONVERT(int64Type, OSTypeObjectToInt64),     OX_CONVERT(uint64Type, OSTypeObjectToUInt64),
    OX_CONVERT(stringType, OSTypeObjectToString),   OX_CONVERT(externalOSTypeType, OSTypeObjectToOSType),
    OX_HASH(OSTypeObjectHash),
};

// An address converts to integers, to its hexadecimal text and to itself, but not to Boolean: code
// that wants to test for nil has to convert to Ptr first.
MethodRow sPtrRows[] = {
    OX_CONVERT(integerType, PtrObjectToInt32), OX_CONVERT(uint32Type, PtrObjectToUInt32),
    OX_CONVERT(int64Type, PtrObjectToInt64),   OX_CONVERT(uint64Type, PtrObjectToUInt64),
    OX_CONVERT(stringType, PtrObjectToString), OX_CONVERT(externalPtrType, PtrObjectToPtr),
    OX_HASH(PtrObjectHash),
};

// A structure converts to a string only, which is how its bytes are reached. It owns its data,
// hence the destructor row and the finalizer passed in StructureClass.
MethodRow sStructureRows[] = {
    OX_CONVERT(stringType, StructureObjectToString),
    OX_HASH(StructureObjectHash),
    OX_DESTRUCTOR(StructureObjectDestructor),
};

#undef OX_NUMERIC_ROWS
#undef OX_DESTRUCTOR
#undef OX_HASH
#undef OX_CONVERT

// The finalizer is left empty for boxes with nothing to release. The rows are file-scope arrays,
// so they outlive the definition whatever DefineClass keeps of them.
ObjectDefinition* Define(ObjectDefinition& defn, const char* name, int32_t size, std::span<MethodRow> rows,
                         MethodImplementation finalizer = {})
{
    // The size must be that of the box which the rows' converters read, as they reach the value by
    // casting the object to that box type.
    return DefineClass(defn, {.name = name, .objectSize = size, .finalizer = finalizer, .methods = rows,
                              .consoleSafe = true});
}

} // namespace

// The definition is a function-local static: it is built at the first call, in whatever order the
// classes are asked for, and every later call returns the same address. IsDefined keeps a second
// call from defining the class again.
#define OX_HIDDEN_CLASS(Function, name, Box, rows)                                               \
    ObjectDefinition* Function()                                                                 \
    {                                                                                            \
        static ObjectDefinition sDefinition;                                                     \
        if (!sDefinition.IsDefined()) Define(sDefinition, name, sizeof(Box), rows);              \
        return &sDefinition;                                                                     \
    }

// Each use must pair a box with the rows of its own kind. The compiler would accept a mixed pair,
// and the converters would then read the value as the wrong type. These functions stand outside
// the unnamed namespace, so other source files can call them.
OX_HIDDEN_CLASS(Int32Class, "_VariantInt32", Int32Box, sInt32Rows)
OX_HIDDEN_CLASS(UInt32Class, "_VariantUInt32", UInt32Box, sUInt32Rows)
OX_HIDDEN_CLASS(Int64Class, "_VariantInt64", Int64Box, sInt64Rows)
OX_HIDDEN_CLASS(UInt64Class, "_VariantUInt64", UInt64Box, sUInt64Rows)
OX_HIDDEN_CLASS(SingleClass, "_VariantSingle", SingleBox, sSingleRows)
OX_HIDDEN_CLASS(DoubleClass, "_VariantDouble", DoubleBox, sDoubleRows)
OX_HIDDEN_CLASS(CurrencyClass, "_VariantCurrency", CurrencyBox, sCurrencyRows)
OX_HIDDEN_CLASS(BooleanClass, "_VariantBoolean", BooleanBox, sBooleanRows)
OX_HIDDEN_CLASS(ColorClass, "_VariantColor", ColorBox, sColorRows)
OX_HIDDEN_CLASS(CStringClass, "_VariantCString", CStringBox, sCStringRows)
OX_HIDDEN_CLASS(WStringClass, "_VariantWString", WStringBox, sWStringRows)
OX_HIDDEN_CLASS(PStringClass, "_VariantPString", PStringBox, sPStringRows)
OX_HIDDEN_CLASS(CFStringRefClass, "_VariantCFStringRef", CFStringRefBox, sCFStringRefRows)
OX_HIDDEN_CLASS(WindowPtrClass, "_VariantWindowPtr", WindowPtrBox, sWindowPtrRows)
OX_HIDDEN_CLASS(OSTypeClass, "_VariantOSType", OSTypeBox, sOSTypeRows)
OX_HIDDEN_CLASS(PtrClass, "_VariantPtr", PtrBox, sPtrRows)
#undef OX_HIDDEN_CLASS

ObjectDefinition* StringClass()
{
    // Written out instead of using the macro, which has no place for a finalizer.
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        Define(sDefinition, "_VariantString", sizeof(StringBox), sStringRows, OX_IMPL(StringObjectFinalizer));
    return &sDefinition;
}

ObjectDefinition* StructureClass()
{
    // Same pattern as StringClass, with the structure's own finalizer.
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined())
        Define(sDefinition, "_VariantStructure", sizeof(StructureBox), sStructureRows,
               OX_IMPL(StructureObjectFinalizer));
    return &sDefinition;
}

// Defining a class and registering it are separate steps: a hidden class becomes an intrinsic
// class through this function only if it is listed here.
void RegisterVariantClasses()
{
    // The whole list is built before the loop starts, and its elements are evaluated from left to
    // right. So all the listed classes are defined, in this order, before the first one is
    // registered.
    for (ObjectDefinition* defn : {StringClass(), Int32Class(), UInt32Class(), Int64Class(), UInt64Class(),
                                   SingleClass(), DoubleClass(), ColorClass(), BooleanClass(), StructureClass(),
                                   PtrClass(), CStringClass(), WStringClass(), PStringClass(), WindowPtrClass()})
        addIntrinsicClass(defn);
}
