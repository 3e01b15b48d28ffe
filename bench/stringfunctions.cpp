// The string built-ins on large texts beside hand-written std::string
// equivalents on the same inputs.
#include <benchmark/benchmark.h>

#include <ombrix/arrays.h>
#include <ombrix/stringfunctions.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "bench/PlainString.h"
#include "text/String.h"

namespace {

// 1 << 20 is 1,048,576 bytes. Both texts below are built to this length before any trimming.
constexpr size_t kMegabyte = 1 << 20;

// Repeats words until the text is at least bytes long, then cuts it to exactly that length, so the
// last repetition may end inside a word or inside a multi-byte character. The words must not be
// empty, or the loop would never reach a size above 0.
std::string Lorem(size_t bytes, const char* words)
{
    std::string text;
    while (text.size() < bytes) text += words;
    text.resize(bytes);
    return text;
}

const std::string& AsciiText()
{
    // Built on the first call and kept, and the benchmarks fetch it ahead of their timed loops.
    // The phrase is 57 bytes, so the megabyte holds 18,396 whole copies and then "lore".
    static const std::string text = Lorem(kMegabyte, "lorem ipsum dolor sit amet, consectetur adipiscing elit, ");
    return text;
}

const std::string& UTF8Text()
{
    static const std::string text = [] {
        // Lorem cuts by bytes, so the end may fall inside a character. The two steps after this
        // take off trailing continuation bytes (10xxxxxx) and then the lead byte they belonged to:
        // an end of E2 82 loses both bytes. A complete multi-byte character at the end goes as
        // well, while an ASCII end stays as it is.
        std::string t = Lorem(kMegabyte, "caf\xC3\xA9 na\xC3\xAFve \xE2\x82\xAC \xE6\x97\xA5\xE6\x9C\xAC, dolor; ");
        while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80) t.pop_back();
        if (!t.empty() && static_cast<unsigned char>(t.back()) >= 0xC0) t.pop_back();
        return t;
    }();
    return text;
}

string Text(const std::string& bytes, uint32_t encoding)
{
    return string::FromBytes(bytes.data(), bytes.size(), encoding);
}

std::string Lowered(const std::string& s)
{
    std::string out = s;
    // The cast matters because tolower takes the value of an unsigned char, and a plain char above
    // 0x7F may be negative. In the default C locale only A-Z change, so multi-byte UTF-8 sequences
    // pass through and the length stays the same.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The needle sits at the very end, so every search scans the whole text.
const std::string kNeedle = "Quux Zyzzy";

void BM_InStr_Ours(benchmark::State& state)
{
    // The appended copy is in lower case and kNeedle is in mixed case, so a search finds it only
    // if it ignores case.
    const string source = Text(AsciiText() + "quux zyzzy", kEncodingASCII);
    const string find(kNeedle.c_str());
    for (auto _ : state) benchmark::DoNotOptimize(StringInStr(1, source.Storage(), find.Storage()));
}
BENCHMARK(BM_InStr_Ours)->Unit(benchmark::kMicrosecond);

void BM_InStr_Ref(benchmark::State& state)
{
    const std::string source = AsciiText() + "quux zyzzy";
    for (auto _ : state) {
        // Case-insensitive: both sides folded, as InStr does by table.
        const std::string text = Lowered(source);
        // Folding the text and the needle is inside the timed loop, so its cost counts as part of
        // the search. The offset found is 1,048,576, the length of the text before the needle.
        benchmark::DoNotOptimize(text.find(Lowered(kNeedle)));
    }
}
BENCHMARK(BM_InStr_Ref)->Unit(benchmark::kMicrosecond);

void BM_InStrUTF8_Ours(benchmark::State& state)
{
    const string source = Text(UTF8Text() + "quux zyzzy", kEncodingUTF8);
    const string find = Text(kNeedle, kEncodingUTF8);
    for (auto _ : state) benchmark::DoNotOptimize(StringInStr(1, source.Storage(), find.Storage()));
}
BENCHMARK(BM_InStrUTF8_Ours)->Unit(benchmark::kMicrosecond);

void BM_InStrUTF8_Ref(benchmark::State& state)
{
    const std::string source = UTF8Text() + "quux zyzzy";
    for (auto _ : state) {
        const std::string text = Lowered(source);
        // The fold changes ASCII letters only, which is enough as the needle is ASCII. The result
        // is a byte offset, not a count of characters.
        benchmark::DoNotOptimize(text.find(Lowered(kNeedle)));
    }
}
BENCHMARK(BM_InStrUTF8_Ref)->Unit(benchmark::kMicrosecond);

void BM_ReplaceAll_Ours(benchmark::State& state)
{
    const string source = Text(AsciiText(), kEncodingASCII);
    // The text has "dolor" in lower case, so each replacement depends on a match that ignores
    // case.
    const string find("DOLOR");
    const string replacement("pain");
    for (auto _ : state) {
        stringStorage* result = StringReplaceAll(source.Storage(), find.Storage(), replacement.Storage());
        benchmark::DoNotOptimize(result);
        // The result is given back within the iteration, so results do not pile up, and this cost
        // is timed too.
        RuntimeUnlockString(result);
    }
}
BENCHMARK(BM_ReplaceAll_Ours)->Unit(benchmark::kMicrosecond);

void BM_ReplaceAll_Ref(benchmark::State& state)
{
    const std::string& source = AsciiText();
    for (auto _ : state) {
        // The search runs in the folded copy but the output is taken from source, which keeps the
        // letter case of the unmatched text. Offsets can be shared because Lowered keeps the
        // length.
        const std::string folded = Lowered(source);
        const std::string find = Lowered("DOLOR");
        std::string out;
        // The replacement has 4 bytes against 5 for the match, so the output never outgrows the
        // source and one allocation is enough.
        out.reserve(source.size());
        size_t from = 0;
        // The first match in "lorem ipsum dolor" is at 12: bytes 0 to 11 are copied, "pain" is
        // added and from becomes 17, where the next search starts.
        for (size_t p = folded.find(find); p != std::string::npos; p = folded.find(find, from)) {
            out.append(source, from, p - from);
            out += "pain";
            from = p + find.size();
        }
        // Adds what follows the last match. Without a match from is still 0, and this copies the
        // whole text.
        out.append(source, from, std::string::npos);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ReplaceAll_Ref)->Unit(benchmark::kMicrosecond);

void BM_Split_Ours(benchmark::State& state)
{
    const string source = Text(AsciiText(), kEncodingASCII);
    const string comma(",");
    for (auto _ : state) {
        RuntimeArray* pieces = StringSplit(source.Storage(), comma.Storage());
        benchmark::DoNotOptimize(pieces);
        RuntimeUnlockArray(pieces);
    }
}
BENCHMARK(BM_Split_Ours)->Unit(benchmark::kMicrosecond);

// Each piece a new counted string, as Split's elements are (a std::string
// of a short piece would need a smaller block or none at all), behind a
// pointer in a vector, as a String array holds them.
void BM_Split_Ref(benchmark::State& state)
{
    const std::string& source = AsciiText();
    for (auto _ : state) {
        std::vector<plain::String*> pieces;
        size_t from = 0;
        // Each comma ends a piece and is itself dropped. The phrase has two commas, so the
        // megabyte gives 36,792 of them and 36,793 pieces.
        for (size_t p = source.find(','); p != std::string::npos; p = source.find(',', from)) {
            pieces.push_back(plain::NewString(source.data() + from, p - from, kEncodingASCII));
            from = p + 1;
        }
        // The rest after the last comma is a piece as well, so n commas give n + 1 pieces.
        pieces.push_back(plain::NewString(source.data() + from, source.size() - from, kEncodingASCII));
        benchmark::DoNotOptimize(pieces.data());
        for (plain::String* piece : pieces) plain::Release(piece);
    }
}
BENCHMARK(BM_Split_Ref)->Unit(benchmark::kMicrosecond);

// The pieces of the first n bytes of the text split at commas, joined again.
void BM_Join_Ours(benchmark::State& state)
{
    const string source = Text(AsciiText().substr(0, size_t(state.range(0))), kEncodingASCII);
    const string comma(",");
    // The split is done once, outside the timing. The same array serves each iteration and is
    // given back after the loop.
    RuntimeArray* pieces = StringSplit(source.Storage(), comma.Storage());
    for (auto _ : state) {
        stringStorage* joined = StringJoin(pieces, comma.Storage());
        benchmark::DoNotOptimize(joined);
        RuntimeUnlockString(joined);
    }
    RuntimeUnlockArray(pieces);
}
BENCHMARK(BM_Join_Ours)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// The pieces as counted strings behind pointers, as a String array holds
// them: the length and label of each are read from its block.
void BM_Join_Ref(benchmark::State& state)
{
    const std::string source = AsciiText().substr(0, size_t(state.range(0)));
    std::vector<plain::String*> pieces;
    size_t from = 0;
    for (size_t p = source.find(','); p != std::string::npos; p = source.find(',', from)) {
        pieces.push_back(plain::NewString(source.data() + from, p - from, kEncodingASCII));
        from = p + 1;
    }
    // Added whether or not a comma was found, so the vector is never empty: size() - 1 below
    // cannot wrap around. The first 10,000 bytes hold 350 commas and give 351 pieces.
    pieces.push_back(plain::NewString(source.data() + from, source.size() - from, kEncodingASCII));
    for (auto _ : state) {
        // The length, and whether every piece has the first one's label, as
        // Join looks whether any piece needs converting.
        size_t total = pieces.size() - 1;
        bool oneLabel = true;
        for (const plain::String* piece : pieces) {
            if (!piece) continue;
            total += piece->length;
            oneLabel = oneLabel && piece->encoding == pieces[0]->encoding;
        }
        // Nothing else uses the flag, so without this the compiler could drop the label check from
        // the timed work.
        benchmark::DoNotOptimize(oneLabel);
        std::string joined;
        joined.reserve(total);
        for (size_t i = 0; i < pieces.size(); ++i) {
            // The comma goes before each piece but the first, which gives the size() - 1
            // separators counted in total.
            if (i) joined += ',';
            if (pieces[i]) joined.append(reinterpret_cast<const char*>(pieces[i]->buffer + 1), pieces[i]->length);
        }
        benchmark::DoNotOptimize(joined.data());
    }
    for (plain::String* piece : pieces) plain::Release(piece);
}
BENCHMARK(BM_Join_Ref)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

void BM_LenUTF8_Ours(benchmark::State& state)
{
    const string source = Text(UTF8Text(), kEncodingUTF8);
    for (auto _ : state) benchmark::DoNotOptimize(StringDBCSLen(source.Storage()));
}
BENCHMARK(BM_LenUTF8_Ours)->Unit(benchmark::kMicrosecond);

void BM_LenUTF8_Ref(benchmark::State& state)
{
    const std::string& source = UTF8Text();
    for (auto _ : state) {
        long count = 0;
        // Counts the bytes that are not continuation bytes, one per code point. A phrase of 32
        // bytes has 8 continuation bytes and counts as 24, so the full text gives 786,432.
        for (unsigned char b : source) count += (b & 0xC0) != 0x80;
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_LenUTF8_Ref)->Unit(benchmark::kMicrosecond);

// Every character of a UTF-8 text in turn, as Mid(s, i, 1) in a loop.
void BM_MidLoopUTF8_Ours(benchmark::State& state)
{
    // The cut is by bytes. The phrase is 32 bytes long, so 4096 and 65536 end on a whole phrase,
    // while 655 ends after the first two bytes of the euro sign.
    const std::string bytes = UTF8Text().substr(0, size_t(state.range(0)));
    const string source = Text(bytes, kEncodingUTF8);
    const int32_t n = StringDBCSLen(source.Storage());
    for (auto _ : state) {
        for (int32_t i = 1; i <= n; ++i) {
            stringStorage* c = StringDBCSMid3(source.Storage(), i, 1);
            benchmark::DoNotOptimize(c);
            RuntimeUnlockString(c);
        }
    }
}
BENCHMARK(BM_MidLoopUTF8_Ours)->Arg(655)->Arg(1 << 12)->Arg(1 << 16)->Unit(benchmark::kMicrosecond);

// Each character becomes a new counted string, as Mid's result is.
void BM_MidLoopUTF8_Ref(benchmark::State& state)
{
    std::string source = UTF8Text().substr(0, size_t(state.range(0)));
    for (auto _ : state) {
        for (size_t i = 0; i < source.size();) {
            // A character is its first byte and the continuation bytes after it. n starts at 1, so
            // the outer loop moves on even at a stray byte, and the bound is tested before
            // source[i + n] is read.
            size_t n = 1;
            while (i + n < source.size() && (static_cast<unsigned char>(source[i + n]) & 0xC0) == 0x80) ++n;
            plain::String* c = plain::NewString(source.data() + i, n, kEncodingUTF8);
            benchmark::DoNotOptimize(c);
            plain::Release(c);
            i += n;
        }
    }
}
BENCHMARK(BM_MidLoopUTF8_Ref)->Arg(655)->Arg(1 << 12)->Arg(1 << 16)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
