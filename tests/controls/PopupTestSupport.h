// Popup menus and combo boxes on a designed window of the Cocoa back end,
// as compiled code declares them: PopupMenu and ComboBox subclasses whose
// handlers log what they are told, a list provider and its rows for
// BindList, a scripted menu driver, and golden images of server windows.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "controls/popups/PopupControls.h"
#include "platform/appkit/MenuTracking.h"
#include "tests/controls/ButtonTestSupport.h"

namespace popup_test {

struct PopupClasses {
    RuntimeClass *popup, *combo, *provider, *row, *bare;
};
// "Popup" and "Combo" (the logging subclasses; Combo's KeyDown logs and
// answers as scripted), "Provider" (a listDataProvider over Script().rows,
// whose rows are "Row" tuples of the fields), and "Bare" (a provider class
// with no GetCount).
const PopupClasses& Classes();

struct PopupScript {
    std::vector<std::string> initialRows;  // the designer's rows (InitialValue), joined with CR
    bool hasInitialValue = false;
    int32_t listIndex = -1;
    bool autoComplete = false;
    bool mouseDownTakes = false;
    bool keyDownTakes = false;
    std::function<void(RuntimeObject*)> inChange;  // run once, then cleared
    // The provider's rows: each a list of fields.
    std::vector<std::vector<std::string>> rows;
};
PopupScript& Script();

// A new provider over Script().rows, one reference for the caller.
RuntimeObject* NewProvider();
// A runtime string from UTF-8 text, one reference.
stringStorage* Str(const std::string& text);
// The text of a string (nil: "") and the string released.
using control_test::Take;

class PopupTest : public button_test::ButtonTest {
protected:
    void SetUp() override;
    void TearDown() override;
    RuntimeObject* Object(RuntimeView* form, const char* name) { return &Get(form, name)->header; }
    ComboBoxControl* Control(RuntimeView* form, const char* name)
    {
        return reinterpret_cast<ComboBoxControl*>(Get(form, name));
    }
    // The rows of the control's pane.
    std::vector<std::string> Rows(RuntimeObject* popup);
    // A point of the control's view (its own y-down coordinates) in the window's base space.
    platform::appkit::Point At(RuntimeView* form, const char* name, double x, double y);

    // A string for the test's calls, released at the end of the test.
    stringStorage* S(const std::string& text);

    platform::appkit::ScriptedMenuDriver driver_;
    std::optional<platform::appkit::ScopedMenuDriver> scope_;
    std::vector<stringStorage*> held_;
};

// Compares a PNG file with tests/controls/golden/<name>.png, each channel
// within the tolerance (OMBRIX_UPDATE_GOLDENS writes the golden instead).
void ExpectPNGMatchesGolden(const std::string& drawn, const std::string& name, int tolerance);

} // namespace popup_test
