// Tooltip windows ("OXTooltipWindow"): borderless windows of the window
// server at the popup level with one line of text on a pale ground,
// measured and drawn with Pango (AlertPanel.h); override-redirect under
// X11. Frames are global, top left, y down.
#pragma once

#include <string>

#include "platform/appkit/Geometry.h"
#include "platform/appkit/Timer.h"
#include "platform/appkit/WindowServer.h"
#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"
#include "platform/quartz/Color.h"

namespace platform::appkit {

class TooltipWindow final : public objc::Object {
    OX_OBJC_CLASS(TooltipWindow, objc::Object)
public:
    // A new window with a zero frame and no text (one reference); the first
    // one made sets the default duration to 5 seconds.
    static objc::Ref<TooltipWindow> Make();

    void setTooltip(const std::string& text);
    const std::string& tooltip() const { return text_; }
    std::string description() const { return text_; }

    void setFrame(Rect frame, bool display);
    Rect frame() const { return frame_; }
    void orderFront();
    void orderOut();
    // Shows the window, and closes it after the seconds (a pending close is
    // replaced).
    void orderFrontWithDuration(double seconds);
    // Orders out; a window released when closed gives up its own reference.
    void close();
    void setReleasedWhenClosed(bool released) { releasedWhenClosed_ = released; }
    bool isVisible() const { return visible_; }
    ServerWindowId ServerWindow() const { return window_; }

    static void setDefaultBackgroundColor(const platform::quartz::Color& color);
    static platform::quartz::Color defaultBackgroundColor();
    static void setDefaultDuration(double seconds);
    static double defaultDuration();
    // The text's size with 4 added to its width; zero for no text.
    static Size suggestedSizeForTooltip(const std::string& text);
    // A window with the text and frame; with display it shows for the
    // default duration and closes and releases itself (the answer holds no
    // reference then); without, the caller gets it autoreleased.
    static TooltipWindow* tipWithString(const std::string& text, Rect frame, bool display);

protected:
    ~TooltipWindow() override;

private:
    TooltipWindow();
    void Draw();
    std::string text_;
    Rect frame_;
    ServerWindowId window_ = kNoServerWindow;
    objc::Ref<Timer> closeTimer_;
    bool visible_ = false;
    bool releasedWhenClosed_ = false;
};

} // namespace platform::appkit
