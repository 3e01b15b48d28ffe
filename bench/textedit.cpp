// The TextEdit record: bytes typed one key at a time into a plain and a
// styled record, in the middle of the text so each key moves what follows,
// against std::string::insert of the same bytes at the same places. The
// record also keeps its lines and (styled) runs; the line table is only
// rebuilt when measured, so typing stays one insert per key. 320 bytes and
// 32 KB (the record's limit), a factor 100 apart.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/carbon/TextEdit.h"

namespace {

namespace carbon = platform::carbon;

void Type(benchmark::State& state, bool styled)
{
    const int32_t count = int32_t(state.range(0));
    for (auto _ : state) {
        carbon::TEHandle te = styled ? carbon::TEStyleNew({0, 0, 100, 32767}, {0, 0, 100, 300})
                                     : carbon::TENew({0, 0, 100, 32767}, {0, 0, 100, 300});
        te->crOnly = -1;
        for (int32_t i = 0; i < count; ++i) {
            carbon::TESetSelect(i / 2, i / 2, te);
            carbon::TEKey(uint8_t('a' + i % 26), te);
        }
        benchmark::DoNotOptimize(te->text.data());
        carbon::TEDispose(te);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * count);
}

void BM_TypePlain_Ours(benchmark::State& state) { Type(state, false); }
void BM_TypeStyled_Ours(benchmark::State& state) { Type(state, true); }

void Reference(benchmark::State& state)
{
    const int32_t count = int32_t(state.range(0));
    for (auto _ : state) {
        std::string text;
        for (int32_t i = 0; i < count; ++i) text.insert(size_t(i / 2), 1, char('a' + i % 26));
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * count);
}
void BM_TypePlain_Ref(benchmark::State& state) { Reference(state); }
void BM_TypeStyled_Ref(benchmark::State& state) { Reference(state); }

} // namespace

BENCHMARK(BM_TypePlain_Ours)->Arg(320)->Arg(32000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypePlain_Ref)->Arg(320)->Arg(32000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeStyled_Ours)->Arg(320)->Arg(32000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeStyled_Ref)->Arg(320)->Arg(32000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
