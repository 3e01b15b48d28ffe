// Controls for tests, declared as compiled code declares them: RectControl
// subclasses whose CreatePane builds a plain pane inside the initial
// parent's, on a designed window of the detached (headless) back end; an
// event log; a recorder of internal-check alerts; exceptions raised.
#pragma once

#include <gtest/gtest.h>

#include <ombrix/exceptions.h>
#include <ombrix/objects.h>
#include <ombrix/windows.h>

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/util/Assert.h"
#include "tests/common/TakenString.h"
#include "tests/windows/WindowBackends.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/views/RuntimeView.h"

namespace control_test {

std::vector<std::string>& Log();

RuntimeClass* Subclass(const char* name, RuntimeClass* base, std::vector<std::pair<const char*, RuntimeCode>> handlers);
RuntimeClass* Base(ObjectDefinition* defn);
// A subclass of the built-in class `defn` as compiled code declares it: its
// events with the handlers given, and after the base's methods those of each
// definition of `methodsOf` in order, so the bindings find them by name.
RuntimeClass* SubclassWithMethods(const char* name, ObjectDefinition* defn,
                                  const std::vector<ObjectDefinition*>& methodsOf,
                                  const std::vector<std::pair<const char*, RuntimeCode>>& handlers);

// A control's name as the logs give it; "?" without one.
std::string NameOf(RuntimeObject* control);
// The same with "$index" after the name of a member of a control array.
std::string IndexedNameOf(RuntimeObject* control);
// Sets a string property through its setter.
void SetString(void (*setter)(RuntimeObject*, intptr_t, stringStorage*), RuntimeObject* o, const char* text);
using test_support::Take;

// The RectControl subclasses "Group" and "Button" (a plain pane, Open and
// Close logged as name:Open) and the window class "Form".
struct Classes {
    RuntimeClass *rect, *group, *button, *form;
};
const Classes& TestClasses();

// The test form's subclass `name` whose Layout event gives it its place and
// size before its window exists, as a designed window has them (moving a
// window just made races the display's answer to its making). One class
// for each name, made at the first call.
template <int32_t Left, int32_t Top, int32_t Width, int32_t Height>
RuntimeClass* PlacedForm(const char* name)
{
    static std::map<std::string, RuntimeClass*> made;
    RuntimeClass*& cls = made[name];
    if (!cls)
        cls = Subclass(name, TestClasses().form, {{"Layout", RuntimeCode(+[](RuntimeObject* self) {
                                                       windowPosSetter(self, 0, Left);
                                                       windowPosSetter(self, 1, Top);
                                                       windowPosSetter(self, 2, Width);
                                                       windowPosSetter(self, 3, Height);
                                                   })}});
    return cls;
}

// One control to lay out on the form: its name, array index (or
// kNoControlIndex), bounds, the name of its initial parent, flags.
struct Layout {
    const char* name;
    int32_t index = kNoControlIndex;
    Rect bounds{};
    const char* parent = nullptr;
    bool visible = true;
    bool enabled = true;
    RuntimeClass* cls = nullptr;  // nil: Group for names starting "Group", else Button
    void (*configure)(RuntimeObject*) = nullptr;  // sets properties before the pane exists
};

// The CreatePane of the test controls: a plain pane in the initial parent's.
void PlainCreatePane(RuntimeObject* o);
// The same with a platform view and its pane controller, as the control
// classes of the platform make them (the Cocoa back end).
void ViewCreatePane(RuntimeObject* o);
// What the next Form lays out in CreateControls.
void SetLayout(std::vector<Layout> layout);

// Records internal-check alerts while it lives.
class AlertRecorder final : public AssertDelegate {
public:
    AlertRecorder() : previous_(GetCurrentAssertDelegate()) { InstallAssertDelegate(this); }
    ~AlertRecorder() { InstallAssertDelegate(previous_); }
    bool AssertFired(const char*, long, const char*, const char* message) override
    {
        messages.push_back(message ? message : "");
        return true;
    }
    std::vector<std::string> messages;

private:
    AssertDelegate* previous_;
};

// The class name of the exception the work raised, "" for none.
template <class Work>
std::string RaisedBy(Work&& work)
{
    std::string name;
    OMBRIX_TRY { std::forward<Work>(work)(); }
    OMBRIX_CATCH(e) { name = StringToCString(e.get()->classPtr->name); }
    return name;
}

class ControlTest : public testing::Test {
protected:
    static void SetUpTestSuite() { TestClasses(); }
    // The window back end of the test; the detached one unless overridden.
    virtual window_test::Backend BackendOf() const { return window_test::Backend::kDetached; }
    void SetUp() override;
    void TearDown() override;
    // A new Form laid out as given, opened; closed and released by TearDown.
    RuntimeView* MakeForm(std::vector<Layout> layout);
    // The control registered under the key (name or name$index), no reference.
    RuntimeControl* Get(RuntimeView* view, const std::string& key);

    std::optional<window_test::ScopedBackend> backend_;
    std::vector<RuntimeView*> forms_;
};

} // namespace control_test
