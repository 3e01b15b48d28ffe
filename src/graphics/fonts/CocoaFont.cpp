/*
 * Converts between FontStructure and the font attributes of styled text, in both directions.
 * CocoaFontFromFontStruct brings the size into the view's coordinates, finds the system or named
 * font and then adds bold and italic. AttributesDictionaryFromFont stores that font beside the
 * structure's own fields, and FontFromAttributesDictionary prefers those fields, falling back on
 * the font where they are absent. A request therefore survives the round trip even where the font
 * found differs from it.
 */
#include "graphics/fonts/CocoaFont.h"

#include <string>

#include "graphics/fonts/FontLookup.h"
#include "platform/appkit/View.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowServer.h"
#include "platform/text/FontManager.h"

namespace text = platform::text;
namespace appkit = platform::appkit;
namespace quartz = platform::quartz;

namespace {

// A size in the window's base space as the view measures it.
float FromBase(const appkit::View* view, float size)
{
    if (!view || !view->window()) return size;
    return float(view->convertRectFromView(quartz::MakeRect(0, 0, size, size), nullptr).size.height);
}

// Dots per inch of the screen under the view's window, or of the main screen.
double ScreenDotsPerInch(const appkit::View* view)
{
    appkit::WindowServer& server = appkit::TheWindowServer();
    appkit::ServerScreen screen = server.Screens().front();
    if (view && view->window())
        screen = server.ScreenFor(
            quartz::Rect{view->window()->contentOriginOnScreen(), view->bounds().size});
    if (screen.heightMillimetres <= 0 || screen.frame.size.height <= 0) return 72.0;
    // 1080 units of height on 285.75 millimetres, which are 11.25 inches, give 96.
    return screen.frame.size.height / (screen.heightMillimetres / 25.4);
}

bool IsBlankOrSystem(const string& name)
{
    return name.Length() == 0 || IsSystemFontName(name);
}

} // namespace

// Takes a size in the given unit and answers in the view's coordinates. Unit 3 counts inches and
// unit 4 millimetres, so at 96 dots per inch in an unscaled view 0.5 of unit 3 and 12.7 of unit 4
// both make 48. Units without a case, 0 and 2 among them, pass through unchanged.
float ConvertPointsToTextUnit(const appkit::View* view, float size, uint8_t unit)
{
    switch (unit) {
    case 1: return FromBase(view, size);
    // The stand-in's windows have no user-space scale other than 1.
    case 3: return FromBase(view, float(double(size) * ScreenDotsPerInch(view)));
    case 4: return FromBase(view, float(double(size) * ScreenDotsPerInch(view) / 25.4));
    default: return size;
    }
}

const text::Font& CocoaFontFromFontStruct(const appkit::View* view, const FontStructure& font)
{
    const float size = ConvertPointsToTextUnit(view, font.size, font.textUnit);
    const text::Font* result;
    // Only the two system branches replace a size of 0 or less by a default; a named font is asked
    // for with the size as it is.
    if (IsBlankOrSystem(font.name))
        result = &text::SystemFontOfSize(size > 0 ? size : text::SystemFontSizeForControlSize(text::ControlSize::Regular));
    else if (IsSmallSystemFontName(font.name))
        result = &text::SystemFontOfSize(size > 0 ? size : text::SystemFontSizeForControlSize(text::ControlSize::Small));
    else
        result = &text::FontWithName(std::string(font.name.GetUTF8String().CString()), size);
    if (font.bold) result = &text::ConvertFontToHaveTrait(*result, text::kBoldFontMask);
    if (font.italic) {
        result = &text::ConvertFontToHaveTrait(*result, text::kItalicFontMask);
        // The converted font may lack the italic trait, so it is read back and ObliqueFont stands
        // in. Bold has no such substitute.
        if (!(text::TraitsOfFont(*result) & text::kItalicFontMask)) result = &text::ObliqueFont(*result);
    }
    return *result;
}

std::shared_ptr<appkit::AttributeDictionary> AttributesDictionaryFromFont(const appkit::View* view,
                                                                          const FontStructure& font)
{
    auto attributes = std::make_shared<appkit::AttributeDictionary>();
    if (font.underline) attributes->Set(appkit::NSUnderlineStyleAttributeName, int64_t(1));
    // The dictionary keeps a bare pointer, so the font has to outlive it.
    attributes->Set(appkit::NSFontAttributeName, &CocoaFontFromFontStruct(view, font));
    attributes->Set(OXFontUnitAttributeName, int64_t(font.textUnit));
    // The size goes in unconverted, next to its unit, because the font holds the converted one:
    // 0.5 of unit 3 can be a font of size 48.
    attributes->Set(OXFontSizeAttributeName, double(font.size));
    attributes->Set(OXFontNameAttributeName, std::string(font.name.GetUTF8String().CString()));
    attributes->Set(OXFontBoldAttributeName, font.bold != 0);
    attributes->Set(OXFontItalicAttributeName, font.italic != 0);
    return attributes;
}

FontStructure FontFromAttributesDictionary(const appkit::AttributeDictionary& attributes)
{
    FontStructure font;
    const text::Font* const* platformFont = attributes.GetAs<const text::Font*>(appkit::NSFontAttributeName);
    const text::Font* nsFont = platformFont ? *platformFont : nullptr;
    // A stored name wins even when it is blank, which keeps a request for the system font from
    // turning into the name of the font found.
    if (const std::string* name = attributes.GetAs<std::string>(OXFontNameAttributeName))
        font.name = string::FromBytes(name->data(), name->size(), kEncodingUTF8);
    else if (nsFont) {
        const std::string name = text::FontName(*nsFont);
        font.name = string::FromBytes(name.data(), name.size(), kEncodingUTF8);
    }
    double number = 0;
    if (attributes.GetNumber(OXFontSizeAttributeName, &number)) font.size = float(number);
    else if (nsFont) font.size = float(nsFont->Request().size);
    // ConvertPointsToTextUnit leaves unit 2 as it is, which suits a size taken from the font.
    font.textUnit = attributes.GetNumber(OXFontUnitAttributeName, &number) ? uint8_t(int64_t(number)) : 2;
    const unsigned traits = nsFont ? text::TraitsOfFont(*nsFont) : 0;
    font.bold = attributes.GetNumber(OXFontBoldAttributeName, &number) ? number != 0 : (traits & text::kBoldFontMask) != 0;
    font.italic =
        attributes.GetNumber(OXFontItalicAttributeName, &number) ? number != 0 : (traits & text::kItalicFontMask) != 0;
    // AttributesDictionaryFromFont writes this attribute only for underlined text, so its absence
    // means no underline.
    font.underline = attributes.GetNumber(appkit::NSUnderlineStyleAttributeName, &number) && number != 0;
    return font;
}

// Reads the platform attributes alone, not the OX ones; without a font the system font at size 0
// is used, so the pointer is never nil for a missing attribute.
TextAttributes DrawingAttributesOf(const appkit::AttributeDictionary& attributes)
{
    const text::Font* const* font = attributes.GetAs<const text::Font*>(appkit::NSFontAttributeName);
    double underline = 0;
    return {font ? *font : &text::SystemFontOfSize(0),
            attributes.GetNumber(appkit::NSUnderlineStyleAttributeName, &underline) && underline != 0};
}
