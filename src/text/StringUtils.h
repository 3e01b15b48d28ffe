// Shared text routines on the bytes of strings: numbers in hexadecimal, octal
// and binary, hex encoding of byte strings, the byte search behind InStrB,
// splitting at a separator and percent-encoding of URL components.
#pragma once

#include <cstdint>

#include "text/String.h"
#include "text/StringVector.h"

// The unsigned 32-bit value of the digits (wrapping). Bytes that are not a
// digit of the base are skipped and set *error when it is given.
uint32_t HexVal(const char* bytes, long count, bool* error = nullptr);
uint32_t OctVal(const char* bytes, long count, bool* error = nullptr);
uint32_t BinVal(const char* bytes, long count, bool* error = nullptr);

// Two upper-case digits per byte, with a space between pairs when asked; UTF-8.
string EncodeHex(const string& s, bool spaces);
// The bytes that hexadecimal text spells (non-digits between pairs skipped); UTF-8.
string DecodeHex(const string& s);

// 0-based offset of the first occurrence of find in source from start, -1 when
// none; an empty find gives start itself.
long InternalInStrB(long start, const string& source, const string& find);
// The bad-character skip table of a pattern.
void initskip(const unsigned char* pattern, long m, int skip[256]);
// The start of the first match of the pattern in the text, or n when none.
long bmsearch(const unsigned char* pattern, long m, const unsigned char* text, long n);

// The pieces of the UTF-8 form of s between separator characters (at most
// 255); a trailing separator adds no empty piece. Each piece is labelled UTF-8.
void SplitString(const string& s, long separator, SimpleVector<string>& pieces);

// How the memory forms of the digit functions read their value.
enum eInterpretAs {
    kInt8 = 0,
    kUInt8 = 1,
    kInt16 = 2,
    kUInt16 = 3,
    kInt32 = 4,
    kUInt32 = 5,
    kInt64 = 6,
    kUInt64 = 7,
};

// Digit text of the value as unsigned 32-bit, without leading zeros; ASCII.
string BinToString(long value);
string HexToString(long value);
string OctToString(long value);
// Digit text of the value at the pointer, read as the given type (host order)
// and written as unsigned at that width; empty for a type above 7.
string BinToString(const void* value, eInterpretAs type);
string HexToString(const void* value, eInterpretAs type);
string OctToString(const void* value, eInterpretAs type);

// A-Z, a-z, 0-9, "-", "." and "_" as they are, every other byte as %XX; ASCII.
string EncodeURLComponent(const string& s);
// %XX (either case) as the byte it spells, everything else as it is; a "%"
// without two hexadecimal digits after it stays a "%". Labelled encoding.
string DecodeURLComponent(const string& s, uint32_t encoding);
