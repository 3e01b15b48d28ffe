// Colour model conversions used by the colour entry points and by code that
// builds colours from fractional channels.
#pragma once

#include <ombrix/colors.h>

#include <cstdint>

// A colour of three 16-bit channels, as the system keeps its own.
struct RGBColor {
    uint16_t red;
    uint16_t green;
    uint16_t blue;
};

// Hue, saturation and value, each 0..1, of channels given 0..1.
void RGBtoHSV(double r, double g, double b, double* h, double* s, double* v);
// Packs three channels given 0..1: each x 255 truncated, clamped to 0..255.
Color fRGB(double r, double g, double b);
// The system's text-highlight colour (no code of the library asks for it).
RGBColor GetSystemHighlightColor();
