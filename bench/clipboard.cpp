// The clipboard's text paths beside the same conversions with ICU directly
// into a plain map of flavours; FontCount once the list is taken beside a
// fontconfig family listing.
#include <benchmark/benchmark.h>

#include <fontconfig/fontconfig.h>
#include <unicode/ucnv.h>

#include <map>
#include <string>

#include <ombrix/clipboard.h>
#include <ombrix/graphics.h>

#include "platform/appkit/Scrap.h"
#include "text/String.h"
#include "windows/clipboard/ClipboardObject.h"

namespace {

// Each Ours benchmark calls the clipboard or font functions of the library, and its Ref partner
// does comparable work with ICU and a std::map, or with fontconfig. Lorem supplies the text and
// IcuConvert the conversions of the reference side. Setting text is timed with its conversions;
// reading text is timed after one set before the loop. The text benchmarks take the size in bytes
// as their argument and report throughput from it.
std::string Lorem(size_t bytes)
{
    // The phrase is 44 bytes long with two accented letters of two bytes each. Callers cut the
    // text to size: 10000 and 1000000 both leave a remainder of 12, so the cut falls after "Lorem
    // ipsum " and splits no letter.
    static const char kWords[] = "Lorem ipsum dolor sit amet, caf\xC3\xA9 na\xC3\xAFve 12 ";
    std::string text;
    while (text.size() < bytes) text += kWords;
    return text;
}

std::string IcuConvert(const std::string& from, const char* fromName, const char* toName)
{
    UErrorCode status = U_ZERO_ERROR;
    // Four bytes of room for each input byte is ample for the conversions used here, where a plain
    // letter grows to two bytes in UTF-16.
    std::string out(from.size() * 4 + 16, '\0');
    const int32_t n = ucnv_convert(toName, fromName, out.data(), int32_t(out.size()), from.data(),
                                   int32_t(from.size()), &status);
    // On an overflow ICU returns the length it would have needed, so n is used only on success; a
    // failed conversion gives an empty string.
    out.resize(U_SUCCESS(status) ? size_t(n) : 0);
    return out;
}

void BM_ClipboardSetText_Ours(benchmark::State& state)
{
    platform::appkit::SetScrapPeer(nullptr);
    const string text = string::FromBytes(Lorem(size_t(state.range(0))).data(), size_t(state.range(0)), kEncodingUTF8);
    for (auto _ : state) {
        // A fresh object in each pass, marked open by hand, so no pass sets text on an object that
        // already holds some.
        ClipboardObject clipboard{};
        clipboard.open = 1;
        clipboardSetText(&clipboard.header, text.Storage());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ClipboardSetText_Ours)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_ClipboardSetText_Ref(benchmark::State& state)
{
    const std::string text = Lorem(size_t(state.range(0))).substr(0, size_t(state.range(0)));
    std::map<std::string, std::string> flavours;
    for (auto _ : state) {
        flavours.clear();
        flavours["utxt"] = IcuConvert(text, "UTF-8", "UTF-16BE");
        // This is ICU's name for the Mac Roman encoding.
        flavours["TEXT"] = IcuConvert(text, "UTF-8", "macos-0_2-10.2");
        benchmark::DoNotOptimize(flavours);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ClipboardSetText_Ref)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_ClipboardText_Ours(benchmark::State& state)
{
    platform::appkit::SetScrapPeer(nullptr);
    const string text = string::FromBytes(Lorem(size_t(state.range(0))).data(), size_t(state.range(0)), kEncodingUTF8);
    ClipboardObject clipboard{};
    clipboard.open = 1;
    clipboardSetText(&clipboard.header, text.Storage());
    for (auto _ : state) {
        string got = string::Adopt(clipboardTextGetter(&clipboard.header));
        benchmark::DoNotOptimize(got.Storage());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ClipboardText_Ours)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_ClipboardText_Ref(benchmark::State& state)
{
    const std::string text = Lorem(size_t(state.range(0))).substr(0, size_t(state.range(0)));
    std::map<std::string, std::string> flavours;
    flavours["utxt"] = IcuConvert(text, "UTF-8", "UTF-16BE");
    for (auto _ : state) {
        auto it = flavours.find("utxt");
        // Copies the stored bytes, so that this side too ends with a string of its own.
        std::string got(it->second);
        benchmark::DoNotOptimize(got.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ClipboardText_Ref)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// A later FontCount: the family list is taken once and kept.
void BM_FontCount_Ours(benchmark::State& state)
{
    // The first call takes the list, so the loop times only the later ones.
    benchmark::DoNotOptimize(getFontCount());
    for (auto _ : state) benchmark::DoNotOptimize(getFontCount());
}
BENCHMARK(BM_FontCount_Ours);

void BM_FontCount_Ref(benchmark::State& state)
{
    // Loads the fontconfig configuration before the timing starts.
    FcInit();
    for (auto _ : state) {
        // An empty pattern matches all fonts, and with the family as the only property asked for,
        // the listing holds each family once. Pattern, property set and result are made and freed
        // in each pass.
        FcPattern* pattern = FcPatternCreate();
        FcObjectSet* families = FcObjectSetBuild(FC_FAMILY, nullptr);
        FcFontSet* set = FcFontList(nullptr, pattern, families);
        benchmark::DoNotOptimize(set ? set->nfont : 0);
        if (set) FcFontSetDestroy(set);
        FcObjectSetDestroy(families);
        FcPatternDestroy(pattern);
    }
}
BENCHMARK(BM_FontCount_Ref);

} // namespace

BENCHMARK_MAIN();
