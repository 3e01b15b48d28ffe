#include "platform/corefoundation/CFString.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/encoding/TextEncodingConverter.h"

struct OXCFString {
    mutable platform::corefoundation::CFIndex retainCount = 1;
    std::u16string units;
};

namespace platform::corefoundation {
namespace {

using platform::encoding::OpenConverter;

// Writes the loss byte for a character the target cannot hold; with a loss
// byte of 0 the error stands and the conversion stops there.
void FromUnicodeLossByte(const void* context, UConverterFromUnicodeArgs* args, const UChar*, int32_t, UChar32,
                         UConverterCallbackReason reason, UErrorCode* status)
{
    if (reason > UCNV_IRREGULAR) return;
    const auto lossByte = static_cast<char>(*static_cast<const uint8_t*>(context));
    if (lossByte == 0) return;
    *status = U_ZERO_ERROR;
    ucnv_cbFromUWriteBytes(args, &lossByte, 1, 0, status);
}

} // namespace

CFStringRef CFStringCreateWithBytes(const uint8_t* bytes, CFIndex numBytes, CFStringEncoding encoding,
                                    bool isExternalRepresentation)
{
    (void)isExternalRepresentation;
    if (numBytes < 0 || (!bytes && numBytes)) return nullptr;
    UConverter* converter = OpenConverter(encoding);
    if (!converter) return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    auto* result = new OXCFString;
    // Every byte gives at most two units (a surrogate pair takes four bytes).
    result->units.resize(size_t(numBytes) * 2 + 2);
    UChar* target = reinterpret_cast<UChar*>(result->units.data());
    UChar* targetStart = target;
    const char* source = reinterpret_cast<const char*>(bytes ? bytes : reinterpret_cast<const uint8_t*>(""));
    ucnv_toUnicode(converter, &target, targetStart + result->units.size(), &source, source + numBytes, nullptr,
                   true, &status);
    ucnv_close(converter);
    if (U_FAILURE(status)) {
        delete result;
        return nullptr;
    }
    result->units.resize(size_t(target - targetStart));
    return result;
}

CFStringRef CFStringCreateWithCharacters(const uint16_t* chars, CFIndex numChars)
{
    auto* result = new OXCFString;
    if (chars && numChars > 0) result->units.assign(reinterpret_cast<const char16_t*>(chars), size_t(numChars));
    return result;
}

CFIndex CFStringGetLength(CFStringRef string) { return string ? CFIndex(string->units.size()) : 0; }

bool CFStringLocateUnits(CFStringRef string, bool (*copy)(const void* address, void* out, size_t n),
                         const uint16_t** units, CFIndex* count)
{
    // The record is only looked at in a copy: the reference itself may
    // point anywhere. The accessors read the copy's words, which still hold
    // the original's buffer address and length.
    alignas(OXCFString) unsigned char image[sizeof(OXCFString)];
    if (!string || !copy || !copy(string, image, sizeof image)) return false;
    const auto* record = reinterpret_cast<const OXCFString*>(image);
    *units = reinterpret_cast<const uint16_t*>(record->units.data());
    *count = CFIndex(record->units.size());
    return true;
}

void CFStringGetCharacters(CFStringRef string, CFRange range, uint16_t* buffer)
{
    if (!string || !buffer || range.location < 0 || range.length <= 0) return;
    const size_t size = string->units.size();
    const size_t start = std::min(size, size_t(range.location));
    const size_t count = std::min(size - start, size_t(range.length));
    std::memcpy(buffer, string->units.data() + start, count * sizeof(uint16_t));
}

CFIndex CFStringGetBytes(CFStringRef string, CFRange range, CFStringEncoding encoding, uint8_t lossByte,
                         bool isExternalRepresentation, uint8_t* buffer, CFIndex maxBufLen, CFIndex* usedBufLen)
{
    (void)isExternalRepresentation;
    if (usedBufLen) *usedBufLen = 0;
    if (!string || range.location < 0 || range.length <= 0) return 0;
    const size_t size = string->units.size();
    const size_t start = std::min(size, size_t(range.location));
    const size_t count = std::min(size - start, size_t(range.length));
    if (count == 0) return 0;
    UConverter* converter = OpenConverter(encoding);
    if (!converter) return 0;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setFromUCallBack(converter, FromUnicodeLossByte, &lossByte, nullptr, nullptr, &status);

    // Convert everything with the source index of every output byte, then
    // keep the whole characters that fit.
    const size_t capacity = count * size_t(ucnv_getMaxCharSize(converter)) + 16;
    std::vector<char> bytes(capacity);
    std::vector<int32_t> offsets(capacity);
    char* target = bytes.data();
    const UChar* source = reinterpret_cast<const UChar*>(string->units.data() + start);
    const UChar* sourceStart = source;
    ucnv_fromUnicode(converter, &target, bytes.data() + capacity, &source, sourceStart + count, offsets.data(),
                     true, &status);
    size_t made = size_t(target - bytes.data());
    // Bytes that belong to no one character (a stateful target's closing
    // escape) count with the character before them.
    for (size_t k = 0; k < made; ++k)
        if (offsets[k] < 0) offsets[k] = k ? offsets[k - 1] : 0;
    size_t converted = count;
    if (U_FAILURE(status)) {
        // Stopped at a character without a loss byte: it and what follows are not converted.
        char16_t invalid[32];
        int8_t invalidLength = sizeof invalid / sizeof invalid[0];
        UErrorCode ignored = U_ZERO_ERROR;
        ucnv_getInvalidUChars(converter, reinterpret_cast<UChar*>(invalid), &invalidLength, &ignored);
        converted = size_t(source - sourceStart) - size_t(std::max<int8_t>(invalidLength, 0));
        while (made > 0 && size_t(offsets[made - 1]) >= converted) --made;
    }
    ucnv_close(converter);

    if (buffer) {
        size_t fit = std::min(made, size_t(std::max<CFIndex>(maxBufLen, 0)));
        // Back up to the start of a character when the last one does not fit whole.
        if (fit < made) {
            while (fit > 0 && offsets[fit] == offsets[fit - 1]) --fit;
            converted = fit < made ? size_t(offsets[fit]) : converted;
        }
        std::memcpy(buffer, bytes.data(), fit);
        made = fit;
    }
    if (usedBufLen) *usedBufLen = CFIndex(made);
    return CFIndex(converted);
}

CFStringRef CFRetain(CFStringRef string)
{
    if (string) ++string->retainCount;
    return string;
}

void CFRelease(CFStringRef string)
{
    if (string && --string->retainCount == 0) delete string;
}

CFIndex CFGetRetainCount(CFStringRef string) { return string ? string->retainCount : 0; }

} // namespace platform::corefoundation
