// Windows that always draw as the key window: the off-screen windows whose
// frames the System module's window pictures are taken from.
#pragma once

#include "platform/appkit/Panel.h"
#include "platform/appkit/Window.h"

class OXActiveWindow final : public platform::appkit::Window {
    OX_OBJC_CLASS(OXActiveWindow, platform::appkit::Window)
public:
    // "initWithContentRect:styleMask:backing:defer:", one reference for the caller.
    static platform::objc::Ref<OXActiveWindow> Make(platform::appkit::Rect content, unsigned long style)
    {
        return platform::objc::Ref<OXActiveWindow>::Adopt(new OXActiveWindow(content, style));
    }
    bool isKeyWindow() const override { return true; }

private:
    OXActiveWindow(platform::appkit::Rect content, unsigned long style) : Window(content, style) {}
};

class OXActivePanel final : public platform::appkit::Panel {
    OX_OBJC_CLASS(OXActivePanel, platform::appkit::Panel)
public:
    static platform::objc::Ref<OXActivePanel> Make(platform::appkit::Rect content, unsigned long style)
    {
        return platform::objc::Ref<OXActivePanel>::Adopt(new OXActivePanel(content, style));
    }
    bool isKeyWindow() const override { return true; }

private:
    OXActivePanel(platform::appkit::Rect content, unsigned long style) : Panel(content, style) {}
};
