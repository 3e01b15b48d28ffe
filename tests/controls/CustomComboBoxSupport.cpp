/*
 * Registers a runtime subclass of the popup tests' combo whose CreatePane handler makes a
 * CustomComboBox, puts two such controls on a form, and turns strings into key-down events for a
 * native window. WithRows comes first, since the other form helpers look up "C" on the form it
 * returns. The handlers write to one shared log, which WithRows and FocusField clear so that a
 * test sees only what it caused itself.
 */
#include "tests/controls/CustomComboBoxSupport.h"

#include "platform/appkit/Event.h"
#include "tests/controls/PassiveControlSupport.h"
#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"

namespace combo_test {

namespace appkit = platform::appkit;

namespace {

// As a combo box's CreatePane does, with the self-drawn pane.
void CustomCreatePane(RuntimeObject* o)
{
    auto* c = reinterpret_cast<ComboBoxControl*>(o);
    RuntimeControl& control = c->control;
    // With no window pane to sit in, no pane is made and mPane and mImp stay as they were.
    if (!control.mWindowPane) return;
    auto* pane = new CustomComboBox(c, c->mStyle.getFont(), control.mWindowPane, control.mPanelIndex, control.mBounds);
    c->mPane = pane;
    control.mImp = pane;
}

} // namespace

RuntimeClass* CustomClass()
{
    // Registered on the first call only; every form then shares the one class.
    static RuntimeClass* cls =
        control_test::Subclass("Custom", popup_test::Classes().combo, {{"CreatePane", RuntimeCode(&CustomCreatePane)}});
    return cls;
}

RuntimeView* CustomComboTest::WithRows(const std::vector<std::string>& rows, bool autoComplete, Rect bounds)
{
    popup_test::Script().autoComplete = autoComplete;
    // Both are tab stops, as the designer makes them.
    auto tabStop = [](RuntimeObject* o) { reinterpret_cast<RuntimeControl*>(o)->mTabStop = 1; };
    RuntimeView* form = Form({{.name = "C", .bounds = bounds, .cls = CustomClass(), .configure = tabStop},
                              {.name = "D", .bounds = {120, 20, 142, 180}, .cls = CustomClass(), .configure = tabStop}});
    for (const std::string& row : rows) RuntimeComboBoxAddRow(Combo(form), S(row));
    control_test::Log().clear();
    return form;
}

std::string CustomComboTest::Text(RuntimeView* form) { return popup_test::Take(RuntimeComboBoxTextGetter(Combo(form), 0)); }

appkit::Window* CustomComboTest::ListNative(RuntimeView* form)
{
    Window* list = Pane(form)->ListWindow();
    // Null as long as the combo box has no list window or that window has no native one.
    return list && list->GetWindowImp() ? list->GetWindowImp()->GetNSWindow() : nullptr;
}

void CustomComboTest::KeyInto(appkit::Window* window, const char* characters, unsigned short keyCode)
{
    appkit::EventRecord r{.type = appkit::kKeyDown, .windowNumber = window->windowNumber(), .window = window};
    r.characters = characters;
    r.charactersIgnoringModifiers = characters;
    r.keyCode = keyCode;
    window->sendEvent(appkit::Event::Make(r).get());
}

void CustomComboTest::TypeInto(appkit::Window* window, const std::string& text)
{
    for (size_t i = 0; i < text.size();) {
        // The Backspace key sends DEL (0x7F) as its character, not '\b'.
        if (text[i] == '\b') {
            KeyInto(window, "\x7f", kBackspaceCode);
            ++i;
            continue;
        }
        // One character, all of its UTF-8 bytes.
        size_t n = 1;
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
        // The key code is 0 for every letter, so the field goes by the characters. "\xC3\xA9" "cl"
        // makes three events, the first carrying two bytes, since 0xA9 & 0xC0 is 0x80.
        KeyInto(window, text.substr(i, n).c_str(), 0);
        i += n;
    }
}

void CustomComboTest::FocusField(RuntimeView* form)
{
    reinterpret_cast<Window*>(form->mImp)->SelectWindow();
    Pane(form)->SetFocus();
    control_test::Log().clear();
}

std::vector<std::string> CustomComboTest::Events() const { return control_test::Log(); }

} // namespace combo_test
