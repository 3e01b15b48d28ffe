// The character form the mask check walks: UTF-8 read into code points, with
// one U+FFFD for every byte that does not start a well-formed sequence, and
// written back.
#pragma once

#include <string>
#include <string_view>

namespace textedit {

std::u32string DecodeMaskText(std::string_view utf8);
void AppendMaskText(std::string& out, std::u32string_view chars);
inline std::string EncodeMaskText(std::u32string_view chars)
{
    std::string out;
    AppendMaskText(out, chars);
    return out;
}

} // namespace textedit
