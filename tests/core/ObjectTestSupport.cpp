/*
 * Builds runtime classes for the object tests and records what their initializers, destructors and
 * finalizers do in one comma-separated log. MakeClass gives a logging class a slot, whose three
 * functions append the class name and, for destructors and finalizers, then call the hook a test
 * has set. The classes are remembered until a ClassScope ends, which destroys them and clears the
 * hooks. The exception classes are made once and outlive the scopes. Log, hooks and slots are
 * shared by the whole process without locks, so threads must take turns.
 */
#include "ObjectTestSupport.h"

#include <array>
#include <cstring>
#include <utility>

#include "common/ExceptionClassMaker.h"
#include "core/exceptions/ExceptionStack.h"

namespace testsupport {

namespace {

// Kept in order of creation, so a base stands before the classes derived from it.
std::vector<RuntimeClass*>& MadeClasses()
{
    static std::vector<RuntimeClass*> classes;
    return classes;
}

DestructorHook sDestructorHook = nullptr;
FinalizerHook sFinalizerHook = nullptr;

// Each logging class gets a slot, and each slot its own three functions, so
// that a function knows which class of an object's chain it belongs to.
constexpr int kSlots = 32;
// Read when a function runs, not when the class is made, so a slot logs whatever name it was given
// last.
std::string sSlotNames[kSlots];
int sNextSlot = 0;

template <int Slot>
void Initializer(RuntimeObject*)
{
    Append("init " + sSlotNames[Slot]);
}

template <int Slot>
void Destructor(RuntimeObject* object)
{
    Append("dtor " + sSlotNames[Slot]);
    // The entry is written before the hook runs, so anything the hook logs comes after it, and a
    // hook that raises does not lose it.
    if (sDestructorHook) sDestructorHook(object, sSlotNames[Slot].c_str());
}

template <int Slot>
void Finalizer(RuntimeObject* object)
{
    Append("fin " + sSlotNames[Slot]);
    if (sFinalizerHook) sFinalizerHook(object, sSlotNames[Slot].c_str());
}

struct SlotFunctions {
    RuntimeObjectFunction init, dtor, fin;
};

// Expands the slot numbers into one entry each: entry 5 holds Initializer<5>, Destructor<5> and
// Finalizer<5>. This turns a slot known only at run time into functions fixed at compile time.
template <int... Slots>
constexpr auto MakeSlotTable(std::integer_sequence<int, Slots...>)
{
    return std::array<SlotFunctions, sizeof...(Slots)>{
        SlotFunctions{Initializer<Slots>, Destructor<Slots>, Finalizer<Slots>}...};
}

const auto kSlotFunctions = MakeSlotTable(std::make_integer_sequence<int, kSlots>());

} // namespace

std::string& Log()
{
    static std::string log;
    return log;
}

void ClearLog() { Log().clear(); }

void Append(const std::string& entry)
{
    if (!Log().empty()) Log() += ", ";
    Log() += entry;
}

void SetDestructorHook(DestructorHook hook) { sDestructorHook = hook; }
void SetFinalizerHook(FinalizerHook hook) { sFinalizerHook = hook; }

RuntimeClass* MakeClass(const ClassSpec& spec)
{
    RuntimeClass* base = spec.base;
    // Counts handed to RuntimeNewClass are totals including the base's: a base with 2 methods and
    // a spec with 1 give 3.
    int32_t methods = (base ? base->methods.count : 0) + spec.methods;
    int32_t interfaces = (base ? base->interfaceCount : 0) + spec.interfaces;
    int32_t events = (base ? base->events.count : 0) + spec.events;
    int32_t properties = (base ? base->properties.count : 0) + spec.properties;
    RuntimeClass* cls = RuntimeNewClass(base, methods, interfaces, events, 0, properties, 0);
    cls->name = StringFromCString(spec.name);
    // A base's size already contains the header, so only the root adds it. A root with 8 field
    // bytes and a derived class with 16 more come to the header plus 24.
    cls->instanceSize = (base ? base->instanceSize : int32_t(sizeof(RuntimeObject))) + spec.fieldBytes;
    cls->isAnInterface = spec.isInterface;
    if (spec.logging) {
        // The 33rd logging class gets slot 0 again and overwrites its name, so no more than 32 may
        // be in use together. The counter runs on across scopes.
        int slot = sNextSlot++ % kSlots;
        sSlotNames[slot] = spec.name;
        cls->initializer = kSlotFunctions[slot].init;
        cls->destructor = kSlotFunctions[slot].dtor;
        cls->finalizer = kSlotFunctions[slot].fin;
    }
    MadeClasses().push_back(cls);
    return cls;
}

ClassScope::ClassScope()
{
    ClearLog();
    sDestructorHook = nullptr;
    sFinalizerHook = nullptr;
}

// Goes from the newest class to the oldest, so derived classes are destroyed before their bases.
// It empties the whole list, even of classes made before this scope began, so scopes must not be
// nested.
ClassScope::~ClassScope()
{
    auto& classes = MadeClasses();
    while (!classes.empty()) {
        RuntimeDestroyClass(classes.back());
        classes.pop_back();
    }
    sDestructorHook = nullptr;
    sFinalizerHook = nullptr;
}

const ExceptionClasses& InstallExceptionClasses()
{
    // The static initializer runs once per process, however often tests call this. These classes
    // are not in MadeClasses, so a ClassScope leaves them alone.
    static const ExceptionClasses classes = [] {
        auto make = test_support::MakeExceptionClass;
        ExceptionClasses c;
        c.runtimeException = make("RuntimeException", nullptr);
        c.nilObject = make("NilObjectException", c.runtimeException);
        c.outOfBounds = make("OutOfBoundsException", c.runtimeException);
        c.illegalCast = make("IllegalCastException", c.runtimeException);
        c.functionNotFound = make("FunctionNotFoundException", c.runtimeException);
        // The rest of the built-in exception classes, as every application has them.
        for (const char* name : {"NoOpenTransportException", "RegistryAccessErrorException",
                                 "ServiceNotAvailableException", "InvalidParentException", "StackOverflowException",
                                 "TypeMismatchException", "OutOfMemoryException", "KeyNotFoundException",
                                 "EndException", "UnsupportedFormatException", "KeyChainException", "OLEException",
                                 "IllegalLockingException", "ThreadAlreadyRunningException", "ThreadEndException"})
            make(name, c.runtimeException);
        c.objCException = make("ObjCException", c.runtimeException);
        // Instances carry more than a plain exception, so size and finalizer are replaced before
        // the class is registered and any object is made from it.
        c.objCException->instanceSize = sizeof(ObjCExceptionObject);
        c.objCException->finalizer = ObjCExceptionFinalizer;
        SetObjCExceptionClass(c.objCException);
        SetExceptionClass(c.runtimeException);
        SetNilObjectExceptionClass(c.nilObject);
        SetOutOfBoundsExceptionClass(c.outOfBounds);
        SetIllegalCastExceptionClass(c.illegalCast);
        SetFunctionNotFoundClass(c.functionNotFound);
        return c;
    }();
    return classes;
}

std::string ClassName(RuntimeObject* object)
{
    return object && object->classPtr ? StringToCString(object->classPtr->name) : "";
}

std::vector<std::string> StackOf(RuntimeObject* exception)
{
    std::vector<std::string> names;
    auto* fields = reinterpret_cast<RuntimeExceptionObject*>(exception);
    // A null exception stays null through the cast, so it gives an empty list just as one without
    // a recorded stack does.
    if (!fields || !fields->Stack) return names;
    const StackArrayOps& ops = GetStackArrayOps();
    for (int32_t i = 0; i < ops.count(fields->Stack); ++i) names.push_back(StringToCString(ops.at(fields->Stack, i)));
    return names;
}

} // namespace testsupport
