/*
 * Makes and drives an AppKit radio button. A click and a value set by the program both end in the
 * controller's setIntValue, which changes the button, applies RadioBehaviour when the value is not
 * zero, and then tells the RadioButtonDelegate. The value is not stored apart: the button holds it
 * and getValue reads it from there. Placement, font and mouse position come from the helpers
 * shared with the push button.
 */
#include "cocoa/controls/CocoaRadioButton.h"

#include "cocoa/NSStringOXXtra.h"
#include "cocoa/controls/CocoaPushButton.h"
#include "core/util/Assert.h"
#include "windows/panes/CocoaPaneDelegate.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;

namespace {
constexpr const char* kSource = "Common/Cocoa/CocoaRadioButton";
} // namespace

// ---- OXRadioButtonController

objc::Ref<OXRadioButtonController> OXRadioButtonController::Make(appkit::Rect frame, RadioButton* owner,
                                                                 RadioButtonDelegate* delegate)
{
    objc::Ref<OXRadioButtonController> controller =
        objc::Ref<OXRadioButtonController>::Adopt(new OXRadioButtonController);
    controller->setOwner(owner);
    controller->mOXDelegate = delegate;
    objc::Ref<OXNSButton> button = OXNSButton::Make(frame);
    button->setButtonType(appkit::kRadioButton);
    button->setDelegate(controller.get());
    SubPane* parent = owner ? owner->GetParent() : nullptr;
    // The button goes straight into the parent pane's view. Without such a view it is still made
    // and handed to the controller, but gets no superview here.
    if (auto* parentView = parent && parent->mCocoaDelegate ? dynamic_cast<appkit::View*>(parent->mCocoaDelegate->GetView())
                                                            : nullptr)
        parentView->addSubview(button.get());
    controller->setView(button.get());
    return controller;
}

// A click sets the button and never toggles it, so clicking one that is already set leaves it set
// and reports RadioButtonSet again.
void OXRadioButtonController::performClick(objc::Object*) { setIntValue(1); }

void OXRadioButtonController::setIntValue(int value)
{
    // RadioBehaviour and the delegate may run code that destroys the pane; this reference keeps
    // the controller alive until valueChanged has returned.
    objc::Ref<OXRadioButtonController> keep = objc::Ref<OXRadioButtonController>::Retain(this);
    // The button changes first because valueChanged reads the state back from it to choose the
    // event.
    if (OXNSButton* b = button()) b->setIntValue(value);
    // Only a nonzero value runs this; setting 0 just clears this button and reports it.
    if (value != 0) RadioBehaviour(Owner());
    valueChanged();
}

int OXRadioButtonController::intValue() const
{
    OXNSButton* b = button();
    return b ? b->intValue() : 0;
}

// Does not compare with an earlier value, so each call sends one event: RadioButtonSet for a
// nonzero state, otherwise RadioButtonUnset.
void OXRadioButtonController::valueChanged()
{
    if (!mOXDelegate || !Owner()) return;
    if (intValue() != 0)
        mOXDelegate->RadioButtonSet(Owner());
    else
        mOXDelegate->RadioButtonUnset(Owner());
}

objc::BOOL OXRadioButtonController::mouseDownToDelegate(Event*)
{
    int x, y;
    // Writes both coordinates even when the view has no window, so x and y are set before the
    // delegate gets them.
    MouseInView(view(), &x, &y);
    return mOXDelegate && Owner() && mOXDelegate->RadioButtonMouseDown(Owner(), x, y) ? objc::YES : objc::NO;
}

objc::BOOL OXRadioButtonController::mouseUpToDelegate(Event*)
{
    int x, y;
    MouseInView(view(), &x, &y);
    return mOXDelegate && Owner() && mOXDelegate->RadioButtonMouseUp(Owner(), x, y) ? objc::YES : objc::NO;
}

objc::BOOL OXRadioButtonController::becomeFirstResponderToDelegate()
{
    OXPaneController::becomeFirstResponderToDelegate();
    if (mOXDelegate && Owner()) mOXDelegate->RadioButtonGotFocus(Owner());
    return objc::YES;
}

// As with gaining focus, the delegate is only informed and the answer is YES.
objc::BOOL OXRadioButtonController::resignFirstResponderToDelegate()
{
    if (mOXDelegate && Owner()) mOXDelegate->RadioButtonLostFocus(Owner());
    return objc::YES;
}

void OXRadioButtonController::setOXFont(const FontStructure* font) { SetButtonFont(this, font); }

OX_OBJC_DEFINE_CLASS(OXRadioButtonController, "OXRadioButtonController");
OX_OBJC_METHOD(OXRadioButtonController, "button", &OXRadioButtonController::button);
OX_OBJC_METHOD(OXRadioButtonController, "oxRadioButton", &OXRadioButtonController::oxRadioButton);
OX_OBJC_METHOD(OXRadioButtonController, "setIntValue:", &OXRadioButtonController::setIntValue);
OX_OBJC_METHOD(OXRadioButtonController, "intValue", &OXRadioButtonController::intValue);
OX_OBJC_METHOD(OXRadioButtonController, "valueChanged", &OXRadioButtonController::valueChanged);
OX_OBJC_METHOD(OXRadioButtonController, "setFont:", &OXRadioButtonController::setOXFont);

// ---- CocoaRadioButton

CocoaRadioButton::CocoaRadioButton(RadioButtonDelegate* delegate, const FontStructure& font, SubPane* parent,
                                   int panelIndex, Rect bounds, const string& caption, int value)
    : RadioButton(parent, panelIndex, bounds)
{
    objc::Ref<OXRadioButtonController> controller =
        OXRadioButtonController::Make(PaneRectInParentView(parent, bounds), this, delegate);
    // Comes before the three setters, which reach the button through this controller.
    mCocoaDelegate->SetController(controller.get());
    setTitle(caption);
    setFont(font);
    // Goes through setIntValue, so the delegate already hears RadioButtonSet or RadioButtonUnset
    // for the starting value while the pane is still being constructed.
    setValue(value);
}

OXRadioButtonController* CocoaRadioButton::controller()
{
    auto* c = dynamic_cast<OXRadioButtonController*>(mCocoaDelegate ? mCocoaDelegate->GetController() : nullptr);
    if (!c) DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, kSource, 20, "retval", nullptr);
    return c;
}

// Setting the value from code sends the same events as a click, even if the value stays the same.
void CocoaRadioButton::setValue(int value)
{
    if (OXRadioButtonController* c = controller()) c->setIntValue(value);
}

int CocoaRadioButton::getValue()
{
    OXRadioButtonController* c = controller();
    return c ? c->intValue() : 0;
}

void CocoaRadioButton::setTitle(const string& title)
{
    OXRadioButtonController* c = controller();
    // The caption is converted as it stands, without the '&' removal that ButtonTitle does for
    // push buttons.
    if (OXNSButton* b = c ? c->button() : nullptr) b->setTitle(UTF8Bytes(title).c_str());
}

void CocoaRadioButton::setFont(const FontStructure& font)
{
    if (OXRadioButtonController* c = controller()) c->setOXFont(&font);
}

// The handle is the button view itself, or null when the controller is missing, which controller()
// has then reported.
objc::Object* CocoaRadioButton::getControlHandle()
{
    OXRadioButtonController* c = controller();
    return c ? c->view() : nullptr;
}
