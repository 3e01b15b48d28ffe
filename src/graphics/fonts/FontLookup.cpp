/*
 * Resolves a font name to a QuickDraw family number and a nominal size to a usable one, then sets
 * both, with the style, in the QuickDraw text state. EstablishFont drives this with the
 * structure's own name and size. Both lookups recognise the small system names through the same
 * helper, so number and size then come from the same theme font.
 */
#include "graphics/fonts/FontLookup.h"

#include <ombrix/graphics.h>

#include "core/util/FontStructure.h"
#include "core/util/StringMap.h"
#include "platform/carbon/QuickDrawText.h"
#include "platform/text/FontFamilies.h"
#include "platform/text/ThemeFonts.h"

namespace text = platform::text;

namespace {

StringMap<int16_t>& FontIDCache()
{
    static StringMap<int16_t> cache(256);
    return cache;
}

bool IsOneOf(const string& name, std::initializer_list<const char*> names)
{
    for (const char* candidate : names)
        if (name == candidate) return true;
    return false;
}

int16_t ThemeFontNumber(int kind) { return text::GetFNum(text::GetThemeFont(kind).name); }

} // namespace

bool IsSystemFontName(const string& name) { return IsOneOf(name, {"System", "System.UTF8", "System.UTF16"}); }

bool IsSmallSystemFontName(const string& name)
{
    return IsOneOf(name, {"SmallSystem", "SmallSystem.UTF8", "SmallSystem.UTF16"});
}

int16_t LookupFontID(const string& requested)
{
    StringMap<int16_t>& cache = FontIDCache();
    int16_t number = 0;
    if (cache.GetEntry(requested, number)) return number;

    string name = requested;
    if (IsSystemFontName(name)) {
        number = ThemeFontNumber(int(text::ThemeFontKind::System));
    } else if (IsSmallSystemFontName(name)) {
        number = ThemeFontNumber(int(text::ThemeFontKind::SmallSystem));
    } else if (name == "System.SystemFont") {
        number = 0;
    } else if (name == "System.ApplicationFont") {
        number = 1;
    } else {
        uint32_t encoding = name.Encoding();
        // The mask drops the top six bits of the encoding, so values that differ from UTF-16 in
        // those bits alone still count as UTF-16.
        bool unicode = encoding == kEncodingUTF8 || (encoding & 0x03FFFFFF) == kEncodingUTF16;
        if (unicode) {
            // The installed name that equals this one, walked from the last.
            int32_t count = getFontCount();
            // Of several equal names the one with the highest index wins, and its installed
            // spelling goes on to GetFNum. Asking for the count also settles the font list as
            // whole if it was not yet taken; buildFontList then returns without filtering.
            for (int32_t i = count - 1; i >= 0; --i) {
                string installed = string::Adopt(getFontName(i));
                if (installed.Compare(name) == 0) {
                    name = installed;
                    break;
                }
            }
        }
        number = text::GetFNum(name.GetUTF8String().CString());
    }
    cache.AddEntry(name, number);
    return number;
}

float LookupFontSizeByName(const string& name, float size)
{
    if (size > 0) return size;
    int kind = int(IsSmallSystemFontName(name) ? text::ThemeFontKind::SmallSystem : text::ThemeFontKind::System);
    return float(text::GetThemeFont(kind).size);
}

void FontStructure::EstablishFont() const
{
    platform::carbon::TextFont(LookupFontID(name));
    // The cast cuts off a fraction: 12.75 is set as 12.
    platform::carbon::TextSize(int16_t(LookupFontSizeByName(name, size)));
    platform::carbon::TextFace(getMacStyle());
}
