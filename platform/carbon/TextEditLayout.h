// How a TextEdit record is laid out, shared by its measuring, drawing and
// click tracking: the record's lines (each up to a Return, or up to where
// word wrap breaks it at the destination's width), each laid out alone by
// Pango from its Mac Roman bytes with the record's styles.
#pragma once

#include <pango/pango.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/carbon/TextEdit.h"
#include "platform/text/Font.h"

namespace platform::carbon::te {

// The UTF-8 form of each Mac Roman byte (control bytes show as a space).
const std::array<std::string, 256>& RomanTable();
// Whether a Mac Roman byte is part of a word: a letter or a digit.
bool IsWordByte(uint8_t byte);

text::FontRequest RequestOf(const TextStyle& style);
// The plain record's style (its font fields, black).
TextStyle PlainStyle(TEHandle te);
// The style of a byte: its run's, or the plain record's.
TextStyle StyleOfByte(TEHandle te, int32_t offset);

// The extra advance of each character, as the classic text drawing made
// the faces: outline 1 pixel, shadow 2, extended 1, condensed -1.
int ExtraWidthOf(uint8_t face);

// Bytes from..to laid out: the layout, a map from byte offsets (relative
// to from) to the layout's UTF-8 indexes, and the tallest ascent and line
// height of the styles in it.
struct LineLayout {
    PangoLayout* layout = nullptr;
    int32_t from = 0;
    std::vector<int> index;  // size = bytes + 1
    int16_t ascent = 0;
    int16_t height = 0;
    LineLayout() = default;
    LineLayout(const LineLayout&) = delete;
    LineLayout& operator=(const LineLayout&) = delete;
    ~LineLayout();
    // The byte (relative to from) at a UTF-8 index of the layout.
    int32_t ByteOfIndex(int index) const;
};
// wrapWidth > 0 wraps at word boundaries (a word wider than the line at a
// character) to that many pixels.
void LayoutRange(TEHandle te, int32_t from, int32_t to, int wrapWidth, LineLayout& out);
// One line of the record (TECalText first).
void LayoutLine(int32_t line, TEHandle te, LineLayout& out);

// The line holding an offset (an offset where a line starts is on it).
int32_t LineOf(int32_t offset, TEHandle te);
// The end of a line: before its Return, or where the next line starts.
int32_t LineEnd(int32_t line, TEHandle te);
// The top of a line in the record's coordinates.
int16_t LineTop(int32_t line, TEHandle te);
// The caret's x of a byte offset within a laid-out line, from the layout's origin.
int XOf(const LineLayout& line, int32_t byteInLine);

} // namespace platform::carbon::te
