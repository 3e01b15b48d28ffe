/*
 * Shows a check box pane as an AppKit switch button. The pane's constructor makes the controller,
 * installs it in mCocoaDelegate and then applies the first state. The checked state is read from
 * the button itself, so GetState and getValue ask it each time. Events go the other way: the
 * controller passes them to mOXDelegate with the owner pane as sender, and drops them when either
 * is missing.
 */
#include "cocoa/controls/CocoaCheckBox.h"

#include "cocoa/controls/CocoaPushButton.h"
#include "core/util/Assert.h"
#include "windows/panes/CocoaPaneDelegate.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;

namespace {

constexpr const char* kSource = "Common/Cocoa/CocoaCheckBox";

long CellState(CheckedState state)
{
    return state == kChecked ? appkit::kOnState : state == kMixed ? appkit::kMixedState : appkit::kOffState;
}

} // namespace

// ---- OXCheckBoxController

objc::Ref<OXCheckBoxController> OXCheckBoxController::Make(appkit::Rect frame, CheckBox* owner,
                                                           CheckBoxDelegate* delegate)
{
    objc::Ref<OXCheckBoxController> controller = objc::Ref<OXCheckBoxController>::Adopt(new OXCheckBoxController);
    controller->setOwner(owner);
    controller->mOXDelegate = delegate;
    objc::Ref<OXNSButton> button = OXNSButton::Make(FrameForFrameStyle(0, frame));
    button->setDelegate(controller.get());
    button->setButtonType(appkit::kSwitchButton);
    button->setBezelStyle(appkit::kRoundedBezelStyle);
    // The button joins the parent's view only when the parent pane has a bridge that holds one;
    // otherwise it is made without a superview.
    SubPane* parent = owner ? owner->GetParent() : nullptr;
    if (auto* parentView = parent && parent->mCocoaDelegate ? dynamic_cast<appkit::View*>(parent->mCocoaDelegate->GetView())
                                                            : nullptr)
        parentView->addSubview(button.get());
    controller->setView(button.get());
    return controller;
}

void OXCheckBoxController::performClick(objc::Object*)
{
    if (mOXDelegate && Owner()) mOXDelegate->CheckBoxChanged(Owner());
}

// The position comes from MouseInView, not from the event argument. YES means that the delegate
// took the press; with no delegate or owner the answer is NO.
objc::BOOL OXCheckBoxController::mouseDownToDelegate(Event*)
{
    int x, y;
    MouseInView(view(), &x, &y);
    return mOXDelegate && Owner() && mOXDelegate->CheckBoxMouseDown(Owner(), x, y) ? objc::YES : objc::NO;
}

objc::BOOL OXCheckBoxController::mouseUpToDelegate(Event*)
{
    int x, y;
    MouseInView(view(), &x, &y);
    return mOXDelegate && Owner() && mOXDelegate->CheckBoxMouseUp(Owner(), x, y) ? objc::YES : objc::NO;
}

objc::BOOL OXCheckBoxController::becomeFirstResponderToDelegate()
{
    // The base class does its part of the focus change before the delegate hears of it.
    OXPaneController::becomeFirstResponderToDelegate();
    if (mOXDelegate && Owner()) mOXDelegate->CheckBoxGotFocus(Owner());
    return objc::YES;
}

objc::BOOL OXCheckBoxController::resignFirstResponderToDelegate()
{
    if (mOXDelegate && Owner()) mOXDelegate->CheckBoxLostFocus(Owner());
    return objc::YES;
}

void OXCheckBoxController::setFrame(appkit::Rect frame)
{
    // The creation rule at every placement, so the box does not jump.
    OXPaneController::setFrame(FrameForFrameStyle(0, frame));
}

void OXCheckBoxController::setOXFont(const FontStructure* font) { SetButtonFont(this, font); }

OX_OBJC_DEFINE_CLASS(OXCheckBoxController, "OXCheckBoxController");
OX_OBJC_METHOD(OXCheckBoxController, "button", &OXCheckBoxController::button);
// Takes a FontStructure pointer, unlike AppKit's own message of this name, which takes an NSFont.
OX_OBJC_METHOD(OXCheckBoxController, "setFont:", &OXCheckBoxController::setOXFont);

// ---- CocoaCheckBox

CocoaCheckBox::CocoaCheckBox(CheckBoxDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds,
                             CheckedState state)
    : CheckBox(parent, panelIndex, bounds)
{
    objc::Ref<OXCheckBoxController> controller =
        OXCheckBoxController::Make(PaneRectInParentView(parent, bounds), this, delegate);
    // Must precede ShowState, which finds the button through controller(); in the other order the
    // check would be reported and the first state lost.
    mCocoaDelegate->SetController(controller.get());
    ShowState(state);
}

OXCheckBoxController* CocoaCheckBox::controller()
{
    auto* c = dynamic_cast<OXCheckBoxController*>(mCocoaDelegate ? mCocoaDelegate->GetController() : nullptr);
    if (!c) DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, kSource, 25, "retval", nullptr);
    return c;
}

// Changes the button without calling performClick, unlike setValue.
void CocoaCheckBox::ShowState(CheckedState state)
{
    OXCheckBoxController* c = controller();
    OXNSButton* b = c ? c->button() : nullptr;
    if (!b) return;
    // Comes before setState because a two-state button does not keep a mixed state. Other states
    // withdraw the permission, so that clicks go between on and off.
    b->setAllowsMixedState(state == kMixed);
    b->setState(CellState(state));
}

void CocoaCheckBox::SetState(CheckedState state) { ShowState(state); }

CheckedState CocoaCheckBox::GetState()
{
    OXCheckBoxController* c = controller();
    OXNSButton* b = c ? c->button() : nullptr;
    // With no button to ask, the box counts as unchecked.
    if (!b) return kUnchecked;
    return b->state() == appkit::kOnState ? kChecked : b->state() == appkit::kMixedState ? kMixed : kUnchecked;
}

// Takes 0 for off, 1 for on and 2 for mixed, then tells the delegate through performClick, even
// when the state was already the one asked for.
void CocoaCheckBox::setValue(int value)
{
    OXCheckBoxController* c = controller();
    OXNSButton* b = c ? c->button() : nullptr;
    if (!b) return;
    if (value == 0) b->setState(appkit::kOffState);
    if (value == 1) b->setState(appkit::kOnState);
    if (value == 2) {
        b->setAllowsMixedState(true);
        b->setState(appkit::kMixedState);
    }
    // CheckBoxChanged runs the delegate's code, which may let go of the pane; this reference keeps
    // the controller alive until performClick returns.
    objc::Ref<OXCheckBoxController> keep = objc::Ref<OXCheckBoxController>::Retain(c);
    c->performClick(nullptr);
}

// Mixed counts as 1, so a box given setValue(2) reads back 1; GetState tells the two apart.
int CocoaCheckBox::getValue() { return GetState() == kUnchecked ? 0 : 1; }

void CocoaCheckBox::setTitle(const string& title)
{
    OXCheckBoxController* c = controller();
    // The pointer from c_str() lasts only until the end of this statement.
    if (OXNSButton* b = c ? c->button() : nullptr) b->setTitle(ButtonTitle(title).c_str());
}

void CocoaCheckBox::setFont(const FontStructure& font)
{
    if (OXCheckBoxController* c = controller()) c->setOXFont(&font);
}

// The view is the button that Make passed to setView; null when there is no controller.
objc::Object* CocoaCheckBox::getControlHandle()
{
    OXCheckBoxController* c = controller();
    return c ? c->view() : nullptr;
}

void CocoaCheckBox::Clicked()
{
    // getValue gives 1 for checked and mixed alike, so a mixed box goes to off.
    setValue(getValue() == 1 ? 0 : 1);
    if (OXCheckBoxController* c = controller()) c->performClick(nullptr);
}
