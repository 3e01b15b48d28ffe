// Window and panel classes that give plug-in panes (views of plug-in
// controls that must see clicks before AppKit's own dispatch) the first
// look at mouse-downs, and forward the basic mouse and key events to the
// window's delegate. The panel can carry a small close button for a
// heads-up-display look and never becomes the key window. Nothing in the
// system makes them; they are here for plug-ins that do.
#pragma once

#include <vector>

#include "platform/appkit/Panel.h"
#include "platform/appkit/Window.h"

// The routing both classes share; Base is Window or Panel.
template <class Base>
class PluginPaneWindow : public Base {
public:
    using Event = platform::appkit::Event;
    using Object = platform::objc::Object;

    void addPluginPane(Object* controller);
    void removePluginPane(Object* controller);
    // The controllers of the plug-in panes under the event, outermost first.
    std::vector<platform::objc::Ref<Object>> pluginPanesForEvent(Event* event);
    size_t PluginPaneCount() const { return mPluginPanes.size(); }

    void mouseDown(Event* event) override;
    void mouseUp(Event* event) override;
    void mouseMoved(Event* event) override;
    void sendEvent(Event* event) override;

protected:
    using Base::Base;
    // The location handed to a plug-in pane's HandleClick; true for the window's flip.
    virtual bool FlipsAgainstContent() const = 0;
    std::vector<platform::objc::Ref<Object>> mPluginPanes;
};

class OXNSWindow final : public PluginPaneWindow<platform::appkit::Window> {
    OX_OBJC_CLASS(OXNSWindow, platform::appkit::Window)
public:
    // "initWithContentRect:styleMask:backing:defer:screen:", one reference for the caller.
    static platform::objc::Ref<OXNSWindow> Make(platform::appkit::Rect content, unsigned long style);
    // To the delegate's keyDownToDelegate:; on to the window when it answers NO.
    void keyDown(Event* event) override;

private:
    OXNSWindow(platform::appkit::Rect content, unsigned long style) : PluginPaneWindow(content, style) {}
    bool FlipsAgainstContent() const override { return true; }
};

class OXNSPanel final : public PluginPaneWindow<platform::appkit::Panel> {
    OX_OBJC_CLASS(OXNSPanel, platform::appkit::Panel)
public:
    // "initWithContentRect:styleMask:backing:defer:"; observes its own resizes.
    static platform::objc::Ref<OXNSPanel> Make(platform::appkit::Rect content, unsigned long style);
    // To the delegate's keyDownToDelegate:, never further.
    void keyDown(Event* event) override;
    bool canBecomeKeyWindow() const override { return false; }
    void awakeFromNib() { addCloseWidget(); }
    // A 13-by-13 close button at the top left of the content that orders the panel out.
    void addCloseWidget();
    void setFrame_display_animate(platform::appkit::Rect frame, bool display, bool animate);
    void windowDidResize(Object* notification);
    void setTitle(const char* title);
    // How often a frame change redrew the panel at once.
    int ForcedDisplays() const { return mForcedDisplays; }

private:
    OXNSPanel(platform::appkit::Rect content, unsigned long style) : PluginPaneWindow(content, style) {}
    ~OXNSPanel() override;
    bool FlipsAgainstContent() const override { return false; }
    bool mForceDisplay = false;
    int mForcedDisplays = 0;
};
