// Stand-in for CoreFoundation URLs: an immutable, reference-counted URL
// text. A text makes a URL only when every character is legal in a URL
// (letters, digits, "-._~:/?#[]@!$&'()*+,;=" and %XX escapes); other
// characters must be escaped first.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/corefoundation/CFString.h"

typedef const struct OXCFURL* CFURLRef;

namespace platform::corefoundation {

enum CFURLPathStyle { kCFURLPOSIXPathStyle = 0 };

// A new URL (one reference) of the bytes in the encoding; nil when they are
// not a legal URL text. A base URL is not supported and must be nil.
CFURLRef CFURLCreateWithBytes(const uint8_t* bytes, CFIndex length, CFStringEncoding encoding, CFURLRef baseURL);
CFURLRef CFURLCreateWithString(CFStringRef string, CFURLRef baseURL);
// A "file://" URL of an absolute path, escaped, with a final "/" for a directory.
CFURLRef CFURLCreateWithFileSystemPath(const std::string& path, CFURLPathStyle style, bool isDirectory);
// The string with every character that is not legal in a URL percent-escaped
// in the encoding's bytes (UTF-8 when it is kCFStringEncodingUTF8); nil on failure.
CFStringRef CFURLCreateStringByAddingPercentEscapes(CFStringRef string, CFStringEncoding encoding);
// The URL's text as bytes of the encoding; with escapeWhitespace, blanks
// are escaped. Nothing for a nil URL.
std::optional<std::vector<uint8_t>> CFURLCreateData(CFURLRef url, CFStringEncoding encoding, bool escapeWhitespace);
// The URL's text.
std::string CFURLGetText(CFURLRef url);
// The unescaped path of a "file://" URL; nothing for other URLs.
std::optional<std::string> CFURLGetFileSystemPath(CFURLRef url);

CFURLRef CFRetain(CFURLRef url);
void CFRelease(CFURLRef url);

} // namespace platform::corefoundation
