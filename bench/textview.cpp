// The text view: a character typed in the middle of 10 KB and 1 MB of text
// (100 and 10^4 paragraphs of 100 characters, wrapped at 590 points) as the
// user types it (the delegate path, the storage, the touched paragraph
// laid out again) and the visible 400 points around it drawn, then taken
// back with Backspace. Reference: a Pango layout of the whole text set
// again with the character and the same area drawn (what one layout for
// the text would cost). And select-all and Backspace over 1 MB against
// std::u16string::erase of the same text.
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <map>
#include <string>

#include "platform/appkit/TextView.h"
#include "platform/appkit/Utf16Text.h"
#include "platform/text/FontConfiguration.h"

namespace {

namespace appkit = platform::appkit;
namespace objc = platform::objc;

constexpr double kVisible = 400;

std::u16string Document(long paragraphs)
{
    const std::u16string line = u"The quick brown fox jumps over the lazy dog while the cat sleeps on the warm mat by the fire. ";
    std::u16string text;
    text.reserve(size_t(paragraphs) * 100);
    for (long i = 0; i < paragraphs; ++i) {
        text += line.substr(0, 99);
        if (i + 1 < paragraphs) text += u'\n';
    }
    return text;
}

void UseFonts()
{
    static const bool done = platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf");
    (void)done;
}

struct Surface {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 600, int(kVisible));
    cairo_t* cr = cairo_create(surface);
    ~Surface()
    {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
};

appkit::TextView* View(long paragraphs)
{
    static std::map<long, objc::Ref<appkit::TextView>> built;
    auto& slot = built[paragraphs];
    if (!slot) {
        UseFonts();
        slot = appkit::TextView::Make({{0, 0}, {600, kVisible}});
        slot->SetText(Document(paragraphs));
        slot->Layouts().TotalHeight();  // laid out once, as when first shown
    }
    return slot.get();
}

void BM_TypeMiddleAndDraw_Ours(benchmark::State& state)
{
    appkit::TextView* view = View(state.range(0));
    const long at = long(view->Text().size()) / 2 + 7;
    view->setSelectedRange({at, 0});
    Surface s;
    for (auto _ : state) {
        view->InsertText(u"x");
        // The visible part round the caret, as a scroll view would show it.
        const appkit::Rect caret = view->CaretRect();
        const double top = std::max(0.0, caret.origin.y - kVisible / 2);
        cairo_save(s.cr);
        cairo_translate(s.cr, 5, -top);
        view->Layouts().Draw(s.cr, top, top + kVisible, platform::quartz::Color::Black());
        cairo_restore(s.cr);
        view->deleteBackward(nullptr);
        view->ClearUndo();
        benchmark::DoNotOptimize(view->Text().size());
    }
}

void BM_TypeMiddleAndDraw_Ref(benchmark::State& state)
{
    UseFonts();
    std::string utf8 = appkit::Utf8FromUtf16(Document(state.range(0)));
    const size_t at = utf8.size() / 2 + 7;
    PangoLayout* layout = pango_layout_new(platform::text::SharedPangoContext());
    pango_layout_set_width(layout, 590 * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    Surface s;
    for (auto _ : state) {
        utf8.insert(at, 1, 'x');
        pango_layout_set_text(layout, utf8.data(), int(utf8.size()));
        PangoRectangle strong;
        pango_layout_get_cursor_pos(layout, int(at + 1), &strong, nullptr);
        const double top = std::max(0.0, strong.y / double(PANGO_SCALE) - kVisible / 2);
        cairo_save(s.cr);
        cairo_translate(s.cr, 5, -top);
        pango_cairo_show_layout(s.cr, layout);
        cairo_restore(s.cr);
        utf8.erase(at, 1);
        benchmark::DoNotOptimize(utf8.size());
    }
    g_object_unref(layout);
}

void BM_SelectAllDelete_Ours(benchmark::State& state)
{
    UseFonts();
    const std::u16string doc = Document(state.range(0));
    objc::Ref<appkit::TextView> view = appkit::TextView::Make({{0, 0}, {600, kVisible}});
    for (auto _ : state) {
        state.PauseTiming();
        view->SetText(doc);
        state.ResumeTiming();
        view->selectAll(nullptr);
        view->deleteBackward(nullptr);
        benchmark::DoNotOptimize(view->Text().size());
    }
}

void BM_SelectAllDelete_Ref(benchmark::State& state)
{
    const std::u16string doc = Document(state.range(0));
    std::u16string text;
    for (auto _ : state) {
        state.PauseTiming();
        text = doc;
        state.ResumeTiming();
        text.erase(0, text.size());
        benchmark::DoNotOptimize(text.data());
    }
}

} // namespace

BENCHMARK(BM_TypeMiddleAndDraw_Ours)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeMiddleAndDraw_Ref)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectAllDelete_Ours)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectAllDelete_Ref)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
