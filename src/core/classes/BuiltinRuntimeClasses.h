// Built-in classes at run time: the run-time class of a definition (made by
// the compiled application, or built here for plug-in classes), and objects
// of built-in classes.
#pragma once

#include <ombrix/classes.h>
#include <ombrix/objects.h>

#include "core/classes/ObjectDefinition.h"
#include "text/String.h"

// The run-time class named like the definition, or nil. Only classes found
// are remembered, so a class registered later is found then.
RuntimeClass* LookupObjectDefinition(const ObjectDefinition* defn);

// A count that changes whenever a run-time class is made or destroyed, the
// class list is replaced, or a definition forgets its class. What
// LookupObjectDefinition answers stays the same while the count does, so a
// cache of its answers holds as long as it was filled under the same count.
extern uint32_t gRuntimeClassGeneration;
inline uint32_t RuntimeClassGeneration() { return gRuntimeClassGeneration; }
inline void NoteRuntimeClassesChanged() { ++gRuntimeClassGeneration; }

// Forgets the class found for a definition that goes away, so that another
// definition at the same address starts afresh.
void ForgetRuntimeClassOf(const ObjectDefinition* defn);

// Forgets every definition and name that led to the class, which is being
// destroyed, so that no lookup hands it out afterwards.
void ForgetRuntimeClass(const RuntimeClass* cls);

// A new object (count 1) of the built-in class; raises NilObjectException
// when the class has no run-time class.
RuntimeObject* CreateInstance(const ObjectDefinition* defn);

// The run-time class of a definition, built from it when there is none yet
// (plug-in classes). A base class must have its run-time class already.
RuntimeClass* PluginLookupObjectDefinition(ObjectDefinition* defn);

// Where the plug-in interface keeps the classes and controls plug-ins
// registered. Bound when that subsystem is part of the build.
ObjectDefinition* FindLoadedPluginClass(const string& name) __attribute__((weak));
ObjectDefinition* FindLoadedPluginControl(const string& name) __attribute__((weak));

// Whether the object is of the run-time class of the built-in definition (or
// of a subclass). A definition without a run-time class answers false, after
// a report when report is set.
bool ObjectIsa(RuntimeObject* object, const ObjectDefinition* defn, bool report);
