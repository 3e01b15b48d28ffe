#include "controls/buttons/ButtonRouters.h"

#include "core/WhileHolding.h"
#include "windows/panes/WindowPane.h"

namespace {

using ActionHandler = void (*)(RuntimeObject*);
using MouseHandler = bool (*)(RuntimeObject*, int32_t, int32_t);

RuntimeObject* ObjectOf(RuntimeControl* control) { return &control->header; }

// Fires an event without parameters; false when the control does not implement it.
bool Fire(RuntimeControl* control, const ObjectHook* hook)
{
    RuntimeCode code = FindObjectCode(ObjectOf(control), hook);
    if (!code) return false;
    reinterpret_cast<ActionHandler>(code)(ObjectOf(control));
    return true;
}

// MouseDown or MouseUp with the point in the button's coordinates; false unimplemented.
bool FireMouse(RuntimeControl* control, const ObjectHook* hook, int x, int y)
{
    RuntimeCode code = FindObjectCode(ObjectOf(control), hook);
    if (!code) return false;
    bool handled = false;
    WhileHolding(ObjectOf(control), [&] { handled = reinterpret_cast<MouseHandler>(code)(ObjectOf(control), x, y); });
    return handled;
}

// GotFocus or LostFocus with the pane locked, so it outlives the handler.
void FireFocus(RuntimeControl* control, SubPane* pane, const ObjectHook* hook)
{
    RuntimeCode code = FindObjectCode(ObjectOf(control), hook);
    if (!code) return;
    if (pane) pane->Lock();
    WhileHolding(ObjectOf(control), [&] { reinterpret_cast<ActionHandler>(code)(ObjectOf(control)); });
    if (pane) pane->Unlock();
}

// Whether the control can still take events: it has an owning view and its
// window is not closing.
bool StillLive(RuntimeControl* control)
{
    return control->mWindow && !(control->mWindowPane && control->mWindowPane->mClosing);
}

// Sets a control's in-event byte for a scope and clears it whatever happens,
// so that a close cancelled during the events leaves the button working.
class InEvent {
public:
    explicit InEvent(uint8_t& flag) : flag_(flag) { flag_ = 1; }
    ~InEvent() { flag_ = 0; }
    InEvent(const InEvent&) = delete;
    InEvent& operator=(const InEvent&) = delete;

private:
    uint8_t& flag_;
};

} // namespace

// ---- Push button

void RuntimeButtonRouter::PushButtonClicked(PushButton*)
{
    WhileHolding(ObjectOf(&mControl->control), [this] {
        mControl->actionReceivers.PerformAction();
        Fire(&mControl->control, PushButtonHook(kButtonAction));
    });
}

bool RuntimeButtonRouter::PushButtonMouseDown(PushButton*, int x, int y)
{
    return FireMouse(&mControl->control, PushButtonHook(kButtonMouseDown), x, y);
}

bool RuntimeButtonRouter::PushButtonMouseUp(PushButton*, int x, int y)
{
    return FireMouse(&mControl->control, PushButtonHook(kButtonMouseUp), x, y);
}

void RuntimeButtonRouter::PushButtonGotFocus(PushButton* pane)
{
    FireFocus(&mControl->control, pane, PushButtonHook(kButtonGotFocus));
}

void RuntimeButtonRouter::PushButtonLostFocus(PushButton* pane)
{
    FireFocus(&mControl->control, pane, PushButtonHook(kButtonLostFocus));
}

// ---- Radio button

void RuntimeRadioRouter::RadioButtonSet(RadioButton* pane)
{
    mControl->value = pane && pane->getValue() != 0;
    if (mControl->inEvent) return;
    WhileHolding(ObjectOf(&mControl->control), [this] {
        InEvent guard(mControl->inEvent);
        Fire(&mControl->control, RadioButtonHook(kButtonAction));
        mControl->checkedActions.PerformAction();
    });
}

void RuntimeRadioRouter::RadioButtonUnset(RadioButton* pane)
{
    mControl->value = pane && pane->getValue() != 0;
    if (mControl->inEvent) return;
    WhileHolding(ObjectOf(&mControl->control), [this] {
        InEvent guard(mControl->inEvent);
        mControl->uncheckedActions.PerformAction();
    });
}

bool RuntimeRadioRouter::RadioButtonMouseDown(RadioButton*, int x, int y)
{
    return FireMouse(&mControl->control, RadioButtonHook(kButtonMouseDown), x, y);
}

bool RuntimeRadioRouter::RadioButtonMouseUp(RadioButton*, int x, int y)
{
    return FireMouse(&mControl->control, RadioButtonHook(kButtonMouseUp), x, y);
}

void RuntimeRadioRouter::RadioButtonGotFocus(RadioButton* pane)
{
    FireFocus(&mControl->control, pane, RadioButtonHook(kButtonGotFocus));
}

void RuntimeRadioRouter::RadioButtonLostFocus(RadioButton* pane)
{
    FireFocus(&mControl->control, pane, RadioButtonHook(kButtonLostFocus));
}

// ---- Check box

void RuntimeCheckBoxRouter::CheckBoxChanged(CheckBox* pane)
{
    CheckBoxControl* box = mControl;
    box->state = pane ? pane->GetState() : kUnchecked;
    box->value = box->state != kUnchecked;
    if (box->inEvent || !StillLive(&box->control)) return;
    // The control is held while its events run, so this router (which it
    // owns) lives as long as the walk; each step checks the window again.
    WhileHolding(ObjectOf(&box->control), [box] {
        InEvent guard(box->inEvent);
        box->dataReceivers.DataChanged();
        if (!StillLive(&box->control)) return;
        Fire(&box->control, CheckBoxHook(kButtonAction));
        if (!StillLive(&box->control)) return;
        if (box->value)
            box->checkedActions.PerformAction();
        else
            box->uncheckedActions.PerformAction();
    });
}

bool RuntimeCheckBoxRouter::CheckBoxMouseDown(CheckBox*, int x, int y)
{
    return FireMouse(&mControl->control, CheckBoxHook(kButtonMouseDown), x, y);
}

bool RuntimeCheckBoxRouter::CheckBoxMouseUp(CheckBox*, int x, int y)
{
    return FireMouse(&mControl->control, CheckBoxHook(kButtonMouseUp), x, y);
}

void RuntimeCheckBoxRouter::CheckBoxGotFocus(CheckBox* pane)
{
    FireFocus(&mControl->control, pane, CheckBoxHook(kButtonGotFocus));
}

void RuntimeCheckBoxRouter::CheckBoxLostFocus(CheckBox* pane)
{
    FireFocus(&mControl->control, pane, CheckBoxHook(kButtonLostFocus));
}
