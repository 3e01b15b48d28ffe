// The registries of built-in classes and modules, by name without regard to
// case. Registering a definition also binds its members' link names.
#pragma once

#include "core/classes/ObjectDefinition.h"
#include "text/String.h"

// Enters a class under its name (replacing an earlier one of that name).
void addIntrinsicClass(ObjectDefinition* defn);
// Enters a module after checking it is one: no size, base, constructor,
// destructor, events, handlers, menu handlers or interfaces, and no module
// of the same name yet. A failed check is reported; the module is entered
// all the same.
void AddIntrinsicModule(ObjectDefinition* defn);
// The class registered under the name, or nil.
ObjectDefinition* getIntrinsicClass(const string& name);
// The module registered under the name, or nil.
ObjectDefinition* getIntrinsicModule(const string& name);

void DisposeIntrinsicClassMap();
void DisposeIntrinsicModuleMap();
