// The value controls in the one control look (ControlLook.h), shared by
// the AppKit controls and the Control Manager stand-in: where the parts of
// a scroll bar and a slider lie for a position and a knob proportion,
// which part a point hits, and the drawing of scroll bars, sliders,
// progress bars, bevel buttons and group boxes with Cairo in y-down user
// space. Lengths come from the look's metrics, colours from its palette.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>

#include "platform/appkit/Geometry.h"

namespace platform::appkit {

// The parts of a bar, as the scroller names them (NSScrollerPart).
enum class BarPart : int {
    None = 0,
    DecrementPage = 1,
    Knob = 2,
    IncrementPage = 3,
    DecrementLine = 4,
    IncrementLine = 5,
    KnobSlot = 6,
};

// Rectangles of a scroll bar, top-down. Without room for a knob the knob
// and the page areas are empty; without room for the arrows they are too.
struct ScrollBarLayout {
    bool vertical = false;
    Rect decrementArrow{};
    Rect incrementArrow{};
    Rect track{};  // between the arrows
    Rect knob{};
    bool hasKnob = false;
};

// The layout for a position in [0, 1] (clamped; NaN is 0) and a knob
// proportion in [0, 1] (the part of the whole that one page shows).
ScrollBarLayout LayoutScrollBar(Rect bounds, bool vertical, double position, double proportion);
// The part under a top-down point; None outside the bar.
BarPart HitScrollBar(const ScrollBarLayout& layout, Point point);
// The position the knob has when its leading edge is at the offset along
// the bar (clamped to [0, 1]; 0 when the knob cannot move).
double ScrollBarPositionForKnobOffset(const ScrollBarLayout& layout, double offset);

// A slider: the track along the bar and a round knob.
struct SliderLayout {
    bool vertical = false;
    Rect track{};
    Rect knob{};
    double travelStart = 0;  // the knob centre at position 0 (along the bar)
    double travelLength = 0; // and how far it travels to position 1
};
SliderLayout LayoutSlider(Rect bounds, bool vertical, double position);
// The position of a knob centred at the offset along the bar, clamped.
double SliderPositionForOffset(const SliderLayout& layout, double offset);
bool HitSliderKnob(const SliderLayout& layout, Point point);

// The state a control is drawn in.
struct BarState {
    bool enabled = true;
    bool active = true;    // its window is key
    BarPart pressed = BarPart::None;
};

void DrawScrollBar(cairo_t* cr, const ScrollBarLayout& layout, const BarState& state);
// Tick marks: count of them, above (or left of) the track when above is
// set, else below (right); none for a count below 1.
void DrawSlider(cairo_t* cr, const SliderLayout& layout, const BarState& state, int tickCount, bool ticksAbove);
// A determinate bar filled to the fraction, or an indeterminate one whose
// stripes are shifted by the phase (pixels, any value).
void DrawProgressBar(cairo_t* cr, Rect bounds, bool indeterminate, double fraction, double phase,
                     const BarState& state);
// A group box frame with its title (UTF-8, may be empty) on the top edge.
void DrawGroupBox(cairo_t* cr, Rect bounds, const std::string& title, const std::string& fontName, double fontSize,
                  bool secondary, const BarState& state);
// A bevel (header) button face: pressed or on shows it pushed in.
void DrawBevelFace(cairo_t* cr, Rect bounds, bool pushedIn, const BarState& state);

// The look's state flags (ControlLook.h) of a bar state.
unsigned LookStateOf(const BarState& state);

} // namespace platform::appkit
