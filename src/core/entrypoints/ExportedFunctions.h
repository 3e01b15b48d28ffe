// Rows that name an exported function: the entry-point table and the global
// functions list the functions compiled code finds by name. Such a row binds
// by itself once some subsystem defines the function, with no edit to the
// table: it refers to the function through a weak reference under the
// function's exported name, nil until then, that carries no signature of its
// own. These rows are the library's only weak symbols; the library never
// calls through them (compiled code calls the functions), so they are no
// upward calls and need no service table (see docs/upward-calls.md).
#pragma once

#include <ombrix/classes.h>

// Declares the weak reference to the function of that exported name.
#define OX_DECLARE_EXPORTED(function) \
    extern "C" void oxExported_##function() __asm__(#function) __attribute__((weak));

// The declared function's address, nil while no subsystem defines it.
#define OX_EXPORTED(function) reinterpret_cast<RuntimeCode>(&oxExported_##function)

// A method row's function and its link name, as OX_IMPL gives them for a
// function that exists.
#define OX_EXPORTED_IMPL(function) MethodImplementation{OX_EXPORTED(function), #function}

// Whether the code lies in this library's own image. In a shared library a
// weak reference that found no definition at link time may be bound at load
// time to a symbol of that name in some other object; a row bound so counts
// as unbound.
bool IsInLibraryImage(const void* code);
