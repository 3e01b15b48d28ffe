// The language's global functions: one table of method rows, built on first
// use, whose functions are bound under their link names as they are added.
// Rows 218 and on offer string and conversion functions as methods of their
// first parameter (Extends).
#pragma once

#include <cstdint>

#include "core/classes/ObjectDefinition.h"
#include "text/String.h"

// The number of rows of the table.
constexpr int32_t kIntrinsicFunctionCount = 254;

// Builds the table once: the rows' types (class types from their class
// definitions), the one-space default delimiter of Split, SplitB and Join,
// and every row added with AddIntrinsicFunctions. Later calls do nothing.
void CreateIntrinsicFunctions();

// Appends the row to the global functions and binds its function (and its
// setter's) under the link name. A nil row is a classic assertion.
void AddIntrinsicFunction(MethodRow* row);
void AddIntrinsicFunctions(MethodRow* rows, int32_t n);

// The row at the index, building the table first; nil at or past the count.
MethodRow* GetIntrinsicFunction(int32_t index);
// The first row of that name, compared without regard to case; nil when none.
MethodRow* GetIntrinsicFunction(const string& name);
// The number of global functions, building the table first.
int32_t CountIntrinsicFunctions();
