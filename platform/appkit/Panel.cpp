/*
 * Creates panels, keeps the window level in step with the floating flag, and registers the
 * accessors under their Objective-C selectors, so that messages sent by selector reach the same
 * C++ methods.
 */
#include "platform/appkit/Panel.h"

namespace platform::appkit {

objc::Ref<Panel> Panel::MakeWithContentRect(Rect contentRect, unsigned long style)
{
    return objc::Ref<Panel>::Adopt(new Panel(contentRect, style));
}

void Panel::setFloatingPanel(bool floating)
{
    floating_ = floating;
    // The level is set even when the flag did not change, so one chosen earlier through setLevel
    // is replaced.
    setLevel(floating ? kFloatingWindowLevel : kNormalWindowLevel);
}

OX_OBJC_DEFINE_CLASS(Panel, "NSPanel");
OX_OBJC_METHOD(Panel, "isFloatingPanel", &Panel::isFloatingPanel);
OX_OBJC_METHOD(Panel, "setFloatingPanel:", &Panel::setFloatingPanel);
OX_OBJC_METHOD(Panel, "becomesKeyOnlyIfNeeded", &Panel::becomesKeyOnlyIfNeeded);
OX_OBJC_METHOD(Panel, "setBecomesKeyOnlyIfNeeded:", &Panel::setBecomesKeyOnlyIfNeeded);
OX_OBJC_METHOD(Panel, "worksWhenModal", &Panel::worksWhenModal);
OX_OBJC_METHOD(Panel, "setWorksWhenModal:", &Panel::setWorksWhenModal);

} // namespace platform::appkit
