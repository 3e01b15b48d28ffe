// The view of push buttons, check boxes and radio buttons (and later the
// disclosure triangles and the data control's buttons): an NSButton that
// keeps its controller as delegate and forwards its events by the control
// views' rule (OXControlView.h). It draws as a button, then lets the pane
// draw over it (drawRectToDelegate:). A space bar the pane does not take
// clicks the focused button.
#pragma once

#include "cocoa/controls/OXControlView.h"
#include "platform/appkit/Button.h"

class OXNSButton final : public OXControlView<platform::appkit::Button> {
    OX_OBJC_CLASS(OXNSButton, platform::appkit::Button)
public:
    // "initWithFrame:": no delegate yet; one reference for the caller.
    static platform::objc::Ref<OXNSButton> Make(platform::appkit::Rect frame);

    void keyDown(Event* event) override;
    void drawRect(platform::appkit::Rect dirty) override;

private:
    explicit OXNSButton(platform::appkit::Rect frame) : OXControlView(frame) {}
    ~OXNSButton() override = default;
};
