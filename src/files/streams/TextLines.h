// The read-ahead of a TextInputStream: refilling its 1024-byte buffer and
// splitting lines at CR, LF or CR LF, over bytes or over UTF-16 code units.
// Kept apart from the class so that it can be driven over any store.
#pragma once

#include <ombrix/streams.h>

#include <cstdint>
#include <string>

class RandomAccessMechanism;

// UTF-16 in the host's order, big-endian and little-endian.
bool IsUTF16Encoding(uint32_t encoding);

// Moves the bytes still waiting to the buffer's start and fills the rest
// from the store; false when nothing new arrived.
bool RefillTextBuffer(TextInputStreamObject& stream, RandomAccessMechanism* store);

// The next line's bytes without its end. In the UTF-16 encodings units are
// read in the encoding's byte order; a unit cut by the end of the buffer is
// carried into the next fill, and a lone last byte of the store stays in the
// last line.
std::string ReadTextLine(TextInputStreamObject& stream, RandomAccessMechanism* store, uint32_t encoding);
// The next line, in single-byte encodings, when its end lies in the buffer
// already: its bytes stay in the buffer until the next read. False (and
// nothing taken) otherwise.
bool TakeBufferedLine(TextInputStreamObject& stream, uint32_t encoding, const uint8_t*& bytes, size_t& length);
// The same as ReadTextLine into a buffer the caller keeps, so that reading many lines
// allocates nothing for their bytes on the way.
void ReadTextLineInto(TextInputStreamObject& stream, RandomAccessMechanism* store, uint32_t encoding,
                      std::string& line);
