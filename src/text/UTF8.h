// Encoding, decoding and stepping over UTF-8 characters in raw byte buffers.
// Every read is bounded by an end pointer: bytes a sequence would need beyond
// it read as zero, so a truncated sequence at the end never reads outside.
#pragma once

#include <cstdint>

// Writes the 1 to 4 bytes of the code point and a zero byte after them (out
// needs five bytes); returns the byte count. Values of 0x200000 and above
// write only the zero byte and return 0. Surrogates are encoded like any value.
int UTF8Encode(uint32_t codePoint, char* out);

// The code point of the sequence at p by its lead byte, continuation bits
// taken as they are. A stray continuation byte or a lead byte of 0xF0-0xFF
// reads as a four-byte form.
uint32_t UTF8Decode(const char* p, const char* end);

// As UTF8Decode; p moves past the sequence (1 to 4 bytes, never past end).
uint32_t UTF8DecodeAndAdvance(const char** p, const char* end);

// Moves p forward by n characters (a byte and its continuation bytes), never past end.
inline void AdvanceUTF8(const char** p, const char* end, long n)
{
    if (n < 1 || *p >= end) return;
    const char* q = *p;
    while (n-- > 0 && q < end) {
        ++q;
        while (q < end && (static_cast<unsigned char>(*q) & 0xC0) == 0x80) ++q;
    }
    *p = q;
}

// Moves p back by n characters, never before start; p ends on a lead byte or on start.
void BackupUTF8(const char** p, const char* start, long n);

// Decodes one well-formed sequence (no overlong form, no surrogate, at most
// U+10FFFF) at p; false when the bytes before end are not one.
bool UTF8DecodeStrict(const char* p, const char* end, uint32_t* codePoint, int* length);
