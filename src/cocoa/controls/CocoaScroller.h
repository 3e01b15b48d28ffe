// The AppKit scroll bar of the ScrollBar control: the pane (CocoaScroller,
// a Scroller that keeps its bounds), its controller (OXScrollerController,
// which keeps the integer value and maps it onto the knob's position) and
// the view (OXNSScroller, an NSScroller that forwards its events).
//
// Besides the AppKit behaviour: a knob movement reports once, with the
// value before it; equal bounds put the knob at its start; a change of the
// range brings the value into it (reported) and moves the knob; without
// live scrolling a dragged or jumped knob sets the value once, on release.
#pragma once

#include "cocoa/controls/OXControlView.h"
#include "cocoa/panes/OXPaneController.h"
#include "controls/values/Scroller.h"
#include "platform/appkit/Scroller.h"

class OXScrollerController;

class CocoaScroller final : public Scroller {
public:
    CocoaScroller(unsigned char orientation, ScrollerDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds,
                  int kind, unsigned char live, unsigned char slider);
    ~CocoaScroller() override;

    void SetValue(long value) override;
    void SetMinimum(long minimum) override;
    void SetMaximum(long maximum) override;
    void UpdateThumb() override;
    long GetMinimum() override { return mMinimum; }
    long GetMaximum() override { return mMaximum; }
    long GetValue() override;

    long mMinimum = 0;
    long mMaximum = 1;
};

// The controller of a scroll-bar pane (nil, reported, without one).
OXScrollerController* controller(CocoaScroller* pane);

class OXScrollerController final : public OXPaneController {
    OX_OBJC_CLASS(OXScrollerController, OXPaneController)
public:
    using BOOL = platform::objc::BOOL;
    // "initWithFrame:withOwner:withOXDelegate:"; one reference for the caller.
    static platform::objc::Ref<OXScrollerController> Make(platform::appkit::Rect frame, Scroller* owner,
                                                          ScrollerDelegate* delegate);

    platform::appkit::Scroller* scroller() const;
    Scroller* oxScroller() const { return static_cast<Scroller*>(owner()); }
    long longValue() const { return mValue; }
    void setLongValue(long value);
    void setKnobProportion(float proportion);
    // The value under the knob now (no report).
    long computeValue();
    // Puts the knob where the value lies in the range.
    void PlaceKnob();
    void performClick(platform::objc::Object* sender) override;
    // The knob was let go: without live scrolling, its value is taken now.
    void knobReleased();

    BOOL mouseDownToDelegate(Event* event) override;
    BOOL mouseUpToDelegate(Event* event) override;
    BOOL scrollWheelToDelegate(Event* event) override;
    BOOL becomeFirstResponderToDelegate() override;
    BOOL resignFirstResponderToDelegate() override;

private:
    OXScrollerController() = default;
    ScrollerDelegate* Delegate() const;
    void Report(long oldValue, long newValue);

    ScrollerDelegate* mOXDelegate = nullptr;
    long mValue = 0;
    long mOldVal = 0;
    bool mKnobPending = false;
};

class OXNSScroller final : public OXControlView<platform::appkit::Scroller> {
    OX_OBJC_CLASS(OXNSScroller, platform::appkit::Scroller)
public:
    static platform::objc::Ref<OXNSScroller> Make(platform::appkit::Rect frame);
    // The knob's release reaches the controller; the drags the window
    // routes to the view drive the stand-in's tracking.
    void mouseUp(Event* event) override;
    void mouseDragged(Event* event) override;

private:
    explicit OXNSScroller(platform::appkit::Rect frame) : OXControlView(frame) {}
    ~OXNSScroller() override = default;
};
