// Colour and shading helpers over the Quartz stand-in, for views that paint
// a gradient (the listbox header's three-colour vertical shading): the
// shared generic RGB space, colours from components or from an AppKit
// colour, a shared square path from -1 to 1, and a function that
// interpolates linearly between three colour stops for an axial shading.
#pragma once

#include "platform/quartz/ColorSpace.h"
#include "platform/quartz/Function.h"
#include "platform/quartz/Path.h"

namespace quartz = platform::quartz;

// One stop of a shading function: where it lies on the axis (0 to 1) and
// its colour.
struct LinearColorStop {
    float position;
    float red, green, blue, alpha;
};

// The private data of one shading function: three stops, sorted by position.
struct LinearColorSpec {
    LinearColorStop stops[3];
};

// The shared generic RGB space, made on first use and kept.
const quartz::ColorSpaceRef& GetGenericRGBColorspace();
// A new colour in the shared space.
quartz::ColorObjectRef CGColorCreateGenericRGB(float red, float green, float blue, float alpha);
// A new colour of an AppKit colour's RGB components and alpha.
quartz::ColorObjectRef CreateCGColorFromNSColor(const quartz::Color& color);
// The shared path of the one square from (-1, -1) to (1, 1).
const quartz::Path& GetSquarePath();

// A function of one input to RGBA that runs linearly through three stops
// (the colours' first four components, copied; the colours must be RGBA).
// Nil when the function cannot be made, or a colour is missing or has
// fewer than four components.
quartz::FunctionRef CreateShadingFunction(const quartz::ColorObject* c1, float p1, const quartz::ColorObject* c2,
                                          float p2, const quartz::ColorObject* c3, float p3);
// The function's callbacks: info is its LinearColorSpec.
void LinearColorEvaluator(void* info, const float* in, float* out);
void LinearColorReleaser(void* info);
// Orders the three stops by position, keeping equal positions in order.
void Sort(LinearColorSpec* spec);
