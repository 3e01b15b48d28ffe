/*
 * Ties a canvas pane to an AppKit view through a controller. The pane's constructor makes the
 * controller and hands it to mCocoaDelegate, from where controller() fetches it again. The view's
 * delegate is the controller, which answers focus questions from the state of its owner pane.
 */
#include "cocoa/controls/CocoaCanvas.h"

#include "app/EventFocus.h"
#include "cocoa/controls/CocoaPushButton.h"
#include "cocoa/panes/OXNSView.h"
#include "core/util/Assert.h"
#include "platform/objc/AutoreleasePool.h"
#include "windows/panes/CocoaPaneDelegate.h"
#include "windows/panes/WindowPane.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;
using objc::BOOL;
using objc::NO;
using objc::YES;

CocoaCanvas::CocoaCanvas(CanvasControl* control, Rect bounds, unsigned char flag) : RuntimeCanvas(control, bounds, flag)
{
    objc::AutoreleaseScope pool;
    SubPane* parent = control->control.mWindowPane;
    objc::Ref<OXCanvasController> made = OXCanvasController::Make(PaneRectInParentView(parent, bounds), this);
    // Without a bridge nobody is handed the controller, and controller() later reports the check
    // and answers null.
    if (mCocoaDelegate) mCocoaDelegate->SetController(made.get());
}

OXCanvasController* CocoaCanvas::controller()
{
    // The cast also gives null for a controller of another class, so callers must test the result.
    auto* retval = mCocoaDelegate ? dynamic_cast<OXCanvasController*>(mCocoaDelegate->GetController()) : nullptr;
    if (!retval) DisplayRuntimeErrorAlert(kRuntimeAssertCode, 4, "Common/Cocoa/CocoaCanvas", 25, "retval", nullptr);
    return retval;
}

objc::Ref<OXCanvasController> OXCanvasController::Make(appkit::Rect frame, SubPane* owner)
{
    auto controller = objc::Ref<OXCanvasController>::Adopt(new OXCanvasController);
    controller->setOwner(owner);
    objc::Ref<OXNSView> view = OXNSView::Make(frame, false);
    view->setDelegate(controller.get());
    view->setHidden(false);
    controller->addSubView(view.get());
    controller->setView(view.get());
    return controller;
}

BOOL OXCanvasController::acceptsFirstResponder()
{
    SubPane* pane = owner();
    return pane && pane->AcceptFocus() ? YES : NO;
}

// Answers YES whatever the base class returns. The redraw lets the canvas paint itself anew with
// the focus.
BOOL OXCanvasController::becomeFirstResponderToDelegate()
{
    OXPaneController::becomeFirstResponderToDelegate();
    setNeedsDisplay(YES);
    return YES;
}

// Clears the portable focus only while this pane still holds it; otherwise it would take the focus
// from a pane that already has it.
BOOL OXCanvasController::resignFirstResponderToDelegate()
{
    // The portable focus lets go of the pane, which fires LostFocus once;
    // the pane that takes the focus next finds it gone.
    if (SubPane* pane = owner(); pane && GetFocusPane() == pane) SetFocusPane(nullptr);
    setNeedsDisplay(YES);
    return YES;
}

OX_OBJC_DEFINE_CLASS(OXCanvasController, "OXCanvasController");
OX_OBJC_METHOD(OXCanvasController, "acceptsFirstResponder", &OXCanvasController::acceptsFirstResponder);
OX_OBJC_METHOD(OXCanvasController, "becomeFirstResponderToDelegate", &OXCanvasController::becomeFirstResponderToDelegate);
OX_OBJC_METHOD(OXCanvasController, "resignFirstResponderToDelegate", &OXCanvasController::resignFirstResponderToDelegate);
