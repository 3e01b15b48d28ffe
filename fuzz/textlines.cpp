// Lines of a TextInputStream read, as ReadLine reads them, from arbitrary bytes in every line mode
// (single bytes, UTF-16 big- and little-endian) through a store that gives
// short reads, against a model of the line rule: CR, LF and CR LF each end
// one line, a last line without an end counts when it is not empty, and a
// lone last byte of UTF-16 text stays in the last line.
//
// Input: a mode byte, a fill-size byte (0: whole fills), then the text.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "files/RandomAccessMechanism.h"
#include "files/streams/TextLines.h"

namespace {

fuzz_support::QuietAssert gAsserts;

class ShortReads final : public RandomAccessMechanism {
public:
    ShortReads(const uint8_t* data, size_t size, uint32_t chunk) : mData(data), mSize(size), mChunk(chunk) {}
    bool ReadData(void* buffer, uint32_t count, uint32_t* read) override
    {
        const size_t n = std::min<size_t>({size_t(count), size_t(mChunk), mSize - mPosition});
        std::memcpy(buffer, mData + mPosition, n);
        mPosition += n;
        if (read) *read = uint32_t(n);
        return true;
    }
    bool WriteData(const void*, uint32_t) override { return false; }
    bool Close() override { return true; }
    bool IsEOF() override { return mPosition >= mSize; }
    bool SeekFromStart(uint64_t) override { return false; }
    uint64_t GetLength() override { return mSize; }
    bool SetLength(uint64_t) override { return false; }
    uint64_t GetPosition() override { return mPosition; }

private:
    const uint8_t* mData;
    size_t mSize;
    uint32_t mChunk;
    size_t mPosition = 0;
};

std::vector<std::string> Model(const uint8_t* data, size_t size, int width, bool big)
{
    std::vector<std::string> lines;
    std::string line;
    auto unitAt = [&](size_t at) -> unsigned {
        if (width == 1) return data[at];
        return big ? unsigned(data[at] << 8 | data[at + 1]) : unsigned(data[at + 1] << 8 | data[at]);
    };
    size_t at = 0;
    while (at + size_t(width) <= size) {
        const unsigned unit = unitAt(at);
        if (unit == 13 || unit == 10) {
            at += size_t(width);
            if (unit == 13 && at + size_t(width) <= size && unitAt(at) == 10) at += size_t(width);
            lines.push_back(line);
            line.clear();
        } else {
            line.append(reinterpret_cast<const char*>(data + at), size_t(width));
            at += size_t(width);
        }
    }
    line.append(reinterpret_cast<const char*>(data + at), size - at);
    if (!line.empty()) lines.push_back(line);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool installed = (InstallAssertDelegate(&gAsserts), true);
    (void)installed;
    if (size < 2) return 0;
    const int mode = data[0] % 3;
    const uint32_t chunk = data[1] == 0 ? 1u << 20 : data[1];
    data += 2;
    size -= 2;
    const uint32_t encoding = mode == 0 ? 0x08000100 : mode == 1 ? 0x10000100 : 0x14000100;

    ShortReads store(data, size, chunk);
    TextInputStreamObject stream{};
    std::vector<std::string> lines;
    for (size_t guard = 0; guard <= size + 1; ++guard) {
        if (stream.bufferCount <= stream.bufferPos && store.IsEOF()) break;
        // As TextInputStream.ReadLine does: a line whose end is buffered
        // straight from the buffer, any other through the refills.
        const uint8_t* bytes = nullptr;
        size_t length = 0;
        if (TakeBufferedLine(stream, encoding, bytes, length)) {
            lines.emplace_back(reinterpret_cast<const char*>(bytes), length);
        } else {
            std::string line;
            ReadTextLineInto(stream, &store, encoding, line);
            lines.push_back(line);
        }
        fuzz_support::Check(stream.bufferPos >= 0 && stream.bufferPos <= stream.bufferCount &&
                            stream.bufferCount <= int32_t(sizeof stream.buffer));
    }
    fuzz_support::Check(lines == Model(data, size, mode == 0 ? 1 : 2, mode == 1));
    return 0;
}
