// The listbox header's three-stop vertical shading: a function of three
// colour stops sampled once per device pixel into a Cairo gradient and
// painted (the stand-in's DrawShading), against a Cairo linear gradient
// with the same three stops made and painted directly. Ours calls the
// evaluator once per pixel of the axis and adds that many stops, so its
// cost grows with the header's height; rows at 17 and 1700 pixels show it.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <vector>

#include "cocoa/drawing/ShadingHelpers.h"
#include "platform/quartz/Context.h"
#include "platform/quartz/Shading.h"

namespace {

constexpr int kWidth = 120;

void BM_HeaderShading_Ours(benchmark::State& state)
{
    const int height = int(state.range(0));
    std::vector<uint32_t> pixels(size_t(kWidth) * height);
    auto context = quartz::Context::CreateBitmap(pixels.data(), kWidth, height, 4L * kWidth, quartz::PixelFormat::XRGB32);
    quartz::ColorObjectRef c1 = CGColorCreateGenericRGB(0.98f, 0.98f, 0.98f, 1);
    quartz::ColorObjectRef c2 = CGColorCreateGenericRGB(0.85f, 0.86f, 0.88f, 1);
    quartz::ColorObjectRef c3 = CGColorCreateGenericRGB(0.70f, 0.72f, 0.76f, 1);
    for (auto _ : state) {
        quartz::FunctionRef f = CreateShadingFunction(c1.get(), 0.0f, c2.get(), 0.45f, c3.get(), 1.0f);
        auto shading = quartz::Shading::CreateAxial(GetGenericRGBColorspace(), {0, double(height)}, {0, 0}, f, false, false);
        context->DrawShading(*shading);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_HeaderShading_Ours)->Arg(17)->Arg(1700);

void BM_HeaderShading_Ref(benchmark::State& state)
{
    const int height = int(state.range(0));
    std::vector<uint32_t> pixels(size_t(kWidth) * height);
    cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels.data()),
                                                             CAIRO_FORMAT_RGB24, kWidth, height, 4 * kWidth);
    cairo_t* cr = cairo_create(s);
    for (auto _ : state) {
        cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, height);
        cairo_pattern_add_color_stop_rgb(p, 0.0, 0.98, 0.98, 0.98);
        cairo_pattern_add_color_stop_rgb(p, 0.45, 0.85, 0.86, 0.88);
        cairo_pattern_add_color_stop_rgb(p, 1.0, 0.70, 0.72, 0.76);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        cairo_pattern_destroy(p);
        benchmark::DoNotOptimize(pixels.data());
    }
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}
BENCHMARK(BM_HeaderShading_Ref)->Arg(17)->Arg(1700);

} // namespace

BENCHMARK_MAIN();
