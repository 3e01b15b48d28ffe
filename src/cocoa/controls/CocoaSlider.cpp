/*
 * Runs a slider whose value, bounds and tick marks are kept by the AppKit slider itself; the
 * pane's methods pass through the controller to reach them. The controller adds mLastValue, the
 * value last reported, because AppKit sends its action only after the slider has moved. Changes by
 * mouse come in through performClick, while code, keys and the wheel use setValue, and both report
 * old and new value to the pane's delegate. The number of tick marks follows from the range and
 * the pane's page step, so it is worked out again when either bound changes or UpdateThumb is
 * called.
 */
#include "cocoa/controls/CocoaSlider.h"

#include <algorithm>
#include <cmath>

#include "cocoa/panes/CocoaConversions.h"
#include "cocoa/panes/OXEventAssistant.h"
#include "core/util/Assert.h"
#include "windows/controls/RectControl.h"
#include "windows/panes/CocoaPaneDelegate.h"

namespace objc = platform::objc;
namespace appkit = platform::appkit;
using objc::BOOL;
using objc::NO;
using objc::YES;
using platform::appkit::Event;

namespace {

constexpr double kNarrowSide = 23;

appkit::Rect FrameFor(SubPane* parent, const Rect& bounds)
{
    // Without a parent view the bounds are converted against an empty rectangle.
    appkit::View* view = parent && parent->mCocoaDelegate ? dynamic_cast<appkit::View*>(parent->mCocoaDelegate->GetView())
                                                          : nullptr;
    return RectToNSRect(bounds, view ? view->bounds() : appkit::Rect{}, 1);
}

} // namespace

// ---- CocoaSlider

CocoaSlider::CocoaSlider(ScrollerDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds, unsigned char live,
                         int tickStyle)
    : Scroller(0, delegate, parent, panelIndex, bounds, 0, live, false, 0)
{
    mTickStyle = tickStyle;
    objc::Ref<OXSliderController> made = OXSliderController::Make(FrameFor(parent, bounds), this, delegate);
    if (mCocoaDelegate) mCocoaDelegate->SetController(made.get());
    // Must follow SetController: this call and the next reach the slider through controller(this),
    // which raises an alert when it finds none.
    SetTickStyle(tickStyle);
    // The live scroll the control was made with reaches the AppKit slider now.
    SetLiveScroll(live);
}

// Raises the alert on each failed lookup and returns null, so the getters answer 0 and the setters
// do nothing to the slider.
OXSliderController* controller(CocoaSlider* pane)
{
    auto* retval = pane && pane->mCocoaDelegate ? dynamic_cast<OXSliderController*>(pane->mCocoaDelegate->GetController())
                                                : nullptr;
    if (!retval) DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "Common/Cocoa/CocoaSlider", 21, "retval", nullptr);
    return retval;
}

void CocoaSlider::SetValue(long value)
{
    if (value < 0) return;
    if (OXSliderController* c = controller(this)) c->setValue(value);
}

long CocoaSlider::GetValue()
{
    OXSliderController* c = controller(this);
    return c ? c->value() : 0;
}

void CocoaSlider::SetMinimum(long minimum)
{
    if (OXSliderController* c = controller(this)) c->setMinValue(minimum);
}

void CocoaSlider::SetMaximum(long maximum)
{
    if (OXSliderController* c = controller(this)) c->setMaxValue(maximum);
}

long CocoaSlider::GetMinimum()
{
    OXSliderController* c = controller(this);
    return c ? c->minValue() : 0;
}

long CocoaSlider::GetMaximum()
{
    OXSliderController* c = controller(this);
    return c ? c->maxValue() : 0;
}

// The range does not change here; this picks up a new page step, on which the tick count depends.
void CocoaSlider::UpdateThumb()
{
    if (OXSliderController* c = controller(this)) c->updateTicks();
}

void CocoaSlider::SetTickStyle(int style)
{
    // Kept in the pane as well, because updateTicks reads it there to learn whether marks are
    // wanted.
    mTickStyle = style;
    if (OXSliderController* c = controller(this)) c->setTickStyle(style);
}

void CocoaSlider::SetLiveScroll(int live)
{
    // Values of 0 and below turn live scrolling off; the slider then sends its action at the end
    // of a drag.
    if (OXSliderController* c = controller(this)) c->setContinuous(live > 0 ? YES : NO);
}

int CocoaSlider::TickStyle()
{
    OXSliderController* c = controller(this);
    return c ? c->tickStyle() : 0;
}

int CocoaSlider::LiveScroll()
{
    OXSliderController* c = controller(this);
    return c ? c->isContinuous() : 0;
}

// ---- OXSliderController

appkit::Rect OXSliderController::SliderFrame(appkit::Rect frame)
{
    // The longer side decides the direction and the other becomes 23: 40 by 200 gives 23 by 200,
    // and 200 by 40 gives 200 by 23. A square counts as horizontal.
    if (frame.size.height > frame.size.width)
        frame.size.width = kNarrowSide;
    else
        frame.size.height = kNarrowSide;
    return frame;
}

objc::Ref<OXSliderController> OXSliderController::Make(appkit::Rect frame, Scroller* owner, ScrollerDelegate* delegate)
{
    auto controller = objc::Ref<OXSliderController>::Adopt(new OXSliderController);
    controller->setOwner(owner);
    controller->mOXDelegate = delegate;
    controller->mLastValue = 0;
    objc::Ref<OXNSSlider> slider = OXNSSlider::Make(SliderFrame(frame));
    slider->setDelegate(controller.get());
    controller->addSubView(slider.get());
    controller->setView(slider.get());
    static const objc::SEL kAction = objc::SelectorFromString("performClick:");
    slider->setTarget(controller.get());
    slider->setAction(kAction);
    return controller;
}

ScrollerDelegate* OXSliderController::Delegate() const
{
    Scroller* pane = oxSlider();
    return pane ? pane->Delegate() : nullptr;
}

// The slider already shows the new value here, so the old one comes from mLastValue. Moving from 3
// to 7 reports 3 and 7, and a further action at 7 is dropped.
void OXSliderController::performClick(objc::Object*)
{
    appkit::Slider* s = slider();
    if (!s) return;
    long now = s->intValue();
    // A release that left the value alone is no change.
    if (now == mLastValue) return;
    long old = mLastValue;
    mLastValue = now;
    if (ScrollerDelegate* delegate = Delegate()) delegate->ScrollerValueChanged(oxSlider(), old, now);
}

// Reports by itself, since setting an AppKit control from code sends no action. Negative values
// and the value already shown are ignored.
void OXSliderController::setValue(long value)
{
    appkit::Slider* s = slider();
    if (!s || value < 0 || value == s->intValue()) return;
    long old = s->intValue();
    s->setIntegerValue(value);
    // Read back instead of trusting the argument, so the report carries what the slider really
    // holds.
    long now = s->intValue();
    // The value the slider shows is the last one, as the next report's old value.
    mLastValue = now;
    if (ScrollerDelegate* delegate = Delegate()) delegate->ScrollerValueChanged(oxSlider(), old, now);
}

long OXSliderController::value() const
{
    appkit::Slider* s = slider();
    return s ? s->intValue() : 0;
}

// A negative bound is ignored and leaves the old one standing. The tick count depends on the
// range, so it is renewed.
void OXSliderController::setMinValue(long value)
{
    appkit::Slider* s = slider();
    if (!s || value < 0) return;
    s->setMinValue(double(value));
    updateTicks();
}

void OXSliderController::setMaxValue(long value)
{
    appkit::Slider* s = slider();
    if (!s || value < 0) return;
    s->setMaxValue(double(value));
    updateTicks();
}

long OXSliderController::minValue() const
{
    appkit::Slider* s = slider();
    // AppKit keeps the bounds as doubles; the pane works in whole numbers.
    return s ? long(std::trunc(s->minValue())) : 0;
}

long OXSliderController::maxValue() const
{
    appkit::Slider* s = slider();
    return s ? long(std::trunc(s->maxValue())) : 0;
}

void OXSliderController::setContinuous(BOOL flag)
{
    if (appkit::Slider* s = slider()) s->setContinuous(flag != 0);
}

BOOL OXSliderController::isContinuous() const
{
    appkit::Slider* s = slider();
    return s && s->isContinuous() ? YES : NO;
}

void OXSliderController::setTickStyle(int style)
{
    appkit::Slider* s = slider();
    if (!s) return;
    // Removes the marks but leaves their position as it was.
    if (style == 0) {
        s->setNumberOfTickMarks(0);
        return;
    }
    Scroller* pane = oxSlider();
    long page = pane ? pane->GetPageStep() : 0;
    // A page step of 0 gives no tick marks.
    s->setNumberOfTickMarks(page > 0 ? (maxValue() - minValue()) / page : 0);
    // A style other than 1 or 2 still gets marks, at the position set before.
    if (style == 1) s->setTickMarkPosition(appkit::kTickMarkAbove);
    if (style == 2) s->setTickMarkPosition(appkit::kTickMarkBelow);
}

int OXSliderController::tickStyle() const
{
    appkit::Slider* s = slider();
    return s && s->numberOfTickMarks() > 0 ? 2 : 0;
}

// Renews only the count, by whole division: 0 to 95 with a page of 10 gives 9 marks. With style 0
// it returns early, so a change of range does not bring marks back.
void OXSliderController::updateTicks()
{
    appkit::Slider* s = slider();
    Scroller* pane = oxSlider();
    if (!s || !pane || pane->mTickStyle == 0) return;
    long page = pane->GetPageStep();
    s->setNumberOfTickMarks(page > 0 ? (maxValue() - minValue()) / page : 0);
}

// Resizing goes through SliderFrame too, otherwise the slider would lose its fixed narrow side.
void OXSliderController::setFrame(appkit::Rect frame) { OXPaneController::setFrame(SliderFrame(frame)); }

BOOL OXSliderController::mouseDownToDelegate(Event* event)
{
    SubPane* pane = owner();
    if (!pane) return NO;
    const Point p = MouseInWindow();
    return pane->HandleClick(p.h, p.v, NSKeyMaskToCarbonKeyMask(event->modifierFlags())) ? YES : NO;
}

// The pane hears of the release only when mouseHanlded() is true; the answer is NO in both cases.
BOOL OXSliderController::mouseUpToDelegate(Event*)
{
    if (SubPane* pane = owner(); pane && mouseHanlded()) {
        const Point p = MouseInWindow();
        pane->HandleMouseUp(p.h, p.v);
    }
    return NO;
}

// The base class gets the key first. Codes 116, 124 and 126 raise the value and 121, 123 and 125
// lower it, and these count as handled even when setValue changes nothing.
BOOL OXSliderController::keyDownToDelegate(Event* event)
{
    if (OXPaneController::keyDownToDelegate(event)) return YES;
    Scroller* pane = oxSlider();
    appkit::Slider* s = slider();
    if (!pane || !s) return NO;
    long current = s->intValue();
    switch (event->keyCode()) {
    case 116: setValue(current + pane->GetPageStep()); return YES;
    case 121: setValue(current - pane->GetPageStep()); return YES;
    case 124:
    case 126: setValue(current + pane->GetLineStep()); return YES;
    case 123:
    case 125: setValue(current - pane->GetLineStep()); return YES;
    default: return NO;
    }
}

BOOL OXSliderController::scrollWheelToDelegate(Event* event)
{
    // Turns the sign round and cuts the fraction: 3.9 becomes -3 and 0.5 becomes 0, while NaN and
    // infinity count as no movement. The limits let the result fit the int32_t casts below.
    auto delta = [](double d) { return std::isfinite(d) ? -long(std::clamp(d, -2147483647.0, 2147483647.0)) : 0L; };
    const long dx = delta(event->deltaX()), dy = delta(event->deltaY());
    Scroller* pane = oxSlider();
    appkit::Slider* s = slider();
    const Point p = MouseInWindow();
    if (pane) {
        bool handled = pane->HandleMouseWheel(p.h, p.v, dx, dy);
        if (pane->Protect()) {
            if (pane->mRunControl && !pane->mClosing)
                // The control's MouseWheel answers too; a step the bar took
            // already is not passed on (the window would move it again).
            handled = controlHandleMouseWheel(pane->mRunControl, p.h, p.v, int32_t(dx), int32_t(dy)) || handled;
            // The control's handler may have closed the pane, so its death is tested first and
            // mClosing is read only if it survived.
            if (pane->UnprotectCausesDeath() || pane->mClosing) return YES;
        }
        // A step already taken by the pane or the control must not move the slider a second time.
        if (handled) return YES;
    }
    if (!s) return NO;
    // Horizontal movement wins: with dx -2 and dy 5 the value drops by 2 and dy is ignored. A step
    // that was cut to 0 in both directions is answered NO.
    if (dx != 0) {
        setValue(s->intValue() + dx);
        return YES;
    }
    if (dy != 0) {
        setValue(s->intValue() + dy);
        return YES;
    }
    return NO;
}

// Focus is accepted with or without a delegate to tell.
BOOL OXSliderController::becomeFirstResponderToDelegate()
{
    if (ScrollerDelegate* delegate = Delegate()) delegate->ScrollerGotFocus(oxSlider());
    return YES;
}

BOOL OXSliderController::resignFirstResponderToDelegate()
{
    if (ScrollerDelegate* delegate = Delegate()) delegate->ScrollerLostFocus(oxSlider());
    return YES;
}

// ---- OXNSSlider

objc::Ref<OXNSSlider> OXNSSlider::Make(appkit::Rect frame) { return objc::Ref<OXNSSlider>::Adopt(new OXNSSlider(frame)); }

// The assistant sees the drag before the slider's own tracking does.
void OXNSSlider::mouseDragged(Event* event)
{
    OXEventAssistant::mouseDragged(event, mDelegate.get());
    appkit::Slider::mouseDragged(event);
}

// Each string is the selector a sender uses at run time; a changed one still compiles but is no
// longer found under the old name.
OX_OBJC_DEFINE_CLASS(OXSliderController, "OXSliderController");
OX_OBJC_METHOD(OXSliderController, "slider", &OXSliderController::slider);
OX_OBJC_METHOD(OXSliderController, "setValue:", &OXSliderController::setValue);
OX_OBJC_METHOD(OXSliderController, "value", &OXSliderController::value);
OX_OBJC_METHOD(OXSliderController, "setMinValue:", &OXSliderController::setMinValue);
OX_OBJC_METHOD(OXSliderController, "setMaxValue:", &OXSliderController::setMaxValue);
OX_OBJC_METHOD(OXSliderController, "minValue", &OXSliderController::minValue);
OX_OBJC_METHOD(OXSliderController, "maxValue", &OXSliderController::maxValue);
OX_OBJC_METHOD(OXSliderController, "setContinuous:", &OXSliderController::setContinuous);
OX_OBJC_METHOD(OXSliderController, "isContinuous", &OXSliderController::isContinuous);
OX_OBJC_METHOD(OXSliderController, "setTickStyle:", &OXSliderController::setTickStyle);
OX_OBJC_METHOD(OXSliderController, "tickStyle", &OXSliderController::tickStyle);
OX_OBJC_METHOD(OXSliderController, "updateTicks", &OXSliderController::updateTicks);
OX_OBJC_DEFINE_CLASS(OXNSSlider, "OXNSSlider");
OX_CONTROL_VIEW_METHODS(OXNSSlider);
