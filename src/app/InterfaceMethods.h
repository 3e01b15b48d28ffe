// Calling an interface's method by name, as the data bindings and the
// plug-ins do: the object's class must implement the interface, and the
// first method of the class whose name matches (without regard to case) is
// taken, declared by the interface or not.
//
// The answers are cached per run-time class, under the name with its ASCII
// letters folded, so a second ask costs two hash lookups and no walk of the
// method table. A class's cache is dropped when its method table is
// replaced or resized, or when the entry found was renamed, and every cache
// when the set of run-time classes changes (a class made or destroyed).
#pragma once

#include <ombrix/objects.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/classes/ObjectDefinition.h"
#include "text/String.h"

// A method name prepared for repeated lookups: its cache key and the key's
// hash are worked out once, so a walk that asks many receivers for one
// name folds it once. It refers to the name it was made from, which must
// outlive it.
class MethodName {
public:
    explicit MethodName(const string& name);
    // A name written in the library's sources, read as ASCII.
    explicit MethodName(const char* name);

    std::string_view Key() const { return mLong.empty() ? std::string_view(mShort.data(), mShortLength) : mLong; }
    size_t Hash() const { return mHash; }
    // The name as a string, for the comparisons of a walk of a method table.
    string Name() const { return mString ? *mString : string(mText); }

private:
    void MakeKey(const char* bytes, size_t length, uint32_t encoding);

    const string* mString = nullptr;
    const char* mText = nullptr;
    // The key: a tag byte, then the name's bytes with a-z folded when the
    // name is ASCII text in an encoding that folds a-z; else its encoding
    // label and its bytes as they are. Short keys stay in place (the bytes
    // beyond the key's length are never read).
    std::array<char, 48> mShort;
    uint32_t mShortLength = 0;
    std::string mLong;
    size_t mHash = 0;
};

// The function of the method of that name on the object's class when the
// class implements the interface (a run-time class); nil for a nil object,
// a nil interface, a class that does not implement it or has no such method.
RuntimeCode InterfaceMethod(RuntimeObject* object, const RuntimeClass* interface, const MethodName& name);

// The run-time class of an interface's definition (LookupObjectDefinition),
// remembered for the definition asked about last while the run-time
// classes stay as they were.
const RuntimeClass* InterfaceClassOf(const ObjectDefinition* interface);

// Whether the class lists the interface in its interface table.
bool ClassImplements(const RuntimeClass* cls, const RuntimeClass* interface);
