#include "textedit/masks/MaskText.h"

#include "text/UTF8.h"

namespace textedit {

std::u32string DecodeMaskText(std::string_view utf8)
{
    std::u32string out;
    out.reserve(utf8.size());
    const char* p = utf8.data();
    const char* end = p + utf8.size();
    while (p < end) {
        uint32_t cp;
        int n;
        if (static_cast<unsigned char>(*p) < 0x80) {
            out.push_back(char32_t(static_cast<unsigned char>(*p++)));
        } else if (UTF8DecodeStrict(p, end, &cp, &n)) {
            out.push_back(char32_t(cp));
            p += n;
        } else {
            out.push_back(U'\uFFFD');
            ++p;
        }
    }
    return out;
}

void AppendMaskText(std::string& out, std::u32string_view chars)
{
    out.reserve(out.size() + chars.size());
    char buffer[5];
    for (char32_t c : chars) {
        if (c < 0x80) {
            out.push_back(char(c));
            continue;
        }
        const int n = UTF8Encode(uint32_t(c), buffer);
        out.append(buffer, size_t(n));
    }
}

} // namespace textedit
