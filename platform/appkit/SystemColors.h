// The colours the system answers for the text-highlight colour and the
// theme's text colours, in 16 bits per channel. Headless: a fixed light
// blue highlight and the usual greys, as a default appearance shows them.
#pragma once

#include <cstdint>

namespace platform::appkit {

struct RGBColor16 {
    uint16_t red;
    uint16_t green;
    uint16_t blue;
};

// The system's text-highlight colour.
RGBColor16 HighlightColor();

// The theme text colour of that index at a depth, on a colour device or not.
RGBColor16 ThemeTextColor(int32_t index, int16_t depth, bool colorDevice);

// The control colours the lists use: "alternateSelectedControlColor" (a
// selected row of the focused list), "secondarySelectedControlColor" (of an
// unfocused list), "alternateSelectedControlTextColor" (its text) and
// "controlTextColor"; black for any other name.
RGBColor16 NamedControlColor(const char* name);

// The theme text colour index of inactive (disabled) text.
constexpr int32_t kThemeTextColorDisabled = 36;

} // namespace platform::appkit
