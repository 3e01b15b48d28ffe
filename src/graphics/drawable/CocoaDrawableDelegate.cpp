#include "graphics/drawable/CocoaDrawableDelegate.h"

#include <atomic>
#include <cstring>
#include <new>

#include "core/util/Assert.h"
#include "graphics/drawable/Drawable.h"
#include "graphics/drawable/DrawablePane.h"
#include "graphics/context/Graphics.h"
#include "graphics/quartz/CocoaGraphics.h"
#include "graphics/quartz/DrawableGraphicsBacking.h"
#include "platform/quartz/ImageSource.h"

namespace quartz = platform::quartz;

namespace {

constexpr int32_t kMaxSide = 32767;

std::atomic<uint64_t> gGeneration{0};

bool SidesFit(int32_t width, int32_t height)
{
    return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide;
}

// Native 0xXXRRGGBB words to big-endian words with the unused byte 255.
void NativeToBigEndian(const quartz::Context& context, uint32_t* out)
{
    const auto* in = static_cast<const uint8_t*>(context.Data());
    size_t width = size_t(context.Width());
    for (int y = 0; y < context.Height(); ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(in + size_t(y) * context.BytesPerRow());
        uint32_t* target = out + size_t(y) * width;
        for (size_t x = 0; x < width; ++x) target[x] = __builtin_bswap32(row[x] | 0xFF000000u);
    }
}

void BigEndianToNative(const uint32_t* in, quartz::Context& context)
{
    auto* out = static_cast<uint8_t*>(context.Data());
    size_t width = size_t(context.Width());
    for (int y = 0; y < context.Height(); ++y) {
        auto* row = reinterpret_cast<uint32_t*>(out + size_t(y) * context.BytesPerRow());
        const uint32_t* source = in + size_t(y) * width;
        for (size_t x = 0; x < width; ++x) row[x] = __builtin_bswap32(source[x]) | 0xFF000000u;
    }
}

} // namespace

uint64_t CocoaDrawableDelegate::NextGeneration() { return ++gGeneration; }

CocoaDrawableDelegate::CocoaDrawableDelegate(Drawable* owner) : mOwner(owner) {}

CocoaDrawableDelegate::~CocoaDrawableDelegate()
{
    mImage = nullptr;
    releaseBitmapContext();
}

void CocoaDrawableDelegate::InitBitmap(Rect bounds, int32_t depth, bool grey)
{
    const LentStateUpdate update{this};
    releaseBitmapContext();
    mWidth = bounds.right - bounds.left;
    mHeight = bounds.bottom - bounds.top;
    mDepth = depth;
    if (!SidesFit(mWidth, mHeight)) return;
    quartz::PixelFormat format = grey ? quartz::PixelFormat::Grey8 : quartz::PixelFormat::XRGB32;
    long rowBytes = 4L * mWidth;  // a grey bitmap has 4 × width bytes per row too
    mContext = quartz::Context::CreateBitmap(nullptr, mWidth, mHeight, rowBytes, format);
    if (!mContext) return;
    std::memset(mContext->Data(), grey ? 0 : 0xFF, size_t(rowBytes) * mHeight);
    mContext->BytesChanged();
}

void CocoaDrawableDelegate::getSize(int32_t& width, int32_t& height)
{
    width = mWidth;
    height = mHeight;
}

bool CocoaDrawableDelegate::IsValid() const
{
    return mContext || (mCachedType == kCachedSourceImage && mImage);
}

bool CocoaDrawableDelegate::IsGrey() const
{
    return mContext && mContext->Format() == quartz::PixelFormat::Grey8;
}

quartz::ContextRef CocoaDrawableDelegate::getContext()
{
    const LentStateUpdate update{this};
    clearCachedImage();
    if (mLentNewer) BringInLentPixels();
    if (mLent) mNativeNewer = true;  // whoever takes the context may draw
    ++mChanges;
    return mContext;
}

quartz::ContextRef CocoaDrawableDelegate::getContextForReading()
{
    const LentStateUpdate update{this};
    if (mLentNewer) {
        clearCachedImage();
        BringInLentPixels();
    }
    lazyLoadFromCachedImage();
    return mContext;
}

void CocoaDrawableDelegate::setContext(quartz::ContextRef context)
{
    const LentStateUpdate update{this};
    releaseBitmapContext();
    clearCachedImage();
    mContext = std::move(context);
    if (mContext) {
        mWidth = mContext->Width();
        mHeight = mContext->Height();
    }
}

void CocoaDrawableDelegate::releaseBitmapContext()
{
    const LentStateUpdate update{this};
    if (mContext) ++mChanges;  // a bitmap goes; a new store starts at 0
    mContext = nullptr;
    mLentPixels.reset();
    mLent = mNativeNewer = mLentNewer = false;
}

// ---- The cache

void CocoaDrawableDelegate::setCachedImage(quartz::ImageRef image, CachedImageType type)
{
    const LentStateUpdate update{this};
    if (!image) {
        clearCachedImage();
        return;
    }
    mImage = std::move(image);
    mStamp = NextGeneration();
    mCachedType = type;
}

void CocoaDrawableDelegate::clearCachedImage()
{
    const LentStateUpdate update{this};
    lazyLoadFromCachedImage();
    if (mImage || mStamp) {
        mImage = nullptr;
        mStamp = 0;
        mCachedType = kCachedNothing;
    }
}

void CocoaDrawableDelegate::lazyLoadFromCachedImage()
{
    const LentStateUpdate update{this};
    if (mCachedType != kCachedSourceImage || !mImage || mContext) return;
    quartz::ImageRef image = mImage;
    if (image->Format() != quartz::PixelFormat::ARGB32) {
        // The image has no alpha: its pixels become the colour bitmap.
        int32_t depth = mDepth;
        InitBitmap(Rect{0, 0, int16_t(mHeight), int16_t(mWidth)}, depth, false);
        if (mContext) {
            mContext->BeginDrawing();
            mContext->DrawImage(quartz::MakeRect(0, 0, mWidth, mHeight), *image);
            mContext->EndDrawing();
        }
    } else {
        separateColorAndMaskPixels(image);
    }
}

bool CocoaDrawableDelegate::IsMaskDirty() const
{
    Drawable* mask = mOwner ? mOwner->GetMask() : nullptr;
    if (!mask || !mask->Store()) return false;
    uint64_t m = mask->Store()->cacheTimeStamp();
    if (m == 0) return mCachedType != kCachedSourceImage;
    if (mStamp == 0) return true;
    return m > mStamp;
}

quartz::ImageRef CocoaDrawableDelegate::getCGImageWithMask(bool whiteTransparent)
{
    const LentStateUpdate update{this};
    if (mLentNewer) {
        clearCachedImage();
        BringInLentPixels();
    }
    if (mImage && !IsMaskDirty() && (!whiteTransparent || mCachedType == kCachedWhiteClear)) return mImage;
    lazyLoadFromCachedImage();
    if (!mContext) return nullptr;
    quartz::ImageRef image = mContext->CreateImage();
    ++mImageBuilds;
    if (!image) return nullptr;
    CachedImageType type = kCachedBitmapImage;
    Drawable* mask = mOwner ? mOwner->GetMask() : nullptr;
    if (mask && mask->Store()) {
        image = quartz::Image::CreateWithMask(image, mask->Store()->getCGImageMask());
    } else if (whiteTransparent && image->Format() == quartz::PixelFormat::XRGB32) {
        image = maskWhitePixels(image);
        type = kCachedWhiteClear;
    }
    setCachedImage(image, type);
    return mImage;
}

quartz::ImageRef CocoaDrawableDelegate::getCGImageMask()
{
    const LentStateUpdate update{this};
    if (mCachedType == kCachedImageMask && mImage) return mImage;
    // The mask's own bitmap as an image; the grey samples are the inverse
    // alpha of the image mask, so the image itself serves.
    if (mLentNewer) BringInLentPixels();
    lazyLoadFromCachedImage();
    if (!mContext) return nullptr;
    quartz::ImageRef image = mContext->CreateImage();
    ++mImageBuilds;
    setCachedImage(image, kCachedImageMask);
    return mImage;
}

quartz::ImageRef CocoaDrawableDelegate::maskWhitePixels(const quartz::ImageRef& image)
{
    if (!mContext || mContext->Format() != quartz::PixelFormat::XRGB32) return nullptr;
    std::unique_ptr<uint8_t[]> grey(new (std::nothrow) uint8_t[size_t(mWidth) * mHeight]);
    if (!grey) return nullptr;
    // Our masks' sense: 255 (white pixels) leaves the destination as it was.
    const auto* data = static_cast<const uint8_t*>(mContext->Data());
    for (int32_t y = 0; y < mHeight; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * mContext->BytesPerRow());
        uint8_t* out = grey.get() + size_t(y) * mWidth;
        for (int32_t x = 0; x < mWidth; ++x) out[x] = (row[x] & 0x00FFFFFFu) == 0x00FFFFFFu ? 255 : 0;
    }
    quartz::ImageRef mask = quartz::Image::FromPixels(grey.get(), mWidth, mHeight, mWidth, quartz::PixelFormat::Grey8);
    if (!mask) return nullptr;
    return quartz::Image::CreateWithMask(image, mask);
}

// ---- Drawing

Graphics* CocoaDrawableDelegate::getGraphics()
{
    const LentStateUpdate update{this};
    auto* pane = dynamic_cast<DrawablePane*>(mOwner);
    if (!OX_CHECK_TEXT(pane, "delegate")) return nullptr;
    lazyLoadFromCachedImage();  // a loaded image becomes the bitmap drawn into
    if (!mContext) return nullptr;
    return new CocoaGraphics(pane, new DrawableGraphicsBacking(this));
}

void CocoaDrawableDelegate::PrimitiveDrawPiece(Graphics* graphics, const Rect& source, const Rect& destination,
                                               bool subPane, bool transparent)
{
    if (!graphics) return;
    graphics->StretchFromOffscreen(destination.left, destination.top, destination.right - destination.left,
                                   destination.bottom - destination.top, mOwner, source.left, source.top,
                                   source.right - source.left, source.bottom - source.top, transparent);
}

bool CocoaDrawableDelegate::lockDescription(drawableDescription* description)
{
    description->kind = kDrawableKindBitmap;
    description->data = mContext.get();
    return true;
}

// ---- Lent pixels

bool CocoaDrawableDelegate::GetPixelSurface(long* depth, char** base, long* rowBytes)
{
    const LentStateUpdate update{this};
    if (mLentNewer) BringInLentPixels();
    lazyLoadFromCachedImage();
    if (!mContext || !mContext->Data()) return false;
    if (mContext->Format() == quartz::PixelFormat::Grey8) {
        // Outside a drawing bracket a grey bitmap's bytes are exact.
        *depth = 8;
        *rowBytes = mContext->BytesPerRow();
        *base = static_cast<char*>(mContext->Data());
        return true;
    }
    mContext->Flush();
    if (!mLentPixels) {
        mLentPixels.reset(new (std::nothrow) uint32_t[size_t(mWidth) * mHeight]);
        if (!mLentPixels) return false;
        NativeToBigEndian(*mContext, mLentPixels.get());
    } else if (mNativeNewer || !mLent) {
        NativeToBigEndian(*mContext, mLentPixels.get());
    }
    mLent = true;
    mNativeNewer = false;
    *depth = 32;
    *rowBytes = 4L * mWidth;
    *base = reinterpret_cast<char*>(mLentPixels.get());
    return true;
}

void CocoaDrawableDelegate::PixelsChangedNow()
{
    const LentStateUpdate update{this};
    ++mChanges;
    clearCachedImage();
    if (mLent) mLentNewer = true;
    // A grey bitmap is lent as it is; its drawing copy takes the new bytes.
    if (mContext && mContext->Format() == quartz::PixelFormat::Grey8) mContext->BytesChanged();
}

void CocoaDrawableDelegate::RefreshLentPixels()
{
    const LentStateUpdate update{this};
    if (!mLent || !mNativeNewer || !mContext || !mLentPixels) return;
    mContext->Flush();
    NativeToBigEndian(*mContext, mLentPixels.get());
    mNativeNewer = false;
}

void CocoaDrawableDelegate::BringInLentPixels()
{
    const LentStateUpdate update{this};
    mLentNewer = false;
    if (!mContext || !mLentPixels || mContext->Format() != quartz::PixelFormat::XRGB32) return;
    BigEndianToNative(mLentPixels.get(), *mContext);
    mContext->BytesChanged();
}

// ---- Alpha, copies and loading

bool CocoaDrawableDelegate::CreateMaskFromAlpha()
{
    const LentStateUpdate update{this};
    if (mCachedType != kCachedSourceImage || !mImage || (mOwner && mOwner->GetMask())) return false;
    if (mImage->Format() != quartz::PixelFormat::ARGB32) return false;
    separateColorAndMaskPixels(mImage);
    return true;
}

void CocoaDrawableDelegate::separateColorAndMaskPixels(const quartz::ImageRef& image)
{
    const LentStateUpdate update{this};
    if (image->Format() != quartz::PixelFormat::ARGB32) {
        setCachedImage(image, kCachedOpaqueSource);
        return;
    }
    int32_t width = image->Width(), height = image->Height();
    quartz::ContextRef colour =
        quartz::Context::CreateBitmap(nullptr, width, height, 4L * width, quartz::PixelFormat::XRGB32);
    if (!colour) return;
    quartz::ContextRef grey =
        quartz::Context::CreateBitmap(nullptr, width, height, width, quartz::PixelFormat::Grey8);
    if (!grey) return;
    // The image's premultiplied pixels are the image composited over black;
    // un-premultiplying gives the colour (255 everywhere where nothing
    // shows), the alpha inverted gives the mask (0 paints).
    cairo_surface_t* surface = image->Surface();
    cairo_surface_flush(surface);
    const uint8_t* in = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    auto* out = static_cast<uint8_t*>(colour->Data());
    auto* maskOut = static_cast<uint8_t*>(grey->Data());
    for (int32_t y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(in + size_t(y) * stride);
        auto* target = reinterpret_cast<uint32_t*>(out + size_t(y) * colour->BytesPerRow());
        uint8_t* maskRow = maskOut + size_t(y) * grey->BytesPerRow();
        for (int32_t x = 0; x < width; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            // Clamped: a channel above its alpha (not premultiplied data) would pass 255.
            auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 256 + 255) / (a + 1)); };
            target[x] = 0xFF000000u | un((p >> 16) & 0xFF) << 16 | un((p >> 8) & 0xFF) << 8 | un(p & 0xFF);
            maskRow[x] = uint8_t(255 - a);
        }
    }
    colour->BytesChanged();
    grey->BytesChanged();
    mImage = nullptr;
    mStamp = 0;
    mCachedType = kCachedNothing;
    setContext(colour);
    mDepth = 32;
    auto* mask = new DrawablePane(Rect{0, 0, int16_t(height), int16_t(width)}, 8, false, nullptr);
    mask->Store()->setContext(grey);
    if (mOwner) mOwner->AdoptMask(mask);
    else mask->removeReference();
}

void CocoaDrawableDelegate::CopyPictureFrom(Drawable* source)
{
    const LentStateUpdate update{this};
    clearCachedImage();
    releaseBitmapContext();
    if (!source) return;
    quartz::ContextRef from = source->getContext();
    if (!from || !from->Data()) {
        OX_CHECK_TEXT(false, "false");
        return;
    }
    from->Flush();
    quartz::ContextRef copy =
        quartz::Context::CreateBitmap(nullptr, from->Width(), from->Height(), from->BytesPerRow(), from->Format());
    if (!copy) return;
    std::memcpy(copy->Data(), from->Data(), size_t(from->BytesPerRow()) * from->Height());
    copy->BytesChanged();
    setContext(copy);
    mDepth = from->BitsPerPixel();
}

void CocoaDrawableDelegate::loadDrawableFromPath(const std::string& path)
{
    const LentStateUpdate update{this};
    releaseBitmapContext();
    mImage = nullptr;
    mStamp = 0;
    mCachedType = kCachedNothing;
    quartz::DecodedImage decoded = quartz::ImageSource::LoadFile(path);
    loadDrawableFromImage(decoded.image, decoded.bitsPerPixel);
}

void CocoaDrawableDelegate::loadDrawableFromImage(const quartz::ImageRef& image, int32_t depth)
{
    const LentStateUpdate update{this};
    releaseBitmapContext();
    clearCachedImage();
    if (image) {
        mWidth = image->Width();
        mHeight = image->Height();
        mDepth = depth > 0 ? depth : quartz::BitsPerPixel(image->Format());
        setCachedImage(image, kCachedSourceImage);
    }
    CreateMaskFromAlpha();
}

void CocoaDrawableDelegate::loadDrawableFromNSImage(const quartz::ImageRef& image)
{
    const LentStateUpdate update{this};
    if (!image || image->Width() < 1 || image->Height() < 1) return;
    InitBitmap(Rect{0, 0, int16_t(image->Height()), int16_t(image->Width())}, 32, false);
    if (!mContext) return;
    mContext->BeginDrawing();
    mContext->DrawImage(quartz::MakeRect(0, 0, mWidth, mHeight), *image);
    mContext->EndDrawing();
}
