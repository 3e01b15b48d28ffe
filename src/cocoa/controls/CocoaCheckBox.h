// The AppKit check box: the pane (CocoaCheckBox) and its controller
// (OXCheckBoxController) over an OXNSButton of the switch type. A click or
// a value set from code reaches the delegate as CheckBoxChanged. The box
// keeps the push button's style-0 frame rule at creation and at every
// placement, and shows its state from the start and whenever it is set.
#pragma once

#include "cocoa/controls/OXNSButton.h"
#include "cocoa/panes/OXPaneController.h"
#include "controls/buttons/ButtonPanes.h"

class OXCheckBoxController final : public OXPaneController {
    OX_OBJC_CLASS(OXCheckBoxController, OXPaneController)
public:
    // "initWithFrame:withOwner:withOXDelegate:".
    static platform::objc::Ref<OXCheckBoxController> Make(platform::appkit::Rect frame, CheckBox* owner,
                                                          CheckBoxDelegate* delegate);

    OXNSButton* button() const { return static_cast<OXNSButton*>(view()); }
    void performClick(platform::objc::Object* sender) override;
    BOOL mouseDownToDelegate(Event* event) override;
    BOOL mouseUpToDelegate(Event* event) override;
    BOOL becomeFirstResponderToDelegate() override;
    BOOL resignFirstResponderToDelegate() override;
    void setFrame(platform::appkit::Rect frame) override;
    void setOXFont(const FontStructure* font);

private:
    OXCheckBoxController() = default;
    CheckBox* Owner() const { return static_cast<CheckBox*>(owner()); }
    CheckBoxDelegate* mOXDelegate = nullptr;
};

struct CocoaCheckBox final : CheckBox {
    CocoaCheckBox(CheckBoxDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds, CheckedState state);

    void SetState(CheckedState state) override;
    CheckedState GetState() override;
    void setValue(int value) override;
    int getValue() override;
    void setTitle(const string& title) override;
    void setFont(const FontStructure& font) override;
    platform::objc::Object* getControlHandle() override;
    OXCheckBoxController* controller();
    // A click from the library's side: the value flipped, then the delegate
    // told once more (as the original pane did; nothing here calls it).
    void Clicked();

private:
    // Shows the state on the button without telling the delegate.
    void ShowState(CheckedState state);
};
