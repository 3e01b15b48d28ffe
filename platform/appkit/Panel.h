// Panels ("NSPanel"): windows for auxiliary and floating use. A floating
// panel sits at the floating level; a panel can be kept from becoming key
// unless a view in it needs the keyboard.
#pragma once

#include "platform/appkit/Window.h"

namespace platform::appkit {

class Panel : public Window {
    OX_OBJC_CLASS(Panel, Window)
public:
    // "initWithContentRect:styleMask:backing:defer:": ordered out, one
    // reference for the caller.
    static objc::Ref<Panel> MakeWithContentRect(Rect contentRect, unsigned long style);

    bool isFloatingPanel() const { return floating_; }
    // Floating panels go to the floating level, others to the normal one.
    void setFloatingPanel(bool floating);
    bool becomesKeyOnlyIfNeeded() const { return keyOnlyIfNeeded_; }
    void setBecomesKeyOnlyIfNeeded(bool flag) { keyOnlyIfNeeded_ = flag; }
    bool worksWhenModal() const { return worksWhenModal_; }
    void setWorksWhenModal(bool flag) { worksWhenModal_ = flag; }
    bool canBecomeMainWindow() const override { return false; }

protected:
    Panel(Rect contentRect, unsigned long style) : Window(contentRect, style) {}
    ~Panel() override = default;

private:
    bool floating_ = false;
    bool keyOnlyIfNeeded_ = false;
    bool worksWhenModal_ = false;
};

} // namespace platform::appkit
