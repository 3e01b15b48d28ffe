// Text encodings of strings: which label the join of two labels has, bringing
// two strings to one encoding, and converting text between encodings (the
// system converter first, iconv when the system has no converter for a pair).
// Also the encodings of fonts, of the system and of the keyboard.
#pragma once

#include <cstdint>

#include "platform/encoding/TextEncodingConverter.h"
#include "text/String.h"

// Unicode in the sense of the joining rules: the bases 0x100-0x1FF with format
// 0. UTF-8, UTF-32 and the byte-order forms carry a format and are not.
constexpr bool IsPlainUnicodeEncoding(uint32_t e) { return e >= 0x100 && e <= 0x1FF; }

// The encoding of the join of two labels; without promote, kEncodingUnknown
// when the two have no common encoding.
uint32_t CommonEncoding(uint32_t a, uint32_t b, bool promote);

// Converts one or both strings in place so that they share one encoding and
// returns it; kEncodingUnknown when a side has no label or cannot be converted.
uint32_t ConvertToSameEncoding(string* s1, string* s2);

// The text in target, or the empty string when it cannot be converted. s
// itself when it is empty, unlabelled, already in target, or target is unknown.
string ConvertEncoding(const string& s, uint32_t target);

// Converts src through the converter, replacing *converter with a fresh one
// when the conversion breaks off. The result carries one reference; nil on failure.
stringStorage* ConvertTextMacOS(platform::encoding::TECObjectRef* converter, stringStorage* src, uint32_t from,
                                uint32_t to);

// Converts src with iconv by encoding name. Invalid or incomplete input
// becomes one "?" in the target per skipped unit. One reference; nil on failure.
stringStorage* ConvertTextUnix(stringStorage* src, uint32_t from, uint32_t to);

// The iconv name of an encoding, or nil.
const char* GetCodeNameFromEncoding(uint32_t encoding);

// The encoding of a font (kEncodingUnknown when the system does not know it).
uint32_t GetEncodingFromFont(const string& name);
// The encoding of the font "System".
uint32_t GetSystemEncoding();
// The keyboard's encoding: the system encoding.
uint32_t GetKeyboardEncoding();
// s converted to the encoding of the font "System".
string ConvertToSystemEncoding(const string& s);

// A copy with the two bytes of every 16-bit unit exchanged, labelled unknown.
string ConvertUsc2ByteSwapped(const stringStorage* src);
