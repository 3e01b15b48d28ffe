// The offscreen image behind pictures, print pages and offscreen copies:
// the least of it that the drawing context draws from. Its pixels live in
// a pixel store; a piece of it is drawn by calling the context's
// StretchFromOffscreen back with this drawable.
#pragma once

#include "core/util/Rect.h"
#include "graphics/drawable/DrawablePixelStore.h"

class Graphics;

class Drawable {
public:
    virtual ~Drawable() = default;

    // The store that holds the pixels; nil when there are none.
    virtual DrawablePixelStore* PixelStore() = 0;
    // Draws the source piece into the destination through the context.
    virtual void PrimitiveDrawPiece(Graphics* graphics, const Rect& source, const Rect& destination, bool subPane,
                                    bool transparent);

    // SelectGraphics and SelectPen on the context, then PrimitiveDrawPiece.
    void DrawPiece(Graphics* graphics, const Rect& source, const Rect& destination, bool transparent);
    // The pixel store's image (nil without one).
    platform::quartz::ImageRef getCGImageWithMask(bool whiteTransparent);
};
