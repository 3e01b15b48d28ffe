/*
 * Computes an alert's geometry and paints it with cairo and Pango, along with push buttons, labels
 * and tooltips. LayOutAlert measures the texts and captions and returns rectangles, and DrawAlert
 * paints into those same rectangles, so what is measured and what is drawn must use the same
 * fonts. The Layout helper serves both sides, wrapping one Pango layout per font. WriteAlertPNG
 * runs the two steps on an image surface, without a window.
 */
#include "platform/appkit/AlertPanel.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/text/FontConfiguration.h"

namespace platform::appkit {
namespace {

constexpr double kMinWidth = 452;
constexpr double kIconSide = 64;
constexpr double kIconLeft = 24, kIconTop = 15;
// 24 + 64 + 16 = 104: text beside an icon starts here, and without an icon it starts at kIconLeft.
constexpr double kTextLeft = kIconLeft + kIconSide + 16;
constexpr double kTextRight = 20;
constexpr double kButtonHeight = 24, kButtonGap = 12, kButtonBottom = 20, kButtonPad = 28, kButtonMin = 69;

// Owns one PangoLayout with a fixed font and releases it on destruction. The layout holds its own
// reference to the context, so the constructor can drop its own at once.
struct Layout {
    explicit Layout(const char* font)
    {
        PangoContext* context = platform::text::NewPangoContext();
        layout = pango_layout_new(context);
        g_object_unref(context);
        PangoFontDescription* d = pango_font_description_from_string(font);
        pango_layout_set_font_description(layout, d);
        pango_font_description_free(d);
    }
    ~Layout() { g_object_unref(layout); }
    // Leaves the text and wrap width set in the layout, which Draw relies on. Pango takes widths
    // in units of 1/PANGO_SCALE, hence the multiplication; a wrapWidth of zero or less turns
    // wrapping off. The result is in whole pixels.
    Size Measure(const std::string& text, double wrapWidth = -1)
    {
        pango_layout_set_text(layout, text.data(), int(text.size()));
        pango_layout_set_width(layout, wrapWidth > 0 ? int(wrapWidth * PANGO_SCALE) : -1);
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        int w = 0, h = 0;
        pango_layout_get_pixel_size(layout, &w, &h);
        return {double(w), double(h)};
    }
    // Wraps at the rectangle's width and ignores its height, so text taller than the rectangle is
    // not clipped here.
    void Draw(cairo_t* cr, const std::string& text, Rect at)
    {
        Measure(text, at.size.width);
        cairo_move_to(cr, at.origin.x, at.origin.y);
        pango_cairo_show_layout(cr, layout);
    }
    PangoLayout* layout;
};

constexpr const char* kMessageFont = "Sans Bold 13px";
constexpr const char* kExplanationFont = "Sans 11px";
constexpr const char* kButtonFont = "Sans 13px";
constexpr const char* kTooltipFont = "Sans 11px";

void RoundedRect(cairo_t* cr, Rect r, double radius)
{
    const double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    // Starts a fresh sub-path, or cairo would draw a line from the current point to the first arc.
    // The straight sides come from cairo joining each arc to the next.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void DrawIcon(cairo_t* cr, AlertStyle style, Rect r)
{
    const double cx = r.origin.x + r.size.width / 2, cy = r.origin.y + r.size.height / 2;
    const char* glyph = "i";
    if (style == AlertStyle::Caution || style == AlertStyle::Stop) {
        // A triangle, amber for caution, red for stop.
        cairo_move_to(cr, cx, r.origin.y + 4);
        cairo_line_to(cr, r.origin.x + r.size.width - 2, r.origin.y + r.size.height - 6);
        cairo_line_to(cr, r.origin.x + 2, r.origin.y + r.size.height - 6);
        cairo_close_path(cr);
        if (style == AlertStyle::Stop) cairo_set_source_rgb(cr, 0.80, 0.16, 0.13);
        else cairo_set_source_rgb(cr, 0.96, 0.72, 0.10);
        glyph = "!";
    } else {
        cairo_arc(cr, cx, cy, r.size.width / 2 - 2, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.20, 0.45, 0.85);
        if (style == AlertStyle::Question) glyph = "?";
    }
    // Fills whichever shape the branch above built, and clears the path before the glyph is drawn.
    cairo_fill(cr);
    Layout text("Sans Bold 36px");
    const Size s = text.Measure(glyph);
    cairo_set_source_rgb(cr, 1, 1, 1);
    text.Draw(cr, glyph, {{cx - s.width / 2, cy - s.height / 2 + 4}, s});
}

} // namespace

// Rounds the caption up and adds the padding, with a floor of 69: a caption 30 wide gives 69, one
// 60 wide gives 88.
double PushButtonWidth(const std::string& caption)
{
    return std::max(kButtonMin, std::ceil(Layout(kButtonFont).Measure(caption).width) + kButtonPad);
}

void DrawPushButton(cairo_t* cr, Rect r, const std::string& caption, bool isDefault)
{
    // The half-pixel inset puts the one-pixel outline in the middle of a pixel row, so it stays
    // sharp instead of spreading over two.
    RoundedRect(cr, {{r.origin.x + 0.5, r.origin.y + 0.5}, {r.size.width - 1, r.size.height - 1}}, 5);
    if (isDefault) cairo_set_source_rgb(cr, 0.22, 0.50, 0.92);
    else cairo_set_source_rgb(cr, 1, 1, 1);
    // Keeps the path after filling, because the stroke below outlines the same shape.
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, isDefault ? 0.15 : 0.65, isDefault ? 0.38 : 0.65, isDefault ? 0.78 : 0.65);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    Layout text(kButtonFont);
    const Size s = text.Measure(caption);
    if (isDefault) cairo_set_source_rgb(cr, 1, 1, 1);
    else cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    text.Draw(cr, caption,
              {{std::round(r.origin.x + (r.size.width - s.width) / 2), std::round(r.origin.y + (r.size.height - s.height) / 2)},
               s});
}

// The size is cut to a whole number for the font name, so 13.9 draws at 13px.
void DrawLabel(cairo_t* cr, const std::string& text, Point at, double pixels)
{
    Layout label(("Sans " + std::to_string(int(pixels)) + "px").c_str());
    label.Draw(cr, text, {at, label.Measure(text)});
}

// Works from the buttons outwards: they set the width, the width sets the text wrapping, and the
// wrapped height sets the window's height. With an icon and buttons of 69 and 88, the row is 169
// wide and needs 293, so the minimum 452 holds and text gets 328. The buttons then start at x 363
// and 263.
AlertLayout LayOutAlert(const AlertRequest& alert)
{
    AlertLayout out;
    std::vector<double> widths;
    double buttonsWidth = 0;
    for (const std::string& caption : alert.buttons) {
        const double w = PushButtonWidth(caption);
        widths.push_back(w);
        buttonsWidth += w;
    }
    // The test for empty matters: with no buttons, size() - 1 would wrap round to a huge unsigned
    // number.
    if (!widths.empty()) buttonsWidth += kButtonGap * double(widths.size() - 1);
    const bool icon = alert.style != AlertStyle::None;
    const double textLeft = icon ? kTextLeft : kIconLeft;
    const double width = std::max(kMinWidth, buttonsWidth + textLeft + kTextRight);
    const double textWidth = width - textLeft - kTextRight;
    Layout message(kMessageFont), explanation(kExplanationFont);
    double y = kIconTop;
    if (!alert.message.empty()) {
        const Size s = message.Measure(alert.message, textWidth);
        out.message = {{textLeft, y}, {textWidth, s.height}};
        y += s.height + 8;
    }
    if (!alert.explanation.empty()) {
        const Size s = explanation.Measure(alert.explanation, textWidth);
        out.explanation = {{textLeft, y}, {textWidth, s.height}};
        y += s.height;
    }
    if (icon) out.icon = {{kIconLeft, kIconTop}, {kIconSide, kIconSide}};
    // Text shorter than the icon must not pull the buttons up over it, so the icon's bottom, 79,
    // is the least content height when there is one.
    const double content = std::max(y, icon ? kIconTop + kIconSide : y);
    // The 65 covers the 20 below the buttons, their height of 24 and a gap of 21 above. Content of
    // 79 gives a height of 144, with the buttons at y 100.
    out.size = {width, std::ceil(content + 65)};
    double x = width - kTextRight;
    // The first button is the rightmost; the others follow to its left.
    for (double w : widths) {
        x -= w;
        out.buttons.push_back({{x, out.size.height - kButtonBottom - kButtonHeight}, {w, kButtonHeight}});
        x -= kButtonGap;
    }
    return out;
}

void DrawAlert(const AlertRequest& alert, const AlertLayout& layout, cairo_t* cr)
{
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0.925, 0.925, 0.925);
    cairo_paint(cr);
    if (!layout.icon.IsEmpty()) DrawIcon(cr, alert.style, layout.icon);
    // Set after the icon, which leaves its own colour as the source.
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    if (!alert.message.empty()) Layout(kMessageFont).Draw(cr, alert.message, layout.message);
    if (!alert.explanation.empty()) Layout(kExplanationFont).Draw(cr, alert.explanation, layout.explanation);
    // Stops at the shorter list, so a layout made for a different request can't index past the
    // captions.
    for (size_t i = 0; i < layout.buttons.size() && i < alert.buttons.size(); ++i)
        DrawPushButton(cr, layout.buttons[i], alert.buttons[i], int(i) == alert.defaultButton);
    cairo_restore(cr);
}

bool WriteAlertPNG(const AlertRequest& alert, const std::string& path)
{
    const AlertLayout layout = LayOutAlert(alert);
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(layout.size.width), int(layout.size.height));
    cairo_t* cr = cairo_create(s);
    DrawAlert(alert, layout, cr);
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

Size TooltipSize(const std::string& text)
{
    if (text.empty()) return {0, 0};
    const Size s = Layout(kTooltipFont).Measure(text);
    // Text that measures no width counts as no text, so a caller sees zero rather than a box of
    // margins.
    if (s.width <= 0) return {0, 0};
    // 4 more in width, and a margin of 2 above and below.
    return {std::ceil(s.width) + 4, std::ceil(s.height) + 4};
}

void DrawTooltip(const std::string& text, Size size, cairo_t* cr)
{
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1.0, 0.96, 0.76);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.55, 0.52, 0.40);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 0.5, 0.5, size.width - 1, size.height - 1);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // The inset of 2 on each side undoes the 4 that TooltipSize adds: text 80 wide gives a box of
    // 84 and is drawn at a width of 80 again.
    Layout(kTooltipFont).Draw(cr, text, {{2, 2}, {size.width - 4, size.height - 4}});
    cairo_restore(cr);
}

} // namespace platform::appkit
