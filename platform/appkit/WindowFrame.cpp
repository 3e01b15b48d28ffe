/*
 * Works out the geometry of a window's decoration from its style bits and draws it with cairo, y
 * running down from the frame's top left. The title height feeds the extents, the extents feed the
 * conversions between frame and content rectangles, and the button rectangles are laid out inside
 * that same height. DrawWindowFrame paints in layers, background first, then bar, buttons, title,
 * border and resize lines, so later steps cover earlier ones. Nothing is kept between calls.
 */
#include "platform/appkit/WindowFrame.h"

#include <pango/pangocairo.h>

#include <cmath>

#include "platform/text/FontConfiguration.h"
#include "platform/text/ThemeFonts.h"

namespace platform::appkit {

namespace {

bool Titled(unsigned style) { return style & kTitledWindowMask; }

// The utility bit counts only together with the titled bit; without a title bar the height is 0
// whatever else is set.
double TitleHeight(unsigned style)
{
    if (!Titled(style)) return 0;
    return (style & kUtilityWindowMask) ? 16 : 22;
}

} // namespace

double StyleTitleHeight(unsigned style) { return TitleHeight(style); }

namespace {

// Leaves a closed path for the caller to fill, with the two top corners rounded and the bottom
// ones square to meet the content. With y down, the arc from pi to 1.5 pi runs from the left edge
// up to the top edge.
void RoundedTop(cairo_t* cr, double w, double h, double r)
{
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, 0, r);
    cairo_arc(cr, r, r, r, M_PI, 1.5 * M_PI);
    cairo_line_to(cr, w - r, 0);
    cairo_arc(cr, w - r, r, r, 1.5 * M_PI, 2 * M_PI);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
}

void Button(cairo_t* cr, const Rect& r, double red, double green, double blue, bool active)
{
    // An empty rectangle marks a button the style does not have.
    if (r.IsEmpty()) return;
    const double cx = r.origin.x + r.size.width / 2, cy = r.origin.y + r.size.height / 2;
    // Half a unit less, so the 1-wide outline stays inside the rectangle: for a side of 12 the
    // radius is 5.5 and the stroke reaches 6.
    const double radius = r.size.width / 2 - 0.5;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    if (active)
        cairo_set_source_rgb(cr, red, green, blue);
    else
        cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void Title(cairo_t* cr, const std::string& title, double left, double right, double height, unsigned style,
           bool active)
{
    if (title.empty() || right - left < 8) return;
    PangoLayout* layout = pango_layout_new(text::SharedPangoContext());
    pango_layout_set_text(layout, title.c_str(), int(title.size()));
    const text::ThemeFont font = text::GetThemeFont((style & kUtilityWindowMask) ? 1 : 0);
    PangoFontDescription* desc = pango_font_description_from_string(font.name.c_str());
    pango_font_description_set_absolute_size(desc, font.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    pango_font_description_free(desc);
    // Ellipsizing needs a width, given in Pango units; a longer title is cut at its end.
    pango_layout_set_width(layout, int((right - left) * PANGO_SCALE));
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    int w, h;
    pango_layout_get_pixel_size(layout, &w, &h);
    // The layout is left-aligned, so its measured width is centred here by hand; max keeps the
    // start from falling left of the allowed span.
    const double x = left + std::max(0.0, (right - left - w) / 2);
    cairo_move_to(cr, std::floor(x), std::floor((height - h) / 2));
    cairo_set_source_rgb(cr, active ? 0.15 : 0.55, active ? 0.15 : 0.55, active ? 0.15 : 0.55);
    pango_cairo_update_layout(cr, layout);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

} // namespace

FrameExtents ExtentsForStyle(unsigned style)
{
    // Zero extents make the frame and content rectangles of an untitled window the same.
    if (!Titled(style)) return {};
    return {.left = 1, .right = 1, .top = TitleHeight(style), .bottom = 1};
}

// A plain titled frame of 200 by 100 at (0, 0) gives content of 198 by 77 at (1, 22). Sizes stop
// at 0, so for a frame smaller than its decoration FrameRectForContentRect does not give the same
// frame back.
Rect ContentRectForFrameRect(Rect frame, unsigned style)
{
    const FrameExtents x = ExtentsForStyle(style);
    return quartz::MakeRect(frame.origin.x + x.left, frame.origin.y + x.top,
                            std::max(0.0, frame.size.width - x.left - x.right),
                            std::max(0.0, frame.size.height - x.top - x.bottom));
}

Rect FrameRectForContentRect(Rect content, unsigned style)
{
    const FrameExtents x = ExtentsForStyle(style);
    return quartz::MakeRect(content.origin.x - x.left, content.origin.y - x.top,
                            content.size.width + x.left + x.right, content.size.height + x.top + x.bottom);
}

FrameButtons ButtonsForStyle(Size frame, unsigned style)
{
    FrameButtons b{};
    if (!Titled(style)) return b;
    const double h = TitleHeight(style);
    const double d = (style & kUtilityWindowMask) ? 10 : 12;
    const double y = std::floor((h - d) / 2), step = d + 8;
    double x = 8;
    if (style & kClosableWindowMask) b.close = quartz::MakeRect(x, y, d, d);
    // The position advances even when a button is absent, so the others keep their places: at a
    // 22-high bar they start at x 8, 28 and 48, with y 5.
    x += step;
    if (style & kMiniaturizableWindowMask) b.minimize = quartz::MakeRect(x, y, d, d);
    x += step;
    if (style & kResizableWindowMask) b.zoom = quartz::MakeRect(x, y, d, d);
    (void)frame;
    return b;
}

void DrawWindowFrame(cairo_t* cr, Size frame, unsigned style, const std::string& title, FrameLook look)
{
    const double w = frame.width, h = frame.height;
    // Written as negations so that a NaN size returns here too.
    if (!(w > 0) || !(h > 0)) return;
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    const bool textured = style & kTexturedBackgroundWindowMask;
    // The window background fills everything; a textured window's is darker
    // and runs under the title bar.
    cairo_set_source_rgb(cr, textured ? 0.80 : 0.925, textured ? 0.80 : 0.925, textured ? 0.80 : 0.925);
    cairo_paint(cr);
    if (Titled(style)) {
        // A bar as tall as the server's decoration, so no strip of
        // background lies between it and the content.
        const double th = look.titleHeight > 0 ? look.titleHeight : TitleHeight(style);
        RoundedTop(cr, w, th, (style & kUtilityWindowMask) ? 3 : 5);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, th);
        const double top = look.active ? (textured ? 0.86 : 0.93) : 0.96;
        const double bottom = look.active ? (textured ? 0.78 : 0.82) : 0.92;
        cairo_pattern_add_color_stop_rgb(g, 0, top, top, top);
        cairo_pattern_add_color_stop_rgb(g, 1, bottom, bottom, bottom);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        // The line between the title bar and the content.
        cairo_set_source_rgb(cr, 0.62, 0.62, 0.62);
        cairo_rectangle(cr, 0, th - 1, w, 1);
        cairo_fill(cr);
        FrameButtons b = ButtonsForStyle(frame, style);
        // Centred in a taller bar.
        const double shift = std::floor((th - TitleHeight(style)) / 2);
        // The rectangles assume the style's own title height; in a bar of 30 instead of 22 they
        // move down by 4, from y 5 to 9.
        for (Rect* r : {&b.close, &b.minimize, &b.zoom})
            if (!r->IsEmpty()) r->origin.y += shift;
        Button(cr, b.close, 0.99, 0.37, 0.34, look.active);
        Button(cr, b.minimize, 0.99, 0.74, 0.18, look.active);
        Button(cr, b.zoom, 0.16, 0.79, 0.26, look.active);
        // The title keeps clear of the buttons on both sides, so it stays centred.
        const double reserved = 8 + 3 * (((style & kUtilityWindowMask) ? 10 : 12) + 8);
        // With 12-wide buttons 68 is reserved on each side, so a window 300 wide leaves the title
        // the span from 68 to 232.
        Title(cr, title, reserved, w - reserved, th, style, look.active);
        // The border.
        cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
        cairo_set_line_width(cr, 1);
        // The half-unit offsets put the 1-wide stroke on whole pixels, with its outer edges at w
        // and h, inside the clip.
        cairo_rectangle(cr, 0.5, th - 0.5, w - 1, h - th);
        cairo_stroke(cr);
    }
    // Outside the titled branch, so a resizable window without a title bar gets the lines as well.
    if ((style & kResizableWindowMask) && look.showsResizeIndicator && w > 16 && h > 16) {
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_set_line_width(cr, 1);
        // Three diagonals across the bottom right corner, with legs of 4, 8 and 12; the longest
        // starts 14 above the bottom edge, which the size test above leaves room for.
        for (int i = 0; i < 3; ++i) {
            const double o = 4 + 4 * i;
            cairo_move_to(cr, w - 2, h - 2 - o);
            cairo_line_to(cr, w - 2 - o, h - 2);
        }
        cairo_stroke(cr);
    }
    // Also drops the clip, so the caller's cairo state is as before.
    cairo_restore(cr);
}

} // namespace platform::appkit
