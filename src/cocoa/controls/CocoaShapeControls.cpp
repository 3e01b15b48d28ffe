/*
 * Gives the four shape panes their AppKit side. Each constructor first builds the portable pane,
 * then calls Attach, which makes an OXRectController with a plain view and hands it to the pane's
 * platform half. ShapeController later finds that controller again for the panes' controller()
 * methods.
 */
#include "cocoa/controls/CocoaShapeControls.h"

#include "cocoa/controls/CocoaPushButton.h"
#include "cocoa/panes/OXNSView.h"
#include "core/util/Assert.h"
#include "platform/objc/AutoreleasePool.h"
#include "windows/panes/CocoaPaneDelegate.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;

// The view gets its delegate before it is added and becomes the controller's view, so its events
// already have a receiver.
objc::Ref<OXRectController> OXRectController::Make(appkit::Rect frame, SubPane* owner, void* delegate)
{
    objc::Ref<OXRectController> controller = objc::Ref<OXRectController>::Adopt(new OXRectController);
    controller->setOwner(owner);
    controller->mOXDelegate = delegate;
    objc::Ref<OXNSView> view = OXNSView::Make(frame, false);
    view->setDelegate(controller.get());
    controller->addSubView(view.get());
    controller->setView(view.get());
    return controller;
}

OX_OBJC_DEFINE_CLASS(OXRectController, "OXRectController");
OX_OBJC_METHOD(OXRectController, "control", &OXRectController::control);
OX_OBJC_METHOD(OXRectController, "becomeFirstResponderToDelegate", &OXRectController::becomeFirstResponderToDelegate);
OX_OBJC_METHOD(OXRectController, "resignFirstResponderToDelegate", &OXRectController::resignFirstResponderToDelegate);

// The pane itself must not be null; a missing platform half or a controller of another class
// raises the alert and gives null.
OXRectController* ShapeController(SubPane* pane, long line)
{
    auto* c = dynamic_cast<OXRectController*>(pane->mCocoaDelegate ? pane->mCocoaDelegate->GetController() : nullptr);
    if (!c) DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "Common/Cocoa/CocoaRectControl", line, "retval", nullptr);
    return c;
}

namespace {

// Requires the pane's platform half to exist, as it is used untested. The controller reference is
// declared after the pool and so is released before the pool drains.
void Attach(SubPane* pane, SubPane* parent, const Rect& bounds)
{
    objc::AutoreleaseScope pool;
    objc::Ref<OXRectController> controller = OXRectController::Make(PaneRectInParentView(parent, bounds), pane, nullptr);
    pane->mCocoaDelegate->SetController(controller.get());
}

} // namespace

CocoaRectControl::CocoaRectControl(SubPane* parent, int panelIndex, Rect bounds) : EditRect(parent, panelIndex, bounds)
{
    Attach(this, parent, bounds);
}

CocoaRoundRectControl::CocoaRoundRectControl(SubPane* parent, int panelIndex, Rect bounds)
    : EditRoundRect(parent, panelIndex, bounds)
{
    Attach(this, parent, bounds);
}

CocoaOvalControl::CocoaOvalControl(SubPane* parent, int panelIndex, Rect bounds) : EditOval(parent, panelIndex, bounds)
{
    Attach(this, parent, bounds);
}

CocoaLineControl::CocoaLineControl(SubPane* parent, int panelIndex, Rect bounds) : EditLine(parent, panelIndex, bounds)
{
    Attach(this, parent, bounds);
}
