// The portable text engine: a character typed (and taken back) at the end
// and in the middle of a document of 10^2 and 10^4 paragraphs of 100
// characters (10 KB and 1 MB of text), wrapped at 400 pixels, with the
// touched paragraph's lines broken again. References: std::u16string
// insert and erase of the same character (no layout at all), and a Pango
// layout of the whole text set again and wrapped (what a single layout
// would cost). Offsets are mapped by walking the paragraph vector, as the
// engine's design fixes, so the middle row grows with the paragraph count.
#include <benchmark/benchmark.h>

#include <pango/pangocairo.h>

#include <map>
#include <memory>
#include <string>

#include "platform/text/FontConfiguration.h"
#include "textedit/atsuedit/AtsuEdit.h"

namespace {

constexpr int kParagraphLength = 100;

std::u16string Document(long paragraphs)
{
    std::u16string text;
    const std::u16string line = u"The quick brown fox jumps over the lazy dog while the cat sleeps on the warm mat by the fire. ";
    for (long i = 0; i < paragraphs; ++i) {
        std::u16string p = line.substr(0, kParagraphLength - 1);
        text += p;
        if (i + 1 < paragraphs) text += u'\r';
    }
    return text;
}

void UseFonts()
{
    static const bool done = platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf");
    (void)done;
}

AtsuEdit& Engine(long paragraphs)
{
    static std::map<long, std::unique_ptr<AtsuEdit>> built;
    auto& slot = built[paragraphs];
    if (!slot) {
        UseFonts();
        slot = std::make_unique<AtsuEdit>();
        slot->SetBounds({0, 0, 600, 400});
        slot->SetWrapWidth(AtsuEdit::kWrapToBounds);
        std::u16string text = Document(paragraphs);
        slot->InsertUnicodeText(reinterpret_cast<const atsui::UniChar*>(text.data()),
                                static_cast<uint32_t>(text.size()));
        slot->RecalculateLineBreaks();
    }
    return *slot;
}

void TypeOurs(benchmark::State& state, bool middle)
{
    AtsuEdit& e = Engine(state.range(0));
    uint32_t at = middle ? e.GetTextLength() / 2 + 7 : e.GetTextLength();
    atsui::UniChar x = 'x';
    for (auto _ : state) {
        e.SetSelection(at, at);
        e.InsertUnicodeText(&x, 1);
        e.DeleteText(at, 1);
        ParaIterator iter(e.mParagraphs);
        iter.FindCharPos(at);
        benchmark::DoNotOptimize(iter.Para()->GetLineCount());
    }
}

void TypeString(benchmark::State& state, bool middle)
{
    std::u16string text = Document(state.range(0));
    size_t at = middle ? text.size() / 2 + 7 : text.size();
    for (auto _ : state) {
        text.insert(at, 1, u'x');
        text.erase(at, 1);
        benchmark::DoNotOptimize(text.data());
    }
}

void TypeWholeLayout(benchmark::State& state)
{
    UseFonts();
    std::u16string doc = Document(state.range(0));
    std::string utf8;
    for (char16_t c : doc) utf8 += c == u'\r' ? '\n' : static_cast<char>(c);
    PangoLayout* layout = pango_layout_new(platform::text::SharedPangoContext());
    pango_layout_set_width(layout, 594 * PANGO_SCALE);
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    for (auto _ : state) {
        utf8.push_back('x');
        pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
        benchmark::DoNotOptimize(pango_layout_get_line_count(layout));
        utf8.pop_back();
    }
    g_object_unref(layout);
}

void BM_TypeEnd_Ours(benchmark::State& state) { TypeOurs(state, false); }
void BM_TypeEnd_Ref(benchmark::State& state) { TypeString(state, false); }
void BM_TypeMiddle_Ours(benchmark::State& state) { TypeOurs(state, true); }
void BM_TypeMiddle_Ref(benchmark::State& state) { TypeString(state, true); }
void BM_TypeEndLayout_Ours(benchmark::State& state) { TypeOurs(state, false); }
void BM_TypeEndLayout_Ref(benchmark::State& state) { TypeWholeLayout(state); }

} // namespace

#define ENGINE_BENCH(name) BENCHMARK(name)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond)
ENGINE_BENCH(BM_TypeEnd_Ours);
ENGINE_BENCH(BM_TypeEnd_Ref);
ENGINE_BENCH(BM_TypeMiddle_Ours);
ENGINE_BENCH(BM_TypeMiddle_Ref);
ENGINE_BENCH(BM_TypeEndLayout_Ours);
ENGINE_BENCH(BM_TypeEndLayout_Ref);

BENCHMARK_MAIN();
