/*
 * Draws a titled frame and keeps one content view placed inside it. ContentFrame and BorderRect
 * work from the current bounds and the measured title and store nothing, so the setters for title,
 * font, content and frame each place the content view again. Drawing cuts a gap for the title out
 * of the frame's top edge and then sets the title in it.
 */
#include "platform/appkit/Box.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/appkit/ControlLook.h"
#include "platform/quartz/GraphicsContext.h"
#include "platform/text/FontManager.h"

namespace platform::appkit {

namespace {

// The frame's corners and the room round the title in its gap.
constexpr double kCornerRadius = 4;
constexpr double kTitleLeft = 9;
constexpr double kTitleGap = 3;

} // namespace

const text::Font& DefaultBoxTitleFont() { return text::SystemFontOfSize(11); }

objc::Ref<Box> Box::Make(Rect frame)
{
    objc::Ref<Box> box = objc::Ref<Box>::Adopt(new Box(frame));
    objc::Ref<View> content = View::Make(box->ContentFrame());
    box->setContentView(content.get());
    return box;
}

// The geometry below counts y from the top, with the title at 0, so it depends on the view being
// flipped.
Box::Box(Rect frame) : View(frame), font_(&DefaultBoxTitleFont()) { setFlipped(true); }

Box::~Box() = default;

void Box::setTitle(const char* title)
{
    // Null counts as an empty title, which also gives the title's height back to the content view.
    title_ = title ? title : "";
    if (content_) content_->setFrame(ContentFrame());
    setNeedsDisplay(true);
}

void Box::setTitleFont(const text::Font* font)
{
    font_ = font ? font : &DefaultBoxTitleFont();
    if (content_) content_->setFrame(ContentFrame());
    setNeedsDisplay(true);
}

void Box::setContentView(View* view)
{
    // Setting the same view again must not take it out of the box and add it back.
    if (view == content_.get()) return;
    if (content_) content_->removeFromSuperview();
    // The old view has left the box before its reference is dropped. Null is allowed and leaves
    // the box without content, which is why the other methods test content_.
    content_ = objc::Ref<View>::Retain(view);
    if (!view) return;
    view->setFrame(ContentFrame());
    addSubview(view);
}

Rect Box::BorderRect() const
{
    const Rect b = bounds();
    // A title 13 high puts the top edge at 6, rounded down from 6.5.
    const double top = title_.empty() ? 0 : std::floor(look::MeasureTitle(title_, font_).height / 2);
    return quartz::MakeRect(0, top, b.size.width, std::max(0.0, b.size.height - top));
}

// Leaves 1 unit at the left, right and bottom for the frame. A box of 200 by 100 with a title 14
// high gives x 1, y 14, width 198, height 85; without a title, y 1 and height 98.
Rect Box::ContentFrame() const
{
    const Rect b = bounds();
    const double top = title_.empty() ? 1 : look::MeasureTitle(title_, font_).height;
    return quartz::MakeRect(1, top, std::max(0.0, b.size.width - 2), std::max(0.0, b.size.height - top - 1));
}

void Box::setFrame(Rect frame)
{
    // This has to come first, because ContentFrame reads the new bounds.
    View::setFrame(frame);
    if (content_) content_->setFrame(ContentFrame());
}

void Box::drawRect(Rect)
{
    quartz::GraphicsContext* context = quartz::GraphicsContext::currentContext();
    cairo_t* cr = context ? context->graphicsPort()->Cairo() : nullptr;
    if (!cr) return;
    const look::Palette& palette = look::GetPalette();
    const Size title = title_.empty() ? Size{0, 0} : look::MeasureTitle(title_, font_);
    cairo_save(cr);
    if (title.width > 0) {
        // The frame leaves a gap in its top edge for the title.
        const Rect b = bounds();
        cairo_new_path(cr);
        cairo_rectangle(cr, 0, 0, b.size.width, b.size.height);
        // A title 30 wide opens the gap from 6 to 42. The even-odd rule leaves this inner
        // rectangle out of the clip.
        cairo_rectangle(cr, kTitleLeft - kTitleGap, 0, title.width + 2 * kTitleGap, title.height);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(cr);
    }
    look::StrokeRoundedRect(cr, BorderRect(), kCornerRadius, palette.separator, look::GetMetrics().borderWidth);
    // Lifts the clip, which would otherwise hide the title drawn next.
    cairo_restore(cr);
    if (title.width > 0)
        look::DrawTitle(cr, quartz::MakeRect(kTitleLeft, 0, title.width, title.height), title_, font_,
                        TextAlignment::Left, palette.text);
}

} // namespace platform::appkit

using platform::appkit::Box;
OX_OBJC_DEFINE_CLASS(Box, "NSBox");
OX_OBJC_METHOD(Box, "title", &Box::title);
OX_OBJC_METHOD(Box, "setTitle:", &Box::setTitle);
OX_OBJC_METHOD(Box, "titleFont", &Box::titleFont);
OX_OBJC_METHOD(Box, "setTitleFont:", &Box::setTitleFont);
OX_OBJC_METHOD(Box, "contentView", &Box::contentView);
OX_OBJC_METHOD(Box, "setContentView:", &Box::setContentView);
// Registers Box's own version, so that the message moves the content view too.
OX_OBJC_METHOD(Box, "setFrame:", &Box::setFrame);
