/*
 * Puts push buttons, radio buttons and check boxes on screen through the Control Manager, each as
 * a container pane with a worker pane inside it. Title, font, value and state calls on a container
 * go to its worker, which changes the native control; clicks, focus and changes travel back from
 * the worker to the delegate, with the container named as the sender. The link back is mOwner,
 * which is set only after the worker has been built, and reports are dropped while it is null.
 * Default and cancel marks are stored in the worker, so they can be applied again when the button
 * shows.
 */
#include "controls/carbon/CarbonButtons.h"

#include <string>

#include "controls/native/AppearanceSupport.h"
#include "core/util/Assert.h"
#include "graphics/context/Graphics.h"
#include "platform/carbon/Clock.h"
#include "text/TextTransforms.h"
#include "windows/panes/WindowPane.h"

namespace carbon = platform::carbon;

namespace {

// Control-definition procedure IDs: with the Appearance Manager, and the
// classic ones (with the window's font) without it.
int PushProcID() { return AppearanceManagerInstalled() ? carbon::kControlPushButtonProc : carbon::pushButProc + carbon::useWFont; }
int CheckProcID() { return AppearanceManagerInstalled() ? carbon::kControlCheckBoxProc : carbon::checkBoxProc + carbon::useWFont; }
int RadioProcID() { return AppearanceManagerInstalled() ? carbon::kControlRadioButtonProc : carbon::radioButProc + carbon::useWFont; }

// The ticks the pressed look of PressButton lasts.
constexpr uint32_t kPressTicks = 6;

// Has the window work out its default button again. It is called after a push button is enabled,
// disabled, shown or hidden, because getDefaultPane depends on both states. A pane without a
// window, or one whose window is closing, is left alone.
void UpdateWindowButtons(SubPane* pane)
{
    if (Window* window = GetSubPaneWindow(pane); window && !window->mClosing) window->UpdateDefaultPushButton();
}

// The worker is a child of its container: it draws and takes the clicks,
// and the container is the pane the delegate and the tree see. The
// container's EnablePane does not invalidate it, since the worker draws.
template <class Container, class Worker>
void AdoptWorker(Container* container, Worker* worker)
{
    // Until this line the worker has no owner, and its reports to the delegate test for one, so
    // nothing that happens during construction is reported. This is a template because each
    // worker's mOwner has a different container type.
    worker->mOwner = container;
    container->mNoEnableRedraw = 1;
}

} // namespace

// ---- OSPushButton

OSPushButton::OSPushButton(PushButtonDelegate* delegate, const FontStructure& font, SubPane* parent, Rect bounds,
                           const string& title)
    : OSControl(font, parent, parent ? parent->mTabPanelIndex : 0, bounds, title, PushProcID(), 0, 0, 1),
      mDelegate(delegate)
{
}

OSPushButton::OSPushButton(PushButtonDelegate* delegate, SubPane* parent, Rect bounds)
    : OSControl(parent, parent ? parent->mTabPanelIndex : 0, bounds, string(), PushProcID(), 0, 0, 1), mDelegate(delegate)
{
}

// Code that finds the worker in the pane tree is led to the container, the pane the rest of the
// program knows. A worker built without a container stands for itself.
SubPane* OSPushButton::GetOwnerPane() { return mOwner ? static_cast<SubPane*>(mOwner) : this; }

void OSPushButton::Clicked()
{
    if (mDelegate && mOwner) mDelegate->PushButtonClicked(mOwner);
}

// The delegate gets the container and a position relative to the button: x 115 on a button whose
// left is 100 arrives as 15. Without a delegate or an owner the answer is false.
bool OSPushButton::MouseDown(int x, int y)
{
    return mDelegate && mOwner && mDelegate->PushButtonMouseDown(mOwner, x - mBounds.left, y - mBounds.top);
}

bool OSPushButton::MouseUp(int x, int y)
{
    return mDelegate && mOwner && mDelegate->PushButtonMouseUp(mOwner, x - mBounds.left, y - mBounds.top);
}

void OSPushButton::GainedFocus()
{
    // Focus can still change while the pane is being taken down; the mClosing test keeps the
    // delegate from being called at that point.
    if (mDelegate && mOwner && !mClosing) mDelegate->PushButtonGotFocus(mOwner);
}

void OSPushButton::LostFocus()
{
    if (mDelegate && mOwner && !mClosing) mDelegate->PushButtonLostFocus(mOwner);
}

// Keys that reach the worker are handed to its container, so key handling stays in one place
// whichever of the two panes got them.
bool OSPushButton::HandleKeyPress(unsigned char ch, unsigned char keyCode, short modifiers)
{
    return mOwner ? mOwner->HandleKeyPress(ch, keyCode, modifiers) : false;
}

// The mark is stored even while the button is hidden, but the native side is touched only when it
// is visible. MarkCarbonPushButton later runs this again with the stored value to catch up.
void OSPushButton::SetDefault(bool isDefault)
{
    mDefault = isDefault;
    if (!IsTrulyVisible()) return;
    SelectPane();
    if (AppearanceManagerInstalled()) {
        // SetControlData takes the address and size of the value, hence a local of exactly the
        // type passed. An error is shown in an alert and the method then carries on.
        const bool flag = isDefault;
        const carbon::OSStatus err = carbon::SetControlData(m_macControl, carbon::kControlButtonPart,
                                                            carbon::kControlPushButtonDefaultTag, sizeof flag, &flag);
        if (err != carbon::noErr)
            DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, __FILE__, __LINE__, "err == noErr", std::to_string(err).c_str());
    }
    // Null clears the window's default button whichever button held it. When the default moves
    // from one button to another, unmark the old one before marking the new one.
    carbon::SetWindowDefaultButton(ControlWindowOf(this), isDefault ? m_macControl : nullptr);
    InvalidatePane(true);
}

// As with SetDefault, the mark is kept while hidden and reaches the window only when the button is
// visible.
void OSPushButton::SetCancel(bool isCancel)
{
    mCancel = isCancel;
    if (IsTrulyVisible()) carbon::SetWindowCancelButton(ControlWindowOf(this), isCancel ? m_macControl : nullptr);
}

void OSPushButton::PressButton()
{
    if (!mEnabled) return;
    SelectPane();
    // The clock starts before the highlight is drawn, so drawing time counts towards the six
    // ticks.
    const uint32_t start = carbon::TickCount();
    ControlDrawing(this, nullptr, [&] { carbon::HiliteControl(m_macControl, carbon::kControlButtonPart); });
    // Brings the pressed look to the screen before the delay blocks; without it the press might
    // not be seen.
    FlushPort();
    // The rest of the six ticks since the call, on the run loop's clock.
    const uint32_t spent = carbon::TickCount() - start;
    // With 2 ticks spent it waits 4 more. At 6 or more it must not wait at all, since the unsigned
    // subtraction would wrap round to a huge delay.
    if (spent < kPressTicks) carbon::Delay(kPressTicks - spent, nullptr);
    ControlDrawing(this, nullptr, [&] { carbon::HiliteControl(m_macControl, carbon::kControlNoPart); });
    FlushPort();
    // The click comes last, once the button looks normal again: the delegate may run any code, and
    // this method touches no member afterwards.
    Clicked();
}

// Returns the button even when it is disabled and PressButton did nothing.
SubPane* OSPushButton::triggerPane()
{
    PressButton();
    return this;
}

// A button offers itself only while it can be pressed. A disabled default button keeps its mark
// but answers null, and it is offered again once enabled.
SubPane* OSPushButton::getDefaultPane() { return mDefault && mEnabled && IsTrulyVisible() ? this : nullptr; }
SubPane* OSPushButton::getCancelPane() { return mCancel && mEnabled && IsTrulyVisible() ? this : nullptr; }

void OSPushButton::Redraw(Graphics* graphics)
{
    if (mVisible) OSControl::Redraw(graphics);
    // With the Appearance Manager the control shows its own default look, through the tag
    // SetDefault passes; the ring is drawn by hand only for the classic controls.
    if (!mDefault || AppearanceManagerInstalled() || !graphics || !IsTrulyVisible()) return;
    // The classic default ring around the button.
    Rect ring;
    UpdateBounds(&ring);
    // Half the ring's height plus 2: a button 20 high has a ring 28 high, which gives 16. The pen
    // of 3 inside the margin of 4 leaves a gap of 1 between ring and button.
    const int corner = (ring.bottom - ring.top) / 2 + 2;
    graphics->SelectGraphics();
    graphics->PenSize(3, 3);
    graphics->FrameRoundRect(&ring, corner, corner);
    graphics->PenNormal();
}

bool OSPushButton::UpdateBounds(Rect* bounds)
{
    *bounds = {int16_t(mBounds.top - 4), int16_t(mBounds.left - 4), int16_t(mBounds.bottom + 4), int16_t(mBounds.right + 4)};
    return true;
}

void OSPushButton::EnablePane(bool enable, bool redraw)
{
    OSControl::EnablePane(enable, redraw);
    UpdateWindowButtons(this);
}

void MarkCarbonPushButton(SubPane* pane, bool cancel)
{
    // The cast accepts the worker only; a container passed here is ignored. Setting a button's
    // stored mark to itself looks idle, but it repeats the native marking that SetDefault and
    // SetCancel skip while the button is hidden.
    auto* button = dynamic_cast<OSPushButton*>(pane);
    if (!button) return;
    if (cancel)
        button->SetCancel(button->mCancel);
    else
        button->SetDefault(button->mDefault);
}

// ---- OSRadioButton

OSRadioButton::OSRadioButton(RadioButtonDelegate* delegate, const FontStructure& font, SubPane* parent, Rect bounds,
                             const string& title, int value)
    : OSControl(font, parent, parent ? parent->mTabPanelIndex : 0, bounds, title, RadioProcID(), value, 0, 1),
      mDelegate(delegate)
{
}

OSRadioButton::OSRadioButton(RadioButtonDelegate* delegate, SubPane* parent, Rect bounds)
    : OSControl(parent, parent ? parent->mTabPanelIndex : 0, bounds, string(), RadioProcID(), 0, 0, 1), mDelegate(delegate)
{
}

SubPane* OSRadioButton::GetOwnerPane() { return mOwner ? static_cast<SubPane*>(mOwner) : this; }

// The native value changes first, then the group is settled, and the delegate hears last. A zero
// value leaves the group alone, so ResetRadio, which sets 0, does not start the group handling
// again. Setting the value a button already has is still reported.
void OSRadioButton::SetValue(long value)
{
    OSControl::SetValue(value);
    if (value && mOwner) RadioBehaviour(mOwner);
    ValueChanged();
}

// A click can only switch a radio button on; clicking one that is already on reports it as set
// once more.
void OSRadioButton::Clicked() { SetValue(1); }

void OSRadioButton::ValueChanged()
{
    if (!mDelegate || !mOwner) return;
    // Reads the value back from the control, so the report matches what the control holds rather
    // than what was asked for.
    if (GetValue())
        mDelegate->RadioButtonSet(mOwner);
    else
        mDelegate->RadioButtonUnset(mOwner);
}

bool OSRadioButton::MouseDown(int x, int y)
{
    return mDelegate && mOwner && mDelegate->RadioButtonMouseDown(mOwner, x - mBounds.left, y - mBounds.top);
}

bool OSRadioButton::MouseUp(int x, int y)
{
    return mDelegate && mOwner && mDelegate->RadioButtonMouseUp(mOwner, x - mBounds.left, y - mBounds.top);
}

void OSRadioButton::GainedFocus()
{
    if (mDelegate && mOwner && !mClosing) mDelegate->RadioButtonGotFocus(mOwner);
}

void OSRadioButton::LostFocus()
{
    if (mDelegate && mOwner && !mClosing) mDelegate->RadioButtonLostFocus(mOwner);
}

bool OSRadioButton::HandleKeyPress(unsigned char ch, unsigned char keyCode, short modifiers)
{
    return mOwner ? mOwner->HandleKeyPress(ch, keyCode, modifiers) : false;
}

// ---- OSCheckBox

OSCheckBox::OSCheckBox(CheckBoxDelegate* delegate, const FontStructure& font, SubPane* parent, Rect bounds,
                       const string& title, int state)
    : OSControl(font, parent, parent ? parent->mTabPanelIndex : 0, bounds, title, CheckProcID(), state, 0, 2),
      mDelegate(delegate)
{
}

// The last argument is 2 where the other buttons pass 1, which makes room for the third, mixed
// state.
OSCheckBox::OSCheckBox(CheckBoxDelegate* delegate, SubPane* parent, Rect bounds)
    : OSControl(parent, parent ? parent->mTabPanelIndex : 0, bounds, string(), CheckProcID(), 0, 0, 2), mDelegate(delegate)
{
}

SubPane* OSCheckBox::GetOwnerPane() { return mOwner ? static_cast<SubPane*>(mOwner) : this; }

void OSCheckBox::SetValue(long value)
{
    OSControl::SetValue(value);
    ValueChanged();
}

void OSCheckBox::SetState(long state)
{
    // Calls the base class's SetValue, not this class's, which would report the change a second
    // time.
    OSControl::SetValue(state);
    ValueChanged();
}

// Any nonzero value goes to 0 and 0 goes to 1, so a click never produces the mixed state; that
// takes a call from code.
void OSCheckBox::Clicked() { SetValue(GetValue() ? 0 : 1); }

void OSCheckBox::ValueChanged()
{
    // The report carries no value; a delegate that needs the new state reads it from the box it is
    // given.
    if (mDelegate && mOwner) mDelegate->CheckBoxChanged(mOwner);
}

bool OSCheckBox::MouseDown(int x, int y)
{
    return mDelegate && mOwner && mDelegate->CheckBoxMouseDown(mOwner, x - mBounds.left, y - mBounds.top);
}

bool OSCheckBox::MouseUp(int x, int y)
{
    return mDelegate && mOwner && mDelegate->CheckBoxMouseUp(mOwner, x - mBounds.left, y - mBounds.top);
}

void OSCheckBox::GainedFocus()
{
    if (mDelegate && mOwner && !mClosing) mDelegate->CheckBoxGotFocus(mOwner);
}

void OSCheckBox::LostFocus()
{
    if (mDelegate && mOwner && !mClosing) mDelegate->CheckBoxLostFocus(mOwner);
}

bool OSCheckBox::HandleKeyPress(unsigned char ch, unsigned char keyCode, short modifiers)
{
    return mOwner ? mOwner->HandleKeyPress(ch, keyCode, modifiers) : false;
}

// ---- Containers

OSPushButtonContainer::OSPushButtonContainer(PushButtonDelegate* delegate, const FontStructure& font, SubPane* parent,
                                             int panelIndex, Rect bounds, const string& title)
    : PushButton(parent, panelIndex, bounds), mWorker(new OSPushButton(delegate, font, this, bounds, StripAmpersand(title, nullptr)))
{
    AdoptWorker(this, mWorker);
}

platform::objc::Object* OSPushButtonContainer::getControlHandle() { return mWorker ? mWorker->getControlHandle() : nullptr; }

void OSPushButtonContainer::GainedFocus()
{
    if (mWorker) mWorker->GainedFocus();
}

void OSPushButtonContainer::LostFocus()
{
    if (mWorker) mWorker->LostFocus();
}

// Only the worker draws, so the request goes to it alone and the container itself is not
// invalidated.
void OSPushButtonContainer::InvalidatePane(bool erase)
{
    if (mWorker) mWorker->InvalidatePane(erase);
}

// Both panes must change: the container's state is what the rest of the program sees, the worker's
// decides how the button looks and whether it can be pressed. The worker's call also refreshes the
// window's default button.
void OSPushButtonContainer::EnablePane(bool enable, bool redraw)
{
    SubPane::EnablePane(enable, redraw);
    mWorker->EnablePane(enable, redraw);
}

void OSPushButtonContainer::MovePane(const Rect& bounds, bool redraw)
{
    // The worker moves with its container as a child; it is then given the
    // same rectangle, its size too.
    PushButton::MovePane(bounds, redraw);
    // This must follow the base call. If the worker were placed first, the move it makes as a
    // child would shift it again: going from left 10 to 30, it would end at 50.
    mWorker->MovePane(bounds, redraw);
}

// A hidden button cannot be the default, so the window has to choose again after either change.
void OSPushButtonContainer::VisibilityChanged(bool visible)
{
    SubPane::VisibilityChanged(visible);
    UpdateWindowButtons(this);
}

void OSPushButtonContainer::setDefault(bool isDefault) { mWorker->SetDefault(isDefault); }
void OSPushButtonContainer::setCancel(bool isCancel) { mWorker->SetCancel(isCancel); }
void OSPushButtonContainer::PressButton() { mWorker->PressButton(); }
// The title is stripped just as in the constructor, so a title set later looks the same as one
// given at the start.
void OSPushButtonContainer::setTitle(const string& title) { mWorker->setTitle(StripAmpersand(title, nullptr)); }
void OSPushButtonContainer::setFont(const FontStructure& font) { mWorker->setFont(font); }

OSRadioButtonContainer::OSRadioButtonContainer(RadioButtonDelegate* delegate, const FontStructure& font,
                                               SubPane* parent, int panelIndex, Rect bounds, const string& title,
                                               int value)
    : RadioButton(parent, panelIndex, bounds),
      mWorker(new OSRadioButton(delegate, font, this, bounds, StripAmpersand(title, nullptr), value))
{
    AdoptWorker(this, mWorker);
}

platform::objc::Object* OSRadioButtonContainer::getControlHandle() { return mWorker ? mWorker->getControlHandle() : nullptr; }

void OSRadioButtonContainer::GainedFocus()
{
    if (mWorker) mWorker->GainedFocus();
}

void OSRadioButtonContainer::LostFocus()
{
    if (mWorker) mWorker->LostFocus();
}

void OSRadioButtonContainer::InvalidatePane(bool erase)
{
    if (mWorker) mWorker->InvalidatePane(erase);
}

// As for the push button, but with no window update, since radio buttons take no part in choosing
// the default button.
void OSRadioButtonContainer::EnablePane(bool enable, bool redraw)
{
    SubPane::EnablePane(enable, redraw);
    mWorker->EnablePane(enable, redraw);
}

void OSRadioButtonContainer::MovePane(const Rect& bounds, bool redraw)
{
    // The base call comes first here too, so that the worker's final rectangle is the one given to
    // it directly.
    RadioButton::MovePane(bounds, redraw);
    mWorker->MovePane(bounds, redraw);
}

// Goes through the worker's SetValue, so a value set from code resets the group and reaches the
// delegate just as a click does.
void OSRadioButtonContainer::setValue(int value) { mWorker->SetValue(value); }
int OSRadioButtonContainer::getValue() { return int(mWorker->GetValue()); }
void OSRadioButtonContainer::setTitle(const string& title) { mWorker->setTitle(StripAmpersand(title, nullptr)); }
void OSRadioButtonContainer::setFont(const FontStructure& font) { mWorker->setFont(font); }

OSCheckBoxContainer::OSCheckBoxContainer(CheckBoxDelegate* delegate, const FontStructure& font, SubPane* parent,
                                         int panelIndex, Rect bounds, const string& title, CheckedState state)
    : CheckBox(parent, panelIndex, bounds),
      mWorker(new OSCheckBox(delegate, font, this, bounds, StripAmpersand(title, nullptr), state))
{
    AdoptWorker(this, mWorker);
}

platform::objc::Object* OSCheckBoxContainer::getControlHandle() { return mWorker ? mWorker->getControlHandle() : nullptr; }

void OSCheckBoxContainer::GainedFocus()
{
    if (mWorker) mWorker->GainedFocus();
}

void OSCheckBoxContainer::LostFocus()
{
    if (mWorker) mWorker->LostFocus();
}

void OSCheckBoxContainer::InvalidatePane(bool erase)
{
    if (mWorker) mWorker->InvalidatePane(erase);
}

void OSCheckBoxContainer::EnablePane(bool enable, bool redraw)
{
    SubPane::EnablePane(enable, redraw);
    mWorker->EnablePane(enable, redraw);
}

void OSCheckBoxContainer::MovePane(const Rect& bounds, bool redraw)
{
    // Same order as in the other two containers: first the move as a child, then the exact
    // rectangle.
    CheckBox::MovePane(bounds, redraw);
    mWorker->MovePane(bounds, redraw);
}

// Reports to the delegate even when the state is the one the box already has.
void OSCheckBoxContainer::SetState(CheckedState state) { mWorker->SetState(state); }
CheckedState OSCheckBoxContainer::GetState() { return CheckedState(mWorker->GetState()); }

// Integers come in unchecked here, unlike SetState, which takes a CheckedState. A value one above
// kMixed leaves a checked box checked, yet the delegate still gets its change report.
void OSCheckBoxContainer::setValue(int value)
{
    // A value outside the three states keeps the state, and still reports.
    if (value >= kUnchecked && value <= kMixed)
        mWorker->SetValue(value);
    else
        mWorker->ValueChanged();
}

// The same number that GetState returns, since the worker's GetState reads the control's value
// too.
int OSCheckBoxContainer::getValue() { return int(mWorker->GetValue()); }
void OSCheckBoxContainer::setTitle(const string& title) { mWorker->setTitle(StripAmpersand(title, nullptr)); }
void OSCheckBoxContainer::setFont(const FontStructure& font) { mWorker->setFont(font); }
