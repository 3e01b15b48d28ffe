// What the tests of calls by name share: the classes a compiled
// application makes (the value and exception classes once for the process;
// CocoaObject and CocoaParameter for each test), variant arrays, the entry
// points looked up by name in the table of named entry points, the log
// lines of NSLog, and a test class whose methods count their calls.
#pragma once

#include <gtest/gtest.h>

#include <ombrix/cocoa.h>
#include <ombrix/exceptions.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/AssertRecorder.h"
#include "common/HeldObject.h"
#include "core/entrypoints/EntryPointTable.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/objc/String.h"

namespace calls_test {

// The function of a named entry point, cast to its signature.
template <class Function>
Function Entry(const char* name)
{
    for (const RelocEntry& row : HardCodedRelocTable())
        if (std::strcmp(row.name, name) == 0 && row.code) return reinterpret_cast<Function>(row.code);
    ADD_FAILURE() << "no bound entry point " << name;
    return nullptr;
}

// New variants (one reference each).
RuntimeObject* Int(int32_t value);
RuntimeObject* Long(int64_t value);
RuntimeObject* Real(double value);
RuntimeObject* Text(const std::string& utf8);
RuntimeObject* Bool(bool value);
RuntimeObject* Pointer(const void* value);
RuntimeObject* Structure(const void* bytes, size_t length);

// A one-dimensional array of variants, taking over the references of the
// values (nil stays nil).
class Args {
public:
    Args(std::initializer_list<RuntimeObject*> values) : Args(std::vector<RuntimeObject*>(values)) {}
    explicit Args(const std::vector<RuntimeObject*>& values);
    ~Args();
    Args(const Args&) = delete;
    Args& operator=(const Args&) = delete;
    operator RuntimeArray*() const { return mArray; }

private:
    RuntimeArray* mArray;
};

// A runtime string of UTF-8 text for the length of a call.
class Str {
public:
    Str(const std::string& utf8);
    ~Str();
    Str(const Str&) = delete;
    Str& operator=(const Str&) = delete;
    operator stringStorage*() const { return mStorage; }

private:
    stringStorage* mStorage;
};

// What a variant holds, for checks.
int32_t TypeOf(RuntimeObject* variant);
std::string ClassName(RuntimeObject* object);
void* PtrOf(RuntimeObject* variant);
std::vector<uint8_t> BlockBytes(RuntimeObject* memoryBlock);
// The text of the NSString a Ptr variant points at.
std::string NSStringText(RuntimeObject* ptrVariant);

// The name of the language exception the work raised, "" when none.
template <class Work>
std::string RaisedBy(Work&& work)
{
    std::string raised;
    OMBRIX_TRY { work(); }
    OMBRIX_CATCH(e) { raised = StringToCString(e.get()->classPtr->name); }
    return raised;
}

// The lines NSLog wrote while it is installed.
class LogLines {
public:
    LogLines();
    ~LogLines();
    std::vector<std::string> Take();
    bool Contains(const std::string& line) const;
};

// Calls the test class's methods counted since the test began.
int CounterCalls();

// Each test: the value and exception classes (once), CocoaObject and
// CocoaParameter made as compiled code makes them, an autorelease pool, the
// reports and the log lines.
class CocoaCalls : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new CocoaObject / CocoaParameter (one reference).
    CocoaObject* NewCocoaObject();
    CocoaParameter* NewParameter(RuntimeObject* valueTakenOver);

    // The reports' messages since the last call.
    std::vector<std::string> Reports();

    RuntimeClass* cocoaObjectClass_ = nullptr;
    RuntimeClass* cocoaParameterClass_ = nullptr;
    LogLines log_;
    AssertRecorder reports_;
    platform::objc::AutoreleaseScope pool_;
};

} // namespace calls_test
