// The portable editor's edit pane: a character typed at the end of a text
// of 10^2 paragraphs of 100 characters and taken back with Backspace, as
// key events reach the pane (its delegate asked, the change events fired
// once per action, the content invalidated). Reference: the same two keys
// handed to the engine alone, which is what the pane adds its work to.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/text/FontConfiguration.h"
#include "textedit/atsuedit/AtsuEditControl.h"

namespace {

constexpr int kBackspaceKey = 51;

std::u16string Document()
{
    const std::u16string line = u"The quick brown fox jumps over the lazy dog while the cat sleeps on the warm mat by the fire. ";
    std::u16string text;
    for (int i = 0; i < 100; ++i) {
        text += line.substr(0, 99);
        if (i + 1 < 100) text += u'\r';
    }
    return text;
}

// Counts what the pane reports, as the edit router would handle it.
struct Counting : EditControlDelegate {
    long changes = 0;
    void EditControlTextChange(EditControl*) override { ++changes; }
    void EditControlSelChange(EditControl*) override { ++changes; }
};

void Fill(AtsuEdit& e)
{
    const std::u16string text = Document();
    e.InsertUnicodeText(reinterpret_cast<const atsui::UniChar*>(text.data()), uint32_t(text.size()));
    e.RecalculateLineBreaks();
}

void BM_PaneTypeAndDelete_Ours(benchmark::State& state)
{
    platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf");
    Counting delegate;
    FontStructure font;
    font.name = string("DejaVu Sans");
    font.size = 12;
    AtsuEditControl* pane =
        newAtsuEditControl(&delegate, nullptr, 0, Rect{0, 0, 600, 400}, true, font, false, true, false);
    pane->setMultiline(true);
    Fill(*pane);
    const uint32_t end = pane->AtsuEdit::GetTextLength();
    for (auto _ : state) {
        pane->AtsuEdit::SetSelection(end, end);
        pane->HandleUnicodeInput(long('x'), 7L, short(0));
        pane->HandleKeyPress(8, kBackspaceKey, 0);
        benchmark::DoNotOptimize(delegate.changes);
    }
    pane->Close();
}

void BM_PaneTypeAndDelete_Ref(benchmark::State& state)
{
    platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf");
    AtsuEdit e;
    e.SetBounds({1, 1, 399, 599});
    e.SetWrapWidth(AtsuEdit::kWrapToBounds);
    // The pane's font and plain face, as its setFont gives them.
    e.SetFont(string("DejaVu Sans"), 0, -1);
    e.SetIntAttribute(AtsuEdit::kSize, 12, 0, -1);
    for (int attribute : {AtsuEdit::kBold, AtsuEdit::kItalic, AtsuEdit::kUnderline, AtsuEdit::kCondensed,
                          AtsuEdit::kExtended})
        e.SetBoolAttribute(attribute, AtsuEdit::kOff, 0, -1);
    Fill(e);
    const uint32_t end = e.GetTextLength();
    for (auto _ : state) {
        e.SetSelection(end, end);
        e.HandleKey('x', 7, 0);
        e.HandleKey(8, kBackspaceKey, 0);
        benchmark::DoNotOptimize(e.mTextChangeCount);
    }
}

} // namespace

BENCHMARK(BM_PaneTypeAndDelete_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaneTypeAndDelete_Ref)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
