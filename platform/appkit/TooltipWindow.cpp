/*
 * Shows a piece of text in a popup window of the window server and can take it down again after a
 * delay. Text and frame changes repaint the window's backing with cairo, but the result is
 * presented only while the tip is visible. The timed path runs from tipWithString through
 * orderFrontWithDuration to a one-shot timer that sends "close", which hides the tip and may drop
 * its reference. Background colour and default duration are shared by the tips.
 */
#include "platform/appkit/TooltipWindow.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/appkit/AlertPanel.h"
#include "platform/objc/Selector.h"

namespace platform::appkit {
namespace {

struct ClassState {
    std::optional<platform::quartz::Color> background;
    double duration = 0;
    // Also set by setDefaultDuration, so a duration chosen before the first window is not
    // overwritten by the constructor's 5 seconds.
    bool firstWindowMade = false;
};

ClassState& State()
{
    static ClassState state;
    return state;
}

} // namespace

TooltipWindow::TooltipWindow()
{
    ServerWindowDescription d;
    d.frame = {{0, 0}, {1, 1}};
    d.kind = ServerWindowKind::Popup;
    d.level = kPopupLevel;
    d.titled = false;
    d.closable = false;
    window_ = TheWindowServer().CreateWindow(d);
    if (!State().firstWindowMade) setDefaultDuration(5.0);
}

TooltipWindow::~TooltipWindow()
{
    if (closeTimer_) closeTimer_->invalidate();
    TheWindowServer().DestroyWindow(window_);
}

objc::Ref<TooltipWindow> TooltipWindow::Make() { return objc::Ref<TooltipWindow>::Adopt(new TooltipWindow); }

void TooltipWindow::setTooltip(const std::string& text)
{
    text_ = text;
    Draw();
}

void TooltipWindow::Draw()
{
    WindowServer& server = TheWindowServer();
    if (!server.Exists(window_)) return;
    cairo_t* cr = cairo_create(server.Backing(window_));
    const platform::quartz::Color bg = defaultBackgroundColor();
    cairo_set_source_rgba(cr, bg.red, bg.green, bg.blue, bg.alpha);
    cairo_paint(cr);
    if (!text_.empty()) DrawTooltip(text_, frame_.size, cr);
    cairo_destroy(cr);
    // A hidden tip is painted but not presented; orderFront draws again.
    if (visible_) server.Present(window_, {{0, 0}, frame_.size});
}

void TooltipWindow::setFrame(Rect frame, bool display)
{
    frame_ = frame;
    // A window has at least one pixel; a zero size shows nothing.
    Rect server = frame;
    // The server gets whole pixels, so a width of 120.3 becomes 121, while frame_ keeps the size
    // as given.
    server.size.width = std::clamp(std::ceil(frame.size.width), 1.0, double(kMaxWindowSide));
    server.size.height = std::clamp(std::ceil(frame.size.height), 1.0, double(kMaxWindowSide));
    TheWindowServer().SetFrame(window_, server);
    if (display) Draw();
}

void TooltipWindow::orderFront()
{
    // Must be set before Draw, which presents nothing while it is false.
    visible_ = true;
    TheWindowServer().OrderFront(window_);
    Draw();
}

void TooltipWindow::orderOut()
{
    // A hidden tip has no close pending; the timer lets go of the window.
    if (closeTimer_) std::exchange(closeTimer_, {})->invalidate();
    visible_ = false;
    TheWindowServer().OrderOut(window_);
}

void TooltipWindow::orderFrontWithDuration(double seconds)
{
    orderFront();
    // Without this an earlier timer would close the tip before the new duration is over.
    if (closeTimer_) closeTimer_->invalidate();
    closeTimer_ = objc::Ref<Timer>::Retain(Timer::scheduledTimerWithTimeInterval(
        seconds, this, objc::SelectorFromString("close"), nullptr, false));
}

void TooltipWindow::close()
{
    // Holds the window through the call: invalidating the timer or the release below may give up
    // the last other reference.
    objc::Ref<TooltipWindow> self = objc::Ref<TooltipWindow>::Retain(this);
    orderOut();
    // Clearing the flag as it is read keeps a second close from releasing again.
    if (std::exchange(releasedWhenClosed_, false)) release();
}

// Open tips are not redrawn; they pick the colour up at their next Draw.
void TooltipWindow::setDefaultBackgroundColor(const platform::quartz::Color& color) { State().background = color; }

platform::quartz::Color TooltipWindow::defaultBackgroundColor()
{
    if (!State().background) State().background = platform::quartz::Color{1.0, 0.96, 0.76, 1.0};
    return *State().background;
}

void TooltipWindow::setDefaultDuration(double seconds)
{
    // Rounded to single precision, so 0.1 reads back as about 0.1000000015.
    State().duration = float(seconds);
    State().firstWindowMade = true;
}

double TooltipWindow::defaultDuration() { return State().duration; }

Size TooltipWindow::suggestedSizeForTooltip(const std::string& text) { return TooltipSize(text); }

TooltipWindow* TooltipWindow::tipWithString(const std::string& text, Rect frame, bool display)
{
    TooltipWindow* window = new TooltipWindow;
    window->setTooltip(text);
    // With display, the reference from new is the one close gives up.
    window->setReleasedWhenClosed(display);
    window->setFrame(frame, true);
    if (display) {
        window->orderFrontWithDuration(defaultDuration());
        return window;
    }
    window->autorelease();
    return window;
}

OX_OBJC_DEFINE_CLASS(TooltipWindow, "OXTooltipWindow");
OX_OBJC_METHOD(TooltipWindow, "orderFrontWithDuration:", &TooltipWindow::orderFrontWithDuration);
OX_OBJC_METHOD(TooltipWindow, "close", &TooltipWindow::close);
OX_OBJC_METHOD(TooltipWindow, "isVisible", &TooltipWindow::isVisible);
OX_OBJC_METHOD(TooltipWindow, "setReleasedWhenClosed:", &TooltipWindow::setReleasedWhenClosed);
OX_OBJC_CLASS_METHOD(TooltipWindow, "setDefaultDuration:", &TooltipWindow::setDefaultDuration);
OX_OBJC_CLASS_METHOD(TooltipWindow, "defaultDuration", &TooltipWindow::defaultDuration);

} // namespace platform::appkit
