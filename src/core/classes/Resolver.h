// The link-name resolver: every name of the fixed entry-point table, and the
// names added at run time, mapped to their functions without regard to case.
#pragma once

#include "core/entrypoints/EntryPointTable.h"
#include "core/classes/ObjectDefinition.h"
#include "core/util/StringMap.h"
#include "text/String.h"

using ResolverMap = StringMap<RelocEntry*>;

// The resolver, built on first use from the fixed table and then from the
// entries added so far; it lives until exit.
ResolverMap& GetResolver();

// The function bound under a link name, or nil.
RuntimeCode ResolveLinkName(const string& name);
// The entry of a link name, or nil.
RelocEntry* resolveRelocEntry(const string& name);
// Entry number index: the fixed rows first, then the entries added at run
// time in their order; nil outside 0 to GetRelocEntryTableSize() - 1.
RelocEntry* GetRelocEntry(int32_t index);
int32_t GetRelocEntryTableSize();

// Binds a name to a function at run time. The name's text is kept, not
// copied. A nil function does nothing; binding a known name to the function
// it already has does nothing; binding it to another function is reported
// and keeps the first binding.
void AddRelocEntry(const char* name, RuntimeCode function);

// Binds a member's function under its link name when it has both.
void RegisterMethodRelocEntry(const MethodImplementation* impl);
// Binds every member function, property accessor, constructor and destructor
// of a definition under its link name.
void RegisterEntrypoints(const ObjectDefinition* defn);
