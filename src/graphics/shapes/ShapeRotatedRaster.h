// The pieces the plotter's text and picture shapes share with their turned
// forms: where a text goes relative to its point, the part of a picture
// that is drawn, and the drawing of both through turned offscreen panes.
#pragma once

#include "graphics/language/GraphicsHooks.h"
#include "graphics/shapes/Object2D.h"
#include "text/String.h"

class Graphics;

// The fraction of the text's width left of X, the baseline's offset from
// Y, and the fraction of the text's height above Y.
struct TextPlacement {
    double hf = 0.5;
    int32_t baseline = 0;
    double vf = 0.5;
};

// By the shape's alignment codes, with the context set up for its text.
TextPlacement PlaceText(Graphics* graphics, StringShapeObject* shape);

// A picture shape's destination (left, top, w, h) and source (sl, st, sw, sh).
struct PixmapPiece {
    int32_t left = 0, top = 0, w = 0, h = 0;
    int32_t sl = 0, st = 0, sw = 0, sh = 0;
};

// Cuts the source to the picture's pw by ph pixels, keeping the scale; false
// when nothing is left to draw.
bool ClipPiece(PixmapPiece& piece, int32_t pw, int32_t ph);

// The turned text, the context already set up; angle is Rotation reduced.
void PlotTurnedString(Graphics* graphics, StringShapeObject* shape, const string& text, int32_t width,
                      const TextPlacement& at, double angle, int32_t offsetX, int32_t offsetY);
// The turned picture part; false when no pane could be made (the border is
// then not drawn either).
bool PlotTurnedPixmap(Graphics* graphics, PixmapShapeObject* shape, const PictureParts& parts,
                      const PixmapPiece& piece, int32_t offsetX, int32_t offsetY);
