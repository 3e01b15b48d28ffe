// Fonts between the portable FontStructure and the text stand-in's fonts
// ("NSFontOXXtra"): by name and size, by structure with a scale factor
// and the structure's text unit, and back. A font that cannot be found by
// any means is the system font at the system size.
#pragma once

#include "core/util/FontStructure.h"
#include "platform/text/Font.h"

// The family of that name (its traits plain), else "system" or
// "smallsystem", else the system font at its size.
const platform::text::Font& FontWithOXName(const string& name, float size);
// The font of a structure: its size by its unit and the scale (a scale of
// 0 takes the unit as 2), the system fonts by name, bold and italic as traits.
const platform::text::Font& FontWithOXFontStructure(const FontStructure& font, float scale = 1.0f);
// The name, the size truncated to whole points, bold and italic (2 and 1 in
// their bytes, the trait masks); underline and unit are left alone.
FontStructure* OXFontStructureOf(const platform::text::Font& font, FontStructure* out);
