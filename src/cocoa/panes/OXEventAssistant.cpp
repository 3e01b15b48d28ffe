/*
 * Routes each event along one of two paths: an OXPaneController gets direct C++ calls for most
 * messages, any other controller is reached by selector. The down handlers store their answer in
 * the controller, and the later drag and up events are delivered only if that stored flag is set,
 * so the down event must come first. Wheel and key events the controller leaves unhandled go to
 * the view's superview, or to the window when there is no superview.
 */
#include "cocoa/panes/OXEventAssistant.h"

#include "cocoa/panes/OXPaneController.h"
#include "platform/appkit/View.h"
#include "platform/appkit/Window.h"
#include "platform/objc/Send.h"

namespace objc = platform::objc;
namespace appkit = platform::appkit;
using objc::NO;
using objc::YES;

namespace OXEventAssistant {

namespace {

// Null both for a null controller and for one of another class, so callers on the selector path
// still have to deal with null.
OXPaneController* Pane(Object* controller) { return dynamic_cast<OXPaneController*>(controller); }

objc::SEL Sel(const char* name) { return objc::SelectorFromString(name); }

bool Answers(Object* controller, objc::SEL selector) { return controller && controller->respondsToSelector(selector); }

// The controller's view, whose next responder gets what is passed on.
appkit::View* ViewOf(Object* controller)
{
    // The selector is looked up once, on the first call, and kept in the static.
    static const objc::SEL kView = Sel("view");
    if (OXPaneController* pane = Pane(controller)) return pane->view();
    return dynamic_cast<appkit::View*>(objc::Send<Object*>(controller, kView));
}

// Sends a message of the event to a controller that is no pane controller.
template <class R, class Arg>
R Ask(Object* controller, const char* name, Arg arg, R otherwise)
{
    // Looked up on every call, since the name differs between callers. A null controller, or one
    // without the method, yields the caller's fallback value.
    const objc::SEL selector = Sel(name);
    return Answers(controller, selector) ? objc::Send<R>(controller, selector, arg) : otherwise;
}

} // namespace

BOOL mouseDown(Event* event, Object* controller)
{
    // The click may run code that lets go of the controller; this reference keeps it alive until
    // the handled flag has been stored.
    objc::Ref<Object> keep = objc::Ref<Object>::Retain(controller);
    if (OXPaneController* pane = Pane(controller)) {
        const BOOL handled = pane->mouseDownToDelegate(event);
        pane->setMouseHandled(handled);
        return handled;
    }
    const BOOL handled = Ask<BOOL>(controller, "mouseDownToDelegate:", event, NO);
    static const objc::SEL kSet = Sel("setMouseHandled:");
    objc::Send<void>(controller, kSet, handled);
    return handled;
}

// Delivered only after a mouse down the controller handled; otherwise the controller is not told
// of the release and the answer is NO.
BOOL mouseUp(Event* event, Object* controller)
{
    if (OXPaneController* pane = Pane(controller)) return pane->mouseHanlded() ? pane->mouseUpToDelegate(event) : NO;
    static const objc::SEL kHandled = Sel("mouseHanlded");
    if (!controller || !objc::Send<BOOL>(controller, kHandled)) return NO;
    return Ask<BOOL>(controller, "mouseUpToDelegate:", event, NO);
}

// The answer is NO even when the drag was delivered, so the result says nothing about whether the
// controller used it.
BOOL mouseDragged(Event* event, Object* controller)
{
    if (OXPaneController* pane = Pane(controller)) {
        if (pane->mouseHanlded()) pane->mouseDraggedToDelegate(event);
        return NO;
    }
    static const objc::SEL kHandled = Sel("mouseHanlded");
    if (controller && objc::Send<BOOL>(controller, kHandled)) Ask<BOOL>(controller, "mouseDraggedToDelegate:", event, NO);
    return NO;
}

// Answers YES when the event was passed up as well as when the controller took it, so callers
// cannot tell the two apart.
BOOL scrollWheel(Event* event, Object* controller)
{
    objc::Ref<Object> keep = objc::Ref<Object>::Retain(controller);
    BOOL handled = NO;
    if (OXPaneController* pane = Pane(controller))
        handled = pane->scrollWheelToDelegate(event);
    else
        handled = Ask<BOOL>(controller, "scrollWheelToDelegate:", event, NO);
    if (handled) return handled;
    // The superview is asked first and the window only for a view without one, so the event climbs
    // one level per call and each level decides anew.
    if (appkit::View* view = ViewOf(controller)) {
        if (appkit::View* next = view->superview())
            next->scrollWheel(event);
        else if (appkit::Window* window = view->window())
            window->scrollWheel(event);
    }
    return YES;
}

// A handled key stops here. An unhandled one is passed up, and the return value then tells only
// whether the key code was 49 and the controller answers performClick:; the click itself is not
// sent from here.
BOOL keyDown(Event* event, Object* controller)
{
    objc::Ref<Object> keep = objc::Ref<Object>::Retain(controller);
    BOOL handled = NO;
    OXPaneController* pane = Pane(controller);
    if (pane) {
        handled = pane->keyDownToDelegate(event);
        pane->setKeyHandled(handled);
    } else if (controller) {
        handled = Ask<BOOL>(controller, "keyDownToDelegate:", event, NO);
        static const objc::SEL kSet = Sel("setKeyHandled:");
        objc::Send<void>(controller, kSet, handled);
    }
    if (handled) return handled;
    static const objc::SEL kPerformClick = Sel("performClick:");
    const BOOL result = event->keyCode() == 49 && Answers(controller, kPerformClick) ? YES : NO;
    if (appkit::View* view = ViewOf(controller)) {
        // Handling the key further up may remove this view from its parent, so it is held until
        // that call returns.
        objc::Ref<appkit::View> hold = objc::Ref<appkit::View>::Retain(view);
        if (appkit::View* next = view->superview())
            next->keyDown(event);
        else if (appkit::Window* window = view->window())
            window->keyDown(event);
    }
    return result;
}

// Follows the flag left by keyDown: a key whose press was not handled gets no key up.
BOOL keyUp(Event* event, Object* controller)
{
    if (OXPaneController* pane = Pane(controller)) return pane->keyHanlded() ? pane->keyUpToDelegate(event) : NO;
    static const objc::SEL kHandled = Sel("keyHanlded");
    if (!controller || !objc::Send<BOOL>(controller, kHandled)) return NO;
    return Ask<BOOL>(controller, "keyUpToDelegate:", event, NO);
}

// The controller is asked even when a base menu is given, so its side effects happen either way;
// the base menu then wins over its answer.
Object* menuForEvent(Event* event, Object* controller, Object* baseMenu)
{
    objc::Ref<Object> keep = objc::Ref<Object>::Retain(controller);
    Object* menu = nullptr;
    if (OXPaneController* pane = Pane(controller))
        menu = pane->menuForEventToDelegate(event);
    else
        menu = Ask<Object*>(controller, "menuForEventToDelegate:", event, nullptr);
    // Merging into a base menu comes with the menus; without a base the controller's menu stands.
    return baseMenu ? baseMenu : menu;
}

// The controller is told, but its answer is dropped. The constant NO lets OXNSView go on to the
// View's own becomeFirstResponder, which settles the matter.
BOOL becomeFirstResponder(Object* controller)
{
    if (OXPaneController* pane = Pane(controller))
        pane->becomeFirstResponderToDelegate();
    else if (controller) {
        static const objc::SEL kBecome = Sel("becomeFirstResponderToDelegate");
        objc::Send<BOOL>(controller, kBecome);
    }
    return NO;
}

BOOL resignFirstResponder(Object* controller)
{
    if (OXPaneController* pane = Pane(controller))
        pane->resignFirstResponderToDelegate();
    else if (controller) {
        static const objc::SEL kResign = Sel("resignFirstResponderToDelegate");
        objc::Send<BOOL>(controller, kResign);
    }
    return NO;
}

// A controller that has no say in it, or no controller at all, leaves the view able to take the
// focus.
BOOL acceptsFirstResponder(Object* controller)
{
    static const objc::SEL kAccepts = Sel("acceptsFirstResponder");
    return Answers(controller, kAccepts) ? objc::Send<BOOL>(controller, kAccepts) : YES;
}

// The fallback of 0 is AppKit's mask for no drag operation, so a controller without drag methods
// refuses the drop.
unsigned long draggingEntered(DraggingInfo* info, Object* controller)
{
    if (OXPaneController* pane = Pane(controller)) return pane->draggingEntered(info);
    return Ask<unsigned long>(controller, "draggingEntered:", info, 0ul);
}

void draggingExited(DraggingInfo* info, Object* controller)
{
    if (OXPaneController* pane = Pane(controller)) return pane->draggingExited(info);
    const objc::SEL selector = Sel("draggingExited:");
    if (Answers(controller, selector)) objc::Send<void>(controller, selector, info);
}

unsigned long draggingUpdated(DraggingInfo* info, Object* controller)
{
    if (OXPaneController* pane = Pane(controller)) return pane->draggingUpdated(info);
    return Ask<unsigned long>(controller, "draggingUpdated:", info, 0ul);
}

// Asked by selector for pane controllers too, unlike the neighbouring drag messages; without the
// method there are no periodic updates.
BOOL wantsPeriodicDraggingUpdates(Object* controller)
{
    static const objc::SEL selector = Sel("wantsPeriodicDraggingUpdates");
    return Answers(controller, selector) ? objc::Send<BOOL>(controller, selector) : NO;
}

BOOL prepareForDragOperation(DraggingInfo* info, Object* controller)
{
    if (OXPaneController* pane = Pane(controller)) return pane->prepareForDragOperation(info);
    return Ask<BOOL>(controller, "prepareForDragOperation:", info, NO);
}

BOOL performDragOperation(DraggingInfo* info, Object* controller)
{
    if (OXPaneController* pane = Pane(controller)) return pane->performDragOperation(info);
    return Ask<BOOL>(controller, "performDragOperation:", info, NO);
}

// Goes by selector for every kind of controller, and one without the method is simply not told.
void concludeDragOperation(DraggingInfo* info, Object* controller)
{
    const objc::SEL selector = Sel("concludeDragOperation:");
    if (Answers(controller, selector)) objc::Send<void>(controller, selector, info);
}

void resetCursorRects(Object* controller)
{
    if (OXPaneController* pane = Pane(controller)) return pane->resetCursorRectsToDelegate();
    static const objc::SEL selector = Sel("resetCursorRectsToDelegate");
    if (Answers(controller, selector)) objc::Send<void>(controller, selector);
}

} // namespace OXEventAssistant
