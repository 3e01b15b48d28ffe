// What exceptions need of the subsystems above the object model: the String
// array behind an exception's Stack (the arrays, subsystem 3) and the stack
// base of the running language thread (the thread scheduler, subsystem 4).
// Both install their entries as the library loads.
#pragma once

#include <ombrix/objects.h>

#include <cstdint>

// The operations of the one-dimensional String array that holds a Stack.
struct StackArrayOps {
    // A new empty one-dimensional String array (upper bound -1), one reference.
    RuntimeObject* (*create)() = nullptr;
    // Empties the array (upper bound -1).
    void (*clear)(RuntimeObject* array) = nullptr;
    // Appends the name after the last element; the array takes its own reference.
    void (*append)(RuntimeObject* array, stringStorage* name) = nullptr;
    // The number of elements.
    int32_t (*count)(RuntimeObject* array) = nullptr;
    // The element at the index, borrowed; nil past the end.
    stringStorage* (*at)(RuntimeObject* array, int32_t index) = nullptr;
};

struct ExceptionServices {
    StackArrayOps stackArray;
    // The stack base (highest address) of the language thread that is
    // running; null: the calling thread's own.
    uintptr_t (*runningThreadStackBase)() = nullptr;
};

ExceptionServices& GetExceptionServices();
