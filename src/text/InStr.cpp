// InStr and InStrB: case-insensitive searches in the characters of the
// text's encoding, and the exact byte search.
#include <ombrix/stringfunctions.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "text/CaseMapping.h"
#include "text/CharTables.h"
#include "text/CharacterPositions.h"
#include "text/StringUtils.h"
#include "text/TextEncoding.h"
#include "text/TextSearch.h"
#include "text/TextTransforms.h"
#include "text/UTF8.h"

namespace {

// Searches text for a pattern and reports where it starts, choosing the comparison by encoding.
// InStrCore brings both strings into one encoding, then hands them to the double-byte, UTF-16,
// UTF-8 or single-byte search. The last three take a 0-based start and return a 1-based position,
// with 0 for no match; the long-based entry points subtract 1, so there no match is -1.
// PatternSearch keeps one source and pattern for repeated searches and works in 0-based byte
// offsets throughout, also reporting the length of each match.
inline uint32_t Upper(uint32_t c)
{
    if (c < 0x80) return c >= 'a' && c <= 'z' ? c - 32 : c;
    return UnicodeCharToUpper(c);
}

int SearchUTF16(long st, const string& source, const string& find)
{
    const auto* s = reinterpret_cast<const uint16_t*>(source.CString());
    const auto* f = reinterpret_cast<const uint16_t*>(find.CString());
    // Lengths are in 16-bit units; the division drops an odd last byte, so a one-byte pattern has
    // m == 0 and is not found.
    const long n = source.Length() / 2;
    const long m = find.Length() / 2;
    if (m == 0) return 0;
    // The pattern is upper-cased once here, so the scan only has to map source units, and only
    // those that differ from the pattern as they stand.
    std::vector<uint32_t> upperFind(static_cast<size_t>(m));
    for (long k = 0; k < m; ++k) upperFind[size_t(k)] = Upper(f[k]);
    for (long i = st; i <= n - m; ++i) {
        long k = 0;
        while (k < m && (s[i + k] == f[k] || Upper(s[i + k]) == upperFind[size_t(k)])) ++k;
        if (k == m) return int(i + 1);
    }
    return 0;
}

// The match's byte length in the source goes to *matchLength: it can differ
// from the pattern's where either holds malformed or truncated sequences.
int SearchUTF8(long st, const string& source, const string& find, bool utf8ByteOffsets, long* matchLength = nullptr)
{
    const char* begin = source.CString();
    const char* end = begin + source.Length();
    const char* findBegin = find.CString();
    const char* findEnd = findBegin + find.Length();
    // st is a byte offset in one mode and a character index in the other; from here on the scan
    // works on byte pointers.
    const char* p = begin + (utf8ByteOffsets ? st : UTF8OffsetOfCharacter(source, st));

    const char* findRest = findBegin;
    const uint32_t first = Upper(UTF8DecodeAndAdvance(&findRest, findEnd));
    const long lastStart = source.Length() - find.Length();
    while (p < end && p - begin <= lastStart) {
        const char* candidate = p;
        // Decoding moves p past the candidate's first character, so both continue statements
        // resume at the next character, never inside one.
        if (Upper(UTF8DecodeAndAdvance(&p, end)) != first) continue;
        // Decode the following characters of both in step until the find is used up.
        const char* q = p;
        const char* r = findRest;
        bool equal = true;
        while (equal && r < findEnd)
            equal = q < end && Upper(UTF8DecodeAndAdvance(&q, end)) == Upper(UTF8DecodeAndAdvance(&r, findEnd));
        if (!equal) continue;
        const long offset = candidate - begin;
        if (matchLength) *matchLength = q - candidate;
        if (utf8ByteOffsets) return int(offset + 1);
        // The first offset + 1 bytes include the match's first byte, so their character count is
        // the 1-based position. A match after one two-byte character has offset 2 and gives 2
        // here, but 3 in byte mode.
        return int(UTF8CharacterCount(begin, offset + 1));
    }
    return 0;
}

int SearchSingleByte(long st, const string& source, const string& find)
{
    const auto* s = reinterpret_cast<const unsigned char*>(source.CString());
    const auto* f = reinterpret_cast<const unsigned char*>(find.CString());
    const long n = source.Length();
    const long m = find.Length();
    const unsigned char* upper = upperTable;
    // Needs a pattern of at least one byte; InStrCore has already returned for an empty one.
    const unsigned char first = upper[f[0]];
    for (long i = st; i <= n - m; ++i) {
        if (upper[s[i]] != first) continue;
        long k = 1;
        while (k < m && upper[s[i + k]] == upper[f[k]]) ++k;
        if (k == m) return int(i + 1);
    }
    return 0;
}

} // namespace

// The two flags record emptiness before upper-casing, so Find can tell an empty argument from one
// whose upper-cased form is empty.
DBCSSearch::DBCSSearch(const string& source, const string& find)
    : mSource(Uppercase(source)), mFind(Uppercase(find)), mSourceEmpty(source.Length() == 0),
      mFindEmpty(find.Length() == 0)
{
}

long DBCSSearch::Find(long start0) const
{
    // Tested before the pattern, so an empty pattern in an empty source is not found, while in any
    // other source it is found at start0 itself.
    if (mSourceEmpty) return -1;
    if (mFindEmpty || mFind.Length() == 0) return start0;
    if (mSource.Length() == 0) return -1;
    const long st = start0 < 0 ? 0 : start0;
    const long n = mSource.Length();
    const long m = mFind.Length();
    if (st >= n || n - st - m < 0) return -1;
    CheckDBCSEncoding(mSource.Encoding());
    const auto* s = reinterpret_cast<const unsigned char*>(mSource.CString());
    const auto* f = reinterpret_cast<const unsigned char*>(mFind.CString());
    // span is the number of bytes by which the candidate can still move: with n = 5, m = 2 and st
    // = 0 it is 3. It shrinks in step with i, and once negative the pattern no longer fits.
    long span = n - st - m;
    for (long i = st; span >= 0;) {
        if (s[i] == f[0] && std::memcmp(s + i + 1, f + 1, size_t(m - 1)) == 0) return i;
        // A lead byte is skipped together with its trail byte, so a match cannot start on the
        // second half of a character.
        const long step = dbcsTable[s[i]] ? 2 : 1;
        i += step;
        span -= step;
    }
    return -1;
}

// Converts the 1-based start to Find's 0-based one and back; the added 1 also turns -1 into 0.
int runStringDBCSInStr(int start, const string& source, const string& find)
{
    return int(DBCSSearch(source, find).Find(long(start) - 1) + 1);
}

namespace {

// A 0-based position as the 1-based Integer the searches take; positions
// beyond the Integer range lie beyond any text, or before its start.
int OneBased(long start0)
{
    if (start0 < 0) return 0;
    return start0 >= INT32_MAX ? INT32_MAX : int(start0 + 1);
}

} // namespace

long DBCSInStr(long start0, const string& source, const string& find) { return runStringDBCSInStr(OneBased(start0), source, find) - 1; }

int InStrCore(int start, const string& sourceIn, const string& findIn, bool utf8ByteOffsets)
{
    if (sourceIn.Length() == 0) return 0;
    string source = sourceIn;
    string find = findIn;
    if (find.Length() && find.Encoding() != source.Encoding()) ConvertToSameEncoding(&source, &find);
    // Read only after the conversion, which may have changed the source's encoding.
    const uint32_t e = source.Encoding();
    if (CheckDBCSEncoding(e)) return runStringDBCSInStr(start, source, find);
    // An empty pattern gives back start unchanged, even when it lies outside the text.
    if (find.Length() == 0) return start;
    // In 64 bits: start - 1 of the most negative Integer would wrap to the largest.
    const long st = long(start) - 1 < 0 ? 0 : long(start) - 1;
    // Only an early exit: st may count characters or 16-bit units while the lengths are bytes.
    // Since st never exceeds the matching byte offset, a start rejected here has too few bytes
    // left.
    if (st >= source.Length() || source.Length() - st - find.Length() < 0) return 0;
    if (e == kEncodingUTF16) return SearchUTF16(st, source, find);
    if (e == kEncodingUTF8) return SearchUTF8(st, source, find, utf8ByteOffsets);
    return SearchSingleByte(st, source, find);
}

long InStr(long start0, const string& source, const string& find, bool utf8ByteOffsets)
{
    return InStrCore(OneBased(start0), source, find, utf8ByteOffsets) - 1;
}

long InStrB(long start0, const string& source, const string& find) { return InternalInStrB(start0, source, find); }

namespace {

bool DoubleByteSearch(PatternSearch::Kind kind, uint32_t encoding)
{
    return kind == PatternSearch::Kind::IgnoreCase && CheckDBCSEncoding(encoding);
}

} // namespace

// The double-byte searcher gets empty strings unless it will be used, which spares the upper-cased
// copies. Its initialiser reads mDoubleByte, so that member must be declared before mDBCS.
PatternSearch::PatternSearch(const string& source, const string& pattern, Kind kind)
    : mSource(source), mPattern(pattern), mKind(kind), mEncoding(source.Encoding()),
      mDoubleByte(DoubleByteSearch(kind, source.Encoding())),
      mDBCS(mDoubleByte ? source : string(), mDoubleByte ? pattern : string())
{
}

long PatternSearch::Find(long from, long* matchLength) const
{
    // The pattern's own length is the default; the UTF-16 and UTF-8 branches overwrite it when the
    // matched length may differ.
    long length = mPattern.Length();
    const long found = FindFrom(from < 0 ? 0 : from, &length);
    if (matchLength) *matchLength = length;
    return found;
}

long PatternSearch::FindFrom(long from, long* length) const
{
    if (mKind == Kind::Exact) return InternalInStrB(from, mSource, mPattern);
    if (mDoubleByte) return mDBCS.Find(from);
    if (from >= mSource.Length() || mSource.Length() - from - mPattern.Length() < 0) return -1;
    if (mEncoding == kEncodingUTF16) {
        // Whole code units only: a match never starts inside one, and an odd
        // last byte of the pattern takes no part.
        *length = mPattern.Length() / 2 * 2;
        // Rounds an odd byte offset up to the next whole unit: from = 3 starts at unit 2. A result
        // of 3 is then byte offset 2 * 3 - 2 = 4.
        const int unit = SearchUTF16((from + 1) / 2, mSource, mPattern);
        return unit ? 2 * long(unit) - 2 : -1;
    }
    if (mEncoding == kEncodingUTF8) return long(SearchUTF8(from, mSource, mPattern, true, length)) - 1;
    CheckDBCSEncoding(mEncoding);
    return long(SearchSingleByte(from, mSource, mPattern)) - 1;
}

extern "C" {

OMBRIX_API int32_t StringInStr(int32_t start, stringStorage* source, stringStorage* find)
{
    return InStrCore(start, string(source), string(find), false);
}

OMBRIX_API int32_t StringExtendsInStr(stringStorage* source, int32_t start, stringStorage* find)
{
    return InStrCore(start, string(source), string(find), false);
}

OMBRIX_API int32_t StringInStrWithUTF8ByteOffsets(int32_t start, stringStorage* source, stringStorage* find)
{
    return InStrCore(start, string(source), string(find), true);
}

OMBRIX_API int32_t StringInStrB(int32_t start, stringStorage* source, stringStorage* find)
{
    return int32_t(InternalInStrB(long(start) - 1, string(source), string(find)) + 1);
}

OMBRIX_API int32_t StringExtendsInStrB(stringStorage* source, int32_t start, stringStorage* find)
{
    return StringInStrB(start, source, find);
}

OMBRIX_API int32_t StringDBCSInStr(int32_t start, stringStorage* sourceStorage, stringStorage* find)
{
    if (!CheckDBCSSystem()) return StringInStr(start, sourceStorage, find);
    const string source(sourceStorage);
    // The character index start becomes a byte position for the search, and p is a byte position
    // too.
    const int p = runStringDBCSInStr(DBCSCharIndexL(sourceStorage, start), source, string(find));
    if (p == 0 || source.Length() == 0) return 0;
    if (p == 1) return 1;
    CheckDBCSSystem();
    const auto* bytes = reinterpret_cast<const unsigned char*>(source.CString());
    const long length = source.Length();
    int32_t count = 0;
    // Walks whole characters until byte position p is reached. With one double-byte character
    // followed by "ab" and p = 4, i takes 1, 3 and 4, so the answer is 3.
    for (long i = 1; i <= length; i += 1 + dbcsTable[bytes[i - 1]]) {
        ++count;
        if (i >= p) return count;
    }
    return count;
}

} // extern "C"
