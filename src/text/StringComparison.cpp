// StrComp and the comparison behind the string operators and sorts.
#include <ombrix/stringfunctions.h>

#include <cstring>

#include "text/CaseMapping.h"
#include "text/CharTables.h"
#include "text/TextEncoding.h"
#include "text/TextTransforms.h"

namespace sm = platform::carbon;

namespace {

int Sign(int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); }

int CompareLengths(long a, long b) { return a == b ? 0 : (a < b ? -1 : 1); }

// Labels play no part here. When one text is the start of the other, the shorter orders first:
// "ab" against "abc" gives -1.
int CompareRawBytes(const string& a, const string& b)
{
    const long n = a.Length() < b.Length() ? a.Length() : b.Length();
    const int c = std::memcmp(a.CString(), b.CString(), size_t(n));
    return c ? Sign(c) : CompareLengths(a.Length(), b.Length());
}

// Byte by byte by collation rank, the bytes first mapped through map when given.
int CompareRanks(const string& a, const string& b, const unsigned char* map)
{
    const auto* x = reinterpret_cast<const unsigned char*>(a.CString());
    const auto* y = reinterpret_cast<const unsigned char*>(b.CString());
    const long n = a.Length() < b.Length() ? a.Length() : b.Length();
    for (long i = 0; i < n; ++i) {
        // Ranks decide, not byte values, so two different bytes that share a rank count as equal,
        // and a result of 0 does not prove the texts identical.
        const unsigned char rx = orderTable[map ? map[x[i]] : x[i]];
        const unsigned char ry = orderTable[map ? map[y[i]] : y[i]];
        if (rx != ry) return rx < ry ? -1 : 1;
    }
    return CompareLengths(a.Length(), b.Length());
}

// The script's collation of the whole texts.
int CompareInScript(const string& a, const string& b, uint32_t encoding)
{
    const TextScript ts = ScriptOfEncoding(encoding);
    return sm::CompareText(a.CString(), size_t(a.Length()), b.CString(), size_t(b.Length()), ts.script, ts.bytes);
}

// Reading units in place relies on the storage putting its first character at an even address. The
// lengths passed along with these pointers remain byte counts.
const uint16_t* Units(const string& s) { return reinterpret_cast<const uint16_t*>(s.CString()); }

// The empty string orders before every other; a storage equals itself.
bool OrderedTrivially(const string& a, const string& b, int* result)
{
    // Two empty strings both have nil storage and give 0 here, so the next test can take b to be
    // non-empty. The comma makes each return yield true after setting the result.
    if (a.Storage() == b.Storage()) return *result = 0, true;
    if (a.Length() == 0) return *result = -1, true;
    if (b.Length() == 0) return *result = 1, true;
    return false;
}

} // namespace

extern "C" {

OMBRIX_API int32_t StringStrCompare(stringStorage* aStorage, stringStorage* bStorage, int32_t mode)
{
    string a(aStorage);
    string b(bStorage);
    int result;
    if (OrderedTrivially(a, b, &result)) return result;
    // Mode 0 must leave before the conversion below, which may replace the bytes of a and b. Only
    // these local strings change; the caller's storages keep their text.
    if (mode == 0) return CompareRawBytes(a, b);

    const uint32_t e = ConvertToSameEncoding(&a, &b);
    if (e == kEncodingUTF8) return UTF8StringCompare(a.CString(), a.Length(), b.CString(), b.Length(), false);
    if (e == kEncodingUTF16) return UCS2StringCompare(Units(a), a.Length(), Units(b), b.Length(), false);
    // The mode matters here only for encodings other than UTF-8 and UTF-16. Byte ranks serve mode
    // 1 in single-byte encodings; a double-byte encoding or another mode goes to the script's
    // collation.
    if (mode == 1 && !CheckDBCSEncoding(e)) return CompareRanks(a, b, nullptr);
    return CompareInScript(a, b, e);
}

OMBRIX_API int32_t RuntimeStringCompare(stringStorage* aStorage, stringStorage* bStorage)
{
    string a(aStorage);
    string b(bStorage);
    int result;
    if (OrderedTrivially(a, b, &result)) return result;

    const uint32_t e = ConvertToSameEncoding(&a, &b);
    if (e == kEncodingUTF8) return UTF8StringCompare(a.CString(), a.Length(), b.CString(), b.Length(), true);
    if (e == kEncodingUTF16) return UCS2StringCompare(Units(a), a.Length(), Units(b), b.Length(), true);
    // Double-byte text is uppercased as whole strings first, because mapping single bytes through
    // upperTable would treat the halves of one character as separate letters.
    if (CheckDBCSEncoding(e)) return CompareInScript(Uppercase(a), Uppercase(b), e);
    return CompareRanks(a, b, upperTable);
}

} // extern "C"
