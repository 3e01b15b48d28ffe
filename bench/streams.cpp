// Sequential typed values and lines through the byte stores beside plain
// memcpy and stdio doing the same work on the same data.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "files/DataFile.h"
#include "files/FileHandle.h"
#include "files/FilePointerDataFile.h"
#include "files/FilePtr.h"
#include "files/FileStreams.h"
#include "files/MacFSSpecDataFile.h"
#include "text/String.h"

namespace carbon = platform::carbon;

namespace {

// At 4 bytes each this makes 400,000 bytes for every run over values.
constexpr int kValues = 100000;
constexpr int kLines = 20000;

// The process id in the name keeps two runs at the same time from writing to each other's files.
std::string ScratchPath(const char* name) { return "/tmp/ombrix-bench-" + std::to_string(getpid()) + "-" + name; }

std::vector<uint8_t> BigEndianLongs()
{
    std::vector<uint8_t> bytes(size_t(kValues) * 4);
    for (int i = 0; i < kValues; ++i) {
        // On a little-endian host the swap puts the high byte first in memory: i = 1 gives
        // 0x9E3779B1, stored as 9E 37 79 B1.
        const uint32_t v = __builtin_bswap32(uint32_t(i * 2654435761u));
        std::memcpy(&bytes[size_t(i) * 4], &v, 4);
    }
    return bytes;
}

std::string TextLines()
{
    std::string text;
    for (int i = 0; i < kLines; ++i) text += "line number " + std::to_string(i) + " of the text\r\n";
    return text;
}

// Writing 32-bit values big-endian into memory.
void BM_WriteLongsMemory_Ours(benchmark::State& state)
{
    for (auto _ : state) {
        // A new store for each iteration, so the growth of its memory is part of what is timed.
        FileHandle store;
        // The unsigned product is reinterpreted as signed, so many values are negative: i = 1
        // gives -1640531535.
        for (int i = 0; i < kValues; ++i) store.WriteLong(int(i * 2654435761u));
        benchmark::DoNotOptimize(store.GetLength());
    }
}
BENCHMARK(BM_WriteLongsMemory_Ours)->Unit(benchmark::kMicrosecond);

// The plain form of a writing stream over memory, doing the same job: a
// position in a growing buffer, the byte order and scrambler switches looked
// at on every write, and each write a call, as a stream's write through its
// store is.
class PlainMemoryWriter {
public:
    // Overwrites or extends at the current position and always succeeds. Being kept out of line,
    // it costs a real call for each value.
    [[gnu::noinline]] bool WriteLong(int value)
    {
        uint32_t v = uint32_t(value);
        if (mBigEndian) v = __builtin_bswap32(v);
        // Grows only when the write would pass the end. With no way to move the position back,
        // that is the case on every write here.
        if (mPosition + 4 > mBytes.size()) mBytes.resize(mPosition + 4);
        std::memcpy(mBytes.data() + mPosition, &v, 4);
        // The switch is tested in the loop condition, so with scrambling off the body never runs
        // but the test is still paid for.
        for (size_t i = 0; mScramble && i < 4; ++i) mBytes[mPosition + i] ^= 0xA7;
        mPosition += 4;
        return true;
    }
    size_t Length() const { return mBytes.size(); }

private:
    std::vector<uint8_t> mBytes;
    size_t mPosition = 0;
    bool mBigEndian = true;
    bool mScramble = false;
};

void BM_WriteLongsMemory_Ref(benchmark::State& state)
{
    for (auto _ : state) {
        PlainMemoryWriter store;
        for (int i = 0; i < kValues; ++i) store.WriteLong(int(i * 2654435761u));
        benchmark::DoNotOptimize(store.Length());
    }
}
BENCHMARK(BM_WriteLongsMemory_Ref)->Unit(benchmark::kMicrosecond);

// Reading 32-bit values big-endian out of memory.
void BM_ReadLongsMemory_Ours(benchmark::State& state)
{
    // Made once, outside the timing. The store opened below is given a pointer into this vector,
    // which therefore has to outlive it.
    const std::vector<uint8_t> bytes = BigEndianLongs();
    for (auto _ : state) {
        FilePtr store;
        store.Open(reinterpret_cast<const char*>(bytes.data()), int(bytes.size()));
        // 64 bits wide, since 100,000 values of up to 2^31 in size would overflow an int.
        int64_t sum = 0;
        int value = 0;
        while (store.ReadLong(value)) sum += value;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadLongsMemory_Ours)->Unit(benchmark::kMicrosecond);

// The plain form of a reading stream over memory, doing the same job: a
// position in a view, the stream's byte order and scrambler switches looked
// at on every read, and a way out (not inlined) for what the view cannot
// answer at once: a short read at the end, or scrambled bytes.
class PlainMemoryReader {
public:
    // Opened by a call, as a stream is.
    [[gnu::noinline]] void Open(const uint8_t* data, size_t length)
    {
        // Only a view: the reader copies nothing and frees nothing, so the caller keeps the data
        // alive while reading.
        mData = data;
        mLength = length;
        mPosition = 0;
        mBigEndian = true;
        mScramble = false;
    }
    bool ReadLong(int& value)
    {
        // The position never passes the length, so the unsigned subtraction cannot wrap. After
        // 100,000 reads of 400,000 bytes it gives 0, and the slow path reports the end.
        if (mScramble || mLength - mPosition < 4) return ReadLongTheLongWay(value);
        uint32_t v;
        std::memcpy(&v, mData + mPosition, 4);
        mPosition += 4;
        value = int(mBigEndian ? __builtin_bswap32(v) : v);
        return true;
    }

private:
    [[gnu::noinline]] bool ReadLongTheLongWay(int& value)
    {
        // Starts at zero so that bytes missing from a short read count as zero.
        uint32_t v = 0;
        const size_t n = std::min<size_t>(4, mLength - mPosition);
        std::memcpy(&v, mData + mPosition, n);
        for (size_t i = 0; mScramble && i < n; ++i) reinterpret_cast<uint8_t*>(&v)[i] ^= 0xA7;
        mPosition += n;
        // The value is stored even when the read falls short: with only 12 34 left it becomes
        // 0x12340000 and the result is false. Callers must test the result before using the value.
        value = int(mBigEndian ? __builtin_bswap32(v) : v);
        return n == 4;
    }

    const uint8_t* mData = nullptr;
    size_t mLength = 0;
    size_t mPosition = 0;
    bool mBigEndian = true;
    bool mScramble = false;
};

void BM_ReadLongsMemory_Ref(benchmark::State& state)
{
    const std::vector<uint8_t> bytes = BigEndianLongs();
    for (auto _ : state) {
        PlainMemoryReader store;
        store.Open(bytes.data(), bytes.size());
        int64_t sum = 0;
        int value = 0;
        while (store.ReadLong(value)) sum += value;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ReadLongsMemory_Ref)->Unit(benchmark::kMicrosecond);

// Writing 32-bit values to a file through the buffered fork store.
void BM_WriteLongsFile_Ours(benchmark::State& state)
{
    const std::string path = ScratchPath("longs");
    // Creates an empty file first, so that it exists when FSSpecFromPath and Open are given it.
    std::fclose(std::fopen(path.c_str(), "w"));
    carbon::FSSpec spec{};
    carbon::FSSpecFromPath(path, spec);
    for (auto _ : state) {
        MacFSSpecDataFile store;
        store.Open(&spec, kPermissionReadWrite);
        for (int i = 0; i < kValues; ++i) store.WriteLong(int(i * 2654435761u));
        // Closed inside the loop, so that writing out what the store still buffers is timed too,
        // like fclose in the reference.
        store.Close();
    }
    unlink(path.c_str());
}
BENCHMARK(BM_WriteLongsFile_Ours)->Unit(benchmark::kMicrosecond);

void BM_WriteLongsFile_Ref(benchmark::State& state)
{
    const std::string path = ScratchPath("longs-ref");
    for (auto _ : state) {
        // The GNU ?: yields its left side unless that is null. The first iteration finds no file
        // and creates one with w+; later ones open it with r+, which does not truncate, and
        // overwrite the same 400,000 bytes.
        FILE* file = std::fopen(path.c_str(), "r+") ?: std::fopen(path.c_str(), "w+");
        for (int i = 0; i < kValues; ++i) {
            const uint32_t v = __builtin_bswap32(uint32_t(i * 2654435761u));
            std::fwrite(&v, 4, 1, file);
        }
        std::fclose(file);
    }
    unlink(path.c_str());
}
BENCHMARK(BM_WriteLongsFile_Ref)->Unit(benchmark::kMicrosecond);

// Reading 32-bit values back from a file.
void BM_ReadLongsFile_Ours(benchmark::State& state)
{
    const std::string path = ScratchPath("read");
    const std::vector<uint8_t> bytes = BigEndianLongs();
    FILE* out = std::fopen(path.c_str(), "w");
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    // Closing flushes the data, so the file is complete before the first timed read.
    std::fclose(out);
    carbon::FSSpec spec{};
    carbon::FSSpecFromPath(path, spec);
    for (auto _ : state) {
        MacFSSpecDataFile store;
        // Opened again in each iteration, so reading starts from the beginning and the cost of
        // opening is included.
        store.Open(&spec, kPermissionRead);
        int64_t sum = 0;
        int value = 0;
        while (store.ReadLong(value)) sum += value;
        benchmark::DoNotOptimize(sum);
    }
    unlink(path.c_str());
}
BENCHMARK(BM_ReadLongsFile_Ours)->Unit(benchmark::kMicrosecond);

void BM_ReadLongsFile_Ref(benchmark::State& state)
{
    const std::string path = ScratchPath("read-ref");
    const std::vector<uint8_t> bytes = BigEndianLongs();
    FILE* out = std::fopen(path.c_str(), "w");
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    for (auto _ : state) {
        FILE* file = std::fopen(path.c_str(), "r");
        int64_t sum = 0;
        // fread counts only whole items, so the loop below ends at the end of the file. The cast
        // to int32_t there keeps negative values negative, and the sum matches that of the store.
        uint32_t v = 0;
        while (std::fread(&v, 4, 1, file) == 1) sum += int32_t(__builtin_bswap32(v));
        std::fclose(file);
        benchmark::DoNotOptimize(sum);
    }
    unlink(path.c_str());
}
BENCHMARK(BM_ReadLongsFile_Ref)->Unit(benchmark::kMicrosecond);

// Writing lines to a file through the stdio store.
void BM_WriteLinesFile_Ours(benchmark::State& state)
{
    const std::string path = ScratchPath("lines");
    // This is the program's own string class, not std::string, which the reference uses; it is
    // built once, outside the timing.
    const string line("a line of text of some ordinary length");
    for (auto _ : state) {
        long error = 0;
        DataFile* store = DataFile::CreateFromPath(string(path.c_str()), &error);
        for (int i = 0; i < kLines; ++i) store->WriteLine(line);
        // The caller owns the store that CreateFromPath returns. Deleting it here, inside the
        // loop, ends its use of the path before the next iteration creates it again.
        delete store;
    }
    unlink(path.c_str());
}
BENCHMARK(BM_WriteLinesFile_Ours)->Unit(benchmark::kMicrosecond);

void BM_WriteLinesFile_Ref(benchmark::State& state)
{
    const std::string path = ScratchPath("lines-ref");
    const std::string line("a line of text of some ordinary length");
    for (auto _ : state) {
        FILE* file = std::fopen(path.c_str(), "w");
        for (int i = 0; i < kLines; ++i) {
            std::fwrite(line.data(), 1, line.size(), file);
            // Each line ends in a single CR, so it takes 38 + 1 bytes and the file 780,000.
            std::fputc('\r', file);
        }
        std::fclose(file);
    }
    unlink(path.c_str());
}
BENCHMARK(BM_WriteLinesFile_Ref)->Unit(benchmark::kMicrosecond);

// Reading CR LF lines out of memory.
void BM_ReadLinesMemory_Ours(benchmark::State& state)
{
    const std::string text = TextLines();
    for (auto _ : state) {
        FilePtr store;
        store.Open(text.data(), int(text.size()));
        TextInputStream stream(kEncodingUTF8);
        // The stream is handed the address of a local store. The store is declared first, so it is
        // destroyed after the stream.
        stream.mechanism = &store;
        size_t bytes = 0;
        while (!stream.IsEOF()) bytes += size_t(stream.ReadLine().Length());
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ReadLinesMemory_Ours)->Unit(benchmark::kMicrosecond);

void BM_ReadLinesMemory_Ref(benchmark::State& state)
{
    const std::string text = TextLines();
    for (auto _ : state) {
        size_t bytes = 0;
        size_t at = 0;
        while (at < text.size()) {
            size_t end = text.find_first_of("\r\n", at);
            // A last line without a line end runs to the end of the text; at then becomes size + 1
            // and the loop stops.
            if (end == std::string::npos) end = text.size();
            // Copies each line into its own string, since ReadLine also hands back a string per
            // line.
            std::string line = text.substr(at, end - at);
            bytes += line.size();
            at = end + 1;
            // CR followed by LF counts as one line end: in "ab\r\ncd" the CR is at 2, at moves to
            // 3, sees the LF and goes on to 4. Without this step each line would be followed by an
            // empty one.
            if (end < text.size() && text[end] == '\r' && at < text.size() && text[at] == '\n') ++at;
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ReadLinesMemory_Ref)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
