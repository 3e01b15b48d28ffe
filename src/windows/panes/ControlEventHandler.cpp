/*
 * Translates events from a control's view into calls on its pane, answering 0 when the pane took
 * the event and kNotHandled otherwise. Text arrives as UTF-8 and is handed on one code point at a
 * time, as menu keys when the command modifier is down and as typed input when not.
 */
#include "windows/panes/ControlEventHandler.h"

#include "platform/appkit/View.h"
#include "windows/panes/CocoaPaneDelegate.h"
#include "windows/panes/SubPane.h"

namespace {

constexpr int32_t kNotHandled = -9874;
constexpr int16_t kCommandKey = 0x100;

// The code points of UTF-8 text; broken bytes are skipped.
template <class F>
void ForEachCharacter(const std::string& text, F&& f)
{
    for (size_t i = 0; i < text.size();) {
        const auto c0 = uint8_t(text[i]);
        const size_t n = c0 < 0x80 ? 1 : c0 >= 0xF0 ? 4 : c0 >= 0xE0 ? 3 : c0 >= 0xC0 ? 2 : 0;
        if (n == 0 || i + n > text.size()) {
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For C3 A9, n is 2 and the mask 1F, leaving
        // 3; adding the six bits 29 gives E9.
        uint32_t c = n == 1 ? c0 : c0 & (0x3F >> (n - 1));
        bool ok = true;
        for (size_t k = 1; k < n; ++k) {
            const auto b = uint8_t(text[i + k]);
            ok = ok && (b & 0xC0) == 0x80;
            c = c << 6 | (b & 0x3F);
        }
        // A broken sequence advances one byte only, so a valid character starting inside it is
        // still found.
        i += ok ? n : 1;
        if (ok) f(c);
    }
}

} // namespace

int32_t ControlCarbonEventHandler(SubPane* pane, const ControlEvent& event)
{
    if (!pane || pane->mClosing) return kNotHandled;
    switch (event.kind) {
    case ControlEvent::Command:
        if (event.command != kControlCommandCode) return kNotHandled;
        pane->HandleAction(2000);
        return 0;
    case ControlEvent::TextInput: {
        if (event.modifiers & kCommandKey) {
            // A shortcut: the menu key of its first character.
            bool handled = false;
            ForEachCharacter(event.text, [&](uint32_t c) {
                // Later characters are tried only until one is handled.
                if (!handled) handled = pane->HandleCmdKeyPress(uint8_t(c), 0, event.modifiers);
            });
            return handled ? 0 : kNotHandled;
        }
        bool handled = false;
        SubPaneWatcher watcher(pane);
        ForEachCharacter(event.text, [&](uint32_t c) {
            // Handling a character may destroy the pane, so the watcher is asked each time. The
            // call stands before the "||" so that an earlier success does not skip it.
            if (watcher.pane) handled = watcher.pane->HandleUnicodeInput(long(c), 0, event.modifiers) || handled;
        });
        return handled ? 0 : kNotHandled;
    }
    case ControlEvent::RawKeyDown:
        if (!(event.modifiers & kCommandKey)) return kNotHandled;
        return pane->HandleCmdKeyPress(event.character, event.keyCode, event.modifiers) ? 0 : kNotHandled;
    case ControlEvent::Draw:
        pane->Update();
        return 0;
    }
    return kNotHandled;
}

void InstallMacStandardControlEventHandler(SubPane* pane)
{
    auto* view = pane && pane->mCocoaDelegate ? dynamic_cast<platform::appkit::View*>(pane->mCocoaDelegate->GetView())
                                              : nullptr;
    // The view must exist before this is called; without one no handler is installed.
    if (!view) return;
    // The pane's platform half removes the handler when the pane dies.
    view->SetControlEventHandler([pane](const ControlEvent& event) { return ControlCarbonEventHandler(pane, event); });
}
