#include "graphics/drawable/Drawable.h"

#include "graphics/context/Graphics.h"
#include "windows/Pane.h"

void Drawable::PrimitiveDrawPiece(Graphics* graphics, const Rect& source, const Rect& destination, bool subPane,
                                  bool transparent)
{
    graphics->StretchFromOffscreen(destination.left, destination.top, destination.right - destination.left,
                                   destination.bottom - destination.top, this, source.left, source.top,
                                   source.right - source.left, source.bottom - source.top, transparent);
}

void Drawable::DrawPiece(Graphics* graphics, const Rect& source, const Rect& destination, bool transparent)
{
    if (!graphics) return;
    graphics->SelectGraphics();
    graphics->SelectPen();
    PrimitiveDrawPiece(graphics, source, destination, graphics->mPane && graphics->mPane->isSubPane(), transparent);
}

platform::quartz::ImageRef Drawable::getCGImageWithMask(bool whiteTransparent)
{
    DrawablePixelStore* store = PixelStore();
    return store ? store->getCGImageWithMask(whiteTransparent) : nullptr;
}
