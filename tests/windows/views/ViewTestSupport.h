// Windows of compiled code for tests: subclasses made as compiled code
// makes them, a designed window whose CreateControls registers a container
// (holding a field), a button and a plain object, an event log, and a
// fixture that runs each test over both window back ends.
#pragma once

#include <gtest/gtest.h>

#include <ombrix/objects.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/windows/WindowBackends.h"
#include "windows/views/RuntimeView.h"

namespace view_test {

std::vector<std::string>& Log();
std::string NameOf(RuntimeObject* o);

// A subclass made as compiled code makes one: the base's events, with
// handlers for some of them.
RuntimeClass* Subclass(const char* name, RuntimeClass* base, std::vector<std::pair<const char*, RuntimeCode>> handlers);
RuntimeClass* Base(ObjectDefinition* defn);

// The designed window's classes, made once: Designed (logs Open,
// CancelClose, Close and Moved), Box (the container), Field and Button
// (controls with a plain pane, logging Open) and Plain (no control).
struct DesignedClasses {
    RuntimeClass *field, *button, *container, *designed, *plain;
};
const DesignedClasses& Designed();
// What the designed window's CancelClose answers.
extern int32_t gCancelAnswer;

class ViewTest : public testing::TestWithParam<window_test::Backend> {
protected:
    static void SetUpTestSuite() { Designed(); }
    void SetUp() override;
    void TearDown() override { backend_.reset(); }
    bool Cocoa() const { return GetParam() == window_test::Backend::kCocoa; }
    // A new designed window, constructed and opened (one reference).
    RuntimeView* MakeDesigned();

    std::optional<window_test::ScopedBackend> backend_;
};

} // namespace view_test
