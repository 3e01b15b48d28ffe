#include "cocoa/controls/OXNSTextField.h"

#include <vector>

#include "cocoa/panes/OXPaneController.h"
#include "cocoa/windows/OXWindowController.h"
#include "platform/appkit/Window.h"
#include "platform/objc/Send.h"

namespace objc = platform::objc;
namespace appkit = platform::appkit;

bool IsOXPaneControllerLike(objc::Object* object)
{
    return dynamic_cast<OXPaneController*>(object) || dynamic_cast<OXWindowController*>(object);
}

objc::Ref<OXNSTextField> OXNSTextField::Make(appkit::Rect frame)
{
    return objc::Ref<OXNSTextField>::Adopt(new OXNSTextField(frame));
}

objc::Object* OXNSTextField::oxController() const
{
    static const objc::SEL kDelegate = objc::SelectorFromString("delegate");
    // The walk remembers where it has been: a chain that comes round stops.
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

objc::BOOL OXNSTextField::textView_shouldChangeTextInRange_replacementString(Object* textView, appkit::TextRange range,
                                                                            objc::String* replacement)
{
    static const objc::SEL kShould = objc::SelectorFromString("textView:shouldChangeTextInRange:replacementString:");
    objc::Object* controller = oxController();
    if (!controller || !controller->respondsToSelector(kShould)) return objc::YES;
    return objc::Send<BOOL>(controller, kShould, textView, range, replacement);
}

void OXNSTextField::textViewDidChangeSelection(Object* notification)
{
    static const objc::SEL kChanged = objc::SelectorFromString("textViewDidChangeSelection:");
    if (objc::Object* d = delegate(); d && d->respondsToSelector(kChanged)) objc::Send<void>(d, kChanged, notification);
}

void OXNSTextField::mouseDown(Event* event)
{
    static const objc::SEL kDown = objc::SelectorFromString("mouseDownToDelegate:");
    if (objc::Object* c = oxController()) (void)objc::Send<BOOL>(c, kDown, event);
    TextField::mouseDown(event);
}

void OXNSTextField::mouseUp(Event* event)
{
    static const objc::SEL kUp = objc::SelectorFromString("mouseUpToDelegate:");
    if (objc::Object* c = oxController()) (void)objc::Send<BOOL>(c, kUp, event);
    TextField::mouseUp(event);
}

void OXNSTextField::scrollWheel(Event* event)
{
    static const objc::SEL kWheel = objc::SelectorFromString("scrollWheelToDelegate:");
    objc::Object* c = oxController();
    if (!c) return;
    static const objc::SEL kNext = objc::SelectorFromString("scrollWheel:");
    if (!objc::Send<BOOL>(c, kWheel, event))
        if (objc::Object* next = nextResponder(); next && next->respondsToSelector(kNext))
            objc::Send<void>(next, kNext, event);
}

void OXNSTextField::keyDown(Event* event)
{
    static const objc::SEL kKey = objc::SelectorFromString("keyDownToDelegate:");
    objc::Object* c = oxController();
    if (!c) return;  // dropped, not passed on
    static const objc::SEL kNext = objc::SelectorFromString("keyDown:");
    if (!objc::Send<BOOL>(c, kKey, event))
        if (objc::Object* next = nextResponder(); next && next->respondsToSelector(kNext))
            objc::Send<void>(next, kNext, event);
}

objc::Object* OXNSTextField::menuForEvent(Event* event)
{
    return OXEventAssistant::menuForEvent(event, oxController(), nullptr);
}

bool OXNSTextField::becomeFirstResponder()
{
    static const objc::SEL kBecome = objc::SelectorFromString("becomeFirstResponderToDelegate");
    if (objc::Object* d = delegate(); d && d->respondsToSelector(kBecome)) (void)objc::Send<BOOL>(d, kBecome);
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
