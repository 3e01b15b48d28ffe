// Memory and zero-terminated string routines with the library's own
// comparison rules. The length-taking comparisons are one total order each:
// bytes compared unsigned, a shorter text that is a prefix of the longer one
// first; the case-insensitive forms first map every byte through upperMap.
#pragma once

#include <cstddef>
#include <cstdint>

// The upper-case form of each Mac Roman byte: a-z and the 30 lower-case
// accented Latin letters above 0x7F; every other byte maps to itself.
extern const unsigned char upperMap[256];

inline unsigned char utoupper(unsigned char c) { return upperMap[c]; }

// The upper-case form of each byte of ASCII text: a-z map to their capitals,
// every other byte to itself.
extern const unsigned char asciiUpperMap[256];

void umemcpy(void* dst, const void* src, size_t n);  // overlap-safe
void umemzero(void* p, size_t n);
void umemset(void* p, int byte, size_t n);
// 0-based start of the first occurrence of pattern in block; -1 when none or a length is 0.
long umemcmp(const void* block, const void* pattern, long patternLength, long blockLength);

size_t ustrlen(const char* s);
char* ustrcpy(char* dst, const char* src);
// Appends src to the zero-terminated string *dst (which has room); returns the length of src.
size_t ustrcat(char** dst, const char* src);

// Zero-terminated comparisons: -1, 0 or 1; a nil side orders first, two nils are equal.
int ustrcmp(const char* a, const char* b);
int ustrcmpi(const char* a, const char* b);
// Comparisons of byte runs with lengths: -1, 0 or 1 (nil counts as empty).
int ustrcmp(const char* a, long aLength, const char* b, long bLength);
int ustrcmpi(const char* a, long aLength, const char* b, long bLength);
// The same order with every byte mapped through fold, a table that maps the
// ASCII letters a-z to A-Z and every other ASCII byte to itself (upperMap,
// asciiUpperMap).
int CompareFoldedRuns(const char* a, long aLength, const char* b, long bLength, const unsigned char fold[256]);

// Copies a length-prefixed string: its length byte and that many bytes.
void pstrcpy(unsigned char* dst, const unsigned char* src);

// Kept for callers that bracket string work; there is nothing to lock.
void InitializeStringCriticalSection();
void deleteStringCriticalSection();
