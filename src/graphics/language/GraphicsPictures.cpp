// DrawPicture and DrawObject: pictures and vector shapes drawn through the
// parts of the drawing subsystem that hold them (see GraphicsHooks.h).
#include <algorithm>

#include "graphics/context/CoordinateMath.h"
#include "graphics/context/Graphics.h"
#include "graphics/context/GraphicsSavers.h"
#include "graphics/language/GraphicsHooks.h"
#include "graphics/language/RuntimeGraphics.h"
#include "windows/Pane.h"

namespace {

constexpr int32_t kOwnSize = -10000;

// One axis of the source cut: a start before 0 moves the drawing on by the
// part cut off, and a source past the pixels' end is shortened, the drawn
// size shrinking in proportion.
void Cut(int32_t& at, int32_t& drawn, int32_t& start, int32_t& taken, int32_t pixels)
{
    if (start < 0) {
        int64_t cut = int64_t(drawn) * -int64_t(start) / taken;
        at = Held(at + cut);
        drawn = Held(drawn - cut);
        taken = Held(int64_t(taken) + start);
        start = 0;
    }
    if (int64_t(start) + taken > pixels && taken > 0) {
        int32_t shorter = pixels - start;
        drawn = Held(int64_t(drawn) * shorter / taken);
        taken = shorter;
    }
}

} // namespace

void DrawPictureParts(RuntimeGraphics* graphics, const PictureParts& parts, int32_t x, int32_t y, int32_t w1,
                      int32_t h1, int32_t sx, int32_t sy, int32_t w2, int32_t h2)
{
    Graphics* g = graphics->mImp;
    if (parts.pixels) {
        int ox, oy;
        graphics->GetOffset(ox, oy);
        int32_t dw = w1 == kOwnSize ? parts.pixelWidth : w1, dh = h1 == kOwnSize ? parts.pixelHeight : h1;
        int32_t sw = w2 == kOwnSize ? dw : w2, shh = h2 == kOwnSize ? dh : h2;
        // Nothing of the picture is drawn for an empty size, across or down.
        if (dw < 1 || sw < 1 || dh < 1 || shh < 1) return;
        int32_t px = x, py = y, psx = sx, psy = sy;
        Cut(px, dw, psx, sw, parts.pixelWidth);
        Cut(py, dh, psy, shh, parts.pixelHeight);
        g->StretchFromOffscreen(Held(int64_t(px) + ox), Held(int64_t(py) + oy), dw, dh, parts.pixels, psx, psy, sw, shh,
                                parts.transparent);
    }
    if (parts.vectorGroup) {
        GraphicsClipSaver saver(g);
        int32_t vw = w1 == kOwnSize ? parts.width : w1, vh = h1 == kOwnSize ? parts.height : h1;
        int32_t vw2 = w2 == kOwnSize ? vw : w2, vh2 = h2 == kOwnSize ? vh : h2;
        if (vw < 1 || vh < 1) return;
        int32_t paneLeft = g->mPane ? g->mPane->mBounds.left : 0, paneTop = g->mPane ? g->mPane->mBounds.top : 0;
        int16_t left = Edge(int64_t(x) + paneLeft), top = Edge(int64_t(y) + paneTop);
        g->ClipRect(Rect{top, left, Edge(int64_t(top) + vh), Edge(int64_t(left) + vw)});
        if (auto* plot = GetGraphicsHooks().plotObject)
            plot(graphics, parts.vectorGroup, Held(int64_t(vw2) * x / vw - sx), Held(int64_t(vh2) * y / vh - sy),
                 kPlotDepthLimit);
    }
}

extern "C" {

OMBRIX_API void RuntimeGraphicsDrawPicture(RuntimeObject* object, RuntimeObject* picture, int32_t x, int32_t y,
                                           int32_t w1, int32_t h1, int32_t sx, int32_t sy, int32_t w2, int32_t h2)
{
    if (!UsableContext(object) || !picture) return;
    PictureParts parts;
    auto* describe = GetGraphicsHooks().pictureParts;
    if (!describe || !describe(picture, &parts)) return;
    DrawPictureParts(GraphicsObject(object), parts, x, y, w1, h1, sx, sy, w2, h2);
}

OMBRIX_API void RuntimeGraphicsDrawObjectXY(RuntimeObject* object, RuntimeObject* shape, int32_t deltaX,
                                            int32_t deltaY)
{
    if (!UsableContext(object) || !shape) return;
    if (auto* plot = GetGraphicsHooks().plotObject) plot(GraphicsObject(object), shape, deltaX, deltaY, kPlotDepthLimit);
}

OMBRIX_API void RuntimeGraphicsDrawObject(RuntimeObject* object, RuntimeObject* shape)
{
    RuntimeGraphicsDrawObjectXY(object, shape, 0, 0);
}

} // extern "C"
