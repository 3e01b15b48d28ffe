// NthField, CountFields, their byte forms, and key-value pairs.
#include <ombrix/stringfunctions.h>

#include <cstring>

#include "text/CaseMapping.h"
#include "text/CharTables.h"
#include "text/FieldFunctions.h"
#include "text/FieldSearch.h"
#include "text/TextEncoding.h"

// Expects the separator already converted to the source's encoding, since its bytes are judged by
// that encoding's rules.
PatternSearch::Kind FieldSearchKind(const string& source, const string& separator)
{
    const uint32_t e = source.Encoding();
    if (e == kEncodingUTF16 || CheckDBCSEncoding(e)) return PatternSearch::Kind::IgnoreCase;
    if (e == kEncodingUTF8)
        return UTF8IsCaseless(separator.CString(), separator.Length()) ? PatternSearch::Kind::Exact
                                                                       : PatternSearch::Kind::IgnoreCase;
    const auto* bytes = reinterpret_cast<const unsigned char*>(separator.CString());
    // One byte with two case forms is enough to need the slower search: "," is searched as exact
    // bytes, "x" or ", x" ignoring case.
    for (long i = 0; i < separator.Length(); ++i)
        if (upperTable[bytes[i]] != lowerTable[bytes[i]]) return PatternSearch::Kind::IgnoreCase;
    return PatternSearch::Kind::Exact;
}

// The separator must already be in the source's encoding. An empty one leaves mByte at -1 and is
// never searched for, so the walk yields the whole source as a single field.
FieldWalk::FieldWalk(const string& source, const string& separator, PatternSearch::Kind kind)
    : mSource(source), mEmptySeparator(separator.Length() == 0),
      mByte(kind == PatternSearch::Kind::Exact && separator.Length() == 1 ? static_cast<unsigned char>(separator[0]) : -1),
      mSearch(source, separator, kind)
{
}

// Each call starts where the last separator ended. For "a,b," the fields are [0,1), [2,3) and the
// empty [4,4), and the fourth call returns false.
bool FieldWalk::Next(long* start, long* end)
{
    if (mDone) return false;
    *start = mFrom;
    long length = 0;
    long found = -1;
    if (mByte >= 0) {
        // One exact byte: what the byte search finds, without its set-up per field.
        const stringStorage* text = mSource.Storage();
        // After a separator at the very end, mFrom equals the length and there is nothing left to
        // search.
        if (text && mFrom < long(text->length)) {
            const auto* bytes = StorageBytes(text);
            const void* at = std::memchr(bytes + mFrom, mByte, text->length - size_t(mFrom));
            if (at) found = static_cast<const unsigned char*>(at) - bytes;
        }
        length = 1;
    } else if (!mEmptySeparator) {
        found = mSearch.Find(mFrom, &length);
    }
    // A match of no length counts as no match, because mFrom would not move and the walk would not
    // end.
    if (found < 0 || length <= 0) {
        *end = mSource.Length();
        mDone = true;
    } else {
        *end = found;
        mFrom = found + length;
    }
    return true;
}

namespace {

// Walks from the start on every call, so the cost grows with the index; a loop over all fields is
// cheaper with one FieldWalk. In "a,b,c" index 2 stops at [2,3), and index 4 runs out and gives an
// empty string.
string NthFieldWith(const string& source, const string& separator, int index, PatternSearch::Kind kind)
{
    FieldWalk walk(source, separator, kind);
    long start = 0;
    long end = 0;
    for (int k = 1; k <= index; ++k)
        if (!walk.Next(&start, &end)) return string();
    return mid(source, start, end - start);
}

// Must agree with the number of fields that FieldWalk yields, so it follows the same rules: the
// search resumes after the whole match, and a match of no length ends it. "aXXXb" split by "XX"
// has one separator and so two fields.
int CountWith(const string& source, const string& separator, PatternSearch::Kind kind)
{
    const PatternSearch search(source, separator, kind);
    int count = 1;
    long length = 0;
    for (long p = search.Find(0, &length); p >= 0 && length > 0; p = search.Find(p + length, &length)) ++count;
    return count;
}

} // namespace

string nthField(const string& source, const string& separatorIn, int index)
{
    if (source.Length() == 0 || index < 1 || separatorIn.Length() == 0) return string();
    const string separator = ConvertEncoding(separatorIn, source.Encoding());
    if (separator.Length() == 0) return index == 1 ? source : string();  // cannot occur in the source
    return NthFieldWith(source, separator, index, FieldSearchKind(source, separator));
}

string nthFieldB(const string& source, const string& separator, int index)
{
    if (source.Length() == 0 || index < 1 || separator.Length() == 0) return string();
    return NthFieldWith(source, separator, index, PatternSearch::Kind::Exact);
}

int countFields(const string& source, const string& separatorIn)
{
    if (source.Length() == 0) return 0;
    if (separatorIn.Length() == 0) return 1;
    const string separator = ConvertEncoding(separatorIn, source.Encoding());
    // A separator that cannot be written in the source's encoding cannot occur there, so the
    // source is one field, in line with nthField.
    if (separator.Length() == 0) return 1;
    return CountWith(source, separator, FieldSearchKind(source, separator));
}

int countFieldsB(const string& source, const string& separator)
{
    if (source.Length() == 0) return 0;
    if (separator.Length() == 0) return 1;
    return CountWith(source, separator, PatternSearch::Kind::Exact);
}

// For "a=1;b;c=2" with "=" and ";" there are three slots and the result is 2: a and c with their
// values, packed at the front, while the last slot stays an empty string.
int ExtractKeyValuePairs(const string& text, const string& keyValueSeparator, const string& pairSeparator,
                         string** keys, string** values)
{
    const int n = countFields(text, pairSeparator);
    // This return leaves *keys and *values unwritten, so the caller must not read or free them
    // unless it set them beforehand.
    if (n < 2) return 0;
    auto* keyArray = new string[size_t(n)];
    auto* valueArray = new string[size_t(n)];
    if (keys) *keys = keyArray;
    if (values) *values = valueArray;
    // countFields converted only its own copy, and FieldWalk does not convert, so the separator is
    // converted again here.
    const string separator = ConvertEncoding(pairSeparator, text.Encoding());
    FieldWalk walk(text, separator, FieldSearchKind(text, separator));
    int found = 0;
    long start = 0;
    long end = 0;
    for (int i = 0; i < n && walk.Next(&start, &end); ++i) {
        const string field = mid(text, start, end - start);
        // The count is 0 for an empty field and 1 for one without the separator; both are skipped.
        if (countFields(field, keyValueSeparator) < 2) continue;
        keyArray[found] = nthField(field, keyValueSeparator, 1);
        // The value ends at a second separator: "a=b=c" gives the value "b".
        valueArray[found] = nthField(field, keyValueSeparator, 2);
        ++found;
    }
    // An array the caller did not ask for has no other owner, so it is freed here, after the loop
    // has finished writing to it.
    if (!keys) delete[] keyArray;
    if (!values) delete[] valueArray;
    return found;
}

extern "C" {

OMBRIX_API stringStorage* StringNthField(stringStorage* source, stringStorage* separator, int32_t index)
{
    return nthField(string(source), string(separator), index).ExtractStringStorage();
}

OMBRIX_API stringStorage* StringNthFieldB(stringStorage* source, stringStorage* separator, int32_t index)
{
    return nthFieldB(string(source), string(separator), index).ExtractStringStorage();
}

OMBRIX_API int32_t StringCountFields(stringStorage* source, stringStorage* separator)
{
    return countFields(string(source), string(separator));
}

OMBRIX_API int32_t StringCountFieldsB(stringStorage* source, stringStorage* separator)
{
    return countFieldsB(string(source), string(separator));
}

} // extern "C"
