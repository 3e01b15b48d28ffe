// The language stream classes over files beside stdio doing the same work:
// BinaryStream's 32-bit values (byte-swapped one by one, as the stream
// does) and 64 KB strings, and TextInputStream's ReadLine beside a plain
// line reader over the same buffering, making a new string per line. Rows
// come at two sizes a factor 100 apart.
#include <benchmark/benchmark.h>

#include <ombrix/streams.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "files/DataFile.h"
#include "files/streams/TextLines.h"
#include "text/String.h"

namespace {

// A stdio stream as the store under a file opened or created by path has
// one: fully buffered through stdio's own buffer.
struct BufferedFile {
    // A failed open leaves file null, and the destructor allows for it. The buffer is set right
    // after opening because setvbuf must come before any other operation on the stream; the null
    // pointer lets stdio allocate it.
    BufferedFile(const std::string& path, const char* mode) : file(std::fopen(path.c_str(), mode))
    {
        if (file) setvbuf(file, nullptr, _IOFBF, BUFSIZ);
    }
    ~BufferedFile()
    {
        if (file) std::fclose(file);
    }
    // A copy would close the same FILE a second time.
    BufferedFile(const BufferedFile&) = delete;
    BufferedFile& operator=(const BufferedFile&) = delete;
    FILE* file;
};

// The process id keeps two runs at the same time apart, and the name keeps the benchmarks within
// one run apart.
std::string ScratchPath(const char* name)
{
    return "/tmp/ombrix-bench-" + std::to_string(getpid()) + "-" + name;
}

// A stream object around a store, without the object runtime: the members
// only use the fields.
struct Stream {
    explicit Stream(RandomAccessMechanism* store) { fields.mechanism = store; }
    // Closing here means that a Stream declared inside the timed loop has its close measured too.
    ~Stream() { BinaryStreamClose(&fields.header); }
    RuntimeObject* get() { return &fields.header; }
    // Zeroed before the constructor's body sets the mechanism. Its header is what the stream
    // functions take as the object.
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
        // Opened and closed within each iteration, as ours is, so the final flush is part of the
        // time.
        BufferedFile out(path, "w+b");
        for (int64_t i = 0; i < state.range(0); ++i) {
            // Swapped to put the high byte first on a little-endian machine: 1 is written as the
            // bytes 00 00 00 01.
            const uint32_t value = __builtin_bswap32(uint32_t(i));
            std::fwrite(&value, 4, 1, out.file);
        }
    }
    unlink(path.c_str());
}
BENCHMARK(BM_BinaryWriteInt32_Ref)->Arg(100000)->Arg(10000000)->Unit(benchmark::kMillisecond);

// Writes 0 to count - 1 as swapped 32-bit values, so value i stands at byte 4 * i. The readers
// call it before their timed loops.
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
        // 64 bits are needed: the values 0 to 99999 already add up to 4999950000.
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
        BufferedFile in(path, "rb");
        int64_t sum = 0;
        for (int64_t i = 0; i < state.range(0); ++i) {
            uint32_t value = 0;
            // Swapped back as unsigned and only then made signed, so the sum takes it as ours
            // does.
            if (std::fread(&value, 4, 1, in.file) == 1) sum += int32_t(__builtin_bswap32(value));
        }
        benchmark::DoNotOptimize(sum);
    }
    unlink(path.c_str());
}
BENCHMARK(BM_BinaryReadInt32_Ref)->Arg(100000)->Arg(10000000)->Unit(benchmark::kMillisecond);

// 32-bit values read at scattered places of a file of 10^7 values: a seek
// and a read each, the given number of times.
uint64_t Scattered(uint64_t& state)
{
    // A linear congruential step; the multiplication wraps modulo 2^64 by design of unsigned
    // arithmetic. The result comes from the top 31 bits, as the low bits of such a generator
    // repeat in short cycles, and the remainder keeps it within 0 to 9999999.
    state = state * 6364136223846793005u + 1442695040888963407u;
    return (state >> 33) % 10000000;
}

void BM_BinarySeekReadInt32_Ours(benchmark::State& state)
{
    const std::string path = ScratchPath("bin-seek");
    WriteValues(path, 10000000);
    for (auto _ : state) {
        Stream s(Open(path));
        // The same start in every iteration and on both sides, so both visit the same places in
        // the same order.
        uint64_t place = 1;
        int64_t sum = 0;
        for (int64_t i = 0; i < state.range(0); ++i) {
            // Turns the index of a value into its byte position; the largest, 9999999, gives
            // 39999996, the last value in the file of 40000000 bytes.
            BinaryStreamSetPosition(s.get(), 0, Scattered(place) * 4);
            sum += BinaryStreamReadLong(s.get());
        }
        benchmark::DoNotOptimize(sum);
    }
    unlink(path.c_str());
}
BENCHMARK(BM_BinarySeekReadInt32_Ours)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_BinarySeekReadInt32_Ref(benchmark::State& state)
{
    const std::string path = ScratchPath("bin-seekr");
    WriteValues(path, 10000000);
    for (auto _ : state) {
        BufferedFile in(path, "rb");
        uint64_t place = 1;
        int64_t sum = 0;
        for (int64_t i = 0; i < state.range(0); ++i) {
            std::fseek(in.file, long(Scattered(place) * 4), SEEK_SET);
            uint32_t value = 0;
            if (std::fread(&value, 4, 1, in.file) == 1) sum += int32_t(__builtin_bswap32(value));
        }
        benchmark::DoNotOptimize(sum);
    }
    unlink(path.c_str());
}
BENCHMARK(BM_BinarySeekReadInt32_Ref)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Megabytes in 64 KB strings, written then read back.
void BM_BinaryStrings_Ours(benchmark::State& state)
{
    const std::string path = ScratchPath("bin-s");
    const string chunk = string::FromBytes(std::string(65536, 'q').data(), 65536, kEncodingUTF8);
    // Sixteen chunks of 65536 bytes make a megabyte, so an argument of 100 means 1600 chunks.
    const int64_t chunks = state.range(0) * 16;
    for (auto _ : state) {
        {
            // The inner scope closes the written stream before the file is opened again, so
            // nothing is still waiting in a buffer when the reading starts.
            Stream s(Create(path));
            for (int64_t i = 0; i < chunks; ++i) BinaryStreamWrite(s.get(), chunk.Storage());
        }
        Stream s(Open(path));
        // Each read hands back a string with a reference the caller must drop; without the unlock
        // every chunk would stay in memory.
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
            // A new string for every piece, as ours makes one per read, cut to the number of bytes
            // that arrived.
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
    // The size is tested before each line, so the file ends with a whole line and may run past the
    // asked size by less than one line.
    for (int64_t i = 0; written < megabytes << 20; ++i) {
        const std::string line = "line number " + std::to_string(i) + " of the text\n";
        out << line;
        written += int64_t(line.size());
    }
    // The stream is closed as the function returns, so the file is complete when the caller opens
    // it.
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
        // Both tests are needed: the store may be at its end while lines still wait in the
        // read-ahead, and the read-ahead may be used up while the store has more.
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

// The plain form of what the stream does for a line: a file read through a
// stdio buffer into a 1024-byte read-ahead, lines ended by CR, LF or
// CR LF (a CR last in the read-ahead waits for the next fill), each line a
// new string.
class PlainLineReader {
public:
    explicit PlainLineReader(const std::string& path) : mIn(path, "rb") {}
    // May read from the file, so it is more than a test: with the buffer used up, only a further
    // read can tell whether anything is left. After a final line end it gives true, so no empty
    // line is added.
    bool AtEnd() { return mPosition == mCount && !Refill(); }
    std::string ReadLine()
    {
        std::string line;
        for (;;) {
            // Taken again on each pass, since Refill moves the contents and resets the position.
            const char* start = mBuffer + mPosition;
            const char* end = mBuffer + mCount;
            // Finds the nearest line end: first the LF, then a CR in front of it only. In
            // "ab\r\ncd" the LF is at 3 and the CR at 2, so the line is "ab"; the CR is stepped
            // over, then the LF after it, and the next line starts at 4.
            const char* lf = static_cast<const char*>(std::memchr(start, '\n', size_t(end - start)));
            const char* limit = lf ? lf : end;
            const char* cr = static_cast<const char*>(std::memchr(start, '\r', size_t(limit - start)));
            const char* at = cr ? cr : limit;
            // With no line end in the buffer this takes all that is left, and the line goes on
            // after the next fill; so a line may be longer than the buffer.
            line.append(start, size_t(at - start));
            mPosition = size_t(at - mBuffer);
            if (at < end) {
                ++mPosition;
                // The CR is tested before Refill, which overwrites the place it points to. If the
                // CR was the last byte, the refill brings in the byte to compare; at the end of
                // the file it fails and the comparison is skipped.
                if (*at == '\r' && (mPosition < mCount || Refill()) && mBuffer[mPosition] == '\n') ++mPosition;
                return line;
            }
            // The file ended without a line end, so what has been gathered is the last line.
            if (!Refill()) return line;
        }
    }

private:
    // Keeps what waits, fills the rest; false when nothing new arrived.
    bool Refill()
    {
        // The calls in this class come with the buffer used up, so kept is 0 and the read asks for
        // all 1024 bytes.
        const size_t kept = mCount - mPosition;
        std::memmove(mBuffer, mBuffer + mPosition, kept);
        mPosition = 0;
        const size_t got = mIn.file ? std::fread(mBuffer + kept, 1, sizeof mBuffer - kept, mIn.file) : 0;
        // Also set when nothing arrived, so that position and count stay equal and AtEnd keeps
        // giving true.
        mCount = kept + got;
        return got > 0;
    }

    BufferedFile mIn;
    // Not initialized; only bytes below mCount are looked at. Both counters start at 0, so the
    // first AtEnd fills it.
    char mBuffer[1024];
    size_t mPosition = 0;
    size_t mCount = 0;
};

void BM_ReadLine_Ref(benchmark::State& state)
{
    const std::string path = WriteLines("lines-ref", state.range(0));
    for (auto _ : state) {
        PlainLineReader in(path);
        int64_t total = 0;
        while (!in.AtEnd()) {
            const std::string line = in.ReadLine();
            total += int64_t(line.size());
        }
        benchmark::DoNotOptimize(total);
    }
    unlink(path.c_str());
}
BENCHMARK(BM_ReadLine_Ref)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
