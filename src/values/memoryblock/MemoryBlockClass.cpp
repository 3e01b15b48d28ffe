// The class "MemoryBlock": its properties, its accessor methods (most with a
// getter and a setter), conversions, operators and pieces.
#include <ombrix/memoryblock.h>

#include <cstddef>

#include "core/classes/ClassDefinition.h"
#include "values/memoryblock/MemoryBlock.h"

namespace {

constexpr uint32_t kRowFlags = 0x4;

// These parameter lists are shared: this one describes the index of nearly every accessor and also
// the one-argument MidB, so a change here reaches all of those rows. It covers only the index; the
// value assigned through a setter has no entry.
ParamRow sOffset[] = {{.name = "offset", .parameterType = &integerType}};
ParamRow sOffsetLength[] = {{.name = "offset", .parameterType = &integerType},
                            {.name = "length", .parameterType = &integerType}};
// The encoding has a default of 0, so a caller may leave it out. Its parameterType stays unset
// here because the class is only obtainable through a call; PrepareMemoryBlockRows writes it into
// element 2, so encoding must remain the third entry.
ParamRow sOffsetLengthEncoding[] = {{.name = "offset", .parameterType = &integerType},
                                    {.name = "length", .parameterType = &integerType},
                                    {.name = "encoding", .hasDefault = 1, .defaultValue = 0}};
ParamRow sOffsetBits[] = {{.name = "offset", .parameterType = &integerType},
                          {.name = "bits", .parameterType = &integerType}};
ParamRow sBytes[] = {{.name = "bytes", .parameterType = &integerType}};
ParamRow sStringValue[] = {{.name = "value", .parameterType = &stringType}};
// The type is missing on purpose: it is the MemoryBlock class itself, which PrepareMemoryBlockRows
// fills in. Operator_Add and Operator_Compare both point at this array, so a single write serves
// both.
ParamRow sBlockValue[] = {{.name = "value"}};
ParamRow sPtrValue[] = {{.name = "value", .parameterType = &externalPtrType}};

// One row carries both directions, so getter and setter must agree on the same index parameters.
// Where they differ, as for StringValue, two separate rows are needed.
#define OX_ACCESSOR(label, type, params, getter, setterFn)                                                    \
    MethodRow                                                                                                 \
    {                                                                                                         \
        .name = label, .returnType = type, OX_PARAMS(params), .method = OX_IMPL(getter), .setter = OX_IMPL(setterFn), \
        .flags = kRowFlags                                                                                    \
    }
#define OX_METHOD(label, type, params, function) \
    MethodRow { .name = label, .returnType = type, OX_PARAMS(params), .method = OX_IMPL(function), .flags = kRowFlags }
// For methods without parameters, which have no ParamRow array to hand to OX_PARAMS.
#define OX_PLAIN(label, type, function) \
    MethodRow { .name = label, .returnType = type, .method = OX_IMPL(function), .flags = kRowFlags }

// Order matters: kBlockResultRows names rows by their zero-based position. Ptr is row 13,
// Operator_Add is 26, and LeftB, both MidB forms and RightB are 30 to 33. Inserting or removing a
// row above any of them means renumbering that list, otherwise the class is written as the return
// type of the wrong method. The constructor and the conversions from String and Ptr (rows 23, 25
// and 29) also have a null return type, but are left out of the list and keep it.
MethodRow sMemoryBlockMethods[] = {
    OX_ACCESSOR("Long", &integerType, sOffset, memoryGetLong, memorySetLong),
    OX_ACCESSOR("Short", &integerType, sOffset, memoryGetShort, memorySetShort),
    OX_ACCESSOR("UShort", &integerType, sOffset, memoryGetUShort, memorySetShort),
    OX_ACCESSOR("Byte", &integerType, sOffset, memoryGetByte, memorySetByte),
    OX_ACCESSOR("CurrecyValue", &currencyType, sOffset, memoryGetCurrency, memorySetCurrency),
    OX_ACCESSOR("Int64Value", &int64Type, sOffset, memoryGetInt64, memorySetInt64),
    OX_ACCESSOR("UInt64Value", &uint64Type, sOffset, memoryGetUInt64, memorySetUInt64),
    OX_ACCESSOR("Int32Value", &integerType, sOffset, memoryGetLong, memorySetLong),
    OX_ACCESSOR("UInt32Value", &uint32Type, sOffset, memoryGetUInt32, memorySetUInt32),
    OX_ACCESSOR("Int16Value", &int16Type, sOffset, memoryGetInt16, memorySetInt16),
    OX_ACCESSOR("UInt16Value", &uint16Type, sOffset, memoryGetUInt16, memorySetUInt16),
    OX_ACCESSOR("Int8Value", &int8Type, sOffset, memoryGetInt8, memorySetInt8),
    OX_ACCESSOR("UInt8Value", &uint8Type, sOffset, memoryGetUInt8, memorySetUInt8),
    OX_ACCESSOR("Ptr", nullptr, sOffset, memoryGetPtr, memorySetPtr),
    OX_ACCESSOR("PString", &stringType, sOffset, memoryGetPString, memorySetPString),
    OX_ACCESSOR("CString", &stringType, sOffset, memoryGetCString, memorySetCString),
    OX_ACCESSOR("WString", &stringType, sOffset, memoryGetWString, memorySetWString),
    OX_ACCESSOR("SingleValue", &doubleType, sOffset, memoryGetSingle, memorySetSingle),
    OX_ACCESSOR("DoubleValue", &doubleType, sOffset, memoryGetDouble, memorySetDouble),
    MethodRow{.name = "StringValue", .returnType = &stringType, OX_PARAMS(sOffsetLength),
              .setter = OX_IMPL(memorySetString), .flags = kRowFlags},
    OX_METHOD("StringValue", &stringType, sOffsetLengthEncoding, memoryGetString),
    OX_ACCESSOR("BooleanValue", &booleanType, sOffset, memoryGetBoolean, memorySetBoolean),
    OX_ACCESSOR("ColorValue", &colourType, sOffsetBits, memoryGetColor, memorySetColor),
    OX_METHOD("MemoryBlock", nullptr, sBytes, memoryBlockNewConstructor),
    OX_PLAIN("Operator_Convert", &stringType, MemoryBlockToStringOperator),
    OX_METHOD("Operator_Convert", nullptr, sStringValue, MemoryBlockFromStringOperator),
    OX_METHOD("Operator_Add", nullptr, sBlockValue, MemoryBlockAddOperator),
    OX_METHOD("Operator_Compare", &integerType, sBlockValue, MemoryBlockCompareOperator),
    OX_PLAIN("Operator_Convert", &externalPtrType, memoryBlockGetPtr),
    OX_METHOD("Operator_Convert", nullptr, sPtrValue, ConvertPtrToMemoryBlock),
    OX_METHOD("LeftB", nullptr, sBytes, MemoryBlockLeftB),
    OX_METHOD("MidB", nullptr, sOffset, MemoryBlockMidB2),
    OX_METHOD("MidB", nullptr, sOffsetLength, MemoryBlockMidB3),
    OX_METHOD("RightB", nullptr, sBytes, MemoryBlockRightB),
};

#undef OX_PLAIN
#undef OX_METHOD
#undef OX_ACCESSOR

// The rows whose result is a MemoryBlock.
constexpr int kBlockResultRows[] = {13, 26, 30, 31, 32, 33};

// LittleEndian is bound straight to the object's mLittleEndian field through the generic boolean
// accessors, while Size goes through functions of its own, because assigning it has to reallocate
// the bytes and can fail.
PropertyRow sMemoryBlockProperties[] = {
    {.name = "LittleEndian", .type = &booleanType, OX_FIELD(boolGetter, boolSetter, MemoryBlockObject, mLittleEndian)},
    {.name = "Size", .type = &integerType, OX_GETTER(memoryBlockGetSize), OX_SETTER(memoryBlockSizeSetter)},
};

// The value is given as text, not as a number. The count passed to FillConstants has to grow with
// this table.
ConstantRow sMemoryBlockConstants[] = {{0, "SizeUnknown", 1, "-1"}};

// Completes the tables with class pointers that cannot be written in the static initializers.
// DefineClass receives it as the prepare hook. Running it twice would do no harm, since it stores
// the same pointers again.
void PrepareMemoryBlockRows()
{
    // This re-enters MemoryBlockClass, so the definition must already count as defined when the
    // hook runs; otherwise this call would start DefineClass a second time.
    ObjectDefinition* self = MemoryBlockClass();
    for (int row : kBlockResultRows) sMemoryBlockMethods[row].returnType = self;
    sBlockValue[0].parameterType = self;
    sOffsetLengthEncoding[2].parameterType = TextEncodingClass();
}

} // namespace

ObjectDefinition* MemoryBlockClass()
{
    // The single instance for the whole program. Its address is what the patched rows hold as
    // their type, so it must not move or be copied.
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined()) {
        // ObjectClass() is evaluated while this argument is being built, so the superclass
        // definition is obtained before DefineClass starts.
        DefineClass(sDefinition, {
                                     .name = "MemoryBlock",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(MemoryBlockObject),
                                     .initializer = OX_IMPL(MemoryBlockInitializer),
                                     .finalizer = OX_IMPL(MemoryBlockFinalizer),
                                     .methods = sMemoryBlockMethods,
                                     .properties = sMemoryBlockProperties,
                                     .prepare = PrepareMemoryBlockRows,
                                     .consoleSafe = true,
                                 });
        // Kept inside the guard so that the constant is added once, together with the definition.
        // The 1 is the number of rows in sMemoryBlockConstants.
        FillConstants(&sDefinition, sMemoryBlockConstants, 1);
    }
    return &sDefinition;
}
