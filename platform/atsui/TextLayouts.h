// ATSUI text layouts over Pango: a layout reads a UTF-16 text through a
// pointer it does not own, carries style runs (styles it does not own),
// layout controls, line controls keyed by line start, a tab array and the
// soft line breaks found so far. Lines are laid out one at a time by Pango
// (with HarfBuzz shaping and fontconfig fallback); offsets are UTF-16 units
// from the start of the text pointer.
//
// Drawing goes to the Cairo context given as the Quartz context control
// (tag 32767), or else to the current port (SetCurrentPort). Positions use
// y growing downwards from the line's baseline.
#pragma once

#include <cairo.h>

#include <cstddef>
#include <map>
#include <vector>

#include "platform/atsui/ATSUTypes.h"

typedef struct _PangoLayout PangoLayout;

namespace platform::atsui {

struct LayoutRun {
    UniCharCount length = 0;
    ATSUStyle style = nullptr;
};

// A highlight region: the union of its rectangles (integer pixels).
struct HighlightRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const HighlightRect&) const = default;
};
struct HighlightRegion {
    std::vector<HighlightRect> rects;
    bool Empty() const { return rects.empty(); }
    void Offset(int dh, int dv);
    void Unite(const HighlightRegion& other);
    HighlightRect Bounds() const;
};

struct OpaqueLayout {
    const UniChar* text = nullptr;
    UniCharArrayOffset offset = 0;
    UniCharCount length = 0;
    UniCharCount total = 0;
    std::vector<LayoutRun> runs;
    std::map<ATSUAttributeTag, std::vector<uint8_t>> controls;
    std::map<UniCharArrayOffset, std::map<ATSUAttributeTag, std::vector<uint8_t>>> lineControls;
    std::vector<ATSUTab> tabs;
    std::vector<UniCharArrayOffset> softBreaks;  // sorted
    bool transientFontMatching = false;
    // One laid-out line kept between calls; version bumps on every change.
    unsigned version = 0;
    struct Cached {
        unsigned version = ~0u;
        UniCharArrayOffset start = 0, end = 0;
        PangoLayout* layout = nullptr;
        std::vector<int> byteAt;  // UTF-8 byte of each unit of [start, end] (size end - start + 1)
    } cache;
};

// The port drawing goes to when a layout has no Quartz context.
void SetCurrentPort(cairo_t* port);
cairo_t* CurrentPort();

OSStatus ATSUCreateTextLayoutWithTextPtr(const UniChar* text, UniCharArrayOffset offset, UniCharCount length,
                                         UniCharCount total, ItemCount runCount, const UniCharCount* runLengths,
                                         const ATSUStyle* styles, ATSUTextLayout* layout);
OSStatus ATSUCreateAndCopyTextLayout(ATSUTextLayout source, ATSUTextLayout* layout);
OSStatus ATSUDisposeTextLayout(ATSUTextLayout layout);
OSStatus ATSUSetTextPointerLocation(ATSUTextLayout layout, const UniChar* text, UniCharArrayOffset offset,
                                    UniCharCount length, UniCharCount total);
OSStatus ATSUGetTextLocation(ATSUTextLayout layout, const UniChar** text, UniCharArrayOffset* offset,
                             UniCharCount* length);
// The caller changed the text in place: count units were inserted at offset
// (the run holding it, or ending at it, grows), deleted, or the buffer moved.
OSStatus ATSUTextInserted(ATSUTextLayout layout, UniCharArrayOffset offset, UniCharCount count);
OSStatus ATSUTextDeleted(ATSUTextLayout layout, UniCharArrayOffset offset, UniCharCount count);
OSStatus ATSUTextMoved(ATSUTextLayout layout, const UniChar* text);

OSStatus ATSUSetRunStyle(ATSUTextLayout layout, ATSUStyle style, UniCharArrayOffset start, UniCharCount length);
OSStatus ATSUGetRunStyle(ATSUTextLayout layout, UniCharArrayOffset offset, ATSUStyle* style,
                         UniCharArrayOffset* runStart, UniCharCount* runLength);

OSStatus ATSUSetLayoutControls(ATSUTextLayout layout, ItemCount count, const ATSUAttributeTag* tags,
                               const size_t* sizes, const void* const* values);
OSStatus ATSUGetLayoutControl(ATSUTextLayout layout, ATSUAttributeTag tag, size_t size, void* value,
                              size_t* actualSize);
OSStatus ATSUCopyLayoutControls(ATSUTextLayout source, ATSUTextLayout target);
OSStatus ATSUSetLineControls(ATSUTextLayout layout, UniCharArrayOffset lineStart, ItemCount count,
                             const ATSUAttributeTag* tags, const size_t* sizes, const void* const* values);
OSStatus ATSUGetLineControl(ATSUTextLayout layout, UniCharArrayOffset lineStart, ATSUAttributeTag tag, size_t size,
                            void* value, size_t* actualSize);
OSStatus ATSUSetTabArray(ATSUTextLayout layout, const ATSUTab* tabs, ItemCount count);
OSStatus ATSUSetTransientFontMatching(ATSUTextLayout layout, bool on);
OSStatus ATSUGetTransientFontMatching(ATSUTextLayout layout, bool* on);

// Finds where the line starting at lineStart ends at lineWidth (Fixed; 0
// means the line width control): after the last word that fits, or inside
// a word that does not fit alone (kATSULineBreakInWord). A line that holds
// the rest of the text ends at the text end and sets no break.
OSStatus ATSUBreakLine(ATSUTextLayout layout, UniCharArrayOffset lineStart, Fixed lineWidth, bool useAsSoftBreak,
                       UniCharArrayOffset* lineBreak);
OSStatus ATSUBatchBreakLines(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length, Fixed lineWidth,
                             ItemCount* breakCount);
OSStatus ATSUSetSoftLineBreak(ATSUTextLayout layout, UniCharArrayOffset offset);
OSStatus ATSUGetSoftLineBreaks(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length,
                               ItemCount maxCount, UniCharArrayOffset* breaks, ItemCount* count);
OSStatus ATSUClearSoftLineBreaks(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length);

// Typographic bounds of a range laid out as one line (Fixed): the edges
// before and after it, and the ascent and descent. An empty range gives 0.
OSStatus ATSUGetUnjustifiedBounds(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length,
                                  Fixed* before, Fixed* after, Fixed* ascent, Fixed* descent);
OSStatus ATSUMeasureText(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length, Fixed* before,
                         Fixed* after, Fixed* ascent, Fixed* descent);
// The ink bounds of a range drawn with its baseline at (x, y): a rectangle
// in integer pixels.
OSStatus ATSUMeasureTextImage(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length, Fixed x,
                              Fixed y, HighlightRect* image);

// Draws a range (which lies within one line) with its line origin at (x, y).
OSStatus ATSUDrawText(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length, Fixed x, Fixed y);

OSStatus ATSUOffsetToPosition(ATSUTextLayout layout, UniCharArrayOffset offset, bool isLeading, ATSUCaret* main,
                              ATSUCaret* second, bool* isSplit);
// The offset nearest to (x, y) (relative to the origin of the line that
// starts at lineStart); leading tells which edge of the character was hit.
OSStatus ATSUPositionToOffset(ATSUTextLayout layout, UniCharArrayOffset lineStart, Fixed x, Fixed y,
                              UniCharArrayOffset* offset, bool* leading, UniCharArrayOffset* secondary);
// The highlight of a range of the line at origin (x, y): one rectangle per line touched.
OSStatus ATSUGetTextHighlight(ATSUTextLayout layout, Fixed x, Fixed y, UniCharArrayOffset start,
                              UniCharCount length, HighlightRegion* region);

// Cursor moves by cluster (types 1 and 3), by code unit (0) or by word (2).
OSStatus ATSUNextCursorPosition(ATSUTextLayout layout, UniCharArrayOffset offset, uint32_t movement,
                                UniCharArrayOffset* next);
OSStatus ATSUPreviousCursorPosition(ATSUTextLayout layout, UniCharArrayOffset offset, uint32_t movement,
                                    UniCharArrayOffset* previous);

// The first run of [start, start + length) whose font does not cover its
// text: the font that does (from fontconfig's fallback) and the range.
// kATSUFontsMatched when one was found, noErr when none needs one, and
// kATSUFontsNotMatched when no installed font covers it.
OSStatus ATSUMatchFontsToText(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length,
                              ATSUFontID* font, UniCharArrayOffset* changedOffset, UniCharCount* changedLength);

} // namespace platform::atsui
