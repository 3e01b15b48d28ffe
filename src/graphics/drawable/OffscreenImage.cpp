/*
 * Provides a colour pane to draw on and reads it back as pixel values or a PNG file; both reads go
 * through Context, which yields nil when the store has no valid bitmap.
 */
#include "graphics/drawable/OffscreenImage.h"

namespace quartz = platform::quartz;

namespace {

// Rect holds 16-bit sides, so 40000 would wrap to -25536; such a size becomes an empty rectangle
// instead.
Rect BoundsOfSize(int32_t width, int32_t height)
{
    bool fits = width >= 1 && height >= 1 && width <= 32767 && height <= 32767;
    return fits ? Rect{0, 0, int16_t(height), int16_t(width)} : Rect{0, 0, 0, 0};
}

} // namespace

OffscreenImage::OffscreenImage(int32_t width, int32_t height) : DrawablePane(BoundsOfSize(width, height), 32, true, nullptr)
{
}

quartz::ContextRef OffscreenImage::Context() const
{
    // Reading the bitmap needs the lent pixels brought in, when they are newer.
    return mStore->IsValid() ? mStore->getContextForReading() : nullptr;
}

uint32_t OffscreenImage::PixelAt(int32_t x, int32_t y) const
{
    quartz::ContextRef context = Context();
    if (!context || x < 0 || y < 0 || x >= mWidth || y >= mHeight) return 0;
    // Drawing still pending has to reach the bitmap before its bytes are read.
    context->Flush();
    const auto* row = static_cast<const uint8_t*>(context->Data()) + size_t(y) * context->BytesPerRow();
    // Spreads one grey byte over three: 0x80 gives 0x808080.
    if (context->Format() == quartz::PixelFormat::Grey8) return row[x] * 0x010101u;
    return reinterpret_cast<const uint32_t*>(row)[x] & 0x00FFFFFFu;
}

bool OffscreenImage::WritePNG(const std::string& path) const
{
    quartz::ContextRef context = Context();
    return context && context->WritePNG(path);
}
