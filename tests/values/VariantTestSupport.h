// Helpers for the tests of variants, dictionaries, dates and memory blocks:
// the run-time classes a compiled application makes for the built-in
// definitions, the exception classes the library raises, and small holders.
#pragma once

#include <ombrix/exceptions.h>
#include <ombrix/objects.h>
#include <ombrix/variants.h>

#include <string>
#include <utility>

#include "core/classes/ObjectDefinition.h"

namespace valuetest {

// Registers, once for the process, the exception classes and the run-time
// classes of the hidden value classes, Date, Dictionary, MemoryBlock and
// Variant; pins the time zone to UTC and the date locale to en_US.
void InstallValueClasses();

// The class name of the exception the call raised, "" when it raised none.
template <typename F>
std::string RaisedBy(F&& call)
{
    std::string name;
    OMBRIX_TRY { std::forward<F>(call)(); }
    OMBRIX_CATCH(e)
    {
        RuntimeClass* cls = RuntimeClassOf(e.get());
        name = cls && cls->name ? StringToCString(cls->name) : "?";
    }
    return name;
}

// An owned variant (or any object), released at the end of its scope.
class Var {
public:
    Var() = default;
    Var(RuntimeObject* object) : mObject(object) {}
    Var(const Var&) = delete;
    Var& operator=(const Var&) = delete;
    Var(Var&& other) noexcept : mObject(std::exchange(other.mObject, nullptr)) {}
    Var& operator=(Var&& other) noexcept
    {
        std::swap(mObject, other.mObject);
        return *this;
    }
    ~Var() { RuntimeUnlockObject(mObject); }
    RuntimeObject* get() const { return mObject; }
    operator RuntimeObject*() const { return mObject; }
    RuntimeObject* release() { return std::exchange(mObject, nullptr); }

private:
    RuntimeObject* mObject = nullptr;
};

// The text of a string storage the caller owns, which this releases.
std::string TakeText(stringStorage* s);
// A new String variant of ASCII (or the given label) text.
RuntimeObject* StringVariant(const std::string& text, uint32_t encoding = 0x600);
// The class name of an object, "" for nil.
std::string ClassNameOf(RuntimeObject* object);

} // namespace valuetest
