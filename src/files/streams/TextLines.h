// The read-ahead of a TextInputStream: refilling its 1024-byte buffer and
// splitting lines at CR, LF or CR LF, over bytes or over UTF-16 code units.
// Kept apart from the class so that it can be driven over any store.
#pragma once

#include <ombrix/streams.h>
#include <ombrix/strings.h>

#include <cstdint>
#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

class RandomAccessMechanism;

// UTF-16 in the host's order, big-endian and little-endian.
inline bool IsUTF16Encoding(uint32_t encoding)
{
    return encoding == kEncodingUTF16 || encoding == kEncodingUTF16BE || encoding == kEncodingUTF16LE;
}

// Moves the bytes still waiting to the buffer's start and fills the rest
// from the store; false when nothing new arrived.
bool RefillTextBuffer(TextInputStreamObject& stream, RandomAccessMechanism* store);

// The next line's bytes without its end. In the UTF-16 encodings units are
// read in the encoding's byte order; a unit cut by the end of the buffer is
// carried into the next fill, and a lone last byte of the store stays in the
// last line.
std::string ReadTextLine(TextInputStreamObject& stream, RandomAccessMechanism* store, uint32_t encoding);
// The first CR or LF in [start, end), or end: sixteen bytes at a time, so
// that a short line costs one pass over its bytes.
inline const uint8_t* FindLineEnd(const uint8_t* start, const uint8_t* end)
{
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8(13), lf = _mm_set1_epi8(10);
    for (; end - start >= 16; start += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(start));
        const int ends = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, cr), _mm_cmpeq_epi8(v, lf)));
        if (ends != 0) return start + __builtin_ctz(unsigned(ends));
    }
#endif
    for (; start < end; ++start)
        if (*start == 13 || *start == 10) return start;
    return end;
}

inline constexpr int32_t kTextBufferSize = int32_t(sizeof(TextInputStreamObject::buffer));

// The next line, in single-byte encodings, when its end lies in the buffer
// already: its bytes stay in the buffer until the next read. False (and
// nothing taken) otherwise. Inline: it is the common case of every ReadLine.
inline bool TakeBufferedLine(TextInputStreamObject& s, uint32_t encoding, const uint8_t*& bytes, size_t& length)
{
    if (IsUTF16Encoding(encoding) || s.bufferPos < 0 || s.bufferCount > kTextBufferSize || s.bufferPos >= s.bufferCount) return false;
    const uint8_t* start = s.buffer + s.bufferPos;
    const uint8_t* end = s.buffer + s.bufferCount;
    const uint8_t* at = FindLineEnd(start, end);
    // A CR last in the buffer may be followed by an LF still in the store.
    if (at == end || (*at == 13 && at + 1 == end)) return false;
    bytes = start;
    length = size_t(at - start);
    const bool crlf = *at == 13 && at[1] == 10;
    s.bufferPos = int32_t(at - s.buffer) + (crlf ? 2 : 1);
    return true;
}

// The same as ReadTextLine into a buffer the caller keeps, so that reading many lines
// allocates nothing for their bytes on the way.
void ReadTextLineInto(TextInputStreamObject& stream, RandomAccessMechanism* store, uint32_t encoding,
                      std::string& line);
