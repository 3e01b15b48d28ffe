// Paragraphs of a text: the stretches between runs of line endings (return,
// line feed, or the pair). Several line endings in a row end one paragraph;
// a text that begins with line endings has an empty first paragraph.
//
// Positions count characters in the text's own encoding, as Len does:
// 16-bit units of UTF-16 (host, big- and little-endian), 32-bit units of
// UTF-32, characters of UTF-8 and of double-byte encodings, bytes of the
// others; a last unit left incomplete is no character. A return and line
// feed pair counts as its two characters.
#pragma once

#include "text/String.h"

struct ParagraphSpan {
    long start = 0;
    long length = 0;
};

// 0 for the empty text; otherwise the runs of line endings, plus 1 unless
// the text ends with one.
long CountParagraphs(const string& text);

// The paragraph with that index (>= 0); an index at or past the count gives
// the last one. False for the empty text.
bool FindParagraph(const string& text, long index, ParagraphSpan* out);
