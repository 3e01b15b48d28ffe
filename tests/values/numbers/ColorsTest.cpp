/*
 * Checks how colours are built from RGB, HSV and CMY components, and how the readers take a packed
 * colour apart again. A Color holds red, green and blue in 8 bits each, as 0xRRGGBB, while the HSV
 * and CMY components are fractions from 0 to 1. The last test compares the system highlight colour
 * with its packed form.
 */
#include <ombrix/colors.h>
#include <ombrix/globals.h>

#include <gtest/gtest.h>

#include <cmath>

#include "values/numbers/Colors.h"

namespace {

TEST(Colors, Builders)
{
    // Components out of range are clamped: 300, -5, 128 becomes 255, 0, 128. Fractions are scaled
    // by 255 and truncated, so 0.5 gives 127.5 and then 0x7F. A NaN component makes the whole
    // colour 0.
    struct Case {
        Color got, want;
    } cases[] = {
        {RuntimeRGB(300, -5, 128), 0xFF0080},  {RuntimeHSV(0, 1, 1), 0xFF0000},
        {RuntimeHSV(1, 1, 1), 0xFF0000},       {RuntimeHSV(1.0 / 3, 1, 1), 0x00FF00},
        {RuntimeHSV(0.5, 0, 0.5), 0x7F7F7F},   {RuntimeHSV(2.0 / 3, 1, 1), 0x0000FF},
        {RuntimeHSV(-0.25, 1, 1), 0xFF0000},   {RuntimeHSV(NAN, 1, 1), 0},
        {RuntimeHSV(0.5, 0, 7), 0xFFFFFF},     {RuntimeCMY(0, 0, 0), 0xFFFFFF},
        {RuntimeCMY(1, 1, 1), 0x000000},       {fRGB(2, -1, 0.5), 0xFF007F},
        {fRGB(NAN, 0, 0), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << std::hex << c.got;
    // 0.999 * 255 is 254.745, which shows truncation and not rounding.
    EXPECT_EQ(readColorRed(fRGB(0.999, 0, 0)), 254);
}

TEST(Colors, ComponentReaders)
{
    EXPECT_EQ(readColorRed(0x123456), 0x12);
    EXPECT_EQ(readColorGreen(0x123456), 0x34);
    EXPECT_EQ(readColorBlue(0x123456), 0x56);
    EXPECT_EQ(readColorHue(0xFF0000), 0.0);
    // Hue is a fraction of a full turn, with green at one third and blue at two thirds. Greys have
    // no hue and read as 0.
    EXPECT_DOUBLE_EQ(readColorHue(0x00FF00), 1.0 / 3);
    EXPECT_DOUBLE_EQ(readColorHue(0x0000FF), 2.0 / 3);
    EXPECT_DOUBLE_EQ(readColorHue(0xFF00FF), 5.0 / 6);
    EXPECT_EQ(readColorHue(0x808080), 0.0);
    EXPECT_EQ(readColorSaturation(0x808080), 0.0);
    EXPECT_DOUBLE_EQ(readColorValue(0x808080), 128 / 255.0);
    EXPECT_EQ(readColorCyan(0x00FFFF), 1.0);
    EXPECT_EQ(readColorMagenta(0xFFFFFF), 0.0);
    EXPECT_DOUBLE_EQ(readColorYellow(0xFFFF00), 1.0);
}

TEST(Colors, HSVRoundTripsPrimaryAndSecondaryColours)
{
    // The channels here are just 0 or 255. Other colours could lose a step to the truncation when
    // they are rebuilt.
    for (Color c : {0xFF0000u, 0xFFFF00u, 0x00FF00u, 0x00FFFFu, 0x0000FFu, 0xFF00FFu}) {
        double h, s, v;
        RGBtoHSV(readColorRed(c) / 255.0, readColorGreen(c) / 255.0, readColorBlue(c) / 255.0, &h, &s, &v);
        EXPECT_EQ(RuntimeHSV(h, s, v), c) << std::hex << c;
    }
}

// The highlight colour in the system's 16 bits per channel: the colour the
// HighlightColor global function packs to 8 bits.
TEST(Colors, SystemHighlightColorHasSixteenBitChannels)
{
    const RGBColor hilite = GetSystemHighlightColor();
    const Color packed = getHilightColor();
    // Multiplying by 257 repeats the byte, so 0xAB becomes 0xABAB and 0xFF becomes 0xFFFF, the
    // full 16-bit range.
    EXPECT_EQ(hilite.red, readColorRed(packed) * 257);
    EXPECT_EQ(hilite.green, readColorGreen(packed) * 257);
    EXPECT_EQ(hilite.blue, readColorBlue(packed) * 257);
    EXPECT_NE(packed, 0u) << "a colour of its own, not black";
}

} // namespace
