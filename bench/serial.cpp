// Bytes through a pseudo-terminal pair: a Serial object on the slave side
// beside plain non-blocking read and write on the same pair, at 100 KB and
// 10 MB. The master side is driven by plain calls in both rows.
#include <benchmark/benchmark.h>

#include <ombrix/serial.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "net/MemoryBuffer.h"
#include "net/serial/SerialControl.h"
#include "text/String.h"

namespace {

// The size of the read buffers, and the most that the reading rows offer the master in one write.
constexpr size_t kChunk = 65536;

// Owns both descriptors and closes them at the end. In the benchmarks it is declared before the
// Serial object is made, and that object is unlocked before the pair closes.
struct Pair {
    int master = -1, slave = -1;
    std::string path;
    Pair()
    {
        char name[256];
        openpty(&master, &slave, name, nullptr, nullptr);
        path = name;
        termios raw{};
        tcgetattr(slave, &raw);
        // Raw mode turns off echo, line editing and newline translation. The payload holds control
        // characters, and the loops end on byte counts, so every byte has to arrive once and
        // unchanged.
        cfmakeraw(&raw);
        tcsetattr(slave, TCSANOW, &raw);
        // One thread drives both ends, so a blocking write to a full terminal would wait for a
        // read that never comes. Drain also relies on an empty read failing at once.
        fcntl(master, F_SETFL, O_NONBLOCK);
        fcntl(slave, F_SETFL, O_NONBLOCK);
    }
    ~Pair()
    {
        close(master);
        close(slave);
    }
};

std::string Payload(size_t size)
{
    std::string bytes(size, 0);
    // The second term shifts the pattern by one every 512 bytes; without it the bytes would repeat
    // every 256. Byte 0 is 0, while byte 512 is 15872 + 1, whose low byte is 1.
    for (size_t i = 0; i < size; ++i) bytes[i] = char(i * 31 + (i >> 9));
    return bytes;
}

// A Serial object open on the pair's slave, as compiled code has one.
RuntimeObject* OpenSerial(const Pair& pair)
{
    static RuntimeClass* const cls = [] {
        PluginLookupObjectDefinition(SerialPortClass());
        return PluginLookupObjectDefinition(SerialControlClass());
    }();
    RuntimeObject* serial = RuntimeNewObject(cls);
    const string path(pair.path.c_str());
    RuntimeObject* port = getSerialPortByPath(nullptr, path.Storage());
    // The port is stored in the object before the local reference is given up, and before the
    // object is opened.
    objSetter(serial, offsetof(SerialControl, SerialPort), port);
    RuntimeUnlockObject(port);
    serialOpen(serial);
    return serial;
}

// Reads what the master holds; the bytes read.
size_t Drain(int fd, std::vector<char>& buffer)
{
    // The loop ends on 0 or on -1, which is what a non-blocking read gives when nothing is
    // waiting, so an empty terminal returns 0 instead of stalling.
    size_t total = 0;
    for (ssize_t n; (n = read(fd, buffer.data(), buffer.size())) > 0;) total += size_t(n);
    return total;
}

// Writing: the slave side sends, the master side takes it all.
void BM_SerialWrite_Ours(benchmark::State& state)
{
    Pair pair;
    RuntimeObject* serial = OpenSerial(pair);
    const std::string payload = Payload(size_t(state.range(0)));
    const string data = string::FromBytes(payload.data(), payload.size(), kEncodingUnknown);
    std::vector<char> buffer(kChunk);
    for (auto _ : state) {
        // The whole payload is handed over in one call. The terminal holds far less than 10 MB, so
        // ticks and drains alternate until the master has received it all.
        serialWrite(serial, data.Storage());
        size_t received = 0;
        while (received < payload.size()) {
            serialTick(serial);
            received += Drain(pair.master, buffer);
        }
    }
    // Gives the report its bytes per second; the sizes are 102400 and 10485760 bytes.
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
    RuntimeUnlockObject(serial);
}
BENCHMARK(BM_SerialWrite_Ours)->Arg(100 << 10)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

void BM_SerialWrite_Ref(benchmark::State& state)
{
    Pair pair;
    const std::string payload = Payload(size_t(state.range(0)));
    std::vector<char> buffer(kChunk);
    for (auto _ : state) {
        size_t sent = 0, received = 0;
        while (received < payload.size()) {
            if (sent < payload.size()) {
                const ssize_t n = write(pair.slave, payload.data() + sent, payload.size() - sent);
                // A full terminal gives no progress here; the rest is offered again after the
                // master has been drained.
                if (n > 0) sent += size_t(n);
            }
            received += Drain(pair.master, buffer);
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_SerialWrite_Ref)->Arg(100 << 10)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

// Reading: the master side sends, the slave side reads it into strings.
void BM_SerialRead_Ours(benchmark::State& state)
{
    Pair pair;
    RuntimeObject* serial = OpenSerial(pair);
    const std::string payload = Payload(size_t(state.range(0)));
    for (auto _ : state) {
        size_t sent = 0, received = 0;
        while (received < payload.size()) {
            if (sent < payload.size()) {
                // Only what is still unsent is offered, up to one chunk, so the last write does
                // not run past the payload.
                const ssize_t n = write(pair.master, payload.data() + sent, std::min(kChunk, payload.size() - sent));
                if (n > 0) sent += size_t(n);
            }
            const string got = string::Adopt(serialReadAll(serial, nullptr));
            received += size_t(got.Length());
            benchmark::DoNotOptimize(got.CString());
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
    RuntimeUnlockObject(serial);
}
BENCHMARK(BM_SerialRead_Ours)->Arg(100 << 10)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

void BM_SerialRead_Ref(benchmark::State& state)
{
    Pair pair;
    const std::string payload = Payload(size_t(state.range(0)));
    std::vector<char> buffer(kChunk);
    for (auto _ : state) {
        size_t sent = 0, received = 0;
        while (received < payload.size()) {
            if (sent < payload.size()) {
                const ssize_t n = write(pair.master, payload.data() + sent, std::min(kChunk, payload.size() - sent));
                if (n > 0) sent += size_t(n);
            }
            const ssize_t n = read(pair.slave, buffer.data(), buffer.size());
            // Nothing has arrived yet, so go round and send more. This also keeps a result of -1
            // from being used as a length below.
            if (n <= 0) continue;
            // A string is built for each read because the Serial row also produces one for each of
            // its reads.
            const std::string got(buffer.data(), size_t(n));
            received += got.size();
            benchmark::DoNotOptimize(got.data());
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(BM_SerialRead_Ref)->Arg(100 << 10)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
