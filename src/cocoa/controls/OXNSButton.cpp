#include "cocoa/controls/OXNSButton.h"

#include <cstring>

#include "cocoa/panes/OXPaneController.h"
#include "platform/objc/Send.h"

namespace objc = platform::objc;

objc::Ref<OXNSButton> OXNSButton::Make(platform::appkit::Rect frame)
{
    return objc::Ref<OXNSButton>::Adopt(new OXNSButton(frame));
}

void OXNSButton::keyDown(Event* event)
{
    objc::Ref<Object> keep = mDelegate;
    if (!OXEventAssistant::keyDown(event, keep.get())) return Button::keyDown(event);
    // The assistant answers YES for a space bar the pane left alone (the
    // click key of a view whose controller answers performClick:), which
    // keeps the key from the button; the button clicks, as it would alone.
    auto* controller = dynamic_cast<OXPaneController*>(keep.get());
    const bool space = event && (event->keyCode() == 49 || std::strcmp(event->characters(), " ") == 0);
    if (space && controller && !controller->keyHanlded() && isEnabled()) performClick(this);
}

void OXNSButton::drawRect(platform::appkit::Rect dirty)
{
    Button::drawRect(dirty);
    static const objc::SEL kDraw = objc::SelectorFromString("drawRectToDelegate:");
    objc::Ref<Object> keep = mDelegate;
    if (keep && keep->respondsToSelector(kDraw)) objc::Send<void>(keep.get(), kDraw, dirty);
}

OX_OBJC_DEFINE_CLASS(OXNSButton, "OXNSButton");
OX_CONTROL_VIEW_METHODS(OXNSButton);
OX_OBJC_METHOD(OXNSButton, "drawRect:", &OXNSButton::drawRect);
