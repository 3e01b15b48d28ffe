// Images, icons, the focus ring and single pixels of the Quartz drawing context.
#include "graphics/context/CoordinateMath.h"
#include "graphics/drawable/Drawable.h"
#include "graphics/quartz/CocoaGraphics.h"
#include "graphics/quartz/StandardIcons.h"

namespace {

// Images are drawn upright also into a flipped context.
void DrawUpright(quartz::Context& port, bool flipped, const quartz::Rect& rect, const quartz::Image& image,
                 const quartz::Rect& source)
{
    // An unflipped port already has y growing upwards, as images do, so the image goes straight
    // into the rectangle.
    if (!flipped) {
        port.DrawImage(rect, image, source);
        return;
    }
    // Mirrors the port about the rectangle's own horizontal middle, so the rectangle lands on
    // itself while the image turns over. With y from 10 to 30 the shift is 40: 10 goes to 30 and
    // 30 to 10. The saved state keeps the mirror from reaching later drawing.
    port.SaveGState();
    port.TranslateCTM(0, rect.MinY() + rect.MaxY());
    port.ScaleCTM(1, -1);
    port.DrawImage(rect, image, source);
    port.RestoreGState();
}

} // namespace

// The source rows count down from the image's top and are turned round for Quartz: in an image 100
// high, srcY 10 with srcHeight 20 gives a source that starts at 100 - 30 = 70.
void CocoaGraphics::StretchFromOffscreen(int32_t x, int32_t y, int32_t width, int32_t height, Drawable* drawable,
                                         int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight,
                                         bool transparent)
{
    if (!drawable) return;
    quartz::ImageRef image = drawable->getCGImageWithMask(transparent);
    if (!image) return;
    // Rect takes top, left, bottom, right. The sums are made in 64 bits so that x + width cannot
    // overflow before Edge receives it.
    Rect destination{Edge(y), Edge(x), Edge(int64_t(y) + height), Edge(int64_t(x) + width)};
    // The source in the image's own space, with y growing upwards.
    quartz::Rect source =
        quartz::MakeRect(srcX, double(image->Height()) - (double(srcY) + srcHeight), srcWidth, srcHeight);
    Bracket([&] { DrawUpright(Port(), PortIsFlipped(), AdjustRect(ConvertRect(&destination)), *image, source); });
}

void CocoaGraphics::DrawNSImage(const quartz::Image& image, const Rect& r)
{
    Bracket([&] {
        DrawUpright(Port(), PortIsFlipped(), AdjustRect(ConvertRect(&r)), image,
                    quartz::MakeRect(0, 0, image.Width(), image.Height()));
    });
}

void CocoaGraphics::DrawCGImage(const quartz::Image& image, const Rect& r)
{
    // Goes straight to the port without DrawUpright, so unlike DrawNSImage nothing here corrects
    // for a flipped port.
    Bracket([&] { Port().DrawImage(AdjustRect(ConvertRect(&r)), image); });
}

void CocoaGraphics::DrawStandardIcon(int32_t kind, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (kind < kIconStop || kind > kIconQuestion) return;
    Rect r{Edge(y), Edge(x), Edge(int64_t(y) + height), Edge(int64_t(x) + width)};
    Bracket([&] { DrawStandardIconInRect(Port(), kind, AdjustRect(ConvertRect(&r)), PortIsFlipped()); });
}

void CocoaGraphics::DrawFocusRing(const Rect* r)
{
    if (!r) return;
    Bracket([&] {
        // The keyboard-focus ring: a soft blue band just outside the rectangle.
        quartz::Context& port = Port();
        quartz::Rect ring = AdjustRect(ConvertRect(r));
        // A stroke lies half on each side of its path. Moving the path out by 1.5 puts the 3 wide
        // band wholly outside: for a left edge at 10 the path is at 8.5 and the band covers 7 to
        // 10.
        ring = quartz::MakeRect(ring.origin.x - 1.5, ring.origin.y - 1.5, ring.size.width + 3, ring.size.height + 3);
        port.SetStrokeColor({0.23, 0.52, 0.98, 0.6});
        port.SetLineWidth(3);
        port.StrokeRect(ring);
    });
}

void CocoaGraphics::getPixel(int32_t x, int32_t y, RGBColor* color)
{
    if (!color) return;
    Bracket([&] {
        uint32_t rgb;
        // Half a unit aims at the pixel's centre, which stays inside the pixel when y is turned
        // over: under FlipTransform(100) row 0 gives 99.5, where a plain 0 would give 100, the
        // outer edge. When the read fails the caller's colour is left as it was.
        if (Port().ReadPixel(AdjustPoint({x + 0.5, y + 0.5}), &rgb)) *color = WideColor(rgb);
    });
}

void CocoaGraphics::setPixel(int32_t x, int32_t y, const RGBColor& color)
{
    Bracket([&] { Port().WritePixel(AdjustPoint({x + 0.5, y + 0.5}), PackedColor(color)); });
}
