// The fonts of the appearance ("GetThemeFont"): the system font and the
// small system font, from a fixed table (DejaVu Sans at 13 and 11 points).
#pragma once

#include <string>

namespace platform::text {

enum class ThemeFontKind { System = 0, SmallSystem = 1 };

struct ThemeFont {
    std::string name;
    double size;
};

// The theme font of a kind; any kind but SmallSystem answers the system font.
ThemeFont GetThemeFont(int kind);

} // namespace platform::text
