// Helpers for tests of the object model: classes built the way compiled code
// builds them, whose initializers, destructors and finalizers append to one
// log, and the application's exception classes.
#pragma once

#include <gtest/gtest.h>
#include <ombrix/exceptions.h>
#include <ombrix/objects.h>

#include <string>
#include <vector>

#include "core/util/Assert.h"

namespace testsupport {

// Everything the logging classes did, in order, as "init A, dtor B, ...".
std::string& Log();
void ClearLog();
void Append(const std::string& entry);

// Called from a logging class's destructor, in place of logging only, when set.
using DestructorHook = void (*)(RuntimeObject* object, const char* className);
void SetDestructorHook(DestructorHook hook);
using FinalizerHook = void (*)(RuntimeObject* object, const char* className);
void SetFinalizerHook(FinalizerHook hook);

struct ClassSpec {
    const char* name;
    RuntimeClass* base = nullptr;
    int32_t fieldBytes = 0;     // instance fields after the base's
    bool logging = true;        // initializer, destructor and finalizer log
    int32_t events = 0;         // events added to the base's
    int32_t interfaces = 0;     // interface entries added to the base's
    int32_t methods = 0;
    int32_t properties = 0;
    bool isInterface = false;
};

// A class made with RuntimeNewClass; destroyed with the test's ClassScope.
RuntimeClass* MakeClass(const ClassSpec& spec);

// Destroys the classes made during a test (newest first) when it ends.
class ClassScope {
public:
    ClassScope();
    ~ClassScope();
};

// The application's exception classes (every built-in one, by its name),
// built once and kept for the process.
struct ExceptionClasses {
    RuntimeClass* runtimeException;
    RuntimeClass* nilObject;
    RuntimeClass* outOfBounds;
    RuntimeClass* illegalCast;
    RuntimeClass* functionNotFound;
    RuntimeClass* objCException;
};
const ExceptionClasses& InstallExceptionClasses();

// A test that makes classes and objects: the exception classes installed,
// its classes destroyed at its end, and no object left alive by it.
class CountedObjectsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallExceptionClasses();
        liveBefore = CountAllocatedObjects();
    }
    void TearDown() override { EXPECT_EQ(CountAllocatedObjects(), liveBefore); }

    ClassScope scope;
    int32_t liveBefore = 0;
};

// The class name of an object, "" for nil.
std::string ClassName(RuntimeObject* object);

// The names in an exception's Stack, innermost first.
std::vector<std::string> StackOf(RuntimeObject* exception);

} // namespace testsupport
