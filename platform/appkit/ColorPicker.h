// The colour picker ("GetColor"): headless, a test driver answers, and
// without one the picker answers OK with the colour it was given, as a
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

// Runs the picker modally: the chosen colour, nullopt when cancelled.
std::optional<RGB16> GetColor(const ColorPickerRequest& request);

} // namespace platform::appkit
