// Running library code under the App object's exception handling, and what
// that needs of the App object, which start-up and the class tables supply
// once they are built (each hook is null until then).
#pragma once

struct RuntimeObject;

using ApplicationMethod = void (*)();

struct ApplicationObjectServices {
    // The running App object, or null.
    RuntimeObject* (*applicationObject)() = nullptr;
    // The code of the object's method of that name, or null.
    ApplicationMethod (*findMethodByName)(RuntimeObject* object, const char* name) = nullptr;
};

ApplicationObjectServices& GetApplicationObjectServices();

// Runs a parameterless library function through the App object's method
// "_CallFunctionWithExceptionHandling", so that a language exception raised
// inside reaches the App object's exception handling and the call returns
// normally. No App object, a null function or no such method is a classic
// assertion, which ends the process.
void CallFunctionWithExceptionHandling(void (*function)());
