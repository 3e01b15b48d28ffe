// The fonts ATSUI knows: every face of the text stand-in's fontconfig set,
// with a stable ID derived from its family and style names, the name
// records of its own 'name' table (read with FreeType), and its variation
// axes and named instances. Family numbers are the drawing layer's
// ("GetFNum"); a family number with a QuickDraw face picks a face.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/atsui/ATSUTypes.h"

namespace platform::atsui {

struct FontNameRecord {
    uint16_t code = 0;      // 1 family, 2 style, 4 full name, 6 PostScript...
    uint16_t platform = 0;  // 0 Unicode, 1 Macintosh, 3 Microsoft
    uint16_t script = 0;
    uint16_t language = 0;
    std::string bytes;  // as stored: MacRoman for platform 1, UTF-16BE else
};

struct FontVariationAxis {
    uint32_t tag = 0;
    Fixed minimum = 0;
    Fixed defaultValue = 0;
    Fixed maximum = 0;
};

struct FontInstance {
    uint16_t nameCode = 0;  // the name record that names this instance
    std::vector<Fixed> values;
};

struct FontFace {
    ATSUFontID id = 0;
    std::string family;  // fontconfig's family and style
    std::string style;
    std::string file;
    int index = 0;
    bool bold = false;
    bool italic = false;
    bool monospaced = false;
    std::vector<FontNameRecord> names;
    std::vector<FontVariationAxis> axes;
    std::vector<FontInstance> instances;
};

// All faces, sorted by family then style; rebuilt when the font map changes.
const std::vector<FontFace>& Fonts();
const FontFace* FontByID(ATSUFontID id);
// The face of the default family's regular style (the first face when the
// default family is missing); 0 when there are no fonts at all.
ATSUFontID DefaultFontID();

// The face of a family number and QuickDraw face bits (1 bold, 2 italic);
// intrinsicFace receives the bits the face itself provides.
OSStatus FMGetFontFromFontFamilyInstance(int16_t family, int16_t face, ATSUFontID* font, int16_t* intrinsicFace);
OSStatus ATSUFONDtoFontID(int16_t family, uint8_t face, ATSUFontID* font);
// The family number of a font's family (0 when unknown).
int16_t FamilyNumberOfFont(ATSUFontID font);

OSStatus ATSUCountFontNames(ATSUFontID font, ItemCount* count);
OSStatus ATSUGetIndFontName(ATSUFontID font, ItemCount index, size_t maxLength, char* name, size_t* actualLength,
                            uint16_t* code, uint16_t* platform, uint16_t* script, uint16_t* language);
// The first record with exactly these values (-1 for any) and its index.
OSStatus ATSUFindFontName(ATSUFontID font, uint16_t code, int32_t platform, int32_t script, int32_t language,
                          size_t maxLength, char* name, size_t* actualLength, ItemCount* index);
// A font by a name record's text (full or family name, without regard to case).
OSStatus ATSUFindFontFromName(const std::string& name, ATSUFontID* font);

OSStatus ATSUCountFontVariations(ATSUFontID font, ItemCount* count);
OSStatus ATSUGetIndFontVariation(ATSUFontID font, ItemCount index, uint32_t* tag, Fixed* minimum, Fixed* maximum,
                                 Fixed* defaultValue);
OSStatus ATSUCountFontInstances(ATSUFontID font, ItemCount* count);
OSStatus ATSUGetFontInstance(ATSUFontID font, ItemCount index, ItemCount maxCount, uint32_t* tags, Fixed* values,
                             ItemCount* count);
OSStatus ATSUGetFontInstanceNameCode(ATSUFontID font, ItemCount index, uint16_t* code);

// The text of a name record as UTF-8.
std::string NameRecordUTF8(const FontNameRecord& record);

} // namespace platform::atsui
