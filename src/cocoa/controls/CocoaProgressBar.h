// The AppKit progress bar of the ProgressBar control: the pane
// (CocoaProgressBar), its controller (OXProgressBarController, which
// snaps the height of every placement to 20 or 12 points) and the view
// (OXNSProgressIndicator). AppKit draws and animates the bar; the pane's
// mouse events reach the ProgressBar's events through the base controller.
#pragma once

#include "cocoa/controls/OXControlView.h"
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
    // Drawn into a Graphics, the bar is the view's snapshot (as every
    // pane's is), so DrawInto shows it.
    void Redraw(Graphics*) override {}
    void DrawIntoOffscreen(Graphics* graphics) override { SubPane::DrawIntoOffscreen(graphics); }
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

class OXNSProgressIndicator final : public OXControlView<platform::appkit::ProgressIndicator> {
    OX_OBJC_CLASS(OXNSProgressIndicator, platform::appkit::ProgressIndicator)
public:
    static platform::objc::Ref<OXNSProgressIndicator> Make(platform::appkit::Rect frame);
    // Drags go to the assistant alone.
    void mouseDragged(Event* event) override;

private:
    explicit OXNSProgressIndicator(platform::appkit::Rect frame) : OXControlView(frame) {}
    ~OXNSProgressIndicator() override = default;
};
