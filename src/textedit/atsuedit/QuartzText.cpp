/*
 * Draws and measures text layouts for a port, and turns 8-bit text into the UTF-16 those layouts
 * need. RenderUniChars points one shared layout at the caller's text through SetLayoutTextAndStyle
 * and passes it to RenderLayout, which binds the drawing context, has UpdateAntiAliasing choose
 * the smoothing and draws. Some steps first look up a system function by name and take another
 * path or give up when it is absent. The smoothing thresholds, the fallback font list and the
 * shared layout last for the whole process.
 */
#include "textedit/atsuedit/QuartzText.h"

#include <ombrix/strings.h>

#include <algorithm>
#include <cstring>

#include "core/util/Assert.h"
#include "platform/atsui/Fonts.h"
#include "platform/atsui/FunctionTable.h"
#include "platform/atsui/Styles.h"
#include "platform/encoding/TextEncodingConverter.h"
#include "platform/text/FontFamilies.h"

using namespace platform::atsui;
namespace enc = platform::encoding;

namespace {

struct Smoothing {
    // With a threshold of 0, proportional text is smoothed at every positive size.
    int32_t proportional = 0;
    // Monospaced text below this size is drawn without smoothing: 10 is not smoothed, 11 is.
    int32_t fixed = 11;
    bool checked = false;
};
// Returns the one process-wide instance by reference, so a change made through it affects every
// later drawing.
Smoothing& TheSmoothing()
{
    static Smoothing smoothing;
    return smoothing;
}

} // namespace

void SetSmoothingPreferencesForTesting(int proportional, int fixed)
{
    TheSmoothing() = {proportional, fixed, true};
}

// Takes a new reference on the port's context, so each non-null result has to be given back
// through ReleaseCGContext.
cairo_t* GetCGContext(AtsuPortState* port)
{
    if (!LookupFunction("CreateCGContextForPort") || !port) return nullptr;
    return port->cr ? cairo_reference(port->cr) : nullptr;
}

void ReleaseCGContext(cairo_t* context)
{
    if (!LookupFunction("CGContextRelease") || !context) return;
    cairo_destroy(context);
}

bool LoadATSUGetUnjustifiedBoundsFuncs() { return LookupFunction("ATSUGetUnjustifiedBounds") != nullptr; }

OSStatus GetTypographicBounds(ATSUTextLayout layout, uint32_t start, uint32_t length, Fixed* before, Fixed* after,
                              Fixed* ascent, Fixed* descent)
{
    if (LoadATSUGetUnjustifiedBoundsFuncs())
        return ATSUGetUnjustifiedBounds(layout, start, length, before, after, ascent, descent);
    return ATSUMeasureText(layout, start, length, before, after, ascent, descent);
}

// Without a port the answer is true and the context is left alone. Without a context the choice is
// still worked out and returned.
bool UpdateAntiAliasing(cairo_t* context, AtsuPortState* port)
{
    if (!port) return true;
    Smoothing& s = TheSmoothing();
    s.checked = true;  // no application preferences are kept here
    ATSUFontID font = 0;
    // The family's plain face decides whether the text counts as monospaced; a font that is not
    // found counts as proportional.
    FMGetFontFromFontFamilyInstance(port->textFont, 0, &font, nullptr);
    const FontFace* face = FontByID(font);
    bool monospaced = face && face->monospaced;
    int size = port->textSize ? port->textSize : 12;
    bool on = size >= s.proportional && !(monospaced && size < s.fixed);
    if (context && LookupFunction("CGContextSetShouldAntialias"))
        cairo_set_antialias(context, on ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
    return on;
}

// The context is stored in the layout even when it is null, which replaces one left from an
// earlier draw. That matters because RenderUniChars uses the same layout again and again.
OSStatus RenderLayout(ATSUTextLayout layout, uint32_t start, uint32_t length, AtsuPortState* port, cairo_t* context,
                      int x, int y)
{
    ATSUAttributeTag tag = kATSUCGContextTag;
    size_t size = sizeof context;
    const void* value = &context;
    ATSUSetLayoutControls(layout, 1, &tag, &size, &value);
    if (context) {
        if (!LookupFunction("ClipCGContextToRegion")) return -4;
        UpdateAntiAliasing(context, port);
    } else if (port) {
        SetCurrentPort(port->cr);
    }
    return ATSUDrawText(layout, start, length, FixedFromInt(x), FixedFromInt(y));
}

const std::vector<ATSUFontID>& SetupFontFallbacks()
{
    // Built on the first call and kept afterwards, in the order of the families listed. Two
    // families that lead to the same font add it only once.
    static const std::vector<ATSUFontID> fallbacks = [] {
        std::vector<ATSUFontID> fonts;
        for (int16_t family : {int16_t(0), int16_t(1), int16_t(23), platform::text::GetFNum("Zapf Dingbats")}) {
            ATSUFontID font = 0;
            if (family >= 0 && ATSUFONDtoFontID(family, 0, &font) == noErr && font &&
                std::find(fonts.begin(), fonts.end(), font) == fonts.end())
                fonts.push_back(font);
        }
        return fonts;
    }();
    return fallbacks;
}

// Points an existing layout at new text, or creates one when *layout is null. Only a new layout
// needs transient font matching turned on; one made here before already has it.
OSStatus SetLayoutTextAndStyle(ATSUTextLayout* layout, const UniChar* text, uint32_t length, ATSUStyle style)
{
    if (!OX_CHECK_TEXT(layout, "layout")) return paramErr;
    if (*layout) {
        // The text is replaced before the style is set, because the style range of 0 to length
        // refers to the new text.
        OSStatus status = ATSUSetTextPointerLocation(*layout, text, 0, length, length);
        if (status == noErr) status = ATSUSetRunStyle(*layout, style, 0, length);
        return status;
    }
    UniCharCount run = length;
    OSStatus status = ATSUCreateTextLayoutWithTextPtr(text, 0, length, length, 1, &run, &style, layout);
    if (status != noErr) return status;
    SetupFontFallbacks();
    return ATSUSetTransientFontMatching(*layout, true);
}

OSStatus RenderUniChars(const UniChar* text, uint32_t length, AtsuPortState* port, cairo_t* context, ATSUStyle style,
                        int x, int y)
{
    // Comes before the pointer check, so empty text succeeds even with a null pointer or style.
    if (length == 0) return noErr;
    if (!text || !style) return paramErr;
    // One layout serves all calls and is kept between them. It still refers to the previous
    // caller's text until SetLayoutTextAndStyle replaces it, so nothing may use it before that.
    static ATSUTextLayout theLayout = nullptr;
    OSStatus status = SetLayoutTextAndStyle(&theLayout, text, length, style);
    if (!OX_CHECK_TEXT(theLayout, "theLayout")) return paramErr;
    if (status != noErr) return status;
    return RenderLayout(theLayout, 0, length, port, context, x, y);
}

OSStatus SetATSUIStyleFromPort(AtsuPortState* port, ATSUStyle style)
{
    if (!OX_CHECK_TEXT(port && style, "port and theStyle")) return paramErr;
    ATSUFontID font = 0;
    OSStatus status = ATSUFONDtoFontID(port->textFont, 0, &font);
    if (status != noErr) return status;
    Fixed size = FixedFromInt(port->textSize ? port->textSize : 12);
    int16_t vertical = 0;
    // Each bit of the port's face becomes its own flag: a face of 3 is bold and italic. Bits 8 and
    // 16 are not read.
    uint8_t bold = port->textFace & 1 ? 1 : 0, italic = port->textFace & 2 ? 1 : 0,
            underline = port->textFace & 4 ? 1 : 0, condensed = port->textFace & 32 ? 1 : 0,
            extended = port->textFace & 64 ? 1 : 0;
    // The tags, sizes and values are matched by position, so a change to one array needs the same
    // change in the others. Flags that are off are written as 0, which clears what the style had
    // before.
    ATSUAttributeTag tags[9] = {kATSUFontTag, kATSUSizeTag, kATSUVerticalCharacterTag, kATSUQDBoldfaceTag,
                                kATSUQDItalicTag, kATSUQDUnderlineTag, kATSUQDCondensedTag, kATSUQDExtendedTag,
                                kATSUColorTag};
    size_t sizes[9] = {4, 4, 2, 1, 1, 1, 1, 1, 6};
    const void* values[9] = {&font, &size, &vertical, &bold, &italic, &underline, &condensed, &extended,
                             &port->foreColor};
    status = ATSUSetAttributes(style, 9, tags, sizes, values);
    uint16_t types[5] = {1, 1, 14, 8, 8};
    uint16_t selectors[5] = {0, 3, 9, 7, 5};
    ATSUClearFontFeatures(style, 5, types, selectors);
    ATSUSetFontFeatures(style, 5, types, selectors);
    return status;
}

bool TextToCFStr(const uint8_t* bytes, size_t offset, size_t length, uint32_t encoding, std::u16string& out)
{
    out.clear();
    if (!bytes) return false;
    // Looked for before the encoding is adjusted, and only in encodings below 256. Tab (9) and
    // return (13) do not count.
    bool controls = false;
    if (encoding < 256)
        for (size_t i = 0; i < length; ++i)
            if (bytes[offset + i] < 32 && bytes[offset + i] != 13 && bytes[offset + i] != 9) controls = true;
    // When the second byte is 1, the low byte is dropped: 0x103 becomes 0x100.
    if (((encoding >> 8) & 0xFF) == 1) encoding &= ~0xFFu;
    // Shorter and shorter until the bytes convert whole: a cut double-byte
    // character at the end goes.
    for (size_t n = length + 1; n-- > 0;) {
        enc::TECObjectRef converter = nullptr;
        // A missing converter ends the search, since shorter input would not help.
        if (enc::TECCreateConverter(&converter, encoding, 0x100) != enc::noErr) return false;
        std::vector<uint8_t> buffer(2 * n + 16);
        size_t used = 0, made = 0;
        enc::OSStatus status =
            enc::TECConvertText(converter, bytes + offset, n, &used, buffer.data(), buffer.size(), &made);
        enc::TECDisposeConverter(converter);
        // Five bytes ending in half of a two-byte character fail at 5 and succeed at 4. A
        // replacement character in the result also counts as a failure and shortens the input.
        if (status != enc::noErr || used != n) continue;
        out.assign(reinterpret_cast<const char16_t*>(buffer.data()), made / 2);
        if (std::find(out.begin(), out.end(), u'\uFFFD') != out.end() && n > 0) continue;
        if (controls) {
            // Four codes become the Command, Shift, Control and Option key symbols; the rest
            // become Unicode's control pictures, so 27 turns into U+241B.
            for (char16_t& c : out) {
                if (c == 17) c = 0x2318;
                else if (c == 5) c = 0x21E7;
                else if (c == 6) c = 0x2303;
                else if (c == 7) c = 0x2325;
                else if (c < 32 && c != 13 && c != 9) c = static_cast<char16_t>(0x2400 + c);
            }
        }
        return true;
    }
    return false;
}

int32_t StuffUniChars(const uint8_t* bytes, size_t length, std::vector<UniChar>* uniBuffer, uint32_t* uniBufLength,
                      uint32_t encoding)
{
    if (!OX_CHECK_TEXT(uniBuffer && uniBufLength, "uniBuffer and uniBufLength")) return paramErr;
    if (encoding == 0xFFFFFFFF || encoding == kEncodingUnknown) encoding = 0;
    std::u16string text;
    if (!TextToCFStr(bytes, 0, length, encoding, text)) return -8739;
    // The buffer only grows: 600 units need 1024 places, 3 units need 512. *uniBufLength is the
    // capacity and the return value is the length used; after a shorter text, older units remain
    // beyond that length.
    if (text.size() > *uniBufLength || uniBuffer->empty()) {
        size_t capacity = std::max<size_t>(512, (text.size() + 511) / 512 * 512);
        uniBuffer->assign(capacity, 0);
        *uniBufLength = static_cast<uint32_t>(capacity);
    }
    std::copy(text.begin(), text.end(), uniBuffer->begin());
    return static_cast<int32_t>(text.size());
}

void* LoadAppServicesFunction(const char* name) { return LookupFunction(name); }
