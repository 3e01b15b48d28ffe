// The portable panes of the three buttons and the delegate interfaces
// through which they report. A pane reports a click, a change of state, a
// mouse-down or -up (answering whether the language handler took it) and
// focus to its delegate, the control's router (ButtonRouters.h); the
// platform layer builds the panes that show them (ButtonPaneServices.h).
#pragma once

#include <cstdint>

#include "controls/DataAware.h"
#include "core/util/FontStructure.h"
#include "text/String.h"
#include "windows/panes/SubPane.h"

struct PushButton;
struct RadioButton;
struct CheckBox;
struct CheckBoxControl;

// A check box's three states.
enum CheckedState : int32_t { kUnchecked = 0, kChecked = 1, kMixed = 2 };

class PushButtonDelegate {
public:
    virtual ~PushButtonDelegate() = default;
    virtual void PushButtonClicked(PushButton*) {}
    virtual bool PushButtonMouseDown(PushButton*, int x, int y) { return false; }
    virtual bool PushButtonMouseUp(PushButton*, int x, int y) { return false; }
    virtual void PushButtonGotFocus(PushButton*) {}
    virtual void PushButtonLostFocus(PushButton*) {}
};

class RadioButtonDelegate {
public:
    virtual ~RadioButtonDelegate() = default;
    virtual void RadioButtonSet(RadioButton*) {}
    virtual void RadioButtonUnset(RadioButton*) {}
    virtual bool RadioButtonMouseDown(RadioButton*, int x, int y) { return false; }
    virtual bool RadioButtonMouseUp(RadioButton*, int x, int y) { return false; }
    virtual void RadioButtonGotFocus(RadioButton*) {}
    virtual void RadioButtonLostFocus(RadioButton*) {}
};

class CheckBoxDelegate {
public:
    virtual ~CheckBoxDelegate() = default;
    virtual void CheckBoxChanged(CheckBox*) {}
    virtual bool CheckBoxMouseDown(CheckBox*, int x, int y) { return false; }
    virtual bool CheckBoxMouseUp(CheckBox*, int x, int y) { return false; }
    virtual void CheckBoxGotFocus(CheckBox*) {}
    virtual void CheckBoxLostFocus(CheckBox*) {}
};

// A push button: the window's default (Return) or cancel (Escape) button
// when set so; PressButton clicks it as a person would.
struct PushButton : SubPane {
    PushButton(SubPane* parent, int panelIndex, Rect bounds) : SubPane(parent, panelIndex, bounds) {}
    virtual void setDefault(bool isDefault) = 0;
    virtual void setCancel(bool isCancel) = 0;
    virtual void PressButton() = 0;
    virtual void setTitle(const string& title) = 0;
    virtual void setFont(const FontStructure& font) = 0;
};

// A radio button: value 1 on, 0 off. Switching one on resets the others of
// its group (RadioBehaviour).
struct RadioButton : SubPane {
    RadioButton(SubPane* parent, int panelIndex, Rect bounds) : SubPane(parent, panelIndex, bounds) {}
    virtual void setValue(int value) = 0;
    virtual int getValue() = 0;
    virtual void setTitle(const string& title) = 0;
    virtual void setFont(const FontStructure& font) = 0;
};

// A check box: unchecked, checked or mixed, and bound by name to a data
// control of its window (DataSource) as a check box.
struct CheckBox : SubPane, DataAwareClass {
    CheckBox(SubPane* parent, int panelIndex, Rect bounds) : SubPane(parent, panelIndex, bounds) {}
    // Removes the binding first.
    ~CheckBox() override;
    // Allows or forbids the mixed state, and shows the state.
    virtual void SetState(CheckedState state) = 0;
    virtual CheckedState GetState() = 0;
    // 0 unchecked, 1 checked, 2 mixed (anything else keeps the state); then
    // reports CheckBoxChanged, as a click does.
    virtual void setValue(int value) = 0;
    // 1 when checked or mixed.
    virtual int getValue() = 0;
    virtual void setTitle(const string& title) = 0;
    virtual void setFont(const FontStructure& font) = 0;
    void InitializeBinding() override;
    void RemoveBinding() override;

    CheckBoxControl* mControl = nullptr;  // the language control, not held
};
