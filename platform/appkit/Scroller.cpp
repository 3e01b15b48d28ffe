/*
 * Turns mouse events on a scroll bar into a position in [0, 1] and action messages. A press is
 * resolved to a part, held_ keeps that part until mouseUp, and from there either dragging (the
 * knob) or a repeating timer (arrows and page areas) fires the action. For arrows and page areas
 * position_ is left as it is, so the knob moves only when a setter is called from outside. The
 * geometry is worked out afresh from the bounds, position and proportion each time, so there is no
 * stored layout to keep up to date.
 */
#include "platform/appkit/Scroller.h"

#include <algorithm>
#include <cmath>

#include "platform/appkit/Clock.h"
#include "platform/appkit/RunLoop.h"
#include "platform/quartz/GraphicsContext.h"

namespace platform::appkit {
namespace {

// The first repeat of a held part comes after this, the next ones at the period.
constexpr double kRepeatDelay = 0.3;
// A part held for 0.45 s fires on the press, then at about 0.30, 0.37 and 0.43 s.
constexpr double kRepeatPeriod = 1.0 / 15;

// The test is written as a negation so that NaN also gives 0; -0.2 gives 0 and 1.5 gives 1.
double Clamp01(double value)
{
    if (!(value > 0)) return 0;
    return value > 1 ? 1 : value;
}

} // namespace

objc::Ref<Scroller> Scroller::Make(Rect frame) { return objc::Ref<Scroller>::Adopt(new Scroller(frame)); }

Scroller::Scroller(Rect frame) : Control(frame) { setContinuous(true); }

Scroller::~Scroller() { StopRepeating(); }

// A square bar counts as horizontal.
bool Scroller::IsVertical() const { return bounds().size.height > bounds().size.width; }

void Scroller::setDoubleValue(double value)
{
    value = Clamp01(value);
    // Setting a position sends no action, so the action's receiver can call this without starting
    // a loop.
    if (value == position_) return;
    position_ = value;
    setNeedsDisplay(true);
}

void Scroller::setFloatValue_knobProportion(float value, float proportion)
{
    position_ = Clamp01(value);
    proportion_ = Clamp01(proportion);
    setNeedsDisplay(true);
}

void Scroller::setControlSize(long size)
{
    // Any value other than the small size is taken as regular.
    controlSize_ = size == kSmallControlSize ? kSmallControlSize : kRegularControlSize;
    setNeedsDisplay(true);
}

ScrollBarLayout Scroller::Layout() const { return LayoutScrollBar(bounds(), IsVertical(), position_, proportion_); }

BarPart Scroller::testPart(Point local) const { return HitScrollBar(Layout(), local); }

void Scroller::Fire(BarPart part)
{
    // Set before sending, so that the receiver can ask hitPart which part was worked.
    hitPart_ = part;
    sendAction_to(action(), target());
}

void Scroller::StopRepeating()
{
    // Invalidated before the reference goes, because the run loop was given the timer too.
    if (repeat_) repeat_->invalidate();
    repeat_ = nullptr;
}

void Scroller::repeatAction(objc::Object*)
{
    // A release handled during mouseDown's own action comes before the new timer exists; the first
    // tick then finds no held part and ends the timer here.
    if (held_ == BarPart::None) {
        StopRepeating();
        return;
    }
    // Nothing while the mouse is off the held part; a page area stops
    // once the knob has reached the mouse.
    if (testPart(grabPoint_) != held_) return;
    // Skipped ticks leave the timer running, so firing resumes without a new delay when the mouse
    // comes back onto the part.
    Fire(held_);
}

void Scroller::mouseDown(Event* event)
{
    if (!isEnabled() || !event) return;
    // The action runs outside code that may release the scroller; this reference keeps it alive
    // until the method returns.
    objc::Ref<Scroller> keep = objc::Ref<Scroller>::Retain(this);
    Point local = convertPointFromView(event->locationInWindow(), nullptr);
    BarPart part = testPart(local);
    if (part == BarPart::None) return;
    // An option-click in the slot moves the knob to the point.
    if ((part == BarPart::DecrementPage || part == BarPart::IncrementPage) &&
        (event->modifierFlags() & kAlternateKeyMask))
        part = BarPart::KnobSlot;
    held_ = part;
    grabPoint_ = local;
    ScrollBarLayout layout = Layout();
    switch (part) {
    case BarPart::Knob:
        // With the knob's edge at 40 and a press at 46 this is 6, so a drag to 66 asks for the
        // edge at 60 and the knob does not jump.
        grab_ = (IsVertical() ? local.y - layout.knob.origin.y : local.x - layout.knob.origin.x);
        pressedLook_ = BarPart::Knob;
        hitPart_ = BarPart::Knob;
        setNeedsDisplay(true);
        break;
    case BarPart::KnobSlot: {
        // The knob centred on the point, then dragged from there.
        double knobLength = IsVertical() ? layout.knob.size.height : layout.knob.size.width;
        grab_ = knobLength / 2;
        position_ = ScrollBarPositionForKnobOffset(layout, (IsVertical() ? local.y : local.x) - grab_);
        pressedLook_ = BarPart::Knob;
        // From here the press is an ordinary knob drag: this first action reports KnobSlot, later
        // ones Knob.
        held_ = BarPart::Knob;
        Fire(BarPart::KnobSlot);
        setNeedsDisplay(true);
        break;
    }
    default: {
        pressedLook_ = part;
        setNeedsDisplay(true);
        Fire(part);
        static const objc::SEL kRepeat = objc::SelectorFromString("repeatAction:");
        StopRepeating();
        repeat_ = objc::Ref<Timer>::Retain(Timer::timerWithTimeInterval(kRepeatPeriod, this, kRepeat, nullptr, true));
        // Overrides the first firing time, which would otherwise come one period after the press.
        repeat_->setFireDate(MonotonicSeconds() + kRepeatDelay);
        // Added in both modes, since a timer fires only while the loop runs in a mode it belongs
        // to.
        RunLoop::currentRunLoop()->addTimer_forMode(repeat_.get(), kDefaultRunLoopMode);
        RunLoop::currentRunLoop()->addTimer_forMode(repeat_.get(), kEventTrackingRunLoopMode);
        break;
    }
    }
}

void Scroller::mouseDragged(Event* event)
{
    if (held_ == BarPart::None || !event) return;
    objc::Ref<Scroller> keep = objc::Ref<Scroller>::Retain(this);
    Point local = convertPointFromView(event->locationInWindow(), nullptr);
    // Kept for repeatAction, which has no event of its own to take the point from.
    grabPoint_ = local;
    if (held_ != BarPart::Knob) {
        // The held part shows pressed only while the mouse is on it.
        BarPart look = testPart(local) == held_ ? held_ : BarPart::None;
        if (look != pressedLook_) {
            pressedLook_ = look;
            setNeedsDisplay(true);
        }
        return;
    }
    double wanted = ScrollBarPositionForKnobOffset(Layout(), (IsVertical() ? local.y : local.x) - grab_);
    // Movement that leaves the position unchanged, such as straight across the bar, sends no
    // action.
    if (wanted == position_) return;
    position_ = wanted;
    setNeedsDisplay(true);
    Fire(BarPart::Knob);
}

void Scroller::mouseUp(Event*)
{
    StopRepeating();
    held_ = BarPart::None;
    if (pressedLook_ != BarPart::None) {
        pressedLook_ = BarPart::None;
        setNeedsDisplay(true);
    }
}

void Scroller::drawRect(Rect)
{
    quartz::GraphicsContext* context = quartz::GraphicsContext::currentContext();
    cairo_t* cr = context ? context->graphicsPort()->Cairo() : nullptr;
    if (!cr) return;
    BarState state;
    state.enabled = isEnabled();
    state.pressed = pressedLook_;
    DrawScrollBar(cr, Layout(), state);
}

OX_OBJC_DEFINE_CLASS(Scroller, "NSScroller");
OX_OBJC_METHOD(Scroller, "knobProportion", &Scroller::knobProportion);
OX_OBJC_METHOD(Scroller, "setFloatValue:knobProportion:", &Scroller::setFloatValue_knobProportion);
OX_OBJC_METHOD(Scroller, "hitPart", &Scroller::hitPart);
OX_OBJC_METHOD(Scroller, "controlSize", &Scroller::controlSize);
OX_OBJC_METHOD(Scroller, "setControlSize:", &Scroller::setControlSize);
OX_OBJC_METHOD(Scroller, "arrowsPosition", &Scroller::arrowsPosition);
OX_OBJC_METHOD(Scroller, "setArrowsPosition:", &Scroller::setArrowsPosition);
OX_OBJC_METHOD(Scroller, "testPart:", &Scroller::testPart);
// The timer made in mouseDown finds its method by this selector, so both strings must match.
OX_OBJC_METHOD(Scroller, "repeatAction:", &Scroller::repeatAction);

} // namespace platform::appkit
