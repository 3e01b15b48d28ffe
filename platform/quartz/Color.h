// Colours of the Quartz stand-in: device RGB components and an alpha, each
// from 0 to 1.
#pragma once

#include <cstdint>

namespace platform::quartz {

struct Color {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    static Color Black() { return {0, 0, 0, 1}; }
    static Color White() { return {1, 1, 1, 1}; }
    // From 16-bit channels, each divided by 65535 so that 0xFFFF is full intensity.
    static Color FromRGB16(uint16_t red, uint16_t green, uint16_t blue)
    {
        return {red / 65535.0, green / 65535.0, blue / 65535.0, 1};
    }
    // From a packed 0x00RRGGBB colour.
    static Color FromPacked(uint32_t rgb)
    {
        return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1};
    }
    bool operator==(const Color&) const = default;
};

} // namespace platform::quartz
