// The one look every control of the stand-in draws with: a palette and a
// metric table of our own, and the few drawing primitives the controls share
// (flat fills, thin borders, an accent colour for default buttons, selected
// marks and the focus ring), all with Cairo and Pango. No platform artwork.
//
// Every function draws into a Cairo context whose user space is y-down (a
// flipped view's, or a PNG's) and leaves the context's state as it found it.
// The same code draws into a headless backing store and an X11 window, so
// both back ends show the same pixels.
#pragma once

#include <cairo.h>

#include <string>

#include "platform/appkit/Geometry.h"
#include "platform/appkit/TextAttributes.h"
#include "platform/quartz/Color.h"
#include "platform/text/Font.h"

namespace platform::appkit::look {

using quartz::Color;

struct Palette {
    Color windowBackground;  // what the window fills behind its views
    Color face;              // a control's surface at rest
    Color facePressed;       // while the mouse holds it
    Color faceDisabled;
    Color border;  // the thin outline
    Color borderDisabled;
    Color text;
    Color textDisabled;
    Color accent;  // default buttons, selected marks, filled tracks
    Color accentPressed;
    Color accentDisabled;
    Color onAccent;  // text and marks drawn over the accent
    Color focusRing;
    Color selection;  // selected text or rows
    Color track;      // the groove of scroll bars, sliders and progress bars
    Color trackBorder;
    Color knob;
    Color separator;  // group box frames and separator lines
};

struct Metrics {
    double borderWidth;     // every outline
    double cornerRadius;    // buttons and fields
    double smallRadius;     // check boxes and small squares
    double focusRingWidth;  // drawn outside the shape it surrounds
    double focusRingGap;    // between the shape and its ring
    double indicatorSide;   // the check box square and the radio circle
    double indicatorGap;    // between the indicator and its title
    double titlePadding;    // left and right inside a push button
    double pushButtonHeight;  // the visible height of a rounded push button
    double scrollerWidth;
    double knobMinLength;
    double trackThickness;  // slider grooves and progress bars
    double sliderKnobSide;
};

const Palette& GetPalette();
const Metrics& GetMetrics();

// What a control shows about itself; the flags combine.
enum State : unsigned {
    kNormal = 0,
    kPressed = 1u << 0,   // held down by the mouse (or a click being performed)
    kDisabled = 1u << 1,  // drawn greyed; wins over pressed
    kFocused = 1u << 2,   // first responder of the key window: the ring
    kDefault = 1u << 3,   // the accent face (a default button, a selected mark)
    kHover = 1u << 4,     // the mouse is inside (borders shown only on hover)
};

// The surface, outline and text colours for a state.
Color FaceColor(unsigned state);
Color BorderColor(unsigned state);
Color TextColor(unsigned state);

// ---- Shapes (rectangles in the y-down user space)
// A rounded rectangle's path; a radius of 0 gives a plain rectangle, a
// radius beyond half the shorter side gives a pill.
void RoundedRectPath(cairo_t* cr, Rect rect, double radius);
void FillRoundedRect(cairo_t* cr, Rect rect, double radius, const Color& color);
// A stroke of the width lying inside the rectangle, aligned to whole pixels.
void StrokeRoundedRect(cairo_t* cr, Rect rect, double radius, const Color& color, double width);
// Face and outline of a control in a state (the accent face for kDefault).
void DrawFace(cairo_t* cr, Rect rect, double radius, unsigned state);
// The focus ring just outside the shape of the rectangle and radius.
void DrawFocusRing(cairo_t* cr, Rect rect, double radius);
// The same for a circle inscribed in the rectangle.
void DrawFocusRingOval(cairo_t* cr, Rect rect);

// ---- Marks
// A check mark, the dash of a mixed state, and a filled dot, fitted into the rectangle.
void DrawCheckMark(cairo_t* cr, Rect rect, const Color& color);
void DrawMixedMark(cairo_t* cr, Rect rect, const Color& color);
void DrawDot(cairo_t* cr, Rect rect, const Color& color);
// A small filled triangle pointing in a direction, centred in the rectangle.
enum class Direction { Up, Down, Left, Right };
void DrawArrow(cairo_t* cr, Rect rect, Direction direction, const Color& color);

// ---- Indicators of check boxes and radio buttons: value 1 on, 0 off,
// -1 mixed (radio buttons show mixed as off).
void DrawCheckBoxIndicator(cairo_t* cr, Rect box, int value, unsigned state);
void DrawRadioIndicator(cairo_t* cr, Rect box, int value, unsigned state);

// ---- Text: one line in the font (nullptr: the system font), aligned in
// the rectangle horizontally, centred vertically, clipped to it; a title
// too wide ends in an ellipsis.
void DrawTitle(cairo_t* cr, Rect rect, const std::string& title, const text::Font* font, TextAlignment alignment,
               const Color& color);
// The single-line size of the title in the font, in whole points.
Size MeasureTitle(const std::string& title, const text::Font* font);
// The font controls use when none is set: the system font at 13 points.
const text::Font& DefaultControlFont();

} // namespace platform::appkit::look
