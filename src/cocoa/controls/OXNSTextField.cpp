/*
 * Routes a text field's mouse, wheel, key, menu and editing events to the pane or window
 * controller found along its delegate chain. The handlers of these events look the controller up
 * again through oxController, so a changed delegate counts from the next event on. Mouse events go
 * on to the base class whatever the controller answers, while wheel and key events reach the next
 * responder only when it answers NO. Selection and focus changes skip the walk and go straight to
 * the delegate. The shared functions keep nothing between calls but selectors looked up once.
 */
#include "cocoa/controls/OXNSTextField.h"

#include <vector>

#include "cocoa/panes/OXPaneController.h"
#include "cocoa/windows/OXWindowController.h"
#include "platform/appkit/Window.h"
#include "platform/objc/Send.h"

namespace objc = platform::objc;
namespace appkit = platform::appkit;

// Subclasses of either controller pass too; a null object fails both casts and gives false.
bool IsOXPaneControllerLike(objc::Object* object)
{
    return dynamic_cast<OXPaneController*>(object) || dynamic_cast<OXWindowController*>(object);
}

namespace text_field_forwarding {

objc::Object* FindController(objc::Object* delegate)
{
    static const objc::SEL kDelegate = objc::SelectorFromString("delegate");
    // The walk remembers where it has been: a chain that comes round stops.
    std::vector<objc::Object*> seen;
    // With a chain A, B, A the walk stores A and B, meets A again and returns nil; without the
    // list it would never end.
    for (objc::Object* o = delegate; o;) {
        if (IsOXPaneControllerLike(o)) return o;
        for (objc::Object* s : seen)
            if (s == o) return nullptr;
        seen.push_back(o);
        // Objects of other kinds may stand in the chain, so each is asked before the send; one
        // without a delegate method ends the walk.
        if (!o->respondsToSelector(kDelegate)) return nullptr;
        o = objc::Send<objc::Object*>(o, kDelegate);
    }
    return nullptr;
}

objc::BOOL ShouldChange(objc::Object* controller, objc::Object* textView, appkit::TextRange range,
                        objc::String* replacement)
{
    static const objc::SEL kShould = objc::SelectorFromString("textView:shouldChangeTextInRange:replacementString:");
    // YES lets the edit through, so a field without a controller stays editable.
    if (!controller || !controller->respondsToSelector(kShould)) return objc::YES;
    return objc::Send<objc::BOOL>(controller, kShould, textView, range, replacement);
}

void SelectionChanged(objc::Object* delegate, objc::Object* notification)
{
    static const objc::SEL kChanged = objc::SelectorFromString("textViewDidChangeSelection:");
    if (delegate && delegate->respondsToSelector(kChanged)) objc::Send<void>(delegate, kChanged, notification);
}

void Report(objc::Object* controller, const char* selector, appkit::Event* event)
{
    // The answer is dropped, so the controller cannot stop the mouse handling that follows. Unlike
    // in PassOn there is no respondsToSelector test: the selector must be one the controller
    // answers.
    if (controller) (void)objc::Send<objc::BOOL>(controller, objc::SelectorFromString(selector), event);
}

void Wheel(objc::Object* controller, objc::Object* next, appkit::Event* event)
{
    static const objc::SEL kWheel = objc::SelectorFromString("scrollWheelToDelegate:");
    // Without a controller the wheel event ends here and does not reach `next`.
    if (!controller) return;
    if (!objc::Send<objc::BOOL>(controller, kWheel, event)) PassOn(next, "scrollWheel:", event);
}

void PassOn(objc::Object* next, const char* selector, appkit::Event* event)
{
    const objc::SEL sel = objc::SelectorFromString(selector);
    if (next && next->respondsToSelector(sel)) objc::Send<void>(next, sel, event);
}

void FocusReport(objc::Object* delegate, const char* selector)
{
    const objc::SEL sel = objc::SelectorFromString(selector);
    if (delegate && delegate->respondsToSelector(sel)) (void)objc::Send<objc::BOOL>(delegate, sel);
}

} // namespace text_field_forwarding

namespace fwd = text_field_forwarding;

objc::Ref<OXNSTextField> OXNSTextField::Make(appkit::Rect frame)
{
    return objc::Ref<OXNSTextField>::Adopt(new OXNSTextField(frame));
}

objc::Object* OXNSTextField::oxController() const { return fwd::FindController(delegate()); }

objc::BOOL OXNSTextField::textView_shouldChangeTextInRange_replacementString(Object* textView, appkit::TextRange range,
                                                                            objc::String* replacement)
{
    return fwd::ShouldChange(oxController(), textView, range, replacement);
}

void OXNSTextField::textViewDidChangeSelection(Object* notification) { fwd::SelectionChanged(delegate(), notification); }

void OXNSTextField::mouseDown(Event* event)
{
    fwd::Report(oxController(), "mouseDownToDelegate:", event);
    // The report comes first because AppKit controls may track the mouse inside mouseDown until
    // the button is released; a later report could come after the click is over.
    TextField::mouseDown(event);
}

void OXNSTextField::mouseUp(Event* event)
{
    fwd::Report(oxController(), "mouseUpToDelegate:", event);
    TextField::mouseUp(event);
}

void OXNSTextField::scrollWheel(Event* event) { fwd::Wheel(oxController(), nextResponder(), event); }

void OXNSTextField::keyDown(Event* event)
{
    static const objc::SEL kKey = objc::SelectorFromString("keyDownToDelegate:");
    objc::Object* c = oxController();
    if (!c) return;  // dropped, not passed on
    if (!objc::Send<BOOL>(c, kKey, event)) fwd::PassOn(nextResponder(), "keyDown:", event);
}

objc::Object* OXNSTextField::menuForEvent(Event* event)
{
    return OXEventAssistant::menuForEvent(event, oxController(), nullptr);
}

bool OXNSTextField::becomeFirstResponder()
{
    // The delegate is told before the base class tries to take the focus, so it hears of the
    // attempt even when the base refuses and this returns false.
    fwd::FocusReport(delegate(), "becomeFirstResponderToDelegate");
    const bool became = TextField::becomeFirstResponder();
    if (became) setNeedsDisplay(true);  // the focus ring
    return became;
}

OX_OBJC_DEFINE_CLASS(OXNSTextField, "OXNSTextField");
OX_OBJC_METHOD(OXNSTextField, "oxController", &OXNSTextField::oxController);
OX_OBJC_METHOD(OXNSTextField, "textView:shouldChangeTextInRange:replacementString:",
               &OXNSTextField::textView_shouldChangeTextInRange_replacementString);
OX_OBJC_METHOD(OXNSTextField, "textViewDidChangeSelection:", &OXNSTextField::textViewDidChangeSelection);
OX_OBJC_METHOD(OXNSTextField, "menuForEvent:", &OXNSTextField::menuForEvent);
OX_OBJC_METHOD(OXNSTextField, "needsPanelToBecomeKey", &OXNSTextField::needsPanelToBecomeKey);
