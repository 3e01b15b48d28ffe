// Colour model conversions used by the colour entry points and by code that
// builds colours from fractional channels.
#pragma once

#include <ombrix/colors.h>

// Hue, saturation and value, each 0..1, of channels given 0..1.
void RGBtoHSV(double r, double g, double b, double* h, double* s, double* v);
// Packs three channels given 0..1: each x 255 truncated, clamped to 0..255.
Color fRGB(double r, double g, double b);

