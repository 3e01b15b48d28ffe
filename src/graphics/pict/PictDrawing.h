// A capture that draws a picture's operations as pixels through a drawing
// context: how a picture read from PICT data becomes an image. Coordinates
// are the picture's, moved so the frame's top-left is at the origin.
#pragma once

#include "graphics/pict/PictCapture.h"

class Graphics;
class DrawablePane;

class PictDrawing final : public PictCapture {
public:
    // The context is not owned; frame is the picture's frame.
    PictDrawing(Graphics* graphics, const Rect& frame) : g_(graphics), frame_(frame) {}

    void Text(const PictPort& port, int16_t byteCount, const void* text, PictPoint numer, PictPoint denom) override;
    void Line(const PictPort& port, PictPoint to) override;
    void RectProc(const PictPort& port, int8_t verb, const Rect& r) override;
    void RRect(const PictPort& port, int8_t verb, const Rect& r, int16_t ovalWidth, int16_t ovalHeight) override;
    void Oval(const PictPort& port, int8_t verb, const Rect& r) override;
    void Arc(const PictPort& port, int8_t verb, const Rect& r, int16_t startAngle, int16_t arcAngle) override;
    void Poly(const PictPort& port, int8_t verb, const PictPolygon& polygon) override;
    void Bits(const PictPort& port, const PictPixmap& source, const Rect& sourceRect, const Rect& destRect,
              int16_t mode, const PictRegion* mask) override;

private:
    Rect Local(const Rect& r) const;
    // Sets the pen for the verb; false for a verb that draws nothing here.
    bool Pen(const PictPort& port, int8_t verb);
    void Polyline(const PictPort& port, int8_t verb, const std::vector<PictPoint>& points, bool closed);

    Graphics* g_;
    Rect frame_;
};

// A colour pane of the destination rectangle's size holding the source
// rectangle of the pixmap stretched over it (how a bits capture fills its
// pane); nil for an empty rectangle.
DrawablePane* PaneFromPixmap(const PictPixmap& source, const Rect& sourceRect, const Rect& destRect);
