/*
 * Shows part of a larger document view by moving that view inside a clip view: the scroll offset
 * is the clip view's origin_, and scrolling sets the document's frame origin to its negative.
 * Wheel, scroller and make-visible requests each work out a wanted offset, hand it to
 * scrollToPoint, which clamps it, and then call reflectScrolledClipView so that the scrollers
 * follow. tile() lays out the clip view and scrollers after a change of document, border,
 * scrollers or size made through ScrollView's own setters.
 */
#include "platform/appkit/ScrollView.h"

#include <algorithm>

#include "platform/appkit/ControlLook.h"
#include "platform/appkit/Event.h"
#include "platform/quartz/GraphicsContext.h"

namespace platform::appkit {

namespace {

// How far one wheel step moves, in points.
constexpr double kWheelStep = 10;

} // namespace

// ---- ClipView

objc::Ref<ClipView> ClipView::Make(Rect frame) { return objc::Ref<ClipView>::Adopt(new ClipView(frame)); }

// The old document leaves the view tree before its reference is dropped. The new one starts
// unscrolled, with its own frame origin overwritten; null leaves the clip view empty.
void ClipView::setDocumentView(View* view)
{
    if (document_) document_->removeFromSuperview();
    document_ = objc::Ref<View>::Retain(view);
    origin_ = {0, 0};
    if (view) {
        addSubview(view);
        Rect f = view->frame();
        f.origin = {0, 0};
        view->setFrame(f);
    }
    setNeedsDisplay(true);
}

Rect ClipView::documentVisibleRect() const { return {origin_, frame().size}; }

void ClipView::scrollToPoint(Point origin)
{
    const Size doc = document_ ? document_->frame().size : Size{0, 0};
    const Size size = frame().size;
    // A document 500 high in a clip view 200 high scrolls to 300 at most, so a request for 350
    // gives 300 and a frame origin of -300. For a document smaller than the clip view the inner
    // max keeps the upper bound at 0, as std::clamp needs bounds in order.
    origin.x = std::clamp(origin.x, 0.0, std::max(0.0, doc.width - size.width));
    origin.y = std::clamp(origin.y, 0.0, std::max(0.0, doc.height - size.height));
    origin_ = origin;
    if (document_) {
        Rect f = document_->frame();
        f.origin = {-origin.x, -origin.y};
        document_->setFrame(f);
        document_->setNeedsDisplay(true);
    }
    setNeedsDisplay(true);
}

void ClipView::drawRect(Rect dirty)
{
    // The space the document does not cover shows white, as a text view's background.
    quartz::GraphicsContext* context = quartz::GraphicsContext::currentContext();
    cairo_t* cr = context ? context->graphicsPort()->Cairo() : nullptr;
    if (!cr) return;
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, dirty.origin.x, dirty.origin.y, dirty.size.width, dirty.size.height);
    cairo_fill(cr);
}

// ---- ScrollView

objc::Ref<ScrollView> ScrollView::Make(Rect frame) { return objc::Ref<ScrollView>::Adopt(new ScrollView(frame)); }

ScrollView::ScrollView(Rect frame) : View(frame), clip_(ClipView::Make({{0, 0}, frame.size}))
{
    // In a flipped view y grows downwards; tile() counts on this when it puts the horizontal
    // scroller below the clip view.
    setFlipped(true);
    addSubview(clip_.get());
}

void ScrollView::setDocumentView(View* view)
{
    clip_->setDocumentView(view);
    tile();
}

Size ScrollView::contentSize() const { return clip_->frame().size; }

void ScrollView::setHasVerticalScroller(bool flag)
{
    if (flag == hasVerticalScroller()) return;
    if (flag) {
        // The size given here does not last: tile() at the end sets the real frame.
        vertical_ = Scroller::Make({{0, 0}, {15, 30}});
        vertical_->setTarget(this);
        vertical_->setAction(objc::SelectorFromString("scrollerAction:"));
        addSubview(vertical_.get());
    } else {
        vertical_->removeFromSuperview();
        vertical_ = nullptr;
    }
    tile();
}

void ScrollView::setHasHorizontalScroller(bool flag)
{
    if (flag == hasHorizontalScroller()) return;
    if (flag) {
        horizontal_ = Scroller::Make({{0, 0}, {30, 15}});
        horizontal_->setTarget(this);
        horizontal_->setAction(objc::SelectorFromString("scrollerAction:"));
        addSubview(horizontal_.get());
    } else {
        horizontal_->removeFromSuperview();
        horizontal_ = nullptr;
    }
    tile();
}

void ScrollView::setBorderType(long type)
{
    borderType_ = type;
    tile();
}

// The frame has to be set first, since tile() reads the new size from it.
void ScrollView::SetFrame(Rect frame)
{
    setFrame(frame);
    tile();
}

void ScrollView::tile()
{
    const double inset = borderType_ ? 1 : 0;
    const double bar = look::GetMetrics().scrollerWidth;
    const Size size = frame().size;
    // With a border, a vertical scroller 15 wide and a frame of 200 by 100, the clip view is 183
    // by 98 and the scroller starts at x 184, ending one point short of the edge for the border.
    // The outer max keeps a very small frame from giving a negative size.
    const double width = std::max(0.0, size.width - 2 * inset - (vertical_ ? bar : 0));
    const double height = std::max(0.0, size.height - 2 * inset - (horizontal_ ? bar : 0));
    clip_->setFrame({{inset, inset}, {width, height}});
    if (vertical_) vertical_->setFrame({{inset + width, inset}, {bar, height}});
    if (horizontal_) horizontal_->setFrame({{inset, inset + height}, {width, bar}});
    // Scrolling to the present offset clamps it again: a clip view that has grown may otherwise
    // show space past the document's end.
    clip_->scrollToPoint(clip_->Origin());
    reflectScrolledClipView(clip_.get());
    setNeedsDisplay(true);
}

// The argument is ignored, as the state is read from clip_. For a document of 500, a visible
// length of 200 and an offset of 150, the room is 300, the value 0.5 and the knob proportion 0.4.
// A document that fits gives value 0 and a disabled scroller.
void ScrollView::reflectScrolledClipView(objc::Object*)
{
    View* doc = documentView();
    const Size docSize = doc ? doc->frame().size : Size{0, 0};
    const Rect visible = clip_->documentVisibleRect();
    const auto reflect = [](Scroller* bar, double docLength, double visibleLength, double at) {
        if (!bar) return;
        const double room = docLength - visibleLength;
        const float proportion = docLength > 0 ? float(std::min(1.0, visibleLength / docLength)) : 1.0f;
        bar->setFloatValue_knobProportion(room > 0 ? float(at / room) : 0.0f, proportion);
        bar->setEnabled(room > 0);
    };
    reflect(vertical_.get(), docSize.height, visible.size.height, visible.origin.y);
    reflect(horizontal_.get(), docSize.width, visible.size.width, visible.origin.x);
}

// Turns the part of the scroller that was hit into a new offset. It may overshoot at either end,
// because scrollToPoint clamps it, and reflectScrolledClipView then sets the scroller to the
// offset really reached.
void ScrollView::scrollerAction(objc::Object* sender)
{
    auto* bar = dynamic_cast<Scroller*>(sender);
    View* doc = documentView();
    if (!bar || !doc) return;
    const bool vertical = bar == vertical_.get();
    const Rect visible = clip_->documentVisibleRect();
    const double length = vertical ? visible.size.height : visible.size.width;
    const double docLength = vertical ? doc->frame().size.height : doc->frame().size.width;
    double at = vertical ? visible.origin.y : visible.origin.x;
    switch (BarPart(bar->hitPart())) {
    case BarPart::DecrementLine: at -= kWheelStep; break;
    case BarPart::IncrementLine: at += kWheelStep; break;
    // A page keeps one line step of the old view in sight: 190 points for a visible length of 200.
    // The lower bound of 1 keeps a tiny view moving in the right direction.
    case BarPart::DecrementPage: at -= std::max(1.0, length - kWheelStep); break;
    case BarPart::IncrementPage: at += std::max(1.0, length - kWheelStep); break;
    // For the other parts the scroller's own value decides, scaled by the room: 0.5 of 300 gives
    // 150, the inverse of reflectScrolledClipView.
    default: at = bar->doubleValue() * std::max(0.0, docLength - length); break;
    }
    Point origin = visible.origin;
    (vertical ? origin.y : origin.x) = at;
    clip_->scrollToPoint(origin);
    reflectScrolledClipView(clip_.get());
}

// Moves no further than needed, each axis by itself. With 100 to 300 visible, a rect from 350 to
// 400 gives an offset of 200, which puts its end at the view's end. A rect that starts before the
// view is aligned by its start, even if it is longer than the view.
void ScrollView::scrollRectToVisible(Rect rect)
{
    Rect visible = clip_->documentVisibleRect();
    Point origin = visible.origin;
    if (rect.origin.y < origin.y) origin.y = rect.origin.y;
    else if (rect.origin.y + rect.size.height > origin.y + visible.size.height)
        origin.y = rect.origin.y + rect.size.height - visible.size.height;
    if (rect.origin.x < origin.x) origin.x = rect.origin.x;
    else if (rect.origin.x + rect.size.width > origin.x + visible.size.width)
        origin.x = rect.origin.x + rect.size.width - visible.size.width;
    if (origin.x == visible.origin.x && origin.y == visible.origin.y) return;
    clip_->scrollToPoint(origin);
    reflectScrolledClipView(clip_.get());
}

void ScrollView::scrollWheel(Event* event)
{
    if (!event || !documentView()) return;
    Point origin = clip_->Origin();
    // Positive deltas move back towards the document's start: a deltaY of 3 lowers the offset by
    // 30 points.
    origin.y -= event->deltaY() * kWheelStep;
    origin.x -= event->deltaX() * kWheelStep;
    clip_->scrollToPoint(origin);
    reflectScrolledClipView(clip_.get());
}

void ScrollView::drawRect(Rect)
{
    if (!borderType_) return;
    quartz::GraphicsContext* context = quartz::GraphicsContext::currentContext();
    cairo_t* cr = context ? context->graphicsPort()->Cairo() : nullptr;
    if (!cr) return;
    const Size size = frame().size;
    const quartz::Color c = look::GetPalette().border;
    cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha);
    cairo_set_line_width(cr, 1);
    // The half-point inset centres the one-point line within the outermost point, the strip tile()
    // leaves free for the border.
    cairo_rectangle(cr, 0.5, 0.5, size.width - 1, size.height - 1);
    cairo_stroke(cr);
}

// Finds the scroll view only for a direct child of its clip view, normally the document view
// itself; views nested deeper get nullptr.
ScrollView* ScrollView::Enclosing(const View* view)
{
    const View* clip = view ? view->superview() : nullptr;
    if (!dynamic_cast<const ClipView*>(clip)) return nullptr;
    return dynamic_cast<ScrollView*>(clip->superview());
}

} // namespace platform::appkit

using platform::appkit::ClipView;
using platform::appkit::ScrollView;
OX_OBJC_DEFINE_CLASS(ClipView, "NSClipView");
OX_OBJC_METHOD(ClipView, "documentView", &ClipView::documentView);
OX_OBJC_METHOD(ClipView, "setDocumentView:", &ClipView::setDocumentView);
OX_OBJC_METHOD(ClipView, "documentVisibleRect", &ClipView::documentVisibleRect);
OX_OBJC_METHOD(ClipView, "scrollToPoint:", &ClipView::scrollToPoint);
OX_OBJC_DEFINE_CLASS(ScrollView, "NSScrollView");
OX_OBJC_METHOD(ScrollView, "contentView", &ScrollView::contentView);
OX_OBJC_METHOD(ScrollView, "documentView", &ScrollView::documentView);
OX_OBJC_METHOD(ScrollView, "setDocumentView:", &ScrollView::setDocumentView);
OX_OBJC_METHOD(ScrollView, "contentSize", &ScrollView::contentSize);
OX_OBJC_METHOD(ScrollView, "hasVerticalScroller", &ScrollView::hasVerticalScroller);
OX_OBJC_METHOD(ScrollView, "setHasVerticalScroller:", &ScrollView::setHasVerticalScroller);
OX_OBJC_METHOD(ScrollView, "hasHorizontalScroller", &ScrollView::hasHorizontalScroller);
OX_OBJC_METHOD(ScrollView, "setHasHorizontalScroller:", &ScrollView::setHasHorizontalScroller);
OX_OBJC_METHOD(ScrollView, "borderType", &ScrollView::borderType);
OX_OBJC_METHOD(ScrollView, "setBorderType:", &ScrollView::setBorderType);
OX_OBJC_METHOD(ScrollView, "autoresizingMask", &ScrollView::autoresizingMask);
OX_OBJC_METHOD(ScrollView, "setAutoresizingMask:", &ScrollView::setAutoresizingMask);
OX_OBJC_METHOD(ScrollView, "tile", &ScrollView::tile);
OX_OBJC_METHOD(ScrollView, "reflectScrolledClipView:", &ScrollView::reflectScrolledClipView);
// Both scrollers are given this selector by name in their setters, so the string here and the two
// there have to stay the same.
OX_OBJC_METHOD(ScrollView, "scrollerAction:", &ScrollView::scrollerAction);
