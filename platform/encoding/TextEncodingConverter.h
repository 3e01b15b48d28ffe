// Stand-in for the system's text encoding converter, over ICU converters.
//
// A converter is made for one pair of encoding values and converts a stream
// of bytes from the first to the second in pieces: each TECConvertText call
// takes what fits into the output buffer and keeps an incomplete character
// at the end of its input for the next call; TECFlushText writes what is
// still pending. Bytes that are not valid in the source become U+FFFD;
// characters the target cannot hold become its "?" (U+FFFD for Unicode
// targets). Unicode with format 0 (16-bit) and 3 (32-bit) is in host order,
// little-endian here.
#pragma once

#include <cstddef>
#include <cstdint>

struct UConverter;

namespace platform::encoding {

using TextEncoding = uint32_t;
using OSStatus = int32_t;

constexpr OSStatus noErr = 0;
constexpr OSStatus kTextUnsupportedEncodingErr = -8738;  // no converter for the pair
constexpr OSStatus kTECOutputBufferFullStatus = -8785;   // more output is pending
constexpr OSStatus kTECNoConversionPathErr = -8749;      // the stream is broken
constexpr OSStatus paramErr = -50;

struct TECObject;
using TECObjectRef = TECObject*;

constexpr TextEncoding CreateTextEncoding(uint32_t base, uint32_t variant, uint32_t format)
{
    return (base & 0xFFFF) | ((variant & 0x3FF) << 16) | ((format & 0x3F) << 26);
}
constexpr uint32_t GetTextEncodingBase(TextEncoding e) { return e & 0xFFFF; }
constexpr uint32_t GetTextEncodingVariant(TextEncoding e) { return (e >> 16) & 0x3FF; }
constexpr uint32_t GetTextEncodingFormat(TextEncoding e) { return (e >> 26) & 0x3F; }

// The ICU converter name that stands for an encoding value, or nil when the
// converter knows no such encoding.
const char* ConverterNameOfEncoding(TextEncoding encoding);
// An ICU converter of that name, for the caller to close (ucnv_close); nil
// when there is none. Input not valid in the encoding becomes U+FFFD.
UConverter* OpenConverter(TextEncoding encoding);

// Makes a converter for the pair; kTextUnsupportedEncodingErr (and a nil
// converter) when either side is unknown to it.
OSStatus TECCreateConverter(TECObjectRef* converter, TextEncoding from, TextEncoding to);
OSStatus TECDisposeConverter(TECObjectRef converter);

// Converts from input into output: *inputUsed bytes taken, *outputMade bytes
// written. kTECOutputBufferFullStatus when the output filled up first.
OSStatus TECConvertText(TECObjectRef converter, const uint8_t* input, size_t inputLength, size_t* inputUsed,
                        uint8_t* output, size_t outputLength, size_t* outputMade);

// Writes out what the converter still holds (an incomplete last character
// becomes a substitute; a stateful target returns to its initial state).
// kTECOutputBufferFullStatus when more remains: call it again.
OSStatus TECFlushText(TECObjectRef converter, uint8_t* output, size_t outputLength, size_t* outputMade);

// Forgets what the converter holds, so the next text starts fresh.
OSStatus TECClearConverterContextInfo(TECObjectRef converter);

// The encoding of an internet (IANA or MIME) name or alias, compared without
// letter case; kTextUnsupportedEncodingErr when the converter knows none.
// A name several encodings share gives the standard one before a Mac one.
OSStatus TECGetTextEncodingFromInternetName(TextEncoding* encoding, const char* name);

// The internet name of an encoding as a zero-terminated text in name (which
// holds capacity bytes); kTextUnsupportedEncodingErr when it has none.
OSStatus TECGetTextEncodingInternetName(TextEncoding encoding, char* name, size_t capacity);

} // namespace platform::encoding
