// The AppKit slider of the Slider control: the pane (CocoaSlider, a
// Scroller whose value, minimum and maximum live in the AppKit slider as
// whole numbers), its controller (OXSliderController, which reports every
// change to the delegate, draws tick marks from the tick style and the page
// step, steps with the arrow and page keys and moves with the wheel) and
// the view (OXNSSlider, an NSSlider that forwards its events).
//
// Besides the AppKit behaviour: the controller keeps the value it read
// back as the last one; a page step of 0 shows no tick marks; the live
// scroll given at creation is applied then; the narrow side is 23 points
// at creation and at every placement; a release that left the value as it
// was reports nothing.
#pragma once

#include "cocoa/controls/OXControlView.h"
#include "cocoa/panes/OXPaneController.h"
#include "controls/values/ScrollerClasses.h"
#include "platform/appkit/Slider.h"

class OXSliderController;

class CocoaSlider final : public Scroller, public SliderPane {
public:
    CocoaSlider(ScrollerDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds, unsigned char live,
                int tickStyle);

    void SetValue(long value) override;
    void SetMinimum(long minimum) override;
    void SetMaximum(long maximum) override;
    void UpdateThumb() override;
    long GetMinimum() override;
    long GetMaximum() override;
    long GetValue() override;
    void SetTickStyle(int style) override;
    void SetLiveScroll(int live) override;
    int TickStyle();
    int LiveScroll();
};

OXSliderController* controller(CocoaSlider* pane);

class OXSliderController final : public OXPaneController {
    OX_OBJC_CLASS(OXSliderController, OXPaneController)
public:
    using BOOL = platform::objc::BOOL;
    static platform::objc::Ref<OXSliderController> Make(platform::appkit::Rect frame, Scroller* owner,
                                                        ScrollerDelegate* delegate);

    platform::appkit::Slider* slider() const { return dynamic_cast<platform::appkit::Slider*>(view()); }
    Scroller* oxSlider() const { return static_cast<Scroller*>(owner()); }
    void performClick(platform::objc::Object* sender) override;
    void setValue(long value);
    long value() const;
    void setMinValue(long value);
    void setMaxValue(long value);
    long minValue() const;
    long maxValue() const;
    void setContinuous(BOOL flag);
    BOOL isContinuous() const;
    void setTickStyle(int style);
    int tickStyle() const;
    void updateTicks();
    long LastValue() const { return mLastValue; }

    BOOL mouseDownToDelegate(Event* event) override;
    BOOL mouseUpToDelegate(Event* event) override;
    BOOL keyDownToDelegate(Event* event) override;
    BOOL scrollWheelToDelegate(Event* event) override;
    BOOL becomeFirstResponderToDelegate() override;
    BOOL resignFirstResponderToDelegate() override;
    void setFrame(platform::appkit::Rect frame) override;

    // The one frame rule: the narrow side 23 points, the long one kept.
    static platform::appkit::Rect SliderFrame(platform::appkit::Rect frame);

private:
    OXSliderController() = default;
    ScrollerDelegate* Delegate() const;

    ScrollerDelegate* mOXDelegate = nullptr;
    long mLastValue = 0;
};

class OXNSSlider final : public OXControlView<platform::appkit::Slider> {
    OX_OBJC_CLASS(OXNSSlider, platform::appkit::Slider)
public:
    static platform::objc::Ref<OXNSSlider> Make(platform::appkit::Rect frame);
    // The drags go to the assistant and drive the stand-in's tracking.
    void mouseDragged(Event* event) override;

private:
    explicit OXNSSlider(platform::appkit::Rect frame) : OXControlView(frame) {}
    ~OXNSSlider() override = default;
};
