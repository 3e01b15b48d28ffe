// Rows of built-in classes that name classes of subsystems above them (a
// property of type MenuBar, a method that answers a TCPSocket). Such a class
// is found through its entry in the class services; while that subsystem is
// not part of the build, the rows that name it are left out of the
// definition, so that the rest of the class works and nothing binds to a
// type that does not exist. Once the class is built, its rows appear.
#pragma once

#include <span>

#include "core/classes/ClassDefinition.h"
#include "core/classes/ClassServices.h"

// What a row names until its class is resolved.
extern const PropertyType kUnresolvedClassType;

// The definition the function (a class-services entry) returns, or
// kUnresolvedClassType while the entry is null.
inline const PropertyType* ClassTypeOr(ObjectDefinition* (*classFunction)())
{
    return classFunction ? static_cast<const PropertyType*>(classFunction()) : &kUnresolvedClassType;
}

// Moves the rows that name no unresolved class to the front, in order, and
// answers them.
std::span<MethodRow> KeepResolvedRows(std::span<MethodRow> rows);
std::span<PropertyRow> KeepResolvedRows(std::span<PropertyRow> rows);
