// Conversions between the UTF-8 of strings and the UTF-16 of the text
// system. Malformed UTF-8 and lone surrogates become U+FFFD, so every
// answer is well formed.
#pragma once

#include <string>
#include <string_view>

namespace platform::appkit {

std::u16string Utf16FromUtf8(std::string_view utf8);
std::string Utf8FromUtf16(std::u16string_view utf16);
// UTF-16 units to and from big-endian bytes (the 'utxt' flavour); an odd last byte is dropped.
std::string Utf16BigEndianBytes(std::u16string_view utf16);
std::u16string Utf16FromBigEndianBytes(std::string_view bytes);

} // namespace platform::appkit
