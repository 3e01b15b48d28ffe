// Buttons on a designed window of the Cocoa back end (a headless window
// server), as compiled code declares them: PushButton, CheckBox and
// RadioButton subclasses whose handlers log what they are told (and answer
// MouseDown as set), action receivers that log PerformAction, and input
// sent to the native window at a control's place.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "controls/buttons/ButtonControls.h"
#include "platform/appkit/Button.h"
#include "platform/appkit/Window.h"
#include "tests/controls/ControlTestSupport.h"

namespace button_test {

struct ButtonClasses {
    RuntimeClass *push, *check, *radio, *group, *receiver;
};
// "Push", "Check", "Radio" (the logging subclasses), "Box" (a plain
// control to enclose radio buttons) and "Receiver" (an
// actionNotificationReceiver logging "name:PerformAction").
const ButtonClasses& Classes();

// What the handlers do besides logging: MouseDown's answer, and work run
// inside the Action handler (once, then cleared).
struct HandlerScript {
    bool mouseDownTakes = false;
    std::function<void(RuntimeObject*)> inAction;
    // What the designer set, applied by the subclasses' initializers to
    // every button made meanwhile.
    int32_t buttonType = 0;
    bool isDefault = false;
    int32_t checkState = 0;
    bool radioValue = false;
};
HandlerScript& Script();

// A receiver named so (its name is logged), with one reference for the caller.
RuntimeObject* NewReceiver(const char* name);

class ButtonTest : public control_test::ControlTest {
protected:
    window_test::Backend BackendOf() const override { return window_test::Backend::kCocoa; }
    void SetUp() override;
    void TearDown() override;

    // A visible form at (100, 100), 300 by 200, laid out so.
    RuntimeView* Form(std::vector<control_test::Layout> layout);
    platform::appkit::Window* NativeWindow(RuntimeView* form);
    platform::appkit::Button* ViewOf(RuntimeControl* control);
    // The point of the control's view at its centre (or at the offset from
    // its bounds' top-left, y down), in the window's base space.
    platform::appkit::Point Centre(RuntimeControl* control);
    void Mouse(RuntimeView* form, unsigned type, platform::appkit::Point base);
    void Click(RuntimeView* form, RuntimeControl* control);
    void Key(RuntimeView* form, const char* characters, unsigned short keyCode = 0, unsigned long modifiers = 0);
};

} // namespace button_test
