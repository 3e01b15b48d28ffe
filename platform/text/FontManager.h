// The font manager and the font constructors of the text stand-in
// ("NSFontManager", "NSFont"): fonts by name and size, the system font by
// control size, traits from the faces a family has, and the oblique that
// stands in for a missing italic face (a shear of tan(14°), drawn by the font).
#pragma once

#include <string>

#include "platform/text/Font.h"

namespace platform::text {

// The font manager's trait masks.
enum : unsigned { kItalicFontMask = 1, kBoldFontMask = 2 };

// Control sizes of the system fonts ("NSControlSize").
enum class ControlSize { Regular, Small };

// "systemFontSizeForControlSize:": 13 points regular, 11 small.
double SystemFontSizeForControlSize(ControlSize size);
// "systemFontOfSize:": the system family at that size (0: the regular size).
const Font& SystemFontOfSize(double size);
// "fontWithName:size:": the family of that name; a name fontconfig does not
// know gives its best match, as drawing would. A size of 0 is 12 points.
const Font& FontWithName(const std::string& name, double size);
// "fontWithDescriptor:size:": the same family and traits at another size.
const Font& FontWithDescriptorSize(const Font& font, double size);
// "traitsOfFont:": bold when a bold face was asked for; italic only when the
// family has an italic face (an oblique made by shearing is not italic).
unsigned TraitsOfFont(const Font& font);
// "convertFont:toHaveTrait:": the same family and size with the trait added.
const Font& ConvertFontToHaveTrait(const Font& font, unsigned traitMask);
// "fontWithDescriptor:textTransform:" with the oblique shear: the font
// slanted by kSyntheticObliqueShear (the same font when it is slanted already).
const Font& ObliqueFont(const Font& font);
// "fontName": the family of the face found.
std::string FontName(const Font& font);

} // namespace platform::text
