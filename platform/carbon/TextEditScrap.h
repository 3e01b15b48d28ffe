// What TextEdit exchanges with the scrap besides its private scrap: the
// scrap's text as TextEdit takes it. The scrap holds 'TEXT' (Mac Roman)
// from the applications of the platform and only 'utxt' (UTF-16
// big-endian) from the other clients of the X clipboard; TextEdit reads
// either, as the platform's scrap translated one into the other, and
// TEToScrap writes both.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::carbon {

// The scrap's 'TEXT', else its 'utxt' in Mac Roman ("?" for what Mac Roman
// lacks); nullopt when it holds neither.
std::optional<std::string> TEGetScrapText();
// Mac Roman to UTF-16 big-endian and back.
std::string MacRomanToUtf16BE(std::string_view roman);
std::string Utf16BEToMacRoman(std::string_view units);

} // namespace platform::carbon
