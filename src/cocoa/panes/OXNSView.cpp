/*
 * Forwards the view's events to OXEventAssistant together with the retained delegate, and sends
 * drawing straight to the delegate by selector. The view decides little itself: focus changes fall
 * through to the base View unless the router claims them. View and controller retain each other,
 * so the delegate has to be cleared to free them, as OXPaneController::removeRefs does.
 */
#include "cocoa/panes/OXNSView.h"

#include "cocoa/panes/OXEventAssistant.h"
#include "platform/objc/Send.h"

namespace objc = platform::objc;

// Adopt takes over the reference that new created; Retain here would leave one too many and the
// view would not be freed.
objc::Ref<OXNSView> OXNSView::Make(platform::appkit::Rect frame, bool pluginView)
{
    return objc::Ref<OXNSView>::Adopt(new OXNSView(frame, pluginView));
}

// Replacing the delegate drops the reference to the old one, which may free that controller at
// once; null just lets go.
void OXNSView::setDelegate(objc::Object* controller) { mDelegate = objc::Ref<objc::Object>::Retain(controller); }

void OXNSView::drawRect(platform::appkit::Rect dirty)
{
    static const objc::SEL kDraw = objc::SelectorFromString("drawRectToDelegate:");
    // Drawing can run pane code that clears the delegate, so a local reference keeps the
    // controller alive until the message returns.
    objc::Ref<objc::Object> keep = mDelegate;
    if (keep && keep->respondsToSelector(kDraw)) objc::Send<void>(keep.get(), kDraw, dirty);
}

// The router's answer is dropped in these handlers, as passing an unhandled wheel or key event
// upward has already happened inside it.
void OXNSView::mouseDown(Event* event) { OXEventAssistant::mouseDown(event, mDelegate.get()); }
void OXNSView::mouseUp(Event* event) { OXEventAssistant::mouseUp(event, mDelegate.get()); }
void OXNSView::mouseDragged(Event* event) { OXEventAssistant::mouseDragged(event, mDelegate.get()); }
void OXNSView::scrollWheel(Event* event) { OXEventAssistant::scrollWheel(event, mDelegate.get()); }
void OXNSView::keyDown(Event* event) { OXEventAssistant::keyDown(event, mDelegate.get()); }
void OXNSView::keyUp(Event* event) { OXEventAssistant::keyUp(event, mDelegate.get()); }

objc::Object* OXNSView::menuForEvent(Event* event)
{
    // With no base menu, the controller's own menu is what comes back.
    return OXEventAssistant::menuForEvent(event, mDelegate.get(), nullptr);
}

// A YES from the router would refuse the focus. It answers NO, so the base View's result is the
// one returned.
bool OXNSView::becomeFirstResponder()
{
    if (OXEventAssistant::becomeFirstResponder(mDelegate.get())) return false;
    return View::becomeFirstResponder();
}

bool OXNSView::resignFirstResponder()
{
    if (OXEventAssistant::resignFirstResponder(mDelegate.get())) return false;
    return View::resignFirstResponder();
}

bool OXNSView::acceptsFirstResponder() { return OXEventAssistant::acceptsFirstResponder(mDelegate.get()); }

void OXNSView::resetCursorRects() { OXEventAssistant::resetCursorRects(mDelegate.get()); }

unsigned long OXNSView::draggingEntered(DraggingInfo* info) { return OXEventAssistant::draggingEntered(info, mDelegate.get()); }

unsigned long OXNSView::draggingUpdated(DraggingInfo* info) { return OXEventAssistant::draggingUpdated(info, mDelegate.get()); }

void OXNSView::draggingExited(DraggingInfo* info) { OXEventAssistant::draggingExited(info, mDelegate.get()); }

bool OXNSView::wantsPeriodicDraggingUpdates() { return OXEventAssistant::wantsPeriodicDraggingUpdates(mDelegate.get()); }

bool OXNSView::prepareForDragOperation(DraggingInfo* info)
{
    return OXEventAssistant::prepareForDragOperation(info, mDelegate.get());
}

bool OXNSView::performDragOperation(DraggingInfo* info)
{
    return OXEventAssistant::performDragOperation(info, mDelegate.get());
}

void OXNSView::concludeDragOperation(DraggingInfo* info) { OXEventAssistant::concludeDragOperation(info, mDelegate.get()); }

// These strings are what a selector lookup finds, so each must match the text callers send, with
// one colon per argument.
OX_OBJC_DEFINE_CLASS(OXNSView, "OXNSView");
OX_OBJC_METHOD(OXNSView, "setDelegate:", &OXNSView::setDelegate);
OX_OBJC_METHOD(OXNSView, "delegate", &OXNSView::delegate);
OX_OBJC_METHOD(OXNSView, "setPluginView:", &OXNSView::setPluginView);
OX_OBJC_METHOD(OXNSView, "pluginView", &OXNSView::pluginView);
OX_OBJC_METHOD(OXNSView, "mouseDown:", &OXNSView::mouseDown);
OX_OBJC_METHOD(OXNSView, "mouseUp:", &OXNSView::mouseUp);
OX_OBJC_METHOD(OXNSView, "mouseDragged:", &OXNSView::mouseDragged);
OX_OBJC_METHOD(OXNSView, "scrollWheel:", &OXNSView::scrollWheel);
OX_OBJC_METHOD(OXNSView, "keyDown:", &OXNSView::keyDown);
OX_OBJC_METHOD(OXNSView, "keyUp:", &OXNSView::keyUp);
OX_OBJC_METHOD(OXNSView, "menuForEvent:", &OXNSView::menuForEvent);
OX_OBJC_METHOD(OXNSView, "becomeFirstResponder", &OXNSView::becomeFirstResponder);
OX_OBJC_METHOD(OXNSView, "resignFirstResponder", &OXNSView::resignFirstResponder);
OX_OBJC_METHOD(OXNSView, "wantsPeriodicDraggingUpdates", &OXNSView::wantsPeriodicDraggingUpdates);
