#include "cocoa/textfields/OXNSSecureTextField.h"

#include <vector>

#include "cocoa/controls/OXNSTextField.h"
#include "cocoa/panes/OXEventAssistant.h"
#include "platform/appkit/Window.h"
#include "platform/objc/Send.h"

namespace objc = platform::objc;
namespace appkit = platform::appkit;

objc::Ref<OXNSSecureTextField> OXNSSecureTextField::Make(appkit::Rect frame)
{
    return objc::Ref<OXNSSecureTextField>::Adopt(new OXNSSecureTextField(frame));
}

objc::Object* OXNSSecureTextField::oxController() const
{
    static const objc::SEL kDelegate = objc::SelectorFromString("delegate");
    std::vector<objc::Object*> seen;
    for (objc::Object* o = delegate(); o;) {
        if (IsOXPaneControllerLike(o)) return o;
        for (objc::Object* s : seen)
            if (s == o) return nullptr;
        seen.push_back(o);
        if (!o->respondsToSelector(kDelegate)) return nullptr;
        o = objc::Send<objc::Object*>(o, kDelegate);
    }
    return nullptr;
}

objc::BOOL OXNSSecureTextField::textView_shouldChangeTextInRange_replacementString(Object* textView,
                                                                                  appkit::TextRange range,
                                                                                  objc::String* replacement)
{
    static const objc::SEL kShould = objc::SelectorFromString("textView:shouldChangeTextInRange:replacementString:");
    objc::Object* controller = oxController();
    if (!controller || !controller->respondsToSelector(kShould)) return objc::YES;
    return objc::Send<BOOL>(controller, kShould, textView, range, replacement);
}

void OXNSSecureTextField::textViewDidChangeSelection(Object* notification)
{
    static const objc::SEL kChanged = objc::SelectorFromString("textViewDidChangeSelection:");
    if (objc::Object* d = delegate(); d && d->respondsToSelector(kChanged)) objc::Send<void>(d, kChanged, notification);
}

void OXNSSecureTextField::mouseDown(Event* event)
{
    static const objc::SEL kDown = objc::SelectorFromString("mouseDownToDelegate:");
    if (objc::Object* c = oxController()) (void)objc::Send<BOOL>(c, kDown, event);
    SecureTextField::mouseDown(event);
}

void OXNSSecureTextField::mouseUp(Event* event)
{
    static const objc::SEL kUp = objc::SelectorFromString("mouseUpToDelegate:");
    if (objc::Object* c = oxController()) (void)objc::Send<BOOL>(c, kUp, event);
    SecureTextField::mouseUp(event);
}

void OXNSSecureTextField::scrollWheel(Event* event)
{
    static const objc::SEL kWheel = objc::SelectorFromString("scrollWheelToDelegate:");
    static const objc::SEL kNext = objc::SelectorFromString("scrollWheel:");
    objc::Object* c = oxController();
    if (!c) return;
    if (!objc::Send<BOOL>(c, kWheel, event))
        if (objc::Object* next = nextResponder(); next && next->respondsToSelector(kNext))
            objc::Send<void>(next, kNext, event);
}

void OXNSSecureTextField::keyDown(Event* event)
{
    // The controller's key report and Tab handling. Its bullet-masking path
    // belongs to the controllers that mask by themselves and never runs for
    // the text field's controller; what it leaves is typed into the secret here.
    static const objc::SEL kKey = objc::SelectorFromString("keyDownToDelegate:");
    static const objc::SEL kNext = objc::SelectorFromString("keyDown:");
    objc::Object* c = oxController();
    if (c && objc::Send<BOOL>(c, kKey, event)) return;
    if (TypeKey(event)) return;
    if (objc::Object* next = nextResponder(); next && next->respondsToSelector(kNext))
        objc::Send<void>(next, kNext, event);
}

objc::Object* OXNSSecureTextField::menuForEvent(Event* event)
{
    return OXEventAssistant::menuForEvent(event, oxController(), nullptr);
}

bool OXNSSecureTextField::becomeFirstResponder()
{
    static const objc::SEL kBecome = objc::SelectorFromString("becomeFirstResponderToDelegate");
    if (objc::Object* d = delegate(); d && d->respondsToSelector(kBecome)) (void)objc::Send<BOOL>(d, kBecome);
    const bool became = SecureTextField::becomeFirstResponder();
    if (became) setNeedsDisplay(true);  // the focus ring
    return became;
}

bool OXNSSecureTextField::resignFirstResponder()
{
    // The plain field's loss of focus is reported by its field editor; this
    // field is its own editor, so it reports it here.
    static const objc::SEL kResign = objc::SelectorFromString("resignFirstResponderToDelegate");
    if (objc::Object* d = delegate(); d && d->respondsToSelector(kResign)) (void)objc::Send<BOOL>(d, kResign);
    return SecureTextField::resignFirstResponder();
}

OX_OBJC_DEFINE_CLASS(OXNSSecureTextField, "OXNSSecureTextField");
OX_OBJC_METHOD(OXNSSecureTextField, "oxController", &OXNSSecureTextField::oxController);
OX_OBJC_METHOD(OXNSSecureTextField, "textView:shouldChangeTextInRange:replacementString:",
               &OXNSSecureTextField::textView_shouldChangeTextInRange_replacementString);
OX_OBJC_METHOD(OXNSSecureTextField, "textViewDidChangeSelection:", &OXNSSecureTextField::textViewDidChangeSelection);
OX_OBJC_METHOD(OXNSSecureTextField, "menuForEvent:", &OXNSSecureTextField::menuForEvent);
OX_OBJC_METHOD(OXNSSecureTextField, "needsPanelToBecomeKey", &OXNSSecureTextField::needsPanelToBecomeKey);
