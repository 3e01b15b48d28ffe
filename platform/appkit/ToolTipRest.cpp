#include "platform/appkit/ToolTipRest.h"

#include "platform/appkit/RunLoop.h"
#include "platform/appkit/Timer.h"
#include "platform/appkit/Toolbar.h"
#include "platform/appkit/TooltipWindow.h"
#include "platform/appkit/View.h"
#include "platform/appkit/Window.h"
#include "platform/objc/Registration.h"

namespace platform::appkit {

namespace {

// The receiver of the rest timer.
class ToolTipRestTarget final : public objc::Object {
    OX_OBJC_CLASS(ToolTipRestTarget, objc::Object)
public:
    void restElapsed(objc::Object* timer);
};

OX_OBJC_DEFINE_CLASS(ToolTipRestTarget, "OXToolTipRestTarget");
OX_OBJC_METHOD(ToolTipRestTarget, "restElapsed:", &ToolTipRestTarget::restElapsed);

// One rest at a time: the window and view under the mouse (the view held),
// where the mouse is, the timer and the tip shown.
struct Rest {
    Window* window = nullptr;
    objc::Ref<View> view;
    Point mouse{0, 0};
    objc::Ref<Timer> timer;
    objc::Ref<TooltipWindow> tip;
};

Rest& State()
{
    static Rest* rest = new Rest;  // never destroyed: nothing to tear down at exit
    return *rest;
}

// The deepest view under the point with a tool tip, nil when none.
View* ViewWithToolTipAt(Window* window, Point p)
{
    // Over the toolbar's strip the tip is the item's under the mouse.
    if (Toolbar* toolbar = window ? window->toolbar() : nullptr; toolbar && toolbar->isVisible()) {
        View* strip = toolbar->StripView();
        if (p.y >= strip->frame().MinY()) {
            ToolbarItem* item = toolbar->ItemAt(toolbar->ItemIndexAt(strip->convertPointFromView(p, nullptr)));
            strip->setToolTip(item ? item->toolTip() : "");
            return item && *item->toolTip() ? strip : nullptr;
        }
    }
    View* content = window ? window->contentView() : nullptr;
    for (View* v = content ? content->hitTest(p) : nullptr; v; v = v->superview())
        if (!v->toolTip().empty()) return v;
    return nullptr;
}

// Below and a little right of the mouse, in screen coordinates (y down).
Point TipOrigin(Window* window, Point mouse)
{
    const Point origin = window->contentOriginOnScreen();
    // The base space spans the window's whole area (a toolbar's strip included).
    const double height = window->contentSize().height;
    return {origin.x + mouse.x + 2, origin.y + (height - mouse.y) + 18};
}

void ToolTipRestTarget::restElapsed(objc::Object*)
{
    Rest& rest = State();
    rest.timer = nullptr;
    if (!rest.window || !rest.window->isVisible() || !rest.view || rest.view->window() != rest.window) return;
    if (ViewWithToolTipAt(rest.window, rest.mouse) != rest.view.get()) return;
    rest.tip = TooltipWindow::Make();
    const std::string& text = rest.view->toolTip();
    rest.tip->setTooltip(text);
    rest.tip->setFrame({TipOrigin(rest.window, rest.mouse), TooltipWindow::suggestedSizeForTooltip(text)}, true);
    rest.tip->orderFront();
}

} // namespace

void NoteMouseForToolTips(Window* window, Point mouseInWindow)
{
    Rest& rest = State();
    View* under = ViewWithToolTipAt(window, mouseInWindow);
    if (under && under == rest.view.get() && window == rest.window) {
        rest.mouse = mouseInWindow;
        return;
    }
    HideToolTip();
    if (!under) return;
    rest.window = window;
    rest.view = objc::Ref<View>::Retain(under);
    rest.mouse = mouseInWindow;
    static ToolTipRestTarget* target = objc::MakeRef<ToolTipRestTarget>().leak();
    static const objc::SEL kElapsed = objc::SelectorFromString("restElapsed:");
    rest.timer = objc::Ref<Timer>::Retain(
        Timer::scheduledTimerWithTimeInterval(kToolTipRestDelay, target, kElapsed, nullptr, false));
}

void HideToolTip()
{
    Rest& rest = State();
    if (rest.timer) rest.timer->invalidate();
    rest.timer = nullptr;
    rest.view = nullptr;
    rest.window = nullptr;
    if (rest.tip) rest.tip->orderOut();
    rest.tip = nullptr;  // its window goes with it
}

void ForgetToolTipsOf(Window* window)
{
    if (window && State().window == window) HideToolTip();
}

TooltipWindow* ShownToolTip()
{
    const Rest& rest = State();
    return rest.tip && rest.tip->isVisible() ? rest.tip.get() : nullptr;
}

} // namespace platform::appkit
