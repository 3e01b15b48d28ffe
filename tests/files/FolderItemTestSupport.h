// What the folder-item tests share: a sandbox under the build tree with
// HOME and the XDG folders pointed into it (set up once for the process),
// the run-time classes of the classes the tests make objects of, the
// exception classes the library raises, and small helpers for objects,
// strings and raised exceptions.
#pragma once

#include <gtest/gtest.h>

#include <ombrix/exceptions.h>
#include <ombrix/files.h>
#include <ombrix/objects.h>

#include <string>
#include <utility>
#include <vector>

#include "common/LanguageExceptions.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "files/RandomAccessMechanism.h"
#include "files/folderitems/FolderItemImp.h"
#include "files/folderitems/FolderItemObject.h"
#include "text/String.h"

namespace fitest {

// The process's sandbox folder (HOME is its "home" child).
const std::string& SandboxRoot();
// Makes the classes and the sandbox; every test calls it first (it runs once).
void SetUpFolderItemTests();

// A fresh folder inside the sandbox for one test, removed afterwards.
class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;
    const std::string& Path() const { return mPath; }
    std::string operator/(const std::string& name) const { return mPath + "/" + name; }

private:
    std::string mPath;
};

// Removes a tree (links are removed, never followed).
void RemoveTree(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);
std::string ReadFile(const std::string& path);
bool Exists(const std::string& path);
mode_t ModeOf(const std::string& path);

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

// A FolderItem for a POSIX path (GetTrueFolderItem with its shell path).
Owned ItemAt(const std::string& path);
// The implementation of a FolderItem.
FolderItemImp* Imp(RuntimeObject* item);

// The text of a string storage the caller owns (it is released).
std::string Take(stringStorage* storage);
// A new string storage of the bytes (labelled UTF-8), for passing in.
stringStorage* Text(const std::string& text);
std::string Bytes(const string& s);

using test_support::Raised;
using test_support::RaisedBy;

// A class under FolderItem, as a compiled application declares one.
RuntimeClass* FolderItemSubclass();

} // namespace fitest
