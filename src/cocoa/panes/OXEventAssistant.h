// The router every pane view hands its mouse, key, focus, cursor, menu and
// drag events to: it decides whether and how the view's controller is
// asked, keeps the mouse and key handled flags in the controller, and
// passes unhandled keys and wheel events up the responder chain. It keeps
// no state. A controller "answers" a message when it has the method; for
// the library's own controllers the calls are direct.
#pragma once

#include "platform/appkit/Dragging.h"
#include "platform/appkit/Event.h"
#include "platform/objc/Object.h"
#include "platform/objc/TypeEncoding.h"

namespace OXEventAssistant {

using platform::appkit::DraggingInfo;
using platform::appkit::Event;
using platform::objc::BOOL;
using platform::objc::Object;

BOOL mouseDown(Event* event, Object* controller);
BOOL mouseUp(Event* event, Object* controller);
BOOL mouseDragged(Event* event, Object* controller);
BOOL scrollWheel(Event* event, Object* controller);
BOOL keyDown(Event* event, Object* controller);
BOOL keyUp(Event* event, Object* controller);
Object* menuForEvent(Event* event, Object* controller, Object* baseMenu);
BOOL becomeFirstResponder(Object* controller);
BOOL resignFirstResponder(Object* controller);
BOOL acceptsFirstResponder(Object* controller);
unsigned long draggingEntered(DraggingInfo* info, Object* controller);
void draggingExited(DraggingInfo* info, Object* controller);
unsigned long draggingUpdated(DraggingInfo* info, Object* controller);
BOOL wantsPeriodicDraggingUpdates(Object* controller);
BOOL prepareForDragOperation(DraggingInfo* info, Object* controller);
BOOL performDragOperation(DraggingInfo* info, Object* controller);
void concludeDragOperation(DraggingInfo* info, Object* controller);
void resetCursorRects(Object* controller);

} // namespace OXEventAssistant
