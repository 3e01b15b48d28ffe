// Entry points through which compiled code counts string references, joins
// strings and moves text between strings and its foreign text types. Every
// storage returned carries one reference for the caller; arguments are borrowed.
#include <ombrix/exceptions.h>

#include <cstring>

#include "core/util/Assert.h"
#include "core/util/IntMap.h"
#include "platform/corefoundation/CFString.h"
#include "text/String.h"
#include "text/TextEncoding.h"

namespace cf = platform::corefoundation;

namespace {

// Lock counts of the wide strings made by StringToWString, by address.
IntMap<long>& WStringRefMap()
{
    // The map is never destroyed, so wide strings can still be unlocked while static objects are
    // torn down at exit.
    static IntMap<long>* map = new IntMap<long>;
    return *map;
}

IntMapKey KeyOf(const wchar_t* w) { return reinterpret_cast<IntMapKey>(w); }

// The extra reference is taken while s still holds its own. When a temporary s then dies, the
// caller's reference is the one that remains.
stringStorage* Extract(const string& s) { return s.ExtractStringStorage(); }

} // namespace

extern "C" OMBRIX_API void RuntimeLockUnlockStrings(stringStorage* newValue, stringStorage* oldValue)
{
    if (newValue == oldValue) return;
    RuntimeLockString(newValue);
    RuntimeUnlockString(oldValue);
}

extern "C" OMBRIX_API stringStorage* RuntimeAddString(stringStorage* a, stringStorage* b)
{
    // Each temporary holds its argument only for the length of the call. If one side is empty, the
    // result is the other side's storage with one more reference, not a copy.
    return Extract(string(a) + string(b));
}

extern "C" OMBRIX_API const char* StringToCString(stringStorage* s)
{
    // The pointer leads into the storage and adds no reference, so it is valid only while the
    // caller keeps the string alive.
    return s ? reinterpret_cast<const char*>(StorageBytes(s)) : "";
}

extern "C" OMBRIX_API const unsigned char* StringToPString(stringStorage* s)
{
    return s ? s->buffer : kNullPString;
}

extern "C" OMBRIX_API uint32_t StringToOSType(stringStorage* s)
{
    const string roman = ConvertEncoding(string(s), kEncodingMacRoman);
    if (roman.Length() == 0) return 0x3F3F3F3F;
    // Shorter text is filled with zero bytes and longer text is cut to four: "AB" gives
    // 0x41420000.
    unsigned char bytes[4] = {0, 0, 0, 0};
    std::memcpy(bytes, roman.CString(), size_t(roman.Length() < 4 ? roman.Length() : 4));
    return uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
}

extern "C" OMBRIX_API CFStringRef StringToCFString(stringStorage* s) { return string(s).CFString(); }

extern "C" OMBRIX_API wchar_t* StringToWString(stringStorage* s)
{
    const string utf16 = string(s).GetUTF16String();
    // Lengths count bytes, so an odd last byte is dropped. Each unit gets its own wide character,
    // so a surrogate pair stays as two elements; StringFromWString turns them back into the same
    // two units.
    const size_t n = size_t(utf16.Length()) / 2;
    auto* wide = new wchar_t[n + 1];
    const auto* units = reinterpret_cast<const unsigned char*>(utf16.CString());
    for (size_t i = 0; i < n; ++i) {
        uint16_t unit;
        std::memcpy(&unit, units + 2 * i, 2);
        wide[i] = wchar_t(unit);
    }
    wide[n] = 0;
    // The caller starts with one lock and must give it back through UnlockWString, which frees the
    // array.
    WStringRefMap().AddEntry(KeyOf(wide), 1);
    return wide;
}

extern "C" OMBRIX_API stringStorage* StringFromCString(const char* text)
{
    if (!text) return nullptr;
    return NewStringStorage(text, std::strlen(text), kEncodingASCII);
}

extern "C" OMBRIX_API stringStorage* StringFromPString(const unsigned char* text)
{
    if (!text) return nullptr;
    return NewStringStorage(text + 1, text[0], kEncodingASCII);
}

extern "C" OMBRIX_API stringStorage* StringFromOSType(uint32_t code)
{
    // The highest byte comes first, as StringToOSType reads it: 0x41424344 gives "ABCD". The
    // result has four bytes even when some are zero.
    const unsigned char bytes[4] = {uint8_t(code >> 24), uint8_t(code >> 16), uint8_t(code >> 8), uint8_t(code)};
    return NewStringStorage(bytes, 4, kEncodingMacRoman);
}

extern "C" OMBRIX_API stringStorage* StringFromCFString(CFStringRef text)
{
    if (!text) return nullptr;
    string s;
    // The value -1 selects UTF-8, so the result carries that label. The CFString itself is only
    // read; its reference stays with the caller.
    s.ConstructFromCFString(text, uint32_t(-1));
    return Extract(s);
}

extern "C" OMBRIX_API stringStorage* StringFromWString(const wchar_t* w)
{
    if (!w) return nullptr;
    long count = 0;
    while (w[count] != 0) ++count;
    string s;
    s.ConstructFromWString(w, count);
    return Extract(s);
}

extern "C" OMBRIX_API void LockCFString(CFStringRef text)
{
    if (text) cf::CFRetain(text);
}

extern "C" OMBRIX_API void UnlockCFString(CFStringRef text)
{
    if (text) cf::CFRelease(text);
}

extern "C" OMBRIX_API void SwapCFStringLocks(CFStringRef newValue, CFStringRef oldValue)
{
    // Retaining before releasing keeps an object alive when both arguments are the same and its
    // last reference is the one being given up.
    LockCFString(newValue);
    UnlockCFString(oldValue);
}

extern "C" OMBRIX_API void LockWString(wchar_t* w)
{
    long count;
    // Only addresses registered by StringToWString are counted; other wide strings pass through
    // untouched. Storing the entry again replaces the old count.
    if (w && WStringRefMap().GetEntry(KeyOf(w), count)) WStringRefMap().AddEntry(KeyOf(w), count + 1);
}

extern "C" OMBRIX_API void UnlockWString(wchar_t* w)
{
    long count;
    if (!w || !WStringRefMap().GetEntry(KeyOf(w), count)) return;
    if (--count < 1) {
        // The entry must go together with the array: a later allocation may reuse the address and
        // would otherwise be taken for a counted string.
        WStringRefMap().RemoveEntry(KeyOf(w));
        delete[] w;
    } else {
        WStringRefMap().AddEntry(KeyOf(w), count);
    }
}

extern "C" OMBRIX_API void SwapWStringLocks(wchar_t* newValue, wchar_t* oldValue)
{
    // Locking comes first here too, so a string swapped with itself goes from 1 to 2 and back to 1
    // and is not freed.
    LockWString(newValue);
    UnlockWString(oldValue);
}

namespace {

// A field compiled code names: a nil structure is a NilObjectException, a
// negative offset or width an OutOfBoundsException. False after a raise.
bool CheckField(const void* structure, long offset, long width)
{
    if (!structure) {
        RaiseNilObjectException();
        return false;
    }
    if (offset < 0 || width < 0) {
        RaiseOutOfBoundsException();
        return false;
    }
    return true;
}

} // namespace

// The offset comes before the structure here, while the setters take the structure first. Only
// zeros at the end are trimmed: a field of 4 bytes holding "A", 0, "B", 0 gives three bytes with
// the inner zero kept. A field of zeros gives nil.
extern "C" OMBRIX_API stringStorage* RuntimeGetStructureString(long offset, const void* structure, long width)
{
    if (!CheckField(structure, offset, width)) return nullptr;
    const auto* field = static_cast<const unsigned char*>(structure) + offset;
    long n = width;
    while (n > 0 && field[n - 1] == 0) --n;
    return NewStringStorage(field, size_t(n), kEncodingUnknown);
}

extern "C" OMBRIX_API void RuntimeSetStructureString(void* structure, long offset, long width, stringStorage* s)
{
    // A width of 0 returns before the checks, so it raises nothing even for a nil structure.
    if (width == 0 || !CheckField(structure, offset, width)) return;
    auto* field = static_cast<unsigned char*>(structure) + offset;
    const long n = s ? long(s->length) : 0;
    if (width > n) {
        if (n) std::memcpy(field, StorageBytes(s), size_t(n));
        std::memset(field + n, 0, size_t(width - n));
    } else {
        // Text as long as the field or longer fills it with no closing zero: "ABCDEF" in a width
        // of 4 leaves "ABCD". The string cannot be nil here, since width is at least 1 and n is no
        // smaller.
        std::memcpy(field, StorageBytes(s), size_t(width));
    }
}

extern "C" OMBRIX_API void RuntimeSetStructureWString(void* structure, long offset, long width, stringStorage* s)
{
    if (width == 0 || !CheckField(structure, offset, width)) return;
    auto* field = static_cast<unsigned char*>(structure) + offset;
    const string utf16 = string(s).GetUTF16String();
    // Whole units only, and room for at least one zero unit at the end.
    long n = width > 2 ? width - 2 : 0;
    if (n > utf16.Length()) n = utf16.Length();
    // With a width of 5 and a long text, n goes from 3 to 2: one unit is written and the other
    // three bytes are cleared. A width of 2 or less holds no text, only zeros.
    n &= ~1L;
    if (n) std::memcpy(field, utf16.CString(), size_t(n));
    std::memset(field + n, 0, size_t(width - n));
}

extern "C" OMBRIX_API stringStorage* RuntimeGetStructureContents(const void* pointer, long size)
{
    // The size is tested first, so a nil pointer with nothing to read gives the empty string
    // without an exception. Unlike RuntimeGetStructureString, zeros at the end are kept.
    if (size <= 0) return nullptr;
    if (!pointer) {
        RaiseNilObjectException();
        return nullptr;
    }
    return NewStringStorage(pointer, size_t(size), kEncodingUnknown);
}
