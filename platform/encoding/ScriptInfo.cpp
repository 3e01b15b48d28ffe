/*
 * Maps font names and script codes to text encoding numbers without asking the system: names go
 * through a fixed table, and codes are range-checked and used as they are. Whatever neither knows
 * becomes kTextEncodingUnknown.
 */
#include "platform/encoding/ScriptInfo.h"

#include <strings.h>

namespace platform::encoding {
namespace {

struct FontScript {
    const char* family;
    TextEncoding encoding;
};

// The font families the system knows, with the encoding of their script.
constexpr FontScript kFonts[] = {
    {"Geneva", 0x0},        {"Monaco", 0x0},          {"Helvetica", 0x0},       {"Times", 0x0},
    {"Courier", 0x0},       {"Chicago", 0x0},         {"New York", 0x0},        {"Palatino", 0x0},
    {"Lucida Grande", 0x0}, {"Arial", 0x0},           {"Times New Roman", 0x0}, {"Courier New", 0x0},
    {"Verdana", 0x0},       {"Georgia", 0x0},         {"DejaVu Sans", 0x0},     {"DejaVu Serif", 0x0},
    {"DejaVu Sans Mono", 0x0}, {"Liberation Sans", 0x0}, {"Liberation Serif", 0x0}, {"Liberation Mono", 0x0},
    {"Osaka", 0x1},         {"Symbol", 0x21},         {"Zapf Dingbats", 0x22},
};

} // namespace

TextEncoding UpgradeScriptInfoToTextEncoding(const char* fontName, size_t length)
{
    if (!fontName) return kTextEncodingUnknown;
    for (const FontScript& font : kFonts) {
        const size_t n = __builtin_strlen(font.family);
        // Equal lengths are required first, so "Times" cannot match the start of "Times New
        // Roman". Since the comparison reads at most n characters, fontName needs no terminating
        // zero.
        if (n == length && strncasecmp(font.family, fontName, n) == 0) return font.encoding;
    }
    return kTextEncodingUnknown;
}

// Negative codes are refused before the cast, which would turn them into large encoding numbers.
TextEncoding UpgradeScriptInfoToTextEncoding(int16_t script, int16_t, int16_t)
{
    // Script codes 0 to 32 are also the numbers of their Mac encodings.
    return script >= 0 && script <= 32 ? TextEncoding(script) : kTextEncodingUnknown;
}

TextEncoding GetApplicationTextEncoding() { return 0x0; }

} // namespace platform::encoding
