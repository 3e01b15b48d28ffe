#include "graphics/fonts/CocoaFont.h"

#include "graphics/fonts/FontLookup.h"
#include "platform/text/ThemeFonts.h"

namespace text = platform::text;

float ConvertPointsToTextUnit(float size, uint8_t unit)
{
    switch (unit) {
    case 3: return size * 72.0f;
    case 4: return float(double(size) * 2.8346);
    default: return size;  // default, pixels (one point each here) and points
    }
}

const text::Font& CocoaFontFromFontStruct(const FontStructure& font)
{
    float size = ConvertPointsToTextUnit(font.size, font.textUnit);
    text::FontRequest request;
    request.bold = font.bold != 0;
    request.italic = font.italic != 0;
    if (font.name.Length() == 0 || IsSystemFontName(font.name)) {
        text::ThemeFont system = text::GetThemeFont(int(text::ThemeFontKind::System));
        request.family = system.name;
        request.size = size > 0 ? size : system.size;
    } else if (IsSmallSystemFontName(font.name)) {
        text::ThemeFont system = text::GetThemeFont(int(text::ThemeFontKind::System));
        request.family = system.name;
        request.size = size > 0 ? size : text::GetThemeFont(int(text::ThemeFontKind::SmallSystem)).size;
    } else {
        request.family = font.name.GetUTF8String().CString();
        request.size = size > 0 ? size : 12.0;
    }
    return text::Font::Get(request);
}

TextAttributes AttributesDictionaryFromFont(const FontStructure& font)
{
    return {&CocoaFontFromFontStruct(font), font.underline != 0};
}
