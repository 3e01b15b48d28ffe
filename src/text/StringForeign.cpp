// string to and from foreign text forms: CoreFoundation strings, UTF-16 units,
// wide characters, HFS names, and the UTF-8 and UTF-16 forms of any string.
#include <cstring>

#include "core/util/Assert.h"
#include "platform/corefoundation/CFString.h"
#include "text/String.h"
#include "text/TextEncoding.h"
#include "text/UTF8.h"

namespace cf = platform::corefoundation;

namespace {

// The CoreFoundation encoding that stands for "-1, the default".
constexpr uint32_t kDefaultEncoding = uint32_t(-1);

// Writes the UTF-16 units of a code point (a surrogate pair above U+FFFF,
// U+FFFD for values beyond U+10FFFF); returns the unit count.
int AppendUTF16(uint32_t cp, uint16_t* out)
{
    if (cp > 0x10FFFF) cp = 0xFFFD;
    if (cp < 0x10000) {
        out[0] = uint16_t(cp);
        return 1;
    }
    cp -= 0x10000;
    out[0] = uint16_t(0xD800 | (cp >> 10));
    out[1] = uint16_t(0xDC00 | (cp & 0x3FF));
    return 2;
}

} // namespace

void string::ConstructFromCFString(CFStringRef text, uint32_t encoding)
{
    Release();
    if (!text) return;
    if (encoding == kDefaultEncoding) encoding = kEncodingUTF8;
    const cf::CFRange range{0, cf::CFStringGetLength(text)};
    cf::CFIndex byteCount = 0;
    cf::CFStringGetBytes(text, range, encoding, 0xA5, false, nullptr, 0, &byteCount);
    if (byteCount <= 0) return;
    if (!AllocateBuffer(size_t(byteCount))) return;
    cf::CFIndex written = 0;
    cf::CFStringGetBytes(text, range, encoding, 0xA5, false, StorageBytes(mStorage), byteCount, &written);
    if (written < byteCount) std::memset(StorageBytes(mStorage) + written, 0, size_t(byteCount - written));
    mStorage->encoding = encoding;
}

void string::ConstructFromUTF16String(const uint16_t* units, long count)
{
    Release();
    if (count < 1) return;
    mStorage = NewStringStorage(units, size_t(count) * 2, kEncodingUTF16);
}

void string::ConstructFromWString(const wchar_t* chars, long count)
{
    Release();
    if (count < 1 || !chars) return;
    // Wide characters are whole code points: those above U+FFFF take two units.
    long units = 0;
    for (long i = 0; i < count; ++i) units += uint32_t(chars[i]) >= 0x10000 && uint32_t(chars[i]) <= 0x10FFFF ? 2 : 1;
    if (!AllocateBuffer(size_t(units) * 2) || !mStorage) return;
    auto* out = reinterpret_cast<uint16_t*>(StorageBytes(mStorage));
    for (long i = 0; i < count; ++i) out += AppendUTF16(uint32_t(chars[i]), out);
    mStorage->encoding = kEncodingUTF16;
}

void string::ConstructFromHFSUniStr255(const uint16_t* name, uint32_t encoding)
{
    (void)encoding;
    Release();
    if (!OX_CHECK_TEXT(name != nullptr, "unistr")) return;
    const long count = name[0] > 255 ? 255 : name[0];
    CFStringRef text = cf::CFStringCreateWithCharacters(name + 1, count);
    ConstructFromCFString(text, kEncodingUTF8);
    cf::CFRelease(text);
}

string string::GetUTF8String() const
{
    if (!mStorage || mStorage->encoding == kEncodingUTF8) return *this;
    return ConvertEncoding(*this, kEncodingUTF8);
}

string string::GetUTF16String() const
{
    if (!mStorage || mStorage->encoding == kEncodingUTF16) return *this;
    if (mStorage->encoding != kEncodingUnknown) return ConvertEncoding(*this, kEncodingUTF16);
    // Unlabelled bytes are read in the system encoding for the span of the conversion.
    mStorage->encoding = GetSystemEncoding();
    string result = ConvertEncoding(*this, kEncodingUTF16);
    if (result.mStorage == mStorage) result = FromBytes(StorageBytes(mStorage), mStorage->length, kEncodingUTF16);
    mStorage->encoding = kEncodingUnknown;
    return result;
}

CFStringRef string::CFString(uint32_t encoding) const
{
    if (encoding == kDefaultEncoding) {
        encoding = Encoding();
        if (!mStorage || encoding == kEncodingUnknown) encoding = GetSystemEncoding();
    }
    return cf::CFStringCreateWithBytes(mStorage ? StorageBytes(mStorage) : nullptr, Length(), encoding, false);
}

string UnicodeChar(uint32_t codePoint, uint32_t encoding)
{
    if (encoding == kEncodingUTF16) {
        uint16_t units[2];
        const int n = AppendUTF16(codePoint, units);
        return string::FromBytes(units, size_t(n) * 2, kEncodingUTF16);
    }
    char bytes[5];
    const int n = UTF8Encode(codePoint, bytes);
    string utf8 = string::FromBytes(bytes, size_t(n), kEncodingUTF8);
    if (encoding == kEncodingUTF8) return utf8;
    return ConvertEncoding(utf8, encoding);
}
