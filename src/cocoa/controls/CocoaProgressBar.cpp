/*
 * Puts a ProgressBar pane on screen as an AppKit indicator and carries its maximum and value
 * across. The pane makes a controller, the controller makes the indicator and acts as its
 * delegate, and the setters look the indicator up again through controller(pane) on each call.
 * SetValue limits against the maximum held by the indicator, so a maximum has to be set before a
 * value.
 */
#include "cocoa/controls/CocoaProgressBar.h"

#include <cmath>

#include "cocoa/panes/CocoaConversions.h"
#include "cocoa/panes/OXEventAssistant.h"
#include "core/util/Assert.h"
#include "windows/panes/CocoaPaneDelegate.h"

namespace objc = platform::objc;
namespace appkit = platform::appkit;
using platform::appkit::Event;

namespace {

// A parent with no platform half, or one whose view is not an AppKit view, gives an empty
// container rectangle to the conversion instead of failing.
appkit::Rect FrameFor(SubPane* parent, const Rect& bounds)
{
    appkit::View* view = parent && parent->mCocoaDelegate ? dynamic_cast<appkit::View*>(parent->mCocoaDelegate->GetView())
                                                          : nullptr;
    return RectToNSRect(bounds, view ? view->bounds() : appkit::Rect{}, 1);
}

} // namespace

CocoaProgressBar::CocoaProgressBar(SubPane* parent, int panelIndex, Rect bounds, int value, int maximum)
    : ProgressBar(parent, panelIndex, bounds, value, maximum)
{
    objc::Ref<OXProgressBarController> made = OXProgressBarController::Make(FrameFor(parent, bounds), this, nullptr);
    // Must come before the two setters, which find the controller through mCocoaDelegate.
    if (mCocoaDelegate) mCocoaDelegate->SetController(made.get());
    // The maximum first, so that the value is limited by it.
    SetMaximum(maximum);
    SetValue(value);
}

OXProgressBarController* controller(CocoaProgressBar* pane)
{
    auto* retval = pane && pane->mCocoaDelegate
                       ? dynamic_cast<OXProgressBarController*>(pane->mCocoaDelegate->GetController())
                       : nullptr;
    if (!retval) DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "Common/Cocoa/CocoaProgressBar", 21, "retval", nullptr);
    return retval;
}

void CocoaProgressBar::SetMaximum(int maximum)
{
    // A negative maximum is ignored: both the field and the bar keep what they had.
    if (maximum < 0) return;
    OXProgressBarController* c = controller(this);
    appkit::ProgressIndicator* indicator = c ? c->progress() : nullptr;
    // Stored before the indicator is checked, so the pane keeps its maximum even without one.
    // SetValue stores nothing in that case.
    mMaximum = maximum;
    if (!indicator) return;
    indicator->setMinValue(0.0);
    // A positive maximum gives a measured bar from 0 to that number. Zero means the amount is
    // unknown, so the bar turns indeterminate and animates.
    if (maximum > 0) {
        indicator->setIndeterminate(false);
        indicator->stopAnimation(nullptr);
        indicator->setMaxValue(double(maximum));
    } else {
        indicator->setIndeterminate(true);
        indicator->startAnimation(nullptr);
    }
}

void CocoaProgressBar::SetValue(int value)
{
    if (value < 0) return;
    OXProgressBarController* c = controller(this);
    appkit::ProgressIndicator* indicator = c ? c->progress() : nullptr;
    if (!indicator) return;
    // The limited number goes to both the field and the bar, so the two agree: with a maximum of
    // 100, a value of 150 is kept and shown as 100, and 40 stays 40.
    double limit = std::trunc(indicator->maxValue());
    double shown = double(value) > limit ? limit : double(value);
    mValue = int(shown);
    indicator->setDoubleValue(shown);
}

objc::Object* CocoaProgressBar::getControlHandle()
{
    OXProgressBarController* c = controller(this);
    return c ? c->view() : nullptr;
}

objc::Ref<OXProgressBarController> OXProgressBarController::Make(appkit::Rect frame, ProgressBar* owner, void* delegate)
{
    auto controller = objc::Ref<OXProgressBarController>::Adopt(new OXProgressBarController);
    controller->setOwner(owner);
    controller->mOXDelegate = delegate;
    objc::Ref<OXNSProgressIndicator> indicator = OXNSProgressIndicator::Make(frame);
    indicator->setDelegate(controller.get());
    controller->addSubView(indicator.get());
    // progress() casts the controller's view, so it finds the indicator only once this is set.
    controller->setView(indicator.get());
    return controller;
}

double OXProgressBarController::SnappedHeight(double height)
{
    // The fraction is dropped before the comparison: 12.9 counts as 12 and gives 12, while 13
    // gives 20.
    int16_t h = int16_t(std::trunc(height));
    return h > 12 ? 20 : 12;
}

void OXProgressBarController::setFrame(appkit::Rect frame)
{
    frame.size.height = SnappedHeight(frame.size.height);
    OXPaneController::setFrame(frame);
}

objc::Ref<OXNSProgressIndicator> OXNSProgressIndicator::Make(appkit::Rect frame)
{
    return objc::Ref<OXNSProgressIndicator>::Adopt(new OXNSProgressIndicator(frame));
}

void OXNSProgressIndicator::mouseDragged(Event* event) { OXEventAssistant::mouseDragged(event, mDelegate.get()); }

OX_OBJC_DEFINE_CLASS(OXProgressBarController, "OXProgressBarController");
OX_OBJC_METHOD(OXProgressBarController, "progress", &OXProgressBarController::progress);
OX_OBJC_DEFINE_CLASS(OXNSProgressIndicator, "OXNSProgressIndicator");
OX_CONTROL_VIEW_METHODS(OXNSProgressIndicator);
