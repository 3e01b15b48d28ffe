// Boundaries in UTF-16 text for moving and selecting: grapheme clusters
// (a base letter with its combining marks, a surrogate pair, an emoji
// sequence), words and paragraphs, found by ICU's break rules. Every
// answer lies on a boundary that splits no surrogate pair. Paragraphs end
// after "\n", "\r", "\r\n", U+2028 or U+2029 (the separators the text system
// lays out as new paragraphs); the rules run only over the paragraph round
// the index, so a move costs its paragraph's length, not the text's.
#pragma once

#include <string_view>

#include "platform/appkit/AttributedString.h"

namespace platform::appkit {

// The length of the paragraph separator at index (0 when none; 2 for "\r\n").
long ParagraphSeparatorLength(std::u16string_view text, long index);
// The paragraph round index, its separator included.
TextRange ParagraphRangeAt(std::u16string_view text, long index);

// The next and previous grapheme cluster boundaries (the ends at the ends).
long NextCharacterBoundary(std::u16string_view text, long index);
long PreviousCharacterBoundary(std::u16string_view text, long index);
// Whether index lies between two grapheme clusters.
bool IsCharacterBoundary(std::u16string_view text, long index);

// The end of the word at or after index (past the non-word characters
// first), and the start of the word at or before it: option-arrow moves.
long NextWordEnd(std::u16string_view text, long index);
long PreviousWordStart(std::u16string_view text, long index);
// The word (or the run of spaces or the single mark) that a double click at
// index selects; a click past a paragraph's last character takes the
// character before it.
TextRange WordRangeAt(std::u16string_view text, long index);

// The nearest boundary at or before index that splits no surrogate pair.
long SnapToUnitBoundary(std::u16string_view text, long index);

} // namespace platform::appkit
