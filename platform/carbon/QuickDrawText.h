// The text settings of the current QuickDraw port ("TextFont", "TextSize",
// "TextFace"): legacy code sets them before measuring or drawing with the
// port. Drawing here goes through Quartz, so the settings are only kept.
#pragma once

#include <cstdint>

namespace platform::carbon {

struct PortTextSettings {
    int16_t font = 0;  // the font family number
    int16_t size = 0;  // points; 0 is the font's default size
    uint8_t face = 0;  // style bits: bold 1, italic 2, underline 4
};

void TextFont(int16_t font);
void TextSize(int16_t size);
void TextFace(uint8_t face);
PortTextSettings CurrentPortTextSettings();

} // namespace platform::carbon
