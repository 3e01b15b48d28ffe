/*
 * Wraps ATSUI's array-based calls so a caller can set or read one style attribute, layout control
 * or line control at a time. Single-value setters pass through the SetOne helpers, while line
 * spans and style bits build their own parallel arrays to write several tags in one call. Getters
 * pass their status through NotSetIsFine or make the same test themselves. On this base, QuickDraw
 * port state becomes style attributes, and font names and variation instances are found by
 * scanning the font's indexed records. The current port pointer is the state kept between calls,
 * and it stands in for a null port argument.
 */
#include "textedit/atsuedit/AtsuHelpers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include "platform/atsui/Fonts.h"
#include "platform/atsui/Styles.h"

using namespace platform::atsui;

namespace {

// Returns a reference to the pointer itself, so the getter reads and the setter writes the same
// slot. It starts at a static default port, which means AtsuCurrentPort has something to return
// before a port is ever set.
AtsuPortState*& CurrentPortSlot()
{
    static AtsuPortState fallback;
    static AtsuPortState* port = &fallback;
    return port;
}

// ATSUI takes parallel arrays of tags, sizes and value pointers. The addresses of the by-value
// parameters serve as arrays of one element, so value must point at the data itself and size must
// be its exact byte count.
OSStatus SetOne(ATSUStyle style, ATSUAttributeTag tag, size_t size, const void* value)
{
    return ATSUSetAttributes(style, 1, &tag, &size, &value);
}

OSStatus SetOneControl(ATSUTextLayout layout, ATSUAttributeTag tag, size_t size, const void* value)
{
    return ATSUSetLayoutControls(layout, 1, &tag, &size, &value);
}

OSStatus SetOneLineControl(ATSUTextLayout layout, uint32_t lineStart, ATSUAttributeTag tag, size_t size,
                           const void* value)
{
    return ATSUSetLineControls(layout, lineStart, 1, &tag, &size, &value);
}

// Turns only the "not set" status into success; every other status passes through unchanged, so
// real failures still reach the caller.
OSStatus NotSetIsFine(OSStatus status) { return status == kATSUNotSetErr ? noErr : status; }

} // namespace

AtsuPortState* AtsuCurrentPort() { return CurrentPortSlot(); }
// Stores the pointer without copying or owning the port, so the port must outlive its time as the
// current one. Null selects a static default port, which keeps the slot from ever holding null.
void AtsuSetCurrentPort(AtsuPortState* port)
{
    static AtsuPortState fallback;
    CurrentPortSlot() = port ? port : &fallback;
}

OSStatus atsuSetBooleanAttribute(ATSUStyle style, bool value, ATSUAttributeTag tag)
{
    // The attribute is one byte wide, so the bool is turned into an explicit 0 or 1 byte instead
    // of passing the address of a bool, whose size the language leaves open.
    uint8_t byte = value ? 1 : 0;
    return SetOne(style, tag, 1, &byte);
}
OSStatus atsuSetFixedAttribute(ATSUStyle style, Fixed value, ATSUAttributeTag tag) { return SetOne(style, tag, 4, &value); }
OSStatus atsuSetFractAttribute(ATSUStyle style, Fract value, ATSUAttributeTag tag) { return SetOne(style, tag, 4, &value); }
OSStatus atsuSetIntAttribute(ATSUStyle style, int32_t value, ATSUAttributeTag tag) { return SetOne(style, tag, 4, &value); }
OSStatus atsuSetShortAttribute(ATSUStyle style, int16_t value, ATSUAttributeTag tag) { return SetOne(style, tag, 2, &value); }
OSStatus atsuSetPtrAttribute(ATSUStyle style, void* value, ATSUAttributeTag tag)
{
    // Pointers were four bytes; here a pointer attribute keeps its low 32 bits
    // only when stored in a 4-byte slot, so it is kept as an integer handle.
    auto handle = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(value));
    return SetOne(style, tag, 4, &handle);
}
// Six bytes are the three 16-bit channels of an RGBColor.
OSStatus atsuSetColor(ATSUStyle style, const RGBColor& color) { return SetOne(style, kATSUColorTag, 6, &color); }
OSStatus atsuSetBaselineClass(ATSUStyle style, uint32_t baselineClass)
{
    return SetOne(style, kATSUBaselineClassTag, 4, &baselineClass);
}
// The reference-to-array parameter makes the compiler reject a table that does not have exactly 80
// entries, so the fixed size passed below always matches the data.
OSStatus atsuSetPriorityJustOverride(ATSUStyle style, const uint8_t (&overrides)[80])
{
    return SetOne(style, kATSUPriorityJustOverrideTag, 80, overrides);
}

OSStatus atsuSetBooleanLayoutControl(ATSUTextLayout layout, bool value, ATSUAttributeTag tag)
{
    uint8_t byte = value ? 1 : 0;
    return SetOneControl(layout, tag, 1, &byte);
}
OSStatus atsuSetFixedLayoutControl(ATSUTextLayout layout, Fixed value, ATSUAttributeTag tag)
{
    return SetOneControl(layout, tag, 4, &value);
}
OSStatus atsuSetFractLayoutControl(ATSUTextLayout layout, Fract value, ATSUAttributeTag tag)
{
    return SetOneControl(layout, tag, 4, &value);
}
OSStatus atsuSetShortLayoutControl(ATSUTextLayout layout, int16_t value, ATSUAttributeTag tag)
{
    return SetOneControl(layout, tag, 2, &value);
}
OSStatus atsuSetPtrLayoutControl(ATSUTextLayout layout, void* value, ATSUAttributeTag tag)
{
    // The Quartz context control holds a whole pointer.
    return SetOneControl(layout, tag, sizeof value, &value);
}
// The 128 bytes are 32 Fixed values of 4 bytes each; the array reference holds callers to that
// count.
OSStatus atsuSetLayoutBaselineValues(ATSUTextLayout layout, const Fixed (&values)[32])
{
    return SetOneControl(layout, kATSULineBaselineValuesTag, 128, values);
}
OSStatus atsuSetLayoutOptions(ATSUTextLayout layout, uint32_t options)
{
    return SetOneControl(layout, kATSULineLayoutOptionsTag, 4, &options);
}
// Sends ascent and descent in one call, so the two controls travel together instead of as two
// separate updates. atsuSetLineSpan does the same for a single line.
OSStatus atsuSetLayoutLineSpan(ATSUTextLayout layout, Fixed ascent, Fixed descent)
{
    ATSUAttributeTag tags[2] = {kATSULineAscentTag, kATSULineDescentTag};
    size_t sizes[2] = {4, 4};
    const void* values[2] = {&ascent, &descent};
    return ATSUSetLayoutControls(layout, 2, tags, sizes, values);
}

OSStatus atsuSetFixedLineControl(ATSUTextLayout layout, uint32_t lineStart, Fixed value, ATSUAttributeTag tag)
{
    return SetOneLineControl(layout, lineStart, tag, 4, &value);
}
OSStatus atsuSetFractLineControl(ATSUTextLayout layout, uint32_t lineStart, Fract value, ATSUAttributeTag tag)
{
    return SetOneLineControl(layout, lineStart, tag, 4, &value);
}
OSStatus atsuSetLineBaselineValues(ATSUTextLayout layout, uint32_t lineStart, const Fixed (&values)[32])
{
    return SetOneLineControl(layout, lineStart, kATSULineBaselineValuesTag, 128, values);
}
OSStatus atsuSetLineOptions(ATSUTextLayout layout, uint32_t lineStart, uint32_t options)
{
    return SetOneLineControl(layout, lineStart, kATSULineLayoutOptionsTag, 4, &options);
}
OSStatus atsuSetLineSpan(ATSUTextLayout layout, uint32_t lineStart, Fixed ascent, Fixed descent)
{
    ATSUAttributeTag tags[2] = {kATSULineAscentTag, kATSULineDescentTag};
    size_t sizes[2] = {4, 4};
    const void* values[2] = {&ascent, &descent};
    return ATSUSetLineControls(layout, lineStart, 2, tags, sizes, values);
}

OSStatus atsuGetOneAttribute(ATSUStyle style, ATSUAttributeTag tag, size_t size, void* value)
{
    return NotSetIsFine(ATSUGetAttribute(style, tag, size, value, nullptr));
}
OSStatus atsuGetOneLayoutControl(ATSUTextLayout layout, ATSUAttributeTag tag, size_t size, void* value)
{
    return NotSetIsFine(ATSUGetLayoutControl(layout, tag, size, value, nullptr));
}
OSStatus atsuGetOneLineControl(ATSUTextLayout layout, uint32_t lineStart, ATSUAttributeTag tag, size_t size,
                               void* value)
{
    // The stand-in's line control already falls back to the layout control.
    return NotSetIsFine(ATSUGetLineControl(layout, lineStart, tag, size, value, nullptr));
}
// Reads ascent first and returns at once if that fails, in which case descent is not written. An
// unset control is no failure here, so the second read still takes place.
OSStatus atsuGetLayoutLineSpan(ATSUTextLayout layout, Fixed* ascent, Fixed* descent)
{
    OSStatus status = atsuGetOneLayoutControl(layout, kATSULineAscentTag, 4, ascent);
    if (status != noErr) return status;
    return atsuGetOneLayoutControl(layout, kATSULineDescentTag, 4, descent);
}
OSStatus atsuGetLineSpan(ATSUTextLayout layout, uint32_t lineStart, Fixed* ascent, Fixed* descent)
{
    OSStatus status = atsuGetOneLineControl(layout, lineStart, kATSULineAscentTag, 4, ascent);
    if (status != noErr) return status;
    return atsuGetOneLineControl(layout, lineStart, kATSULineDescentTag, 4, descent);
}

namespace {
// Pairs each ATSUI style tag with its QuickDraw face bit. Bits 8 and 16, outline and shadow in
// QuickDraw, have no entry, so the getter never reports them and the setter ignores them. The
// setter's arrays are sized for these five entries and must change along with the table.
constexpr struct {
    ATSUAttributeTag tag;
    int16_t bit;
} kStyleBits[] = {{kATSUQDBoldfaceTag, 1}, {kATSUQDItalicTag, 2}, {kATSUQDUnderlineTag, 4},
                  {kATSUQDCondensedTag, 32}, {kATSUQDExtendedTag, 64}};
}

OSStatus atsuGetQDStyleBits(ATSUStyle style, int16_t* bits)
{
    if (!bits) return paramErr;
    *bits = 0;
    // Collects the bits one tag at a time. An unset tag leaves value at 0 and counts as off;
    // another error stops the loop, and bits then holds only what was gathered so far.
    for (auto& entry : kStyleBits) {
        uint8_t value = 0;
        OSStatus status = ATSUGetAttribute(style, entry.tag, 1, &value, nullptr);
        if (status != noErr && status != kATSUNotSetErr) return status;
        if (value) *bits = static_cast<int16_t>(*bits | entry.bit);
    }
    return noErr;
}

// Writes all five attributes each time, so a clear bit switches its style off rather than leaving
// it alone. With bits 33, bold (1) and condensed (32) become 1, while italic, underline and
// extended become 0.
OSStatus atsuSetQDStyleBits(ATSUStyle style, int16_t bits)
{
    ATSUAttributeTag tags[5];
    size_t sizes[5];
    uint8_t values[5];
    const void* pointers[5];
    for (int i = 0; i < 5; ++i) {
        tags[i] = kStyleBits[i].tag;
        sizes[i] = 1;
        values[i] = (bits & kStyleBits[i].bit) ? 1 : 0;
        pointers[i] = &values[i];
    }
    return ATSUSetAttributes(style, 5, tags, sizes, pointers);
}

OSStatus atsuFONDtoFontID(int16_t family, int16_t face, ATSUFontID* fontID, int16_t* intrinsicFace)
{
    return FMGetFontFromFontFamilyInstance(family, face, fontID, intrinsicFace);
}

// Resolves the font before touching the style, so a failed lookup leaves the style as it was, even
// when clearFirst is set.
OSStatus atsuSetStyleFromGrafPtr(ATSUStyle style, AtsuPortState* port, bool clearFirst)
{
    if (!port) port = AtsuCurrentPort();
    ATSUFontID font = 0;
    int16_t intrinsic = 0;
    OSStatus status = atsuFONDtoFontID(port->textFont, port->textFace, &font, &intrinsic);
    if (status != noErr) return status;
    // Drops the faces the chosen font already has built in, which would otherwise be applied a
    // second time. With textFace 3 (bold and italic) and a font that is itself bold (intrinsic 1),
    // face is 2 and only italic is synthesised.
    int16_t face = static_cast<int16_t>(port->textFace & ~intrinsic);
    // Size 0 is the script's default size (12 points for the scripts we have).
    Fixed size = FixedFromInt(port->textSize ? port->textSize : 12);
    // Clearing has to come before the attributes are set, or it would wipe them out again. Without
    // it, attributes outside the eight tags below keep their values.
    if (clearFirst) ATSUClearStyle(style);
    uint8_t bold = face & 1 ? 1 : 0, italic = face & 2 ? 1 : 0, underline = face & 4 ? 1 : 0,
            condensed = face & 32 ? 1 : 0, extended = face & 64 ? 1 : 0;
    ATSUAttributeTag tags[8] = {kATSUFontTag, kATSUSizeTag, kATSUQDBoldfaceTag, kATSUQDItalicTag,
                                kATSUQDUnderlineTag, kATSUQDCondensedTag, kATSUQDExtendedTag, kATSUColorTag};
    size_t sizes[8] = {4, 4, 1, 1, 1, 1, 1, 6};
    const void* values[8] = {&font, &size, &bold, &italic, &underline, &condensed, &extended, &port->foreColor};
    return ATSUSetAttributes(style, 8, tags, sizes, values);
}

namespace {

// The script and language orders of the Script Manager for a Roman
// system: Roman first, then the rest by number; English first.
int ScriptRank(uint16_t script) { return script; }
int LanguageRank(uint16_t language) { return language; }

} // namespace

// Tries an exact lookup first, then scans all the font's names and keeps the best candidate with
// the right name code. The wishes are preferences: if no name meets them, another name with that
// code is still returned, and platform, script and language report what was really found. The four
// output values at the end are written only on success.
OSStatus atsuFindBestFontName(ATSUFontID fontID, uint16_t nameCode, int32_t* platform, int32_t* script,
                              int32_t* language, size_t maxLength, char* name, size_t* actualLength,
                              uint32_t* nameIndex)
{
    int32_t wantPlatform = platform ? *platform : -1;
    int32_t wantScript = script ? *script : -1;
    int32_t wantLanguage = language ? *language : -1;
    // Script numbers have meaning only within a platform, so a script wish without a platform wish
    // is refused.
    if (wantScript != -1 && wantPlatform == -1) return paramErr;
    ItemCount count = 0;
    OSStatus status = ATSUCountFontNames(fontID, &count);
    if (status != noErr) return status;
    // The value count is one past the last valid index and serves as "nothing found yet"
    // throughout.
    ItemCount best = count;
    if (wantPlatform != -1 && wantScript != -1 && wantLanguage != -1) {
        ItemCount index = 0;
        if (ATSUFindFontName(fontID, nameCode, wantPlatform, wantScript, wantLanguage, 0, nullptr, nullptr, &index) ==
            noErr)
            best = index;
    }
    uint16_t bp = 0, bs = 0, bl = 0;
    auto matches = [&](uint16_t p, uint16_t s, uint16_t l) {
        return (wantPlatform == -1 || p == wantPlatform) && (wantScript == -1 || s == wantScript) &&
               (wantLanguage == -1 || l == wantLanguage);
    };
    // Prefers platform 1 (Macintosh), then 0 (Unicode), then the rest. Two platforms of equal rank
    // do not displace each other, so the earlier name stays.
    auto platformRank = [](uint16_t p) { return p == 1 ? 0 : p == 0 ? 1 : 2; };
    if (best == count) {
        for (ItemCount i = 0; i < count; ++i) {
            uint16_t code = 0, p = 0, s = 0, l = 0;
            if (ATSUGetIndFontName(fontID, i, 0, nullptr, nullptr, &code, &p, &s, &l) != noErr || code != nameCode)
                continue;
            if (best == count) {
                best = i;
                bp = p, bs = s, bl = l;
                continue;
            }
            // The criteria are tried in strict order: meeting the wishes, then platform, then
            // script, then language, each deciding only when the ones before it tie. With no
            // wishes, a platform 3 name is displaced by a platform 1 name, and among platform 1
            // names script 0 beats script 1. A full tie keeps the lower index.
            bool m = matches(p, s, l), bm = matches(bp, bs, bl);
            bool better = false;
            if (m != bm) {
                better = m;
            } else if (p != bp) {
                better = platformRank(p) < platformRank(bp);
            } else if (wantScript == -1 && p == 1 && s != bs) {
                better = ScriptRank(s) < ScriptRank(bs);
            } else if (wantLanguage == -1 && l != bl) {
                better = LanguageRank(l) < LanguageRank(bl);
            }
            if (better) {
                best = i;
                bp = p, bs = s, bl = l;
            }
        }
    }
    if (best == count) return kATSUNotSetErr;
    uint16_t p = 0, s = 0, l = 0;
    status = ATSUGetIndFontName(fontID, best, maxLength, name, actualLength, nullptr, &p, &s, &l);
    if (status != noErr) return status;
    if (platform) *platform = p;
    if (script) *script = s;
    if (language) *language = l;
    if (nameIndex) *nameIndex = best;
    return noErr;
}

// Finds the named instance whose axis values equal the given ones exactly, compared by position,
// so values must follow the font's axis order. Returns -1 if none matches or the instances cannot
// be counted.
int16_t InstanceMatchingVariations(ATSUFontID fontID, uint32_t count, const Fixed* values)
{
    ItemCount instances = 0;
    if (ATSUCountFontInstances(fontID, &instances) != noErr) return -1;
    if (count > 32) count = 32;
    // The bound keeps results at 32766 or less, because atsuSetStyleFontInstance and
    // atsuGetStyleFontInstance use 32767 to mean the font's default values.
    for (ItemCount i = 0; i < instances && i < 32767; ++i) {
        Fixed own[32];
        ItemCount n = 0;
        if (ATSUGetFontInstance(fontID, i, 32, nullptr, own, &n) != noErr) continue;
        if (n == count && std::equal(values, values + count, own)) return static_cast<int16_t>(i);
    }
    return -1;
}

// Takes three kinds of instance: 32767 applies the default value of each axis (up to 31), 0 and
// above applies that named instance, and a negative number leaves the style's variations alone and
// sets only the font. The font tag is written last, so an error in the variations leaves the
// style's font unchanged.
OSStatus atsuSetStyleFontInstance(ATSUStyle style, ATSUFontID fontID, int16_t instance)
{
    ItemCount axes = 0;
    OSStatus status = ATSUCountFontVariations(fontID, &axes);
    if (status != noErr) return status;
    if (instance == 32767) {
        uint32_t tags[31];
        Fixed values[31];
        ItemCount n = std::min<ItemCount>(axes, 31);
        for (ItemCount a = 0; a < n; ++a) ATSUGetIndFontVariation(fontID, a, &tags[a], nullptr, nullptr, &values[a]);
        if (n) status = ATSUSetVariations(style, n, tags, values);
    } else if (instance >= 0) {
        uint32_t tags[32];
        Fixed values[32];
        ItemCount n = 0;
        status = ATSUGetFontInstance(fontID, static_cast<ItemCount>(instance), 32, tags, values, &n);
        if (status == noErr && n < 32) status = ATSUSetVariations(style, n, tags, values);
    }
    if (status != noErr) return status;
    return atsuSetIntAttribute(style, static_cast<int32_t>(fontID), kATSUFontTag);
}

// Reports 32767 when the style has no variations or all of them sit at the font's defaults, an
// instance index on an exact match, and -1 when the values fit no named instance.
OSStatus atsuGetStyleFontInstance(ATSUStyle style, ATSUFontID* fontID, int16_t* instance)
{
    ATSUFontID font = StyleFont(style);
    if (fontID) *fontID = font;
    ItemCount n = 0;
    uint32_t tags[32];
    Fixed values[32];
    ATSUGetAllVariations(style, 32, tags, values, &n);
    ItemCount axes = 0;
    ATSUCountFontVariations(font, &axes);
    int16_t found = 32767;
    if (n > 0 && axes > 0) {
        // Values in the font's axis order; axes the style leaves out are at their defaults.
        Fixed ordered[32];
        // Suppose the axis defaults are 400 and 100 and the style sets only the first, to 700:
        // ordered becomes 700, 100 and defaults turns false, so the instances are searched for
        // that pair. If the style had set 400, the search would be skipped and 32767 reported.
        bool defaults = true;
        for (ItemCount a = 0; a < axes && a < 32; ++a) {
            uint32_t tag = 0;
            Fixed def = 0;
            ATSUGetIndFontVariation(font, a, &tag, nullptr, nullptr, &def);
            ordered[a] = def;
            for (ItemCount i = 0; i < std::min<ItemCount>(n, 32); ++i)
                if (tags[i] == tag) ordered[a] = values[i];
            if (ordered[a] != def) defaults = false;
        }
        if (!defaults) found = InstanceMatchingVariations(font, std::min<ItemCount>(axes, 32), ordered);
    }
    if (instance) *instance = found;
    return noErr;
}
