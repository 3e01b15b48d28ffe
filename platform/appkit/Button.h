// Buttons ("NSButton"): a control with a title, a button type (momentary
// push buttons, toggles, switches and radio buttons), a bezel style, a
// state (off, on, and mixed when allowed) and a key equivalent.
//
// A click completed inside (or performClick:) moves a toggling button to
// its next state before the action goes: switches and toggles cycle off,
// on (and, allowing mixed, off → mixed → on → off); a radio button turns on.
// Radio buttons do not turn their siblings off themselves: whoever owns the
// group does. The window offers keys to its views as key equivalents: an
// enabled, visible button whose key equivalent and modifier mask match
// performs a click (Return also answers to the keypad's Enter). Space
// clicks the button that is first responder.
//
// The button draws with the look of ControlLook.h: push buttons a face in
// the shape of their bezel style (the accent for a default button, the one
// whose key equivalent is Return), check boxes and radio buttons their
// indicator with the title beside it; pressed, disabled and focused states.
// The disclosure bezel shows only its triangle: right when off, down when on.
#pragma once

#include <string>

#include "platform/appkit/Control.h"

namespace platform::appkit {

// "NSButtonType".
enum : long {
    kMomentaryLightButton = 0,
    kPushOnPushOffButton = 1,
    kToggleButton = 2,
    kSwitchButton = 3,
    kRadioButton = 4,
    kMomentaryChangeButton = 5,
    kOnOffButton = 6,
    kMomentaryPushInButton = 7,
};

// "NSBezelStyle".
enum : long {
    kRoundedBezelStyle = 1,
    kRegularSquareBezelStyle = 2,
    kThickSquareBezelStyle = 3,
    kThickerSquareBezelStyle = 4,
    kDisclosureBezelStyle = 5,
    kShadowlessSquareBezelStyle = 6,
    kCircularBezelStyle = 7,
    kTexturedSquareBezelStyle = 8,
    kHelpButtonBezelStyle = 9,
    kSmallSquareBezelStyle = 10,
    kTexturedRoundedBezelStyle = 11,
    kRoundRectBezelStyle = 12,
    kRecessedBezelStyle = 13,
    kRoundedDisclosureBezelStyle = 14,
};

// Cell states ("NSCellStateValue").
enum : long { kMixedState = -1, kOffState = 0, kOnState = 1 };

class Button : public Control {
    OX_OBJC_CLASS(Button, Control)
public:
    // A momentary push button with the rounded bezel and the title "Button";
    // one reference for the caller.
    static objc::Ref<Button> Make(Rect frame);

    const char* title() const { return title_.c_str(); }
    void setTitle(const char* title);
    long ButtonType() const { return type_; }
    void setButtonType(long type);
    long bezelStyle() const { return bezel_; }
    void setBezelStyle(long style);

    // ---- State. Without mixed allowed, a mixed state becomes on; any
    // other value but off is on.
    long state() const { return state_; }
    void setState(long state);
    bool allowsMixedState() const { return allowsMixed_; }
    void setAllowsMixedState(bool flag);
    // The state a click would give next.
    long nextState() const;
    void setNextState() { setState(nextState()); }

    // ---- Key equivalent: a UTF-8 text of one character, "\r" for Return,
    // "\x1b" for Escape; the mask holds the modifier flags it needs.
    const char* keyEquivalent() const { return keyEquivalent_.c_str(); }
    void setKeyEquivalent(const char* key);
    unsigned long keyEquivalentModifierMask() const { return keyMask_; }
    void setKeyEquivalentModifierMask(unsigned long mask);
    bool performKeyEquivalent(Event* event) override;
    // A default button: its key equivalent is Return.
    bool IsDefaultButton() const { return keyEquivalent_ == "\r"; }

    // Draws the border only while the mouse is inside (the recessed look).
    bool showsBorderOnlyWhileMouseInside() const { return borderOnlyInside_; }
    void setShowsBorderOnlyWhileMouseInside(bool flag);
    bool IsMouseInside() const { return mouseInside_; }
    void mouseEntered(Event* event);
    void mouseExited(Event* event);

    // The value is the state.
    double doubleValue() const override { return double(state_); }
    void setDoubleValue(double value) override;
    std::string StringValue() const override;
    void SetStringValue(const std::string& value) override;

    void keyDown(Event* event) override;
    void drawRect(Rect dirty) override;
    bool IsInsideForTracking(Point local) const override;

    // Where the bezel of a push button lies in the bounds, and its corner radius.
    Rect BezelRect() const;
    double BezelRadius() const;
    // Switches and radio buttons: the indicator and the title beside it.
    bool HasIndicator() const { return type_ == kSwitchButton || type_ == kRadioButton; }
    Rect IndicatorRect() const;

protected:
    explicit Button(Rect frame);
    ~Button() override;
    void ClickCompleted() override;

private:
    void DrawPushButton(cairo_t* cr);
    void DrawIndicatorButton(cairo_t* cr);
    // The disclosure bezel: only the triangle of the state.
    void DrawDisclosureTriangle(cairo_t* cr);
    void TrackMouseInside();

    std::string title_ = "Button";
    long type_ = kMomentaryPushInButton;
    long bezel_ = kRoundedBezelStyle;
    long state_ = kOffState;
    std::string keyEquivalent_;
    unsigned long keyMask_ = 0;
    long trackingTag_ = 0;
    bool allowsMixed_ = false;
    bool borderOnlyInside_ = false;
    bool mouseInside_ = false;
};

} // namespace platform::appkit
