// What another X client sends through the clipboard: a selection transfer
// of properties (the first answer, INCR, chunks of any type, format and
// length) and the text conversions of the targets read. The total stays
// within the limit, and every conversion stays within its output bound.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/appkit/x11/ClipboardTargets.h"
#include "platform/appkit/x11/SelectionTransfer.h"

using fuzz_support::Check;
using namespace platform::appkit;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr uint32_t kIncr = 99;
    constexpr size_t kLimit = 4096;
    x11::SelectionReader reader(kIncr, kLimit);
    // Each property: a type byte (0 None, 1 INCR, others a type), a format
    // byte, a 16-bit length, then that many bytes (cut at the input's end).
    size_t at = 0;
    bool first = true;
    while (at + 4 <= size) {
        const uint8_t typeByte = data[at];
        const int formats[] = {0, 8, 16, 32, 7};
        const int format = formats[data[at + 1] % 5];
        size_t length = size_t(data[at + 2]) | size_t(data[at + 3]) << 8;
        at += 4;
        length = std::min(length, size - at);
        std::vector<uint8_t> exact(data + at, data + at + length);
        at += length;
        x11::PropertyData p;
        p.type = typeByte == 1 ? kIncr : typeByte;
        p.format = format;
        p.data = exact.empty() ? nullptr : exact.data();
        p.bytes = length;
        const auto state = first ? reader.First(p) : reader.Chunk(p);
        first = false;
        Check(reader.data().size() <= kLimit);
        if (state != x11::SelectionReader::State::Incremental) break;
    }
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    Check(x11::Utf16BEToUtf8(bytes).size() <= size / 2 * 3 + 3);
    Check(x11::Utf8ToUtf16BE(bytes).size() <= size * 2);
    Check(x11::Utf16BEToLatin1(bytes).size() <= size / 2);
    Check(x11::Latin1ToUtf16BE(bytes).size() == size * 2);
    // What another client's targets become.
    const std::vector<x11::TargetData> fetched = {{"UTF8_STRING", bytes}, {"STRING", bytes}, {"image/png", bytes}};
    Check(x11::ItemsFromTargets(fetched).size() == 2);
    return 0;
}
