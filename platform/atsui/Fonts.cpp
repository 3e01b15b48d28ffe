/*
 * Answers ATSUI font queries from a table of the installed fonts. TheFonts lists the faces through
 * fontconfig, reads their names, variation axes and named instances with FreeType, and gives each
 * face an ID; the table is kept until the font map's generation changes. Lookups by family, style
 * or name yield an ID, and the query functions turn that ID back into a face through FontByID.
 * Names are stored as the raw bytes of the font file and decoded by NameRecordUTF8 only when they
 * have to be compared. A rebuild replaces the table, so pointers and references to faces must not
 * be kept across a generation change.
 */
#include "platform/atsui/Fonts.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MULTIPLE_MASTERS_H
#include FT_SFNT_NAMES_H
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "platform/text/FontConfiguration.h"
#include "platform/text/FontFamilies.h"

namespace platform::atsui {

namespace {

constexpr const char* kDefaultFamily = "DejaVu Sans";

// Lowers ASCII letters only, whatever the locale; the bytes of multi-byte UTF-8 characters pass
// through unchanged, so accented letters still compare by case.
std::string Folded(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// FNV-1a of "family/style": the same faces give the same IDs on every run.
ATSUFontID IDOf(const std::string& family, const std::string& style)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : family + "/" + style) h = (h ^ c) * 16777619u;
    // Clearing the top bit and setting the lowest keeps the ID positive as a signed number and
    // never 0, which is kATSUInvalidFontID. Hashes that differ only in those two bits become
    // equal; TheFonts resolves such clashes.
    return (h & 0x7FFFFFFF) | 1;
}

// Adds what only the font file can tell. It needs face.file and face.index to be set already; if
// the file cannot be opened, the face simply keeps no names, axes or instances.
void ReadFace(FT_Library library, FontFace& face)
{
    FT_Face ft = nullptr;
    if (FT_New_Face(library, face.file.c_str(), face.index, &ft) != 0) return;
    FT_UInt count = FT_Get_Sfnt_Name_Count(ft);
    for (FT_UInt i = 0; i < count && i < 4096; ++i) {
        FT_SfntName name;
        if (FT_Get_Sfnt_Name(ft, i, &name) != 0) continue;
        FontNameRecord record;
        record.code = name.name_id;
        record.platform = name.platform_id;
        record.script = name.encoding_id;
        record.language = name.language_id;
        // The string belongs to the FreeType face and has no terminator, so it is copied by length
        // before FT_Done_Face.
        record.bytes.assign(reinterpret_cast<const char*>(name.string), name.string_len);
        face.names.push_back(std::move(record));
    }
    face.monospaced = FT_IS_FIXED_WIDTH(ft);
    FT_MM_Var* mm = nullptr;
    if (FT_HAS_MULTIPLE_MASTERS(ft) && FT_Get_MM_Var(ft, &mm) == 0) {
        for (FT_UInt a = 0; a < mm->num_axis && a < 64; ++a) {
            FontVariationAxis axis;
            axis.tag = static_cast<uint32_t>(mm->axis[a].tag);
            // FreeType gives axis values in 16.16, the same format as Fixed, so a cast is enough:
            // 400 arrives as 400 * 65536 = 26214400.
            axis.minimum = static_cast<Fixed>(mm->axis[a].minimum);
            axis.defaultValue = static_cast<Fixed>(mm->axis[a].def);
            axis.maximum = static_cast<Fixed>(mm->axis[a].maximum);
            face.axes.push_back(axis);
        }
        for (FT_UInt n = 0; n < mm->num_namedstyles && n < 1024; ++n) {
            FontInstance instance;
            instance.nameCode = static_cast<uint16_t>(mm->namedstyle[n].strid);
            // Bounded by the axes kept above rather than by num_axis, so that each instance has
            // exactly one value per stored axis. ATSUGetFontInstance relies on this when it uses
            // one index for both arrays.
            for (FT_UInt a = 0; a < face.axes.size(); ++a)
                instance.values.push_back(static_cast<Fixed>(mm->namedstyle[n].coords[a]));
            face.instances.push_back(std::move(instance));
        }
        FT_Done_MM_Var(library, mm);
    }
    FT_Done_Face(ft);
}

struct FontSet {
    unsigned generation = ~0u;
    std::vector<FontFace> faces;
    std::map<ATSUFontID, size_t> byID;
};

// Returns the cached table, rebuilding it when the font map's generation differs from the one it
// was built for. The same static object is refilled, which is what ends the life of the earlier
// faces.
FontSet& TheFonts()
{
    static FontSet set;
    unsigned generation = text::FontMapGeneration();
    if (set.generation == generation) return set;
    set = FontSet{};
    set.generation = generation;
    FcConfig* config = pango_fc_font_map_get_config(PANGO_FC_FONT_MAP(text::FontMap()));
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, nullptr);
    FcFontSet* list = FcFontList(config, pattern, objects);
    FT_Library library = nullptr;
    FT_Init_FreeType(&library);
    for (int i = 0; list && i < list->nfont; ++i) {
        FcPattern* p = list->fonts[i];
        FcChar8* family = nullptr;
        FcChar8* style = nullptr;
        FcChar8* file = nullptr;
        // These defaults stand when the pattern lacks a value, since a failed fontconfig getter
        // leaves its output alone. Family and file have no default: an entry without either is
        // dropped.
        int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        if (FcPatternGetString(p, FC_FAMILY, 0, &family) != FcResultMatch ||
            FcPatternGetString(p, FC_FILE, 0, &file) != FcResultMatch)
            continue;
        FcPatternGetString(p, FC_STYLE, 0, &style);
        FcPatternGetInteger(p, FC_INDEX, 0, &index);
        FcPatternGetInteger(p, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(p, FC_SLANT, 0, &slant);
        // Named instances of a variable font are listed as faces of their
        // own (index >> 16); the engine sees one font with its instances.
        if (index >> 16) continue;
        FontFace face;
        // The strings belong to the pattern and go away with the font set, so the face takes its
        // own copies.
        face.family = reinterpret_cast<const char*>(family);
        face.style = style ? reinterpret_cast<const char*>(style) : "Regular";
        face.file = reinterpret_cast<const char*>(file);
        face.index = index;
        face.bold = weight >= FC_WEIGHT_BOLD;
        face.italic = slant != FC_SLANT_ROMAN;
        if (library) ReadFace(library, face);
        set.faces.push_back(std::move(face));
    }
    if (library) FT_Done_FreeType(library);
    if (list) FcFontSetDestroy(list);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    // The order matters to the steps below: it brings equal family and style pairs together for
    // std::unique, makes the lowest file path the one that is kept, and fixes the sequence in
    // which IDs are handed out.
    std::sort(set.faces.begin(), set.faces.end(), [](const FontFace& a, const FontFace& b) {
        return std::tie(a.family, a.style, a.file) < std::tie(b.family, b.style, b.file);
    });
    set.faces.erase(std::unique(set.faces.begin(), set.faces.end(),
                                [](const FontFace& a, const FontFace& b) {
                                    return a.family == b.family && a.style == b.style;
                                }),
                    set.faces.end());
    for (size_t i = 0; i < set.faces.size(); ++i) {
        // On a clash the ID moves on to the next free odd number, wrapping from 0x7FFFFFFF to 1.
        // The faces must be in their final order here, because byID stores positions in the
        // vector.
        ATSUFontID id = IDOf(set.faces[i].family, set.faces[i].style);
        while (set.byID.count(id)) id = ((id + 2) & 0x7FFFFFFF) | 1;
        set.faces[i].id = id;
        set.byID[id] = i;
    }
    return set;
}

// Picks the closest face of a family: matching boldness counts 2 and matching slant 1. Asked for
// plain in a family with only Bold and Italic, Bold scores 1 and Italic 2, so Italic is taken.
// Null is returned only when the family has no face at all.
const FontFace* FaceOfFamily(const std::string& family, bool bold, bool italic)
{
    const FontFace* best = nullptr;
    int bestScore = -1;
    for (const FontFace& face : Fonts()) {
        if (Folded(face.family) != Folded(family)) continue;
        int score = (face.bold == bold ? 2 : 0) + (face.italic == italic ? 1 : 0);
        if (!face.bold && !face.italic && score == 3) score = 4;  // plain beats oblique variants
        // Strictly greater, so among equal scores the first in table order wins, that is, the
        // alphabetically first style.
        if (score > bestScore) {
            best = &face;
            bestScore = score;
        }
    }
    return best;
}

// Reverses GetFNum by trying the family names one after another; the result is empty when none has
// the number.
std::string FamilyOfNumber(int16_t number)
{
    for (const std::string& name : text::FamilyNames())
        if (text::GetFNum(name) == number) return name;
    return {};
}

// Reports the full length even when the copy is cut short, and adds no terminator. A 10-byte name
// with maxLength 4 copies 4 bytes and reports 10, so a caller can pass a null name first to learn
// the size.
OSStatus CopyName(const FontNameRecord& record, size_t maxLength, char* name, size_t* actualLength)
{
    if (actualLength) *actualLength = record.bytes.size();
    if (name) std::memcpy(name, record.bytes.data(), std::min(maxLength, record.bytes.size()));
    return noErr;
}

} // namespace

const std::vector<FontFace>& Fonts() { return TheFonts().faces; }

const FontFace* FontByID(ATSUFontID id)
{
    FontSet& set = TheFonts();
    auto found = set.byID.find(id);
    return found == set.byID.end() ? nullptr : &set.faces[found->second];
}

// Falls back to the first face in the table when the default family is not installed, and to 0
// when there are no fonts.
ATSUFontID DefaultFontID()
{
    const FontFace* face = FaceOfFamily(kDefaultFamily, false, false);
    if (face) return face->id;
    return Fonts().empty() ? 0 : Fonts().front().id;
}

OSStatus FMGetFontFromFontFamilyInstance(int16_t family, int16_t face, ATSUFontID* font, int16_t* intrinsicFace)
{
    if (!font) return paramErr;
    *font = 0;
    // Numbers 0 and 1 stand for the default family here and are not looked up.
    std::string name = family == 0 || family == 1 ? std::string(kDefaultFamily) : FamilyOfNumber(family);
    // Bit 0 of the style asks for bold and bit 1 for italic; other bits have no influence on the
    // choice.
    const FontFace* found = name.empty() ? nullptr : FaceOfFamily(name, face & 1, face & 2);
    if (!found) return kATSUInvalidFontErr;
    *font = found->id;
    // Describes the face found, not the one requested: asking for 3 (bold italic) in a family that
    // has only Regular and Bold gives 1, which tells the caller that the italic is lacking.
    if (intrinsicFace) *intrinsicFace = static_cast<int16_t>((found->bold ? 1 : 0) | (found->italic ? 2 : 0));
    return noErr;
}

OSStatus ATSUFONDtoFontID(int16_t family, uint8_t face, ATSUFontID* font)
{
    return FMGetFontFromFontFamilyInstance(family, face, font, nullptr);
}

// Gives 0 for an unknown font, a number that FMGetFontFromFontFamilyInstance resolves to the
// default family.
int16_t FamilyNumberOfFont(ATSUFontID font)
{
    const FontFace* face = FontByID(font);
    return face ? text::GetFNum(face->family) : 0;
}

OSStatus ATSUCountFontNames(ATSUFontID font, ItemCount* count)
{
    const FontFace* face = FontByID(font);
    if (!face) return kATSUInvalidFontErr;
    if (count) *count = static_cast<ItemCount>(face->names.size());
    return noErr;
}

OSStatus ATSUGetIndFontName(ATSUFontID font, ItemCount index, size_t maxLength, char* name, size_t* actualLength,
                            uint16_t* code, uint16_t* platform, uint16_t* script, uint16_t* language)
{
    const FontFace* face = FontByID(font);
    if (!face) return kATSUInvalidFontErr;
    // Indexes count from 0; one out of range returns before any output is written.
    if (index >= face->names.size()) return kATSUInvalidAttributeValueErr;
    const FontNameRecord& record = face->names[index];
    if (code) *code = record.code;
    if (platform) *platform = record.platform;
    if (script) *script = record.script;
    if (language) *language = record.language;
    return CopyName(record, maxLength, name, actualLength);
}

// Finds the first record, in the font's own order, with the given name code. A negative platform,
// script or language matches anything, while the code must be equal. The index passed back suits
// ATSUGetIndFontName; without a match the outputs stay untouched.
OSStatus ATSUFindFontName(ATSUFontID font, uint16_t code, int32_t platform, int32_t script, int32_t language,
                          size_t maxLength, char* name, size_t* actualLength, ItemCount* index)
{
    const FontFace* face = FontByID(font);
    if (!face) return kATSUInvalidFontErr;
    for (size_t i = 0; i < face->names.size(); ++i) {
        const FontNameRecord& r = face->names[i];
        if (r.code != code) continue;
        if (platform >= 0 && r.platform != platform) continue;
        if (script >= 0 && r.script != script) continue;
        if (language >= 0 && r.language != language) continue;
        if (index) *index = static_cast<ItemCount>(i);
        return CopyName(r, maxLength, name, actualLength);
    }
    return kATSUNotSetErr;
}

OSStatus ATSUFindFontFromName(const std::string& name, ATSUFontID* font)
{
    if (!font) return paramErr;
    *font = 0;
    // A family name means the family's plain face; otherwise a full name.
    const FontFace* face = FaceOfFamily(name, false, false);
    if (face) {
        *font = face->id;
        return noErr;
    }
    // Reached only when no family has this name. Records are decoded before comparing because
    // their stored bytes may be UTF-16 rather than UTF-8.
    std::string wanted = Folded(name);
    for (const FontFace& each : Fonts()) {
        for (const FontNameRecord& record : each.names) {
            if (record.code == 4 && Folded(NameRecordUTF8(record)) == wanted) {
                *font = each.id;
                return noErr;
            }
        }
    }
    if (!face) return kATSUInvalidFontErr;
    *font = face->id;
    return noErr;
}

OSStatus ATSUCountFontVariations(ATSUFontID font, ItemCount* count)
{
    const FontFace* face = FontByID(font);
    if (!face) return kATSUInvalidFontErr;
    if (count) *count = static_cast<ItemCount>(face->axes.size());
    return noErr;
}

OSStatus ATSUGetIndFontVariation(ATSUFontID font, ItemCount index, uint32_t* tag, Fixed* minimum, Fixed* maximum,
                                 Fixed* defaultValue)
{
    const FontFace* face = FontByID(font);
    if (!face) return kATSUInvalidFontErr;
    if (index >= face->axes.size()) return kATSUInvalidAttributeValueErr;
    const FontVariationAxis& axis = face->axes[index];
    if (tag) *tag = axis.tag;
    if (minimum) *minimum = axis.minimum;
    if (maximum) *maximum = axis.maximum;
    if (defaultValue) *defaultValue = axis.defaultValue;
    return noErr;
}

OSStatus ATSUCountFontInstances(ATSUFontID font, ItemCount* count)
{
    const FontFace* face = FontByID(font);
    if (!face) return kATSUInvalidFontErr;
    if (count) *count = static_cast<ItemCount>(face->instances.size());
    return noErr;
}

OSStatus ATSUGetFontInstance(ATSUFontID font, ItemCount index, ItemCount maxCount, uint32_t* tags, Fixed* values,
                             ItemCount* count)
{
    const FontFace* face = FontByID(font);
    if (!face) return kATSUInvalidFontErr;
    if (index >= face->instances.size()) return kATSUInvalidAttributeValueErr;
    const FontInstance& instance = face->instances[index];
    // At most maxCount entries are written, but count below reports the full number of axes, so a
    // call with maxCount 0 can be used to size the arrays.
    for (size_t a = 0; a < instance.values.size() && a < maxCount; ++a) {
        if (tags) tags[a] = face->axes[a].tag;
        if (values) values[a] = instance.values[a];
    }
    if (count) *count = static_cast<ItemCount>(instance.values.size());
    return noErr;
}

OSStatus ATSUGetFontInstanceNameCode(ATSUFontID font, ItemCount index, uint16_t* code)
{
    const FontFace* face = FontByID(font);
    if (!face) return kATSUInvalidFontErr;
    if (index >= face->instances.size()) return kATSUInvalidAttributeValueErr;
    // The code can be passed to ATSUFindFontName to get the instance's name.
    if (code) *code = face->instances[index].nameCode;
    return noErr;
}

// Platform 1 records are read as one byte per character and all others as big-endian UTF-16. An
// odd byte at the end is ignored.
std::string NameRecordUTF8(const FontNameRecord& record)
{
    std::string out;
    if (record.platform == 1) {
        // Mac Roman names of the fonts we meet are ASCII; others become '?'.
        for (unsigned char c : record.bytes) out += c < 0x80 ? static_cast<char>(c) : '?';
        return out;
    }
    for (size_t i = 0; i + 1 < record.bytes.size(); i += 2) {
        uint32_t u = (static_cast<unsigned char>(record.bytes[i]) << 8) | static_cast<unsigned char>(record.bytes[i + 1]);
        if (u >= 0xD800 && u < 0xDC00 && i + 3 < record.bytes.size()) {
            uint32_t lo = (static_cast<unsigned char>(record.bytes[i + 2]) << 8) |
                          static_cast<unsigned char>(record.bytes[i + 3]);
            if (lo >= 0xDC00 && lo < 0xE000) {
                // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                // 0x1F600, written below as F0 9F 98 80. The extra step over i skips the low half
                // just consumed.
                u = 0x10000 + ((u - 0xD800) << 10) + (lo - 0xDC00);
                i += 2;
            }
        }
        // A surrogate still left here has no partner and no valid UTF-8 form, so it becomes the
        // replacement character; the unit after it is decoded on its own.
        if (u >= 0xD800 && u < 0xE000) u = 0xFFFD;
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else if (u < 0x10000) {
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (u >> 18));
            out += static_cast<char>(0x80 | ((u >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

} // namespace platform::atsui
