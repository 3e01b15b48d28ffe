// Run-time classes for the database layer's built-in classes, made the way
// compiled code makes a built-in class, for the tests, benchmarks and
// fuzzers that use databases without the application's start-up.
#pragma once

#include "core/classes/BuiltinRuntimeClasses.h"
#include "db/DatabaseClasses.h"
#include "text/StringStorage.h"

namespace dbtest {

inline RuntimeClass* MakeClassLike(ObjectDefinition* defn, RuntimeClass* base)
{
    RuntimeClass* cls = RuntimeNewClass(base, 0, 0, 0, 0, 0, 0);
    cls->name = defn->className.ExtractStringStorage();
    cls->instanceSize = defn->objectSize;
    cls->initializer = reinterpret_cast<RuntimeObjectFunction>(defn->initializer.toc);
    cls->finalizer = reinterpret_cast<RuntimeObjectFunction>(defn->finalizer.toc);
    return cls;
}

// Defines the database classes and makes a run-time class for each; call once.
inline void MakeDatabaseClasses()
{
    CreateDatabaseClasses();
    MakeClassLike(DatabaseClass(), nullptr);
    RuntimeClass* cursor = MakeClassLike(DatabaseCursorDeprecatedClass(), nullptr);
    MakeClassLike(DatabaseRecordSetClass(), cursor);
    RuntimeClass* field = MakeClassLike(DatabaseCursorFieldDeprecatedClass(), nullptr);
    MakeClassLike(DatabaseCursorFieldClass(), field);
    MakeClassLike(DatabaseRecordClass(), nullptr);
    MakeClassLike(ScrollableCursorClass(), nullptr);
}

} // namespace dbtest
