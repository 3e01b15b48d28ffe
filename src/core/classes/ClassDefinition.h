// The one way a built-in class, module or interface is described: static
// rows of methods, properties, events and event handlers, and a
// class-definition function that fills its guarded static ObjectDefinition
// from them on first use. See include/ombrix/classes.h for an example.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <span>

#include "core/classes/ObjectDefinition.h"

// A function and its exported name, for method rows, constructors and handlers.
#define OX_IMPL(function) MethodImplementation{reinterpret_cast<RuntimeCode>(&function), #function}

// A method row's parameter rows (designated initializers .params and .paramCount).
#define OX_PARAMS(rows) .params = rows, .paramCount = static_cast<int32_t>(std::size(rows))

// A property row's getter and setter with their link names.
#define OX_GETTER(function) .getter = reinterpret_cast<RuntimeCode>(&function), .getterLinkName = #function
#define OX_SETTER(function) .setter = reinterpret_cast<RuntimeCode>(&function), .setterLinkName = #function
// A property stored in a field, through accessors that take the field's offset.
#define OX_FIELD(getter, setter, Object, member) \
    OX_GETTER(getter), OX_SETTER(setter), .param = static_cast<intptr_t>(offsetof(Object, member))
#define OX_READONLY_FIELD(getter, Object, member) \
    OX_GETTER(getter), .param = static_cast<intptr_t>(offsetof(Object, member))

// What a class-definition function gives DefineClass.
struct ClassSpec {
    const char* name = nullptr;
    ObjectDefinition* super = nullptr;
    int32_t objectSize = kObjectHeaderSize; // 0 for a module
    MethodImplementation initializer{};     // the constructor
    MethodImplementation finalizer{};       // the destructor
    std::span<MethodRow> methods{};
    std::span<PropertyRow> properties{};
    std::span<EventRow> events{};
    std::span<EventInstanceRow> eventInstances{};
    std::initializer_list<ObjectDefinition*> interfaces{};
    // Runs once, after the name is set and before the rows are read: stores
    // into the rows the definitions of classes defined elsewhere (or of the
    // class itself) that a static table cannot name.
    void (*prepare)() = nullptr;
    bool isInterface = false;
    bool consoleSafe = false; // usable in console applications
    bool builtinMark = true;  // kept for the definition; nothing reads it
};

// Fills the definition from the spec unless it is filled already, and returns it.
ObjectDefinition* DefineClass(ObjectDefinition& defn, const ClassSpec& spec);

// The class of text encodings, defined with them; nil-addressed while that
// subsystem is not part of the build.
ObjectDefinition* TextEncodingClass() __attribute__((weak));

// The root class "Object", and the interfaces "Readable" and "Writeable".
ObjectDefinition* ObjectClass();
ObjectDefinition* ReadableInterface();
ObjectDefinition* WriteableInterface();
