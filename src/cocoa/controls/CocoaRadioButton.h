// The AppKit radio button: the pane (CocoaRadioButton) and its controller
// (OXRadioButtonController) over an OXNSButton of the radio type. Every
// value set (by a click, from code, or by another button of the group
// switching on) reaches the delegate: RadioButtonSet when the button is on,
// RadioButtonUnset when off. Switching one on resets the rest of its group
// (RadioBehaviour).
#pragma once

#include "cocoa/controls/OXNSButton.h"
#include "cocoa/panes/OXPaneController.h"
#include "controls/buttons/ButtonPanes.h"

class OXRadioButtonController final : public OXPaneController {
    OX_OBJC_CLASS(OXRadioButtonController, OXPaneController)
public:
    // "initWithFrame:withOwner:withOXDelegate:".
    static platform::objc::Ref<OXRadioButtonController> Make(platform::appkit::Rect frame, RadioButton* owner,
                                                             RadioButtonDelegate* delegate);

    OXNSButton* button() const { return static_cast<OXNSButton*>(view()); }
    void* oxRadioButton() const { return owner(); }
    // A click switches the button on, whatever state AppKit left it in.
    void performClick(platform::objc::Object* sender) override;
    // Sets the value, resets the group when it is on, and reports it.
    void setIntValue(int value);
    int intValue() const;
    void valueChanged();
    BOOL mouseDownToDelegate(Event* event) override;
    BOOL mouseUpToDelegate(Event* event) override;
    BOOL becomeFirstResponderToDelegate() override;
    BOOL resignFirstResponderToDelegate() override;
    void setOXFont(const FontStructure* font);

private:
    OXRadioButtonController() = default;
    RadioButton* Owner() const { return static_cast<RadioButton*>(owner()); }
    RadioButtonDelegate* mOXDelegate = nullptr;
};

struct CocoaRadioButton final : RadioButton {
    CocoaRadioButton(RadioButtonDelegate* delegate, const FontStructure& font, SubPane* parent, int panelIndex,
                     Rect bounds, const string& caption, int value);

    void setValue(int value) override;
    int getValue() override;
    // The caption as it is: a radio button shows its '&'.
    void setTitle(const string& title) override;
    void setFont(const FontStructure& font) override;
    void ResetRadio() override { setValue(0); }
    platform::objc::Object* getControlHandle() override;
    OXRadioButtonController* controller();
};
