/*
 * Works out where the parts of a Listbox cell go and paints them: borders, text, check boxes,
 * pictures, backgrounds and the highlight. The geometry functions return offsets and rectangles
 * that the drawing functions take as arguments, so TextXOffset has to run before DrawCellText.
 * Nothing is remembered between calls; the shared state is the Graphics with its colours and pen.
 * DrawCellBorder and the fills put back the fore colour they found, while PrepareForBorderDraw
 * leaves its settings in place. Check boxes and pictures appear on a CocoaGraphics alone.
 */
#include "listbox/ListboxCellDrawing.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "graphics/context/Graphics.h"
#include "graphics/quartz/CocoaGraphics.h"
#include "platform/appkit/ControlLook.h"

namespace appkit = platform::appkit;
namespace quartz = platform::quartz;

namespace listbox_drawing {

namespace {

const RGBColor kBlack{0, 0, 0};
const RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};

RGBColor FromLook(const quartz::Color& c)
{
    // Scales 0 to 1 up to 16 bits: 1.0 gives 65535 and 0.5 gives 32768. The clamp keeps values
    // outside that range from wrapping round in the cast.
    auto channel = [](double v) { return uint16_t(std::clamp(std::lround(v * 65535.0), 0L, 65535L)); };
    return RGBColor{channel(c.red), channel(c.green), channel(c.blue)};
}

void Line(Graphics* g, int x0, int y0, int x1, int y1)
{
    g->MoveTo(x0, y0);
    g->LineTo(x1, y1);
}

} // namespace

int BorderThickness(int32_t style)
{
    switch (style) {
    case kBorderThickSolid: return 2;
    // Line, gap and line, one pixel each.
    case kBorderDoubleThinSolid: return 3;
    case kBorderThinDotted:
    case kBorderThinSolid: return 1;
    default: return 0;
    }
}

// How far before a cell's edge the pen starts: 1 for thickness 1 or 2, and 2 for thickness 3. With
// an edge at 100, a double line starts at 98 and covers 98 to 100.
int BorderShift(int thickness) { return std::max(1, (thickness + 1) / 2); }

// The indent counts in hierarchical lists alone; in a plain list it is ignored and the text starts
// at kCellOffset.
int IndentedX(int column0Left, int indent, bool hierarchical)
{
    return hierarchical ? column0Left + kIndentWidth * indent + kHierarchicalOffset : column0Left + kCellOffset;
}

// A square of fixed size, centred in the row's height and moved right by kIndentWidth per level.
// It does not shrink in a low row but sticks out above and below.
Rect HierarchicalWidgetBounds(const Rect& cell, int indent)
{
    const int left = cell.left + kCellOffset + kIndentWidth * indent;
    const int top = cell.top + (cell.bottom - cell.top - kWidgetSide) / 2;
    return Rect{int16_t(top), int16_t(left), int16_t(top + kWidgetSide), int16_t(left + kWidgetSide)};
}

Rect CheckBoxBounds(const Rect& cell, int left)
{
    const int height = cell.bottom - cell.top;
    // A row lower than kAccessoryWidth shrinks the box to the row's height, so unlike the
    // hierarchical widget it stays inside the row.
    const int side = std::min(height, kAccessoryWidth);
    const int top = cell.top + (height - side) / 2;
    return Rect{int16_t(top), int16_t(left), int16_t(top + side), int16_t(left + side)};
}

// ---- Borders

void PrepareForBorderDraw(Graphics* g, bool vertical, int32_t style)
{
    // The colours, pen and pattern set here are not put back; the caller has to do that, as
    // DrawCellBorder does.
    g->RGBForeColor(&kBlack);
    g->RGBBackColor(&kWhite);
    const int thickness = BorderThickness(style);
    switch (style) {
    case kBorderThinSolid: g->PenEnumPat(kPatternSolid); break;
    case kBorderThinDotted: g->PenEnumPat(kPatternGray); break;
    case kBorderThickSolid: g->PenEnumPat(kPatternSolid); break;
    case kBorderDoubleThinSolid:
        if (vertical) {
            g->PenEnumPat(kPatternVerticalStripes);
            g->PenSize(3, 1);
        } else {
            g->PenEnumPat(kPatternHorizontalStripes);
            g->PenSize(1, 3);
        }
        // The pen size is already set together with the stripes, so the general sizing below is
        // skipped.
        return;
    default: break;
    }
    // The thickness goes across the line and one pixel along it. An unknown style has thickness 0.
    if (vertical)
        g->PenSize(thickness, 1);
    else
        g->PenSize(1, thickness);
}

namespace {

// One border line of the style from (x0, y0) to (x1, y1), as the pen that
// PrepareForBorderDraw sets up draws it: the pen hangs right of and below
// the line. Solid lines go through the context's lines; the patterned ones
// (dotted: every other pixel; double: the stripes of a 3-pixel pen) are
// laid pixel by pixel, so that they show on every context.
void BorderLine(Graphics* g, bool vertical, int32_t style, int x0, int y0, int x1, int y1)
{
    PrepareForBorderDraw(g, vertical, style);
    // Ties the pattern to the line's odd or even position, so that it starts the same way wherever
    // the line lies.
    g->SetPatternAlign(vertical ? (x0 & 1) : 0, vertical ? 0 : (y0 & 1));
    if (style != kBorderThinDotted && style != kBorderDoubleThinSolid) {
        Line(g, x0, y0, x1, y1);
        return;
    }
    auto dot = [&](int x, int y) {
        const Rect r{int16_t(y), int16_t(x), int16_t(y + 1), int16_t(x + 1)};
        g->PaintRect(&r);
    };
    if (style == kBorderThinDotted) {
        if (vertical)
            for (int y = y0; y <= y1; ++y) {
                // Both ends are included. Testing x + y puts all dotted lines on one checkerboard,
                // so lines of adjoining cells continue each other: at x 5 the dots fall on y 1, 3,
                // 5.
                if (((x0 + y) & 1) == 0) dot(x0, y);
            }
        else
            for (int x = x0; x <= x1; ++x) {
                if (((x + y0) & 1) == 0) dot(x, y0);
            }
        return;
    }
    // Double: the first and third stripe of the 3-pixel pen.
    g->PenSize(1, 1);
    // Leaves the middle pixel unpainted: from x 98 the lines stand at 98 and 100.
    for (int k : {0, 2}) {
        if (vertical)
            Line(g, x0 + k, y0, x1 + k, y1);
        else
            Line(g, x0, y0 + k, x1, y1 + k);
    }
}

} // namespace

// Right and bottom edges are drawn whenever they have a style; left and top also need the caller's
// flag. Colours and pen size are saved first, because each BorderLine changes them.
void DrawCellBorder(Graphics* g, const Rect& cell, const CellEdges& edges, bool drawLeft, bool drawTop)
{
    const RGBColor fore = g->mForeColor, back = g->mBackColor;
    const int32_t penW = g->mPenWidth, penH = g->mPenHeight;
    auto shift = [](int32_t style) { return BorderShift(BorderThickness(style)); };
    // Line ends are included when drawing, so the last pixel is one before the Rect's bottom or
    // right.
    const int top = cell.top, bottom = cell.bottom - 1;
    const int left = cell.left, right = cell.right - 1;
    if (drawLeft && edges.left > kBorderNone) {
        // A thin left border of a cell starting at 40 lands on 39, the same column as the right
        // border of a neighbour ending at 40. The two overlap instead of doubling.
        const int x = cell.left - shift(edges.left);
        BorderLine(g, true, edges.left, x, top, x, bottom);
    }
    if (edges.right > kBorderNone) {
        const int x = cell.right - shift(edges.right);
        BorderLine(g, true, edges.right, x, top, x, bottom);
    }
    if (drawTop && edges.top > kBorderNone) {
        const int y = cell.top - shift(edges.top);
        BorderLine(g, false, edges.top, left, y, right, y);
    }
    if (edges.bottom > kBorderNone) {
        const int y = cell.bottom - shift(edges.bottom);
        BorderLine(g, false, edges.bottom, left, y, right, y);
    }
    g->SetPatternAlign(0, 0);
    g->RGBForeColor(&fore);
    g->RGBBackColor(&back);
    g->PenSize(penW, penH);
    // Pattern and alignment are not saved, so they end up at solid and 0, 0 whatever they were
    // before.
    g->PenEnumPat(kPatternSolid);
}

// ---- Text

string FirstLine(const string& text)
{
    const char* bytes = text.CString();
    const int32_t n = text.Length();
    // The first scan stops at a carriage return, the second looks for a line feed before it, so
    // the earlier of the two ends the line. For "ab", CR, LF, "cd" both stop at 2 and the result
    // is "ab".
    int32_t end = 0;
    while (end < n && bytes[end] != '\r') ++end;
    int32_t lf = 0;
    while (lf < end && bytes[lf] != '\n') ++lf;
    // No line break was found, so the text itself is returned without building a new string.
    if (lf == n) return text;
    return string::FromBytes(bytes, lf, text.Encoding());
}

// Gives the text's start relative to rect.left. Alignment 3 is right, 2 is centred, 4 lines up on
// the separator, and other values start at the offset. With offset 0, w 80 and a text 14 wide,
// right alignment gives 66.
int TextXOffset(Graphics* g, const Rect& rect, const string& text, int32_t alignment, int32_t offset,
                const string& separator, bool* keepEllipsis)
{
    const int w = rect.right - rect.left - kTextRightInset;
    auto width = [&](const string& s) { return int(std::lround(g->StringWidth(s, false))); };
    int x = offset;
    switch (alignment) {
    case 3: x = offset + w - width(text); break;
    case 2: x = offset + (w - width(text)) / 2; break;
    case 4: {
        const std::string_view all(text.CString(), size_t(text.Length()));
        // An empty separator would be found at position 0 of every text, so it is treated as not
        // found.
        const size_t found = separator.Length() ? all.find(std::string_view(separator.CString(), size_t(separator.Length())))
                                                : std::string_view::npos;
        const int32_t at = found == std::string_view::npos ? -1 : int32_t(found);
        // Without a separator the whole text counts as the part before it and is right-aligned, so
        // 12 lines up with the 12 of 12.5.
        if (at < 0) {
            x = offset + w - width(text);
        } else {
            const string before = string::FromBytes(text.CString(), at, text.Encoding());
            // Just the part before the separator is measured, so the rest runs on past the right
            // edge. That part ends at offset + w, which means the flag is cleared as long as
            // offset is at most kTextRightInset.
            x = offset + w - width(before);
            // Both sides in the text rectangle's own coordinates.
            if (keepEllipsis && x + width(before) <= rect.right - rect.left) *keepEllipsis = false;
        }
        break;
    }
    default: break;
    }
    // Text wider than the cell would start at a negative x: w 80 and width 100 give -20. The lower
    // limit keeps its beginning visible and lets the right end be cut.
    return std::max(x, kMinimumTextOffset);
}

int TextBaseline(Graphics* g, const Rect& rect)
{
    // Centres the font's height and then goes down to the baseline: row height 20, font height 14
    // and ascent 11 give 3 + 11 = 14, counted from the rect's top.
    return (rect.bottom - rect.top - g->FontHeight()) / 2 + g->FontAscent();
}

void DrawCellText(Graphics* g, const Rect& rect, const string& text, int x, const string& ellipsis)
{
    const string line = FirstLine(text);
    if (line.Length() == 0) return;
    const int left = rect.left + x;
    // The width allowed is what remains from the text's start to the cell's right edge, so a
    // larger x leaves less room before the text is shortened.
    g->DrawConstrainedString(line, left, rect.top + TextBaseline(g, rect), rect.right - left, ellipsis, nullptr);
}

// ---- Accessories

void DrawCheckBox(Graphics* g, const Rect& box, int state, bool enabled)
{
    // The indicator needs the context behind a CocoaGraphics; on another kind of Graphics nothing
    // is drawn.
    auto* cocoa = dynamic_cast<CocoaGraphics*>(g);
    if (!cocoa) return;
    cocoa->DrawInTargetContext([&](quartz::Context& port) {
        const double side = appkit::look::GetMetrics().indicatorSide;
        const double bw = box.right - box.left, bh = box.bottom - box.top;
        // Centres the indicator in the box, with floor keeping it on whole pixels: a spare width
        // of 1 gives an offset of 0, not 0.5.
        const appkit::Rect r = quartz::MakeRect(box.left + std::floor((bw - side) / 2),
                                                box.top + std::floor((bh - side) / 2), side, side);
        // State 1 is passed as 1, state 2 as -1, and anything else as 0.
        appkit::look::DrawCheckBoxIndicator(port.Cairo(), r, state == 1 ? 1 : state == 2 ? -1 : 0,
                                            enabled ? appkit::look::kNormal : appkit::look::kDisabled);
    });
}

void DrawCellPicture(Graphics* g, const Rect& rect, const quartz::Image& picture, int x)
{
    auto* cocoa = dynamic_cast<CocoaGraphics*>(g);
    if (!cocoa) return;
    const int w = picture.Width(), h = picture.Height();
    // Centred on the point 8 pixels right of x: a picture 16 wide starts exactly at x, one 20 wide
    // starts 2 pixels to its left. It is drawn at its own size and never scaled to the row.
    const int left = rect.left + x + 8 - w / 2;
    const int top = rect.top + (rect.bottom - rect.top - h) / 2;
    cocoa->DrawCGImage(picture, Rect{int16_t(top), int16_t(left), int16_t(top + h), int16_t(left + w)});
}

// ---- Around the rows

void FillBackground(Graphics* g, const Rect& r)
{
    const RGBColor fore = g->mForeColor;
    g->RGBForeColor(&kWhite);
    g->PaintRect(&r);
    g->RGBForeColor(&fore);
}

void DrawListBorder(Graphics* g, const Rect& bounds, const Rect* corner)
{
    const RGBColor fore = g->mForeColor;
    // The corner is painted before the frame, so the frame stays whole where the two meet.
    if (corner) {
        g->RGBForeColor(&kWhite);
        g->PaintRect(corner);
    }
    const RGBColor grey{0xC3C3, 0xC3C3, 0xC3C3};
    g->RGBForeColor(&grey);
    // The pen is left at 1 by 1 afterwards; just the fore colour is put back.
    g->PenSize(1, 1);
    g->FrameRect(&bounds);
    g->RGBForeColor(&fore);
}

void FillHighlight(Graphics* g, const Rect& r, bool focused)
{
    const RGBColor fore = g->mForeColor;
    // A focused list uses the accent colour of the current palette, read at each call, so a
    // changed accent shows at the next drawing. Without focus it is a fixed grey.
    const RGBColor colour = focused ? FromLook(appkit::look::GetPalette().accent) : RGBColor{0xD4D4, 0xD4D4, 0xD4D4};
    g->RGBForeColor(&colour);
    g->PaintRect(&r);
    g->RGBForeColor(&fore);
}

} // namespace listbox_drawing
