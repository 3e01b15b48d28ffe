// The class definition of BinaryStream: its handle-type constants, four
// properties and 43 methods, and its registration.
#include <ombrix/streams.h>

#include <iterator>

#include "core/classes/ClassDefinition.h"
#include "core/classes/IntrinsicClasses.h"
#include "files/streams/BinaryStreamObject.h"
#include "values/memoryblock/MemoryBlock.h"

namespace {

// A script passes these values as the type of Handle and of the handle constructor, from where
// they reach HandOutHandle and StoreFromHandle unchanged. They must therefore agree with the
// kHandleType constants compared there.
ConstantRow sConstants[] = {
    {0, "HandleTypeWin32Handle", 1, "1"},      {0, "HandleTypeFilePointer", 1, "2"},
    {0, "HandleTypeFileNumber", 1, "3"},       {0, "HandleTypeMacFileRefNum", 1, "4"},
    {0, "HandleTypeMacFileSpecPointer", 1, "5"},
};

// LittleEndian reads and writes the object's field directly, so setting it affects the next
// multi-byte read or write and converts nothing already stored. Length and Position go through
// functions because their values live in the store. LastErrorCode has no setter and is read-only.
PropertyRow sProperties[] = {
    {.flags = 4, .name = "LittleEndian", .type = &booleanType, OX_FIELD(boolGetter, boolSetter, BinaryStreamObject, littleEndian)},
    {.flags = 4, .name = "Length", .type = &uint64Type, OX_GETTER(BinaryStreamGetLength), OX_SETTER(BinaryStreamSetLength)},
    {.flags = 4, .name = "Position", .type = &uint64Type, OX_GETTER(BinaryStreamGetPosition),
     OX_SETTER(BinaryStreamSetPosition)},
    {.flags = 5, .name = "LastErrorCode", .type = &integerType, OX_GETTER(BinaryStreamLastErrorGetter)},
};

// Filled with the TextEncoding and MemoryBlock classes when the class is built.
ParamRow sEncodingParams[] = {{.name = "encoding", .parameterType = nullptr, .hasDefault = 1, .defaultValue = 0}};
// The encoding sits at index 1 here but at index 0 in sEncodingParams; ResolveTypes fills both by
// index, so moving a row means changing it too. The default of 0 arrives as a nil object, which
// EncodingOf accepts.
ParamRow sReadParams[] = {{.name = "byteCount", .parameterType = &integerType},
                          {.name = "encoding", .parameterType = nullptr, .hasDefault = 1, .defaultValue = 0}};
// Has no default, unlike the encoding: the block is required, and a nil one raises in the
// constructor.
ParamRow sMemoryBlockParams[] = {{.name = "aMemoryBlock", .parameterType = nullptr}};
ParamRow sStringParams[] = {{.name = "aString", .parameterType = &stringType}};
// The order of the rows has to follow the parameters of BinaryStreamHandleCtor after the object:
// handle first, then type.
ParamRow sHandleParams[] = {{.name = "handle", .parameterType = &integerType}, {.name = "type", .parameterType = &integerType}};
ParamRow sTypeParams[] = {{.name = "type", .parameterType = &integerType}};

// Makes a table with the single parameter "value" for each type, since a method row refers to a
// parameter table rather than to a bare type.
#define OX_VALUE_PARAMS(id, valueType) ParamRow id[] = {{.name = "value", .parameterType = &valueType}};
// Some tables serve several methods: this one is shared by WriteByte, WriteShort, WriteLong and
// WriteInt32, so the narrowing to one or two bytes happens in the functions, not in the call.
// Likewise sDoubleValue serves WriteSingle and WriteDouble, and sStringValue serves Write and
// WritePString.
OX_VALUE_PARAMS(sIntegerValue, integerType)
OX_VALUE_PARAMS(sInt8Value, int8Type)
OX_VALUE_PARAMS(sInt16Value, int16Type)
OX_VALUE_PARAMS(sInt64Value, int64Type)
OX_VALUE_PARAMS(sUInt8Value, uint8Type)
OX_VALUE_PARAMS(sUInt16Value, uint16Type)
OX_VALUE_PARAMS(sUInt32Value, uint32Type)
OX_VALUE_PARAMS(sUInt64Value, uint64Type)
OX_VALUE_PARAMS(sCurrencyValue, currencyType)
OX_VALUE_PARAMS(sStringValue, stringType)
OX_VALUE_PARAMS(sDoubleValue, doubleType)
OX_VALUE_PARAMS(sBooleanValue, booleanType)
#undef OX_VALUE_PARAMS

#define OX_READER(label, result, function) {.name = label, .returnType = &result, .method = OX_IMPL(function), .flags = 4}
#define OX_WRITER(label, params, function) {.name = label, OX_PARAMS(params), .method = OX_IMPL(function), .flags = 4}

MethodRow sMethods[] = {
    OX_READER("ReadByte", integerType, BinaryStreamReadByte),
    OX_READER("ReadShort", integerType, BinaryStreamReadShort),
    OX_READER("ReadLong", integerType, BinaryStreamReadLong),
    OX_WRITER("WriteByte", sIntegerValue, BinaryStreamWriteByte),
    OX_WRITER("WriteShort", sIntegerValue, BinaryStreamWriteShort),
    OX_WRITER("WriteLong", sIntegerValue, BinaryStreamWriteLong),
    OX_READER("ReadInt8", int8Type, BinaryStreamReadInt8),
    OX_READER("ReadInt16", int16Type, BinaryStreamReadInt16),
    OX_READER("ReadInt32", integerType, BinaryStreamReadLong),
    OX_READER("ReadInt64", int64Type, BinaryStreamReadInt64),
    OX_READER("ReadUInt8", uint8Type, BinaryStreamReadUInt8),
    OX_READER("ReadUInt16", uint16Type, BinaryStreamReadUInt16),
    OX_READER("ReadUInt32", uint32Type, BinaryStreamReadUInt32),
    OX_READER("ReadUInt64", uint64Type, BinaryStreamReadUInt64),
    OX_READER("ReadCurrency", currencyType, BinaryStreamReadCurrency),
    {.name = "ReadPString", .returnType = &stringType, OX_PARAMS(sEncodingParams),
     .method = OX_IMPL(BinaryStreamReadPString), .flags = 4},
    OX_READER("ReadSingle", doubleType, BinaryStreamReadFloat),
    OX_READER("ReadDouble", doubleType, BinaryStreamReadDouble),
    OX_READER("ReadBoolean", booleanType, BinaryStreamReadBoolean),
    {.name = "Read", .returnType = &stringType, OX_PARAMS(sReadParams), .method = OX_IMPL(BinaryStreamRead), .flags = 4},
    OX_WRITER("WriteInt8", sInt8Value, BinaryStreamWriteInt8),
    OX_WRITER("WriteInt16", sInt16Value, BinaryStreamWriteInt16),
    OX_WRITER("WriteInt32", sIntegerValue, BinaryStreamWriteLong),
    OX_WRITER("WriteInt64", sInt64Value, BinaryStreamWriteInt64),
    OX_WRITER("WriteUInt8", sUInt8Value, BinaryStreamWriteUInt8),
    OX_WRITER("WriteUInt16", sUInt16Value, BinaryStreamWriteUInt16),
    OX_WRITER("WriteUInt32", sUInt32Value, BinaryStreamWriteUInt32),
    OX_WRITER("WriteUInt64", sUInt64Value, BinaryStreamWriteUInt64),
    OX_WRITER("WriteCurrency", sCurrencyValue, BinaryStreamWriteCurrency),
    OX_WRITER("WritePString", sStringValue, BinaryStreamWritePString),
    OX_WRITER("WriteSingle", sDoubleValue, BinaryStreamWriteFloat),
    OX_WRITER("WriteDouble", sDoubleValue, BinaryStreamWriteDouble),
    OX_WRITER("WriteBoolean", sBooleanValue, BinaryStreamWriteBoolean),
    OX_WRITER("Write", sStringValue, BinaryStreamWrite),
    {.name = "Close", .method = OX_IMPL(BinaryStreamClose), .flags = 4},
    {.name = "Flush", .method = OX_IMPL(BinaryStreamFlush), .flags = 4},
    OX_READER("WriteError", booleanType, BinaryStreamLastErrorGetter),
    OX_READER("EOF", booleanType, BinaryStreamEOF),
    OX_READER("ReadError", booleanType, BinaryStreamLastErrorGetter),
    OX_WRITER("Constructor", sStringParams, BinaryStringStringCtor),
    OX_WRITER("Constructor", sMemoryBlockParams, BinaryStringMemoryBlockCtor),
    OX_WRITER("Constructor", sHandleParams, BinaryStreamHandleCtor),
    {.name = "Handle", .returnType = &integerType, OX_PARAMS(sTypeParams), .method = OX_IMPL(BinaryStreamHandleGetter),
     .flags = 4},
};
// Adding or dropping a row stops the build until this number is changed as well. Rows are not one
// to one with functions: ReadInt32 and ReadLong share BinaryStreamReadLong, and WriteInt32 and
// WriteLong share BinaryStreamWriteLong. The three Constructor rows have the same name and differ
// only in their parameters.
static_assert(std::size(sMethods) == 43);

#undef OX_READER
#undef OX_WRITER

// These types come from function calls, so they cannot stand in the static tables as the addresses
// of the simple types do. That is also why the parameter tables are not const. The function is
// handed to DefineClass as its prepare step.
void ResolveTypes()
{
    // TextEncodingClass itself may be null, so it is tested before the call; the parameter type
    // then stays null.
    sEncodingParams[0].parameterType = TextEncodingClass ? TextEncodingClass() : nullptr;
    // Copied rather than looked up again, so that Read and ReadPString always name the same
    // encoding class.
    sReadParams[1].parameterType = sEncodingParams[0].parameterType;
    sMemoryBlockParams[0].parameterType = MemoryBlockClass();
}

} // namespace

// Builds the definition on first use and answers the same address from then on, so callers may
// keep the pointer or compare it.
ObjectDefinition* BinaryStreamClass()
{
    static ObjectDefinition sDefinition;
    // Without this test each call would define the class again and add its constants a second
    // time.
    if (!sDefinition.IsDefined()) {
        // The object size has to be that of BinaryStreamObject, since BinaryStreamFields casts
        // each instance to it. The finalizer closes the store, so a stream that is simply dropped
        // still releases its file. The method and property tables are passed by reference to
        // static storage, not built here.
        DefineClass(sDefinition, {
                                     .name = "BinaryStream",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(BinaryStreamObject),
                                     .initializer = OX_IMPL(BinaryStreamInitializer),
                                     .finalizer = OX_IMPL(BinaryStreamDestructor),
                                     .methods = sMethods,
                                     .properties = sProperties,
                                     .interfaces = {ReadableInterface(), WriteableInterface()},
                                     .prepare = ResolveTypes,
                                     .consoleSafe = true,
                                 });
        // The constants are not part of the description above and go in separately, within the
        // same guard.
        FillConstants(&sDefinition, sConstants, int32_t(std::size(sConstants)));
    }
    return &sDefinition;
}

// Registering also builds the class, if no earlier call to BinaryStreamClass has done so.
extern "C" OMBRIX_API void CreateBinaryStreamClass() { addIntrinsicClass(BinaryStreamClass()); }
