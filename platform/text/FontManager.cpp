/*
 * Turns requests for a name, size or trait into a FontRequest and lets Font::Get() answer it. The
 * converting functions copy the request of an existing font, change one part and ask again, so no
 * font is altered in place. System fonts take their name and default size from GetThemeFont().
 */
#include "platform/text/FontManager.h"

#include "platform/text/ThemeFonts.h"

namespace platform::text {

double SystemFontSizeForControlSize(ControlSize size)
{
    return GetThemeFont(int(size == ControlSize::Small ? ThemeFontKind::SmallSystem : ThemeFontKind::System)).size;
}

const Font& SystemFontOfSize(double size)
{
    const ThemeFont system = GetThemeFont(int(ThemeFontKind::System));
    return Font::Get({system.name, size > 0 ? size : system.size, false, false});
}

const Font& FontWithName(const std::string& name, double size)
{
    return Font::Get({name, size > 0 ? size : 12.0, false, false});
}

const Font& FontWithDescriptorSize(const Font& font, double size)
{
    // A size of 0 or less keeps the font's present size, here and not the 12 points of
    // FontWithName().
    FontRequest request = font.Request();
    request.size = size > 0 ? size : request.size;
    return Font::Get(request);
}

unsigned TraitsOfFont(const Font& font)
{
    unsigned traits = 0;
    if (font.Request().bold) traits |= kBoldFontMask;
    if (font.Request().italic && !font.SyntheticOblique()) traits |= kItalicFontMask;
    return traits;
}

// Traits are only added: a mask of 0, or a trait already asked for, returns the same font object.
// Italic asked of a family without an italic face gives a sheared font, for which TraitsOfFont()
// still reports no italic.
const Font& ConvertFontToHaveTrait(const Font& font, unsigned traitMask)
{
    FontRequest request = font.Request();
    if (traitMask & kBoldFontMask) request.bold = true;
    if (traitMask & kItalicFontMask) request.italic = true;
    return request == font.Request() ? font : Font::Get(request);
}

const Font& ObliqueFont(const Font& font)
{
    // The font draws itself slanted when italic is asked of a family
    // without an italic face: that is the sheared text transform.
    FontRequest request = font.Request();
    request.italic = true;
    return request == font.Request() ? font : Font::Get(request);
}

std::string FontName(const Font& font) { return font.FaceFamily().empty() ? font.Request().family : font.FaceFamily(); }

} // namespace platform::text
