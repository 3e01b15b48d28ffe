// What the application tests share: the compiled application's classes
// (built as compiled code builds them), an App subclass per test with the
// handlers it implements, a log of what ran, and a fixture that replaces
// the start-up's services with recording fakes.
#pragma once

#include <gtest/gtest.h>

#include <ombrix/application.h>
#include <ombrix/exceptions.h>
#include <ombrix/objects.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ApplicationQuit.h"
#include "core/startup/StartupServices.h"

namespace apptest {

std::vector<std::string>& Log();
void Record(const std::string& entry);

// The application's run-time classes of the built-in classes the tests use.
struct CompiledClasses {
    RuntimeClass* runtimeException;
    RuntimeClass* nilObject;
    RuntimeClass* outOfBounds;
    RuntimeClass* endException;
    RuntimeClass* threadEndException;
    RuntimeClass* application;
    RuntimeClass* consoleApplication;
    RuntimeClass* serviceApplication;
    RuntimeClass* trayItem;
};
// Built once for the process.
const CompiledClasses& Compiled();

// What an App subclass does in its event handlers. An event whose member
// is empty is not implemented by the class.
struct AppBehaviour {
    std::function<void()> open;
    std::function<void()> close;
    std::function<void()> newDocument;
    std::function<void()> activate;
    std::function<void()> deactivate;
    std::function<bool()> cancelClose;
    std::function<bool(RuntimeObject* error)> unhandledException;
    std::function<void(RuntimeObject* item)> openDocument;
    std::function<bool(RuntimeObject* event, const std::string& eventClass, const std::string& eventID)>
        handleAppleEvent;
};

// A subclass "App" of Application whose handlers log "Open", "Close", ...
// and then do what the behaviour says; its finalizer logs "App finalized".
// The class lives until the test's AppScope ends.
RuntimeClass* MakeAppClass(const AppBehaviour& behaviour);

// A new exception of the class (one reference for the caller).
RuntimeObject* NewException(RuntimeClass* cls, const char* message = nullptr, int32_t number = 0);

// Runs a function as compiled code's exception scope does: a language
// exception it raises goes to RuntimeUnhandledException.
void CallInExceptionScope(RuntimeObject* app, void (*function)());

// Each test starts from a fresh start-up state with the unhandled-exception
// filter installed and every service hook replaced by a fake that logs its
// name; the hooks and the state come back when the test ends.
class StartupTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    StartupServices saved_;
    ApplicationServices savedApplication_;
    int32_t liveObjects_ = 0;
};

} // namespace apptest
