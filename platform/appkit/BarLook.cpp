/*
 * Works out where the parts of scroll bars and sliders lie, tells which part a point hits, and
 * paints these bars, progress bars, group boxes and bevel faces with Cairo. A layout function
 * turns bounds and a position into a plain struct; the hit test, the inverse function and the
 * drawing then read that struct, so they agree on the geometry. The functions keep no state of
 * their own, and sizes and colours come from the shared look. Each drawing function that changes
 * the Cairo state restores it before it returns.
 */
#include "platform/appkit/BarLook.h"

#include <algorithm>
#include <cmath>

#include "platform/appkit/ControlLook.h"
#include "platform/text/FontManager.h"

namespace platform::appkit {
namespace {

using look::Color;

// Positions, proportions and fractions pass through here before they scale a length, which keeps
// knobs on their travel and fills inside their bar.
double Clamp01(double value)
{
    if (!(value > 0)) return 0;  // NaN too
    return value > 1 ? 1 : value;
}

void SetColor(cairo_t* cr, const Color& c) { cairo_set_source_rgba(cr, c.red, c.green, c.blue, c.alpha); }

void FillRect(cairo_t* cr, const Rect& r, const Color& color)
{
    // Cairo would fill a negative width or height backwards from the origin, so such rectangles
    // are dropped along with empty ones.
    if (r.size.width <= 0 || r.size.height <= 0) return;
    SetColor(cr, color);
    cairo_rectangle(cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
    // Filling also clears the current path, so the rectangle does not turn up again in the next
    // fill.
    cairo_fill(cr);
}

// The near edges belong to the rectangle and the far edges do not. Two parts that touch therefore
// never both claim a point: with an arrow from 0 to 16, offset 16 is already the track. An empty
// rectangle contains nothing.
bool Contains(const Rect& r, Point p)
{
    return p.x >= r.origin.x && p.x < r.origin.x + r.size.width && p.y >= r.origin.y &&
           p.y < r.origin.y + r.size.height;
}

// The rectangle from start to start + length along the bar, across all of it.
Rect Along(const Rect& bounds, bool vertical, double start, double length)
{
    if (vertical) return {{bounds.origin.x, start}, {bounds.size.width, length}};
    return {{start, bounds.origin.y}, {length, bounds.size.height}};
}

Rect Inset(const Rect& r, double dx, double dy)
{
    // The origin moves by the full inset even when the size stops at 0: a width of 6 inset by 4
    // gives width 0, not -2.
    return {{r.origin.x + dx, r.origin.y + dy}, {std::max(0.0, r.size.width - 2 * dx), std::max(0.0, r.size.height - 2 * dy)}};
}

// The smallest rectangle around both, including any space between them.
Rect Union(const Rect& a, const Rect& b)
{
    double x0 = std::min(a.origin.x, b.origin.x), y0 = std::min(a.origin.y, b.origin.y);
    double x1 = std::max(a.origin.x + a.size.width, b.origin.x + b.size.width);
    double y1 = std::max(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}

} // namespace

// A control in a window that is not active gets the same look as a disabled one.
unsigned LookStateOf(const BarState& state)
{
    return state.enabled && state.active ? unsigned(look::kNormal) : unsigned(look::kDisabled);
}

// Example for a vertical bar 16 wide and 200 long from 0, position 0.5, proportion 0.25: the
// arrows take 16 each, the track runs from 16 for 168, the knob is 42 long (if the minimum allows
// it), and its start is 16 + (168 - 42) * 0.5 = 79.
ScrollBarLayout LayoutScrollBar(Rect bounds, bool vertical, double position, double proportion)
{
    ScrollBarLayout layout;
    layout.vertical = vertical;
    double start = vertical ? bounds.origin.y : bounds.origin.x;
    double length = vertical ? bounds.size.height : bounds.size.width;
    double thickness = vertical ? bounds.size.width : bounds.size.height;
    // The parts stay empty rectangles here, so HitScrollBar answers None for every point.
    if (length <= 0 || thickness <= 0) return layout;
    // Arrows as long as the bar is thick, shortened when the bar is short.
    double arrow = std::min(thickness, length / 2);
    layout.decrementArrow = Along(bounds, vertical, start, arrow);
    layout.incrementArrow = Along(bounds, vertical, start + length - arrow, arrow);
    double trackLength = length - 2 * arrow;
    layout.track = Along(bounds, vertical, start + arrow, std::max(0.0, trackLength));
    double minimum = look::GetMetrics().knobMinLength;
    // The arrows and track are already set at this point, so a short bar can still be drawn and
    // hit; only hasKnob stays false.
    if (trackLength < minimum) return layout;  // no room for a knob
    double knob = std::max(minimum, std::round(trackLength * Clamp01(proportion)));
    // The position scales the space left over by the knob, not the whole track, so position 1 puts
    // the knob's far end at the track's end. Rounding keeps the knob a whole number of units from
    // the track's start.
    double knobStart = start + arrow + std::round((trackLength - knob) * Clamp01(position));
    layout.knob = Along(bounds, vertical, knobStart, knob);
    layout.hasKnob = true;
    return layout;
}

// The tests run from the outside in: arrows, then anything off the track, then the knob. What is
// left is track beside the knob, and the side decides the page direction.
BarPart HitScrollBar(const ScrollBarLayout& layout, Point point)
{
    if (Contains(layout.decrementArrow, point)) return BarPart::DecrementLine;
    if (Contains(layout.incrementArrow, point)) return BarPart::IncrementLine;
    if (!Contains(layout.track, point)) return BarPart::None;
    // With no knob there is no before or after, so the whole track is one part.
    if (!layout.hasKnob) return BarPart::KnobSlot;
    if (Contains(layout.knob, point)) return BarPart::Knob;
    double along = layout.vertical ? point.y : point.x;
    double knobStart = layout.vertical ? layout.knob.origin.y : layout.knob.origin.x;
    return along < knobStart ? BarPart::DecrementPage : BarPart::IncrementPage;
}

// Undoes the knob placement of LayoutScrollBar: in its example a knob start of 79 gives (79 - 16)
// / (168 - 42) = 0.5.
double ScrollBarPositionForKnobOffset(const ScrollBarLayout& layout, double offset)
{
    double trackStart = layout.vertical ? layout.track.origin.y : layout.track.origin.x;
    double travel = layout.vertical ? layout.track.size.height - layout.knob.size.height
                                    : layout.track.size.width - layout.knob.size.width;
    // Without a knob the travel would come out as the whole track length, so hasKnob has to be
    // tested as well. The second test prevents a division by zero when the knob fills the track.
    if (!layout.hasKnob || !(travel > 0)) return 0;
    return Clamp01((offset - trackStart) / travel);
}

// Position is measured at the knob's centre, which can come no nearer to an end than half a knob.
// With a knob of 16 on a bar of 116 from 0, travel starts at 8 and is 100 long; position 0.25 puts
// the centre at 33 and the knob's edge at 25.
SliderLayout LayoutSlider(Rect bounds, bool vertical, double position)
{
    SliderLayout layout;
    layout.vertical = vertical;
    double start = vertical ? bounds.origin.y : bounds.origin.x;
    double length = vertical ? bounds.size.height : bounds.size.width;
    double thickness = vertical ? bounds.size.width : bounds.size.height;
    double across = vertical ? bounds.origin.x + bounds.size.width / 2 : bounds.origin.y + bounds.size.height / 2;
    // The knob shrinks to fit a bar that is shorter or thinner than it, and negative bounds give
    // it size 0.
    double knob = std::max(0.0, std::min({look::GetMetrics().sliderKnobSide, length, thickness}));
    layout.travelStart = start + knob / 2;
    layout.travelLength = std::max(0.0, length - knob);
    double center = layout.travelStart + layout.travelLength * Clamp01(position);
    double groove = look::GetMetrics().trackThickness;
    // The groove reaches half its thickness past both ends of the travel. With a thickness of 4 in
    // the example above it runs from 6 to 110, around knob centres from 8 to 108.
    double grooveLength = std::max(0.0, length - knob) + groove;
    double grooveStart = start + knob / 2 - groove / 2;
    double knobAcross = std::floor(across - knob / 2);
    if (vertical) {
        layout.track = {{std::floor(across - groove / 2), grooveStart}, {groove, grooveLength}};
        layout.knob = {{knobAcross, std::round(center - knob / 2)}, {knob, knob}};
    } else {
        layout.track = {{grooveStart, std::floor(across - groove / 2)}, {grooveLength, groove}};
        layout.knob = {{std::round(center - knob / 2), knobAcross}, {knob, knob}};
    }
    return layout;
}

// The inverse of LayoutSlider for a knob centre: offset 33 gives (33 - 8) / 100 = 0.25. A knob
// with no room to travel answers 0.
double SliderPositionForOffset(const SliderLayout& layout, double offset)
{
    if (!(layout.travelLength > 0)) return 0;
    return Clamp01((offset - layout.travelStart) / layout.travelLength);
}

// Tests the knob's square, so the corners outside the drawn circle count as hits too.
bool HitSliderKnob(const SliderLayout& layout, Point point) { return Contains(layout.knob, point); }

// Paints from back to front: trough, pressed page area, arrow boxes, outline, knob. A later part
// covers the edges of an earlier one, so the order matters.
void DrawScrollBar(cairo_t* cr, const ScrollBarLayout& layout, const BarState& state)
{
    const look::Palette& p = look::GetPalette();
    cairo_save(cr);
    bool live = state.enabled && state.active;
    // The arrows sit at the two ends of the bar, so the rectangle around both is the whole bar.
    Rect whole = Union(layout.decrementArrow, layout.incrementArrow);
    FillRect(cr, whole, p.track);
    if (state.pressed == BarPart::DecrementPage || state.pressed == BarPart::IncrementPage) {
        // The page area under the press, darkened.
        Rect area = layout.track;
        if (layout.hasKnob) {
            double trackStart = layout.vertical ? layout.track.origin.y : layout.track.origin.x;
            double trackEnd = trackStart + (layout.vertical ? layout.track.size.height : layout.track.size.width);
            double knobStart = layout.vertical ? layout.knob.origin.y : layout.knob.origin.x;
            double knobEnd = knobStart + (layout.vertical ? layout.knob.size.height : layout.knob.size.width);
            // Each page area reaches from the knob to one end of the track. With the track from 16
            // to 184 and the knob from 79 to 121, they are 16 to 79 and 121 to 184.
            area = state.pressed == BarPart::DecrementPage
                       ? Along(layout.track, layout.vertical, trackStart, knobStart - trackStart)
                       : Along(layout.track, layout.vertical, knobEnd, trackEnd - knobEnd);
        }
        FillRect(cr, area, p.trackBorder);
    }
    for (int i = 0; i < 2; ++i) {
        const Rect& box = i == 0 ? layout.decrementArrow : layout.incrementArrow;
        if (box.size.width <= 0 || box.size.height <= 0) continue;
        bool pressed = state.pressed == (i == 0 ? BarPart::DecrementLine : BarPart::IncrementLine);
        unsigned s = (live ? unsigned(look::kNormal) : unsigned(look::kDisabled)) | (pressed ? unsigned(look::kPressed) : 0u);
        look::FillRoundedRect(cr, box, 0, look::FaceColor(s));
        look::StrokeRoundedRect(cr, box, 0, p.trackBorder, 1);
        look::Direction direction = layout.vertical ? (i == 0 ? look::Direction::Up : look::Direction::Down)
                                                    : (i == 0 ? look::Direction::Left : look::Direction::Right);
        // The arrow takes the middle half of its box, 8 by 8 in a box of 16. Boxes under 6 units
        // either way stay blank.
        if (box.size.width >= 6 && box.size.height >= 6)
            look::DrawArrow(cr, Inset(box, box.size.width * 0.25, box.size.height * 0.25), direction, look::TextColor(s));
    }
    look::StrokeRoundedRect(cr, whole, 0, p.trackBorder, 1);
    // A disabled or inactive bar keeps its trough and arrows but shows no knob, although the
    // layout has one and HitScrollBar still finds it.
    if (layout.hasKnob && live) {
        // The knob is drawn 2 units in from the bar's sides and 1 in from its ends; the layout
        // keeps the full rectangle for hits.
        Rect knob = layout.vertical ? Inset(layout.knob, 2, 1) : Inset(layout.knob, 1, 2);
        unsigned s = state.pressed == BarPart::Knob ? unsigned(look::kPressed) : unsigned(look::kNormal);
        look::FillRoundedRect(cr, knob, 3, state.pressed == BarPart::Knob ? p.facePressed : p.knob);
        look::StrokeRoundedRect(cr, knob, 3, look::BorderColor(s), 1);
    }
    cairo_restore(cr);
}

void DrawSlider(cairo_t* cr, const SliderLayout& layout, const BarState& state, int tickCount, bool ticksAbove)
{
    const look::Palette& p = look::GetPalette();
    unsigned s = LookStateOf(state);
    cairo_save(cr);
    look::FillRoundedRect(cr, layout.track, 2, p.track);
    look::StrokeRoundedRect(cr, layout.track, 2, p.trackBorder, 1);
    if (tickCount >= 1) {
        SetColor(cr, p.trackBorder);
        cairo_set_line_width(cr, 1);
        for (int i = 0; i < tickCount; ++i) {
            // Ticks are spread over the knob's travel, so the first and last line up with the knob
            // centre at positions 0 and 1. Five ticks on a travel of 100 from 8 stand at 8, 33,
            // 58, 83 and 108. A single tick goes in the middle, which also avoids dividing by
            // zero.
            double along = layout.travelStart +
                           (tickCount == 1 ? layout.travelLength / 2 : layout.travelLength * i / (tickCount - 1));
            along = std::floor(along) + 0.5;
            if (layout.vertical) {
                // Ticks start 1 unit outside the knob's box and are 4 long, so the knob, drawn
                // later, does not cover them.
                double x = ticksAbove ? layout.knob.origin.x - 1 : layout.knob.origin.x + layout.knob.size.width + 1;
                cairo_move_to(cr, x, along);
                cairo_line_to(cr, ticksAbove ? x - 4 : x + 4, along);
            } else {
                double y = ticksAbove ? layout.knob.origin.y - 1 : layout.knob.origin.y + layout.knob.size.height + 1;
                cairo_move_to(cr, along, y);
                cairo_line_to(cr, along, ticksAbove ? y - 4 : y + 4);
            }
        }
        // The loop only gathers segments; one stroke draws them all.
        cairo_stroke(cr);
    }
    if (layout.knob.size.width > 0) {
        unsigned knob = s | (state.pressed == BarPart::Knob ? unsigned(look::kPressed) : 0u);
        // A radius of half the side turns the square into a circle.
        double r = layout.knob.size.width / 2;
        look::FillRoundedRect(cr, layout.knob, r, look::FaceColor(knob));
        look::StrokeRoundedRect(cr, layout.knob, r, look::BorderColor(knob), 1);
    }
    cairo_restore(cr);
}

void DrawProgressBar(cairo_t* cr, Rect bounds, bool indeterminate, double fraction, double phase,
                     const BarState& state)
{
    const look::Palette& p = look::GetPalette();
    if (bounds.size.width <= 0 || bounds.size.height <= 0) return;
    cairo_save(cr);
    FillRect(cr, bounds, p.track);
    Rect inside = Inset(bounds, 1, 1);
    const Color& fill = state.enabled && state.active ? p.accent : p.accentDisabled;
    if (indeterminate) {
        // Diagonal stripes, 16 pixels apart, moved along by the phase.
        cairo_save(cr);
        cairo_rectangle(cr, inside.origin.x, inside.origin.y, inside.size.width, inside.size.height);
        cairo_clip(cr);
        SetColor(cr, fill);
        double h = inside.size.height;
        double shift = std::fmod(phase, 16.0);
        // fmod keeps the sign of the phase, so a negative one is brought into 0 to 16: -5 becomes
        // 11, the same pattern moved the other way.
        if (shift < 0) shift += 16;
        // Each stripe is 8 wide and leans right by the bar's height. Starting at least that height
        // left of the inside keeps the left edge covered for any shift, and the clip cuts off what
        // sticks out.
        for (double x = inside.origin.x - 16 - h + shift; x < inside.origin.x + inside.size.width + h; x += 16) {
            cairo_move_to(cr, x, inside.origin.y + h);
            cairo_line_to(cr, x + h, inside.origin.y);
            cairo_line_to(cr, x + h + 8, inside.origin.y);
            cairo_line_to(cr, x + 8, inside.origin.y + h);
            cairo_close_path(cr);
        }
        cairo_fill(cr);
        cairo_restore(cr);
    } else {
        // The fill ends on a whole unit of width: half of an inside width of 99 is 49.5, drawn as
        // 50.
        FillRect(cr, {inside.origin, {std::round(inside.size.width * Clamp01(fraction)), inside.size.height}}, fill);
    }
    look::StrokeRoundedRect(cr, bounds, 0, p.trackBorder, 1);
    cairo_restore(cr);
}

void DrawGroupBox(cairo_t* cr, Rect bounds, const std::string& title, const std::string& fontName, double fontSize,
                  bool secondary, const BarState& state)
{
    const look::Palette& p = look::GetPalette();
    const text::Font* font = &look::DefaultControlFont();
    if (!fontName.empty() || fontSize > 0 || secondary) {
        // A size of 0 or less means the default size, and a secondary box takes 2 points off
        // either one. An empty name keeps the default family.
        double size = (fontSize > 0 ? fontSize : font->Request().size) - (secondary ? 2 : 0);
        font = &text::FontWithName(fontName.empty() ? font->Request().family : fontName, size);
    }
    cairo_save(cr);
    Size titleSize = title.empty() ? Size{0, 0} : look::MeasureTitle(title, font);
    // The frame starts half a title height down, so its top edge runs through the middle of the
    // title. Without a title it starts at the bounds.
    double top = bounds.origin.y + std::floor(titleSize.height / 2);
    Rect frame{{bounds.origin.x, top}, {bounds.size.width, bounds.size.height - (top - bounds.origin.y)}};
    double x = bounds.origin.x + 8;
    cairo_save(cr);
    if (!title.empty()) {
        // The frame leaves a gap for the title.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        // Under the even-odd rule the area inside both rectangles counts as outside, which cuts
        // the title's gap out of the clip. The outer rectangle is 1 unit larger than the bounds so
        // that the frame's line is not trimmed.
        cairo_rectangle(cr, bounds.origin.x - 1, bounds.origin.y - 1, bounds.size.width + 2, bounds.size.height + 2);
        cairo_rectangle(cr, x - 2, bounds.origin.y, titleSize.width + 4, titleSize.height);
        cairo_clip(cr);
    }
    look::StrokeRoundedRect(cr, frame, look::GetMetrics().smallRadius, state.enabled ? p.separator : p.borderDisabled, 1);
    // The clip must end before the title is drawn, because the title lies in the very gap that the
    // clip excludes.
    cairo_restore(cr);
    if (!title.empty())
        look::DrawTitle(cr, {{x, bounds.origin.y}, {std::min(titleSize.width, bounds.size.width - 8), titleSize.height}},
                        title, font, TextAlignment::Left, state.enabled ? p.text : p.textDisabled);
    cairo_restore(cr);
}

// The pressed flag is added to the base state, so a disabled face can be shown pushed in as well.
void DrawBevelFace(cairo_t* cr, Rect bounds, bool pushedIn, const BarState& state)
{
    unsigned s = LookStateOf(state) | (pushedIn ? unsigned(look::kPressed) : 0u);
    cairo_save(cr);
    look::FillRoundedRect(cr, bounds, 0, look::FaceColor(s));
    look::StrokeRoundedRect(cr, bounds, 0, look::BorderColor(s), 1);
    cairo_restore(cr);
}

} // namespace platform::appkit
