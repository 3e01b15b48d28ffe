// Reaching what compiled code supplies for a language object through an
// interface the class tables describe: its method table for that interface.
// (Its event handlers are found with FindObjectCode on the event's hook.)
#pragma once

#include <ombrix/objects.h>

#include "core/classes/ObjectDefinition.h"

// The object's method table for the interface (the application's run-time
// class of the definition), nil when its class does not implement it or
// the application has no such interface.
RuntimeCode* FindInterfaceVtable(RuntimeObject* object, const ObjectDefinition* interface);

// The function of the method of that name (compared without regard to
// case) on the object's class, when the class implements the interface;
// any method of that name is taken, declared by the interface or not. Nil
// for a nil object, an interface the application lacks, a class that does
// not implement it or one without such a method.
// (Cached per class: see app/InterfaceMethods.h.)
RuntimeCode interfaceMethodProc(RuntimeObject* object, const ObjectDefinition* interface, const string& name);

// Whether the object's class is the interface's run-time class or
// implements it; false for a nil object or an interface the application lacks.
bool supportsInterface(RuntimeObject* object, const ObjectDefinition* interface);
