// Len, Asc, Chr, Left, Right and Mid, counting characters of the text's
// encoding, and their byte twins.
#include <ombrix/stringfunctions.h>

#include <utility>

#include "text/CharTables.h"
#include "text/CharacterPositions.h"
#include "text/String.h"
#include "text/UTF8.h"

namespace {

inline bool IsLead(unsigned char b) { return (b & 0xC0) != 0x80; }

inline stringStorage* Return(const string& s) { return s.ExtractStringStorage(); }

// MidB on 1-based positions (64-bit, so doubled UTF-16 positions cannot wrap).
string MidBytes(const string& s, int64_t start)
{
    int64_t offset = start - 1;
    if (offset < 0) offset = 0;
    if (offset >= s.Length()) return string();
    return mid(s, long(offset));
}

string MidBytes(const string& s, int64_t start, int64_t count)
{
    int64_t offset = start - 1;
    if (offset < 0) {
        count += offset;
        offset = 0;
    }
    if (count <= 0 || offset >= s.Length()) return string();
    if (count > s.Length()) count = s.Length();
    return mid(s, long(offset), long(count));
}

// A new storage of n bytes of s from the 0-based offset (which lie inside
// it), or s itself when they are all of it; nil for none.
stringStorage* Bytes(stringStorage* s, long offset, long n)
{
    if (n <= 0) return nullptr;
    if (offset == 0 && n == long(s->length)) {
        RuntimeLockString(s);
        return s;
    }
    return NewStringStorage(StorageBytes(s) + offset, size_t(n), s->encoding);
}

} // namespace

long UTF8CharacterCount(const char* text, long length)
{
    long count = 0;
    for (long i = 0; i < length; ++i) count += IsLead(static_cast<unsigned char>(text[i]));
    return count;
}

namespace {

// The last character position asked for in a UTF-8 text: loops over
// Mid(s, i, 1) resume from it instead of walking from the start every time.
// The reference it holds keeps the storage, and so its bytes, unchanged
// while it is remembered. Plain data, so that a look at it needs no guard.
struct LastPosition {
    stringStorage* text = nullptr;
    uint32_t encoding = kEncodingUnknown;
    long characters = 0;  // characters before offset
    long offset = 0;
};
constinit LastPosition sLast;

void Remember(stringStorage* text, long characters, long offset)
{
    if (sLast.text != text) {
        HoldStorage(text);
        LetGoStorage(std::exchange(sLast.text, text));
    }
    sLast.encoding = text->encoding;
    sLast.characters = characters;
    sLast.offset = offset;
}

// The byte offset after n characters of the storage's text (n > 0), from
// the remembered position when it lies at or before them. Nothing is
// remembered here: the caller knows a better position to keep.
inline const char* PassCharacters(stringStorage* text, const char* begin, const char* end, long n)
{
    const char* p = begin;
    long from = 0;
    if (sLast.text == text && sLast.encoding == text->encoding && sLast.characters <= n) {
        p = begin + sLast.offset;
        from = sLast.characters;
    }
    AdvanceUTF8(&p, end, n - from);
    return p;
}

} // namespace

long UTF8OffsetOfCharacter(const string& s, long n)
{
    stringStorage* text = s.Storage();
    if (n <= 0 || !text) return 0;
    const char* begin = s.CString();
    const char* end = begin + s.Length();
    const char* p = PassCharacters(text, begin, end, n);
    // Past the end the count of characters passed is smaller than n: do not
    // remember a position that claims more.
    if (p == end)
        Remember(text, 0, 0);
    else
        Remember(text, n, p - begin);
    return p - begin;
}

extern "C" {

OMBRIX_API int32_t StringLen(stringStorage* s) { return s ? int32_t(s->length) : 0; }

OMBRIX_API int32_t StringDBCSLen(stringStorage* storage)
{
    const string s(storage);
    const uint32_t e = s.Encoding();
    if (e == kEncodingUTF8) return int32_t(UTF8CharacterCount(s.CString(), s.Length()));
    if (e == kEncodingUTF16) return int32_t(s.Length() / 2);
    if (e == kEncodingASCII || s.Length() == 0) return int32_t(s.Length());
    if (!CheckDBCSEncoding(e)) return int32_t(s.Length());
    const auto* bytes = reinterpret_cast<const unsigned char*>(s.CString());
    const long length = s.Length();
    int32_t count = 0;
    long i = 1;
    do {
        ++count;
        i += dbcsTable[bytes[i - 1]] + 1;
    } while (i <= length);
    return count;
}

OMBRIX_API int32_t StringAsc(stringStorage* s) { return s ? StorageBytes(s)[0] : 0; }

OMBRIX_API int32_t StringDBCSAsc(stringStorage* storage)
{
    const string s(storage);
    if (s.Length() == 0) return 0;
    const uint32_t e = s.Encoding();
    const auto* bytes = reinterpret_cast<const unsigned char*>(s.CString());
    if (e == kEncodingUTF8) return int32_t(UTF8Decode(s.CString(), s.CString() + s.Length()));
    // An odd last byte reads with the zero byte after the text.
    if (e == kEncodingUTF16) return int32_t(bytes[0] | bytes[1] << 8);
    if (s.Length() >= 2 && e != kEncodingASCII && CheckDBCSEncoding(e) && dbcsTable[bytes[0]])
        return int32_t(bytes[0]) << 8 | bytes[1];
    return bytes[0];
}

OMBRIX_API stringStorage* StringChr(int32_t value)
{
    const auto byte = static_cast<unsigned char>(value & 0xFF);
    return NewStringStorage(&byte, 1, uint32_t(value) <= 127 ? kEncodingASCII : kEncodingUnknown);
}

OMBRIX_API stringStorage* StringDBCSChr(int32_t value)
{
    if (value <= 255) return StringChr(value);
    const unsigned char bytes[2] = {static_cast<unsigned char>(value >> 8 & 0xFF),
                                    static_cast<unsigned char>(value & 0xFF)};
    return NewStringStorage(bytes, 2, kEncodingUnknown);
}

OMBRIX_API stringStorage* StringLeft(stringStorage* s, int32_t count) { return Return(left(string(s), count)); }

OMBRIX_API stringStorage* StringDBCSLeft(stringStorage* storage, int32_t count)
{
    const string s(storage);
    if (s.Length() == 0 || count < 1) return nullptr;
    const uint32_t e = s.Encoding();
    if (e == kEncodingUTF8) {
        const char* p = s.CString();
        AdvanceUTF8(&p, s.CString() + s.Length(), count);
        return Return(left(s, p - s.CString()));
    }
    if (e == kEncodingUTF16) return Return(left(s, 2 * long(count)));
    if (e != kEncodingASCII && CheckDBCSEncoding(e)) return Return(left(s, DBCSCharIndexR(storage, count)));
    return Return(left(s, count));
}

OMBRIX_API stringStorage* StringRight(stringStorage* s, int32_t count) { return Return(right(string(s), count)); }

OMBRIX_API stringStorage* StringDBCSRight(stringStorage* storage, int32_t count)
{
    const string s(storage);
    if (s.Length() == 0 || count < 1) return nullptr;
    const uint32_t e = s.Encoding();
    const long length = s.Length();
    if (e == kEncodingUTF8) {
        const char* p = s.CString() + length;
        BackupUTF8(&p, s.CString(), count);
        return Return(right(s, s.CString() + length - p));
    }
    if (e == kEncodingUTF16) return Return(right(s, 2 * long(count)));
    if (e != kEncodingASCII && CheckDBCSEncoding(e)) {
        const int32_t characters = StringDBCSLen(storage);
        if (count >= characters) return Return(s);
        CheckDBCSEncoding(e);
        return Return(right(s, length - DBCSCharIndexL(storage, characters - count + 1) + 1));
    }
    return Return(right(s, count));
}

OMBRIX_API stringStorage* StringMid2(stringStorage* s, int32_t start) { return Return(MidBytes(string(s), start)); }

OMBRIX_API stringStorage* StringMid3(stringStorage* s, int32_t start, int32_t length)
{
    return Return(MidBytes(string(s), start, length));
}

OMBRIX_API stringStorage* StringDBCSMid2(stringStorage* storage, int32_t start)
{
    const string s(storage);
    if (s.Length() == 0) return nullptr;
    const uint32_t e = s.Encoding();
    if (e == kEncodingUTF8) return Return(MidBytes(s, start > 0 ? 1 + UTF8OffsetOfCharacter(s, start - 1) : 1));
    if (e == kEncodingUTF16) return Return(MidBytes(s, 2 * int64_t(start) - 1));
    if (e != kEncodingASCII && CheckDBCSEncoding(e)) return Return(MidBytes(s, DBCSCharIndexL(storage, start)));
    return Return(MidBytes(s, start));
}

OMBRIX_API stringStorage* StringDBCSMid3(stringStorage* storage, int32_t start, int32_t length)
{
    if (!storage || storage->length == 0 || length <= 0) return nullptr;
    int64_t first = start;
    int64_t count = length;
    if (first < 1) {
        count += first - 1;
        first = 1;
    }
    const uint32_t e = storage->encoding;
    if (e == kEncodingUTF8) {
        // Read through the caller's reference: Mid(s, i, 1) in a loop is
        // hot, and nothing here can let the storage go.
        if (count <= 0) return nullptr;
        const char* begin = reinterpret_cast<const char*>(StorageBytes(storage));
        const char* end = begin + storage->length;
        if (first == 1) {
            // From the start nothing is looked up, and nothing remembered.
            const char* p2 = begin;
            AdvanceUTF8(&p2, end, long(count));
            return Bytes(storage, 0, p2 - begin);
        }
        const char* p1 = PassCharacters(storage, begin, end, long(first - 1));
        const char* p2 = p1;
        AdvanceUTF8(&p2, end, long(count));
        // The end of this piece is where the next Mid of a loop begins.
        if (p2 != end)
            Remember(storage, long(first - 1 + count), p2 - begin);
        else if (p1 != end)
            Remember(storage, long(first - 1), p1 - begin);
        else
            Remember(storage, 0, 0);
        return Bytes(storage, p1 - begin, p2 - p1);
    }
    const string s(storage);
    if (e == kEncodingUTF16) return Return(MidBytes(s, 2 * first - 1, 2 * count));
    if (e != kEncodingASCII && CheckDBCSEncoding(e)) {
        if (count <= 0) return nullptr;
        const int b = DBCSCharIndexL(storage, int(first));
        const int64_t last = first + count - 1;
        const int r = DBCSCharIndexR(storage, last > INT32_MAX ? INT32_MAX : int(last));
        return Return(MidBytes(s, b, int64_t(r) - b + 1));
    }
    return Return(MidBytes(s, first, count));
}

} // extern "C"
