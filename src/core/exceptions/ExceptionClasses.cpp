/*
 * Defines the built-in exception classes on demand and adds them to the intrinsic classes. Each
 * class function owns one static definition, fills it on the first call and returns the same
 * address afterwards. The subclasses go through DefineSubclass, which asks for RuntimeException
 * first, so the base exists whichever function is called first. Some definitions are also looked
 * up as run-time classes and passed to a setter, which tells the library what to raise.
 * AddRuntimeExceptions runs through them all.
 */
#include "core/exceptions/ExceptionClasses.h"

#include <cstddef>

#include "core/util/Assert.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/classes/IntrinsicClasses.h"

namespace {

// A one-dimensional array of strings, the return type of Stack. The method row below keeps its
// address, so it has to live as long as the table.
const PropertyType kStackType{kPropertyTypeArray, {.elementType = &stringType}, 1};

MethodRow sExceptionMethods[] = {
    {.name = "Stack", .returnType = &kStackType, .method = OX_IMPL(RuntimeExceptionStack), .flags = 0x4},
};

// The rows reach straight into RuntimeExceptionObject through generic getters and setters, so the
// type of each row must match that of its field.
PropertyRow sExceptionProperties[] = {
    {.flags = 0x4, .name = "Message", .type = &stringType,
     OX_FIELD(stringGetter, stringSetter, RuntimeExceptionObject, Message)},
    {.flags = 0x4, .name = "ErrorNumber", .type = &integerType,
     OX_FIELD(intGetter, intSetter, RuntimeExceptionObject, ErrorNumber)},
};

using Registration = void (*)(RuntimeClass*);

// Hands the application's class of the definition's name to the library.
// An application without such a class keeps running: the registration is
// skipped, and raising that exception then raises NilObjectException.
void Register(Registration registration, ObjectDefinition* defn)
{
    // A null registration means that the library keeps no class for this exception; the lookup is
    // then skipped.
    if (!registration) return;
    if (RuntimeClass* cls = LookupObjectDefinition(defn)) registration(cls);
}

// A subclass of RuntimeException without members of its own. When the
// library raises the class by itself, it keeps the application's class.
ObjectDefinition* DefineSubclass(ObjectDefinition& defn, const char* name, bool mark, Registration registration)
{
    // Later calls stop here, so a class is defined and registered once.
    if (defn.IsDefined()) return &defn;
    DefineClass(defn, {
                          .name = name,
                          .super = RuntimeExceptionClass(),
                          .objectSize = sizeof(RuntimeExceptionObject),
                          .consoleSafe = true,
                          .builtinMark = mark,
                      });
    Register(registration, &defn);
    return &defn;
}

} // namespace

// Every expansion is a function of its own and so has its own sDefinition, which makes the
// returned address the identity of that class. A static inside DefineSubclass would be shared by
// all of them.
#define OX_EXCEPTION_CLASS(function, name, mark, registration)                 \
    ObjectDefinition* function()                                               \
    {                                                                          \
        static ObjectDefinition sDefinition;                                   \
        return DefineSubclass(sDefinition, name, mark, registration);          \
    }

ObjectDefinition* RuntimeExceptionClass()
{
    static ObjectDefinition sDefinition;
    // Tested before anything else because every subclass being defined comes through here for its
    // super.
    if (sDefinition.IsDefined()) return &sDefinition;
    DefineClass(sDefinition, {
                                 .name = "RuntimeException",
                                 .objectSize = sizeof(RuntimeExceptionObject),
                                 .initializer = OX_IMPL(RuntimeExceptionInitializer),
                                 .finalizer = OX_IMPL(RuntimeExceptionFinalizer),
                                 .methods = sExceptionMethods,
                                 .properties = sExceptionProperties,
                                 .consoleSafe = true,
                             });
    // Comes after DefineClass, since the lookup works from the filled definition.
    SetExceptionClass(LookupObjectDefinition(&sDefinition));
    return &sDefinition;
}

// The string, not the function's name, is what the class is called, and the two can differ:
// SystemServiceNotAvailableExceptionClass defines ServiceNotAvailableException. Four rows pass a
// setter and the rest nullptr. The mark is false for EndException and ThreadEndException alone.
OX_EXCEPTION_CLASS(NilObjectExceptionClass, "NilObjectException", true, SetNilObjectExceptionClass)
OX_EXCEPTION_CLASS(NoOpenTransportClass, "NoOpenTransportException", true, nullptr)
OX_EXCEPTION_CLASS(RegistryAccessErrorExceptionClass, "RegistryAccessErrorException", true, nullptr)
OX_EXCEPTION_CLASS(SystemServiceNotAvailableExceptionClass, "ServiceNotAvailableException", true, nullptr)
OX_EXCEPTION_CLASS(IllegalCastExceptionClass, "IllegalCastException", true, SetIllegalCastExceptionClass)
OX_EXCEPTION_CLASS(InvalidParentExceptionClass, "InvalidParentException", true, nullptr)
OX_EXCEPTION_CLASS(StackOverflowExceptionClass, "StackOverflowException", true, nullptr)
OX_EXCEPTION_CLASS(TypeMismatchExceptionClass, "TypeMismatchException", true, nullptr)
OX_EXCEPTION_CLASS(OutOfBoundsExceptionClass, "OutOfBoundsException", true, SetOutOfBoundsExceptionClass)
OX_EXCEPTION_CLASS(OutOfMemoryExceptionClass, "OutOfMemoryException", true, nullptr)
OX_EXCEPTION_CLASS(KeyNotFoundExceptionClass, "KeyNotFoundException", true, nullptr)
OX_EXCEPTION_CLASS(EndExceptionClass, "EndException", false, nullptr)
OX_EXCEPTION_CLASS(UnsupportedFormatExceptionClass, "UnsupportedFormatException", true, nullptr)
OX_EXCEPTION_CLASS(KeyChainExceptionClass, "KeyChainException", true, nullptr)
OX_EXCEPTION_CLASS(OLEExceptionClass, "OLEException", true, nullptr)
OX_EXCEPTION_CLASS(FunctionNotFoundExceptionClass, "FunctionNotFoundException", true, SetFunctionNotFoundClass)
OX_EXCEPTION_CLASS(IllegalLockingException, "IllegalLockingException", true, nullptr)
OX_EXCEPTION_CLASS(ThreadRunningExceptionClass, "ThreadAlreadyRunningException", true, nullptr)
OX_EXCEPTION_CLASS(ThreadEndExceptionClass, "ThreadEndException", false, nullptr)

#undef OX_EXCEPTION_CLASS

// The application's ObjCException class supplies the layout and the
// finalizer; the definition only names it.
ObjectDefinition* ObjCExceptionClass()
{
    static ObjectDefinition sDefinition;
    if (sDefinition.IsDefined()) return &sDefinition;
    DefineClass(sDefinition, {.name = "ObjCException", .builtinMark = false});
    Register(SetObjCExceptionClass, &sDefinition);
    return &sDefinition;
}

// Calling each function defines its class and, where there is a setter, registers it; the result
// then joins the intrinsic classes. A new exception class needs an entry in this list as well as
// its definition above, or it stays undefined until something else calls its function.
void AddRuntimeExceptions()
{
    for (ObjectDefinition* (*definition)() :
         {RuntimeExceptionClass, NilObjectExceptionClass, NoOpenTransportClass, RegistryAccessErrorExceptionClass,
          SystemServiceNotAvailableExceptionClass, IllegalCastExceptionClass, InvalidParentExceptionClass,
          StackOverflowExceptionClass, TypeMismatchExceptionClass, OutOfBoundsExceptionClass,
          OutOfMemoryExceptionClass, KeyNotFoundExceptionClass, EndExceptionClass, UnsupportedFormatExceptionClass,
          KeyChainExceptionClass, OLEExceptionClass, FunctionNotFoundExceptionClass, IllegalLockingException,
          ThreadRunningExceptionClass, ThreadEndExceptionClass, ObjCExceptionClass})
        addIntrinsicClass(definition());
}
