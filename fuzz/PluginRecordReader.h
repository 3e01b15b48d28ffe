// What the plug-in record fuzzers read their records with: bytes, big-endian
// words and short texts from the input (zeros past its end), and row counts
// as a record gives them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz_support {

struct Reader {
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
    uint8_t Byte() { return pos < size ? data[pos++] : 0; }
    int32_t Word()
    {
        uint32_t w = 0;
        for (int i = 0; i < 4; ++i) w = w << 8 | Byte();
        return int32_t(w);
    }
    // A text of up to 40 bytes from the input.
    std::string Text()
    {
        const size_t n = Byte() % 41;
        std::string text;
        for (size_t i = 0; i < n && pos < size; ++i) text += char(Byte());
        return text;
    }
};

// A count as a record gives it, with the rows that really exist: the list
// is nil, or holds as many rows as the count says (at most 7); some counts
// are negative.
inline int32_t Count(Reader& in, bool* nilList)
{
    const uint8_t b = in.Byte();
    *nilList = b & 0x80;
    if ((b & 0x70) == 0x70) return -int32_t(b & 0xF);
    return b & 7;
}

} // namespace fuzz_support
