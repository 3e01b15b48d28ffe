// Replace, ReplaceAll, ReplaceB and ReplaceAllB.
#include <ombrix/stringfunctions.h>

#include <cstring>

#include "text/CharTables.h"
#include "text/FieldFunctions.h"
#include "text/TextEncoding.h"
#include "text/TextSearch.h"

namespace {

// Replaces the first or all matches of a pattern, either as exact bytes or ignoring case. Both
// ways build a PatternSearch, let Matches collect the places found, and have Splice assemble the
// result. The case-insensitive way first converts pattern and replacement to the source's
// encoding; the byte-wise way converts nothing. Offsets and lengths are in bytes, and Splice
// relies on the matches being in ascending order without overlap.
struct Match {
    long offset;
    long length;
};

// The source with every match replaced, built in one allocation and
// labelled with the source's encoding.
string Splice(const string& source, const SimpleVector<Match>& matches, const string& replacement)
{
    if (matches.size() == 0) return source;
    const long replacementLength = replacement.Length();
    long total = source.Length();
    // Each match changes the size by the difference in lengths: 10 source bytes with two 2-byte
    // matches and a 3-byte replacement give 12. The match's own length counts, as it can differ
    // from the pattern's.
    for (uint32_t i = 0; i < matches.size(); ++i) total += replacementLength - matches[i].length;
    // Nothing remains when the matches cover the whole source and the replacement is empty.
    if (total <= 0) return string();
    string result;
    // If the buffer cannot be had, the source comes back unchanged.
    if (!result.AllocateBuffer(size_t(total))) return source;
    char* out = result.MutableChar(0);
    const char* in = source.CString();
    long from = 0;
    for (uint32_t i = 0; i < matches.size(); ++i) {
        const Match m = matches[i];
        // Copies the untouched bytes between the previous match and this one; from then moves past
        // the match in the source.
        std::memcpy(out, in + from, size_t(m.offset - from));
        out += m.offset - from;
        std::memcpy(out, replacement.CString(), size_t(replacementLength));
        out += replacementLength;
        from = m.offset + m.length;
    }
    std::memcpy(out, in + from, size_t(source.Length() - from));
    result.SetEncoding(source.Encoding());
    return result;
}

// The non-overlapping matches, the first one only unless all.
SimpleVector<Match> Matches(const PatternSearch& search, bool all)
{
    SimpleVector<Match> matches;
    long length = 0;
    // Resumes behind the last match, so "aa" in "aaa" is found once, at 0.
    for (long p = search.Find(0, &length); p >= 0; p = search.Find(p + length, &length)) {
        matches.push_back({p, length});
        // A match without length would make the next search start at the same place and never end.
        if (!all || length <= 0) break;
    }
    return matches;
}

string ReplaceBytes(const string& source, const string& find, const string& replacement, bool all)
{
    if (find.Length() == 0 || source.Length() == 0) return source;
    const PatternSearch search(source, find, PatternSearch::Kind::Exact);
    return Splice(source, Matches(search, all), replacement);
}

string ReplaceIgnoringCase(const string& source, const string& findIn, const string& replacementIn, bool all)
{
    if (findIn.Length() == 0 || source.Length() == 0) return source;
    const uint32_t e = source.Encoding();
    // The source itself is not converted, so text outside the matches keeps its exact bytes.
    const string find = ConvertEncoding(findIn, e);
    const string replacement = ConvertEncoding(replacementIn, e);
    // A pattern the source's encoding cannot hold is not found; a
    // replacement it cannot hold must not silently delete the matches.
    if (find.Length() == 0 || (replacementIn.Length() && replacement.Length() == 0)) return source;
    // A pattern with non-ASCII characters cannot occur in pure ASCII text, so this returns before
    // any upper-cased copies are made.
    if (CheckDBCSEncoding(e) && source.ContainsOnlyASCII() && !find.ContainsOnlyASCII()) return source;
    const PatternSearch search(source, find, PatternSearch::Kind::IgnoreCase);
    return Splice(source, Matches(search, all), replacement);
}

} // namespace

string replaceB(const string& source, const string& find, const string& replacement)
{
    return ReplaceBytes(source, find, replacement, false);
}

// ReplaceEndings in the line-ending code depends on this exact byte comparison.
string replaceAllB(const string& source, const string& find, const string& replacement)
{
    return ReplaceBytes(source, find, replacement, true);
}

string replace(const string& source, const string& find, const string& replacement)
{
    return ReplaceIgnoringCase(source, find, replacement, false);
}

// Case is ignored only in finding; the replacement goes in as given, so "Cat cat" with "CAT"
// replaced by "dog" becomes "dog dog".
string replaceAll(const string& source, const string& find, const string& replacement)
{
    return ReplaceIgnoringCase(source, find, replacement, true);
}

extern "C" {

OMBRIX_API stringStorage* StringReplace(stringStorage* source, stringStorage* find, stringStorage* replacement)
{
    return replace(string(source), string(find), string(replacement)).ExtractStringStorage();
}

OMBRIX_API stringStorage* StringReplaceAll(stringStorage* source, stringStorage* find, stringStorage* replacement)
{
    return replaceAll(string(source), string(find), string(replacement)).ExtractStringStorage();
}

OMBRIX_API stringStorage* StringReplaceB(stringStorage* source, stringStorage* find, stringStorage* replacement)
{
    return replaceB(string(source), string(find), string(replacement)).ExtractStringStorage();
}

OMBRIX_API stringStorage* StringReplaceAllB(stringStorage* source, stringStorage* find, stringStorage* replacement)
{
    return replaceAllB(string(source), string(find), string(replacement)).ExtractStringStorage();
}

} // extern "C"
