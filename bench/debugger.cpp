// The debugger's hot paths. The statement hook with no front end attached,
// which a debug build calls before every statement, beside an empty call
// that cannot be inlined. And the framing of received lines: 1 MiB lines
// arriving in 1 KiB reads (and 64-byte lines, 100 times as many per MiB),
// through the link's framer beside a plain buffer searched with memchr
// only over the bytes each read added.
#include <benchmark/benchmark.h>

#include <ombrix/debugger.h>

#include <cstring>
#include <string>

#include "debugger/LineFramer.h"

namespace {

extern "C" __attribute__((noinline)) void EmptyStatement(void) { asm volatile(""); }

void BM_StatementHook_Ours(benchmark::State& state)
{
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i) DebuggerHook();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_StatementHook_Ours);

void BM_StatementHook_Ref(benchmark::State& state)
{
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i) EmptyStatement();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_StatementHook_Ref);

// 4 MiB of lines of the given length (CR included) in the wire's form.
std::string Wire(size_t lineLength)
{
    std::string wire;
    const size_t total = size_t(4) << 20;
    while (wire.size() + lineLength <= total) {
        wire.append(lineLength - 1, 'A');
        wire += '\r';
    }
    return wire;
}

constexpr size_t kRead = 1024;

void BM_Framing_Ours(benchmark::State& state)
{
    const std::string wire = Wire(size_t(state.range(0)));
    size_t lines = 0;
    for (auto _ : state) {
        LineFramer framer(size_t(16) << 20);
        std::string_view line;
        for (size_t at = 0; at < wire.size(); at += kRead) {
            framer.Append(wire.data() + at, std::min(kRead, wire.size() - at));
            while (framer.NextView(line)) {
                benchmark::DoNotOptimize(line.data());
                ++lines;
            }
        }
    }
    benchmark::DoNotOptimize(lines);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(wire.size()));
}
BENCHMARK(BM_Framing_Ours)->Arg(64)->Arg(1 << 20);

void BM_Framing_Ref(benchmark::State& state)
{
    const std::string wire = Wire(size_t(state.range(0)));
    size_t lines = 0;
    for (auto _ : state) {
        std::string buffer;
        size_t start = 0;
        for (size_t at = 0; at < wire.size(); at += kRead) {
            if (start > 0 && start >= buffer.size() / 2) {
                buffer.erase(0, start);
                start = 0;
            }
            // Every byte before the new ones has been searched already.
            size_t scan = buffer.size();
            buffer.append(wire.data() + at, std::min(kRead, wire.size() - at));
            while (const void* cr = std::memchr(buffer.data() + scan, '\r', buffer.size() - scan)) {
                const size_t end = size_t(static_cast<const char*>(cr) - buffer.data());
                benchmark::DoNotOptimize(buffer.data() + start);
                ++lines;
                start = end + 1;
                scan = start;
            }
        }
    }
    benchmark::DoNotOptimize(lines);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(wire.size()));
}
BENCHMARK(BM_Framing_Ref)->Arg(64)->Arg(1 << 20);

} // namespace

BENCHMARK_MAIN();
