// The colour picker ("GetColor"): a small window of the window server with
// a hue field, a value field, the colour and OK and Cancel. A test driver
// answers when one is installed; otherwise under X11 a person does (a click
// or drag in the fields, OK or Return, Cancel, Escape or the close box),
// and headless the picker answers OK with the colour it was given, as a
// person pressing the default button would.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/appkit/Geometry.h"

namespace platform::appkit {

struct RGB16 {
    uint16_t red = 0, green = 0, blue = 0;
    bool operator==(const RGB16&) const = default;
};

struct ColorPickerRequest {
    Point where{-1, -1};  // (-1, -1): the picker's default place
    std::string prompt;   // UTF-8
    RGB16 initial;
};

// The chosen colour, nullopt for Cancel.
using ColorPickerDriver = std::function<std::optional<RGB16>(const ColorPickerRequest&)>;

// Installs the driver (an empty function removes it); returns the previous one.
ColorPickerDriver SetColorPickerDriver(ColorPickerDriver driver);

// The picker's window while a driver answers, else kNoServerWindow.
uint32_t CurrentColorPickerWindow();

// The picker's layout and drawing, for the window and for PNG renders.
struct ColorPickerLayout {
    Size size;
    Rect hue, value, swatch, ok, cancel;
};
ColorPickerLayout LayOutColorPicker();
// Draws the picker at the colour (its hue, saturation and value, 0...1).
void DrawColorPicker(void* cairoContext, const ColorPickerLayout& layout, const std::string& prompt, double hue,
                     double saturation, double value);
bool WriteColorPickerPNG(const ColorPickerRequest& request, const std::string& path);

// Runs the picker modally: the chosen colour, nullopt when cancelled.
std::optional<RGB16> GetColor(const ColorPickerRequest& request);

} // namespace platform::appkit
