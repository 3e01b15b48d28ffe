// Running library code under the App object's exception handling. The App
// object comes from start-up, which fills in the hook once it is built; the
// hook is null until then.
#pragma once

struct RuntimeObject;

struct ApplicationObjectServices {
    // The running App object, or null.
    RuntimeObject* (*applicationObject)() = nullptr;
};

ApplicationObjectServices& GetApplicationObjectServices();

// Runs a parameterless library function through the App object's method
// "_CallFunctionWithExceptionHandling", so that a language exception raised
// inside reaches the App object's exception handling and the call returns
// normally. No App object, a null function or no such method is a classic
// assertion, which ends the process.
void CallFunctionWithExceptionHandling(void (*function)());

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
