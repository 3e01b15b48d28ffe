// Menus as compiled code makes them: the run-time classes of the menu
// classes, compiled subclasses with event handlers, items built by name and
// text, handler maps, and a fixture that keeps the shared application, the
// menu bar and the service tables as the test found them.
#pragma once

#include <gtest/gtest.h>

#include <ombrix/menus.h>
#include <ombrix/objects.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/classes/ObjectDefinition.h"
#include "platform/appkit/WindowServer.h"
#include "tests/common/HeldObject.h"
#include "windows/menus/CocoaMenu.h"
#include "windows/menus/MenuServices.h"

namespace menu_test {

// The exception classes and the run-time classes of the menu classes, once per binary.
void InstallMenuClassesOnce();

// The indexes of events in the run-time class of MenuItem and its subclasses.
enum : int { kActionEvent = 0, kEnableMenuEvent = 1, kOwnActionEvent = 2 };

// A compiled subclass of a built-in menu class with handlers by event index;
// destroyed at the end of the test.
RuntimeClass* Subclass(ObjectDefinition* base, const char* name, std::vector<std::pair<int, RuntimeCode>> handlers);

// A new item (one reference, held) of the class with that text and name.
HeldObject NewItem(RuntimeClass* cls, const char* text, const char* name = nullptr);
HeldObject NewItem(ObjectDefinition* defn, const char* text, const char* name = nullptr);
// Appends the child to the parent and answers the child.
RuntimeObject* Append(RuntimeObject* parent, RuntimeObject* child);

std::string TextOf(RuntimeObject* item);
std::string NameOf(RuntimeObject* item);
CocoaMenu* Imp(RuntimeObject* item);

// A string that lives for a test's scope.
struct Text {
    explicit Text(const char* s) : storage(StringFromCString(s)) {}
    ~Text() { RuntimeUnlockString(storage); }
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    operator stringStorage*() const { return storage; }
    stringStorage* storage;
};

// What menu handlers and events did, in order.
std::vector<std::string>& Log();

// An owner of menu handlers: an object with a handler map whose handlers
// log "<label>:<name>:<index>" and answer as told.
struct Owner {
    explicit Owner(std::string label);
    ~Owner();
    // Registers a handler for the name that answers the answer.
    void Handle(const char* name, bool answer);
    MenuHandlerOwner AsOwner() const { return {object.get(), &map}; }
    std::string label;
    HeldObject object;
    MenuHandlerMap map;
};

// Keeps the shared application, the main menu, the menu controller's state,
// the application object and the menu services; each test starts with a
// shared application whose application menu is built, on a headless window
// server of its own (whatever DISPLAY says).
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<platform::appkit::WindowServer> savedServer_;
    MenuServices savedServices_;
    RuntimeObject* savedApplication_ = nullptr;
    size_t classMark_ = 0;
};

// Makes the application object (gApplicationObject) for the test, of the
// class given or of Application; the fixture releases it.
RuntimeObject* MakeApplicationObject(RuntimeClass* cls = nullptr);

} // namespace menu_test
