// Running library code under the App object's exception handling. The App
// object comes from start-up, which fills in the hook once it is built; the
// hook is null until then.
#pragma once

struct RuntimeObject;

struct ApplicationObjectServices {
    // The running App object, or null.
    RuntimeObject* (*applicationObject)() = nullptr;
};

namespace detail {
extern constinit ApplicationObjectServices gApplicationObjectServices;
// The method found for the App object it came from (a new App object is
// looked up afresh).
struct CachedAppMethod {
    RuntimeObject* owner = nullptr;
    void (*code)(RuntimeObject*, void (*)()) = nullptr;
};
extern constinit CachedAppMethod gCallFunctionMethod;
// The call in general: the lookup and the checks that end the process.
void CallFunctionWithExceptionHandlingSlow(RuntimeObject* app, void (*function)());
} // namespace detail

inline ApplicationObjectServices& GetApplicationObjectServices() { return detail::gApplicationObjectServices; }

// Runs a parameterless library function through the App object's method
// "_CallFunctionWithExceptionHandling", so that a language exception raised
// inside reaches the App object's exception handling and the call returns
// normally. No App object, a null function or no such method is a classic
// assertion, which ends the process. Every event's dispatch comes here: with
// the method known for this App object, the call is made at once.
inline void CallFunctionWithExceptionHandling(void (*function)())
{
    ApplicationObjectServices& services = GetApplicationObjectServices();
    RuntimeObject* app = services.applicationObject ? services.applicationObject() : nullptr;
    const detail::CachedAppMethod cached = detail::gCallFunctionMethod;
    if (app && function && cached.code && cached.owner == app) {
        cached.code(app, function);
        return;
    }
    detail::CallFunctionWithExceptionHandlingSlow(app, function);
}

// Runs library work that calls compiled code from outside an event's
// dispatch (a timer's firing) under the App object's exception handling
// when there is an App object, and directly when there is none.
template <class Work>
void RunUnderApplicationExceptionHandling(Work&& work);

namespace detail {
bool HasApplicationObject();
void RunWithContext(void (*invoke)(void*), void* context);
} // namespace detail

template <class Work>
void RunUnderApplicationExceptionHandling(Work&& work)
{
    auto invoke = [](void* context) { (*static_cast<Work*>(context))(); };
    if (!detail::HasApplicationObject()) {
        work();
        return;
    }
    detail::RunWithContext(invoke, &work);
}
