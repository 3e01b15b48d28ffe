// The QuickDraw value types that the drawing layer and the panes share.
#pragma once

#include <cstdint>

// A colour of three 16-bit channels; an 8-bit channel widens to its value
// times 257 and narrows by integer division by 257.
struct RGBColor {
    uint16_t red;
    uint16_t green;
    uint16_t blue;

    bool operator==(const RGBColor&) const = default;
};

// An 8 by 8 pen pattern, one byte per row, the most significant bit leftmost.
struct Pattern {
    uint8_t pat[8];

    bool operator==(const Pattern&) const = default;
};

// The colour as 0x00RRGGBB from the high byte of each channel.
inline uint32_t PackedColor(const RGBColor& c)
{
    return uint32_t(c.red >> 8) << 16 | uint32_t(c.green >> 8) << 8 | uint32_t(c.blue >> 8);
}

// A packed 0x00RRGGBB colour widened to 16 bits per channel.
inline RGBColor WideColor(uint32_t rgb)
{
    return {uint16_t(((rgb >> 16) & 0xFF) * 257), uint16_t(((rgb >> 8) & 0xFF) * 257), uint16_t((rgb & 0xFF) * 257)};
}
