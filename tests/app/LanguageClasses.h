// Language classes for the tests of the application's built-in classes,
// made the way compiled code makes them: a built-in base (Timer,
// ObjectCursor, ...) with its initializer, finalizer and event rows, and a
// subclass that implements some events and interfaces.
#pragma once

#include <ombrix/exceptions.h>
#include <ombrix/objects.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace app_test {

struct EventRow {
    const char* name;
    RuntimeCode handler;  // nil: not implemented
};

struct InterfaceRow {
    RuntimeClass* interface;
    std::vector<RuntimeCode> slots;
};

class ClassMaker {
public:
    ClassMaker();
    ~ClassMaker();  // destroys the classes it made, newest first

    RuntimeClass* Base(const char* name, int32_t instanceSize, RuntimeObjectFunction initializer,
                       RuntimeObjectFunction finalizer, std::initializer_list<const char*> events);
    // A subclass implementing the named events of its base and the
    // interfaces, with methods (name and function) after the base's.
    RuntimeClass* Subclass(const char* name, RuntimeClass* base, std::initializer_list<EventRow> handlers,
                           std::vector<InterfaceRow> interfaces = {},
                           std::vector<std::pair<const char*, RuntimeCode>> methods = {});
    RuntimeClass* Interface(const char* name, int32_t slots);

private:
    std::vector<RuntimeClass*> classes_;
    std::vector<std::vector<RuntimeCode>*> vtables_;
};

// The application's exception classes, made once for the process.
RuntimeClass* NilObjectExceptionClass();

// Runs the work and answers the class name of the language exception it
// raised, "" when none.
template <class Work>
std::string RaisedBy(Work&& work)
{
    std::string raised;
    OMBRIX_TRY { work(); }
    OMBRIX_CATCH(e) { raised = StringToCString(e.get()->classPtr->name); }
    return raised;
}

} // namespace app_test
