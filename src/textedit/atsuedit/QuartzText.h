// Measuring and drawing ATSUI text through a drawing context that belongs
// to a port: the typographic bounds of a range, drawing a layout with
// anti-aliasing chosen by the font-smoothing thresholds, the fallback fonts,
// and 8-bit text turned into UTF-16 with the control glyphs as symbols.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/atsui/ATSUTypes.h"
#include "platform/atsui/TextLayouts.h"
#include "textedit/atsuedit/AtsuHelpers.h"

namespace atsui = platform::atsui;

// The port's drawing context (the port's own Cairo context), or null when
// the context functions are missing.
cairo_t* GetCGContext(AtsuPortState* port);
void ReleaseCGContext(cairo_t* context);
atsui::OSStatus GetTypographicBounds(atsui::ATSUTextLayout layout, uint32_t start, uint32_t length,
                                     atsui::Fixed* before, atsui::Fixed* after, atsui::Fixed* ascent,
                                     atsui::Fixed* descent);
bool LoadATSUGetUnjustifiedBoundsFuncs();
// Whether text of the port's font and size is drawn anti-aliased; applied
// to the context when there is one.
bool UpdateAntiAliasing(cairo_t* context, AtsuPortState* port);
atsui::OSStatus RenderLayout(atsui::ATSUTextLayout layout, uint32_t start, uint32_t length, AtsuPortState* port,
                             cairo_t* context, int x, int y);
// The fallback fonts set once per process (the fonts of families 0, 1, 23
// and "Zapf Dingbats" that exist).
const std::vector<atsui::ATSUFontID>& SetupFontFallbacks();
atsui::OSStatus SetLayoutTextAndStyle(atsui::ATSUTextLayout* layout, const atsui::UniChar* text, uint32_t length,
                                      atsui::ATSUStyle style);
atsui::OSStatus RenderUniChars(const atsui::UniChar* text, uint32_t length, AtsuPortState* port, cairo_t* context,
                               atsui::ATSUStyle style, int x, int y);
atsui::OSStatus SetATSUIStyleFromPort(AtsuPortState* port, atsui::ATSUStyle style);
// UTF-16 of length bytes at offset in the encoding (null-free vector; empty
// and false when nothing converts).
bool TextToCFStr(const uint8_t* bytes, size_t offset, size_t length, uint32_t encoding, std::u16string& out);
// Fills a reused buffer (capacity a multiple of 512 units) with the text as
// UTF-16; the number of units or a negative status.
int32_t StuffUniChars(const uint8_t* bytes, size_t length, std::vector<atsui::UniChar>* uniBuffer,
                      uint32_t* uniBufLength, uint32_t encoding);
void* LoadAppServicesFunction(const char* name);

// Font-smoothing thresholds (points); the application preferences
// "AppleSmoothFontsSizeThreshold" and "AppleSmoothFixedFontsSizeThreshold"
// replace them once when set.
void SetSmoothingPreferencesForTesting(int proportional, int fixed);
