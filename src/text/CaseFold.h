// The library's one comparison of texts without regard to letter case, by
// the texts' own encoding: string::Compare and ==, the names of classes,
// members and types, every StringMap, the structure checks and IndexOf all
// compare through it.
//
// The fold follows the encoding: Mac Roman text folds its letters, accented
// ones included, through upperMap; UTF-8 and the other Unicode forms fold
// each character by code point to the representative of its case class
// (UnicodeCaseFoldKey), so distinct letters never meet; ASCII, text of no
// known encoding and every other encoding fold the ASCII letters a-z alone
// (leaving the bytes of a double-byte character as they are).
//
// Each is one total order: the folded characters compared in turn (bytes
// unsigned, code points by value), and a text that runs out first orders
// first. Bytes that are no well-formed character of a Unicode form order
// after every character and equal only themselves.
#pragma once

#include <cstdint>

// -1, 0 or 1; nil counts as empty.
int CompareIgnoringCase(const char* a, long aLength, const char* b, long bLength, uint32_t encoding);

// The hash that agrees with the comparison: texts it finds equal hash alike.
// h = h * 31 + b over the bytes b of the text (as signed numbers) with each
// character folded first; for ASCII text this is the upper-cased bytes.
uint32_t HashIgnoringCase(const char* text, long length, uint32_t encoding);

// The encoding a comparison of texts of the two encodings folds by, when
// their bytes are compared as they are: the common label, or the known one
// when the other is unknown.
uint32_t FoldEncodingOf(uint32_t a, uint32_t b);
