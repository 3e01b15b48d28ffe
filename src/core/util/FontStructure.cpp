/*
 * Compares and copies fonts and converts their style flags to and from a bit mask.
 */
#include "core/util/FontStructure.h"

bool FontStructure::CopyFont(const FontStructure& other)
{
    // Flags are compared as raw bytes, so bold 1 against bold 2 counts as a change although both
    // mean set.
    if (name.CompareWithCase(other.name) == 0 && size == other.size && bold == other.bold &&
        italic == other.italic && underline == other.underline && textUnit == other.textUnit)
        return false;
    name = other.name;
    size = other.size;
    bold = other.bold;
    underline = other.underline;
    italic = other.italic;
    textUnit = other.textUnit;
    return true;
}

uint8_t FontStructure::getMacStyle() const
{
    return uint8_t((bold ? 1 : 0) | (italic ? 2 : 0) | (underline ? 4 : 0));
}

void FontStructure::SetMacStyle(uint8_t bits)
{
    if (bits & 1) bold = 1;
    if (bits & 2) italic = 1;
    if (bits & 4) underline = 1;
}
