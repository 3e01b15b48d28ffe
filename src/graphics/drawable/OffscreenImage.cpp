#include "graphics/drawable/OffscreenImage.h"

#include <cstring>
#include <memory>

#include "graphics/quartz/CocoaGraphics.h"
#include "graphics/quartz/DrawableGraphicsBacking.h"

namespace quartz = platform::quartz;

namespace {

Rect BoundsOfSize(int32_t width, int32_t height)
{
    bool fits = width >= 1 && height >= 1 && width <= 32767 && height <= 32767;
    return fits ? Rect{0, 0, int16_t(height), int16_t(width)} : Rect{0, 0, 0, 0};
}

} // namespace

OffscreenImage::OffscreenImage(int32_t width, int32_t height) : Pane(BoundsOfSize(width, height))
{
    if (mWidth < 1 || mHeight < 1) return;
    mContext = quartz::Context::CreateBitmap(nullptr, mWidth, mHeight, 4L * mWidth, quartz::PixelFormat::XRGB32);
    if (mContext) std::memset(mContext->Data(), 0xFF, size_t(mContext->BytesPerRow()) * mHeight);
}

Graphics* OffscreenImage::NewGraphics()
{
    if (!mContext) return nullptr;
    return new CocoaGraphics(this, new DrawableGraphicsBacking(this));
}

quartz::ContextRef OffscreenImage::getContext()
{
    clearCachedImage();
    return mContext;
}

void OffscreenImage::getSize(int32_t& width, int32_t& height)
{
    width = mWidth;
    height = mHeight;
}

void OffscreenImage::clearCachedImage()
{
    mImage = nullptr;
    mWhiteClear = nullptr;
}

quartz::ImageRef OffscreenImage::getCGImageWithMask(bool whiteTransparent)
{
    if (!mContext) return nullptr;
    if (!mImage) mImage = mContext->CreateImage();
    if (!whiteTransparent || !mImage) return mImage;
    if (!mWhiteClear) {
        // White pixels become fully transparent, every other pixel opaque.
        int32_t rowWords = int32_t(mContext->BytesPerRow() / 4);
        auto pixels = std::make_unique<uint32_t[]>(size_t(mWidth) * mHeight);
        const auto* in = static_cast<const uint32_t*>(mContext->Data());
        for (int32_t y = 0; y < mHeight; ++y)
            for (int32_t x = 0; x < mWidth; ++x) {
                uint32_t rgb = in[y * rowWords + x] & 0x00FFFFFFu;
                pixels[size_t(y) * mWidth + x] = rgb == 0x00FFFFFFu ? 0 : 0xFF000000u | rgb;
            }
        mWhiteClear = quartz::Image::FromPixels(pixels.get(), mWidth, mHeight, 4L * mWidth, quartz::PixelFormat::ARGB32);
    }
    return mWhiteClear;
}

uint32_t OffscreenImage::PixelAt(int32_t x, int32_t y) const
{
    if (!mContext || x < 0 || y < 0 || x >= mWidth || y >= mHeight) return 0;
    mContext->Flush();
    const auto* row = static_cast<const uint8_t*>(mContext->Data()) + size_t(y) * mContext->BytesPerRow();
    return reinterpret_cast<const uint32_t*>(row)[x] & 0x00FFFFFFu;
}

bool OffscreenImage::WritePNG(const std::string& path) const { return mContext && mContext->WritePNG(path); }
