/*
 * Answers colour requests from fixed values, with black for whatever is not recognised.
 */
#include "platform/appkit/SystemColors.h"

#include <string_view>

namespace platform::appkit {
namespace {

constexpr RGBColor16 Color8(uint8_t r, uint8_t g, uint8_t b)
{
    // 257 is 0x101, so the byte is repeated: 0xB5 becomes 0xB5B5 and 0xFF the full 0xFFFF.
    return {static_cast<uint16_t>(r * 257), static_cast<uint16_t>(g * 257), static_cast<uint16_t>(b * 257)};
}

} // namespace

RGBColor16 HighlightColor() { return Color8(0xB5, 0xD5, 0xFF); }

RGBColor16 ThemeTextColor(int32_t index, int16_t depth, bool colorDevice)
{
    // At a depth of 1 there is no grey, so disabled text is black.
    if (index == kThemeTextColorDisabled) return colorDevice && depth > 1 ? Color8(0x7F, 0x7F, 0x7F) : Color8(0, 0, 0);
    return Color8(0, 0, 0);
}

RGBColor16 NamedControlColor(const char* name)
{
    // A string_view must not be built from null.
    const std::string_view n(name ? name : "");
    if (n == "alternateSelectedControlColor") return Color8(0x38, 0x75, 0xD7);
    if (n == "secondarySelectedControlColor") return Color8(0xD4, 0xD4, 0xD4);
    if (n == "alternateSelectedControlTextColor") return Color8(0xFF, 0xFF, 0xFF);
    return Color8(0, 0, 0);
}

} // namespace platform::appkit
