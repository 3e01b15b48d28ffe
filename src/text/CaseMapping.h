// Unicode case mapping of UTF-16 and UTF-8 text through the case-folding
// tables, with upper case, lower case, title case and comparison routines.
// None of these allocate a string; results are arrays the caller frees with
// delete[].
//
// Mapping a character takes its partner from the tables; where the tables'
// partner is not the character's own case partner (the upper case of U+03B9
// would be the combining mark U+0345, the lower case of U+017F the letter s),
// ICU's simple case mapping gives it instead. Comparisons ignoring case use
// the tables' folding, under which every member of a case class compares
// equal (s, S and U+017F; the three sigmas).
#pragma once

#include <cstdint>

// Builds the index maps from table values to rows (done on first use).
void InitCaseMaps();

// The row of a 16-bit unit in the lower or upper column (the lowest row of a
// lower value that stands in several), -1 when absent.
int FindIndexInLowerTable(uint16_t unit);
int FindIndexInUpperTable(uint16_t unit);

// The case partner, or the code point itself (always above U+FFFF).
uint32_t UnicodeCharToUpper(uint32_t codePoint);
uint32_t UnicodeCharToLower(uint32_t codePoint);

// The representative of a code point's case class, the key of comparisons
// that ignore case.
uint32_t UnicodeCaseFoldKey(uint32_t codePoint);

// byteLength / 2 units, each mapped; title case upper-cases a unit at the
// start and after white space and lower-cases the rest.
uint16_t* UCS2ToUpper(const uint16_t* units, long byteLength);
uint16_t* UCS2ToLower(const uint16_t* units, long byteLength);
uint16_t* UCS2Capitalize(const uint16_t* units, long byteLength);

// -1, 0 or 1; after equal units the shorter text orders first.
int UCS2StringCompare(const uint16_t* a, long aBytes, const uint16_t* b, long bBytes, bool ignoreCase);

// The text with every character mapped, into a new array (its length in
// *outLength). Bytes that are not a well-formed character are kept as they
// are. Nothing is done when both out and outLength are nil.
void UTF8ToUpper(const char* text, long length, char** out, long* outLength);
void UTF8ToLower(const char* text, long length, char** out, long* outLength);
void UTF8Capitalize(const char* text, long length, char** out, long* outLength);

// -1, 0 or 1, by code points; a text that runs out first orders first, and texts
// of equal code points are ordered by byte length (equal when ignoring case).
int UTF8StringCompare(const char* a, long aLength, const char* b, long bLength, bool ignoreCase);

// True when no character has a case partner in the tables.
bool UTF8IsCaseless(const char* text, long length);
