// Rows of built-in classes that name classes of other subsystems (a
// property of type MenuBar, a parameter of type Pollable). Such a class is
// found through a weak reference to its definition function; while that
// subsystem is not part of the build, the rows that name it are left out of
// the definition, so that the rest of the class works and nothing binds to
// a type that does not exist. Once the class is built, its rows appear.
#pragma once

#include <span>

#include "core/classes/ClassDefinition.h"

// What a row names until its class is resolved.
extern const PropertyType kUnresolvedClassType;

// The definition the function returns, or kUnresolvedClassType without one.
inline const PropertyType* ClassTypeOr(ObjectDefinition* (*classFunction)())
{
    return classFunction ? static_cast<const PropertyType*>(classFunction()) : &kUnresolvedClassType;
}

// Moves the rows that name no unresolved class to the front, in order, and
// answers them.
std::span<MethodRow> KeepResolvedRows(std::span<MethodRow> rows);
std::span<PropertyRow> KeepResolvedRows(std::span<PropertyRow> rows);
