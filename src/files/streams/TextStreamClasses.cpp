// The class definitions of TextInputStream and TextOutputStream, and their
// registration.
#include <ombrix/streams.h>

#include <iterator>

#include "core/classes/ClassDefinition.h"
#include "core/classes/IntrinsicClasses.h"
#include "files/streams/TextStreamObjects.h"

namespace {

// The values are the type numbers that the Constructor and Handle pass on to StoreFromHandle and
// HandOutHandle, where 2 and 5 are pointers, 3 a descriptor and 4 a fork number. A value changed
// here alone would select another kind of handle.
ConstantRow sInputConstants[] = {
    {0, "HandleTypeWin32Handle", 1, "1"},      {0, "HandleTypeFilePointer", 1, "2"},
    {0, "HandleTypeFileNumber", 1, "3"},       {0, "HandleTypeMacFileRefNum", 1, "4"},
    {0, "HandleTypeMacFileSpecPointer", 1, "5"},
};
// The same rows as for input, because both classes hand their type to the same two functions; keep
// the tables in step.
ConstantRow sOutputConstants[] = {
    {0, "HandleTypeWin32Handle", 1, "1"},      {0, "HandleTypeFilePointer", 1, "2"},
    {0, "HandleTypeFileNumber", 1, "3"},       {0, "HandleTypeMacFileRefNum", 1, "4"},
    {0, "HandleTypeMacFileSpecPointer", 1, "5"},
};

// The TextEncoding types are filled in when the class is built.
PropertyRow sInputProperties[] = {
    {.flags = 5, .name = "Encoding", .type = nullptr, OX_FIELD(objGetter, objSetter, TextInputStreamObject, Encoding)},
    {.flags = 5, .name = "PositionB", .type = &uint64Type, OX_GETTER(TextInputStreamGetPosition),
     OX_SETTER(TextInputStreamSetPosition)},
    {.flags = 5, .name = "LastErrorCode", .type = &integerType, OX_GETTER(TextInputStreamLastErrorGetter)},
};

// The encoding row has no type until ResolveInputTypes fills it in by its index, so the order of
// the rows matters. An omitted encoding arrives as nil, on which EffectiveEncoding turns to the
// stream's own Encoding.
ParamRow sReadParams[] = {{.name = "Count", .parameterType = &integerType},
                          {.name = "encoding", .parameterType = nullptr, .hasDefault = 1, .defaultValue = 0}};
// Shared by ReadLine and ReadAll, so filling in its type once serves both.
ParamRow sEncodingParams[] = {{.name = "encoding", .parameterType = nullptr, .hasDefault = 1, .defaultValue = 0}};
// Used by the constructors of both classes. The order is that of the C functions' arguments after
// the object: handle, then type.
ParamRow sHandleParams[] = {{.name = "handle", .parameterType = &integerType}, {.name = "type", .parameterType = &integerType}};
// Shared by the Handle method of both classes.
ParamRow sTypeParams[] = {{.name = "type", .parameterType = &integerType}};
// The default lets WriteLine be called without text, which writes just a line end. Write uses the
// same row, and there a nil text writes nothing.
ParamRow sLineParams[] = {{.name = "Line", .parameterType = &stringType, .hasDefault = 1, .defaultValue = 0}};

// Each row ties a method name to its C function. The parameter rows leave out the object, which
// the functions take first, so a change to a function's arguments needs the same change in its
// row.
MethodRow sInputMethods[] = {
    {.name = "Read", .returnType = &stringType, OX_PARAMS(sReadParams), .method = OX_IMPL(TextInputStreamRead), .flags = 4},
    {.name = "ReadLine", .returnType = &stringType, OX_PARAMS(sEncodingParams), .method = OX_IMPL(TextInputStreamReadLine),
     .flags = 4},
    {.name = "ReadAll", .returnType = &stringType, OX_PARAMS(sEncodingParams), .method = OX_IMPL(TextInputStreamReadAll),
     .flags = 4},
    {.name = "Close", .method = OX_IMPL(TextInputStreamClose), .flags = 4},
    {.name = "EOF", .returnType = &booleanType, .method = OX_IMPL(TextInputStreamEOF), .flags = 4},
    {.name = "ReadError", .returnType = &booleanType, .method = OX_IMPL(TextInputStreamLastErrorGetter), .flags = 4},
    {.name = "Constructor", OX_PARAMS(sHandleParams), .method = OX_IMPL(TextInputStreamHandleCtor), .flags = 4},
    {.name = "Handle", .returnType = &integerType, OX_PARAMS(sTypeParams), .method = OX_IMPL(TextInputStreamHandleGetter),
     .flags = 4},
};

// Delimiter is read and set directly in the object's field. WriteLine looks at that field on every
// call, so a new value holds from the next line on. LastErrorCode has a getter only and cannot be
// assigned.
PropertyRow sOutputProperties[] = {
    {.flags = 4, .name = "Delimiter", .type = &stringType,
     OX_FIELD(stringGetter, stringSetter, TextOutputStreamObject, Delimiter)},
    {.flags = 5, .name = "LastErrorCode", .type = &integerType, OX_GETTER(TextOutputStreamLastErrorGetter)},
};

// WriteLine and Write share sLineParams, so a change to that row's name, type or default reaches
// both.
MethodRow sOutputMethods[] = {
    {.name = "WriteLine", OX_PARAMS(sLineParams), .method = OX_IMPL(TextOutputStreamWriteLine), .flags = 4},
    {.name = "Write", OX_PARAMS(sLineParams), .method = OX_IMPL(TextOutputStreamWrite), .flags = 4},
    {.name = "Close", .method = OX_IMPL(TextOutputStreamClose), .flags = 4},
    {.name = "Flush", .method = OX_IMPL(TextOutputStreamFlush), .flags = 4},
    {.name = "WriteError", .returnType = &booleanType, .method = OX_IMPL(TextOutputStreamLastErrorGetter), .flags = 4},
    {.name = "Constructor", OX_PARAMS(sHandleParams), .method = OX_IMPL(TextOutputStreamHandleCtor), .flags = 4},
    {.name = "Handle", .returnType = &integerType, OX_PARAMS(sTypeParams), .method = OX_IMPL(TextOutputStreamHandleGetter),
     .flags = 4},
};

// Passed to DefineClass as the prepare step of TextInputStream. It writes by index, so a row put
// before Encoding in sInputProperties, or before encoding in a parameter table, would get the type
// in its place.
void ResolveInputTypes()
{
    // Tests the function's address before calling it, so where that is null the types stay nil
    // instead of a null call being made.
    ObjectDefinition* encoding = TextEncodingClass ? TextEncodingClass() : nullptr;
    sInputProperties[0].type = encoding;
    sReadParams[1].parameterType = encoding;
    sEncodingParams[0].parameterType = encoding;
}

} // namespace

// Built on the first call and kept in a static, so each caller gets the same definition and may
// compare or hold its address.
ObjectDefinition* TextInputStreamClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined()) {
        // The object size has to be that of TextInputStreamObject, because TextInputFields simply
        // casts the object to it. The initializer and finalizer set up and release the fields the
        // class adds.
        DefineClass(sDefinition, {
                                     .name = "TextInputStream",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(TextInputStreamObject),
                                     .initializer = OX_IMPL(TextInputStreamInitializer),
                                     .finalizer = OX_IMPL(TextInputStreamDestructor),
                                     .methods = sInputMethods,
                                     .properties = sInputProperties,
                                     .interfaces = {ReadableInterface()},
                                     .prepare = ResolveInputTypes,
                                     .consoleSafe = true,
                                 });
        // Inside the guard, so the constants are filled in once, together with the definition.
        FillConstants(&sDefinition, sInputConstants, int32_t(std::size(sInputConstants)));
    }
    return &sDefinition;
}

// Works like TextInputStreamClass but needs no prepare step, since no output row waits for a type
// to be filled in.
ObjectDefinition* TextOutputStreamClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined()) {
        DefineClass(sDefinition, {
                                     .name = "TextOutputStream",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(TextOutputStreamObject),
                                     .initializer = OX_IMPL(TextOutputStreamInitializer),
                                     .finalizer = OX_IMPL(TextOutputStreamDestructor),
                                     .methods = sOutputMethods,
                                     .properties = sOutputProperties,
                                     .interfaces = {WriteableInterface()},
                                     .consoleSafe = true,
                                 });
        FillConstants(&sDefinition, sOutputConstants, int32_t(std::size(sOutputConstants)));
    }
    return &sDefinition;
}

// Asking for the definition builds it if nothing has done so before, so these two registrations
// may come in either order.
extern "C" OMBRIX_API void CreateTextInputStreamClass() { addIntrinsicClass(TextInputStreamClass()); }
extern "C" OMBRIX_API void CreateTextOutputStreamClass() { addIntrinsicClass(TextOutputStreamClass()); }
