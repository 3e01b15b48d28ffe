// The AppKit group box: the pane (CocoaGroupBox), its controller
// (OXGroupBoxController) and the view (OXNSBox, an NSBox whose content
// view is a pane view, so a click on the border or inside reaches the same
// controller). The box's title is the caption without '&' markers.
#pragma once

#include "cocoa/controls/OXControlView.h"
#include "cocoa/panes/OXPaneController.h"
#include "controls/groupbox/GroupBox.h"
#include "platform/appkit/Box.h"

// The box takes no mouse, key or drag event itself: all go to the
// assistant; focus changes reach the controller directly.
class OXNSBox final : public OXControlView<platform::appkit::Box> {
    OX_OBJC_CLASS(OXNSBox, platform::appkit::Box)
public:
    static platform::objc::Ref<OXNSBox> Make(platform::appkit::Rect frame);

    void mouseDown(Event* event) override { OXEventAssistant::mouseDown(event, mDelegate.get()); }
    void mouseUp(Event* event) override { OXEventAssistant::mouseUp(event, mDelegate.get()); }
    void mouseDragged(Event* event) override { OXEventAssistant::mouseDragged(event, mDelegate.get()); }
    void keyDown(Event* event) override { OXEventAssistant::keyDown(event, mDelegate.get()); }
    void keyUp(Event* event) override { OXEventAssistant::keyUp(event, mDelegate.get()); }

private:
    explicit OXNSBox(platform::appkit::Rect frame) : OXControlView(frame) {}
    ~OXNSBox() override = default;
};

class OXGroupBoxController final : public OXPaneController {
    OX_OBJC_CLASS(OXGroupBoxController, OXPaneController)
public:
    // "initWithFrame:withOwner:".
    static platform::objc::Ref<OXGroupBoxController> Make(platform::appkit::Rect frame, GroupBox* owner);
    OXNSBox* groupbox() const { return static_cast<OXNSBox*>(view()); }
    // A group box takes no part in the focus.
    BOOL becomeFirstResponderToDelegate() override { return platform::objc::YES; }
    BOOL resignFirstResponderToDelegate() override { return platform::objc::YES; }
    // The content view keeps the controller too: both let go of it.
    void removeRefs() override;

private:
    OXGroupBoxController() = default;
};

struct CocoaGroupBox final : GroupBox {
    CocoaGroupBox(GroupBoxControl* control, int panelIndex, Rect bounds, const string& caption, const FontStructure& font);

    // The box's title, as it shows it (without '&' markers).
    string getCaption() override;
    void setCaption(const string& caption) override;
    void setFont(const FontStructure& font) override;
    bool MouseDownFallsThrough() override { return true; }
    OXGroupBoxController* controller();
};
