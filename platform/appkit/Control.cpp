/*
 * Keeps a control's number and text in step, and turns mouse events into actions. A press runs
 * from mouseDown through mouseDragged to mouseUp, joined by tracking_ and lastPoint_: drags and
 * releases do nothing unless mouseDown has set tracking_. EndTracking closes the press and, for a
 * release inside, runs ClickCompleted before the action goes. Actions leave through sendAction_to,
 * which asks TargetForAction for a receiver when no target is given. An action may release the
 * control, so the code that sends one holds a reference to it meanwhile. The table at the end
 * binds selectors to these methods for the object runtime.
 */
#include "platform/appkit/Control.h"

#include <string.h>  // explicit_bzero

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "platform/appkit/Application.h"
#include "platform/appkit/ControlLook.h"
#include "platform/appkit/Window.h"
#include "platform/objc/Invocation.h"

namespace platform::appkit {

namespace {

// A number's text as a control shows it: integers without a fraction, others
// with up to 15 significant digits.
std::string NumberText(double value)
{
    // NaN and the infinities get fixed spellings, since printf may write a NaN with a sign.
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buffer[40];
    // Whole numbers below 1e15 have at most 15 digits and print in full: 3.0 gives "3". From 1e15
    // on the other form takes over and gives "1e+15".
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
    else
        std::snprintf(buffer, sizeof buffer, "%.15g", value);
    return buffer;
}

// The leading number of a text (0 when it starts with none), as AppKit's
// cells read a string value as a number.
double LeadingNumber(const std::string& text)
{
    const char* p = text.c_str();
    while (*p == ' ' || *p == '\t') ++p;
    char* end = nullptr;
    const double value = std::strtod(p, &end);
    // strtod leaves end at the start when it finds no number: "12 px" gives 12, "px" gives 0.
    return end == p ? 0 : value;
}

// A double cut to an integer range, NaN giving 0.
template <class Int>
Int ClampToInt(double value)
{
    // NaN fails both range tests below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    if (value <= double(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    // The largest 64-bit long rounds up to 2^63 as a double, so this must be >=: with > that value
    // would reach the cast and overflow. For int, 3e9 gives 2147483647.
    if (value >= double(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    return Int(value);
}

} // namespace

// The search starts at the window's first responder, not at from, which serves just to find the
// window. Without a window it goes straight to the application.
objc::Object* TargetForAction(objc::SEL action, View* from)
{
    if (!action) return nullptr;
    Window* window = from ? from->window() : nullptr;
    if (window) {
        objc::Object* responder = window->firstResponder();
        while (responder) {
            if (responder->respondsToSelector(action)) return responder;
            auto* view = dynamic_cast<View*>(responder);
            // An object that is not a View ends the walk after it has been asked, as the window
            // does at the end of a chain of views.
            responder = view ? view->nextResponder() : nullptr;
        }
        if (objc::Object* delegate = window->delegate(); delegate && delegate->respondsToSelector(action))
            return delegate;
    }
    if (Application* application = Application::Shared()) {
        if (application->respondsToSelector(action)) return application;
        if (objc::Object* delegate = application->delegate(); delegate && delegate->respondsToSelector(action))
            return delegate;
    }
    return nullptr;
}

objc::Ref<Control> Control::Make(Rect frame) { return objc::Ref<Control>::Adopt(new Control(frame)); }

// The text starts as "0" to agree with the initial number 0.
Control::Control(Rect frame) : View(frame), stringValue_("0"), font_(&look::DefaultControlFont()) { setFlipped(true); }

Control::~Control() = default;

// A given target is used as it is, without asking whether it answers the action; the search
// through the responders is for a null target alone.
bool Control::sendAction_to(objc::SEL action, objc::Object* target)
{
    if (!action) return false;
    objc::Object* receiver = target ? target : TargetForAction(action, this);
    if (!receiver) return false;
    // The receiver may close the window or drop the control while it acts.
    objc::Ref<Control> keep = objc::Ref<Control>::Retain(this);
    // The control does not retain its target, so this reference keeps the receiver alive if its
    // own action drops the last other one.
    objc::Ref<objc::Object> keepReceiver = objc::Ref<objc::Object>::Retain(receiver);
    return objc::SendAction(receiver, action, this);
}

EventMask Control::sendActionOn(EventMask mask)
{
    const EventMask old = sendActionMask_;
    sendActionMask_ = mask;
    return old;
}

void Control::setEnabled(bool enabled)
{
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled) {
        // Clearing both flags abandons a press under way: the drags and the release that follow
        // are ignored and send nothing.
        highlighted_ = false;
        tracking_ = false;
        Window* w = window();
        // Gives up the keyboard if this control has it; another view's focus is left alone.
        if (w && w->FirstResponderView() == this) w->makeFirstResponder(nullptr);
    }
    setNeedsDisplay(true);
}

// The int, long and float setters come through here, so an override covers them too. The text may
// be shorter than the number: 0.1 + 0.2 shows as "0.3" while doubleValue_ keeps the full double.
// Both are stored before ValueChanged, so an override there sees them in step.
void Control::setDoubleValue(double value)
{
    doubleValue_ = value;
    stringValue_ = NumberText(value);
    ValueChanged();
}

// The text is kept as given, even when it is no number: "12 px" stays whole and its number is 12.
void Control::SetStringValue(const std::string& value)
{
    stringValue_ = value;
    doubleValue_ = LeadingNumber(value);
    ValueChanged();
}

// Both read the virtual doubleValue, so a subclass with its own value is respected. The fraction
// is cut toward zero: -2.9 gives -2.
int Control::intValue() const { return ClampToInt<int>(doubleValue()); }
long Control::integerValue() const { return ClampToInt<long>(doubleValue()); }

void Control::WipeStringValueCache() const
{
    // Growing to the capacity does not reallocate, and it brings bytes left by an earlier, longer
    // text into the range to be zeroed. explicit_bzero is used because a plain memset before clear
    // could be optimized away.
    stringValueCache_.resize(stringValueCache_.capacity());
    explicit_bzero(stringValueCache_.data(), stringValueCache_.size());
    stringValueCache_.clear();
}

const char* Control::stringValue() const
{
    // StringValue returns a temporary, so the text is stored in the control for the pointer to
    // stay valid. The next call replaces it; a caller that keeps the text must copy it.
    stringValueCache_ = StringValue();
    return stringValueCache_.c_str();
}

void Control::setFont(const text::Font* font)
{
    font_ = font ? font : &look::DefaultControlFont();
    setNeedsDisplay(true);
}

void Control::setAlignment(TextAlignment alignment)
{
    alignment_ = alignment;
    setNeedsDisplay(true);
}

void Control::highlight(bool flag)
{
    // Drags call this for each move, so an unchanged state must not cause a redraw.
    if (highlighted_ == flag) return;
    highlighted_ = flag;
    setNeedsDisplay(true);
}

// The left and top edges are inside, the right and bottom ones outside: with bounds 0 to 100, x =
// 0 counts and x = 100 does not. Two controls that touch never both claim the shared edge.
bool Control::IsInsideForTracking(Point local) const
{
    const Rect b = bounds();
    return local.x >= b.MinX() && local.x < b.MaxX() && local.y >= b.MinY() && local.y < b.MaxY();
}

// The state changes and the highlight goes before the action, so the receiver sees the finished
// click. The action is sent whatever sendActionMask_ holds, and the tracking hooks are not called.
void Control::performClick(objc::Object*)
{
    if (!enabled_) return;
    objc::Ref<Control> keep = objc::Ref<Control>::Retain(this);
    highlight(true);
    ClickCompleted();
    highlight(false);
    sendAction_to(action_, target_);
}

Point Control::LocalPoint(Event* event) const { return convertPointFromView(event->locationInWindow(), nullptr); }

void Control::mouseDown(Event* event)
{
    // A disabled control takes the click and does nothing with it.
    if (!enabled_ || !event) return;
    objc::Ref<Control> keep = objc::Ref<Control>::Retain(this);
    const Point local = LocalPoint(event);
    // A refusal leaves tracking_ false, so the rest of this press is ignored as well.
    if (!StartTracking(local)) return;
    tracking_ = true;
    lastPoint_ = local;
    highlight(IsInsideForTracking(local));
    // tracking_ is already set here, so an action that disables the control also ends the press. A
    // mask with both mouse-down and mouse-up sends twice for one click.
    if (sendActionMask_ & EventMaskFromType(kLeftMouseDown)) sendAction_to(action_, target_);
}

void Control::mouseDragged(Event* event)
{
    if (!tracking_ || !event) return;
    objc::Ref<Control> keep = objc::Ref<Control>::Retain(this);
    const Point local = LocalPoint(event);
    if (!ContinueTracking(lastPoint_, local)) {
        // With mouseIsUp false the end never counts as inside, so there is neither a click nor an
        // action.
        EndTracking(local, false, false);
        return;
    }
    // Updated after ContinueTracking, which needs the previous point to see the step.
    lastPoint_ = local;
    highlight(IsInsideForTracking(local));
    // Sent wherever the mouse is, even outside the bounds.
    if (continuous_ || (sendActionMask_ & EventMaskFromType(kLeftMouseDragged))) sendAction_to(action_, target_);
}

void Control::mouseUp(Event* event)
{
    if (!tracking_ || !event) return;
    objc::Ref<Control> keep = objc::Ref<Control>::Retain(this);
    EndTracking(LocalPoint(event), true, true);
}

void Control::EndTracking(Point now, bool mouseIsUp, bool sendOnUp)
{
    const Point last = lastPoint_;
    // Cleared before the hooks and the action run, so mouse events handled during them find no
    // press under way.
    tracking_ = false;
    // Decided before StopTracking, so a hook that moves or resizes the control cannot change the
    // outcome.
    const bool inside = mouseIsUp && IsInsideForTracking(now);
    StopTracking(last, now, mouseIsUp);
    highlight(false);
    if (!inside || !sendOnUp) return;
    // Runs for a release inside whatever the mask says; with mouse-down alone in the mask, the
    // action has already gone when the state changes here.
    ClickCompleted();
    if (sendActionMask_ & EventMaskFromType(kLeftMouseUp)) sendAction_to(action_, target_);
}

// Focus is not stored in the control: LookState asks the window when drawing, so gaining or losing
// it needs a redraw.
bool Control::becomeFirstResponder()
{
    setNeedsDisplay(true);
    return true;
}

bool Control::resignFirstResponder()
{
    setNeedsDisplay(true);
    return true;
}

bool Control::ShowsFocus() const
{
    Window* w = window();
    return w && w->FirstResponderView() == this && w->isKeyWindow();
}

unsigned Control::LookState() const
{
    unsigned state = look::kNormal;
    // Disabled stands alone, without the pressed or focused flags, which otherwise combine.
    if (!enabled_) return look::kDisabled;
    if (highlighted_) state |= look::kPressed;
    if (ShowsFocus()) state |= look::kFocused;
    return state;
}

OX_OBJC_DEFINE_CLASS(Control, "NSControl");
OX_OBJC_METHOD(Control, "target", &Control::target);
OX_OBJC_METHOD(Control, "setTarget:", &Control::setTarget);
OX_OBJC_METHOD(Control, "action", &Control::action);
OX_OBJC_METHOD(Control, "setAction:", &Control::setAction);
OX_OBJC_METHOD(Control, "sendAction:to:", &Control::sendAction_to);
OX_OBJC_METHOD(Control, "sendActionOn:", &Control::sendActionOn);
OX_OBJC_METHOD(Control, "isContinuous", &Control::isContinuous);
OX_OBJC_METHOD(Control, "setContinuous:", &Control::setContinuous);
OX_OBJC_METHOD(Control, "tag", &Control::tag);
OX_OBJC_METHOD(Control, "setTag:", &Control::setTag);
OX_OBJC_METHOD(Control, "isEnabled", &Control::isEnabled);
OX_OBJC_METHOD(Control, "setEnabled:", &Control::setEnabled);
OX_OBJC_METHOD(Control, "doubleValue", &Control::doubleValue);
OX_OBJC_METHOD(Control, "setDoubleValue:", &Control::setDoubleValue);
OX_OBJC_METHOD(Control, "intValue", &Control::intValue);
OX_OBJC_METHOD(Control, "setIntValue:", &Control::setIntValue);
OX_OBJC_METHOD(Control, "integerValue", &Control::integerValue);
OX_OBJC_METHOD(Control, "setIntegerValue:", &Control::setIntegerValue);
OX_OBJC_METHOD(Control, "floatValue", &Control::floatValue);
OX_OBJC_METHOD(Control, "setFloatValue:", &Control::setFloatValue);
OX_OBJC_METHOD(Control, "stringValue", &Control::stringValue);
OX_OBJC_METHOD(Control, "setStringValue:", &Control::setStringValue);
OX_OBJC_METHOD(Control, "font", &Control::font);
OX_OBJC_METHOD(Control, "setFont:", &Control::setFont);
OX_OBJC_METHOD(Control, "alignment", &Control::alignment);
OX_OBJC_METHOD(Control, "setAlignment:", &Control::setAlignment);
OX_OBJC_METHOD(Control, "isHighlighted", &Control::isHighlighted);
OX_OBJC_METHOD(Control, "highlight:", &Control::highlight);
OX_OBJC_METHOD(Control, "performClick:", &Control::performClick);
OX_OBJC_METHOD(Control, "refusesFirstResponder", &Control::refusesFirstResponder);
OX_OBJC_METHOD(Control, "setRefusesFirstResponder:", &Control::setRefusesFirstResponder);

} // namespace platform::appkit
