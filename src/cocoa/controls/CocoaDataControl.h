// The AppKit data control: the pane (CocoaDataControl, a DataControl that
// keeps the portable record logic and drawing) and its controller
// (OXDataControlController), whose plain pane view holds four OXNSButtons
// over the button areas: first, previous, next and last. The pane draws the
// arrows and the caption; a click on a button reaches the pane's own
// tracking, as on the drawn navigator. The buttons' actions make the same
// moves when AppKit sends them by other means.
#pragma once

#include "cocoa/controls/OXNSButton.h"
#include "cocoa/panes/OXPaneController.h"
#include "controls/datacontrol/DataControl.h"

struct CocoaDataControl;

class OXDataControlController final : public OXPaneController {
    OX_OBJC_CLASS(OXDataControlController, OXPaneController)
public:
    // "initWithFrame:withOwner:withOXDelegate:": the view in the owner's
    // parent view, with its four buttons laid out.
    static platform::objc::Ref<OXDataControlController> Make(platform::appkit::Rect frame, CocoaDataControl* owner,
                                                             DataControlDelegate* delegate);

    CocoaDataControl* dataControl() const;
    DataControlDelegate* dataControlDelegate() const { return mOXDelegate; }
    // The two as untyped pointers, as messages by name answer them.
    void* dataControlPointer() const { return ownerPointer(); }
    void* dataControlDelegatePointer() const { return mOXDelegate; }
    platform::objc::Object* button() const { return viewObject(); }
    // The four buttons placed again for the view's current frame.
    void recomputeButtonSizes();
    void clickFarLeft(platform::objc::Object* sender);
    void clickLeft(platform::objc::Object* sender);
    void clickFarRight(platform::objc::Object* sender);
    void clickRight(platform::objc::Object* sender);
    // The pane draws into the view only (the buttons draw their bezels).
    void drawRectToDelegate(platform::appkit::Rect rect) override;
    void removeRefs() override;
    void setFrame(platform::appkit::Rect frame) override;

    // The buttons: first, previous, last, next.
    OXNSButton* FarLeft() const { return mFarLeftButton; }
    OXNSButton* Left() const { return mLeftButton; }
    OXNSButton* FarRight() const { return mFarRightButton; }
    OXNSButton* Right() const { return mRightButton; }

private:
    OXDataControlController() = default;
    // Asks the delegate, then makes the move of the pane's button 1 to 4.
    void Navigate(int button);

    DataControlDelegate* mOXDelegate = nullptr;
    // Subviews of the view, which owns them.
    OXNSButton* mFarLeftButton = nullptr;
    OXNSButton* mLeftButton = nullptr;
    OXNSButton* mFarRightButton = nullptr;
    OXNSButton* mRightButton = nullptr;
};

// The button frames of a view w wide and h high for the button width b, in
// the view's coordinates {x, y, width, height}: first, previous, last, next.
struct DataControlButtonFrames {
    platform::appkit::Rect farLeft, left, farRight, right;
};
DataControlButtonFrames DataControlButtonLayout(double w, double h, double b);

struct CocoaDataControl final : DataControl {
    CocoaDataControl(DataControlDelegate* delegate, SubPane* parent, int panelIndex, Rect bounds);

    int CalculateButtonWidth() override { return DataControl::CalculateButtonWidth(); }
    // Lays the buttons out again; the width is taken afresh.
    void AdjustButtonBounds(long) override;
    // The controller the pane's platform half holds; an internal error when none.
    OXDataControlController* controller();
};
