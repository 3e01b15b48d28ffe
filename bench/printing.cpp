// A printed page: a print job's Graphics drawing shapes into its PDF (the
// job begun, the page drawn, the document finished and written) against
// the same page drawn on a Cairo PDF surface directly. Two sizes, 100 and
// 10^4 shapes, show how the cost grows.
#include <benchmark/benchmark.h>

#include <cairo-pdf.h>
#include <cairo.h>
#include <unistd.h>

#include <string>

#include <ombrix/graphics.h>
#include <ombrix/objects.h>
#include <ombrix/printing.h>

#include "graphics/printing/PrinterSetup.h"
#include "platform/printing/PrintInfo.h"
#include "platform/text/FontConfiguration.h"

namespace {

// The process id in the name keeps two runs at the same time from writing to one file. Both rows
// use the same path, and each removes the file after its loop.
const std::string& OutputPath()
{
    static const std::string path = "/tmp/ombrix-bench-print-" + std::to_string(getpid()) + ".pdf";
    return path;
}

// Runs its setup once per process. The Graphics and PrinterSetup classes are registered here by
// name, with their instance sizes and finalizers, before the first print job is opened.
void Prepare()
{
    static bool ready = [] {
        platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf");
        RuntimeClass* graphics = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
        graphics->name = StringFromCString("Graphics");
        graphics->instanceSize = kGraphicsInstanceSize;
        graphics->finalizer = RuntimeGraphicsDestructor;
        RuntimeClass* setup = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
        setup->name = StringFromCString("PrinterSetup");
        setup->instanceSize = int32_t(sizeof(PrinterSetupObject));
        setup->finalizer = PrinterSetupDestructor;
        platform::printing::SharedPrintInfo()->outputPath = OutputPath();
        return true;
    }();
    (void)ready;
}

void BM_PrintPage_Ours(benchmark::State& state)
{
    Prepare();
    const int64_t shapes = state.range(0);
    for (auto _ : state) {
        RuntimeObject* g = RuntimeOpenPrinter(nullptr);
        for (int64_t i = 0; i < shapes; ++i) {
            // The multiplication scatters the colours while keeping them repeatable: i = 1 gives
            // 0x3779B1. The reference computes the same value.
            graphicsForeColorSetter(g, 0, uint32_t(i * 2654435761u) & 0xFFFFFF);
            // x stays below 500 and y below 760, so a 30 by 20 shape ends before 530 and 780,
            // inside the page less its margins.
            const int32_t x = int32_t(i * 37 % 500), y = int32_t(i * 53 % 760);
            if (i & 1)
                RuntimeGraphicsFillOval(g, x, y, 30, 20);
            else
                RuntimeGraphicsFillRect(g, x, y, 30, 20);
        }
        RuntimeUnlockObject(g);  // ends the job: the PDF is written
    }
    unlink(OutputPath().c_str());
}

void BM_PrintPage_Ref(benchmark::State& state)
{
    const int64_t shapes = state.range(0);
    const double width = 595.2756, height = 841.8898, margin = 18;
    for (auto _ : state) {
        cairo_surface_t* surface = cairo_pdf_surface_create(OutputPath().c_str(), width, height);
        cairo_t* cr = cairo_create(surface);
        cairo_matrix_t flip;
        // Maps y to height - y, which puts the origin at the lower left with y growing upwards.
        cairo_matrix_init(&flip, 1, 0, 0, -1, 0, height);
        cairo_set_matrix(cr, &flip);
        for (int64_t i = 0; i < shapes; ++i) {
            const uint32_t rgb = uint32_t(i * 2654435761u) & 0xFFFFFF;
            cairo_set_source_rgb(cr, (rgb >> 16) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
            // Turns a top-down position into the shape's lower edge: for i = 0, y is 841.8898 - 18
            // - 20 = 803.8898, so the upper edge lies 18 below the top of the page.
            const double x = margin + double(i * 37 % 500), y = height - margin - double(i * 53 % 760) - 20;
            if (i & 1) {
                // The oval is a unit circle stretched to radii of 15 and 10. Restoring before the
                // fill drops the scale but not the path, which Cairo keeps outside the saved
                // state.
                cairo_save(cr);
                cairo_translate(cr, x + 15, y + 10);
                cairo_scale(cr, 15, 10);
                cairo_arc(cr, 0, 0, 1, 0, 6.283185307179586);
                cairo_restore(cr);
            } else {
                cairo_rectangle(cr, x, y, 30, 20);
            }
            cairo_fill(cr);
        }
        cairo_show_page(cr);
        cairo_destroy(cr);
        // Finishing the surface completes the PDF, so the writing is measured here too, as it is
        // when the job ends in the other row.
        cairo_surface_finish(surface);
        cairo_surface_destroy(surface);
    }
    unlink(OutputPath().c_str());
}

} // namespace

BENCHMARK(BM_PrintPage_Ours)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintPage_Ref)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
