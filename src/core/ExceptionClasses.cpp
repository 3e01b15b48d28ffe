#include "core/ExceptionClasses.h"

#include <ombrix/exceptions.h>

#include <cstddef>

#include "core/BuiltinRuntimeClasses.h"
#include "core/ClassDefinition.h"

namespace {

constexpr uint32_t kExceptionMemberFlags = 0x4;

const PropertyType kStringArrayType{kPropertyTypeArray, {.elementType = &stringType}, 1};

MethodRow sRuntimeExceptionMethods[] = {
    {.name = "Stack", .returnType = &kStringArrayType, .method = OX_IMPL(RuntimeExceptionStack),
     .flags = kExceptionMemberFlags},
};

PropertyRow sRuntimeExceptionProperties[] = {
    {.flags = kExceptionMemberFlags, .name = "Message", .type = &stringType,
     OX_FIELD(stringGetter, stringSetter, RuntimeExceptionObject, Message)},
    {.flags = kExceptionMemberFlags, .name = "ErrorNumber", .type = &integerType,
     OX_FIELD(intGetter, intSetter, RuntimeExceptionObject, ErrorNumber)},
};

ObjectDefinition* DefineException(ObjectDefinition& defn, const char* name, bool mark)
{
    if (!defn.IsDefined())
        DefineClass(defn, {
                              .name = name,
                              .super = RuntimeExceptionClass(),
                              .objectSize = sizeof(RuntimeExceptionObject),
                              .consoleSafe = true,
                              .builtinMark = mark,
                          });
    return &defn;
}

} // namespace

ObjectDefinition* RuntimeExceptionClass()
{
    static ObjectDefinition sDefinition;
    if (!sDefinition.IsDefined()) {
        DefineClass(sDefinition, {
                                     .name = "RuntimeException",
                                     .objectSize = sizeof(RuntimeExceptionObject),
                                     .initializer = OX_IMPL(RuntimeExceptionInitializer),
                                     .finalizer = OX_IMPL(RuntimeExceptionFinalizer),
                                     .methods = sRuntimeExceptionMethods,
                                     .properties = sRuntimeExceptionProperties,
                                     .consoleSafe = true,
                                 });
        SetExceptionClass(LookupObjectDefinition(&sDefinition));
    }
    return &sDefinition;
}

ObjectDefinition* EndExceptionClass()
{
    static ObjectDefinition sDefinition;
    return DefineException(sDefinition, "EndException", false);
}

ObjectDefinition* ThreadEndExceptionClass()
{
    static ObjectDefinition sDefinition;
    return DefineException(sDefinition, "ThreadEndException", false);
}

void RaiseExceptionClass(ObjectDefinition* definition)
{
    RuntimeObject* exception = CreateInstance(definition);
    if (!exception) return;
    // Dropped also when a handler's frame unwinds this one.
    struct CreatorReference {
        RuntimeObject* object;
        ~CreatorReference() { RuntimeUnlockObject(object); }
    } reference{exception};
    RuntimeRaiseException(exception);
}
