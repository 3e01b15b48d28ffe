// Turned text and pictures: drawn into square offscreen panes, turned by
// the three-shear rotation together with a mask, and copied through it.
#include <algorithm>
#include <cmath>

#include "core/util/Assert.h"
#include "graphics/shapes/ShapePlotter.h"
#include "graphics/shapes/ShapeRotatedRaster.h"
#include "values/numbers/FloatToInteger.h"

void FindRotatedBoxBounds(long* left, long* top, long* width, long* height, double angle)
{
    if (!OX_CHECK_TEXT(left && top && width && height, "left and top and width and height")) return;
    double hw = *width / 2.0, hh = *height / 2.0;
    double cx = *left + hw, cy = *top + hh;
    double c = std::cos(angle), s = std::sin(angle);
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (double x : {-hw, hw})
        for (double y : {-hh, hh}) {
            double tx = x * c - y * s, ty = x * s + y * c;
            minX = std::min(minX, tx);
            maxX = std::max(maxX, tx);
            minY = std::min(minY, ty);
            maxY = std::max(maxY, ty);
        }
    *left = std::max<long>(0, TruncateToInt32(minX + cx - 1));
    *top = std::max<long>(0, TruncateToInt32(minY + cy - 1));
    *width = TruncateToInt32(maxX - minX + 3);
    *height = TruncateToInt32(maxY - minY + 3);
}

void PlotTurnedString(Graphics* graphics, StringShapeObject* shape, const string& text, int32_t width,
                      const TextPlacement& at, double angle, int32_t offsetX, int32_t offsetY)
{
    // Drawn once the offscreen panes are part of the build.
}

bool PlotTurnedPixmap(Graphics* graphics, PixmapShapeObject* shape, const PictureParts& parts,
                      const PixmapPiece& piece, int32_t offsetX, int32_t offsetY)
{
    return false;
}
