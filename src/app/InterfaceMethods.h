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
#include <cstdint>
#include <string>
#include <string_view>

#include "text/String.h"

// A method name prepared for repeated lookups: its cache key is worked out
// once, so a walk that asks many receivers for one name folds it once.
class MethodName {
public:
    explicit MethodName(const string& name);
    explicit MethodName(const char* name) : MethodName(string(name)) {}

    const string& Name() const { return mName; }
    std::string_view Key() const { return mLong.empty() ? std::string_view(mShort.data(), mShortLength) : mLong; }

private:
    string mName;
    // The key: a tag byte, then the name's bytes, folded when the name is
    // ASCII text in an encoding that folds a-z; else its encoding label
    // and bytes as they are. Short keys stay in place.
    std::array<char, 48> mShort{};
    uint32_t mShortLength = 0;
    std::string mLong;
};

// The function of the method of that name on the object's class when the
// class implements the interface (a run-time class); nil for a nil object,
// a nil interface, a class that does not implement it or has no such method.
RuntimeCode InterfaceMethod(RuntimeObject* object, const RuntimeClass* interface, const MethodName& name);

// Whether the class lists the interface in its interface table.
bool ClassImplements(const RuntimeClass* cls, const RuntimeClass* interface);

// Empties every class's cache (for tests that rewrite a class in place).
void ForgetInterfaceMethods();
