// Key events of arbitrary characters through a pane's view: the first
// character of any bytes is a code point or 0, the Carbon code its low
// byte or a function key's code, and what reaches KeyDown is one character
// of valid UTF-8 (or one byte in the keyboard's encoding).
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/EventQueue.h"
#include "cocoa/panes/CocoaConversions.h"
#include "cocoa/panes/OXNSView.h"
#include "cocoa/panes/OXPaneController.h"
#include "fuzz/FuzzSupport.h"
#include "platform/appkit/Window.h"
#include "platform/objc/AutoreleasePool.h"
#include "windows/panes/CocoaPaneDelegate.h"
#include "windows/panes/WindowPane.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;
using fuzz_support::Check;

namespace {

fuzz_support::QuietAssert gAsserts;

// Whether the bytes are exactly one well-formed UTF-8 character.
bool OneCharacter(const std::string& s)
{
    if (s.empty()) return false;
    const auto c0 = uint8_t(s[0]);
    // The lead byte gives the length: E2 82 AC starts with E2, so three bytes are due and the last
    // two must be continuation bytes. A continuation byte in the lead gives 0, which no non-empty
    // text matches.
    const size_t n = c0 < 0x80 ? 1 : c0 >= 0xF0 ? 4 : c0 >= 0xE0 ? 3 : c0 >= 0xC0 ? 2 : 0;
    if (n != s.size()) return false;
    for (size_t i = 1; i < n; ++i)
        if ((uint8_t(s[i]) & 0xC0) != 0x80) return false;
    return true;
}

struct Checker : PaneDelegate {
    bool KeyDown(const string& text) override
    {
        const std::string bytes(text.CString(), size_t(text.Length()));
        // Only UTF-8 text with a lead byte of 0x80 or above may be longer than one byte. ASCII and
        // text in other encodings must be exactly one byte, so an empty text fails in the second
        // branch. The cast matters where char is signed, as the comparison would otherwise never
        // hold.
        if (text.Encoding() == kEncodingUTF8 && !bytes.empty() && uint8_t(bytes[0]) >= 0x80) Check(OneCharacter(bytes));
        else Check(bytes.size() == 1);
        return answer;
    }
    // Key up is held to the same rule and gives the same answer.
    bool KeyUp(const string& text) override { return KeyDown(text); }
    bool answer = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool ready = (InstallAssertDelegate(&gAsserts), InstallEventQueue(), true);
    (void)ready;
    // The first byte holds the settings, so it must exist. With that byte alone the characters are
    // empty and the events are still sent.
    if (size == 0) return 0;
    const std::string characters(reinterpret_cast<const char*>(data + 1), size - 1);
    // This reads a C string and so stops at a zero byte, while the events below carry the whole
    // text, zero bytes included.
    const uint32_t first = FirstCharacter(characters.c_str());
    Check(first <= 0x10FFFF && !(first >= 0xD800 && first <= 0xDFFF));
    const uint8_t carbon = NSCharacterToCarbonCharater(first);
    // Backspace (0x7F) is the classic 8; every other plain character keeps its low byte.
    if (!IsFunctionKeyCharacter(first)) Check(carbon == (first == 0x7F ? 8 : (first & 0xFF)));

    objc::AutoreleaseScope pool;
    objc::Ref<appkit::Window> window = appkit::Window::Make({100, 100});
    auto* windowPane = new Window(Rect{0, 0, 100, 100});
    objc::Ref<appkit::View> content = appkit::View::Make(appkit::Rect{{0, 0}, {100, 100}});
    auto windowController = OXPaneController::MakeWithControl(content.get(), windowPane);
    windowPane->mCocoaDelegate->SetController(windowController.get());
    window->setContentView(content.get());
    auto* pane = new SubPane(windowPane, 0, Rect{0, 0, 50, 50});
    auto view = OXNSView::Make(appkit::Rect{}, false);
    auto controller = OXPaneController::MakeWithControl(view.get(), pane);
    view->setDelegate(controller.get());
    pane->mCocoaDelegate->SetController(controller.get());
    controller->addSubView(view.get());
    Checker checker;
    checker.answer = data[0] & 1;
    pane->addDelegate(&checker);
    // A window hands key events to its first responder, so without this they would not reach the
    // view, nor the checker behind it.
    window->makeFirstResponder(view.get());
    for (unsigned type : {appkit::kKeyDown, appkit::kKeyUp}) {
        // The first byte serves three times. Its top four bits move to bits 17 to 20, the shift,
        // control, option and command flags; its low bit is the checker's answer; and the whole
        // byte is the key code. So 0x81 is command with key code 0x81, answered true.
        objc::Ref<appkit::Event> event = appkit::Event::Make(appkit::EventRecord{.type = appkit::EventType(type),
                                                                                 .modifierFlags = (data[0] & 0xF0ul) << 13,
                                                                                 .window = window.get(),
                                                                                 .characters = characters,
                                                                                 .keyCode = uint16_t(data[0])});
        window->sendEvent(event.get());
    }
    // The checker is on the stack, so the pane lets go of it before the window closes and the run
    // returns.
    pane->mDelegate = nullptr;
    windowPane->Close();
    return 0;
}
