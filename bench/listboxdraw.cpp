// Drawing a Listbox against the same work done straight on Cairo and Pango:
// a redraw of a 40-row, 4-column view at the top, the middle and the end of
// 10^4 and 10^6 rows (the row backgrounds filled and each cell's text laid
// out and shown, as the reference does with one reused Pango layout; the
// cost does not depend on the row count), a one-row scroll with its redraw
// in the offscreen mode (the image moved, one row drawn; the reference
// copies its surface up and draws the one row), and 10^3 header titles cut
// to a width (truncateForWidth: against a plain bisection over Pango widths
// of the same candidates).
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <string>
#include <vector>

#include "cocoa/listbox/NSAttributedStringOXXtra.h"
#include "graphics/context/Graphics.h"
#include "graphics/drawable/OffscreenImage.h"
#include "listbox/RuntimeListbox.h"
#include "platform/appkit/ControlLook.h"
#include "platform/text/FontConfiguration.h"
#include "platform/text/FontManager.h"

namespace {

constexpr int kRows = 40;
constexpr int kWidth = 400;

// The static makes the load happen once per process; later calls return the first result. Each
// benchmark calls this, directly or through MakeList, before it lays out text, so each can run
// alone with the same font configuration.
bool Fonts()
{
    static const bool loaded = platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf");
    return loaded;
}

struct BenchList final : RuntimeListbox {
    // The height starts at 0 because MakeList sets it once the list can be asked for its row
    // height.
    BenchList() : RuntimeListbox(nullptr, nullptr, 0, Rect{0, 0, 0, int16_t(kWidth)}) {}
    bool IsTrulyVisible() override { return true; }
};

std::string CellText(long row, int column) { return "cell " + std::to_string(row) + "." + std::to_string(column); }

// A list of n rows of 4 columns whose content shows kRows rows.
BenchList* MakeList(long n)
{
    Fonts();
    auto* list = new BenchList;
    const long h = list->GetRowHeight(-1);
    // Forty rows and 2 more pixels, the formula the reference uses too. The result must fit in
    // int16_t, so 819 is the largest row height that works.
    list->MovePane(Rect{0, 0, int16_t(h * kRows + 2), int16_t(kWidth)}, false);
    list->mColumnCount = 4;
    for (int c = 0; c < 4; ++c) list->SetColWidthActual(c, kWidth / 4);
    for (long r = 0; r < n; ++r) {
        list->AddRowOrParent(string(CellText(r, 0).c_str()), kRowPlain);
        for (int c = 1; c < 4; ++c) list->GetItemCell(r, c, true)->text = string(CellText(r, c).c_str());
    }
    // The caller ends the list with Close and does not delete it.
    return list;
}

// For 10000 rows the three places are 0, 5000 and 9960, the last so that rows 9960 to 9999 fill
// the view. n must be at least kRows.
long Where(long n, int at) { return at == 0 ? 0 : at == 1 ? n / 2 : n - kRows; }

void BM_ListboxRedraw_Ours(benchmark::State& state)
{
    const long n = state.range(0);
    BenchList* list = MakeList(n);
    list->SetScrollRow(int(Where(n, int(state.range(1)))));
    OffscreenImage image(kWidth, int(list->mBounds.bottom));
    Graphics* g = image.NewGraphics();
    for (auto _ : state) {
        // Invalidating from row 0 in each round asks for the whole view, to match the 40 rows the
        // reference paints.
        list->InvalidateRowAndAllAfter(0);
        list->Redraw(g);
        benchmark::ClobberMemory();
    }
    g->Release();
    list->Close();
}
BENCHMARK(BM_ListboxRedraw_Ours)->ArgsProduct({{10000, 1000000}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

// The reference: one surface, one reused layout, the same fills and texts.
struct RefView {
    RefView(int height)
    {
        // The context needs the surface and the layout needs the context, so the destructor lets
        // them go in reverse order.
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, height);
        cr = cairo_create(surface);
        layout = pango_cairo_create_layout(cr);
        const platform::text::Font& font = platform::text::SystemFontOfSize(11);
        pango_layout_set_font_description(layout, font.Description());
    }
    ~RefView()
    {
        g_object_unref(layout);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // The fill comes first and covers what the row showed before. Both colours are set on every
    // call because a Cairo context keeps its source, and the scroll benchmark leaves the copied
    // surface there. Column 2 starts its text at 2 * 100 + 4 = 204.
    void Row(long r, int top, int h)
    {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_rectangle(cr, 0, top, kWidth, h);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        for (int c = 0; c < 4; ++c) {
            const std::string t = CellText(r, c);
            pango_layout_set_text(layout, t.data(), int(t.size()));
            cairo_move_to(cr, c * (kWidth / 4) + 4, top + 2);
            pango_cairo_show_layout(cr, layout);
        }
    }
    cairo_surface_t* surface;
    cairo_t* cr;
    PangoLayout* layout;
};

void BM_ListboxRedraw_Ref(benchmark::State& state)
{
    Fonts();
    const long n = state.range(0);
    const long top = Where(n, int(state.range(1)));
    const int h = 16;
    RefView view(h * kRows + 2);
    for (auto _ : state) {
        for (int i = 0; i < kRows; ++i) view.Row(top + i, 1 + i * h, h);
        cairo_surface_flush(view.surface);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ListboxRedraw_Ref)->ArgsProduct({{10000, 1000000}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

void BM_ListboxScrollOneRow_Ours(benchmark::State& state)
{
    BenchList* list = MakeList(10000);
    list->SetOffscreenDrawing(true);
    OffscreenImage image(kWidth, int(list->mBounds.bottom));
    Graphics* g = image.NewGraphics();
    // This draw is outside the timing, so the first timed scroll starts from a list already drawn
    // at row 0.
    list->Redraw(g);
    int top = 0;
    for (auto _ : state) {
        // The top runs up to 9959 and then returns to 0, so one round in 9960 jumps back instead
        // of moving one row.
        top = top + 1 < 10000 - kRows ? top + 1 : 0;
        list->SetScrollRow(top);
        list->Redraw(g);
        benchmark::ClobberMemory();
    }
    g->Release();
    list->Close();
}
BENCHMARK(BM_ListboxScrollOneRow_Ours)->Unit(benchmark::kMicrosecond);

void BM_ListboxScrollOneRow_Ref(benchmark::State& state)
{
    Fonts();
    const int h = 16, height = h * kRows + 2;
    RefView view(height);
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, height);
    long top = 0;
    for (auto _ : state) {
        ++top;
        // The image moved up a row through a copy, then the new last row.
        cairo_t* c = cairo_create(copy);
        cairo_set_source_surface(c, view.surface, 0, -h);
        cairo_paint(c);
        cairo_destroy(c);
        cairo_set_source_surface(view.cr, copy, 0, 0);
        cairo_paint(view.cr);
        // The move has no pixels for the bottom 16 lines, so the new row is painted after it. With
        // top at 1 that is row 40.
        view.Row(top + kRows - 1, 1 + (kRows - 1) * h, h);
        cairo_surface_flush(view.surface);
        benchmark::ClobberMemory();
    }
    cairo_surface_destroy(copy);
}
BENCHMARK(BM_ListboxScrollOneRow_Ref)->Unit(benchmark::kMicrosecond);

std::vector<std::string> Titles()
{
    std::vector<std::string> titles;
    // The titles are 35 to 37 characters of ASCII, so bytes and characters count the same and a
    // cut at any byte falls between characters.
    for (int i = 0; i < 1000; ++i) titles.push_back("Column heading number " + std::to_string(i) + " of the list");
    return titles;
}

void BM_ListboxTruncateTitles_Ours(benchmark::State& state)
{
    Fonts();
    namespace appkit = platform::appkit;
    std::vector<platform::objc::Ref<appkit::MutableAttributedString>> strings;
    appkit::AttributeDictionary a;
    a.Set(appkit::NSFontAttributeName, &appkit::look::DefaultControlFont());
    auto shared = std::make_shared<const appkit::AttributeDictionary>(a);
    // The strings are converted and built once, outside the timing, and share one set of
    // attributes.
    for (const std::string& t : Titles()) strings.push_back(appkit::MutableAttributedString::Make(UTF16FromUTF8(t), shared));
    for (auto _ : state) {
        long total = 0;
        for (auto& s : strings) total += TruncateForWidth(s.get(), 90)->length();
        benchmark::DoNotOptimize(total);
    }
    // The 1000 must match the number of strings Titles makes, here and in the reference.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ListboxTruncateTitles_Ours)->Unit(benchmark::kMillisecond);

void BM_ListboxTruncateTitles_Ref(benchmark::State& state)
{
    Fonts();
    const std::vector<std::string> titles = Titles();
    PangoFontMap* map = pango_cairo_font_map_get_default();
    PangoContext* context = pango_font_map_create_context(map);
    PangoLayout* layout = pango_layout_new(context);
    pango_layout_set_font_description(layout, platform::appkit::look::DefaultControlFont().Description());
    auto width = [&](const std::string& s) {
        pango_layout_set_text(layout, s.data(), int(s.size()));
        PangoRectangle logical;
        pango_layout_get_extents(layout, nullptr, &logical);
        // Pango reports extents in units of 1 / PANGO_SCALE, so the division brings them to the
        // unit of the limit 90.
        return double(logical.width) / PANGO_SCALE;
    };
    for (auto _ : state) {
        long total = 0;
        for (const std::string& t : titles) {
            if (width(t) <= 90) {
                total += long(t.size());
                continue;
            }
            // Finds the longest prefix that fits together with the mark added after it, relying on
            // width growing with length. A title of 35 starts with lo 1 and hi 33, so mid is 17:
            // if that fits, keep becomes 17 and lo 18, otherwise hi becomes 16. When nothing fits,
            // keep stays 1.
            long lo = 1, hi = long(t.size()) - 2, keep = 1;
            while (lo <= hi) {
                const long mid = lo + (hi - lo) / 2;
                if (width(t.substr(0, size_t(mid)) + "\xE2\x80\xA6") <= 90) {
                    keep = mid;
                    lo = mid + 1;
                } else {
                    hi = mid - 1;
                }
            }
            // The one added is the mark after the cut.
            total += keep + 1;
        }
        benchmark::DoNotOptimize(total);
    }
    // The font map is not released here, because Pango owns the default one.
    g_object_unref(layout);
    g_object_unref(context);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ListboxTruncateTitles_Ref)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
