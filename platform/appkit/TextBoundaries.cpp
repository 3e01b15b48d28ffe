/*
 * Finds cluster, word and paragraph boundaries in UTF-16 text. A query first limits its index to
 * the text and moves it off the middle of a surrogate pair, then handles paragraph separators by
 * hand, and gives ICU just the paragraph content round the index. ICU's answers are offsets into
 * that piece, so the paragraph's location is added back. The ICU iterators are shared by the
 * queries of one thread, so a result must be used up before the next query sets new text. If ICU
 * cannot supply an iterator, the functions fall back to simpler steps.
 */
#include "platform/appkit/TextBoundaries.h"

#include <unicode/ubrk.h>

#include <algorithm>
#include <memory>

namespace platform::appkit {

namespace {

bool IsSeparator(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029; }

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

struct BreakCloser {
    void operator()(UBreakIterator* it) const { ubrk_close(it); }
};
using BreakIterator = std::unique_ptr<UBreakIterator, BreakCloser>;

// One iterator of each kind per thread, opened once: opening loads the rules.
UBreakIterator* Iterator(UBreakIteratorType type, std::u16string_view text)
{
    // The iterator returned is borrowed: it stays owned by its slot, and the next call for the
    // same kind points it at other text.
    thread_local BreakIterator characters, words;
    BreakIterator& slot = type == UBRK_CHARACTER ? characters : words;
    UErrorCode status = U_ZERO_ERROR;
    if (!slot) {
        slot.reset(ubrk_open(type, "", nullptr, 0, &status));
        if (U_FAILURE(status)) {
            // The slot is emptied after a failed open, so the next call tries again.
            slot.reset();
            return nullptr;
        }
    }
    status = U_ZERO_ERROR;
    // ICU refers to the characters without copying them, so the caller's text must outlive the use
    // of the iterator.
    ubrk_setText(slot.get(), reinterpret_cast<const UChar*>(text.data()), int32_t(text.size()), &status);
    return U_SUCCESS(status) ? slot.get() : nullptr;
}

// The paragraph round index without its separator.
TextRange ParagraphContent(std::u16string_view text, long index)
{
    // An index on a separator gives the paragraph which that separator ends, since the forward
    // scan stops at once. The length is 0 for an empty paragraph.
    const long n = long(text.size());
    index = std::clamp(index, 0L, n);
    long start = index;
    while (start > 0 && !IsSeparator(text[size_t(start - 1)])) --start;
    long end = index;
    while (end < n && !IsSeparator(text[size_t(end)])) ++end;
    return {start, end - start};
}

} // namespace

long ParagraphSeparatorLength(std::u16string_view text, long index)
{
    if (index < 0 || index >= long(text.size()) || !IsSeparator(text[size_t(index)])) return 0;
    // Only the "\r" position sees the pair as 2; asked at the "\n" of "\r\n", the answer is 1.
    if (text[size_t(index)] == u'\r' && size_t(index + 1) < text.size() && text[size_t(index + 1)] == u'\n') return 2;
    return 1;
}

TextRange ParagraphRangeAt(std::u16string_view text, long index)
{
    const long n = long(text.size());
    index = std::clamp(index, 0L, n);
    // The "\n" of "\r\n" belongs to the paragraph its "\r" ends.
    if (index > 0 && index < n && text[size_t(index)] == u'\n' && text[size_t(index - 1)] == u'\r') --index;
    long start = index;
    while (start > 0 && !IsSeparator(text[size_t(start - 1)])) --start;
    long end = index;
    while (end < n && !IsSeparator(text[size_t(end)])) ++end;
    // With "a\r\nb" and index 2, the index first steps back to 1, the scans give 0 and 1, and the
    // separator adds 2: the range is {0, 3}.
    end += ParagraphSeparatorLength(text, end);
    return {start, end - start};
}

long SnapToUnitBoundary(std::u16string_view text, long index)
{
    const long n = long(text.size());
    index = std::clamp(index, 0L, n);
    if (index > 0 && index < n && IsLowSurrogate(text[size_t(index)]) && IsHighSurrogate(text[size_t(index - 1)]))
        --index;
    return index;
}

long NextCharacterBoundary(std::u16string_view text, long index)
{
    const long n = long(text.size());
    index = SnapToUnitBoundary(text, index);
    if (index >= n) return n;
    // A separator is one step by itself, and "\r\n" one step of 2. This must come before the ICU
    // call, whose text holds no separators.
    if (const long sep = ParagraphSeparatorLength(text, index)) return index + sep;
    const TextRange para = ParagraphContent(text, index);
    UBreakIterator* it = Iterator(UBRK_CHARACTER, text.substr(size_t(para.location), size_t(para.length)));
    if (!it) return index + 1;
    const int32_t next = ubrk_following(it, int32_t(index - para.location));
    return next == UBRK_DONE ? para.End() : para.location + next;
}

long PreviousCharacterBoundary(std::u16string_view text, long index)
{
    index = SnapToUnitBoundary(text, index);
    if (index <= 0) return 0;
    // A separator before the index is one step back ("\r\n" one step too).
    if (IsSeparator(text[size_t(index - 1)])) {
        if (index >= 2 && text[size_t(index - 1)] == u'\n' && text[size_t(index - 2)] == u'\r') return index - 2;
        return index - 1;
    }
    // The character before the index is no separator here, so index - 1 surely lies in the
    // paragraph to search, even when the index is at its end.
    const TextRange para = ParagraphContent(text, index - 1);
    UBreakIterator* it = Iterator(UBRK_CHARACTER, text.substr(size_t(para.location), size_t(para.length)));
    if (!it) return SnapToUnitBoundary(text, index - 1);
    const int32_t previous = ubrk_preceding(it, int32_t(index - para.location));
    return previous == UBRK_DONE ? para.location : para.location + previous;
}

bool IsCharacterBoundary(std::u16string_view text, long index)
{
    const long n = long(text.size());
    // Both ends of the text count as boundaries; an index outside the text does not.
    if (index <= 0 || index >= n) return index == 0 || index == n;
    // Next to a separator there is a boundary, except between the "\r" and "\n" of one pair.
    if (IsSeparator(text[size_t(index - 1)]) || IsSeparator(text[size_t(index)]))
        return !(text[size_t(index - 1)] == u'\r' && text[size_t(index)] == u'\n');
    const TextRange para = ParagraphContent(text, index);
    UBreakIterator* it = Iterator(UBRK_CHARACTER, text.substr(size_t(para.location), size_t(para.length)));
    if (!it) return SnapToUnitBoundary(text, index) == index;
    return ubrk_isBoundary(it, int32_t(index - para.location)) != 0;
}

long NextWordEnd(std::u16string_view text, long index)
{
    const long n = long(text.size());
    index = SnapToUnitBoundary(text, index);
    while (index < n) {
        if (const long sep = ParagraphSeparatorLength(text, index)) {
            index += sep;
            continue;
        }
        const TextRange para = ParagraphContent(text, index);
        UBreakIterator* it = Iterator(UBRK_WORD, text.substr(size_t(para.location), size_t(para.length)));
        if (!it) return NextCharacterBoundary(text, index);
        // The rule status describes the segment that ends at the boundary. In "ab cd" from index
        // 2, boundary 3 closes a space and is passed over, then 5 closes a word and is returned.
        for (int32_t b = ubrk_following(it, int32_t(index - para.location)); b != UBRK_DONE; b = ubrk_next(it)) {
            if (ubrk_getRuleStatus(it) != UBRK_WORD_NONE) return para.location + b;
        }
        // No word was left in this paragraph. The next round crosses its separator or ends the
        // loop.
        index = para.End();
    }
    return n;
}

long PreviousWordStart(std::u16string_view text, long index)
{
    index = SnapToUnitBoundary(text, index);
    while (index > 0) {
        if (IsSeparator(text[size_t(index - 1)])) {
            --index;
            continue;
        }
        const TextRange para = ParagraphContent(text, index - 1);
        UBreakIterator* it = Iterator(UBRK_WORD, text.substr(size_t(para.location), size_t(para.length)));
        if (!it) return PreviousCharacterBoundary(text, index);
        // The status of a boundary tells what the segment before it is: the
        // last word segment that starts before the index is the answer.
        const int32_t local = int32_t(index - para.location);
        // In "ab cd" with index 4, the segment from 0 sets best to 0, the space changes nothing,
        // and the segment from 3 sets it to 3. With index 3 the walk stops earlier and the answer
        // is 0.
        int32_t best = -1;
        int32_t previous = ubrk_first(it);
        for (int32_t b = ubrk_next(it); b != UBRK_DONE && previous < local; previous = b, b = ubrk_next(it)) {
            if (ubrk_getRuleStatus(it) != UBRK_WORD_NONE) best = previous;
        }
        if (best >= 0) return para.location + best;
        // Just blanks or marks lie before the index here, so the search goes on from the
        // paragraph's start, where the separator before it is stepped over.
        index = para.location;
    }
    return 0;
}

TextRange WordRangeAt(std::u16string_view text, long index)
{
    const long n = long(text.size());
    index = SnapToUnitBoundary(text, index);
    if (n == 0) return {0, 0};
    const TextRange para = ParagraphContent(text, index);
    // At a paragraph's end the click means the character before.
    if (index == para.End() && index > para.location) index = PreviousCharacterBoundary(text, index);
    // An empty paragraph selects its separator, or nothing at the end of the text.
    if (para.length == 0) return {index, ParagraphSeparatorLength(text, index)};
    UBreakIterator* it = Iterator(UBRK_WORD, text.substr(size_t(para.location), size_t(para.length)));
    if (!it) return {index, NextCharacterBoundary(text, index) - index};
    const int32_t local = int32_t(index - para.location);
    // Going forward first and then back finds the segment holding the index even when the index is
    // itself a boundary: in "ab cd", index 2 gives 3 and then 2, so the space is selected.
    int32_t end = ubrk_following(it, local);
    if (end == UBRK_DONE) end = int32_t(para.length);
    int32_t start = ubrk_preceding(it, end);
    if (start == UBRK_DONE) start = 0;
    return {para.location + start, end - start};
}

} // namespace platform::appkit
