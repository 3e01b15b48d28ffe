// What every example program declares before its own classes, as compiled
// code does: the class maker, the exception classes and the App class,
// and the run from main.
#pragma once

#include <ombrix/application.h>
#include <ombrix/classes.h>
#include <ombrix/exceptions.h>
#include <ombrix/objects.h>
#include <ombrix/strings.h>

#include <cstdint>
#include <initializer_list>

namespace example {

inline RuntimeClass* MakeClass(const char* name, RuntimeClass* base, int32_t size, int32_t methods = 0,
                               int32_t events = 0)
{
    RuntimeClass* cls = RuntimeNewClass(base, methods, 0, events, 0, 0, 0);
    cls->name = StringFromCString(name);
    cls->instanceSize = size;
    return cls;
}

// The same with the class's initializer and finalizer.
inline RuntimeClass* MakeClass(const char* name, RuntimeClass* base, int32_t size, RuntimeObjectFunction initializer,
                               RuntimeObjectFunction finalizer)
{
    RuntimeClass* cls = MakeClass(name, base, size);
    cls->initializer = initializer;
    cls->finalizer = finalizer;
    return cls;
}

template <class F>
RuntimeCode Code(F* function)
{
    return reinterpret_cast<RuntimeCode>(function);
}

// The App object's _CallFunctionWithExceptionHandling.
inline void CallFunctionInScope(RuntimeObject*, void (*function)())
{
    OMBRIX_TRY { function(); }
    OMBRIX_CATCH(e) { RuntimeUnhandledException(e.get()); }
}

// The exception classes the library raises: RuntimeException, which it
// answers, and its subclasses.
inline RuntimeClass* MakeExceptionClasses()
{
    RuntimeClass* exception = MakeClass("RuntimeException", nullptr, sizeof(RuntimeExceptionObject));
    exception->initializer = RuntimeExceptionInitializer;
    exception->finalizer = RuntimeExceptionFinalizer;
    SetExceptionClass(exception);
    SetNilObjectExceptionClass(MakeClass("NilObjectException", exception, sizeof(RuntimeExceptionObject)));
    SetOutOfBoundsExceptionClass(MakeClass("OutOfBoundsException", exception, sizeof(RuntimeExceptionObject)));
    SetIllegalCastExceptionClass(MakeClass("IllegalCastException", exception, sizeof(RuntimeExceptionObject)));
    MakeClass("EndException", exception, sizeof(RuntimeExceptionObject));
    return exception;
}

// The exception classes, the Application class with its ten events, and
// its App subclass, which it answers.
inline RuntimeClass* MakeApplicationClasses()
{
    MakeExceptionClasses();
    RuntimeClass* application = MakeClass("Application", nullptr, sizeof(ApplicationObject), 1, 10);
    int32_t i = 0;
    for (const char* name : {"Open", "Close", "EnableMenuItems", "NewDocument", "OpenDocument", "HandleAppleEvent",
                             "Activate", "Deactivate", "UnhandledException", "CancelClose"})
        application->events.entries[i++].name = StringFromCString(name);
    application->methods.entries[0].name = StringFromCString("_CallFunctionWithExceptionHandling");
    application->methods.entries[0].function = Code(&CallFunctionInScope);
    application->initializer = ApplicationInitializer;
    application->finalizer = ApplicationFinalizer;
    return MakeClass("App", application, sizeof(ApplicationObject), 1, 10);
}

// The library started with `start` as the application's first step, run
// until it quits; `beforeExit` lets go of what main still holds.
inline int RunApplication(void (*start)(), void (*beforeExit)() = nullptr)
{
    RunFrameworkInitialization(start);
    RuntimeInit();
    RuntimeInitExternalClasses();
    RuntimeRun();
    if (beforeExit) beforeExit();
    return RuntimeExit();
}

} // namespace example
