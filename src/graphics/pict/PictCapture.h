// What a QuickDraw picture's playback hands out: the eight drawing
// procedures of a colour port (text, line, rect, rounded rect, oval, arc,
// polygon, bits), each called with the port's state as it stands. The PICT
// reader (PictReader.h) calls them; a capture decides what they become:
// vector shapes of a Group2D (the shapes' capture), pixels (PictDrawing.h),
// or a record of the calls (tests).
//
// Verbs: 0 frame, 1 paint, 2 erase, 3 invert, 4 fill.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/util/Rect.h"
#include "graphics/context/QuickDrawTypes.h"

struct PictPoint {
    int16_t v;
    int16_t h;
};

// The port's state that the procedures read.
struct PictPort {
    RGBColor foreColor{0, 0, 0};
    RGBColor backColor{0xFFFF, 0xFFFF, 0xFFFF};
    PictPoint penLocation{0, 0};
    int16_t penWidth = 1;
    int16_t penHeight = 1;
    int16_t textFont = 0;    // the font number
    std::string fontName;    // the name the picture gave the number, "" when none
    int16_t textSize = 12;
    uint8_t textFace = 0;

    // The colours as 0x00RRGGBB, each channel the 16-bit one / 257.
    uint32_t ForegroundColour() const { return Pack(foreColor); }
    uint32_t BackgroundColour() const { return Pack(backColor); }
    // (pen width + pen height) / 2.
    double BorderWidth() const { return (penWidth + penHeight) / 2.0; }

    static uint32_t Pack(const RGBColor& c)
    {
        return uint32_t(c.red / 257) << 16 | uint32_t(c.green / 257) << 8 | uint32_t(c.blue / 257);
    }
};

// A polygon as QuickDraw keeps it: its bounding box and points.
struct PictPolygon {
    Rect bounds;
    std::vector<PictPoint> points;
};

// A region: its bounding box and the rest of its data as it stands.
struct PictRegion {
    Rect bounds;
    std::vector<uint8_t> data;
};

// The decoded pixels of a bits operation: 0x00RRGGBB, row by row from the top.
struct PictPixmap {
    Rect bounds;  // the pixmap's own bounds (its coordinate space)
    int32_t width = 0;
    int32_t height = 0;
    int16_t hRes = 72;
    int16_t vRes = 72;
    std::vector<uint32_t> pixels;
    uint32_t At(int32_t x, int32_t y) const { return pixels[size_t(y) * width + x]; }
};

class PictCapture {
public:
    virtual ~PictCapture() = default;
    // byteCount bytes of text at the pen; numer and denom are the scaling.
    virtual void Text(const PictPort& port, int16_t byteCount, const void* text, PictPoint numer, PictPoint denom) = 0;
    // A line from the pen to the point (the pen is not moved by the procedure).
    virtual void Line(const PictPort& port, PictPoint to) = 0;
    virtual void RectProc(const PictPort& port, int8_t verb, const Rect& r) = 0;
    virtual void RRect(const PictPort& port, int8_t verb, const Rect& r, int16_t ovalWidth, int16_t ovalHeight) = 0;
    virtual void Oval(const PictPort& port, int8_t verb, const Rect& r) = 0;
    // Angles in degrees clockwise from 12 o'clock.
    virtual void Arc(const PictPort& port, int8_t verb, const Rect& r, int16_t startAngle, int16_t arcAngle) = 0;
    virtual void Poly(const PictPort& port, int8_t verb, const PictPolygon& polygon) = 0;
    // The source rectangle of the pixmap (in its bounds' coordinates) copied
    // to the destination rectangle with the transfer mode; mask may be nil.
    virtual void Bits(const PictPort& port, const PictPixmap& source, const Rect& sourceRect, const Rect& destRect,
                      int16_t mode, const PictRegion* mask) = 0;
};

// The capture that turns a picture into vector shapes: a Group2D of the
// shapes the procedures made. The shapes install its factory
// (GraphicsHooks::newGroup2DCapture).
class Group2DCapture : public PictCapture {
public:
    // The group, one reference for the caller; nil when none could be made.
    virtual struct RuntimeObject* TakeGroup() = 0;
};
