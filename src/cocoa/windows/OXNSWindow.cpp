/*
 * Gives plug-in panes the first look at mouse presses and passes basic mouse and key events to the
 * window's delegate by selector. sendEvent finds the panes under the event by hit test, offers a
 * left press to their controllers one after another, and leaves to the base class what none of
 * them took. The result of a press is stored in the controller and decides whether it also gets
 * the release. The panel adds a close button and redraws itself during frame changes made through
 * its own method.
 */
#include "cocoa/windows/OXNSWindow.h"

#include <algorithm>
#include <cmath>

#include "cocoa/panes/CocoaConversions.h"
#include "cocoa/panes/OXPaneController.h"
#include "platform/appkit/View.h"
#include "platform/objc/NotificationCenter.h"
#include "platform/objc/Send.h"
#include "windows/panes/SubPane.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;
using objc::BOOL;

namespace {

objc::SEL Sel(const char* name) { return objc::SelectorFromString(name); }

// Sends the event to the delegate's method when it has one; answers whether it did.
bool ToDelegate(appkit::Window* window, const char* selector, appkit::Event* event, BOOL* answer = nullptr)
{
    objc::Object* delegate = window->delegate();
    const objc::SEL sel = Sel(selector);
    // On this return the answer is left as the caller set it, which is why callers start it at NO.
    if (!delegate || !delegate->respondsToSelector(sel)) return false;
    if (answer)
        *answer = objc::Send<BOOL>(delegate, sel, event);
    else
        objc::Send<void>(delegate, sel, event);
    return true;
}

// The close button of a heads-up panel: a small circle with a cross that
// orders its target out when clicked.
class CloseWidget final : public appkit::View {
    OX_OBJC_CLASS(CloseWidget, appkit::View)
public:
    static objc::Ref<CloseWidget> Make(appkit::Rect frame, appkit::Window* target)
    {
        auto w = objc::Ref<CloseWidget>::Adopt(new CloseWidget(frame));
        w->target_ = target;
        return w;
    }
    void mouseDown(appkit::Event*) override {}
    void mouseUp(appkit::Event*) override
    {
        if (target_) target_->orderOut(this);
    }
    void drawRect(appkit::Rect) override
    {
        appkit::Window* w = window();
        if (!w || !w->BackingContext()) return;
        cairo_t* cr = w->BackingContext()->Cairo();
        // Converting to a null view gives window coordinates, which the window's backing context
        // is drawn in.
        const appkit::Point o = convertPointToView(bounds().origin, nullptr);
        cairo_save(cr);
        // The middle of the 13-by-13 frame; the radius of 6 leaves half a unit free on each side.
        cairo_translate(cr, o.x + 6.5, o.y + 6.5);
        cairo_arc(cr, 0, 0, 6, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0.2, 0.2, 0.2, 0.8);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
        cairo_set_line_width(cr, 1.5);
        cairo_move_to(cr, -2.5, -2.5);
        cairo_line_to(cr, 2.5, 2.5);
        cairo_move_to(cr, -2.5, 2.5);
        cairo_line_to(cr, 2.5, -2.5);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    void setTarget(appkit::Window* target) { target_ = target; }

private:
    explicit CloseWidget(appkit::Rect frame) : View(frame) {}
    appkit::Window* target_ = nullptr;  // the panel, which owns this view
};

OX_OBJC_DEFINE_CLASS(CloseWidget, "OXHUDCloseWidget");

} // namespace

// ---- Shared routing

template <class Base>
void PluginPaneWindow<Base>::addPluginPane(Object* controller)
{
    // A controller added twice is held twice, but removePluginPane drops all its entries in one
    // call.
    if (controller) mPluginPanes.push_back(objc::Ref<Object>::Retain(controller));
}

template <class Base>
void PluginPaneWindow<Base>::removePluginPane(Object* controller)
{
    std::erase_if(mPluginPanes, [&](const objc::Ref<Object>& c) { return c.get() == controller; });
}

template <class Base>
std::vector<objc::Ref<objc::Object>> PluginPaneWindow<Base>::pluginPanesForEvent(Event* event)
{
    std::vector<objc::Ref<Object>> out;
    appkit::View* content = this->contentView();
    if (!content || !event) return out;
    static const objc::SEL kPlugin = Sel("pluginView"), kDelegate = Sel("delegate");
    // Climbs from the deepest view hit to the root and puts each find at the front, so the last
    // one found, the outermost, comes first. The references are retained so that a controller
    // outlives whatever the handlers of the others do.
    for (appkit::View* v = content->hitTest(event->locationInWindow()); v; v = v->superview())
        if (v->respondsToSelector(kPlugin) && objc::Send<bool>(v, kPlugin))
            if (Object* delegate = objc::Send<Object*>(v, kDelegate))
                out.insert(out.begin(), objc::Ref<Object>::Retain(delegate));
    return out;
}

template <class Base>
void PluginPaneWindow<Base>::mouseDown(Event* event)
{
    BOOL handled = objc::NO;
    // The event ends with the delegate; the base's mouseDown is not called, whatever the answer.
    ToDelegate(this, "mouseDownToDelegate:", event, &handled);
}

template <class Base>
void PluginPaneWindow<Base>::mouseUp(Event* event)
{
    BOOL handled = objc::NO;
    ToDelegate(this, "mouseUpToDelegate:", event, &handled);
}

template <class Base>
void PluginPaneWindow<Base>::mouseMoved(Event* event)
{
    ToDelegate(this, "mouseMoved:", event);
}

template <class Base>
void PluginPaneWindow<Base>::sendEvent(Event* event)
{
    // The registered list only decides whether routing happens at all; the panes that get the
    // event come from the hit test.
    if (mPluginPanes.empty() || !event) return Base::sendEvent(event);
    // A handler may let go of the window, and the base class is still called afterwards.
    objc::Ref<Object> keep = objc::Ref<Object>::Retain(this);
    appkit::View* content = this->contentView();
    switch (event->type()) {
    case appkit::kLeftMouseDown:
        for (const objc::Ref<Object>& c : pluginPanesForEvent(event)) {
            auto* controller = dynamic_cast<OXPaneController*>(c.get());
            // Passes over delegates that are not pane controllers and controllers that have no
            // owner to take the click.
            if (!controller || !controller->owner() || !content) continue;
            appkit::Point p = event->locationInWindow();
            if (FlipsAgainstContent())
                p = FlipNSPointForRect(p, content->frame());
            else if (appkit::View* view = controller->view())
                p = view->convertPointFromView(p, nullptr);
            // The fraction is cut off towards zero, so 12.7 becomes 12 and -0.5 becomes 0.
            const bool handled = controller->owner()->HandleClick(int(std::trunc(p.x)), int(std::trunc(p.y)),
                                                                  NSKeyMaskToCarbonKeyMask(event->modifierFlags()));
            // Stored even when false, so a refused press clears an older mark and the release is
            // not sent to a pane that did not take the press.
            controller->setMouseHandled(handled);
            // The first pane to take the press ends the search, and the base does not see the
            // event.
            if (handled) return;
        }
        return Base::sendEvent(event);
    case appkit::kLeftMouseUp:
        for (const objc::Ref<Object>& c : pluginPanesForEvent(event)) {
            auto* controller = dynamic_cast<OXPaneController*>(c.get());
            if (!controller || !controller->owner() || !controller->mouseHanlded()) continue;
            appkit::Point p = event->locationInWindow();
            if (appkit::View* view = controller->view()) p = view->convertPointFromView(p, nullptr);
            controller->owner()->HandleMouseUp(int(std::trunc(p.x)), int(std::trunc(p.y)));
        }
        // Unlike a taken press, the release goes to the base as well, after the marked panes have
        // had it.
        return Base::sendEvent(event);
    case appkit::kRightMouseDown: {
        const auto panes = pluginPanesForEvent(event);
        if (panes.empty()) return Base::sendEvent(event);
        // Only the outermost pane gets a right press. Once there is a pane under the pointer the
        // base is left out, even when the controller has no view.
        auto* controller = dynamic_cast<OXPaneController*>(panes.front().get());
        if (appkit::View* view = controller ? controller->view() : nullptr) view->rightMouseDown(event);
        return;
    }
    default: return Base::sendEvent(event);
    }
}

// The member bodies are in this source file, so both bases are instantiated here for other files
// to link against.
template class PluginPaneWindow<appkit::Window>;
template class PluginPaneWindow<appkit::Panel>;

// ---- OXNSWindow

objc::Ref<OXNSWindow> OXNSWindow::Make(appkit::Rect content, unsigned long style)
{
    return objc::Ref<OXNSWindow>::Adopt(new OXNSWindow(content, style));
}

void OXNSWindow::keyDown(Event* event)
{
    BOOL handled = objc::NO;
    // The answer is looked at only if the delegate has the method; with no method or a NO the
    // window handles the key itself.
    if (!ToDelegate(this, "keyDownToDelegate:", event, &handled) || !handled) Window::keyDown(event);
}

// ---- OXNSPanel

objc::Ref<OXNSPanel> OXNSPanel::Make(appkit::Rect content, unsigned long style)
{
    auto panel = objc::Ref<OXNSPanel>::Adopt(new OXNSPanel(content, style));
    // The last argument limits the notices to this panel's own resizes. The destructor removes the
    // observer, so that no notice is sent to a destroyed panel.
    objc::NotificationCenter::defaultCenter()->addObserver(panel.get(), Sel("windowDidResize:"),
                                                           appkit::kWindowDidResizeNotification, panel.get());
    return panel;
}

OXNSPanel::~OXNSPanel() { objc::NotificationCenter::defaultCenter()->removeObserver(this); }

void OXNSPanel::keyDown(Event* event)
{
    BOOL handled = objc::NO;
    ToDelegate(this, "keyDownToDelegate:", event, &handled);
}

void OXNSPanel::addCloseWidget()
{
    appkit::View* content = contentView();
    if (!content) return;
    const double height = content->bounds().size.height;
    // Measured from the bottom: for a height of 200 the button starts at y = 184 and ends at 197,
    // which leaves 3 above it, as at the left.
    objc::Ref<CloseWidget> close = CloseWidget::Make(platform::quartz::MakeRect(3.0, height - 16.0, 13.0, 13.0), this);
    content->addSubview(close.get());
}

void OXNSPanel::setFrame_display_animate(appkit::Rect frame, bool display, bool animate)
{
    // Set just around the base call, so windowDidResize redraws at once for resizes made here and
    // ignores others. This works for notices that arrive before the base call returns.
    mForceDisplay = true;
    Panel::setFrame_display_animate(frame, display, animate);
    mForceDisplay = false;
}

void OXNSPanel::windowDidResize(Object*)
{
    if (!mForceDisplay) return;
    ++mForcedDisplays;
    display();
}

void OXNSPanel::setTitle(const char* title)
{
    Panel::setTitle(title);
    // Redraws only while a frame change from setFrame_display_animate is under way; at other times
    // windowDidResize returns at its first test.
    windowDidResize(nullptr);
}

OX_OBJC_DEFINE_CLASS(OXNSWindow, "OXNSWindow");
OX_OBJC_METHOD(OXNSWindow, "addPluginPane:", &OXNSWindow::addPluginPane);
OX_OBJC_METHOD(OXNSWindow, "removePluginPane:", &OXNSWindow::removePluginPane);
OX_OBJC_METHOD(OXNSWindow, "keyDown:", &OXNSWindow::keyDown);
OX_OBJC_DEFINE_CLASS(OXNSPanel, "OXNSPanel");
OX_OBJC_METHOD(OXNSPanel, "addPluginPane:", &OXNSPanel::addPluginPane);
OX_OBJC_METHOD(OXNSPanel, "removePluginPane:", &OXNSPanel::removePluginPane);
OX_OBJC_METHOD(OXNSPanel, "keyDown:", &OXNSPanel::keyDown);
OX_OBJC_METHOD(OXNSPanel, "awakeFromNib", &OXNSPanel::awakeFromNib);
OX_OBJC_METHOD(OXNSPanel, "addCloseWidget", &OXNSPanel::addCloseWidget);
OX_OBJC_METHOD(OXNSPanel, "setFrame:display:animate:", &OXNSPanel::setFrame_display_animate);
OX_OBJC_METHOD(OXNSPanel, "windowDidResize:", &OXNSPanel::windowDidResize);
OX_OBJC_METHOD(OXNSPanel, "setTitle:", &OXNSPanel::setTitle);
OX_OBJC_METHOD(OXNSPanel, "canBecomeKeyWindow", &OXNSPanel::canBecomeKeyWindow);
