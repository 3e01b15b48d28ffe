// A font as it travels through the library: a name, three style flags, the
// unit in which the size is given, and the size. "System" and "SmallSystem"
// (also with ".UTF8" and ".UTF16") stand for the appearance's fonts.
// Panes, controls and drawing contexts all pass fonts in this form.
#pragma once

#include <cstdint>

#include "text/String.h"

struct FontStructure {
    string name;
    uint8_t bold = 0;       // a flag counts as set when it is not 0
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t textUnit = 0;   // the unit code of size (0: points as they are)
    float size = 0;

    // Copies the other font unless it is the same (the name compared with
    // case); answers whether anything changed, so callers know to redraw.
    bool CopyFont(const FontStructure& other);
    // The QuickDraw style bits: bold 1, italic 2, underline 4.
    uint8_t getMacStyle() const;
    // Sets the flags of the bits present (1 bold, 2 italic, 4 underline);
    // the flags of absent bits are left as they are.
    void SetMacStyle(uint8_t bits);
    // Makes this the current port's font (family number, size and style);
    // built with the font lookups of the graphics layer (src/graphics/fonts).
    void EstablishFont() const;
};
