// The font numbers and sizes of the QuickDraw-era code: the family number
// of a font name (cached per name for the process) and the size to use for
// a name and size, answering the appearance's fonts for "System" and
// "SmallSystem".
#pragma once

#include <cstdint>

#include "text/String.h"

// The family number: the theme fonts' numbers for the system names, 0 for
// "System.SystemFont", 1 for "System.ApplicationFont", otherwise the Font
// Manager's number (0 for an unknown name).
int16_t LookupFontID(const string& name);

// A size above 0 as it is; otherwise the size of the small system font for
// the "SmallSystem" names and of the system font for any other.
float LookupFontSizeByName(const string& name, float size);

// Whether the name stands for the system font ("System", ".UTF8",
// ".UTF16", any case), or for the small system font.
bool IsSystemFontName(const string& name);
bool IsSmallSystemFontName(const string& name);
