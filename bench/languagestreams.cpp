// The language stream classes over files beside stdio doing the same work:
// BinaryStream's 32-bit values (byte-swapped one by one, as the stream
// does) and 64 KB strings, and TextInputStream's ReadLine beside
// std::getline. Rows come at two sizes a factor 100 apart.
#include <benchmark/benchmark.h>

#include <ombrix/streams.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "files/DataFile.h"
#include "files/streams/TextLines.h"
#include "text/String.h"

namespace {

std::string ScratchPath(const char* name)
{
    return "/tmp/ombrix-bench-" + std::to_string(getpid()) + "-" + name;
}

// A stream object around a store, without the object runtime: the members
// only use the fields.
struct Stream {
    explicit Stream(RandomAccessMechanism* store) { fields.mechanism = store; }
    ~Stream() { BinaryStreamClose(&fields.header); }
    RuntimeObject* get() { return &fields.header; }
    BinaryStreamObject fields{};
};

DataFile* Create(const std::string& path) { return DataFile::CreateFromPath(string(path.c_str()), nullptr); }
DataFile* Open(const std::string& path) { return DataFile::OpenFromPath(string(path.c_str()), kPermissionRead, nullptr); }

void BM_BinaryWriteInt32_Ours(benchmark::State& state)
{
    const std::string path = ScratchPath("bin-w");
    for (auto _ : state) {
        Stream s(Create(path));
        for (int64_t i = 0; i < state.range(0); ++i) BinaryStreamWriteLong(s.get(), int32_t(i));
    }
    unlink(path.c_str());
}
BENCHMARK(BM_BinaryWriteInt32_Ours)->Arg(100000)->Arg(10000000)->Unit(benchmark::kMillisecond);

void BM_BinaryWriteInt32_Ref(benchmark::State& state)
{
    const std::string path = ScratchPath("bin-wr");
    for (auto _ : state) {
        FILE* file = std::fopen(path.c_str(), "w+b");
        for (int64_t i = 0; i < state.range(0); ++i) {
            const uint32_t value = __builtin_bswap32(uint32_t(i));
            std::fwrite(&value, 4, 1, file);
        }
        std::fclose(file);
    }
    unlink(path.c_str());
}
BENCHMARK(BM_BinaryWriteInt32_Ref)->Arg(100000)->Arg(10000000)->Unit(benchmark::kMillisecond);

void WriteValues(const std::string& path, int64_t count)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    for (int64_t i = 0; i < count; ++i) {
        const uint32_t value = __builtin_bswap32(uint32_t(i));
        std::fwrite(&value, 4, 1, file);
    }
    std::fclose(file);
}

void BM_BinaryReadInt32_Ours(benchmark::State& state)
{
    const std::string path = ScratchPath("bin-r");
    WriteValues(path, state.range(0));
    for (auto _ : state) {
        Stream s(Open(path));
        int64_t sum = 0;
        for (int64_t i = 0; i < state.range(0); ++i) sum += BinaryStreamReadLong(s.get());
        benchmark::DoNotOptimize(sum);
    }
    unlink(path.c_str());
}
BENCHMARK(BM_BinaryReadInt32_Ours)->Arg(100000)->Arg(10000000)->Unit(benchmark::kMillisecond);

void BM_BinaryReadInt32_Ref(benchmark::State& state)
{
    const std::string path = ScratchPath("bin-rr");
    WriteValues(path, state.range(0));
    for (auto _ : state) {
        FILE* file = std::fopen(path.c_str(), "rb");
        int64_t sum = 0;
        for (int64_t i = 0; i < state.range(0); ++i) {
            uint32_t value = 0;
            if (std::fread(&value, 4, 1, file) == 1) sum += int32_t(__builtin_bswap32(value));
        }
        std::fclose(file);
        benchmark::DoNotOptimize(sum);
    }
    unlink(path.c_str());
}
BENCHMARK(BM_BinaryReadInt32_Ref)->Arg(100000)->Arg(10000000)->Unit(benchmark::kMillisecond);

// Megabytes in 64 KB strings, written then read back.
void BM_BinaryStrings_Ours(benchmark::State& state)
{
    const std::string path = ScratchPath("bin-s");
    const string chunk = string::FromBytes(std::string(65536, 'q').data(), 65536, kEncodingUTF8);
    const int64_t chunks = state.range(0) * 16;
    for (auto _ : state) {
        {
            Stream s(Create(path));
            for (int64_t i = 0; i < chunks; ++i) BinaryStreamWrite(s.get(), chunk.Storage());
        }
        Stream s(Open(path));
        for (int64_t i = 0; i < chunks; ++i) RuntimeUnlockString(BinaryStreamRead(s.get(), 65536, nullptr));
    }
    unlink(path.c_str());
}
BENCHMARK(BM_BinaryStrings_Ours)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_BinaryStrings_Ref(benchmark::State& state)
{
    const std::string path = ScratchPath("bin-sr");
    const std::string chunk(65536, 'q');
    const int64_t chunks = state.range(0) * 16;
    for (auto _ : state) {
        FILE* file = std::fopen(path.c_str(), "w+b");
        for (int64_t i = 0; i < chunks; ++i) std::fwrite(chunk.data(), 1, chunk.size(), file);
        std::fclose(file);
        file = std::fopen(path.c_str(), "rb");
        for (int64_t i = 0; i < chunks; ++i) {
            std::string piece(65536, '\0');
            piece.resize(std::fread(piece.data(), 1, piece.size(), file));
            benchmark::DoNotOptimize(piece.data());
        }
        std::fclose(file);
    }
    unlink(path.c_str());
}
BENCHMARK(BM_BinaryStrings_Ref)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

// Lines of about 40 bytes ended by LF, megabytes of them.
std::string WriteLines(const char* name, int64_t megabytes)
{
    const std::string path = ScratchPath(name);
    std::ofstream out(path, std::ios::binary);
    int64_t written = 0;
    for (int64_t i = 0; written < megabytes << 20; ++i) {
        const std::string line = "line number " + std::to_string(i) + " of the text\n";
        out << line;
        written += int64_t(line.size());
    }
    return path;
}

void BM_ReadLine_Ours(benchmark::State& state)
{
    const std::string path = WriteLines("lines", state.range(0));
    for (auto _ : state) {
        TextInputStreamObject fields{};
        fields.mechanism = Open(path);
        auto* store = static_cast<RandomAccessMechanism*>(fields.mechanism);
        int64_t total = 0;
        while (fields.bufferCount > fields.bufferPos || !store->IsEOF()) {
            stringStorage* line = TextInputStreamReadLine(&fields.header, nullptr);
            total += string(line).Length();
            RuntimeUnlockString(line);
        }
        TextInputStreamClose(&fields.header);
        benchmark::DoNotOptimize(total);
    }
    unlink(path.c_str());
}
BENCHMARK(BM_ReadLine_Ours)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_ReadLine_Ref(benchmark::State& state)
{
    const std::string path = WriteLines("lines-ref", state.range(0));
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        std::string line;
        int64_t total = 0;
        while (std::getline(in, line)) total += int64_t(line.size());
        benchmark::DoNotOptimize(total);
    }
    unlink(path.c_str());
}
BENCHMARK(BM_ReadLine_Ref)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
