// The platform font and text attributes of a FontStructure: the system
// fonts for their names, any other font by name, bold and italic as traits
// (slanted when the family has no italic face), and the size converted from
// the structure's text unit.
#pragma once

#include "core/util/FontStructure.h"
#include "platform/text/Font.h"

// The text units of FontStructure: 0 the default (points), 1 pixels,
// 2 points, 3 inches, 4 millimetres. On this 72-dpi screen a pixel is a point.
float ConvertPointsToTextUnit(float size, uint8_t unit);

const platform::text::Font& CocoaFontFromFontStruct(const FontStructure& font);

// The attributes text is drawn with: the font and the underline.
struct TextAttributes {
    const platform::text::Font* font;
    bool underline;
};
TextAttributes AttributesDictionaryFromFont(const FontStructure& font);
