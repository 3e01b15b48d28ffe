/*
 * Maps font names and FontStructures to fonts obtained from Font::Get, and a font back to a
 * FontStructure. FontWithOXName tries the installed families before the names "system" and
 * "smallsystem", while FontWithOXFontStructure tests those two names first. Both end at the system
 * font when nothing matches.
 */
#include "cocoa/panes/CocoaFonts.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/text/FontFamilies.h"
#include "platform/text/ThemeFonts.h"

namespace text = platform::text;

namespace {

std::string Lower(std::string s)
{
    // The cast matters: tolower is undefined for negative values, which the bytes of UTF-8 names
    // can be where char is signed.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A family the font list has, matched without regard to case.
bool FamilyExists(const std::string& name)
{
    const std::string wanted = Lower(name);
    const auto& families = text::FamilyNames();
    return std::any_of(families.begin(), families.end(), [&](const std::string& f) { return Lower(f) == wanted; });
}

double SystemFontSize() { return text::GetThemeFont(int(text::ThemeFontKind::System)).size; }
double SmallSystemFontSize() { return text::GetThemeFont(int(text::ThemeFontKind::SmallSystem)).size; }

const text::Font& SystemFontOfSize(double size, bool bold = false, bool italic = false)
{
    return text::Font::Get({text::GetThemeFont(int(text::ThemeFontKind::System)).name, size, bold, italic});
}

std::string NameOf(const string& name) { return std::string(name.GetUTF8String().CString()); }

} // namespace

const text::Font& FontWithOXName(const string& oxName, float size)
{
    const std::string name = NameOf(oxName);
    if (FamilyExists(name)) return text::Font::Get({name, size, false, false});
    const std::string lower = Lower(name);
    if (lower == "system") return SystemFontOfSize(size);
    if (lower == "smallsystem") return SystemFontOfSize(SmallSystemFontSize());
    return SystemFontOfSize(SystemFontSize());
}

const text::Font& FontWithOXFontStructure(const FontStructure& font, float scale)
{
    const std::string name = Lower(NameOf(font.name));
    // Unit 2 falls to the switch's default, so a scale of 0 keeps the size instead of multiplying
    // it to nothing. With scale 1, a size of 0.5 in unit 3 gives 36, and 10 in unit 4 gives
    // 28.346. A size of 0 takes the system size unscaled.
    const int unit = scale == 0.0f ? 2 : font.textUnit;
    float size = font.size;
    if (size == 0.0f) {
        size = float(SystemFontSize());
    } else {
        switch (unit) {
        case 1: size = size * scale; break;
        case 3: size = scale * (size * 72.0f); break;
        case 4: size = float(double(size) * 2.8346 * double(scale)); break;
        default: break;
        }
    }
    const bool bold = font.bold != 0, italic = font.italic != 0;
    if (name == "system") return SystemFontOfSize(size, bold, italic);
    if (name == "smallsystem") return SystemFontOfSize(SmallSystemFontSize(), bold, italic);
    if (FamilyExists(name)) return text::Font::Get({name, size, bold, italic});
    // An unknown family keeps a positive computed size but is requested without bold or italic.
    return SystemFontOfSize(size > 0 ? size : SystemFontSize());
}

FontStructure* OXFontStructureOf(const text::Font& font, FontStructure* out)
{
    if (!out) return out;
    const std::string& family = font.Request().family;
    out->name = string::FromBytes(family.data(), family.size(), kEncodingUTF8);
    // Clamping comes first because converting an out-of-range double to int16_t is undefined; 12.7
    // gives 12 and 40000 gives 32767.
    out->size = float(int16_t(std::clamp(font.Request().size, -32768.0, 32767.0)));
    out->bold = font.Request().bold ? 2 : 0;
    out->italic = font.Request().italic ? 1 : 0;
    return out;
}
