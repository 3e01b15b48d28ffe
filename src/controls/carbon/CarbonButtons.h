// The push button, radio button and check box over the Control Manager: a
// container pane of the portable class that the delegate sees, owning a
// worker pane (an OSControl child of the container) that holds the native
// control, draws it, tracks clicks and reports them with the container as
// the pane. No factory builds them: they are the Carbon back end of the
// three button panes.
#pragma once

#include <cstdint>

#include "controls/buttons/ButtonPanes.h"
#include "controls/native/OSControl.h"

struct OSPushButtonContainer;
struct OSRadioButtonContainer;
struct OSCheckBoxContainer;

// ---- Workers

struct OSPushButton : OSControl {
    OSPushButton(PushButtonDelegate* delegate, const FontStructure& font, SubPane* parent, Rect bounds,
                 const string& title);
    OSPushButton(PushButtonDelegate* delegate, SubPane* parent, Rect bounds);

    // Marks the button the window's default (Return) or cancel (Escape)
    // button, or stops it being so; shown only while truly visible.
    void SetDefault(bool isDefault);
    void SetCancel(bool isCancel);
    // Shows the button pressed for six ticks, then clicks it; nothing while disabled.
    void PressButton();

    void Clicked() override;
    bool MouseDown(int x, int y) override;
    bool MouseUp(int x, int y) override;
    void GainedFocus() override;
    void LostFocus() override;
    bool HandleKeyPress(unsigned char ch, unsigned char keyCode, short modifiers) override;
    SubPane* GetOwnerPane() override;
    SubPane* triggerPane() override;
    SubPane* getDefaultPane() override;
    SubPane* getCancelPane() override;
    void Redraw(Graphics* graphics) override;
    // Room for the default ring: the bounds grown by 4.
    bool UpdateBounds(Rect* bounds) override;
    void EnablePane(bool enable, bool redraw) override;

    PushButton* mOwner = nullptr;
    uint8_t mDefault = 0;
    uint8_t mCancel = 0;
    PushButtonDelegate* mDelegate;
};

struct OSRadioButton : OSControl {
    OSRadioButton(RadioButtonDelegate* delegate, const FontStructure& font, SubPane* parent, Rect bounds,
                  const string& title, int value);
    OSRadioButton(RadioButtonDelegate* delegate, SubPane* parent, Rect bounds);

    // Switching on resets the rest of the group; either way the change is reported.
    void SetValue(long value) override;
    void Clicked() override;
    void ValueChanged();
    bool MouseDown(int x, int y) override;
    bool MouseUp(int x, int y) override;
    void GainedFocus() override;
    void LostFocus() override;
    bool HandleKeyPress(unsigned char ch, unsigned char keyCode, short modifiers) override;
    SubPane* GetOwnerPane() override;

    RadioButtonDelegate* mDelegate;
    RadioButton* mOwner = nullptr;
};

struct OSCheckBox : OSControl {
    OSCheckBox(CheckBoxDelegate* delegate, const FontStructure& font, SubPane* parent, Rect bounds,
               const string& title, int state);
    OSCheckBox(CheckBoxDelegate* delegate, SubPane* parent, Rect bounds);

    void SetValue(long value) override;
    void SetState(long state);
    long GetState() { return GetValue(); }
    // A checked or mixed box becomes unchecked, an unchecked one checked.
    void Clicked() override;
    void ValueChanged();
    bool MouseDown(int x, int y) override;
    bool MouseUp(int x, int y) override;
    void GainedFocus() override;
    void LostFocus() override;
    bool HandleKeyPress(unsigned char ch, unsigned char keyCode, short modifiers) override;
    SubPane* GetOwnerPane() override;

    CheckBoxDelegate* mDelegate;
    CheckBox* mOwner = nullptr;
};

// ---- Containers

struct OSPushButtonContainer : PushButton {
    OSPushButtonContainer(PushButtonDelegate* delegate, const FontStructure& font, SubPane* parent, int panelIndex,
                          Rect bounds, const string& title);

    SubPane* GetWorkerPane() override { return mWorker; }
    platform::objc::Object* getControlHandle() override;
    void GainedFocus() override;
    void LostFocus() override;
    void InvalidatePane(bool erase) override;
    void EnablePane(bool enable, bool redraw) override;
    void MovePane(const Rect& bounds, bool redraw) override;
    void VisibilityChanged(bool visible) override;
    void setDefault(bool isDefault) override;
    void setCancel(bool isCancel) override;
    void PressButton() override;
    void setTitle(const string& title) override;
    void setFont(const FontStructure& font) override;

    OSPushButton* mWorker;
};

struct OSRadioButtonContainer : RadioButton {
    OSRadioButtonContainer(RadioButtonDelegate* delegate, const FontStructure& font, SubPane* parent, int panelIndex,
                           Rect bounds, const string& title, int value);

    SubPane* GetWorkerPane() override { return mWorker; }
    platform::objc::Object* getControlHandle() override;
    void GainedFocus() override;
    void LostFocus() override;
    void InvalidatePane(bool erase) override;
    void EnablePane(bool enable, bool redraw) override;
    void MovePane(const Rect& bounds, bool redraw) override;
    void ResetRadio() override { setValue(0); }
    void setValue(int value) override;
    int getValue() override;
    void setTitle(const string& title) override;
    void setFont(const FontStructure& font) override;

    OSRadioButton* mWorker;
};

struct OSCheckBoxContainer : CheckBox {
    OSCheckBoxContainer(CheckBoxDelegate* delegate, const FontStructure& font, SubPane* parent, int panelIndex,
                        Rect bounds, const string& title, CheckedState state);

    SubPane* GetWorkerPane() override { return mWorker; }
    platform::objc::Object* getControlHandle() override;
    void GainedFocus() override;
    void LostFocus() override;
    void InvalidatePane(bool erase) override;
    void EnablePane(bool enable, bool redraw) override;
    void MovePane(const Rect& bounds, bool redraw) override;
    void SetState(CheckedState state) override;
    CheckedState GetState() override;
    void setValue(int value) override;
    int getValue() override;
    void setTitle(const string& title) override;
    void setFont(const FontStructure& font) override;

    OSCheckBox* mWorker;
};

// What the window's default-button marking does to a pane it found: an
// OSPushButton shows its stored default (or cancel) state again; other
// panes are left alone.
void MarkCarbonPushButton(SubPane* pane, bool cancel);
