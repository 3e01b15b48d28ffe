// The string hot paths beside plain references on the same inputs.
#include <benchmark/benchmark.h>

#include <iconv.h>
#include <strings.h>
#include <unicode/ucnv.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bench/PlainString.h"
#include "core/util/StringMap.h"
#include "text/String.h"
#include "text/StringUtils.h"
#include "text/TextEncoding.h"

namespace {

// With s = s + x and a one-byte x, the steps write 1, 2, ... 100,000 bytes, about 5 GB for one
// iteration of the benchmark.
constexpr int kConcatSteps = 100000;

// Adds whole phrases only and does not cut, so no character is split and the result may be longer
// than asked. The phrase is 48 bytes: an argument of 16 gives 48 bytes, and 4096 gives 4128.
std::string LoremUTF8(size_t bytes)
{
    static const char kWords[] = "Lorem ipsum dolor sit amet, caf\xC3\xA9 na\xC3\xAFve \xE2\x82\xAC 12 ";
    std::string text;
    while (text.size() < bytes) text += kWords;
    return text;
}

// The same words with one byte for each accented letter and for the euro sign, which makes the
// phrase 44 bytes. An argument of 64 therefore gives 88 bytes here and 96 in UTF-8.
std::string LoremMacRoman(size_t bytes)
{
    static const char kWords[] = "Lorem ipsum dolor sit amet, caf\x8E na\x95ve \xDB 12 ";
    std::string text;
    while (text.size() < bytes) text += kWords;
    return text;
}

string Text(const std::string& bytes, uint32_t encoding)
{
    return string::FromBytes(bytes.data(), bytes.size(), encoding);
}

// Concatenation in a loop, s = s + x: both sides copy the whole text each step.
void BM_ConcatLoop_Ours(benchmark::State& state)
{
    const string x("x");
    for (auto _ : state) {
        // A new string for each iteration, so the text grows from empty every time instead of
        // carrying on from the last one.
        string s;
        for (int i = 0; i < kConcatSteps; ++i) s = s + x;
        benchmark::DoNotOptimize(s.Storage());
    }
}
BENCHMARK(BM_ConcatLoop_Ours)->Unit(benchmark::kMillisecond);

void BM_ConcatLoop_Ref(benchmark::State& state)
{
    const std::string x("x");
    for (auto _ : state) {
        std::string s;
        for (int i = 0; i < kConcatSteps; ++i) s = s + x;
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_ConcatLoop_Ref)->Unit(benchmark::kMillisecond);

// Appending in a loop, s += x: linear on both sides.
void BM_AppendLoop_Ours(benchmark::State& state)
{
    const string x("xyz");
    for (auto _ : state) {
        string s;
        for (int i = 0; i < kConcatSteps; ++i) s += x;
        benchmark::DoNotOptimize(s.Storage());
    }
}
BENCHMARK(BM_AppendLoop_Ours)->Unit(benchmark::kMillisecond);

void BM_AppendLoop_Ref(benchmark::State& state)
{
    const std::string x("xyz");
    for (auto _ : state) {
        std::string s;
        for (int i = 0; i < kConcatSteps; ++i) s += x;
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(BM_AppendLoop_Ref)->Unit(benchmark::kMillisecond);

void BM_Copy_Ours(benchmark::State& state)
{
    const string s = Text(LoremUTF8(size_t(state.range(0))), kEncodingUTF8);
    for (auto _ : state) {
        string copy = s;
        benchmark::DoNotOptimize(copy.Storage());
    }
}
BENCHMARK(BM_Copy_Ours)->Arg(16)->Arg(1600)->Arg(4096);

void BM_Copy_Ref(benchmark::State& state)
{
    const std::string s = LoremUTF8(size_t(state.range(0)));
    for (auto _ : state) {
        // Even the smallest argument gives 48 bytes, more than the inline buffer of the common
        // std::string implementations, so each copy needs a heap block.
        std::string copy = s;
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_Copy_Ref)->Arg(16)->Arg(1600)->Arg(4096);

void BM_Substring_Ours(benchmark::State& state)
{
    const string s = Text(LoremUTF8(8192), kEncodingUTF8);
    for (auto _ : state) {
        string part = mid(s, 100, state.range(0));
        benchmark::DoNotOptimize(part.Storage());
    }
}
BENCHMARK(BM_Substring_Ours)->Arg(8)->Arg(800);

// A new counted string of the bytes, as Mid makes (a std::string of 8 bytes
// would need no allocation at all): a call, as Mid is one, that clamps the
// range to the source as Mid does.
[[gnu::noinline]] plain::String* PlainMid(const std::string& s, long start, long count)
{
    // The part of the range before the text is taken off the count: start -3 with count 10 becomes
    // start 0 with count 7.
    if (start < 0) {
        count += start;
        start = 0;
    }
    const long length = long(s.size());
    // An empty range gives null and allocates nothing. The test must come after the shift above,
    // which can bring the count to zero or below.
    if (count <= 0 || start >= length) return nullptr;
    // Compares with length - start, which cannot overflow here, where start + count could for a
    // very large count.
    if (count > length - start) count = length - start;
    return plain::NewString(s.data() + start, size_t(count), kEncodingUTF8);
}

void BM_Substring_Ref(benchmark::State& state)
{
    const std::string s = LoremUTF8(8192);
    for (auto _ : state) {
        // The text is 8208 bytes, so 8 or 800 bytes from offset 100 lie well inside it, and part
        // is not null when it is released.
        plain::String* part = PlainMid(s, 100, state.range(0));
        benchmark::DoNotOptimize(part);
        plain::Release(part);
    }
}
BENCHMARK(BM_Substring_Ref)->Arg(8)->Arg(800);

// Case-insensitive comparison of a text with its upper-cased copy. ASCII
// text folds a-z; the reference folds the same way in a plain loop.
std::string LoremASCII(size_t bytes)
{
    std::string text;
    while (text.size() < bytes) text += "Lorem ipsum dolor sit amet, consectetur adipiscing elit 12 ";
    // Cuts to the exact size, unlike LoremUTF8, so an argument of 16 means 16 bytes. Any cut is
    // fine here as each character is one byte.
    text.resize(bytes);
    return text;
}

// Works on its own copy of the argument. In the C locale toupper changes only a-z, so UTF-8 text
// stays well formed and keeps its length.
std::string Upper(std::string text)
{
    for (char& c : text) c = char(toupper(static_cast<unsigned char>(c)));
    return text;
}

void BM_CompareNoCase_Ours(benchmark::State& state)
{
    const std::string text = LoremASCII(size_t(state.range(0)));
    const string a = Text(text, kEncodingASCII);
    // The two texts differ only in letter case, so a comparison that ignores case finds no early
    // difference and has to go through to the end.
    const string b = Text(Upper(text), kEncodingASCII);
    for (auto _ : state) benchmark::DoNotOptimize(a.Compare(b));
}
BENCHMARK(BM_CompareNoCase_Ours)->Arg(16)->Arg(1600)->Arg(4096);

// The fold of ASCII text as a table, a-z to A-Z.
const unsigned char* AsciiFold()
{
    static unsigned char table[256];
    // The table covers each byte value, so a lookup needs no range check. 'a' is 97 and maps to
    // 65, 'A'; bytes outside a-z map to themselves.
    for (int c = 0; c < 256; ++c) table[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    return table;
}

int PlainCompareASCII(const std::string& a, const std::string& b)
{
    // The static pointer makes the table be filled once, on the first comparison, and not again in
    // the timed loop after that.
    static const unsigned char* fold = AsciiFold();
    const auto* x = reinterpret_cast<const unsigned char*>(a.data());
    const auto* y = reinterpret_cast<const unsigned char*>(b.data());
    // Only the common length is compared byte by byte. If that part is equal, the shorter text
    // sorts first: "abc" against "ABCD" gives -1.
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i)
        if (fold[x[i]] != fold[y[i]]) return fold[x[i]] < fold[y[i]] ? -1 : 1;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

void BM_CompareNoCase_Ref(benchmark::State& state)
{
    const std::string a = LoremASCII(size_t(state.range(0)));
    const std::string b = Upper(a);
    for (auto _ : state) benchmark::DoNotOptimize(PlainCompareASCII(a, b));
}
BENCHMARK(BM_CompareNoCase_Ref)->Arg(16)->Arg(1600)->Arg(4096);

// UTF-8 folds by code point; the reference decodes and folds each code point
// with ICU's simple case folding.
void BM_CompareNoCaseUTF8_Ours(benchmark::State& state)
{
    const std::string text = LoremUTF8(size_t(state.range(0)));
    const string a = Text(text, kEncodingUTF8);
    const string b = Text(Upper(text), kEncodingUTF8);
    for (auto _ : state) benchmark::DoNotOptimize(a.Compare(b));
}
BENCHMARK(BM_CompareNoCaseUTF8_Ours)->Arg(41)->Arg(4096);

int PlainCompareUTF8(const std::string& a, const std::string& b)
{
    // Each text has its own index, since characters that fold to the same code point may take a
    // different number of bytes.
    int32_t i = 0, j = 0;
    const auto* x = reinterpret_cast<const uint8_t*>(a.data());
    const auto* y = reinterpret_cast<const uint8_t*>(b.data());
    const int32_t m = int32_t(a.size()), n = int32_t(b.size());
    while (i < m && j < n) {
        UChar32 c, d;
        // U8_NEXT reads one code point and moves the index past it, never beyond the given length.
        // Both indexes have thus moved on before the continue below.
        U8_NEXT(x, i, m, c);
        U8_NEXT(y, j, n, d);
        // Equal code points need no fold. Upper leaves the accented letters and the euro sign
        // alone, so those take this short way and the lower-case ASCII letters go through
        // u_foldCase.
        if (c == d) continue;
        c = u_foldCase(c, U_FOLD_CASE_DEFAULT);
        d = u_foldCase(d, U_FOLD_CASE_DEFAULT);
        if (c != d) return c < d ? -1 : 1;
    }
    // The loop ends when at least one text is used up. The one with bytes left is the greater, and
    // if neither has any they are equal.
    return i < m ? 1 : j < n ? -1 : 0;
}

void BM_CompareNoCaseUTF8_Ref(benchmark::State& state)
{
    const std::string a = LoremUTF8(size_t(state.range(0)));
    const std::string b = Upper(a);
    for (auto _ : state) benchmark::DoNotOptimize(PlainCompareUTF8(a, b));
}
BENCHMARK(BM_CompareNoCaseUTF8_Ref)->Arg(41)->Arg(4096);

// InStrB: a pattern that occurs only at the end of the text.
struct SearchInput {
    std::string text;
    std::string pattern;
    explicit SearchInput(size_t length) : text(LoremUTF8(length)), pattern("needle in the stack")
    {
        // The constructor appends the pattern after the filler, which does not contain it. An
        // argument of 100 gives 144 bytes of filler, so the match is at offset 144 of 163 bytes.
        text += pattern;
    }
};

void BM_InStrBvsString_Ours(benchmark::State& state)
{
    const SearchInput in(size_t(state.range(0)));
    const string text = Text(in.text, kEncodingASCII);
    const string pattern = Text(in.pattern, kEncodingASCII);
    for (auto _ : state) benchmark::DoNotOptimize(InternalInStrB(0, text, pattern));
}
BENCHMARK(BM_InStrBvsString_Ours)->Arg(100)->Arg(655)->Arg(65536);

void BM_InStrBvsString_Ref(benchmark::State& state)
{
    const SearchInput in(size_t(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(in.text.find(in.pattern));
}
BENCHMARK(BM_InStrBvsString_Ref)->Arg(100)->Arg(655)->Arg(65536);

// Runs the same measurement under a second name, so that the string_view reference has a partner
// with the same prefix and arguments.
void BM_InStrBvsStringView_Ours(benchmark::State& state) { BM_InStrBvsString_Ours(state); }
BENCHMARK(BM_InStrBvsStringView_Ours)->Arg(100)->Arg(655)->Arg(65536);

void BM_InStrBvsStringView_Ref(benchmark::State& state)
{
    const SearchInput in(size_t(state.range(0)));
    const std::string_view text(in.text);
    const std::string_view pattern(in.pattern);
    for (auto _ : state) benchmark::DoNotOptimize(text.find(pattern));
}
BENCHMARK(BM_InStrBvsStringView_Ref)->Arg(100)->Arg(655)->Arg(65536);

void BM_InStrBvsMemmem_Ours(benchmark::State& state) { BM_InStrBvsString_Ours(state); }
BENCHMARK(BM_InStrBvsMemmem_Ours)->Arg(100)->Arg(655)->Arg(65536);

void BM_InStrBvsMemmem_Ref(benchmark::State& state)
{
    // SearchInput builds the same text and pattern as for the other references, so their times can
    // be compared directly.
    const SearchInput in(size_t(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(memmem(in.text.data(), in.text.size(), in.pattern.data(), in.pattern.size()));
}
BENCHMARK(BM_InStrBvsMemmem_Ref)->Arg(100)->Arg(655)->Arg(65536);

// Conversion of a fresh storage each time, so the one-entry cache does not answer.
void ConvertOurs(benchmark::State& state, const std::string& bytes, uint32_t from, uint32_t to)
{
    for (auto _ : state) {
        const string source = Text(bytes, from);
        string result = ConvertEncoding(source, to);
        benchmark::DoNotOptimize(result.Storage());
    }
    // Counts input bytes, not output bytes, as the ICU and iconv helpers do, so the three
    // throughput figures have the same meaning.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void ConvertICU(benchmark::State& state, const std::string& bytes, const char* from, const char* to)
{
    UErrorCode status = U_ZERO_ERROR;
    UConverter* source = ucnv_open(from, &status);
    UConverter* target = ucnv_open(to, &status);
    // Four bytes of output for each input byte is ample: UTF-8 to UTF-16 at most doubles the size,
    // and a MacRoman byte becomes at most three bytes of UTF-8.
    std::vector<char> out(bytes.size() * 4 + 16);
    for (auto _ : state) {
        // ICU functions return at once when the status passed in already holds a failure, so it is
        // reset before each conversion.
        status = U_ZERO_ERROR;
        const int32_t n = ucnv_convert(to, from, out.data(), int32_t(out.size()), bytes.data(), int32_t(bytes.size()),
                                       &status);
        benchmark::DoNotOptimize(n);
    }
    ucnv_close(source);
    ucnv_close(target);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void ConvertIconv(benchmark::State& state, const std::string& bytes, const char* from, const char* to)
{
    // iconv_open takes the target first and the source second, the reverse of this helper's
    // parameters.
    iconv_t cd = iconv_open(to, from);
    std::vector<char> out(bytes.size() * 4 + 16);
    for (auto _ : state) {
        // iconv moves the pointers and lowers the counts as it goes, so all four are set again for
        // each iteration. The const_cast is there because its input parameter is not const.
        char* in = const_cast<char*>(bytes.data());
        size_t inLeft = bytes.size();
        char* o = out.data();
        size_t outLeft = out.size();
        iconv(cd, &in, &inLeft, &o, &outLeft);
        // A call without input writes out any pending shift sequence and puts the descriptor back
        // in its initial state, ready for the next iteration.
        iconv(cd, nullptr, nullptr, &o, &outLeft);
        benchmark::DoNotOptimize(o);
    }
    iconv_close(cd);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void BM_UTF8ToUTF16vsICU_Ours(benchmark::State& state)
{
    ConvertOurs(state, LoremUTF8(size_t(state.range(0))), kEncodingUTF8, kEncodingUTF16);
}
BENCHMARK(BM_UTF8ToUTF16vsICU_Ours)->Arg(64)->Arg(6400)->Arg(16384);

void BM_UTF8ToUTF16vsICU_Ref(benchmark::State& state)
{
    // The name gives the byte order, so no byte order mark is written. Plain "UTF-16" would leave
    // the order to the converter, which may then add a mark.
    ConvertICU(state, LoremUTF8(size_t(state.range(0))), "UTF-8", "UTF-16LE");
}
BENCHMARK(BM_UTF8ToUTF16vsICU_Ref)->Arg(64)->Arg(6400)->Arg(16384);

void BM_UTF8ToUTF16vsIconv_Ours(benchmark::State& state) { BM_UTF8ToUTF16vsICU_Ours(state); }
BENCHMARK(BM_UTF8ToUTF16vsIconv_Ours)->Arg(64)->Arg(16384);

void BM_UTF8ToUTF16vsIconv_Ref(benchmark::State& state)
{
    ConvertIconv(state, LoremUTF8(size_t(state.range(0))), "UTF-8", "UTF-16LE");
}
BENCHMARK(BM_UTF8ToUTF16vsIconv_Ref)->Arg(64)->Arg(16384);

void BM_MacRomanToUTF8vsICU_Ours(benchmark::State& state)
{
    ConvertOurs(state, LoremMacRoman(size_t(state.range(0))), kEncodingMacRoman, kEncodingUTF8);
}
BENCHMARK(BM_MacRomanToUTF8vsICU_Ours)->Arg(64)->Arg(6400)->Arg(16384);

void BM_MacRomanToUTF8vsICU_Ref(benchmark::State& state)
{
    ConvertICU(state, LoremMacRoman(size_t(state.range(0))), "macintosh", "UTF-8");
}
BENCHMARK(BM_MacRomanToUTF8vsICU_Ref)->Arg(64)->Arg(6400)->Arg(16384);

void BM_MacRomanToUTF8vsIconv_Ours(benchmark::State& state) { BM_MacRomanToUTF8vsICU_Ours(state); }
BENCHMARK(BM_MacRomanToUTF8vsIconv_Ours)->Arg(64)->Arg(16384);

void BM_MacRomanToUTF8vsIconv_Ref(benchmark::State& state)
{
    // iconv is asked for "MAC" and ICU for "macintosh": the same character set under the name each
    // library is given here.
    ConvertIconv(state, LoremMacRoman(size_t(state.range(0))), "MAC", "UTF-8");
}
BENCHMARK(BM_MacRomanToUTF8vsIconv_Ref)->Arg(64)->Arg(16384);

// Map lookups by keys in another letter case than they were added with.
std::vector<std::string> MapKeys(size_t n)
{
    std::vector<std::string> keys;
    // Multiplying and taking the remainder scatters the numbers: i = 0 gives "PropertyName0" and i
    // = 1 gives "PropertyName427799". The modulus is prime, so with a 64-bit size_t the keys are
    // all different at the sizes used.
    for (size_t i = 0; i < n; ++i) keys.push_back("PropertyName" + std::to_string(i * 2654435761u % 1000003));
    return keys;
}

void BM_StringMapLookup_Ours(benchmark::State& state)
{
    const auto keys = MapKeys(size_t(state.range(0)));
    StringMap<long> map;
    std::vector<string> probes;
    for (size_t i = 0; i < keys.size(); ++i) {
        // Keys go in as ASCII in mixed case, while the probes are upper case and labelled UTF-8. A
        // lookup therefore has to match across both letter case and label.
        map.AddEntry(Text(keys[i], kEncodingASCII), long(i));
        std::string upper = keys[i];
        for (char& c : upper) c = char(toupper(static_cast<unsigned char>(c)));
        probes.push_back(Text(upper, kEncodingUTF8));
    }
    size_t i = 0;
    for (auto _ : state) {
        long value = 0;
        benchmark::DoNotOptimize(map.GetEntry(probes[i], value));
        // Goes round the probes in the order the keys were added, and starts again after the last.
        if (++i == probes.size()) i = 0;
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_StringMapLookup_Ours)->Arg(100)->Arg(10000);

struct NoCaseHash {
    size_t operator()(const std::string& s) const
    {
        // Hashes the upper-case form, because keys that NoCaseEqual takes as equal must have equal
        // hashes. "ab" and "AB" both give 65 * 31 + 66 = 2081. Larger values wrap at 32 bits,
        // which is well defined for unsigned numbers.
        uint32_t h = 0;
        for (unsigned char c : s) h = h * 31 + uint32_t(toupper(c));
        return h;
    }
};

struct NoCaseEqual {
    bool operator()(const std::string& a, const std::string& b) const
    {
        // The sizes are compared first, which is quick and also keeps strncasecmp within both
        // strings.
        return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
    }
};

void BM_StringMapLookup_Ref(benchmark::State& state)
{
    const auto keys = MapKeys(size_t(state.range(0)));
    std::unordered_map<std::string, long, NoCaseHash, NoCaseEqual> map;
    std::vector<std::string> probes;
    for (size_t i = 0; i < keys.size(); ++i) {
        map.emplace(keys[i], long(i));
        std::string upper = keys[i];
        for (char& c : upper) c = char(toupper(static_cast<unsigned char>(c)));
        probes.push_back(upper);
    }
    size_t i = 0;
    for (auto _ : state) {
        // Each probe is a key in upper case, so the timed lookups are hits.
        benchmark::DoNotOptimize(map.find(probes[i]));
        if (++i == probes.size()) i = 0;
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
BENCHMARK(BM_StringMapLookup_Ref)->Arg(100)->Arg(10000);

} // namespace

BENCHMARK_MAIN();
