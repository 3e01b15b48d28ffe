// The plotter's text and picture shapes. Unturned, both go straight to the
// context; turned, both are drawn into square offscreen panes, turned by
// the three-shear rotation with a mask turned alike, and the bounds of the
// turned content copied through the mask (ShapePlotterRotated.cpp).
#include <cmath>

#include "core/util/Assert.h"
#include "graphics/context/CoordinateMath.h"
#include "graphics/context/Graphics.h"
#include "graphics/language/GraphicsHooks.h"
#include "graphics/shapes/ShapePlotter.h"
#include "graphics/shapes/ShapeRotatedRaster.h"
#include "text/String.h"
#include "values/numbers/FloatToInteger.h"

namespace {

// Places text and pictures and draws them, a picture's border last. Both methods compare the
// rotation in radians with this threshold: near zero the context draws directly, otherwise the
// work goes to PlotTurnedString or PlotTurnedPixmap. Text needs its font set by PrepareContext
// before it is measured and placed, and a picture is cut to its available pixels by ClipPiece
// before it is copied.
constexpr double kUnturned = 0.001;

RGBColor Wide(uint32_t color)
{
    return RGBColor{uint16_t(((color >> 16) & 0xFF) * 257), uint16_t(((color >> 8) & 0xFF) * 257),
                    uint16_t((color & 0xFF) * 257)};
}

} // namespace

void PrepareContext(Graphics* graphics, StringShapeObject* shape)
{
    graphics->TextFont(string(shape->textFont));
    double size = 13;
    if (shape->textSize > 0) {
        graphics->TextUnit(shape->textUnit);
        size = shape->textSize;
    } else {
        graphics->TextUnit(0);
    }
    // The scaled size is cut to a whole number: 13 at scale 1.5 gives 19.5 and is set as 19.
    graphics->TextSize(float(TruncateToInt32(size * shape->base.scale)));
    graphics->TextFace(uint8_t((shape->bold ? 1 : 0) | (shape->italic ? 2 : 0) | (shape->underline ? 4 : 0)));
    RGBColor c = Wide(shape->base.fillColor);
    graphics->RGBForeColor(&c);
}

// Reads the context's current font metrics. hf and vf are the fractions of the text's box left of
// and above the reference point; baseline is the distance from that point down to the baseline.
// Unturned text uses hf and baseline, turned text hf and vf.
TextPlacement PlaceText(Graphics* graphics, StringShapeObject* shape)
{
    TextPlacement at;
    switch (shape->horizontalAlignment) {
    case 0:
    case 1: at.hf = 0; break;
    case 4:
    case 5: at.hf = 1; break;
    default: at.hf = 0.5; break;
    }
    switch (shape->verticalAlignment) {
    case 0:
    case 1:
        at.baseline = graphics->FontAscent();
        at.vf = 0;
        break;
    case 2:
        at.baseline = graphics->FontAscent() - graphics->FontHeight() / 2;
        at.vf = 0.5;
        break;
    case 4:
    case 5:
        at.baseline = -graphics->FontDescent();
        at.vf = 1;
        break;
    default:
        at.baseline = 0;
        at.vf = 0.5;
        break;
    }
    return at;
}

void ShapePlotter::PlotString(StringShapeObject* shape)
{
    if (!OX_CHECK_TEXT(shape, "str")) return;
    Object2DObject& base = shape->base;
    if (base.fill < 0.5 && !mGraphics->GetSupportsTransparency()) return;
    mGraphics->SetAlpha(float(base.fill));
    PrepareContext(mGraphics, shape);
    string text(shape->text);
    int32_t width = TruncateToInt32(mGraphics->StringWidth(text, false));
    TextPlacement at = PlaceText(mGraphics, shape);
    // fmod brings whole turns to 0 and keeps the sign, so the test below needs both sides.
    double a = std::fmod(base.rotation, 2 * M_PI);
    if (-kUnturned < a && a < kUnturned) {
        mGraphics->DrawString(text, TruncateToInt32(mOffsetX + base.x - at.hf * width),
                              TruncateToInt32(mOffsetY + base.y + at.baseline), nullptr);
        return;
    }
    PlotTurnedString(mGraphics, shape, text, width, at, a, mOffsetX, mOffsetY);
}

void ShapePlotter::PlotPixmap(PixmapShapeObject* shape)
{
    if (!OX_CHECK_TEXT(shape, "pic")) return;
    Object2DObject& base = shape->rect.base;
    PictureParts parts;
    auto* describe = GetGraphicsHooks().pictureParts;
    // Stays true when the picture is hidden or has nothing to draw, so the border still appears; a
    // turned picture that cannot be drawn clears it and loses its border too.
    bool drawn = true;
    if ((base.fill >= 0.5 || mGraphics->GetSupportsTransparency()) && shape->image && describe &&
        describe(shape->image, &parts) && parts.pixels) {
        mGraphics->SetAlpha(float(base.fill));
        PixmapPiece piece;
        piece.w = TruncateToInt32(base.scale * shape->rect.width);
        piece.h = TruncateToInt32(base.scale * shape->rect.height);
        piece.left = TruncateToInt32(base.x - piece.w / 2);
        piece.top = TruncateToInt32(base.y - piece.h / 2);
        piece.sl = shape->sourceLeft;
        piece.st = shape->sourceTop;
        piece.sw = shape->sourceWidth;
        piece.sh = shape->sourceHeight;
        // The source sizes must be positive because ClipPiece divides by them; piece.h is checked
        // at its end.
        if (piece.w > 0 && piece.sw > 0 && piece.sh > 0 && ClipPiece(piece, parts.pixelWidth, parts.pixelHeight)) {
            if (-kUnturned <= base.rotation && base.rotation <= kUnturned)
                mGraphics->StretchFromOffscreen(Held(int64_t(piece.left) + mOffsetX), Held(int64_t(piece.top) + mOffsetY),
                                                piece.w, piece.h, parts.pixels, piece.sl, piece.st, piece.sw, piece.sh,
                                                parts.transparent);
            else
                drawn = PlotTurnedPixmap(mGraphics, shape, parts, piece, mOffsetX, mOffsetY);
        }
    }
    if (!drawn) return;
    if (base.border >= 0.5 && base.borderWidth > 0) {
        double fill = base.fill;
        // PlotRect would fill the rectangle over the picture, so the fill is zero during the call
        // and put back afterwards.
        base.fill = 0;
        PlotRect(&shape->rect);
        base.fill = fill;
    }
}

bool ClipPiece(PixmapPiece& piece, int32_t pw, int32_t ph)
{
    auto axis = [](int32_t& at, int32_t& drawn, int32_t& start, int32_t& taken, int32_t pixels) {
        if (start < 0) {
            // A source starting at -10 and 50 wide, drawn 100 wide, gives a cut of 100 * 10 / 50 =
            // 20: drawing starts 20 further on and is 80 wide for the remaining 40 pixels.
            int64_t cut = int64_t(drawn) * -int64_t(start) / taken;
            at = Held(at + cut);
            drawn = Held(drawn - cut);
            taken = Held(int64_t(taken) + start);
            start = 0;
        }
        // The step above can bring taken to zero or below, which must not reach the division.
        if (int64_t(taken) + start > pixels && taken > 0) {
            // The ratio needs the old taken, so drawn is scaled first. A source from 80, 40 wide,
            // in 100 pixels keeps 20, and a drawn width of 100 becomes 50.
            drawn = Held(int64_t(drawn) * (int64_t(pixels) - start) / taken);
            taken = Held(int64_t(pixels) - start);
        }
    };
    axis(piece.left, piece.w, piece.sl, piece.sw, pw);
    axis(piece.top, piece.h, piece.st, piece.sh, ph);
    // A source that lies wholly outside the picture leaves nothing to draw.
    return piece.w > 0 && piece.h > 0 && piece.sw > 0 && piece.sh > 0;
}
