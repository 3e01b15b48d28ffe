// The text engine's scrap formats: a TextEdit style scrap ('styl') and a
// style stream ('ustl') of 10^4 runs encoded and decoded, against a memcpy
// of the same bytes; and 1 MB of 'utxt' (UTF-16 big-endian, a return every
// 100 characters) pasted into an empty engine and taken out again, against
// std::u16string insert and erase of the same units.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/atsui/StyleStream.h"
#include "platform/text/FontConfiguration.h"
#include "textedit/atsuedit/AtsuEdit.h"
#include "platform/carbon/StyleScrap.h"

namespace {

namespace atsui = platform::atsui;
// Both style formats use this run count. No benchmark here takes an Arg, so each of them has a
// single size.
constexpr size_t kRuns = 10000;
constexpr uint32_t kUtxt = 0x75747874;

// Starts rise by 7 from 0 to 69993, so they are strictly ascending and no run is empty. The face
// cycles through 0 to 7 and the first colour component equals i (at most 9999, which fits 16
// bits), so no two neighbouring runs have the same style.
std::vector<ScrpSTElement> Elements()
{
    std::vector<ScrpSTElement> out(kRuns);
    for (size_t i = 0; i < kRuns; ++i) {
        out[i].scrpStartChar = int32_t(i * 7);
        out[i].scrpHeight = 15, out[i].scrpAscent = 12, out[i].scrpFont = 3, out[i].scrpSize = 12;
        out[i].scrpFace = uint8_t(i & 7);
        out[i].scrpColor = {uint16_t(i), 0, 0xFFFF};
    }
    return out;
}

atsui::StyleStream Stream()
{
    atsui::StyleStream s;
    // The size value holds zero bytes, so its length of 4 is passed explicitly; built from the
    // bare literal, the string would end at the first zero.
    for (size_t i = 0; i < kRuns; ++i)
        s.runs.push_back({7, {{atsui::kATSUSizeTag, std::string("\0\x0C\0\0", 4)},
                              {atsui::kATSUColorTag, std::string(6, '\x10')},
                              {atsui::kATSUFontTag, "DejaVu Sans"}}});
    // Must equal the sum of the run lengths: 10000 runs of 7 give 70000.
    s.textLength = 7 * kRuns;
    return s;
}

// The target is allocated once, before the loop, so only the copy is timed, while the encoders and
// decoders also pay for building and freeing their results on each pass.
void Copy(benchmark::State& state, const std::string& bytes)
{
    std::string out(bytes.size(), '\0');
    for (auto _ : state) {
        std::memcpy(out.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(out.data());
        // Makes the compiler treat the copied bytes as read, so it can't drop the memcpy as a dead
        // store.
        benchmark::ClobberMemory();
    }
}

void BM_StylEncode_Ours(benchmark::State& state)
{
    auto elements = Elements();
    for (auto _ : state) benchmark::DoNotOptimize(EncodeStyleScrap(elements));
}
void BM_StylEncode_Ref(benchmark::State& state) { Copy(state, EncodeStyleScrap(Elements())); }

void BM_StylDecode_Ours(benchmark::State& state)
{
    std::string bytes = EncodeStyleScrap(Elements());
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeStyleScrap(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}
// Decoding is measured against copying its input, so the encoding is done once, before Copy starts
// timing.
void BM_StylDecode_Ref(benchmark::State& state) { Copy(state, EncodeStyleScrap(Elements())); }

void BM_StreamEncode_Ours(benchmark::State& state)
{
    atsui::StyleStream s = Stream();
    for (auto _ : state) benchmark::DoNotOptimize(atsui::EncodeStyleStream(s));
}
void BM_StreamEncode_Ref(benchmark::State& state) { Copy(state, atsui::EncodeStyleStream(Stream())); }

void BM_StreamDecode_Ours(benchmark::State& state)
{
    std::string bytes = atsui::EncodeStyleStream(Stream());
    for (auto _ : state)
        benchmark::DoNotOptimize(
            atsui::DecodeStyleStream(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}
void BM_StreamDecode_Ref(benchmark::State& state) { Copy(state, atsui::EncodeStyleStream(Stream())); }

std::u16string Megabyte()
{
    std::u16string text;
    // 2^19 units of two bytes are 1 MB. Each pass adds 100 units, so the loop stops after 5243
    // passes at 524300, slightly over. The letter comes from the size before the append: 0 gives
    // 'a', 100 gives 'w' (100 % 26 = 22).
    while (text.size() < (1u << 19)) {
        text.append(99, u'a' + char16_t(text.size() % 26));
        text += u'\r';
    }
    return text;
}

void BM_PasteUtxt_Ours(benchmark::State& state)
{
    static const bool fonts = platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf");
    (void)fonts;
    std::u16string text = Megabyte();
    std::string utxt;
    // High byte first whatever the host's byte order: a return becomes 00 0D.
    for (char16_t c : text) utxt += char(c >> 8), utxt += char(c & 0xFF);
    AtsuEdit e;
    // Offers only the one type and answers null for others. The pointer refers to the local
    // string, which outlives the loop.
    auto scrap = [&](uint32_t type) -> const std::string* { return type == kUtxt ? &utxt : nullptr; };
    for (auto _ : state) {
        e.DoPaste(false, scrap);
        benchmark::DoNotOptimize(e.GetTextLength());
        // Empties the engine so that the next paste starts from nothing; this is timed too, like
        // the erase in the reference.
        e.DeleteText(0, e.GetTextLength());
    }
}

void BM_PasteUtxt_Ref(benchmark::State& state)
{
    std::u16string text = Megabyte(), target;
    for (auto _ : state) {
        // The first insert grows the target; erase keeps the capacity, so later passes just copy.
        target.insert(0, text);
        benchmark::DoNotOptimize(target.data());
        target.erase(0, text.size());
    }
}

} // namespace

BENCHMARK(BM_StylEncode_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StylEncode_Ref)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StylDecode_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StylDecode_Ref)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StreamEncode_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StreamEncode_Ref)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StreamDecode_Ours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StreamDecode_Ref)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PasteUtxt_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteUtxt_Ref)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
