// A capture that draws a picture's operations as pixels through a drawing
// context: how a picture read from PICT data becomes an image. Coordinates
// are the picture's, moved so the frame's top-left is at the origin.
//
// What the context draws as QuickDraw would (solid patterns in copy and or
// modes, no clip region) goes straight through it. Given the pane it draws
// on, the rest is drawn by pixel: the figure's coverage is drawn into a
// grey mask, then each covered pixel takes the verb's pattern through the
// transfer mode (PictTransfer.h), inside the clip region; bits operations
// copy through their mode and mask region the same way; regions are drawn
// from their scan lines.
#pragma once

#include <functional>

#include "graphics/pict/PictCapture.h"

class Graphics;
class DrawablePane;

class PictDrawing final : public PictCapture {
public:
    // The context and the pane are not owned; frame is the picture's frame.
    // Without the pane every operation goes through the context.
    PictDrawing(Graphics* graphics, const Rect& frame, DrawablePane* target = nullptr)
        : g_(graphics), frame_(frame), target_(target)
    {
    }

    void Text(const PictPort& port, int16_t byteCount, const void* text, PictPoint numer, PictPoint denom) override;
    void Line(const PictPort& port, PictPoint to) override;
    void RectProc(const PictPort& port, int8_t verb, const Rect& r) override;
    void RRect(const PictPort& port, int8_t verb, const Rect& r, int16_t ovalWidth, int16_t ovalHeight) override;
    void Oval(const PictPort& port, int8_t verb, const Rect& r) override;
    void Arc(const PictPort& port, int8_t verb, const Rect& r, int16_t startAngle, int16_t arcAngle) override;
    void Poly(const PictPort& port, int8_t verb, const PictPolygon& polygon) override;
    void RegionProc(const PictPort& port, int8_t verb, const PictRegion& region) override;
    void Bits(const PictPort& port, const PictPixmap& source, const Rect& sourceRect, const Rect& destRect,
              int16_t mode, const PictRegion* mask) override;

private:
    // Draws the figure with the context's pen as set, its picture
    // coordinates moved by (dx, dy).
    using Figure = std::function<void(Graphics* g, int32_t dx, int32_t dy)>;

    // The figure in the verb's pattern and mode; box bounds what it
    // touches, in picture coordinates.
    void Shape(const PictPort& port, int8_t verb, Rect box, const Figure& figure);
    // Whether the verb paints what the context paints: a solid pattern in
    // a copy or or mode, nothing clipped; sets the pen's colour for it.
    bool Direct(const PictPort& port, int8_t verb);
    // The pattern and mode of the verb.
    void VerbPaint(const PictPort& port, int8_t verb, const PictPattern** pattern, int16_t* mode) const;
    // Each pixel of the box covered by the coverage (255 full, box-sized,
    // row by row) takes the pattern through the mode, inside the clip.
    void Composite(const PictPort& port, const std::vector<uint8_t>& coverage, const Rect& box,
                   const PictPattern& pattern, int16_t mode);
    // The figure's coverage of the box, drawn into a grey mask.
    bool Coverage(const PictPort& port, const Rect& box, const Figure& figure, std::vector<uint8_t>& out);
    Rect Local(const Rect& r) const;
    Rect Clipped(const Rect& r) const;
    void PenFor(const PictPort& port, int8_t verb);
    void Polyline(const PictPort& port, int8_t verb, const std::vector<PictPoint>& points, bool closed);

    Graphics* g_;
    Rect frame_;
    DrawablePane* target_;
};

// A colour pane of the visible part of the destination rectangle holding
// that part of the source rectangle stretched over the whole destination
// (how a bits capture fills its pane); nil for an empty rectangle, a
// visible part outside the destination or one past the image caps.
DrawablePane* PaneFromPixmap(const PictPixmap& source, const Rect& sourceRect, const Rect& destRect,
                             const Rect& visible);
