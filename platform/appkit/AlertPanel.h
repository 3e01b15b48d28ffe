// How an alert looks: the layout and drawing of its window (icon, message,
// explanation, buttons right-aligned along the bottom), the same in both
// back ends, and the tooltip's one line of text on its pale ground. Text is
// measured and drawn with Pango in the "Sans" family.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "platform/appkit/Alert.h"
#include "platform/appkit/Geometry.h"

namespace platform::appkit {

struct AlertLayout {
    Size size;                 // the window's content
    Rect icon;                 // empty for AlertStyle::None
    Rect message, explanation; // where each text is drawn
    std::vector<Rect> buttons; // in the alert's button order
};

AlertLayout LayOutAlert(const AlertRequest& alert);
// Draws the alert into a context over its content (top left, y down).
void DrawAlert(const AlertRequest& alert, const AlertLayout& layout, cairo_t* cr);
// Renders the alert alone to a PNG file.
bool WriteAlertPNG(const AlertRequest& alert, const std::string& path);

// A push button with its caption centred; the default one is filled.
void DrawPushButton(cairo_t* cr, Rect r, const std::string& caption, bool isDefault);
// The width a push button needs for the caption.
double PushButtonWidth(const std::string& caption);
// One line of text at the point in the "Sans" family of that pixel size.
void DrawLabel(cairo_t* cr, const std::string& text, Point at, double pixels);

// The tooltip: the size of its text with the margins, zero for no text.
Size TooltipSize(const std::string& text);
void DrawTooltip(const std::string& text, Size size, cairo_t* cr);

} // namespace platform::appkit
