/*
 * Routes a text view's clicks, keys, wheel turns, menus and focus changes through a controller
 * before, or instead of, the stock NSTextView behaviour. Input goes to the pane controller that
 * oxController() finds, focus news to the object from fieldDelegate(), both looked up anew for
 * each event. The focus methods also keep mFirstResponder, which drawRect reads to decide whether
 * to draw the focus ring.
 */
#include "cocoa/textedit/OXNSTextView.h"

#include "cocoa/panes/OXEventAssistant.h"
#include "cocoa/panes/OXPaneController.h"
#include "platform/appkit/ControlLook.h"
#include "platform/appkit/TextField.h"
#include "platform/appkit/Window.h"
#include "platform/objc/Send.h"

namespace appkit = platform::appkit;
namespace objc = platform::objc;

objc::Ref<OXNSTextView> OXNSTextView::Make(appkit::Rect frame)
{
    return objc::Ref<OXNSTextView>::Adopt(new OXNSTextView(frame));
}

// Starts at the view's own delegate and asks each object in turn for its delegate. With a text
// field in between, the field is tested first and the controller behind it second. An object that
// is no controller and does not answer "delegate" ends the search with nil.
OXPaneController* OXNSTextView::oxController() const
{
    static const objc::SEL kDelegate = objc::SelectorFromString("delegate");
    objc::Object* next = delegate();
    // A chain of delegates cannot be longer than the objects alive; a loop ends the walk too.
    for (int steps = 0; next && steps < 64; ++steps) {
        if (auto* controller = dynamic_cast<OXPaneController*>(next)) return controller;
        if (!next->respondsToSelector(kDelegate)) return nullptr;
        next = objc::Send<objc::Object*>(next, kDelegate);
    }
    return nullptr;
}

objc::Object* OXNSTextView::fieldDelegate() const
{
    objc::Object* d = delegate();
    if (!d) return nullptr;
    // A window's field editor has the text field being edited as its delegate, so the object to
    // tell is one step further on; it may be nil.
    if (isFieldEditor())
        if (auto* field = dynamic_cast<appkit::TextField*>(d)) return field->delegate();
    return d;
}

void OXNSTextView::mouseDown(Event* event)
{
    OXPaneController* controller = oxController();
    if (controller && controller->mouseDownToDelegate(event)) {
        // The handler took the click: its mouse-up follows now, and the view tracks nothing.
        controller->mouseUpToDelegate(event);
        return;
    }
    TextView::mouseDown(event);
}

void OXNSTextView::keyDown(Event* event)
{
    OXPaneController* controller = oxController();
    if (controller && controller->keyDownToDelegate(event)) return;
    TextView::keyDown(event);
}

void OXNSTextView::scrollWheel(Event* event)
{
    OXPaneController* controller = oxController();
    if (!controller) return;
    if (!controller->scrollWheelToDelegate(event)) TextView::scrollWheel(event);
}

objc::Object* OXNSTextView::menuForEvent(Event* event)
{
    return OXEventAssistant::menuForEvent(event, oxController(), TextView::menuForEvent(event));
}

bool OXNSTextView::becomeFirstResponder()
{
    static const objc::SEL kBecome = objc::SelectorFromString("becomeFirstResponderToDelegate");
    // The delegate hears of the focus before the base class acts, and its answer is ignored: it
    // cannot refuse here.
    if (objc::Object* d = fieldDelegate(); d && d->respondsToSelector(kBecome)) objc::Send<objc::BOOL>(d, kBecome);
    mFirstResponder = true;
    const bool became = TextView::becomeFirstResponder();
    // Only a view outside field-editor use draws a ring, so only that one needs a redraw when the
    // focus changes.
    if (became && !isFieldEditor()) setNeedsDisplay(true);
    return became;
}

bool OXNSTextView::resignFirstResponder()
{
    static const objc::SEL kResign = objc::SelectorFromString("resignFirstResponderToDelegate");
    if (objc::Object* d = fieldDelegate(); d && d->respondsToSelector(kResign)) objc::Send<objc::BOOL>(d, kResign);
    mFirstResponder = false;
    const bool resigned = TextView::resignFirstResponder();
    if (resigned && !isFieldEditor()) setNeedsDisplay(true);
    return resigned;
}

void OXNSTextView::drawRect(appkit::Rect dirty)
{
    TextView::drawRect(dirty);
    if (isFieldEditor() || !mFirstResponder || dirty.size.height < frame().size.height) return;
    platform::quartz::GraphicsContext* context = platform::quartz::GraphicsContext::currentContext();
    cairo_t* cr = context ? context->graphicsPort()->Cairo() : nullptr;
    if (!cr) return;
    // The ring lies inside the view: the scroll view clips what is outside.
    const double inset = appkit::look::GetMetrics().focusRingWidth;
    const appkit::Rect b = bounds();
    const appkit::Rect visible = superview() ? superview()->bounds() : b;
    const appkit::Point origin = convertPointFromView({0, 0}, superview());
    // With a visible area of 200 by 100 and an inset of 3 the ring is 194 by 94. The lower bound
    // of zero keeps a very small view from giving a negative size.
    appkit::look::DrawFocusRing(
        cr, platform::quartz::MakeRect(origin.x + inset, origin.y + inset, std::max(0.0, visible.size.width - 2 * inset),
                                       std::max(0.0, visible.size.height - 2 * inset)),
        0);
}

OX_OBJC_DEFINE_CLASS(OXNSTextView, "OXNSTextView");
OX_OBJC_METHOD(OXNSTextView, "oxController", &OXNSTextView::oxController);
OX_OBJC_METHOD(OXNSTextView, "fieldDelegate", &OXNSTextView::fieldDelegate);

objc::Ref<OXNSScrollView> OXNSScrollView::Make(appkit::Rect frame)
{
    return objc::Ref<OXNSScrollView>::Adopt(new OXNSScrollView(frame));
}

OX_OBJC_DEFINE_CLASS(OXNSScrollView, "OXNSScrollView");
