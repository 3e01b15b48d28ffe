// Turned text and pictures: drawn into square offscreen panes, turned by
// the three-shear rotation together with a mask, and copied through it.
// The masks are grey panes, while the rotation turns 32-bit words: a mask
// is turned as black on white in a colour pane and then copied into the
// grey pane, so two panes serve each shape.
#include <algorithm>
#include <cmath>

#include "core/util/Assert.h"
#include "graphics/context/CoordinateMath.h"
#include "graphics/context/Graphics.h"
#include "graphics/drawable/DrawablePane.h"
#include "graphics/shapes/PixMapRotate.h"
#include "graphics/shapes/ShapePlotter.h"
#include "graphics/shapes/ShapeRotatedRaster.h"
#include "values/numbers/FloatToInteger.h"

namespace {

constexpr RGBColor kBlackColor{0, 0, 0};
constexpr RGBColor kWhiteColor{0xFFFF, 0xFFFF, 0xFFFF};

// A square colour pane, nil when it cannot be made.
DrawablePane* SquarePane(int32_t side)
{
    auto* pane = new DrawablePane(Rect{0, 0, int16_t(side), int16_t(side)}, 32, true, nullptr);
    if (pane->IsValid()) return pane;
    pane->removeReference();
    return nullptr;
}

// Runs the drawing on a new context of the pane and releases it.
template <typename Draw>
void DrawInto(DrawablePane* pane, Draw&& draw)
{
    Graphics* g = pane->getGraphics(nullptr);
    if (!OX_CHECK_TEXT(g, "g")) return;
    draw(g);
    g->Release();
}

// The pane's own grey mask made from its colour pixels (black paints,
// white leaves the destination as it was).
void MaskFromPixels(DrawablePane* pane)
{
    pane->CreateMask(32);
    Drawable* mask = pane->GetMask();
    long depth = 0, rowBytes = 0, maskDepth = 0, maskRowBytes = 0;
    char *base = nullptr, *maskBase = nullptr;
    if (!mask || !pane->GetPixelSurface(&depth, &base, &rowBytes)) return;
    if (mask->GetPixelSurface(&maskDepth, &maskBase, &maskRowBytes) && depth == 32 && maskDepth == 8) {
        int32_t w = 0, h = 0;
        pane->getSize(w, h);
        for (int32_t y = 0; y < h; ++y) {
            // The green byte of each big-endian word (unused, red, green, blue).
            const auto* row = reinterpret_cast<const uint8_t*>(base + y * rowBytes);
            auto* out = reinterpret_cast<uint8_t*>(maskBase + y * maskRowBytes);
            for (int32_t x = 0; x < w; ++x) out[x] = row[4 * x + 2];
        }
        mask->UnlockPixelSurface();
    }
    pane->UnlockPixelSurface();
    pane->ClearCGImageCache();
}

} // namespace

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
    int32_t asc = graphics->FontAscent();
    int64_t side64 = 2 * int64_t(asc) + width + 4;
    if (side64 % 2) ++side64;
    if (side64 < 2 || side64 > 32766) return;  // no pane of that size
    int32_t side = int32_t(side64);
    int32_t cx = TruncateToInt32((side - width) * 0.5), cy = TruncateToInt32(side * 0.5);
    DrawablePane* src = SquarePane(side);
    if (!src) return;
    DrawablePane* dst = SquarePane(side);
    if (!dst) {
        src->removeReference();
        return;
    }
    // Black text on white, its baseline through the centre, turned into
    // dst and made dst's mask; then dst is painted in the text's colour.
    DrawInto(src, [&](Graphics* g) {
        PrepareContext(g, shape);
        g->RGBForeColor(&kBlackColor);
        g->DrawString(text, cx, cy, nullptr);
    });
    RotateDrawablePane(src, dst, -angle, kRotateWhiteEdges);
    MaskFromPixels(dst);
    DrawInto(dst, [&](Graphics* g) {
        PrepareContext(g, shape);
        Rect all{0, 0, int16_t(side), int16_t(side)};
        g->PaintRect(&all);
    });
    long left = cx - 1, top = cy - asc - 1, w = side - 2 * left, h = side - 2 * top;
    FindRotatedBoxBounds(&left, &top, &w, &h, angle);
    graphics->CopyFromOffscreen(TruncateToInt32(offsetX + shape->base.x - at.hf * w),
                                TruncateToInt32(offsetY + shape->base.y - at.vf * h), dst, int32_t(left), int32_t(top),
                                int32_t(w), int32_t(h), false);
    dst->removeReference();
    src->removeReference();
}

bool PlotTurnedPixmap(Graphics* graphics, PixmapShapeObject* shape, const PictureParts& parts,
                      const PixmapPiece& piece, int32_t offsetX, int32_t offsetY)
{
    int64_t side64 = int64_t(piece.w) + piece.h;
    if (side64 % 2) ++side64;
    if (side64 > 32766) return false;  // no pane of that size
    int32_t side = int32_t(side64);
    int32_t x0 = TruncateToInt32((side - piece.w) * 0.5), y0 = TruncateToInt32((side - piece.h) * 0.5);
    DrawablePane* src = SquarePane(side);
    DrawablePane* dst = src ? SquarePane(side) : nullptr;
    if (!dst) {
        if (src) src->removeReference();
        return false;
    }
    Drawable* picture = parts.pixels;
    double rotation = shape->rect.base.rotation;
    Rect all{0, 0, int16_t(side), int16_t(side)};
    Rect box{int16_t(y0), int16_t(x0), int16_t(y0 + piece.h), int16_t(x0 + piece.w)};

    // The mask first: where the picture paints, black on white, turned
    // with white edges and copied into dst's grey mask.
    Drawable* ownMask = picture->GetMask();
    DrawInto(src, [&](Graphics* g) {
        g->RGBForeColor(&kWhiteColor);
        g->PaintRect(&all);
        g->RGBForeColor(&kBlackColor);
        if (!ownMask)
            g->PaintRect(&box);
        else
            g->StretchFromOffscreen(x0, y0, piece.w, piece.h, ownMask, piece.sl, piece.st, piece.sw, piece.sh, false);
    });
    RotateDrawablePane(src, dst, -rotation, kRotateWhiteEdges);
    MaskFromPixels(dst);

    // Then the colours, without the picture's mask, with one-pixel strips
    // of its outermost rows and columns around them for the blend.
    if (ownMask) {
        ownMask->addReference();
        picture->SetMask(nullptr);
    }
    DrawInto(src, [&](Graphics* g) {
        int32_t sl = piece.sl, st = piece.st, sw = piece.sw, sh = piece.sh, w = piece.w, h = piece.h;
        g->StretchFromOffscreen(x0, y0, w, h, picture, sl, st, sw, sh, false);
        g->StretchFromOffscreen(x0, y0 - 1, w, 1, picture, sl, st, sw, 1, false);
        g->StretchFromOffscreen(x0, y0 + h, w, 1, picture, sl, st + sh - 1, sw, 1, false);
        g->StretchFromOffscreen(x0 - 1, y0, 1, h, picture, sl, st, 1, sh, false);
        g->StretchFromOffscreen(x0 + w, y0, 1, h, picture, sl + sw - 1, st, 1, sh, false);
    });
    if (ownMask) picture->AdoptMask(ownMask);
    RotateDrawablePane(src, dst, -rotation, kRotateCarryEdges);
    dst->ClearCGImageCache();

    long bl = x0, bt = y0, bw = piece.w, bh = piece.h;
    FindRotatedBoxBounds(&bl, &bt, &bw, &bh, rotation);
    int32_t ox = TruncateToInt32(shape->rect.base.x - side / 2), oy = TruncateToInt32(shape->rect.base.y - side / 2);
    graphics->CopyFromOffscreen(Held(int64_t(offsetX) + ox + bl), Held(int64_t(offsetY) + oy + bt), dst, int32_t(bl),
                                int32_t(bt), int32_t(bw), int32_t(bh), false);
    dst->removeReference();
    src->removeReference();
    return true;
}
