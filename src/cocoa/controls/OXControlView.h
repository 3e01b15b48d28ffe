// The forwarding rule of the control views (OXNSButton here; the progress
// indicator, slider and box views follow it): each keeps its controller as
// its delegate (retained) and turns AppKit's responder and dragging
// messages into OXEventAssistant's, passing the event and the delegate.
//   - mouse-down, mouse-up, wheel, key-down and key-up: the assistant first,
//     the AppKit base class only when it answers NO;
//   - becoming and resigning first responder: the assistant tells the
//     controller first; the base decides unless the assistant answered YES;
//   - the contextual menu: the controller's (OXEventAssistant::menuForEvent);
//   - dragging-destination messages and cursor rectangles: the assistant alone.
// A view whose Part gives a message another form overrides that message
// (a box takes its mouse and keys from the assistant alone, for example);
// drags of the mouse are left to the base here, for the view to choose.
#pragma once

#include "cocoa/panes/OXEventAssistant.h"
#include "platform/appkit/Dragging.h"
#include "platform/appkit/Event.h"
#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"

template <class Base>
class OXControlView : public Base {
public:
    using Event = platform::appkit::Event;
    using DraggingInfo = platform::appkit::DraggingInfo;
    using Object = platform::objc::Object;

    // "setDelegate:" retains the new controller and releases the old one.
    void setDelegate(Object* controller) { mDelegate = platform::objc::Ref<Object>::Retain(controller); }
    Object* delegate() const { return mDelegate.get(); }

    void mouseDown(Event* event) override
    {
        if (!OXEventAssistant::mouseDown(event, mDelegate.get())) Base::mouseDown(event);
    }
    void mouseUp(Event* event) override
    {
        if (!OXEventAssistant::mouseUp(event, mDelegate.get())) Base::mouseUp(event);
    }
    void scrollWheel(Event* event) override
    {
        if (!OXEventAssistant::scrollWheel(event, mDelegate.get())) Base::scrollWheel(event);
    }
    void keyDown(Event* event) override
    {
        if (!OXEventAssistant::keyDown(event, mDelegate.get())) Base::keyDown(event);
    }
    void keyUp(Event* event) override
    {
        if (!OXEventAssistant::keyUp(event, mDelegate.get())) Base::keyUp(event);
    }
    Object* menuForEvent(Event* event) override { return OXEventAssistant::menuForEvent(event, mDelegate.get(), nullptr); }
    bool becomeFirstResponder() override
    {
        if (OXEventAssistant::becomeFirstResponder(mDelegate.get())) return false;
        return Base::becomeFirstResponder();
    }
    bool resignFirstResponder() override
    {
        if (OXEventAssistant::resignFirstResponder(mDelegate.get())) return false;
        return Base::resignFirstResponder();
    }
    void resetCursorRects() override { OXEventAssistant::resetCursorRects(mDelegate.get()); }
    unsigned long draggingEntered(DraggingInfo* info) override
    {
        return OXEventAssistant::draggingEntered(info, mDelegate.get());
    }
    unsigned long draggingUpdated(DraggingInfo* info) override
    {
        return OXEventAssistant::draggingUpdated(info, mDelegate.get());
    }
    void draggingExited(DraggingInfo* info) override { OXEventAssistant::draggingExited(info, mDelegate.get()); }
    bool wantsPeriodicDraggingUpdates() { return OXEventAssistant::wantsPeriodicDraggingUpdates(mDelegate.get()); }
    bool prepareForDragOperation(DraggingInfo* info) override
    {
        return OXEventAssistant::prepareForDragOperation(info, mDelegate.get());
    }
    bool performDragOperation(DraggingInfo* info) override
    {
        return OXEventAssistant::performDragOperation(info, mDelegate.get());
    }
    void concludeDragOperation(DraggingInfo* info) override
    {
        OXEventAssistant::concludeDragOperation(info, mDelegate.get());
    }

protected:
    using Base::Base;
    ~OXControlView() override = default;

    platform::objc::Ref<Object> mDelegate;
};

// Registers the selectors of the rule for a view class that uses it:
// OX_CONTROL_VIEW_METHODS(OXNSButton) in its source file.
template <class Type>
bool RegisterControlViewMethods()
{
    using platform::objc::detail::AddInstanceMethod;
    platform::objc::Class* cls = Type::StaticClass();
    return AddInstanceMethod<&Type::setDelegate>(cls, "setDelegate:") && AddInstanceMethod<&Type::delegate>(cls, "delegate") &&
           AddInstanceMethod<&Type::mouseDown>(cls, "mouseDown:") && AddInstanceMethod<&Type::mouseUp>(cls, "mouseUp:") &&
           AddInstanceMethod<&Type::scrollWheel>(cls, "scrollWheel:") && AddInstanceMethod<&Type::keyDown>(cls, "keyDown:") &&
           AddInstanceMethod<&Type::keyUp>(cls, "keyUp:") && AddInstanceMethod<&Type::menuForEvent>(cls, "menuForEvent:") &&
           AddInstanceMethod<&Type::becomeFirstResponder>(cls, "becomeFirstResponder") &&
           AddInstanceMethod<&Type::resignFirstResponder>(cls, "resignFirstResponder") &&
           AddInstanceMethod<&Type::resetCursorRects>(cls, "resetCursorRects") &&
           AddInstanceMethod<&Type::wantsPeriodicDraggingUpdates>(cls, "wantsPeriodicDraggingUpdates");
}
#define OX_CONTROL_VIEW_METHODS(Type) \
    [[maybe_unused]] static const bool OX_OBJC_CONCAT(oxControlViewMethods_, Type) = RegisterControlViewMethods<Type>()
