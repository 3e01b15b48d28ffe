// The AppKit progress bar of the ProgressBar control: the pane
// (CocoaProgressBar), its controller (OXProgressBarController, which
// snaps the height of every placement to 20 or 12 points) and the view
// (OXNSProgressIndicator). AppKit draws and animates the bar; the pane's
// mouse events reach the ProgressBar's events through the base controller.
#pragma once

#include "cocoa/panes/OXPaneController.h"
#include "controls/values/ProgressBar.h"
#include "platform/appkit/ProgressIndicator.h"

class OXProgressBarController;

class CocoaProgressBar final : public ProgressBar {
public:
    CocoaProgressBar(SubPane* parent, int panelIndex, Rect bounds, int value, int maximum);

    void SetValue(int value) override;
    void SetMaximum(int maximum) override;
    // AppKit draws the bar; the portable drawing and ticker stay idle.
    void Redraw(Graphics*) override {}
    void DrawIntoOffscreen(Graphics*) override {}
    platform::objc::Object* getControlHandle() override;
    bool AnimatesItself() const override { return true; }
};

OXProgressBarController* controller(CocoaProgressBar* pane);

class OXProgressBarController final : public OXPaneController {
    OX_OBJC_CLASS(OXProgressBarController, OXPaneController)
public:
    using BOOL = platform::objc::BOOL;
    static platform::objc::Ref<OXProgressBarController> Make(platform::appkit::Rect frame, ProgressBar* owner,
                                                             void* delegate);
    platform::appkit::ProgressIndicator* progress() const
    {
        return dynamic_cast<platform::appkit::ProgressIndicator*>(view());
    }
    BOOL becomeFirstResponderToDelegate() override { return platform::objc::YES; }
    BOOL resignFirstResponderToDelegate() override { return platform::objc::YES; }
    void setFrame(platform::appkit::Rect frame) override;
    // The height of a placement: 20 above 12 points, else 12.
    static double SnappedHeight(double height);

private:
    OXProgressBarController() = default;
    void* mOXDelegate = nullptr;
};

class OXNSProgressIndicator final : public platform::appkit::ProgressIndicator {
    OX_OBJC_CLASS(OXNSProgressIndicator, platform::appkit::ProgressIndicator)
public:
    using Event = platform::appkit::Event;
    static platform::objc::Ref<OXNSProgressIndicator> Make(platform::appkit::Rect frame);
    void setDelegate(platform::objc::Object* delegate) { mDelegate = platform::objc::Ref<platform::objc::Object>::Retain(delegate); }
    platform::objc::Object* delegate() const { return mDelegate.get(); }

    void mouseDown(Event* event) override;
    void mouseUp(Event* event) override;
    void mouseDragged(Event* event) override;
    void scrollWheel(Event* event) override;
    void keyDown(Event* event) override;
    void keyUp(Event* event) override;

private:
    explicit OXNSProgressIndicator(platform::appkit::Rect frame) : platform::appkit::ProgressIndicator(frame) {}
    platform::objc::Ref<platform::objc::Object> mDelegate;
};
