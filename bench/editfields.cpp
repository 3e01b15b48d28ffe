// Edit fields. The mask check over 10^2 and 10^4 characters (a mask of digit
// places with a separator every four, a text that fits it) against a plain
// loop that walks the same UTF-8 text a character at a time, tests each
// character against its mask place and appends it: the mask's own cost is
// that loop plus reading both texts into characters and writing the result
// back, and it grows linearly.
#include <benchmark/benchmark.h>

#include <string>

#include "text/UTF8.h"
#include "textedit/masks/EditMask.h"

namespace {

const textedit::MaskSeparators kSeparators{",", ".", "/", ":"};

struct MaskCase {
    std::string mask, text;
};

MaskCase Case(size_t n)
{
    MaskCase c;
    for (size_t i = 0; i < n; ++i) {
        const bool separator = i % 5 == 4;
        c.mask += separator ? '-' : '#';
        c.text += separator ? '-' : char('0' + i % 10);
    }
    return c;
}

void BM_MaskCheck_Ours(benchmark::State& state)
{
    const MaskCase c = Case(size_t(state.range(0)));
    textedit::MaskEdit edit;
    edit.text = c.text;
    edit.insertPosition = c.text.size();
    for (auto _ : state) benchmark::DoNotOptimize(textedit::CheckMask(c.mask, edit, kSeparators));
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

void BM_MaskCheck_Ref(benchmark::State& state)
{
    const MaskCase c = Case(size_t(state.range(0)));
    for (auto _ : state) {
        std::string out;
        out.reserve(c.text.size());
        const char* p = c.text.data();
        const char* end = p + c.text.size();
        const char* m = c.mask.data();
        const char* mend = m + c.mask.size();
        bool ok = true;
        while (p < end && m < mend && ok) {
            const char* at = p;
            const uint32_t ch = UTF8DecodeAndAdvance(&p, end);
            const uint32_t place = UTF8DecodeAndAdvance(&m, mend);
            ok = place == '#' ? ch >= '0' && ch <= '9' : ch == place;
            out.append(at, size_t(p - at));
        }
        benchmark::DoNotOptimize(out);
        benchmark::DoNotOptimize(ok);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * state.range(0));
}

} // namespace

BENCHMARK(BM_MaskCheck_Ours)->Arg(100)->Arg(10000);
BENCHMARK(BM_MaskCheck_Ref)->Arg(100)->Arg(10000);
