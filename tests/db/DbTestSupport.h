// What the database tests share: the run-time classes a compiled
// application makes for the database and value classes, a scratch folder
// for database files, the sqlite3 tool to read them back, and small helpers
// for strings and objects.
#pragma once

#include <gtest/gtest.h>

#include <ombrix/database.h>
#include <ombrix/objects.h>

#include <string>
#include <utility>
#include <vector>

#include "examples/sqlite_engine/SqliteEngine.h"
#include "support/ScratchFolder.h"
#include "core/classes/ObjectDefinition.h"
#include "text/String.h"

namespace dbtest {

// Makes the classes once for the process; every test calls it first.
void SetUpDatabaseTests();

// A string for one call: the call gets its storage, the temporary keeps its reference.
string Str(const std::string& text);
// The text of a storage the caller owns (it is released).
std::string Take(stringStorage* s);
std::string TextIn(const string& s);

// An owned object, released at the end of its scope.
class Owned {
public:
    Owned() = default;
    explicit Owned(RuntimeObject* object) : mObject(object) {}
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    Owned(Owned&& other) noexcept : mObject(std::exchange(other.mObject, nullptr)) {}
    Owned& operator=(Owned&& other) noexcept
    {
        std::swap(mObject, other.mObject);
        return *this;
    }
    ~Owned() { RuntimeUnlockObject(mObject); }
    RuntimeObject* get() const { return mObject; }
    operator RuntimeObject*() const { return mObject; }

private:
    RuntimeObject* mObject = nullptr;
};

Owned NewObjectOf(ObjectDefinition* defn);

// A folder under /tmp for one test, deleted with everything in it.
struct ScratchFolder : test_support::ScratchFolder {
    ScratchFolder() : test_support::ScratchFolder("ombrix-db") {}
};

// What the sqlite3 tool prints for the statement on the file (-batch, list mode, "|" between columns).
std::string Sqlite3(const std::string& path, const std::string& sql);

// A database file with the engine open on it.
struct TestDatabase {
    explicit TestDatabase(unsigned switches = 0, const std::string& setup = "");
    void Execute(const std::string& sql);
    // A RecordSet of the statement; fails the test when there is none.
    Owned Select(const std::string& sql);
    std::string Read(const std::string& sql) const { return Sqlite3(path, sql); }
    int32_t ErrorCode() const;
    std::string ErrorMessage() const;

    ScratchFolder folder;
    std::string path;
    Owned db;
};

// The field's text and the RecordSet's field of that name.
Owned FieldOf(RuntimeObject* recordSet, const std::string& name);
std::string StringValue(RuntimeObject* recordSet, const std::string& name);

// One field-edit and Update of the current row of the RecordSet.
void EditField(RuntimeObject* recordSet, const std::string& name, const std::string& value);

} // namespace dbtest
