// The base of the stand-in's controls ("NSControl"): a flipped view with a
// target and an action, enabling, a value (as a number and as text), a font
// and a text alignment, and mouse tracking.
//
// Tracking follows the window's routing: the mouse-down goes to the control,
// and the drags and the mouse-up to that same control. While the mouse is
// held the control is highlighted whenever it is inside; a release inside
// sends the action to the target (the view's "click"). A disabled control
// takes the click and does nothing with it. Subclasses refine tracking with
// StartTracking / ContinueTracking / StopTracking (a slider follows the
// mouse), and what a completed click does with ClickCompleted (a switch
// changes its state) before the action goes.
//
// The action goes to the target; with no target set, along the responder
// chain from the window's first responder (each view, then the window),
// then to the window's delegate and the application. sendActionOn: chooses
// whether the action goes on mouse-down, on mouse-up (the default) or both;
// a continuous control also sends it on every drag while tracking.
//
// A control draws with the look of ControlLook.h. It accepts first
// responder while enabled (unless it refuses it); its window matches key
// equivalents through performKeyEquivalent: (View.h).
#pragma once

#include <string>

#include "platform/appkit/Event.h"
#include "platform/appkit/TextAttributes.h"
#include "platform/appkit/View.h"
#include "platform/text/Font.h"

namespace platform::appkit {

class Control : public View {
    OX_OBJC_CLASS(Control, View)
public:
    // One reference for the caller.
    static objc::Ref<Control> Make(Rect frame);

    // ---- Target and action. The target is not retained.
    objc::Object* target() const { return target_; }
    void setTarget(objc::Object* target) { target_ = target; }
    objc::SEL action() const { return action_; }
    void setAction(objc::SEL action) { action_ = action; }
    // Sends the action to the target (nil: along the responder chain, as
    // above); false when no one took it. Nothing for a nil action.
    bool sendAction_to(objc::SEL action, objc::Object* target);
    // The event types (a mask of EventMaskFromType) that send the action
    // while tracking; answers the mask it replaces. Default: the mouse-up.
    EventMask sendActionOn(EventMask mask);
    bool isContinuous() const { return continuous_; }
    void setContinuous(bool flag) { continuous_ = flag; }
    long tag() const { return tag_; }
    void setTag(long tag) { tag_ = tag; }

    // ---- Enabling
    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);

    // ---- The value: a number and a text, kept in step. Subclasses that hold
    // their value otherwise (a button's state) override the two setters and
    // the two getters.
    virtual double doubleValue() const { return doubleValue_; }
    virtual void setDoubleValue(double value);
    virtual std::string StringValue() const { return stringValue_; }
    virtual void SetStringValue(const std::string& value);
    int intValue() const;
    long integerValue() const;
    float floatValue() const { return float(doubleValue()); }
    void setIntValue(int value) { setDoubleValue(value); }
    void setIntegerValue(long value) { setDoubleValue(double(value)); }
    void setFloatValue(float value) { setDoubleValue(value); }
    // The text value for the object runtime (valid until the value changes).
    const char* stringValue() const;
    void setStringValue(const char* value) { SetStringValue(value ? value : ""); }

    // ---- Font and alignment. The font is never nil (the system font at
    // first); fonts live for the process.
    const text::Font* font() const { return font_; }
    void setFont(const text::Font* font);
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment alignment);

    // ---- Highlighting and tracking
    bool isHighlighted() const { return highlighted_; }
    void highlight(bool flag);
    bool IsTracking() const { return tracking_; }
    // Whether a point of the control's own coordinates is inside its active
    // area (its bounds; a push button narrows it to its bezel).
    virtual bool IsInsideForTracking(Point local) const;
    // What a click does, as the mouse would: highlight, ClickCompleted, the
    // action, unhighlight.
    virtual void performClick(objc::Object* sender);

    // ---- Responder
    void mouseDown(Event* event) override;
    void mouseDragged(Event* event) override;
    void mouseUp(Event* event) override;
    bool acceptsFirstResponder() override { return enabled_ && !refusesFirstResponder_; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool refusesFirstResponder() const { return refusesFirstResponder_; }
    void setRefusesFirstResponder(bool flag) { refusesFirstResponder_ = flag; }
    // The control is its window's first responder in the key window: it shows the ring.
    bool ShowsFocus() const;

    // ---- Drawing: the state flags of ControlLook for the control now.
    unsigned LookState() const;

protected:
    explicit Control(Rect frame);
    ~Control() override;

    // Tracking hooks. StartTracking answers whether to track at all (false:
    // the mouse-down is ignored); ContinueTracking answers whether to go on
    // (false ends the tracking as if the mouse were released outside);
    // StopTracking hears the end. Points are in the control's coordinates.
    virtual bool StartTracking(Point local) { return true; }
    virtual bool ContinueTracking(Point last, Point now) { return true; }
    virtual void StopTracking(Point last, Point now, bool mouseIsUp) {}
    // A click completed inside (or performClick:), before the action.
    virtual void ClickCompleted() {}
    // The value changed; the base redraws.
    virtual void ValueChanged() { setNeedsDisplay(true); }

protected:
    // Zeros the copy that stringValue last handed out (a secure field's text).
    void WipeStringValueCache() const;

private:
    Point LocalPoint(Event* event) const;
    void EndTracking(Point now, bool mouseIsUp, bool sendOnUp);

    objc::Object* target_ = nullptr;
    objc::SEL action_ = nullptr;
    EventMask sendActionMask_ = EventMaskFromType(kLeftMouseUp);
    long tag_ = 0;
    double doubleValue_ = 0;
    std::string stringValue_;
    mutable std::string stringValueCache_;
    const text::Font* font_;
    TextAlignment alignment_ = TextAlignment::Natural;
    Point lastPoint_{0, 0};
    bool enabled_ = true;
    bool continuous_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool refusesFirstResponder_ = false;
};

// The receiver of an action sent with a nil target: the first object from
// the window's first responder (views, then the window), the window's
// delegate, the application and its delegate that answers the action.
objc::Object* TargetForAction(objc::SEL action, View* from);

} // namespace platform::appkit
