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
#include <memory>
#include <string>
#include <vector>

#include "core/util/Rect.h"
#include "graphics/context/QuickDrawTypes.h"

struct PictPoint {
    int16_t v;
    int16_t h;
};

// A region: its bounding box and the rest of its data as it stands.
struct PictRegion {
    Rect bounds;
    std::vector<uint8_t> data;
};

// A pattern: 8 × 8 bits, set bits in the foreground colour and clear ones
// in the background colour; or a pixel pattern's tile of colours
// (0x00RRGGBB, row by row; one pixel for an RGB pattern).
struct PictPattern {
    uint8_t bits[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    int32_t width = 0;  // 0: the bits
    int32_t height = 0;
    std::vector<uint32_t> pixels;

    static PictPattern Filled(uint8_t byte)
    {
        PictPattern p;
        for (uint8_t& b : p.bits) b = byte;
        return p;
    }
    bool IsBits() const { return width == 0; }
    // Whether every bit is set (ones) or clear (!ones).
    bool IsSolid(bool ones) const
    {
        if (!IsBits()) return false;
        for (uint8_t b : bits)
            if (b != (ones ? 0xFF : 0x00)) return false;
        return true;
    }
    // Whether the bit at the point of the port (aligned to its origin) is set.
    bool BitAt(int32_t x, int32_t y) const { return (bits[y & 7] >> (7 - (x & 7))) & 1; }
};

// QuickDraw's transfer modes.
enum PictMode : int16_t {
    kSrcCopy = 0, kSrcOr, kSrcXor, kSrcBic, kNotSrcCopy, kNotSrcOr, kNotSrcXor, kNotSrcBic,
    kPatCopy = 8, kPatOr, kPatXor, kPatBic, kNotPatCopy, kNotPatOr, kNotPatXor, kNotPatBic,
    kBlend = 32, kAddPin, kAddOver, kSubPin, kTransparent, kAddMax, kSubOver, kAdMin,
    kHilite = 50,
    kDitherCopy = 64,  // a flag added to a mode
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
    PictPattern penPattern;                                 // black
    PictPattern fillPattern;                                // black
    PictPattern backPattern = PictPattern::Filled(0x00);    // white
    int16_t penMode = kPatCopy;
    int16_t textMode = kSrcOr;
    RGBColor opColor{0, 0, 0};                              // blend weight and pin colour
    RGBColor hiliteColor{0xCCCC, 0xCCCC, 0xFFFF};
    std::shared_ptr<const PictRegion> clip;                 // nil: the whole picture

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

// The decoded pixels of a bits operation: 0x00RRGGBB, row by row from the top.
struct PictPixmap {
    Rect bounds;  // the pixmap's own bounds (its coordinate space)
    int32_t width = 0;
    int32_t height = 0;
    int16_t hRes = 72;
    int16_t vRes = 72;
    bool monochrome = false;  // a 1-bit bitmap: black is set, white clear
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
    // A region shape; captures that keep no regions leave it.
    virtual void RegionProc(const PictPort& port, int8_t verb, const PictRegion& region) {}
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
