// Stand-in for CoreFoundation strings: an immutable, reference-counted
// sequence of UTF-16 units, made from bytes in a text encoding and read back
// as bytes in any encoding the converter knows.
#pragma once

#include <cstddef>
#include <cstdint>

// The same opaque type the public headers hand to compiled code.
typedef const struct OXCFString* CFStringRef;

namespace platform::corefoundation {

using CFIndex = long;
using CFStringEncoding = uint32_t;

struct CFRange {
    CFIndex location;
    CFIndex length;
};

constexpr CFStringEncoding kCFStringEncodingMacRoman = 0x0;
constexpr CFStringEncoding kCFStringEncodingUnicode = 0x100;  // UTF-16, host order
constexpr CFStringEncoding kCFStringEncodingASCII = 0x600;
constexpr CFStringEncoding kCFStringEncodingUTF8 = 0x08000100;

// A new string (one reference) of the bytes read in the encoding; bytes that
// are not valid there become U+FFFD. Nil when the encoding is unknown or
// bytes is nil while numBytes is not 0.
CFStringRef CFStringCreateWithBytes(const uint8_t* bytes, CFIndex numBytes, CFStringEncoding encoding,
                                    bool isExternalRepresentation);

// A new string (one reference) of numChars UTF-16 units.
CFStringRef CFStringCreateWithCharacters(const uint16_t* chars, CFIndex numChars);

// The number of UTF-16 units.
CFIndex CFStringGetLength(CFStringRef string);

// Copies the units of range into buffer.
void CFStringGetCharacters(CFStringRef string, CFRange range, uint16_t* buffer);

// Converts the units of range to the encoding. A character the encoding
// cannot hold becomes lossByte, or ends the conversion when lossByte is 0.
// Writes at most maxBufLen bytes (whole characters only) into buffer when it
// is not nil, stores the byte count in *usedBufLen and returns the number of
// units converted.
CFIndex CFStringGetBytes(CFStringRef string, CFRange range, CFStringEncoding encoding, uint8_t lossByte,
                         bool isExternalRepresentation, uint8_t* buffer, CFIndex maxBufLen, CFIndex* usedBufLen);

// Where a reference's UTF-16 units are, for an inspector that must not
// fault on a stale or foreign reference: the string's record is only read
// through copy (address, destination, byte count), which fails for memory
// that cannot be read; false then. The units themselves are not touched.
bool CFStringLocateUnits(CFStringRef string, bool (*copy)(const void* address, void* out, size_t n),
                         const uint16_t** units, CFIndex* count);

CFStringRef CFRetain(CFStringRef string);
void CFRelease(CFStringRef string);
CFIndex CFGetRetainCount(CFStringRef string);

} // namespace platform::corefoundation
