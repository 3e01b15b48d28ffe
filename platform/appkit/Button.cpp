/*
 * Implements push buttons, check boxes, radio buttons and disclosure triangles as one control
 * class, told apart by a button type and a bezel style. Clicks, key equivalents, numbers and
 * strings change the value through a small set of states, which setState normalises. Drawing
 * splits on whether the type has an indicator, and BezelRect serves both the painting and the
 * mouse test, so what is seen is what can be clicked. Registrations at the end bind the
 * Objective-C selectors to these methods.
 */
#include "platform/appkit/Button.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/appkit/ControlLook.h"
#include "platform/appkit/Window.h"
#include "platform/quartz/GraphicsContext.h"

namespace platform::appkit {

namespace {

// Switches and radio buttons keep their indicator this far in from the left,
// where the cell's margin ends.
constexpr double kIndicatorInset = 4;

// The modifier flags a key equivalent can ask for.
constexpr unsigned long kKeyEquivalentModifiers = kShiftKeyMask | kControlKeyMask | kAlternateKeyMask | kCommandKeyMask;

// The origin is rounded to whole units, so an odd leftover does not blur the edges.
Rect Centred(const Rect& b, double width, double height)
{
    return quartz::MakeRect(std::round(b.MinX() + (b.size.width - width) / 2), std::round(b.MinY() + (b.size.height - height) / 2),
                            width, height);
}

// A rectangle of the full width and a height, centred vertically, inset on the left and right.
Rect Band(const Rect& b, double insetX, double height)
{
    height = std::min(height, b.size.height);
    return quartz::MakeRect(b.MinX() + insetX, std::round(b.MinY() + (b.size.height - height) / 2),
                            std::max(0.0, b.size.width - 2 * insetX), height);
}

// Radio buttons are left out because a click only ever turns them on. DrawPushButton uses the same
// list to show a button that is on as held down.
bool TogglesOnClick(long type)
{
    return type == kPushOnPushOffButton || type == kToggleButton || type == kSwitchButton || type == kOnOffButton;
}

} // namespace

objc::Ref<Button> Button::Make(Rect frame) { return objc::Ref<Button>::Adopt(new Button(frame)); }

Button::Button(Rect frame) : Control(frame) { setAlignment(TextAlignment::Center); }

Button::~Button()
{
    // The tracking rectangle names this button as its owner, so it has to go before the button
    // does. Tag 0 means there is none.
    if (trackingTag_) removeTrackingRect(trackingTag_);
}

void Button::setTitle(const char* title)
{
    title_ = title ? title : "";
    setNeedsDisplay(true);
}

void Button::setButtonType(long type)
{
    // Types outside the known range become a momentary push button. The alignment is replaced
    // below on each call, so a custom alignment has to be set after the type.
    type_ = type >= kMomentaryLightButton && type <= kMomentaryPushInButton ? type : kMomentaryPushInButton;
    // Switches and radio buttons set their title beside the indicator; push buttons centre it.
    setAlignment(HasIndicator() ? TextAlignment::Natural : TextAlignment::Center);
}

void Button::setBezelStyle(long style)
{
    // The same rule as for types: a style outside the range falls back to the rounded bezel.
    bezel_ = style >= kRoundedBezelStyle && style <= kRoundedDisclosureBezelStyle ? style : kRoundedBezelStyle;
    setNeedsDisplay(true);
}

void Button::setState(long state)
{
    // Any value other than off counts as on, and mixed survives only where it is allowed. So 5
    // becomes on, and so does mixed on a two-state button.
    long shown = state == kOffState ? kOffState : kOnState;
    if (state == kMixedState && allowsMixed_) shown = kMixedState;
    // Setting the state already shown ends here, without ValueChanged.
    if (shown == state_) return;
    state_ = shown;
    ValueChanged();
}

void Button::setAllowsMixedState(bool flag)
{
    // The flag is stored first, and the state then changes through setState, so ValueChanged runs
    // for it as usual.
    allowsMixed_ = flag;
    // A mixed state no longer allowed shows as on.
    if (!flag && state_ == kMixedState) setState(kOnState);
}

long Button::nextState() const
{
    // A radio button that is on stays on when clicked; nothing here turns it off by a click.
    if (type_ == kRadioButton) return kOnState;
    if (!allowsMixed_) return state_ == kOffState ? kOnState : kOffState;
    // Off, mixed, on, off.
    return state_ == kOffState ? kMixedState : state_ == kMixedState ? kOnState : kOffState;
}

// Momentary buttons keep their state through a click; the types that toggle, and radio buttons,
// move on to the next one.
void Button::ClickCompleted()
{
    if (TogglesOnClick(type_) || type_ == kRadioButton) setNextState();
}

void Button::setDoubleValue(double value)
{
    // The state is the value's whole part: -1 mixed, 0 off, anything else on.
    const double whole = std::trunc(value);
    // NaN is tested first, because it equals neither -1 nor 0 and would end up as on. Examples:
    // 0.7 is cut to 0, off; -1.5 is cut to -1, mixed; 2 is on.
    setState(std::isnan(value) ? kOffState : whole == -1 ? kMixedState : whole == 0 ? kOffState : kOnState);
}

// The state is written as a number, which SetStringValue can read back.
std::string Button::StringValue() const { return std::to_string(state_); }

void Button::SetStringValue(const std::string& value)
{
    char* end = nullptr;
    const long number = std::strtol(value.c_str(), &end, 10);
    // When strtol finds no number it leaves end at the start, and the button goes off. Text after
    // a number is ignored, so "1abc" turns it on.
    setState(end == value.c_str() ? kOffState : number);
}

void Button::setKeyEquivalent(const char* key)
{
    keyEquivalent_ = key ? key : "";
    setNeedsDisplay(true);  // a default button changes its face
}

// Other flags are dropped here because performKeyEquivalent masks the event in the same way; a
// stray bit kept in the mask could never match.
void Button::setKeyEquivalentModifierMask(unsigned long mask) { keyMask_ = mask & kKeyEquivalentModifiers; }

// Answers true only after clicking, so a false result means the button left the event alone.
// Disabled and hidden buttons do not answer to their key.
bool Button::performKeyEquivalent(Event* event)
{
    if (!event || keyEquivalent_.empty() || !isEnabled() || isHiddenOrHasHiddenAncestor()) return false;
    std::string chars = event->charactersIgnoringModifiers();
    if (chars.empty()) chars = event->characters();
    // The keypad's Enter answers for Return.
    if (chars == "\x03" && keyEquivalent_ == "\r") chars = "\r";
    if (chars != keyEquivalent_) return false;
    // Command, Control and Option must match exactly, while Shift is left out and matters only if
    // the mask asks for it, in the next test. With Return and an empty mask, Shift-Return clicks
    // the button too but Command-Return does not.
    if ((event->modifierFlags() & kKeyEquivalentModifiers & ~kShiftKeyMask) != (keyMask_ & ~kShiftKeyMask)) return false;
    if ((keyMask_ & kShiftKeyMask) && !(event->modifierFlags() & kShiftKeyMask)) return false;
    performClick(this);
    return true;
}

// Space with Command, Control or Option is passed on to Control like any other key; Shift does not
// stop the click.
void Button::keyDown(Event* event)
{
    // Space clicks the focused button.
    if (event && isEnabled() && std::string(event->characters()) == " " &&
        !(event->modifierFlags() & (kCommandKeyMask | kControlKeyMask | kAlternateKeyMask))) {
        performClick(this);
        return;
    }
    Control::keyDown(event);
}

void Button::setShowsBorderOnlyWhileMouseInside(bool flag)
{
    borderOnlyInside_ = flag;
    // TrackMouseInside reads the flag, so the flag has to be stored before this call.
    TrackMouseInside();
    setNeedsDisplay(true);
}

void Button::TrackMouseInside()
{
    // The old rectangle goes first, so a button never holds more than one; with the option off the
    // tag returns to 0.
    if (trackingTag_) removeTrackingRect(trackingTag_);
    trackingTag_ = borderOnlyInside_ ? addTrackingRect(bounds(), this, nullptr, false) : 0;
}

void Button::mouseEntered(Event*)
{
    mouseInside_ = true;
    setNeedsDisplay(true);
}

void Button::mouseExited(Event*)
{
    mouseInside_ = false;
    setNeedsDisplay(true);
}

// The area the face fills inside the bounds. With a push button height of 21, a rounded button of
// 100 by 32 at the origin gets x 4, y 6 (5.5 rounded), width 92 and height 21.
Rect Button::BezelRect() const
{
    const Rect b = bounds();
    const look::Metrics& m = look::GetMetrics();
    const double side = std::min(b.size.width, b.size.height);
    switch (bezel_) {
    case kRoundedBezelStyle: return Band(b, 4, m.pushButtonHeight);
    case kTexturedRoundedBezelStyle: return Band(b, 1, b.size.height - 2);
    case kRoundRectBezelStyle:
    case kRecessedBezelStyle: return Band(b, 0, std::min(18.0, b.size.height - 1));
    // Circles are sized by the shorter side less 4, stopping at 0 for tiny bounds.
    case kCircularBezelStyle: return Centred(b, std::max(0.0, side - 4), std::max(0.0, side - 4));
    // The help button does not grow beyond 21, however large its bounds are.
    case kHelpButtonBezelStyle: return Centred(b, std::min(side, 21.0), std::min(side, 21.0));
    case kShadowlessSquareBezelStyle:
    case kSmallSquareBezelStyle: return b;
    default: return Band(b, 1, b.size.height - 2);  // the square and disclosure styles
    }
}

double Button::BezelRadius() const
{
    const look::Metrics& m = look::GetMetrics();
    const Rect r = BezelRect();
    switch (bezel_) {
    case kRoundedBezelStyle:
    case kTexturedRoundedBezelStyle: return m.cornerRadius + 1;
    case kRoundRectBezelStyle:
    case kRecessedBezelStyle:
    case kCircularBezelStyle:
    // Half the shorter side rounds the ends fully: a pill for a wide band, a circle for a square.
    case kHelpButtonBezelStyle: return std::min(r.size.width, r.size.height) / 2;
    case kShadowlessSquareBezelStyle:
    case kSmallSquareBezelStyle: return 0;
    case kDisclosureBezelStyle:
    case kRoundedDisclosureBezelStyle: return m.cornerRadius;
    default: return m.smallRadius;
    }
}

Rect Button::IndicatorRect() const
{
    const Rect b = bounds();
    const double side = look::GetMetrics().indicatorSide;
    return quartz::MakeRect(b.MinX() + kIndicatorInset, std::round(b.MinY() + (b.size.height - side) / 2), side, side);
}

// With an indicator the whole bounds count, so a press on the title works too. Otherwise only the
// bezel does, and the margin around it does not react.
bool Button::IsInsideForTracking(Point local) const
{
    const Rect r = HasIndicator() ? bounds() : BezelRect();
    return local.x >= r.MinX() && local.x < r.MaxX() && local.y >= r.MinY() && local.y < r.MaxY();
}

void Button::drawRect(Rect)
{
    quartz::GraphicsContext* context = quartz::GraphicsContext::currentContext();
    cairo_t* cr = context ? context->graphicsPort()->Cairo() : nullptr;
    if (!cr) return;
    if (HasIndicator())
        DrawIndicatorButton(cr);
    else
        DrawPushButton(cr);
}

void Button::DrawPushButton(cairo_t* cr)
{
    // This style has no bezel or title, so it leaves before the face is worked out.
    if (bezel_ == kDisclosureBezelStyle) return DrawDisclosureTriangle(cr);
    const Rect bezel = BezelRect();
    const double radius = BezelRadius();
    unsigned state = LookState();
    // A toggle that is on looks held down; the default button takes the accent.
    if (state_ != kOffState && TogglesOnClick(type_) && !(state & look::kDisabled)) state |= look::kPressed;
    if (IsDefaultButton()) state |= look::kDefault;
    // A button that shows its border only under the mouse still shows it while it is pressed or
    // looks on, and when it is the default button.
    const bool faceShown = !borderOnlyInside_ || mouseInside_ || (state & (look::kPressed | look::kDefault));
    if (faceShown) look::DrawFace(cr, bezel, radius, state);
    // Both branches yield a string value, and the const reference keeps that temporary alive to
    // the end of the method.
    const std::string& title = bezel_ == kHelpButtonBezelStyle ? std::string("?") : title_;
    // The help and circular faces are narrow, so their titles get the full width.
    const double padding = bezel_ == kHelpButtonBezelStyle || bezel_ == kCircularBezelStyle ? 0 : look::GetMetrics().titlePadding;
    const Rect titleRect =
        quartz::MakeRect(bezel.MinX() + padding, bezel.MinY(), std::max(0.0, bezel.size.width - 2 * padding), bezel.size.height);
    // On a push button, natural and justified titles are centred; left and right are kept.
    TextAlignment align = alignment() == TextAlignment::Natural || alignment() == TextAlignment::Justified ? TextAlignment::Center
                                                                                                            : alignment();
    look::DrawTitle(cr, titleRect, title, font(), align, look::TextColor(faceShown ? state : state & ~look::kDefault));
    if (state & look::kFocused) look::DrawFocusRing(cr, bezel, radius);
}

void Button::DrawDisclosureTriangle(cairo_t* cr)
{
    // No face: a triangle pointing right when off, down when on, in the
    // text colour, filling a square of 9 in the middle.
    const Rect b = bounds();
    // The triangle shrinks with bounds smaller than 9. In bounds of 20 by 20 the leftover 5.5 is
    // rounded down, so it starts at 5.
    const double side = std::min(9.0, std::min(b.size.width, b.size.height));
    const Rect box = quartz::MakeRect(std::floor(b.MinX() + (b.size.width - side) / 2),
                                      std::floor(b.MinY() + (b.size.height - side) / 2), side, side);
    const unsigned state = LookState() & ~look::kFocused;
    // Anything but off points down, the mixed state included.
    look::DrawArrow(cr, box, state_ == kOffState ? look::Direction::Right : look::Direction::Down, look::TextColor(state));
}

void Button::DrawIndicatorButton(cairo_t* cr)
{
    const unsigned state = LookState();
    const Rect box = IndicatorRect();
    // The indicator functions take 1 for on, -1 for mixed and 0 for off.
    const int value = state_ == kOnState ? 1 : state_ == kMixedState ? -1 : 0;
    if (type_ == kSwitchButton)
        look::DrawCheckBoxIndicator(cr, box, value, state);
    else
        look::DrawRadioIndicator(cr, box, value, state);
    const Rect b = bounds();
    // The title takes what is left beside the indicator. With a side of 14, a gap of 4 and bounds
    // 120 wide, it starts at 4 + 14 + 4 = 22 and is 120 - 4 - 22 = 94 wide.
    const double x = box.MaxX() + look::GetMetrics().indicatorGap;
    const Rect titleRect = quartz::MakeRect(x, b.MinY(), std::max(0.0, b.MaxX() - kIndicatorInset - x), b.size.height);
    // Unlike on push buttons, natural and justified titles go to the left here, next to the
    // indicator.
    const TextAlignment align = alignment() == TextAlignment::Center || alignment() == TextAlignment::Right
                                    ? alignment()
                                    : TextAlignment::Left;
    // The title stands beside the indicator and not on a filled face, so the default flag is kept
    // out of its colour.
    look::DrawTitle(cr, titleRect, title_, font(), align, look::TextColor(state & ~look::kDefault));
}

OX_OBJC_DEFINE_CLASS(Button, "NSButton");
OX_OBJC_METHOD(Button, "title", &Button::title);
OX_OBJC_METHOD(Button, "setTitle:", &Button::setTitle);
OX_OBJC_METHOD(Button, "setButtonType:", &Button::setButtonType);
OX_OBJC_METHOD(Button, "bezelStyle", &Button::bezelStyle);
OX_OBJC_METHOD(Button, "setBezelStyle:", &Button::setBezelStyle);
OX_OBJC_METHOD(Button, "state", &Button::state);
OX_OBJC_METHOD(Button, "setState:", &Button::setState);
OX_OBJC_METHOD(Button, "allowsMixedState", &Button::allowsMixedState);
OX_OBJC_METHOD(Button, "setAllowsMixedState:", &Button::setAllowsMixedState);
OX_OBJC_METHOD(Button, "setNextState", &Button::setNextState);
OX_OBJC_METHOD(Button, "keyEquivalent", &Button::keyEquivalent);
OX_OBJC_METHOD(Button, "setKeyEquivalent:", &Button::setKeyEquivalent);
OX_OBJC_METHOD(Button, "keyEquivalentModifierMask", &Button::keyEquivalentModifierMask);
OX_OBJC_METHOD(Button, "setKeyEquivalentModifierMask:", &Button::setKeyEquivalentModifierMask);
OX_OBJC_METHOD(Button, "showsBorderOnlyWhileMouseInside", &Button::showsBorderOnlyWhileMouseInside);
OX_OBJC_METHOD(Button, "setShowsBorderOnlyWhileMouseInside:", &Button::setShowsBorderOnlyWhileMouseInside);
// A tracking rectangle sends these two messages to its owner, which here is the button itself.
OX_OBJC_METHOD(Button, "mouseEntered:", &Button::mouseEntered);
OX_OBJC_METHOD(Button, "mouseExited:", &Button::mouseExited);

} // namespace platform::appkit
