/*
 * Draws the parts of controls with Cairo, in colours and sizes from one palette and one set of
 * metrics, and measures and draws titles with Pango. State flags become colours in FaceColor,
 * BorderColor and TextColor, where kDefault selects the accent set. Faces, borders and rectangular
 * focus rings share RoundedRectPath; the check box and radio indicators add a mark and a ring to a
 * face. Scoped restores source, line width, clip and transform, but Cairo does not save the path,
 * so shapes start with cairo_new_path. The geometry expects y to grow downward.
 */
#include "platform/appkit/ControlLook.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

#include "platform/text/FontConfiguration.h"
#include "platform/text/FontManager.h"

namespace platform::appkit::look {

namespace {

constexpr double kPi = 3.14159265358979323846;

Color Rgb(uint32_t rgb) { return Color::FromPacked(rgb); }

void SetSource(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha); }

// Saves Cairo's state for one drawing call and restores it after.
class Scoped {
public:
    explicit Scoped(cairo_t* cr) : cr_(cr) { cairo_save(cr_); }
    ~Scoped() { cairo_restore(cr_); }
    // A copy would call cairo_restore a second time for one cairo_save.
    Scoped(const Scoped&) = delete;
    Scoped& operator=(const Scoped&) = delete;

private:
    cairo_t* cr_;
};

// A negative d grows the rectangle: -3 turns 20 by 20 at the origin into 26 by 26 at (-3, -3), as
// DrawFocusRing needs.
Rect Inset(Rect r, double d) { return quartz::MakeRect(r.MinX() + d, r.MinY() + d, r.size.width - 2 * d, r.size.height - 2 * d); }

} // namespace

const Palette& GetPalette()
{
    // Built at the first call and kept for the process, so callers may hold the reference. The
    // focus ring is the accent colour written as fractions (0.184 * 255 is about 47, or 0x2F) at
    // 0.6 opacity, so what lies beneath shows through. Designated initializers must stay in the
    // order of the fields' declaration.
    static const Palette palette{
        .windowBackground = {0.925, 0.925, 0.925, 1},
        .face = Rgb(0xFBFBFB),
        .facePressed = Rgb(0xD4D8DE),
        .faceDisabled = Rgb(0xF1F1F1),
        .border = Rgb(0x8E9196),
        .borderDisabled = Rgb(0xC6C7C9),
        .text = Rgb(0x1B1C1E),
        .textDisabled = Rgb(0x9B9CA0),
        .accent = Rgb(0x2F6FD6),
        .accentPressed = Rgb(0x1F55AD),
        .accentDisabled = Rgb(0xA8C0E8),
        .onAccent = Rgb(0xFFFFFF),
        .focusRing = {0.184, 0.435, 0.839, 0.6},
        .selection = Rgb(0xB7CFF5),
        .track = Rgb(0xD9DADC),
        .trackBorder = Rgb(0xA9ABAF),
        .knob = Rgb(0xFBFBFB),
        .separator = Rgb(0xB0B2B5),
    };
    return palette;
}

const Metrics& GetMetrics()
{
    static const Metrics metrics{
        .borderWidth = 1,
        .cornerRadius = 4,
        .smallRadius = 2,
        .focusRingWidth = 2,
        .focusRingGap = 1,
        .indicatorSide = 14,
        .indicatorGap = 5,
        .titlePadding = 10,
        .pushButtonHeight = 22,
        .scrollerWidth = 15,
        .knobMinLength = 18,
        .trackThickness = 4,
        .sliderKnobSide = 16,
    };
    return metrics;
}

Color FaceColor(unsigned state)
{
    const Palette& p = GetPalette();
    // Disabled wins over pressed: kDefault, kPressed and kDisabled together give accentDisabled.
    if (state & kDefault) return state & kDisabled ? p.accentDisabled : state & kPressed ? p.accentPressed : p.accent;
    if (state & kDisabled) return p.faceDisabled;
    return state & kPressed ? p.facePressed : p.face;
}

Color BorderColor(unsigned state)
{
    const Palette& p = GetPalette();
    // The darker pressed accent outlines the accent face. When disabled, border and face have the
    // same colour, so no outline shows.
    if (state & kDefault) return state & kDisabled ? p.accentDisabled : p.accentPressed;
    return state & kDisabled ? p.borderDisabled : p.border;
}

Color TextColor(unsigned state)
{
    const Palette& p = GetPalette();
    // Text on an accent face keeps this colour even when disabled; there the paler face alone
    // shows the state.
    if (state & kDefault) return p.onAccent;
    return state & kDisabled ? p.textDisabled : p.text;
}

// Leaves the path in the context for the caller to fill or stroke, replacing any path already
// there.
void RoundedRectPath(cairo_t* cr, Rect r, double radius)
{
    cairo_new_path(cr);
    // At most half the shorter side, so opposite corners cannot overlap: 40 by 10 with radius 8
    // uses 5. A negative radius becomes 0.
    radius = std::max(0.0, std::min(radius, std::min(r.size.width, r.size.height) / 2));
    if (radius == 0) {
        cairo_rectangle(cr, r.MinX(), r.MinY(), r.size.width, r.size.height);
        return;
    }
    const double x0 = r.MinX(), y0 = r.MinY(), x1 = r.MaxX(), y1 = r.MaxY();
    // Angles run from the right toward the bottom, so the corners go clockwise from the top right.
    // cairo_arc first draws a line from the current point to the start of its arc, which supplies
    // the straight sides; changing the order of the arcs would cross them.
    cairo_arc(cr, x1 - radius, y0 + radius, radius, -kPi / 2, 0);
    cairo_arc(cr, x1 - radius, y1 - radius, radius, 0, kPi / 2);
    cairo_arc(cr, x0 + radius, y1 - radius, radius, kPi / 2, kPi);
    cairo_arc(cr, x0 + radius, y0 + radius, radius, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void FillRoundedRect(cairo_t* cr, Rect rect, double radius, const Color& color)
{
    if (rect.IsEmpty()) return;
    Scoped s(cr);
    RoundedRectPath(cr, rect, radius);
    SetSource(cr, color);
    cairo_fill(cr);
}

void StrokeRoundedRect(cairo_t* cr, Rect rect, double radius, const Color& color, double width)
{
    // Written as a negation so that a NaN width is refused too.
    if (rect.IsEmpty() || !(width > 0)) return;
    Scoped s(cr);
    // The centre line of the stroke lies half its width inside the rectangle,
    // so a one-point border covers whole pixels.
    RoundedRectPath(cr, Inset(rect, width / 2), std::max(0.0, radius - width / 2));
    SetSource(cr, color);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void DrawFace(cairo_t* cr, Rect rect, double radius, unsigned state)
{
    // The fill spans the whole rectangle, so it must come before the border or it would paint over
    // it.
    FillRoundedRect(cr, rect, radius, FaceColor(state));
    StrokeRoundedRect(cr, rect, radius, BorderColor(state), GetMetrics().borderWidth);
}

void DrawFocusRing(cairo_t* cr, Rect rect, double radius)
{
    const Metrics& m = GetMetrics();
    // The ring lies outside rect: with gap 1 and width 2 the rectangle grows by 3, and the stroke
    // covers the band from 1 to 3 outside. Adding the same 3 to the radius keeps the corners
    // concentric. A clip tighter than that cuts the ring.
    const double out = m.focusRingGap + m.focusRingWidth;
    StrokeRoundedRect(cr, Inset(rect, -out), radius + out, GetPalette().focusRing, m.focusRingWidth);
}

void DrawFocusRingOval(cairo_t* cr, Rect rect)
{
    const Metrics& m = GetMetrics();
    const double side = std::min(rect.size.width, rect.size.height);
    const double cx = rect.MinX() + rect.size.width / 2, cy = rect.MinY() + rect.size.height / 2;
    // This is the middle of the stroke, hence half the ring's width: side 14 gives 7 + 1 + 1 = 9,
    // and the stroke covers 8 to 10, leaving the same gap of 1 as the rectangular ring.
    const double radius = side / 2 + m.focusRingGap + m.focusRingWidth / 2;
    Scoped s(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    SetSource(cr, GetPalette().focusRing);
    cairo_set_line_width(cr, m.focusRingWidth);
    cairo_stroke(cr);
}

void DrawCheckMark(cairo_t* cr, Rect r, const Color& color)
{
    Scoped s(cr);
    const double w = r.size.width, h = r.size.height;
    cairo_new_path(cr);
    cairo_move_to(cr, r.MinX() + w * 0.22, r.MinY() + h * 0.52);
    cairo_line_to(cr, r.MinX() + w * 0.43, r.MinY() + h * 0.72);
    cairo_line_to(cr, r.MinX() + w * 0.78, r.MinY() + h * 0.28);
    // The line grows with the mark but never falls below 1.5: a width of 12 gives about 1.7, and
    // 10.5 or less gives 1.5.
    cairo_set_line_width(cr, std::max(1.5, w / 7));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetSource(cr, color);
    cairo_stroke(cr);
}

void DrawMixedMark(cairo_t* cr, Rect r, const Color& color)
{
    // Whole thickness and position keep the bar's edges sharp: height 12 gives thickness 2, placed
    // 5 below the top.
    const double thickness = std::max(2.0, std::round(r.size.height / 7));
    const double y = std::round(r.MinY() + (r.size.height - thickness) / 2);
    FillRoundedRect(cr, quartz::MakeRect(r.MinX() + r.size.width * 0.25, y, r.size.width * 0.5, thickness), 1, color);
}

void DrawDot(cairo_t* cr, Rect r, const Color& color)
{
    Scoped s(cr);
    // Without this, cairo_arc would join the circle to a point left over from an earlier path.
    cairo_new_path(cr);
    cairo_arc(cr, r.MinX() + r.size.width / 2, r.MinY() + r.size.height / 2, std::min(r.size.width, r.size.height) / 2, 0,
              2 * kPi);
    SetSource(cr, color);
    cairo_fill(cr);
}

void DrawArrow(cairo_t* cr, Rect r, Direction direction, const Color& color)
{
    Scoped s(cr);
    // The arrow's base is half the rectangle's shorter side and its depth 0.45 of that base: 16 by
    // 16 gives a base of 8 and a depth of 3.6. Each direction puts half the depth on either side
    // of the centre, so the arrow stays centred whichever way it points.
    const double side = std::min(r.size.width, r.size.height) * 0.5;
    const double cx = r.MinX() + r.size.width / 2, cy = r.MinY() + r.size.height / 2;
    const double half = side / 2, depth = side * 0.45;
    cairo_new_path(cr);
    switch (direction) {
    case Direction::Up:
        cairo_move_to(cr, cx - half, cy + depth / 2);
        cairo_line_to(cr, cx + half, cy + depth / 2);
        cairo_line_to(cr, cx, cy - depth / 2);
        break;
    case Direction::Down:
        cairo_move_to(cr, cx - half, cy - depth / 2);
        cairo_line_to(cr, cx + half, cy - depth / 2);
        cairo_line_to(cr, cx, cy + depth / 2);
        break;
    case Direction::Left:
        cairo_move_to(cr, cx + depth / 2, cy - half);
        cairo_line_to(cr, cx + depth / 2, cy + half);
        cairo_line_to(cr, cx - depth / 2, cy);
        break;
    case Direction::Right:
        cairo_move_to(cr, cx - depth / 2, cy - half);
        cairo_line_to(cr, cx - depth / 2, cy + half);
        cairo_line_to(cr, cx + depth / 2, cy);
        break;
    }
    cairo_close_path(cr);
    SetSource(cr, color);
    cairo_fill(cr);
}

// A positive value draws the check, a negative one the mixed bar, 0 neither. For 0 a kDefault
// passed in by the caller is removed, so an empty box never takes the accent.
void DrawCheckBoxIndicator(cairo_t* cr, Rect box, int value, unsigned state)
{
    const Metrics& m = GetMetrics();
    // A box that is on or mixed takes the accent, as a selected mark does.
    const unsigned look = value != 0 ? (state | kDefault) : (state & ~unsigned(kDefault));
    DrawFace(cr, box, m.smallRadius, look);
    // Keeps the mark clear of the border, which is one point wide.
    const Rect inner = Inset(box, 1);
    if (value > 0) DrawCheckMark(cr, inner, TextColor(look));
    if (value < 0) DrawMixedMark(cr, inner, TextColor(look));
    if (state & kFocused) DrawFocusRing(cr, box, m.smallRadius);
}

void DrawRadioIndicator(cairo_t* cr, Rect box, int value, unsigned state)
{
    // Just a positive value counts as on; a negative one draws as off, since this indicator has no
    // mixed mark.
    const unsigned look = value > 0 ? (state | kDefault) : (state & ~unsigned(kDefault));
    const double side = std::min(box.size.width, box.size.height);
    const Rect circle = quartz::MakeRect(box.MinX() + (box.size.width - side) / 2, box.MinY() + (box.size.height - side) / 2,
                                         side, side);
    // A radius of half the side turns the rounded square into a circle.
    DrawFace(cr, circle, side / 2, look);
    if (value > 0) {
        // Rounded to a whole size of at least 4: side 14 gives round(5.6) = 6, with 4 left on
        // either side.
        const double dot = std::max(4.0, std::round(side * 0.4));
        DrawDot(cr, quartz::MakeRect(circle.MinX() + (side - dot) / 2, circle.MinY() + (side - dot) / 2, dot, dot),
                TextColor(look));
    }
    if (state & kFocused) DrawFocusRingOval(cr, circle);
}

// Control keeps the address of this font, so the reference must go on being valid as long as
// controls exist.
const text::Font& DefaultControlFont() { return text::SystemFontOfSize(0); }

namespace {

// The caller owns the layout and must release it with g_object_unref.
PangoLayout* TitleLayout(const std::string& title, const text::Font* font)
{
    PangoLayout* layout = pango_layout_new(text::SharedPangoContext());
    pango_layout_set_font_description(layout, (font ? *font : DefaultControlFont()).Description());
    // Line breaks in the title do not start new lines, so the title stays one line high.
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    pango_layout_set_text(layout, title.data(), int(title.size()));
    return layout;
}

} // namespace

Size MeasureTitle(const std::string& title, const text::Font* font)
{
    PangoLayout* layout = TitleLayout(title, font);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    g_object_unref(layout);
    // Pango gives an empty text the height of a line, so an empty title has no width but keeps its
    // height.
    return {double(title.empty() ? 0 : w), double(h)};
}

void DrawTitle(cairo_t* cr, Rect rect, const std::string& title, const text::Font* font, TextAlignment alignment,
               const Color& color)
{
    // Leaves before the layout is made, so there is nothing to release.
    if (title.empty() || rect.IsEmpty()) return;
    const text::Font& f = font ? *font : DefaultControlFont();
    PangoLayout* layout = TitleLayout(title, &f);
    // A title wider than the rectangle ends in an ellipsis.
    pango_layout_set_width(layout, int(rect.size.width * PANGO_SCALE));
    // Works together with the width set above, which is in Pango units: 100 points are 102400. The
    // size is read after this, so w is that of the shortened text.
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    double x = rect.MinX();
    // Alignments other than centre and right start at the left edge. In a width of 100, a title 40
    // wide starts at 30 when centred and at 60 when right-aligned.
    if (alignment == TextAlignment::Center)
        x += (rect.size.width - w) / 2;
    else if (alignment == TextAlignment::Right)
        x += rect.size.width - w;
    const double y = rect.MinY() + (rect.size.height - h) / 2;
    Scoped s(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, rect.MinX(), rect.MinY(), rect.size.width, rect.size.height);
    // The clip is set before the translation, while rect's own coordinates still apply. A title
    // taller than the rectangle is centred as well and loses its top and bottom here.
    cairo_clip(cr);
    // Whole coordinates keep the text from being blurred by a fractional offset.
    cairo_translate(cr, std::round(x), std::round(y));
    // A family without an italic face is slanted here, as the text layouts do.
    if (f.SyntheticOblique()) {
        cairo_matrix_t shear;
        // Moves a row at height y sideways by the shear times (0.8 * h - y). With h = 20 the row
        // at 16 stays in place, rows above lean right and those below lean left; without the
        // offset the whole title would drift left.
        cairo_matrix_init(&shear, 1, 0, -text::kSyntheticObliqueShear, 1, text::kSyntheticObliqueShear * h * 0.8, 0);
        cairo_transform(cr, &shear);
    }
    SetSource(cr, color);
    cairo_move_to(cr, 0, 0);
    // The layout was made from the shared context, so it must be brought in line with this
    // context's transform, including the slant, before it is shown.
    pango_cairo_update_layout(cr, layout);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
}

} // namespace platform::appkit::look
