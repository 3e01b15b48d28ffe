// Helpers for the tests of the system services: the run-time classes of the
// built-in exception classes and of the system classes, made once for the
// process as a compiled application would have them, and the exception a
// call raised.
#pragma once

#include <ombrix/exceptions.h>
#include <ombrix/objects.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "common/HeldObject.h"
#include "common/LanguageExceptions.h"
#include "common/TakenString.h"
#include "core/classes/ObjectDefinition.h"

namespace systest {

// The run-time classes of built-in definitions for the length of a test:
// made in order (bases first) unless the application has them already, and
// destroyed newest first when the scope ends. The built-in exception
// classes are made once for the process.
class ClassScope {
public:
    // withMethods: the classes also get the method entries compiled code
    // gives its classes (each under its link name), which the conversions
    // of variants look up.
    explicit ClassScope(std::initializer_list<ObjectDefinition*> definitions, bool withMethods = false);
    ~ClassScope();
    ClassScope(const ClassScope&) = delete;
    ClassScope& operator=(const ClassScope&) = delete;

private:
    std::vector<RuntimeClass*> mMade;
};

using test_support::Raised;
using test_support::RaisedBy;

using Owned = ::OwnedObject;

// A new object of the built-in class, whose run-time class must exist.
RuntimeObject* NewInstance(ObjectDefinition* definition);

// The property entry of that name in the object's class, or nil.
const RuntimeProperty* FindProperty(RuntimeObject* object, const char* name);

// Reads a property through its class's getter and row parameter, as
// compiled code does.
template <class R>
R ReadProperty(RuntimeObject* object, const char* name)
{
    const RuntimeProperty* property = FindProperty(object, name);
    if (!property || !property->getter) return R{};
    return reinterpret_cast<R (*)(RuntimeObject*, intptr_t)>(property->getter)(object, property->accessorParameter);
}

// Writes a property through its class's setter and row parameter.
template <class V>
void WriteProperty(RuntimeObject* object, const char* name, V value)
{
    const RuntimeProperty* property = FindProperty(object, name);
    if (!property || !property->setter) return;
    reinterpret_cast<void (*)(RuntimeObject*, intptr_t, V)>(property->setter)(object, property->accessorParameter,
                                                                             value);
}

// The text of a string storage the caller owns, which this releases.
using test_support::Take;
// A string storage of UTF-8 text, one reference for the caller (nil for "").
stringStorage* Text(const std::string& text);

// A string storage of UTF-8 text, released at the end of its scope.
class TextArg {
public:
    TextArg(const std::string& text) : mStorage(Text(text)) {}
    TextArg(const TextArg&) = delete;
    TextArg& operator=(const TextArg&) = delete;
    ~TextArg() { RuntimeUnlockString(mStorage); }
    operator stringStorage*() const { return mStorage; }

private:
    stringStorage* mStorage;
};

} // namespace systest
