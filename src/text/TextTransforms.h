// Case, trimming and escapes of strings: the engines behind Uppercase,
// Lowercase, Titlecase and the trims, the removal of '&' mnemonic markers
// from captions, backslash escaping, and conversion to the current font's
// encoding. Each returns a new string (the source itself when nothing
// changes) and keeps the source's encoding unless stated.
#pragma once

#include "text/String.h"

// Unicode case mapping for UTF-8 and UTF-16 text, the script's casing of
// double-byte text, the character tables for other single-byte text.
string Uppercase(const string& s);
string Lowercase(const string& s);
// A character at the start or after a blank is upper-cased, every other
// one lower-cased; only blanks separate words.
string Titlecase(const string& s);

// White space removed from both ends, the start or the end: Unicode white
// space for Unicode text and for text in other encodings (trimmed through
// UTF-16), the bytes 9-13 and 32 for ASCII and unlabelled text.
string TrimText(const string& s);
string LTrimText(const string& s);
string RTrimText(const string& s);

// Byte offset of the first non-white character (the length when there is
// none), and the offset just after the last one (0 when there is none).
// Only for UTF-8, UTF-16 and ASCII text.
long FindFirstNonWhitespaceBytePos(const string& s);
long FindLastNonWhitespaceBytePos(const string& s);

// Removes every '&' marker in place; the character after a marker is kept
// and becomes the mnemonic (0 when there is none). mnemonic may be nil.
void StripAmpersand(string* caption, unsigned long* mnemonic);
// A stripped copy.
string StripAmpersand(const string& caption, unsigned long* mnemonic);

// Control characters, quotes, '?' and '\' as backslash escapes, other bytes
// outside 32-126 as \xHH; labelled ASCII.
string EncodeBackslashEscape(const string& s);
// The escapes turned back into bytes; labelled UTF-8.
string DecodeBackslashEscape(const string& s);

// The text in the encoding of the current graphics port's font; ASCII and
// unlabelled text as they are.
string ConvertToFontScript(const string& s);
