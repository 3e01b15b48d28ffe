// Drawing through the Graphics class against the same drawing straight on
// Cairo and PangoCairo: filled rectangles at two sizes, lines, text, and
// measuring text against a kept PangoLayout. Each of ours sets up its
// drawing target, draws, and tears it down again per call, as the class
// does for compiled code.
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <vector>

#include <ombrix/graphics.h>
#include <ombrix/objects.h>

#include "platform/text/FontConfiguration.h"

namespace {

// Makes a square offscreen Graphics that the caller must give back with RuntimeUnlockObject. The
// fonts and the class are set up once, by the initializer of the static, before the first one is
// made.
RuntimeObject* NewOffscreen(int32_t size)
{
    static bool ready = [] {
        platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf");
        RuntimeClass* graphics = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
        graphics->name = StringFromCString("Graphics");
        graphics->instanceSize = kGraphicsInstanceSize;
        graphics->finalizer = RuntimeGraphicsDestructor;
        return true;
    }();
    (void)ready;
    return RuntimeGraphicsNewOffscreen(size, size);
}

// The reference target: an image surface like the offscreen's, y flipped
// as the Quartz base space is.
struct CairoTarget {
    explicit CairoTarget(int size)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, size, size)), cr(cairo_create(surface))
    {
        // The background is painted white before the flip is set, while the matrix is still the
        // identity.
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        cairo_matrix_t flip;
        // Maps y to size - y: at size 512, a y of 10 lands on row 502 from the top.
        cairo_matrix_init(&flip, 1, 0, 0, -1, 0, size);
        cairo_set_matrix(cr, &flip);
    }
    ~CairoTarget()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // Declared before the context because members are initialized in this order and the context is
    // created from the surface.
    cairo_surface_t* surface;
    cairo_t* cr;
};

void BM_FillRect_Ours(benchmark::State& state)
{
    const int32_t side = int32_t(state.range(0));
    RuntimeObject* g = NewOffscreen(512);
    graphicsForeColorSetter(g, 0, 0x336699);
    int32_t i = 0;
    for (auto _ : state) {
        // x moves on every call and y every eighth, both within 0 to 255. Even at side 100 the far
        // edge is at most 355, so no rectangle is clipped by the 512 surface.
        RuntimeGraphicsFillRect(g, i & 255, (i >> 3) & 255, side, side);
        ++i;
    }
    RuntimeUnlockObject(g);
}

void BM_FillRect_Ref(benchmark::State& state)
{
    const int side = int(state.range(0));
    CairoTarget target(512);
    int i = 0;
    for (auto _ : state) {
        cairo_set_source_rgba(target.cr, 0x33 / 255.0, 0x66 / 255.0, 0x99 / 255.0, 1);
        // The y of ours counts down from the top, so it is turned over, less the height. For y 10
        // and side 10 the rectangle starts at 492 and ends at 502, which the flip puts on rows 10
        // to 20.
        cairo_rectangle(target.cr, i & 255, 512 - ((i >> 3) & 255) - side, side, side);
        cairo_fill(target.cr);
        ++i;
    }
}

void BM_DrawLine_Ours(benchmark::State& state)
{
    RuntimeObject* g = NewOffscreen(512);
    int32_t i = 0;
    for (auto _ : state) {
        RuntimeGraphicsDrawLine(g, i & 255, 10, 300, (i >> 2) & 511);
        ++i;
    }
    RuntimeUnlockObject(g);
}

void BM_DrawLine_Ref(benchmark::State& state)
{
    CairoTarget target(512);
    // The width stays in the context, so it is set once; the colour is set for each line.
    cairo_set_line_width(target.cr, 1);
    int i = 0;
    for (auto _ : state) {
        cairo_set_source_rgba(target.cr, 0, 0, 0, 1);
        // The half moves the line to pixel centres, where a width of 1 covers one row instead of
        // half of two. The y of 10 becomes 501.5, which the flip turns into 10.5 from the top.
        cairo_move_to(target.cr, (i & 255) + 0.5, 512 - 10.5);
        cairo_line_to(target.cr, 300.5, 512 - ((i >> 2) & 511) - 0.5);
        cairo_stroke(target.cr);
        ++i;
    }
}

// Builds a layout that the caller reuses for every text and frees with g_object_unref.
PangoLayout* KeptLayout()
{
    PangoContext* context = platform::text::NewPangoContext();
    PangoLayout* layout = pango_layout_new(context);
    // The layout holds its own reference to the context.
    g_object_unref(context);
    PangoFontDescription* desc = pango_font_description_from_string("DejaVu Sans");
    // An absolute size is in device units and is not scaled by the font resolution: 12 *
    // PANGO_SCALE is 12 pixels.
    pango_font_description_set_absolute_size(desc, 12 * PANGO_SCALE);
    pango_layout_set_font_description(layout, desc);
    // The layout has copied the description, so this one can go.
    pango_font_description_free(desc);
    return layout;
}

// Texts that differ, so that every call lays out text anew on both sides.
const char* const kTexts[] = {"Hello, world: some text to draw", "The quick brown fox jumps",
                              "over the lazy dog, twice", "Pack my box with five dozen",
                              "liquor jugs, said the sphinx", "Sphinx of black quartz, judge",
                              "my vow: twelve words here", "and a last line of text!"};
// Must equal the number of texts above, since it bounds the index into both kTexts and the vector
// from Storages.
constexpr int kTextCount = 8;

// Makes the strings ahead of the timed loop; the caller hands them to Release, which drops one
// reference each.
std::vector<stringStorage*> Storages()
{
    std::vector<stringStorage*> texts;
    for (const char* t : kTexts) texts.push_back(StringFromCString(t));
    return texts;
}

void Release(const std::vector<stringStorage*>& texts)
{
    for (stringStorage* t : texts) RuntimeUnlockString(t);
}

void BM_DrawString_Ours(benchmark::State& state)
{
    RuntimeObject* g = NewOffscreen(512);
    std::vector<stringStorage*> texts = Storages();
    int32_t i = 0;
    for (auto _ : state) {
        RuntimeGraphicsDrawStringCondensed(g, texts[i % kTextCount], 10, 20 + (i & 255), 0, false);
        ++i;
    }
    Release(texts);
    RuntimeUnlockObject(g);
}

void BM_DrawString_Ref(benchmark::State& state)
{
    CairoTarget target(512);
    // The flip would draw the glyphs upside down, so it is removed and y counts down from the top.
    cairo_identity_matrix(target.cr);
    PangoLayout* layout = KeptLayout();
    int i = 0;
    for (auto _ : state) {
        // Setting the text discards the layout's earlier result, so the kept layout still works
        // out each text anew.
        pango_layout_set_text(layout, kTexts[i % kTextCount], -1);
        cairo_set_source_rgba(target.cr, 0, 0, 0, 1);
        // Pango puts the top left corner of the layout at this point, so 11.14 is taken off the y
        // that ours is given: 20 becomes 8.86.
        cairo_move_to(target.cr, 10, 20 + (i & 255) - 11.14);
        pango_cairo_show_layout(target.cr, layout);
        ++i;
    }
    g_object_unref(layout);
}

void BM_StringWidth_Ours(benchmark::State& state)
{
    // Nothing is drawn, so a small surface will do.
    RuntimeObject* g = NewOffscreen(16);
    std::vector<stringStorage*> texts = Storages();
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(RuntimeGraphicsStringWidth(g, texts[i++ % kTextCount]));
    Release(texts);
    RuntimeUnlockObject(g);
}

void BM_StringWidth_Ref(benchmark::State& state)
{
    PangoLayout* layout = KeptLayout();
    int i = 0;
    for (auto _ : state) {
        pango_layout_set_text(layout, kTexts[i++ % kTextCount], -1);
        PangoRectangle logical;
        // Only the logical rectangle is asked for; its width stays in Pango units, as the value is
        // only kept from being optimized away.
        pango_layout_get_extents(layout, nullptr, &logical);
        benchmark::DoNotOptimize(logical.width);
    }
    g_object_unref(layout);
}

} // namespace

BENCHMARK(BM_FillRect_Ours)->Arg(10)->Arg(100);
BENCHMARK(BM_FillRect_Ref)->Arg(10)->Arg(100);
BENCHMARK(BM_DrawLine_Ours);
BENCHMARK(BM_DrawLine_Ref);
BENCHMARK(BM_DrawString_Ours);
BENCHMARK(BM_DrawString_Ref);
BENCHMARK(BM_StringWidth_Ours);
BENCHMARK(BM_StringWidth_Ref);

BENCHMARK_MAIN();
