// The pieces a listbox draws its cells with, as functions over a Graphics:
// the cell geometry (indents, the folder widget and check box squares,
// the text area), border lines of each style on the cell edges, the text's
// x for each alignment (decimal on the locale's separator), the first line
// of a cell text, the check box, the picture, the list frame and the
// background fill. The Listbox pane decides what to draw where; these only
// draw it.
#pragma once

#include <cstdint>

#include "core/util/Rect.h"
#include "listbox/ListboxRows.h"
#include "platform/quartz/Image.h"
#include "text/String.h"

class Graphics;

namespace listbox_drawing {

// ---- Geometry
constexpr int kIndentWidth = 12;          // per level of a hierarchical list
constexpr int kHierarchicalOffset = 20;   // content after the indent in column 0
constexpr int kCellOffset = 4;            // content after the cell's left edge
constexpr int kAccessoryWidth = 20;       // a check box or a picture
constexpr int kTextRightInset = 5;        // the text ends this far from the right edge
constexpr int kWidgetSide = 12;           // the folder widget
constexpr int kMinimumTextOffset = -4;

// Pixels of a border style (ListboxBorderStyle): thick 2, double 3, thin 1,
// none and others 0.
int BorderThickness(int32_t style);
// How far a line of the thickness lies up or left of its edge: 1 for a
// thickness up to 2, 2 for 3.
int BorderShift(int thickness);

// GetIndentedX: where the content of column 0 starts at an indent level.
int IndentedX(int column0Left, int indent, bool hierarchical);
// The folder widget of a row: 12 x 12, 4 + 12 x indent from column 0's
// left, centred vertically.
Rect HierarchicalWidgetBounds(const Rect& column0Cell, int indent);
// The check box square: at left, as tall as the cell up to 20, centred.
Rect CheckBoxBounds(const Rect& cell, int left);

// ---- Borders
// The pen for a border line of the style: black on white, pattern and pen
// size by the style.
void PrepareForBorderDraw(Graphics* g, bool vertical, int32_t style);
// The effective styles of a cell's four edges.
struct CellEdges {
    int32_t top, left, bottom, right;
};
// The lines of the cell's edges above BorderNone, each moved up or left by
// its shift; the left one only with drawLeft (not column 0), the top one
// only with drawTop (not row 0). Leaves the pen as it found it.
void DrawCellBorder(Graphics* g, const Rect& cell, const CellEdges& edges, bool drawLeft, bool drawTop);

// ---- Text
// The part before the first carriage return, then before the first line feed.
string FirstLine(const string& text);
// The text's x relative to the rectangle's left for the alignment
// (CalculateCellTextXOffset), at least -4. With AlignDecimal and the
// separator in the text, keepEllipsis is cleared when the text up to the
// separator fits (compared in the rectangle's own coordinates).
int TextXOffset(Graphics* g, const Rect& rect, const string& text, int32_t alignment, int32_t alignmentOffset,
                const string& decimalSeparator, bool* keepEllipsis);
// The first line of the text at its baseline, centred vertically in the
// rectangle, x from the rectangle's left, shortened with the ellipsis when
// too wide (nothing for an empty line).
void DrawCellText(Graphics* g, const Rect& rect, const string& text, int x, const string& ellipsis);
// The baseline of one line centred vertically in the rectangle.
int TextBaseline(Graphics* g, const Rect& rect);

// ---- Accessories
// A check box square: 0 off, 1 on, 2 mixed.
void DrawCheckBox(Graphics* g, const Rect& box, int state, bool enabled);
// A picture centred vertically and centred on rect left + x + 8.
void DrawCellPicture(Graphics* g, const Rect& rect, const platform::quartz::Image& picture, int x);

// ---- Around the rows
// Fills the rectangle white (HandleDrawEnvironment's background).
void FillBackground(Graphics* g, const Rect& r);
// The grey (0xC3C3) frame around the bounds; with both scroll bars the
// square between them filled white first.
void DrawListBorder(Graphics* g, const Rect& bounds, const Rect* scrollCorner);
// The selection colour of a row (the active or the inactive one).
void FillHighlight(Graphics* g, const Rect& r, bool focused);

} // namespace listbox_drawing
