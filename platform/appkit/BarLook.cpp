#include "platform/appkit/BarLook.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace platform::appkit {
namespace {

double Clamp01(double value)
{
    if (!(value > 0)) return 0;  // NaN too
    return value > 1 ? 1 : value;
}

void SetColor(cairo_t* cr, uint32_t rgb)
{
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

void FillRect(cairo_t* cr, const Rect& r, uint32_t rgb)
{
    if (r.size.width <= 0 || r.size.height <= 0) return;
    SetColor(cr, rgb);
    cairo_rectangle(cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
    cairo_fill(cr);
}

// A one-pixel frame inside the rectangle.
void FrameRect(cairo_t* cr, const Rect& r, uint32_t rgb)
{
    if (r.size.width < 1 || r.size.height < 1) return;
    SetColor(cr, rgb);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, r.origin.x + 0.5, r.origin.y + 0.5, r.size.width - 1, r.size.height - 1);
    cairo_stroke(cr);
}

void RoundedRect(cairo_t* cr, const Rect& r, double radius)
{
    double x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
    radius = std::min({radius, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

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

// A triangle pointing along the bar, backwards or forwards, in the arrow box.
void DrawArrow(cairo_t* cr, const Rect& box, bool vertical, bool forwards, uint32_t rgb)
{
    double cx = box.origin.x + box.size.width / 2, cy = box.origin.y + box.size.height / 2;
    double s = std::max(2.0, std::min(box.size.width, box.size.height) * 0.22);
    double d = forwards ? 1 : -1;
    SetColor(cr, rgb);
    if (vertical) {
        cairo_move_to(cr, cx - s, cy - d * s / 2);
        cairo_line_to(cr, cx + s, cy - d * s / 2);
        cairo_line_to(cr, cx, cy + d * s / 2 + d);
    } else {
        cairo_move_to(cr, cx - d * s / 2, cy - s);
        cairo_line_to(cr, cx - d * s / 2, cy + s);
        cairo_line_to(cr, cx + d * s / 2 + d, cy);
    }
    cairo_close_path(cr);
    cairo_fill(cr);
}

void DrawText(cairo_t* cr, const std::string& text, const std::string& fontName, double fontSize, double x, double y,
              uint32_t rgb, double* width = nullptr, double* height = nullptr)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string(fontName.empty() ? "DejaVu Sans" : fontName.c_str());
    pango_font_description_set_absolute_size(font, (fontSize > 0 ? fontSize : 12) * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, text.data(), int(text.size()));
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    if (width) *width = w;
    if (height) *height = h;
    if (x == x) {  // not NaN: draw
        SetColor(cr, rgb);
        cairo_move_to(cr, x, y);
        pango_cairo_show_layout(cr, layout);
    }
    pango_font_description_free(font);
    g_object_unref(layout);
}

} // namespace

const BarPalette& TheBarPalette()
{
    static const BarPalette palette;
    return palette;
}

ScrollBarLayout LayoutScrollBar(Rect bounds, bool vertical, double position, double proportion)
{
    ScrollBarLayout layout;
    layout.vertical = vertical;
    double start = vertical ? bounds.origin.y : bounds.origin.x;
    double length = vertical ? bounds.size.height : bounds.size.width;
    double thickness = vertical ? bounds.size.width : bounds.size.height;
    if (length <= 0 || thickness <= 0) return layout;
    // Arrows as long as the bar is thick, shortened when the bar is short.
    double arrow = std::min(thickness, length / 2);
    layout.decrementArrow = Along(bounds, vertical, start, arrow);
    layout.incrementArrow = Along(bounds, vertical, start + length - arrow, arrow);
    double trackLength = length - 2 * arrow;
    layout.track = Along(bounds, vertical, start + arrow, std::max(0.0, trackLength));
    double knob = std::max(kMinimumKnobLength, trackLength * Clamp01(proportion));
    if (trackLength < kMinimumKnobLength || knob > trackLength) {
        if (trackLength >= kMinimumKnobLength && Clamp01(proportion) >= 1) {
            // A page shows everything: the knob fills the track.
            layout.knob = layout.track;
            layout.hasKnob = true;
        }
        return layout;
    }
    double knobStart = start + arrow + (trackLength - knob) * Clamp01(position);
    layout.knob = Along(bounds, vertical, std::round(knobStart), std::round(knob));
    layout.hasKnob = true;
    return layout;
}

BarPart HitScrollBar(const ScrollBarLayout& layout, Point point)
{
    if (Contains(layout.decrementArrow, point)) return BarPart::DecrementLine;
    if (Contains(layout.incrementArrow, point)) return BarPart::IncrementLine;
    if (!Contains(layout.track, point)) return BarPart::None;
    if (!layout.hasKnob) return BarPart::KnobSlot;
    if (Contains(layout.knob, point)) return BarPart::Knob;
    double along = layout.vertical ? point.y : point.x;
    double knobStart = layout.vertical ? layout.knob.origin.y : layout.knob.origin.x;
    return along < knobStart ? BarPart::DecrementPage : BarPart::IncrementPage;
}

double ScrollBarPositionForKnobOffset(const ScrollBarLayout& layout, double offset)
{
    double trackStart = layout.vertical ? layout.track.origin.y : layout.track.origin.x;
    double travel = layout.vertical ? layout.track.size.height - layout.knob.size.height
                                    : layout.track.size.width - layout.knob.size.width;
    if (!layout.hasKnob || !(travel > 0)) return 0;
    return Clamp01((offset - trackStart) / travel);
}

SliderLayout LayoutSlider(Rect bounds, bool vertical, double position)
{
    SliderLayout layout;
    layout.vertical = vertical;
    double start = vertical ? bounds.origin.y : bounds.origin.x;
    double length = vertical ? bounds.size.height : bounds.size.width;
    double across = vertical ? bounds.origin.x + bounds.size.width / 2 : bounds.origin.y + bounds.size.height / 2;
    double knob = std::min(kSliderKnobDiameter, std::max(0.0, std::min(length, vertical ? bounds.size.width
                                                                                         : bounds.size.height)));
    layout.travelStart = start + knob / 2;
    layout.travelLength = std::max(0.0, length - knob);
    double center = layout.travelStart + layout.travelLength * Clamp01(position);
    constexpr double kTrack = 4;
    if (vertical) {
        layout.track = {{across - kTrack / 2, start + knob / 2 - kTrack / 2}, {kTrack, std::max(0.0, length - knob) + kTrack}};
        layout.knob = {{across - knob / 2, std::round(center - knob / 2)}, {knob, knob}};
    } else {
        layout.track = {{start + knob / 2 - kTrack / 2, across - kTrack / 2}, {std::max(0.0, length - knob) + kTrack, kTrack}};
        layout.knob = {{std::round(center - knob / 2), across - knob / 2}, {knob, knob}};
    }
    return layout;
}

double SliderPositionForOffset(const SliderLayout& layout, double offset)
{
    if (!(layout.travelLength > 0)) return 0;
    return Clamp01((offset - layout.travelStart) / layout.travelLength);
}

bool HitSliderKnob(const SliderLayout& layout, Point point) { return Contains(layout.knob, point); }

void DrawScrollBar(cairo_t* cr, const ScrollBarLayout& layout, const BarState& state)
{
    const BarPalette& p = TheBarPalette();
    cairo_save(cr);
    bool live = state.enabled && state.active;
    Rect whole = layout.vertical
                     ? Rect{layout.decrementArrow.origin,
                            {layout.decrementArrow.size.width, layout.incrementArrow.origin.y +
                                                                   layout.incrementArrow.size.height -
                                                                   layout.decrementArrow.origin.y}}
                     : Rect{layout.decrementArrow.origin,
                            {layout.incrementArrow.origin.x + layout.incrementArrow.size.width -
                                 layout.decrementArrow.origin.x,
                             layout.decrementArrow.size.height}};
    FillRect(cr, whole, p.track);
    if (state.pressed == BarPart::DecrementPage || state.pressed == BarPart::IncrementPage) {
        // The page area under the press, darkened.
        Rect area = layout.track;
        if (layout.hasKnob) {
            double knobStart = layout.vertical ? layout.knob.origin.y : layout.knob.origin.x;
            double knobEnd = knobStart + (layout.vertical ? layout.knob.size.height : layout.knob.size.width);
            double trackStart = layout.vertical ? layout.track.origin.y : layout.track.origin.x;
            double trackEnd = trackStart + (layout.vertical ? layout.track.size.height : layout.track.size.width);
            area = state.pressed == BarPart::DecrementPage ? Along(layout.track, layout.vertical, trackStart, knobStart - trackStart)
                                                           : Along(layout.track, layout.vertical, knobEnd, trackEnd - knobEnd);
        }
        FillRect(cr, area, p.trackEdge);
    }
    for (int i = 0; i < 2; ++i) {
        const Rect& box = i == 0 ? layout.decrementArrow : layout.incrementArrow;
        bool pressed = state.pressed == (i == 0 ? BarPart::DecrementLine : BarPart::IncrementLine);
        FillRect(cr, box, pressed ? p.facePressed : p.face);
        FrameRect(cr, box, p.trackEdge);
        if (box.size.width >= 6 && box.size.height >= 6) DrawArrow(cr, box, layout.vertical, i == 1, live ? p.arrow : p.textDisabled);
    }
    FrameRect(cr, whole, p.trackEdge);
    if (layout.hasKnob && live) {
        Rect knob = layout.knob;
        Rect inset = layout.vertical ? Rect{{knob.origin.x + 2, knob.origin.y + 1}, {knob.size.width - 4, knob.size.height - 2}}
                                     : Rect{{knob.origin.x + 1, knob.origin.y + 2}, {knob.size.width - 2, knob.size.height - 4}};
        if (inset.size.width > 0 && inset.size.height > 0) {
            RoundedRect(cr, inset, 3);
            SetColor(cr, state.pressed == BarPart::Knob ? p.knobPressed : p.knob);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

void DrawSlider(cairo_t* cr, const SliderLayout& layout, const BarState& state, int tickCount, bool ticksAbove)
{
    const BarPalette& p = TheBarPalette();
    bool live = state.enabled && state.active;
    cairo_save(cr);
    RoundedRect(cr, layout.track, 2);
    SetColor(cr, p.trackEdge);
    cairo_fill(cr);
    if (tickCount >= 1) {
        SetColor(cr, p.edge);
        cairo_set_line_width(cr, 1);
        for (int i = 0; i < tickCount; ++i) {
            double along = layout.travelStart +
                           (tickCount == 1 ? layout.travelLength / 2 : layout.travelLength * i / (tickCount - 1));
            along = std::floor(along) + 0.5;
            if (layout.vertical) {
                double x = ticksAbove ? layout.knob.origin.x - 1 : layout.knob.origin.x + layout.knob.size.width + 1;
                cairo_move_to(cr, x, along);
                cairo_line_to(cr, ticksAbove ? x - 4 : x + 4, along);
            } else {
                double y = ticksAbove ? layout.knob.origin.y - 1 : layout.knob.origin.y + layout.knob.size.height + 1;
                cairo_move_to(cr, along, y);
                cairo_line_to(cr, along, ticksAbove ? y - 4 : y + 4);
            }
        }
        cairo_stroke(cr);
    }
    const Rect& k = layout.knob;
    if (k.size.width > 0) {
        cairo_arc(cr, k.origin.x + k.size.width / 2, k.origin.y + k.size.height / 2, k.size.width / 2 - 0.5, 0, 2 * M_PI);
        SetColor(cr, state.pressed == BarPart::Knob ? p.facePressed : p.face);
        cairo_fill_preserve(cr);
        SetColor(cr, live ? p.edge : p.trackEdge);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void DrawProgressBar(cairo_t* cr, Rect bounds, bool indeterminate, double fraction, double phase,
                     const BarState& state)
{
    const BarPalette& p = TheBarPalette();
    if (bounds.size.width <= 0 || bounds.size.height <= 0) return;
    cairo_save(cr);
    FillRect(cr, bounds, p.track);
    Rect inside{{bounds.origin.x + 1, bounds.origin.y + 1}, {bounds.size.width - 2, bounds.size.height - 2}};
    uint32_t fill = state.enabled && state.active ? p.fill : p.fillInactive;
    if (indeterminate) {
        // Diagonal stripes, 16 pixels apart, moved along by the phase.
        cairo_save(cr);
        cairo_rectangle(cr, inside.origin.x, inside.origin.y, std::max(0.0, inside.size.width), std::max(0.0, inside.size.height));
        cairo_clip(cr);
        SetColor(cr, fill);
        double h = inside.size.height;
        double shift = std::fmod(phase, 16.0);
        if (shift < 0) shift += 16;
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
        double f = Clamp01(fraction);
        FillRect(cr, {inside.origin, {std::round(inside.size.width * f), inside.size.height}}, fill);
    }
    FrameRect(cr, bounds, p.edge);
    cairo_restore(cr);
}

void DrawGroupBox(cairo_t* cr, Rect bounds, const std::string& title, const std::string& fontName, double fontSize,
                  bool secondary, const BarState& state)
{
    const BarPalette& p = TheBarPalette();
    cairo_save(cr);
    double textWidth = 0, textHeight = 0;
    if (!title.empty()) DrawText(cr, title, fontName, secondary ? fontSize - 1 : fontSize, NAN, 0, 0, &textWidth, &textHeight);
    double top = bounds.origin.y + (title.empty() ? 0 : std::floor(textHeight / 2));
    Rect frame{{bounds.origin.x, top}, {bounds.size.width, bounds.size.height - (top - bounds.origin.y)}};
    double x = bounds.origin.x + 8;
    cairo_save(cr);
    if (!title.empty()) {
        // The frame leaves a gap for the title.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_rectangle(cr, bounds.origin.x - 1, bounds.origin.y - 1, bounds.size.width + 2, bounds.size.height + 2);
        cairo_rectangle(cr, x - 2, bounds.origin.y, textWidth + 4, textHeight);
        cairo_clip(cr);
    }
    FrameRect(cr, frame, state.enabled && state.active ? p.trackEdge : p.track);
    cairo_restore(cr);
    if (!title.empty()) {
        DrawText(cr, title, fontName, secondary ? fontSize - 1 : fontSize, x, bounds.origin.y,
                 state.enabled ? p.text : p.textDisabled);
    }
    cairo_restore(cr);
}

void DrawBevelFace(cairo_t* cr, Rect bounds, bool pushedIn, const BarState& state)
{
    const BarPalette& p = TheBarPalette();
    cairo_save(cr);
    FillRect(cr, bounds, pushedIn ? p.facePressed : p.face);
    FrameRect(cr, bounds, state.enabled && state.active ? p.edge : p.trackEdge);
    cairo_restore(cr);
}

void DrawCaption(cairo_t* cr, Rect bounds, const std::string& text, const std::string& fontName, double fontSize,
                 CaptionAlignment alignment, const BarState& state)
{
    if (text.empty() || bounds.size.width <= 0) return;
    const BarPalette& p = TheBarPalette();
    cairo_save(cr);
    cairo_rectangle(cr, bounds.origin.x, bounds.origin.y, bounds.size.width, bounds.size.height);
    cairo_clip(cr);
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string(fontName.empty() ? "DejaVu Sans" : fontName.c_str());
    pango_font_description_set_absolute_size(font, (fontSize > 0 ? fontSize : 12) * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, text.data(), int(text.size()));
    pango_layout_set_width(layout, int(std::max(0.0, bounds.size.width - 4) * PANGO_SCALE));
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    pango_layout_set_single_paragraph_mode(layout, true);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    double x = bounds.origin.x + 2;
    if (alignment == CaptionAlignment::Center) x = bounds.origin.x + std::floor((bounds.size.width - w) / 2);
    if (alignment == CaptionAlignment::Right) x = bounds.origin.x + bounds.size.width - 2 - w;
    SetColor(cr, state.enabled && state.active ? p.text : p.textDisabled);
    cairo_move_to(cr, x, bounds.origin.y + std::floor((bounds.size.height - h) / 2));
    pango_cairo_show_layout(cr, layout);
    pango_font_description_free(font);
    g_object_unref(layout);
    cairo_restore(cr);
}

void DrawMark(cairo_t* cr, Rect box, bool radio, int32_t value, bool pressed, const BarState& state)
{
    const BarPalette& p = TheBarPalette();
    bool live = state.enabled && state.active;
    cairo_save(cr);
    double cx = box.origin.x + box.size.width / 2, cy = box.origin.y + box.size.height / 2;
    if (radio) {
        cairo_arc(cr, cx, cy, box.size.width / 2 - 0.5, 0, 2 * M_PI);
    } else {
        cairo_rectangle(cr, box.origin.x + 0.5, box.origin.y + 0.5, box.size.width - 1, box.size.height - 1);
    }
    SetColor(cr, pressed ? p.facePressed : p.face);
    cairo_fill_preserve(cr);
    SetColor(cr, live ? p.edge : p.trackEdge);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    SetColor(cr, live ? p.text : p.textDisabled);
    if (radio && value) {
        cairo_arc(cr, cx, cy, box.size.width / 4, 0, 2 * M_PI);
        cairo_fill(cr);
    } else if (!radio && value == 2) {
        cairo_rectangle(cr, box.origin.x + 3, cy - 1, box.size.width - 6, 2);
        cairo_fill(cr);
    } else if (!radio && value) {
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, box.origin.x + 2.5, cy);
        cairo_line_to(cr, cx - 0.5, box.origin.y + box.size.height - 3);
        cairo_line_to(cr, box.origin.x + box.size.width - 2.5, box.origin.y + 2.5);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

} // namespace platform::appkit
