// The routers between the button panes and the language objects: each
// implements its pane's delegate interface and turns the pane's reports
// into the control's events. Every router follows one pattern, which the
// later controls' routers share:
//   - it is made by CreatePane before the pane, holds only its control (no
//     reference; the control owns and deletes it);
//   - each report finds the handler of its event on the control
//     (FindObjectCode) and calls it with the control first, then the
//     report's own arguments; an unimplemented event is skipped;
//   - mouse reports answer the handler's Boolean ("handled"; false when
//     unimplemented);
//   - focus reports hold the pane locked around the handler;
//   - value reports copy the pane's value into the control first, then fire
//     events under a re-entrancy guard, holding the control meanwhile.
// Bound actions run before a push button's Action and after the Action of
// check boxes and radio buttons.
#pragma once

#include "controls/buttons/ButtonControls.h"
#include "controls/buttons/ButtonPanes.h"

class RuntimeButtonRouter final : public PushButtonDelegate {
public:
    explicit RuntimeButtonRouter(PushButtonControl* control) : mControl(control) {}
    void PushButtonClicked(PushButton* pane) override;
    bool PushButtonMouseDown(PushButton* pane, int x, int y) override;
    bool PushButtonMouseUp(PushButton* pane, int x, int y) override;
    void PushButtonGotFocus(PushButton* pane) override;
    void PushButtonLostFocus(PushButton* pane) override;
    PushButtonControl* Control() const { return mControl; }

private:
    PushButtonControl* mControl;
};

class RuntimeRadioRouter final : public RadioButtonDelegate {
public:
    explicit RuntimeRadioRouter(RadioControl* control) : mControl(control) {}
    void RadioButtonSet(RadioButton* pane) override;
    void RadioButtonUnset(RadioButton* pane) override;
    bool RadioButtonMouseDown(RadioButton* pane, int x, int y) override;
    bool RadioButtonMouseUp(RadioButton* pane, int x, int y) override;
    void RadioButtonGotFocus(RadioButton* pane) override;
    void RadioButtonLostFocus(RadioButton* pane) override;
    RadioControl* Control() const { return mControl; }

private:
    RadioControl* mControl;
};

class RuntimeCheckBoxRouter final : public CheckBoxDelegate {
public:
    explicit RuntimeCheckBoxRouter(CheckBoxControl* control) : mControl(control) {}
    void CheckBoxChanged(CheckBox* pane) override;
    bool CheckBoxMouseDown(CheckBox* pane, int x, int y) override;
    bool CheckBoxMouseUp(CheckBox* pane, int x, int y) override;
    void CheckBoxGotFocus(CheckBox* pane) override;
    void CheckBoxLostFocus(CheckBox* pane) override;
    CheckBoxControl* Control() const { return mControl; }

private:
    CheckBoxControl* mControl;
};
