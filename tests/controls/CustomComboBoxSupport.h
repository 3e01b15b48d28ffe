// The self-drawn combo box built directly in a designed window of the Cocoa
// back end: a ComboBox subclass ("Custom", the logging handlers of the
// popup tests) whose CreatePane builds a CustomComboBox, its rows, and keys
// sent to the form's window or to the list's.
#pragma once

#include <string>
#include <vector>

#include "core/startup/Startup.h"
#include "platform/appkit/Window.h"
#include "tests/controls/PopupTestSupport.h"
#include "textedit/combobox/CustomComboBox.h"

namespace combo_test {

// "Custom": the popup tests' Combo, its pane a CustomComboBox.
RuntimeClass* CustomClass();

class CustomComboTest : public popup_test::PopupTest {
protected:
    // A form with the combo box "C" (and the plain control "D" to take the
    // focus), rows added, AutoComplete as given.
    RuntimeView* WithRows(const std::vector<std::string>& rows, bool autoComplete = true,
                          Rect bounds = {20, 20, 42, 180});
    CustomComboBox* Pane(RuntimeView* form) { return AsCustomComboBox(Control(form, "C")); }
    RuntimeObject* Combo(RuntimeView* form) { return Object(form, "C"); }
    std::string Text(RuntimeView* form);
    platform::appkit::Window* ListNative(RuntimeView* form);
    // Keys as a person types them into whichever window has the key.
    void TypeInto(platform::appkit::Window* window, const std::string& text);
    void KeyInto(platform::appkit::Window* window, const char* characters, unsigned short keyCode);
    // The field takes the focus (the pane gives it on), the log cleared.
    void FocusField(RuntimeView* form);
    std::vector<std::string> Events() const;
};

// The system version the list's width depends on, pinned for a test (start-up,
// run by other tests, sets it from the platform).
class PinnedSystemVersion {
public:
    explicit PinnedSystemVersion(int32_t version) : saved_(gMacSystemVersion) { gMacSystemVersion = version; }
    ~PinnedSystemVersion() { gMacSystemVersion = saved_; }
    PinnedSystemVersion(const PinnedSystemVersion&) = delete;
    PinnedSystemVersion& operator=(const PinnedSystemVersion&) = delete;

private:
    int32_t saved_;
};

// Key characters as the window server gives them.
inline constexpr const char* kDownKey = "\xEF\x9C\x81";
inline constexpr const char* kUpKey = "\xEF\x9C\x80";
inline constexpr unsigned short kDownCode = 125, kUpCode = 126, kReturnCode = 36, kTabCode = 48, kEscapeCode = 53,
                                kBackspaceCode = 51;

} // namespace combo_test
