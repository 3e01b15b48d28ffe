/*
 * Defines the standard output and input stream classes on first request and supplies their
 * methods, and the console functions, as stubs that ignore their arguments and return false or
 * null. Some rows need types that come from other classes, so each class function completes its
 * rows just before it defines the class. It does so by position, which ties the order of the rows
 * to the indexes used there.
 */
#include "app/StandardStreams.h"

#include <ombrix/application.h>

#include "app/startup/ClassRows.h"
#include "core/classes/ClassDefinition.h"

// Weak, so the program links without a definition and the function's address is then null. It is
// therefore passed on as a pointer and not called in this code.
ObjectDefinition* TCPSocketClass() __attribute__((weak));

namespace {

// Shared by WriteLine and Write, so a change here alters both signatures.
ParamRow sWriteParams[] = {{.name = "msg", .parameterType = &stringType}};
// The encoding row must stay at index 1, where StdInputStreamClass sets its type. It has a default
// of 0, so a call may leave it out.
ParamRow sReadParams[] = {
    {.name = "Count", .parameterType = &integerType},
    {.name = "encoding", .parameterType = &kUnresolvedClassType, .hasDefault = 1, .defaultValue = 0},
};

// Operator_Convert must stay at index 4: StdOutputStreamClass replaces the return type of that row
// by number.
MethodRow sOutputMethods[] = {
    {.name = "WriteLine", OX_PARAMS(sWriteParams), .method = OX_IMPL(RuntimeStdOutputStreamWriteLine)},
    {.name = "Write", OX_PARAMS(sWriteParams), .method = OX_IMPL(RuntimeStdOutputStreamWrite)},
    {.name = "Flush", .method = OX_IMPL(RuntimeStdOutFlush)},
    {.name = "WriteError", .returnType = &booleanType, .method = OX_IMPL(RuntimeStdOutputError)},
    {.name = "Operator_Convert", .returnType = &kUnresolvedClassType, .method = OX_IMPL(RuntimeStdOutputAsSocket)},
};

// The same holds here: Operator_Convert is row 4, counted from ReadLine as 0.
MethodRow sInputMethods[] = {
    {.name = "ReadLine", .returnType = &stringType, .method = OX_IMPL(RuntimeStdInputReadLine)},
    {.name = "Read", .returnType = &stringType, OX_PARAMS(sReadParams), .method = OX_IMPL(RuntimeStdInputRead)},
    {.name = "EOF", .returnType = &booleanType, .method = OX_IMPL(RuntimeStdInputEof)},
    {.name = "ReadError", .returnType = &booleanType, .method = OX_IMPL(RuntimeStdInputError)},
    {.name = "Operator_Convert", .returnType = &kUnresolvedClassType, .method = OX_IMPL(RuntimeStdInputAsSocket)},
};

} // namespace

ObjectDefinition* StdOutputStreamClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined()) {
        // This has to come before the table is handed to KeepResolvedRows below, or the conversion
        // row would still carry kUnresolvedClassType.
        sOutputMethods[4].returnType = ClassTypeOr(TCPSocketClass);
        DefineClass(sDefinition, {
                                     .name = "StandardOutputStream",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(StandardStreamObject),
                                     .methods = KeepResolvedRows(sOutputMethods),
                                     .interfaces = {WriteableInterface()},
                                     .consoleSafe = true,
                                 });
    }
    return &sDefinition;
}

ObjectDefinition* StdInputStreamClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined()) {
        sInputMethods[4].returnType = ClassTypeOr(TCPSocketClass);
        // Gives Read's encoding parameter its type, also before the rows that refer to it are
        // handed on.
        sReadParams[1].parameterType = ClassTypeOr(TextEncodingClass);
        DefineClass(sDefinition, {
                                     .name = "StandardInputStream",
                                     .super = ObjectClass(),
                                     .objectSize = sizeof(StandardStreamObject),
                                     .methods = KeepResolvedRows(sInputMethods),
                                     .interfaces = {ReadableInterface()},
                                     .consoleSafe = true,
                                 });
    }
    return &sDefinition;
}

extern "C" OMBRIX_API void RuntimeStdOutputStreamWriteLine(RuntimeObject*, stringStorage*) {}
extern "C" OMBRIX_API void RuntimeStdOutputStreamWrite(RuntimeObject*, stringStorage*) {}
extern "C" OMBRIX_API void RuntimeStdOutFlush(RuntimeObject*) {}
// The answer is false after every write, since nothing is written that could fail.
extern "C" OMBRIX_API bool RuntimeStdOutputError(RuntimeObject*) { return false; }
extern "C" OMBRIX_API RuntimeObject* RuntimeStdOutputAsSocket(RuntimeObject*) { return nullptr; }

extern "C" OMBRIX_API stringStorage* RuntimeStdInputReadLine(RuntimeObject*) { return nullptr; }
// Neither the count nor the encoding is looked at; the result is null for any values, negative
// counts included.
extern "C" OMBRIX_API stringStorage* RuntimeStdInputRead(RuntimeObject*, int32_t, RuntimeObject*) { return nullptr; }
extern "C" OMBRIX_API bool RuntimeStdInputEof(RuntimeObject*) { return false; }
extern "C" OMBRIX_API bool RuntimeStdInputError(RuntimeObject*) { return false; }
extern "C" OMBRIX_API RuntimeObject* RuntimeStdInputAsSocket(RuntimeObject*) { return nullptr; }

extern "C" OMBRIX_API void RuntimeConsolePrint(stringStorage*) {}
extern "C" OMBRIX_API void RuntimeConsolePrintError(stringStorage*) {}
extern "C" OMBRIX_API stringStorage* RuntimeConsoleInput(void) { return nullptr; }
extern "C" OMBRIX_API stringStorage* RuntimeConsoleInputAmount(int32_t) { return nullptr; }
// These three create no stream object. The stream functions above never touch their object
// argument, so they do not depend on one.
extern "C" OMBRIX_API RuntimeObject* RuntimeGetStdIn(void) { return nullptr; }
extern "C" OMBRIX_API RuntimeObject* RuntimeGetStdOut(void) { return nullptr; }
extern "C" OMBRIX_API RuntimeObject* RuntimeGetStdErr(void) { return nullptr; }
