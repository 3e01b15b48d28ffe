// Split, SplitB and Join.
#include <ombrix/arrays.h>
#include <ombrix/exceptions.h>
#include <ombrix/stringfunctions.h>

#include <cstring>
#include <utility>
#include <vector>

#include "core/util/Assert.h"
#include "text/CharTables.h"
#include "text/FieldFunctions.h"
#include "text/FieldSearch.h"
#include "text/TextEncoding.h"

namespace {

void ReleaseAll(SimpleVector<stringStorage*>& pieces)
{
    for (uint32_t i = 0; i < pieces.size(); ++i) RuntimeUnlockString(pieces[i]);
    pieces.deleteAll();
}

// One piece per character, each a new storage labelled encoding.
void SplitCharacters(const string& source, uint32_t encoding, SimpleVector<stringStorage*>& out)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(source.CString());
    const long length = source.Length();
    const bool doubleByte = encoding != kEncodingUTF8 && encoding != kEncodingUTF16 && CheckDBCSEncoding(encoding);
    for (long i = 0; i < length;) {
        long n = 1;
        if (encoding == kEncodingUTF8) {
            while (i + n < length && (bytes[i + n] & 0xC0) == 0x80) ++n;
        } else if (encoding == kEncodingUTF16) {
            n = 2;
        } else if (doubleByte) {
            n = 1 + dbcsTable[bytes[i]];
        }
        if (n > length - i) n = length - i;
        out.push_back(NewStringStorage(bytes + i, size_t(n), encoding));
        i += n;
    }
}

using ElementTypeSlot = int32_t (*)(RuntimeArray*);

// The separator as the walk looks for it: the delimiter in the source's
// encoding, or its bytes as they are for the byte-wise forms. Empty when
// the source's encoding cannot hold it.
string SeparatorFor(const string& source, const string& delimiter, bool byteWise)
{
    return byteWise ? delimiter : ConvertEncoding(delimiter, source.Encoding());
}

// How often a byte occurs. Blocks of 240 bytes count into byte-wide
// counters, which cannot overflow in a block and let the compiler compare a
// whole vector of bytes at a step; std::count widens every lane to 64 bits.
int64_t CountByte(const char* bytes, size_t n, char b)
{
    constexpr size_t kBlock = 240;
    int64_t total = 0;
    for (; n >= kBlock; bytes += kBlock, n -= kBlock) {
        unsigned char inBlock = 0;
        for (size_t i = 0; i < kBlock; ++i) inBlock += (bytes[i] == b);
        total += inBlock;
    }
    for (size_t i = 0; i < n; ++i) total += (bytes[i] == b);
    return total;
}

// The pieces at a separator of one byte found as exact bytes (the common
// Split(s, ",")), made straight into a String array of their number: one
// more than the separator's count, each occurrence being a separator of its
// own. The pieces are those of the general walk, made by the same walk.
RuntimeArray* ArrayOfPiecesAtByte(const string& source, const string& separator)
{
    const char* bytes = source.CString();
    // At most the source's length plus one, which an Integer bound holds.
    const int64_t count = CountByte(bytes, size_t(source.Length()), separator[0]) + 1;
    auto* array = reinterpret_cast<RuntimeArray*>(CreateArray(1, kArrayString, int32_t(count - 1)));
    if (!array) return nullptr;
    // The elements of a new one-dimensional String array lie in order at
    // data, all nil: each takes over the reference its piece was made with.
    auto* elements = static_cast<stringStorage**>(array->data);
    FieldWalk walk(source, separator, PatternSearch::Kind::Exact);
    long start = 0;
    long end = 0;
    int64_t k = 0;
    while (k < count && walk.Next(&start, &end)) elements[k++] = mid(source, start, end - start).ExtractStringStorage();
    OX_CHECK(k == count);
    return array;
}

RuntimeArray* ArrayOfPieces(const string& source, const string& delimiter, bool byteWise)
{
    if (source.Length() && delimiter.Length()) {
        const string separator = SeparatorFor(source, delimiter, byteWise);
        if (separator.Length() == 1 && (byteWise || FieldSearchKind(source, separator) == PatternSearch::Kind::Exact))
            return ArrayOfPiecesAtByte(source, separator);
    }
    SimpleVector<stringStorage*> pieces;
    splitHelper(source, delimiter, pieces, byteWise);
    auto* array = reinterpret_cast<RuntimeArray*>(CreateArray(1, kArrayString, int32_t(pieces.size()) - 1));
    if (!array) {
        ReleaseAll(pieces);
        return nullptr;
    }
    // The elements of a new one-dimensional String array lie in order at
    // data, all nil: each takes over the reference its piece was made with.
    auto* elements = static_cast<stringStorage**>(array->data);
    for (uint32_t i = 0; i < pieces.size(); ++i) elements[i] = pieces[i];
    pieces.deleteAll();
    return array;
}

// Whether text labelled from reads the same labelled to, so that joining
// needs no conversion (plain ASCII in any ASCII-compatible encoding).
bool ReadsTheSameIn(uint32_t from, uint32_t to)
{
    if (from == to || to == kEncodingUnknown) return true;
    if (from != kEncodingASCII) return false;
    if (to == kEncodingUTF8) return true;
    return to <= 0xFFFF && !(to >= 0x100 && to <= 0x200) && !(to >= 0xC00 && to <= 0xCFF);
}

// An element that cannot be converted keeps its bytes rather than vanishing.
string InJoinEncoding(const string& s, uint32_t encoding)
{
    if (s.Length() == 0 || ReadsTheSameIn(s.Encoding(), encoding)) return s;
    string converted = ConvertEncoding(s, encoding);
    return converted.Length() ? converted : s;
}

} // namespace

void splitHelper(const string& source, const string& delimiterIn, SimpleVector<stringStorage*>& out, bool byteWise)
{
    ReleaseAll(out);
    if (source.Length() == 0) return;
    const uint32_t e = byteWise ? kEncodingUnknown : source.Encoding();
    if (delimiterIn.Length() == 0) return SplitCharacters(source, e, out);

    const string delimiter = SeparatorFor(source, delimiterIn, byteWise);
    if (delimiter.Length() == 0) {
        // A delimiter the source's encoding cannot hold does not occur in it.
        out.push_back(source.ExtractStringStorage());
        return;
    }
    FieldWalk walk(source, delimiter, byteWise ? PatternSearch::Kind::Exact : FieldSearchKind(source, delimiter));
    long start = 0;
    long end = 0;
    while (walk.Next(&start, &end)) out.push_back(mid(source, start, end - start).ExtractStringStorage());
}

void split(const string& source, const string& delimiter, SimpleVector<string>& out)
{
    SimpleVector<stringStorage*> pieces;
    splitHelper(source, delimiter, pieces, false);
    for (uint32_t i = 0; i < pieces.size(); ++i) out.push_back(string::Adopt(pieces[i]));
    pieces.deleteAll();
}

extern "C" {

OMBRIX_API RuntimeArray* StringSplit(stringStorage* source, stringStorage* delimiter)
{
    return ArrayOfPieces(string(source), string(delimiter), false);
}

OMBRIX_API RuntimeArray* StringSplitB(stringStorage* source, stringStorage* delimiter)
{
    return ArrayOfPieces(string(source), string(delimiter), true);
}

OMBRIX_API stringStorage* StringJoin(RuntimeArray* fields, stringStorage* delimiterStorage)
{
    if (!fields) return nullptr;
    // Anything but a one-dimensional String array is a cast compiled code cannot have made.
    const auto elementType = reinterpret_cast<ElementTypeSlot>(fields->methods->ElementType);
    if (!elementType || elementType(fields) != kArrayString || RuntimeUBound2Param(fields, -1) != 1) {
        RaiseIllegalCastException();
        return nullptr;
    }
    const int32_t upper = RuntimeUBound(fields);
    if (upper < 0) return nullptr;
    if (upper == 0) return RuntimeDirectReadStringArray(fields, 0);

    // The elements of a one-dimensional String array lie in order at data;
    // they are read in place, borrowed for the length of the call.
    stringStorage* const* elements = static_cast<stringStorage* const*>(fields->data);
    const size_t count = size_t(upper) + 1;
    string delimiter(delimiterStorage);

    // One pass finds the join's encoding and, for elements that all share
    // one label (the common case), the length as well.
    uint32_t r = delimiter.Length() ? delimiter.Encoding() : kEncodingASCII;
    if (elements[0]) r = elements[0]->encoding;
    size_t total = 0;
    uint32_t label = kEncodingUnknown;
    bool oneLabel = true;
    bool anyElement = false;
    for (size_t k = 0; k < count; ++k) {
        const stringStorage* element = elements[k];
        if (!element) continue;
        // An element of the join's encoding so far leaves it as it is.
        if (k && element->encoding != r) r = CommonEncoding(r, element->encoding, true);
        if (!anyElement) label = element->encoding;
        oneLabel = oneLabel && element->encoding == label;
        anyElement = true;
        total += element->length;
    }

    // Elements in another encoding are converted aside; the rest are copied as they are.
    std::vector<std::pair<size_t, string>> converted;
    if (anyElement && !(oneLabel && ReadsTheSameIn(label, r))) {
        total = 0;
        for (size_t k = 0; k < count; ++k) {
            stringStorage* element = elements[k];
            if (!element) continue;
            if (ReadsTheSameIn(element->encoding, r)) {
                total += element->length;
            } else {
                converted.emplace_back(k, InJoinEncoding(string(element), r));
                total += size_t(converted.back().second.Length());
            }
        }
    }
    delimiter = InJoinEncoding(delimiter, r);
    total += size_t(upper) * size_t(delimiter.Length());
    if (total == 0) return nullptr;

    string out;
    if (!out.AllocateBuffer(total)) return nullptr;
    char* const first = out.MutableChar(0);
    char* ptr = first;
    if (converted.empty()) {
        // Every element as it is (the common case): no look for a converted
        // one, and a one-byte delimiter stored as a byte.
        const char* const separator = delimiter.CString();
        const size_t separatorLength = size_t(delimiter.Length());
        for (size_t k = 0; k < count; ++k) {
            if (k && separatorLength == 1) {
                *ptr++ = *separator;
            } else if (k && separatorLength) {
                std::memcpy(ptr, separator, separatorLength);
                ptr += separatorLength;
            }
            if (const stringStorage* element = elements[k]) {
                std::memcpy(ptr, StorageBytes(element), element->length);
                ptr += element->length;
            }
        }
    } else {
        size_t next = 0;
        for (size_t k = 0; k < count; ++k) {
            if (k) {
                std::memcpy(ptr, delimiter.CString(), size_t(delimiter.Length()));
                ptr += delimiter.Length();
            }
            const void* bytes = nullptr;
            size_t length = 0;
            if (next < converted.size() && converted[next].first == k) {
                bytes = converted[next].second.CString();
                length = size_t(converted[next].second.Length());
                ++next;
            } else if (elements[k]) {
                bytes = StorageBytes(elements[k]);
                length = elements[k]->length;
            }
            if (length) std::memcpy(ptr, bytes, length);
            ptr += length;
        }
    }
    OX_CHECK_TEXT(size_t(ptr - first) == total, "ptr - out.CString() == totalLen");
    out.SetEncoding(r);
    return out.ExtractStringStorage();
}

} // extern "C"
