/*
 * Makes generic RGB colours and a shading function that blends three colour stops.
 * CreateShadingFunction copies the stops into a malloc'ed spec, sorts it and hands it to the
 * function, which passes it to LinearColorEvaluator for each input and to LinearColorReleaser at
 * the end. The evaluator relies on the sorted order and only reads the spec. The colour space and
 * the square path are made once and shared.
 */
#include "cocoa/drawing/ShadingHelpers.h"

#include <cmath>
#include <cstdlib>
#include <utility>

const quartz::ColorSpaceRef& GetGenericRGBColorspace()
{
    static const quartz::ColorSpaceRef space = quartz::ColorSpace::CreateWithName(quartz::kCGColorSpaceGenericRGB);
    return space;
}

quartz::ColorObjectRef CGColorCreateGenericRGB(float red, float green, float blue, float alpha)
{
    const float components[4] = {red, green, blue, alpha};
    return quartz::ColorObject::Create(GetGenericRGBColorspace(), components);
}

quartz::ColorObjectRef CreateCGColorFromNSColor(const quartz::Color& color)
{
    return CGColorCreateGenericRGB(float(color.red), float(color.green), float(color.blue), float(color.alpha));
}

// The path is handed out as const because every caller shares the one object.
const quartz::Path& GetSquarePath()
{
    static const quartz::PathRef square = [] {
        quartz::PathRef path = quartz::Path::CreateMutable();
        path->AddRect(quartz::MakeRect(-1, -1, 2, 2));
        return path;
    }();
    return *square;
}

namespace {

// Reads four components without a check; CreateShadingFunction tests the count first.
void CopyStop(LinearColorStop& stop, const quartz::ColorObject& color, float position)
{
    const float* c = color.Components();
    stop = {position, c[0], c[1], c[2], c[3]};
}

void Interpolate(const LinearColorStop& a, const LinearColorStop& b, float t, float* out)
{
    const float f = (t - a.position) / (b.position - a.position);
    out[0] = std::fmaf(f, b.red - a.red, a.red);
    out[1] = std::fmaf(f, b.green - a.green, a.green);
    out[2] = std::fmaf(f, b.blue - a.blue, a.blue);
    out[3] = std::fmaf(f, b.alpha - a.alpha, a.alpha);
}

void Take(const LinearColorStop& s, float* out)
{
    out[0] = s.red, out[1] = s.green, out[2] = s.blue, out[3] = s.alpha;
}

void SwapIfAfter(LinearColorStop& a, LinearColorStop& b)
{
    if (a.position > b.position) std::swap(a, b);
}

} // namespace

quartz::FunctionRef CreateShadingFunction(const quartz::ColorObject* c1, float p1, const quartz::ColorObject* c2,
                                          float p2, const quartz::ColorObject* c3, float p3)
{
    // All three colours are checked before anything is allocated, so this return has nothing to
    // free.
    for (const quartz::ColorObject* c : {c1, c2, c3})
        if (!c || c->NumberOfComponents() < 4) return nullptr;
    auto* spec = static_cast<LinearColorSpec*>(std::malloc(sizeof(LinearColorSpec)));
    if (!spec) return nullptr;
    CopyStop(spec->stops[0], *c1, p1);
    CopyStop(spec->stops[1], *c2, p2);
    CopyStop(spec->stops[2], *c3, p3);
    Sort(spec);
    // One input from 0 to 1; the range holds a low and high pair for each of the four outputs.
    static const float kDomain[2] = {0, 1};
    static const float kRange[8] = {0, 1, 0, 1, 0, 1, 0, 1};
    static const quartz::FunctionCallbacks kCallbacks{0, &LinearColorEvaluator, &LinearColorReleaser};
    quartz::FunctionRef function = quartz::Function::Create(spec, 1, kDomain, 4, kRange, &kCallbacks);
    // Without a function nobody else would free the spec; with one, the release callback does.
    if (!function) LinearColorReleaser(spec);
    return function;
}

void LinearColorEvaluator(void* info, const float* in, float* out)
{
    const LinearColorSpec* spec = static_cast<const LinearColorSpec*>(info);
    const LinearColorStop* s = spec->stops;
    const float t = in[0];
    // A segment is used only once t lies strictly after its start, so equal
    // positions never divide by zero; a NaN t compares false everywhere and
    // takes the last colour.
    if (t <= s[0].position) Take(s[0], out);
    else if (t <= s[1].position) Interpolate(s[0], s[1], t, out);
    else if (t <= s[2].position) Interpolate(s[1], s[2], t, out);
    else Take(s[2], out);
}

// Must stay free(), to match the malloc in CreateShadingFunction.
void LinearColorReleaser(void* info) { std::free(info); }

void Sort(LinearColorSpec* spec)
{
    LinearColorStop* s = spec->stops;
    SwapIfAfter(s[0], s[1]);
    SwapIfAfter(s[1], s[2]);
    // The second swap can bring the smallest position to the middle, so the first pair is compared
    // again: 0.9, 0.5, 0.1 becomes 0.5, 0.9, 0.1, then 0.5, 0.1, 0.9, then 0.1, 0.5, 0.9.
    SwapIfAfter(s[0], s[1]);
}
