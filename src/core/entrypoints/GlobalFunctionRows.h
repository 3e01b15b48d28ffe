// The rows of the language's global functions, described as the rows of a
// built-in class are (core/classes/ClassDefinition.h): static method and
// parameter rows, each function named by a weak reference under its
// exported name (core/entrypoints/ExportedFunctions.h). Building the table
// (GlobalFunctions.h) completes them with what a static row cannot hold.
#pragma once

#include <span>

#include "core/classes/ObjectDefinition.h"

// A class the rows name. A row points at the class's placeholder; building
// the table puts the class's definition in its place, or, while the
// subsystem that defines the class is not part of the build, gives the
// placeholder the class's name so that declarations still read right.
struct ClassOfRows {
    ObjectDefinition* placeholder;
    const char* name;
    ObjectDefinition* (*definition)(); // answers nil while the class is not part of the build
};

// The kIntrinsicFunctionCount rows, in table order.
std::span<MethodRow> GlobalFunctionRows();
std::span<const ClassOfRows> ClassesOfRows();
// The delimiter parameters of Split, SplitB and Join, whose default is a
// one-space text that building the table makes.
std::span<ParamRow* const> SpaceDelimiterParams();
