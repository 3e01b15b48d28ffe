#include "cocoa/textfields/OXNSSecureTextField.h"

#include "cocoa/controls/OXNSTextField.h"
#include "cocoa/panes/OXEventAssistant.h"
#include "platform/appkit/Window.h"
#include "platform/objc/Send.h"

namespace objc = platform::objc;
namespace appkit = platform::appkit;
namespace fwd = text_field_forwarding;

objc::Ref<OXNSSecureTextField> OXNSSecureTextField::Make(appkit::Rect frame)
{
    return objc::Ref<OXNSSecureTextField>::Adopt(new OXNSSecureTextField(frame));
}

objc::Object* OXNSSecureTextField::oxController() const { return fwd::FindController(delegate()); }

objc::BOOL OXNSSecureTextField::textView_shouldChangeTextInRange_replacementString(Object* textView,
                                                                                  appkit::TextRange range,
                                                                                  objc::String* replacement)
{
    return fwd::ShouldChange(oxController(), textView, range, replacement);
}

void OXNSSecureTextField::textViewDidChangeSelection(Object* notification)
{
    fwd::SelectionChanged(delegate(), notification);
}

void OXNSSecureTextField::mouseDown(Event* event)
{
    fwd::Report(oxController(), "mouseDownToDelegate:", event);
    SecureTextField::mouseDown(event);
}

void OXNSSecureTextField::mouseUp(Event* event)
{
    fwd::Report(oxController(), "mouseUpToDelegate:", event);
    SecureTextField::mouseUp(event);
}

void OXNSSecureTextField::scrollWheel(Event* event) { fwd::Wheel(oxController(), nextResponder(), event); }

void OXNSSecureTextField::keyDown(Event* event)
{
    // The controller's key report and Tab handling. Its bullet-masking path
    // belongs to the controllers that mask by themselves and never runs for
    // the text field's controller; what it leaves is typed into the secret here.
    static const objc::SEL kKey = objc::SelectorFromString("keyDownToDelegate:");
    objc::Object* c = oxController();
    if (c && objc::Send<BOOL>(c, kKey, event)) return;
    if (TypeKey(event)) return;
    fwd::PassOn(nextResponder(), "keyDown:", event);
}

objc::Object* OXNSSecureTextField::menuForEvent(Event* event)
{
    return OXEventAssistant::menuForEvent(event, oxController(), nullptr);
}

bool OXNSSecureTextField::becomeFirstResponder()
{
    fwd::FocusReport(delegate(), "becomeFirstResponderToDelegate");
    const bool became = SecureTextField::becomeFirstResponder();
    if (became) setNeedsDisplay(true);  // the focus ring
    return became;
}

bool OXNSSecureTextField::resignFirstResponder()
{
    // The plain field's loss of focus is reported by its field editor; this
    // field is its own editor, so it reports it here.
    fwd::FocusReport(delegate(), "resignFirstResponderToDelegate");
    return SecureTextField::resignFirstResponder();
}

OX_OBJC_DEFINE_CLASS(OXNSSecureTextField, "OXNSSecureTextField");
OX_OBJC_METHOD(OXNSSecureTextField, "oxController", &OXNSSecureTextField::oxController);
OX_OBJC_METHOD(OXNSSecureTextField, "textView:shouldChangeTextInRange:replacementString:",
               &OXNSSecureTextField::textView_shouldChangeTextInRange_replacementString);
OX_OBJC_METHOD(OXNSSecureTextField, "textViewDidChangeSelection:", &OXNSSecureTextField::textViewDidChangeSelection);
OX_OBJC_METHOD(OXNSSecureTextField, "menuForEvent:", &OXNSSecureTextField::menuForEvent);
OX_OBJC_METHOD(OXNSSecureTextField, "needsPanelToBecomeKey", &OXNSSecureTextField::needsPanelToBecomeKey);
