/*
 * Runs a scroll bar whose whole-number value lives in the controller, while the AppKit scroller
 * holds a knob position from 0 to 1 and a knob proportion. Values set from code pass from pane to
 * controller, are limited to the pane's range, move the knob and are reported to the pane's
 * delegate. User actions arrive at performClick, which steps the value or reads it back from the
 * knob. Without live scrolling a knob movement waits for the view's mouseUp, which calls
 * knobReleased.
 */
#include "cocoa/controls/CocoaScroller.h"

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

appkit::View* ParentView(SubPane* parent)
{
    return parent && parent->mCocoaDelegate ? dynamic_cast<appkit::View*>(parent->mCocoaDelegate->GetView()) : nullptr;
}

appkit::Rect FrameFor(SubPane* parent, const Rect& bounds)
{
    appkit::View* view = ParentView(parent);
    return RectToNSRect(bounds, view ? view->bounds() : appkit::Rect{}, 1);
}

// The position of a value in the range, in single precision; the start
// for equal bounds.
float PositionOf(long value, long minimum, long maximum)
{
    // Inverted bounds land here too, and the division below never sees a zero. A value of 30 in 20
    // to 40 gives 10 / 20 = 0.5.
    if (maximum <= minimum) return 0.0f;
    return float(value - minimum) / float(maximum - minimum);
}

} // namespace

// ---- CocoaScroller

CocoaScroller::CocoaScroller(unsigned char orientation, ScrollerDelegate* delegate, SubPane* parent, int panelIndex,
                             Rect bounds, int kind, unsigned char live, unsigned char slider)
    : Scroller(orientation, delegate, parent, panelIndex, bounds, kind, live, slider, 0)
{
    // This reference ends with the constructor, so the pane's platform half has to hold the
    // controller from here on.
    objc::Ref<OXScrollerController> made = OXScrollerController::Make(FrameFor(parent, bounds), this, delegate);
    if (mCocoaDelegate) mCocoaDelegate->SetController(made.get());
}

CocoaScroller::~CocoaScroller() = default;

// The cast also yields null for a controller of another class. The alert does not stop the call,
// so callers test the result and fall back, as GetValue does with 0.
OXScrollerController* controller(CocoaScroller* pane)
{
    auto* retval = pane && pane->mCocoaDelegate ? dynamic_cast<OXScrollerController*>(pane->mCocoaDelegate->GetController())
                                                : nullptr;
    if (!retval) DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "Common/Cocoa/CocoaScroller", 22, "retval", nullptr);
    return retval;
}

void CocoaScroller::SetValue(long value)
{
    if (OXScrollerController* c = controller(this)) c->setLongValue(value);
}

long CocoaScroller::GetValue()
{
    OXScrollerController* c = controller(this);
    return c ? c->longValue() : 0;
}

void CocoaScroller::SetMinimum(long minimum)
{
    mMinimum = minimum;
    UpdateThumb();
}

void CocoaScroller::SetMaximum(long maximum)
{
    mMaximum = maximum;
    UpdateThumb();
}

void CocoaScroller::UpdateThumb()
{
    OXScrollerController* c = controller(this);
    if (!c) return;
    long page = GetPageStep();
    float range = float(mMaximum - mMinimum);
    // The knob takes the page's share of the whole: a page of 10 over 0 to 90 gives 10 / 100 =
    // 0.1. A page and a range of 0 give 0 / 0, a NaN that setKnobProportion replaces.
    c->setKnobProportion(float(page) / (float(page) + range));
    // A value the new range leaves outside is brought in (and reported);
    // the knob moves to where the value lies.
    long value = c->longValue();
    // std::clamp must not get a lower bound above the upper one, so inverted bounds bypass it.
    long inside = mMaximum < mMinimum ? mMinimum : std::clamp(value, mMinimum, mMaximum);
    if (inside != value) c->setLongValue(inside);
    // Needed even when the value stays: 50 lies halfway along 0 to 100 but a quarter along 0 to
    // 200, and setLongValue does nothing for an unchanged value.
    c->PlaceKnob();
}

// ---- OXScrollerController

objc::Ref<OXScrollerController> OXScrollerController::Make(appkit::Rect frame, Scroller* owner,
                                                           ScrollerDelegate* delegate)
{
    auto controller = objc::Ref<OXScrollerController>::Adopt(new OXScrollerController);
    controller->setOwner(owner);
    controller->mOXDelegate = delegate;
    objc::Ref<OXNSScroller> scroller = OXNSScroller::Make(frame);
    scroller->setArrowsPosition(0);
    // One side under 15 is enough: 14 by 200 is small, 15 by 200 regular.
    scroller->setControlSize(frame.size.width < 15.0 || frame.size.height < 15.0 ? appkit::kSmallControlSize
                                                                                  : appkit::kRegularControlSize);
    scroller->setFloatValue_knobProportion(0.0f, 0.1f);
    scroller->setEnabled(true);
    scroller->setDelegate(controller.get());
    controller->addSubView(scroller.get());
    controller->setView(scroller.get());
    static const objc::SEL kAction = objc::SelectorFromString("performClick:");
    scroller->setTarget(controller.get());
    scroller->setAction(kAction);
    return controller;
}

appkit::Scroller* OXScrollerController::scroller() const { return dynamic_cast<appkit::Scroller*>(view()); }

ScrollerDelegate* OXScrollerController::Delegate() const
{
    // The pane's own delegate: the control's finalizer clears it there.
    Scroller* pane = oxScroller();
    return pane ? pane->Delegate() : nullptr;
}

void OXScrollerController::Report(long oldValue, long newValue)
{
    if (ScrollerDelegate* delegate = Delegate()) delegate->ScrollerValueChanged(oxScroller(), oldValue, newValue);
}

// The value is stored before the knob moves and the delegate is called, so a delegate that asks
// for the value while handling the report gets the new one. The scroller takes position and
// proportion together, so the current proportion is passed back unchanged.
void OXScrollerController::setLongValue(long value)
{
    if (value == mValue) return;
    mOldVal = mValue;
    Scroller* pane = oxScroller();
    if (!pane) return;
    long minimum = pane->GetMinimum(), maximum = pane->GetMaximum();
    if (value < minimum)
        value = minimum;
    else if (value > maximum)
        value = maximum;
    mValue = value;
    if (appkit::Scroller* s = scroller()) s->setFloatValue_knobProportion(PositionOf(value, minimum, maximum), s->knobProportion());
    Report(mOldVal, value);
}

void OXScrollerController::PlaceKnob()
{
    Scroller* pane = oxScroller();
    appkit::Scroller* s = scroller();
    if (!pane || !s) return;
    s->setFloatValue_knobProportion(PositionOf(mValue, pane->GetMinimum(), pane->GetMaximum()), s->knobProportion());
}

void OXScrollerController::setKnobProportion(float proportion)
{
    // Keeps a knob to grab when the page step is 0.
    if (proportion == 0.0f || std::isnan(proportion)) proportion = 0.01f;
    if (appkit::Scroller* s = scroller()) s->setFloatValue_knobProportion(s->floatValue(), proportion);
}

// Inverse of PositionOf, cut toward zero: a knob at 0.25 in 10 to 20 gives 12.5, so 12.
long OXScrollerController::computeValue()
{
    Scroller* pane = oxScroller();
    appkit::Scroller* s = scroller();
    if (!pane || !s) return mValue;
    float minimum = float(pane->GetMinimum()), maximum = float(pane->GetMaximum());
    return long(std::trunc(s->floatValue() * (maximum - minimum) + minimum));
}

void OXScrollerController::performClick(objc::Object* sender)
{
    auto* s = dynamic_cast<appkit::Scroller*>(sender ? sender : view());
    Scroller* pane = oxScroller();
    // Parts above 6 are dropped before the cast to BarPart.
    if (!s || !pane || s->hitPart() > 6) return;
    switch (appkit::BarPart(s->hitPart())) {
    // Steps go through setLongValue, which stops them at the bounds: 95 plus a page of 10 in 0 to
    // 100 ends at 100.
    case appkit::BarPart::DecrementPage: setLongValue(mValue - pane->GetPageStep()); break;
    case appkit::BarPart::IncrementPage: setLongValue(mValue + pane->GetPageStep()); break;
    case appkit::BarPart::DecrementLine: setLongValue(mValue - pane->GetLineStep()); break;
    case appkit::BarPart::IncrementLine: setLongValue(mValue + pane->GetLineStep()); break;
    case appkit::BarPart::Knob:
    case appkit::BarPart::KnobSlot: {
        if (!pane->mLive) {
            // Taken at the release.
            mKnobPending = true;
            return;
        }
        // Stored directly, not through setLongValue, which would pull the knob from where the user
        // holds it to the exact position of the truncated value.
        long value = computeValue();
        if (value == mValue) return;
        // One report per movement, with the value before it.
        mOldVal = mValue;
        mValue = value;
        Report(mOldVal, value);
        break;
    }
    default: break;
    }
}

// Takes the value once however many actions a drag sent: from 10 past 20 to 30 reports 10 to 30.
// After an arrow or page click nothing is pending and it returns.
void OXScrollerController::knobReleased()
{
    if (!mKnobPending) return;
    mKnobPending = false;
    long value = computeValue();
    if (value == mValue) return;
    mOldVal = mValue;
    mValue = value;
    Report(mOldVal, value);
}

BOOL OXScrollerController::mouseDownToDelegate(Event* event)
{
    SubPane* pane = owner();
    if (!pane) return NO;
    const Point p = MouseInWindow();
    const bool handled = pane->HandleClick(p.h, p.v, NSKeyMaskToCarbonKeyMask(event->modifierFlags()));
    return handled ? YES : NO;
}

BOOL OXScrollerController::mouseUpToDelegate(Event*)
{
    if (SubPane* pane = owner()) {
        const Point p = MouseInWindow();
        pane->HandleMouseUp(p.h, p.v);
    }
    return NO;
}

BOOL OXScrollerController::scrollWheelToDelegate(Event* event)
{
    Scroller* pane = oxScroller();
    if (!pane) return NO;
    // Reverses the sign and drops the fraction: 2.7 becomes -2, 0.4 becomes 0, and NaN or infinity
    // 0. The limits keep the result within int32_t for the casts below.
    auto delta = [](double d) { return std::isfinite(d) ? -long(std::clamp(d, -2147483647.0, 2147483647.0)) : 0L; };
    const long dx = delta(event->deltaX()), dy = delta(event->deltaY());
    const Point p = MouseInWindow();
    bool handled = pane->HandleMouseWheel(p.h, p.v, dx, dy);
    if (pane->Protect()) {
        if (pane->mRunControl && !pane->mClosing)
            // The control's MouseWheel answers too; a step the bar took
            // already is not passed on (the window would move it again).
            handled = controlHandleMouseWheel(pane->mRunControl, p.h, p.v, int32_t(dx), int32_t(dy)) || handled;
        // The handlers may have closed the pane. After UnprotectCausesDeath answers true the pane
        // is not touched again, so it must be tested before mClosing.
        if (pane->UnprotectCausesDeath() || pane->mClosing) return YES;
    }
    return handled ? YES : NO;
}

BOOL OXScrollerController::becomeFirstResponderToDelegate()
{
    if (ScrollerDelegate* delegate = Delegate()) delegate->ScrollerGotFocus(oxScroller());
    return YES;
}

BOOL OXScrollerController::resignFirstResponderToDelegate()
{
    if (ScrollerDelegate* delegate = Delegate()) delegate->ScrollerLostFocus(oxScroller());
    return YES;
}

// ---- OXNSScroller

objc::Ref<OXNSScroller> OXNSScroller::Make(appkit::Rect frame) { return objc::Ref<OXNSScroller>::Adopt(new OXNSScroller(frame)); }

void OXNSScroller::mouseUp(Event* event)
{
    // Holds the controller through the base call, whose handlers may let go of it. The release is
    // passed on last, after the actions sent during that call.
    objc::Ref<objc::Object> keep = mDelegate;
    OXControlView::mouseUp(event);
    if (auto* controller = dynamic_cast<OXScrollerController*>(keep.get())) controller->knobReleased();
}

void OXNSScroller::mouseDragged(Event* event)
{
    OXEventAssistant::mouseDragged(event, mDelegate.get());
    appkit::Scroller::mouseDragged(event);
}

// The strings are the selectors looked up at run time, and the colon marks an argument, so they
// must match what senders use.
OX_OBJC_DEFINE_CLASS(OXScrollerController, "OXScrollerController");
OX_OBJC_METHOD(OXScrollerController, "scroller", &OXScrollerController::scroller);
OX_OBJC_METHOD(OXScrollerController, "longValue", &OXScrollerController::longValue);
OX_OBJC_METHOD(OXScrollerController, "setLongValue:", &OXScrollerController::setLongValue);
OX_OBJC_METHOD(OXScrollerController, "setKnobProportion:", &OXScrollerController::setKnobProportion);
OX_OBJC_METHOD(OXScrollerController, "computeValue", &OXScrollerController::computeValue);
OX_OBJC_DEFINE_CLASS(OXNSScroller, "OXNSScroller");
OX_CONTROL_VIEW_METHODS(OXNSScroller);
