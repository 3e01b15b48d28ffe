// The searches behind InStr and InStrB and the field, replace and split
// engines: case-insensitive in the text's own characters, or on exact bytes.
#pragma once

#include "text/String.h"

// The InStr engine: the 1-based position of find in source from the 1-based
// start, 0 when absent; an empty find gives start itself. Positions are UTF-8
// characters (bytes when utf8ByteOffsets), UTF-16 code units, or bytes of
// single-byte and double-byte text. When the two encodings differ, both are
// brought to one first and positions refer to the converted source.
int InStrCore(int start, const string& source, const string& find, bool utf8ByteOffsets);

// InStrCore on 0-based positions: -1 when absent.
long InStr(long start0, const string& source, const string& find, bool utf8ByteOffsets);

// Exact bytes, 0-based: -1 when absent; an empty find gives start0.
long InStrB(long start0, const string& source, const string& find);

// The search of double-byte text: upper-cased copies compared at character
// starts only. 1-based byte positions, 0 when absent.
int runStringDBCSInStr(int start, const string& source, const string& find);
// The same on 0-based byte positions, -1 when absent.
long DBCSInStr(long start0, const string& source, const string& find);

// Successive double-byte searches of one pattern in one text, which
// upper-cases both once rather than on every search.
class DBCSSearch {
public:
    DBCSSearch(const string& source, const string& find);
    // The 0-based byte offset of the first match at or after start0, -1 when
    // none; an empty find gives start0.
    long Find(long start0) const;

private:
    string mSource;
    string mFind;
    bool mSourceEmpty;
    bool mFindEmpty;
};

// Successive searches of one pattern in one text, both in one encoding
// (the pattern converted beforehand), on 0-based byte offsets. IgnoreCase
// finds what InStr with byte offsets finds, Exact what InStrB finds.
class PatternSearch {
public:
    enum class Kind { Exact, IgnoreCase };

    PatternSearch(const string& source, const string& pattern, Kind kind);

    // The byte offset of the first match at or after from, -1 when none,
    // and the match's length in bytes, which is not always the pattern's
    // (malformed UTF-8, an odd last byte of UTF-16). The pattern must not be empty.
    long Find(long from, long* matchLength = nullptr) const;

private:
    long FindFrom(long from, long* length) const;

    string mSource;
    string mPattern;
    Kind mKind;
    uint32_t mEncoding;
    bool mDoubleByte;
    DBCSSearch mDBCS;
};

