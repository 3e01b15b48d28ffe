// Typing into the TextEdit pane: keys through the pane's whole key path
// (the delegate asked first and told of every change, the limit checked,
// the record edited, the selection reported) in the middle of the text so
// each key moves what follows, against std::string::insert of the same
// bytes at the same places. Password typing keeps the hidden text and the
// bullets in the record: its reference inserts into two strings. 320 bytes
// and 32 KB (the record's limit), a factor 100 apart.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/carbon/TextEdit.h"
#include "textedit/tepane/TEEditControl.h"

namespace {

namespace carbon = platform::carbon;

// A router that only counts, as a field without handlers would.
struct Counting final : EditControlDelegate {
    void EditControlTextChange(EditControl*) override { ++changes; }
    void EditControlSelChange(EditControl*) override { ++selections; }
    long changes = 0, selections = 0;
};

void Type(benchmark::State& state, bool password)
{
    const int32_t count = int32_t(state.range(0));
    Counting delegate;
    auto* pane = new TEEditControl(0, &delegate, nullptr, 0, {0, 0, 100, 300}, 1, FontStructure{});
    pane->setLimitText(40000);
    if (password) pane->setPasswordMode(true);
    for (auto _ : state) {
        // Emptied as the reference empties its strings, keeping the storage.
        pane->HandleTESetText(nullptr, 0);
        if (password) pane->mHiddenText.Clear();
        for (int32_t i = 0; i < count; ++i) {
            carbon::TESetSelect(i / 2, i / 2, pane->Record());
            pane->HandleKeyPress(uint8_t('a' + i % 26), 0, 0);
        }
        benchmark::DoNotOptimize(pane->Record()->text.data());
    }
    pane->Close();
    state.SetBytesProcessed(int64_t(state.iterations()) * count);
}

void Reference(benchmark::State& state, int strings)
{
    const int32_t count = int32_t(state.range(0));
    std::string text, shown;
    for (auto _ : state) {
        text.clear();
        shown.clear();
        for (int32_t i = 0; i < count; ++i) {
            text.insert(size_t(i / 2), 1, char('a' + i % 26));
            if (strings == 2) shown.insert(size_t(i / 2), 1, '\xA5');
        }
        benchmark::DoNotOptimize(text.data());
        benchmark::DoNotOptimize(shown.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * count);
}

void BM_TypeIntoPane_Ours(benchmark::State& state) { Type(state, false); }
void BM_TypeIntoPane_Ref(benchmark::State& state) { Reference(state, 1); }
void BM_TypePassword_Ours(benchmark::State& state) { Type(state, true); }
void BM_TypePassword_Ref(benchmark::State& state) { Reference(state, 2); }

} // namespace

BENCHMARK(BM_TypeIntoPane_Ours)->Arg(320)->Arg(32000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeIntoPane_Ref)->Arg(320)->Arg(32000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypePassword_Ours)->Arg(320)->Arg(32000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypePassword_Ref)->Arg(320)->Arg(32000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
