/*
 * Builds the runtime classes and objects the array tests use, and turns whatever a call raises
 * into class names they can compare. SetUp runs before each test, registers the exception classes
 * on first use, seeds the random numbers and clears the destructor hook. The count of destroyed
 * things belongs to the whole process and is not reset there, so tests must compare it with an
 * earlier reading. A call runs either under a handler on the calling thread or on a new thread,
 * where a hook records the raises through a shared pointer.
 */
#include "ArrayTestSupport.h"

#include <ombrix/numbers.h>

#include <pthread.h>

#include "common/ExceptionClassMaker.h"

namespace arraytest {

namespace {

// The header has to stay first, because object pointers are cast to this type and back.
struct ThingObject {
    RuntimeObject header;
    int32_t id;
};

int sDestroyedThings = 0;
std::function<void(RuntimeObject*)> sThingDestructorHook;

void ThingDestructor(RuntimeObject* object)
{
    // Counts before calling the hook, so a hook that reads DestroyedThings sees this object
    // included.
    ++sDestroyedThings;
    if (sThingDestructorHook) sThingDestructorHook(object);
}

RuntimeClass* MakeClass(const char* name, RuntimeClass* base, int32_t instanceSize)
{
    RuntimeClass* cls = RuntimeNewClass(base, 0, 0, 0, 0, 0, 0);
    cls->name = StringFromCString(name);
    cls->instanceSize = instanceSize;
    return cls;
}

// Points at the local vector of RaisedUnhandled while that runs and is null otherwise. Two such
// runs must not overlap.
std::vector<std::string>* sUnhandled = nullptr;

bool RecordUnhandled(RuntimeObject* exception)
{
    if (sUnhandled)
        sUnhandled->push_back(exception && exception->classPtr ? StringToCString(exception->classPtr->name) : "");
    // Returning true lets the raiser carry on, so one call can record several names.
    return true;
}

void* RunCall(void* call)
{
    (*static_cast<const std::function<void()>*>(call))();
    return nullptr;
}

} // namespace

void InstallExceptionClasses()
{
    static const bool installed = [] {
        using test_support::MakeExceptionClass;
        // The base comes first because the other classes derive from it.
        RuntimeClass* base = MakeExceptionClass("RuntimeException", nullptr);
        SetExceptionClass(base);
        SetNilObjectExceptionClass(MakeExceptionClass("NilObjectException", base));
        SetOutOfBoundsExceptionClass(MakeExceptionClass("OutOfBoundsException", base));
        SetIllegalCastExceptionClass(MakeExceptionClass("IllegalCastException", base));
        for (const char* name : {"OutOfMemoryException", "TypeMismatchException", "UnsupportedFormatException"})
            MakeExceptionClass(name, base);
        return true;
    }();
    (void)installed;
}

std::string Raised(const std::function<void()>& call)
{
    std::string raised;
    OMBRIX_TRY { call(); }
    // "?" marks an exception without a class, keeping it apart from "" for no exception.
    OMBRIX_CATCH(e) { raised = e.get()->classPtr ? StringToCString(e.get()->classPtr->name) : "?"; }
    return raised;
}

std::vector<std::string> RaisedUnhandled(const std::function<void()>& call)
{
    std::vector<std::string> raised;
    sUnhandled = &raised;
    SetUnhandledExceptionHook(RecordUnhandled);
    pthread_t thread;
    // The join keeps both the call and the vector alive until the thread is done. If no thread can
    // be created, the answer is empty.
    if (pthread_create(&thread, nullptr, RunCall, const_cast<std::function<void()>*>(&call)) == 0)
        pthread_join(thread, nullptr);
    SetUnhandledExceptionHook(nullptr);
    sUnhandled = nullptr;
    return raised;
}

RuntimeClass* ThingClass()
{
    static RuntimeClass* cls = [] {
        RuntimeClass* c = MakeClass("Thing", nullptr, sizeof(ThingObject));
        c->destructor = ThingDestructor;
        return c;
    }();
    return cls;
}

RuntimeClass* SubThingClass()
{
    static RuntimeClass* cls = MakeClass("SubThing", ThingClass(), sizeof(ThingObject));
    return cls;
}

RuntimeClass* OtherClass()
{
    static RuntimeClass* cls = MakeClass("Other", nullptr, sizeof(ThingObject));
    return cls;
}

RuntimeObject* NewObject(RuntimeClass* cls, int32_t id)
{
    RuntimeObject* object = RuntimeNewObject(cls);
    reinterpret_cast<ThingObject*>(object)->id = id;
    return object;
}

// Answers -1 for null, so tests should not use -1 as an id.
int32_t IdOf(RuntimeObject* object) { return object ? reinterpret_cast<ThingObject*>(object)->id : -1; }

int DestroyedThings() { return sDestroyedThings; }

void SetThingDestructorHook(std::function<void(RuntimeObject*)> hook) { sThingDestructorHook = std::move(hook); }

std::string Text(stringStorage* s) { return StringToCString(s); }

void ArrayTest::SetUp()
{
    InstallExceptionClasses();
    srnd(4242);
    SetThingDestructorHook(nullptr);
}

} // namespace arraytest
