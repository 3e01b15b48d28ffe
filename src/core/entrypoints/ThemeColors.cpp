// The colours of the appearance, packed 0x00RRGGBB: the theme's (through the
// controls) and the system's disabled-text and highlight colours.
#include <ombrix/globals.h>

#include "core/entrypoints/NeighbourServices.h"
#include "platform/appkit/SystemColors.h"

namespace {

// Divides by 257 because 255 * 257 is 65535, so the full 16-bit range lands exactly on 0 to 255
// and a result cannot spill into the neighbouring byte. White (65535 three times) packs to
// 0x00FFFFFF; a component of 32768 gives 127.
uint32_t Packed(platform::appkit::RGBColor16 color)
{
    return (uint32_t(color.red / 257) << 16) | (uint32_t(color.green / 257) << 8) | uint32_t(color.blue / 257);
}

uint32_t ThemeColor(int32_t index)
{
    // The service pointer may be unset; the colour is then 0, which reads as black.
    auto themeColor = GetNeighbourServices().themeColor;
    return themeColor ? themeColor(index) : 0;
}

} // namespace

// The numbers 0 to 6 are an agreement with the themeColor service, so renumbering here means
// renumbering there too.
extern "C" OMBRIX_API uint32_t getFrameColor(void) { return ThemeColor(0); }
extern "C" OMBRIX_API uint32_t getFillColor(void) { return ThemeColor(1); }
extern "C" OMBRIX_API uint32_t getTextColor(void) { return ThemeColor(2); }
extern "C" OMBRIX_API uint32_t getLightTingeColor(void) { return ThemeColor(3); }
extern "C" OMBRIX_API uint32_t getDarkTingeColor(void) { return ThemeColor(4); }
extern "C" OMBRIX_API uint32_t getLightBevelColor(void) { return ThemeColor(5); }
extern "C" OMBRIX_API uint32_t getDarkBevelColor(void) { return ThemeColor(6); }

extern "C" OMBRIX_API uint32_t GetDisabledTextColor(void)
{
    return Packed(platform::appkit::ThemeTextColor(platform::appkit::kThemeTextColorDisabled, 32, true));
}

extern "C" OMBRIX_API uint32_t getHilightColor(void) { return Packed(platform::appkit::HighlightColor()); }
