// Functions that a program declares in external libraries, found by the
// function's and the library's names. A library is a shared library or a
// framework directory (the library's code inside it, named like the
// directory); both are looked up in a fixed order, and what is found, or
// not, is remembered by the texts of the names.
#pragma once

#include "text/String.h"

// The library's kind: how its functions are looked up.
enum class LibraryKind { Shared = 2, Bundle = 1 };

struct LoadedLibrary {
    void* handle = nullptr; // nil when the library was not found
    LibraryKind kind = LibraryKind::Shared;
};

// Finds and opens the library: as a shared library by its name, then in the
// folder of the application's executable; then as a framework directory
// (an absolute path is taken as that directory), in the executable's folder
// and in the user's, the local and the system Frameworks folders, by its
// name and by its name with ".framework". A library found is listed among
// the process's loaded frameworks under that name.
LoadedLibrary MyLoadLibrary(const string& libraryName);
