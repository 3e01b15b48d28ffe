// The pixel store of every Drawable: a bitmap context over memory the store
// owns, plus one cached image made from it, which is what makes drawing an
// unchanged picture again cheap.
//
// Bitmaps come in two formats: colour (32 bits per pixel, white when made)
// and grey (8 bits per pixel, a mask, 0 when made; in a mask 0 paints and
// 255 leaves the destination as it was).
//
// A colour pixel as compiled code and plug-ins see it is a 32-bit word
// stored big-endian: unused byte (255), red, green, blue. Cairo draws into a
// native-order twin of those pixels. The store keeps both sides and
// converts only when the other side is asked for: the big-endian pixels
// when a pixel surface is lent (GetPixelSurface), the native ones when the
// bitmap is drawn into or made into an image; never per drawing call.
//
// Cache freshness is decided by generation numbers from one monotonic
// counter: a store's stamp is the generation at which its image was
// cached, so a mask stamped later than its owner's image is newer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/util/Rect.h"
#include "graphics/drawable/DrawablePixelStore.h"
#include "platform/quartz/Context.h"
#include "platform/quartz/Image.h"

class Drawable;
class Graphics;

// What the cached image is.
enum CachedImageType : int32_t {
    kCachedNothing = 0,
    kCachedSourceImage = 1,   // an image as loaded from a file, not yet turned into pixels
    kCachedOpaqueSource = 2,  // a source image without alpha, kept as it is
    kCachedImageMask = 3,     // the image mask made from this store's grey bitmap
    kCachedBitmapImage = 4,   // the bitmap's image, with the owner's mask when it has one
    kCachedWhiteClear = 5,    // the bitmap's image with its white pixels left unpainted
};

class CocoaDrawableDelegate final : public DrawablePixelStore {
public:
    // The owner is not a counted reference.
    explicit CocoaDrawableDelegate(Drawable* owner);
    ~CocoaDrawableDelegate();
    CocoaDrawableDelegate(const CocoaDrawableDelegate&) = delete;
    CocoaDrawableDelegate& operator=(const CocoaDrawableDelegate&) = delete;

    // A colour (grey false) or grey bitmap of the rectangle's size; the
    // earlier bitmap is released first. Sides from 1 to 32767; otherwise,
    // or when the memory cannot be had, the store stays without bitmap.
    void InitBitmap(Rect bounds, int32_t depth, bool grey);

    void getSize(int32_t& width, int32_t& height) override;
    int32_t getDepth() const { return mDepth; }
    // A bitmap exists, or an image loaded from a file waits to become one.
    bool IsValid() const;
    bool IsGrey() const;
    // The generation at which the image was cached; 0 without one.
    uint64_t cacheTimeStamp() const { return mStamp; }
    bool IsMaskCached() const { return mCachedType == kCachedImageMask && mImage; }
    CachedImageType cachedImageType() const { return mCachedType; }
    // How many images this store has made from its bitmap (for tests and
    // benchmarks: an unchanged picture drawn again makes none).
    uint64_t imageBuilds() const { return mImageBuilds; }
    // A count that moves whenever the pixels may have changed: the bitmap
    // handed out for drawing, lent pixels written, a new bitmap.
    uint32_t changeCount() const { return mChanges; }

    // Drops the cached image and returns the context, with the big-endian
    // pixels brought in first when they are newer. Whoever draws into the
    // bitmap goes through this call, so no stale image survives a change.
    platform::quartz::ContextRef getContext() override;
    // The context for reading the bitmap: the lent pixels are brought in
    // when newer; the cache stays.
    platform::quartz::ContextRef getContextForReading();
    // Releases the bitmap and the cache and adopts the context (which owns
    // its pixels); a nil context leaves the store empty.
    void setContext(platform::quartz::ContextRef context);
    void releaseBitmapContext();

    void clearCachedImage() override;
    platform::quartz::ImageRef getCGImageWithMask(bool whiteTransparent) override;
    // Called on a mask's store: the bitmap as an image mask (0 paints).
    platform::quartz::ImageRef getCGImageMask();

    // A new drawing context on the owner's pane part, one reference for the
    // caller; nil without bitmap or when the owner is no pane.
    Graphics* getGraphics();
    void PrimitiveDrawPiece(Graphics* graphics, const Rect& source, const Rect& destination, bool subPane,
                            bool transparent);
    bool lockDescription(struct drawableDescription* description);

    // Lends the pixels: a colour bitmap's big-endian words, a grey bitmap's
    // bytes. The lent pixels are the truth until the bitmap is drawn into
    // or made into an image again; a change to them is announced by
    // PixelsChanged (the owner's ClearCGImageCache).
    bool GetPixelSurface(long* depth, char** base, long* rowBytes);
    // The lent pixels changed: the image goes, and the native side is
    // brought up to date when next asked for. A writer that changes pixel
    // after pixel finds nothing left to do from the second on.
    void PixelsChanged()
    {
        if (mLentState & kWritesToAnnounce) PixelsChangedNow();
    }
    // Whether the native side has changed since the lent pixels were last
    // brought up to date; the readers of a lent surface check this.
    bool LentPixelsStale() const { return mLentState & kStaleForReading; }
    // Neither reading nor writing a lent pixel has anything to do first.
    bool LentPixelsQuiet() const { return mLentState == 0; }
    // Brings the lent pixels up to date with the native side.
    void RefreshLentPixels();

    // Separates an image's alpha into a mask drawable of the owner; false
    // unless a source image with alpha is cached and the owner has no mask.
    bool CreateMaskFromAlpha();
    // Copies the other drawable's bitmap (all rows, its depth and format).
    void CopyPictureFrom(Drawable* source);
    // Loads image 0 of a file as the source image (type 1), then separates
    // its alpha; a file that cannot be read leaves the store invalid.
    void loadDrawableFromPath(const std::string& path);
    // The same from an image already decoded; depth 0 takes the image's.
    void loadDrawableFromImage(const platform::quartz::ImageRef& image, int32_t depth = 0);
    // Draws an image over a new white colour bitmap of its size (the
    // AppKit image route; a 0 × 0 image leaves the store empty).
    void loadDrawableFromNSImage(const platform::quartz::ImageRef& image);

    // The next generation of the monotonic counter.
    static uint64_t NextGeneration();

private:
    void setCachedImage(platform::quartz::ImageRef image, CachedImageType type);
    void lazyLoadFromCachedImage();
    bool IsMaskDirty() const;
    platform::quartz::ImageRef maskWhitePixels(const platform::quartz::ImageRef& image);
    void separateColorAndMaskPixels(const platform::quartz::ImageRef& image);
    // Copies the lent big-endian pixels into the native bitmap.
    void BringInLentPixels();
    void PixelsChangedNow();

    // What the users of lent pixels must do before an access, kept in one
    // byte so that a pixel read or write checks it once: the lent pixels
    // are behind the drawing, or a write still has to drop an image or tell
    // that the lent pixels are newer.
    enum : uint8_t { kStaleForReading = 1, kWritesToAnnounce = 2 };
    void UpdateLentState()
    {
        mLentState = uint8_t((mLent && mNativeNewer ? kStaleForReading : 0) |
                             (mLentNewer && !mImage && mCachedType == kCachedNothing ? 0 : kWritesToAnnounce));
    }
    // Recomputes the state when a member that changes the fields ends.
    struct LentStateUpdate {
        CocoaDrawableDelegate* store;
        ~LentStateUpdate() { store->UpdateLentState(); }
    };

    Drawable* mOwner;
    platform::quartz::ContextRef mContext;
    int32_t mWidth = 0;
    int32_t mHeight = 0;
    int32_t mDepth = 0;
    CachedImageType mCachedType = kCachedNothing;
    std::unique_ptr<uint32_t[]> mLentPixels;  // big-endian colour words, made when first lent
    bool mLent = false;          // mLentPixels mirrors the bitmap
    bool mNativeNewer = false;   // the native side changed after the lent pixels were made
    bool mLentNewer = false;     // the lent pixels changed after the native side was brought in
    uint8_t mLentState = kWritesToAnnounce;
    uint64_t mStamp = 0;
    uint64_t mImageBuilds = 0;
    uint32_t mChanges = 0;
    platform::quartz::ImageRef mImage;
};
