// The offscreen image of the system: the pixels behind every Picture, the
// page surface of a print job, the scratch surfaces of shape plotting, and
// the source of every offscreen copy a Graphics makes. The base keeps the
// reference count, the resolution, the colour depth, an optional mask and
// an optional provider of further pages; each kind says how big it is and
// how it draws itself. Every Drawable owns a pixel store
// (CocoaDrawableDelegate) made by its constructor, whatever its kind.
//
// A piece of a drawable is drawn by calling the context's
// StretchFromOffscreen back with this drawable, which then asks the store
// for its image (getCGImageWithMask).
#pragma once

#include <cstdint>

#include "core/Purger.h"
#include "core/util/Rect.h"
#include "graphics/drawable/DrawablePixelStore.h"

class CocoaDrawableDelegate;
class Drawable;
class FolderItemImp;
class Graphics;
struct OpaqueGrafPtr;

// What a plug-in receives when it locks a picture's pixels: kind, data,
// width, height (data is pointer-sized here).
struct drawableDescription {
    int32_t kind;
    void* data;
    int32_t width;
    int32_t height;
};

// The kinds of drawableDescription.
enum : int32_t {
    kDrawableKindNone = 0,
    kDrawableKindPICT = 1,       // data: the picture handle
    kDrawableKindCIcon = 2,      // data: the colour-icon handle
    kDrawableKindIconSuite = 3,  // data: the icon-suite handle
    kDrawableKindBitmap = 8,     // data: the pixel store's bitmap context (platform::quartz::Context*)
};

// The source of a multi-image picture.
class DrawablePageProvider {
public:
    virtual ~DrawablePageProvider() = default;
    virtual int32_t getPageCount() = 0;
    // Page i with one reference for the caller; nil outside the pages.
    virtual Drawable* getPage(int32_t index) = 0;
};

class Drawable : public purgableObject {
public:
    Drawable();
    ~Drawable() override;
    Drawable(const Drawable&) = delete;
    Drawable& operator=(const Drawable&) = delete;

    // ---- Virtual operations, in the order of their slots
    long purge() override { return 0; }
    // Adds a reference and fills the record; the kind fills in its kind
    // and data word. The caller ends with unlockDescription.
    virtual bool lockDescription(drawableDescription* description);
    // Locks and answers true when the kind is the one asked for; otherwise
    // unlocks again and answers false.
    virtual bool lockDescription(drawableDescription* description, int32_t kind);
    virtual void unlockDescription() { removeReference(); }
    // Called once before the last reference goes.
    virtual void Closing() {}
    virtual void ClearRGBSurfaceCache() {}
    // Draws the image's top-left region of the rectangle's size into it.
    virtual void Draw(Graphics* graphics, const Rect* rect, bool transparent);
    virtual bool CreateMaskFromAlpha() { return false; }
    // Forgets the image made from the pixels, which are about to change.
    virtual void ClearCGImageCache() {}
    // Lends the pixels: bits per pixel, the first byte of the top row and
    // the bytes from one row to the next. False when there are none.
    virtual bool GetPixelSurface(long* depth, char** base, long* rowBytes) { return false; }
    virtual void UnlockPixelSurface() {}
    virtual void getSize(int32_t& width, int32_t& height) = 0;
    virtual void DrawPrimitive(Graphics* graphics, const Rect* rect, bool transparent) = 0;
    // Draws the source piece into the destination through the context.
    virtual void PrimitiveDrawPiece(Graphics* graphics, const Rect& source, const Rect& destination, bool subPane,
                                    bool transparent);
    virtual bool IsCacheable() { return true; }
    // A new drawing context on the pixels, one reference for the caller;
    // nil for kinds that cannot be drawn into.
    virtual Graphics* getGraphics(OpaqueGrafPtr* port) { return nullptr; }
    virtual void Preload() {}
    virtual int32_t getGeneration() { return 0; }
    virtual int32_t GetHorizontalRes() { return mHorizontalRes; }
    virtual int32_t GetVerticalRes() { return mVerticalRes; }
    virtual void SetHorizontalRes(long dpi) { mHorizontalRes = int32_t(dpi); }
    virtual void SetVerticalRes(long dpi) { mVerticalRes = int32_t(dpi); }
    // Saving is done by the folder items; the base saves nothing.
    virtual bool Save(FolderItemImp* item, int32_t format) { return false; }

    // ---- Reference counting: at zero, Closing() and then deletion.
    void addReference() { ++mRefCount; }
    void removeReference();
    int32_t referenceCount() const { return mRefCount; }

    // ---- Mask: a grey drawable, 0 paints and 255 leaves transparent.
    Drawable* GetMask() const { return mMask; }
    // Replaces the mask by the source drawn over an opaque grey bitmap of
    // this drawable's size; nil removes the mask.
    void SetMask(Drawable* source);
    // Makes an opaque mask of the depth when there is none.
    void CreateMask(int32_t depth);
    // Adopts a mask drawable (its reference passes to this drawable).
    void AdoptMask(Drawable* mask);

    int32_t GetPictureDepth() const { return mDepth; }
    void SetPictureDepth(int32_t depth) { mDepth = depth; }

    // ---- Pages
    int32_t getPageCount();
    // Page i with one reference for the caller (this drawable itself
    // without a provider).
    Drawable* getIndexedPage(int32_t index);
    DrawablePageProvider* GetPageProvider() const { return mPageProvider; }
    // Takes ownership of the provider.
    void SetPageProvider(DrawablePageProvider* provider);

    // SelectGraphics and SelectPen on the context, then PrimitiveDrawPiece.
    void DrawPiece(Graphics* graphics, const Rect& source, const Rect& destination, bool transparent);

    // ---- Handed to the pixel store
    CocoaDrawableDelegate* Store() const { return mStore; }
    // The store as the drawing code sees it.
    DrawablePixelStore* PixelStore() const;
    platform::quartz::ContextRef getContext();
    void setContext(platform::quartz::ContextRef context);
    // The image to draw, with the mask applied; nil without pixels.
    platform::quartz::ImageRef getCGImageWithMask(bool whiteTransparent);
    void ClearCache() {}

protected:
    // Draws nothing and reports: the transparent draw of kinds that cannot
    // draw transparently.
    void FallbackDrawPrimitiveTransparent();

    CocoaDrawableDelegate* mStore;
    int32_t mRefCount = 1;  // 32-bit: a 16-bit count wrapped after 32767 holders
    int32_t mHorizontalRes = 72;
    int32_t mVerticalRes = 72;
    int32_t mDepth = 0;
    Drawable* mMask = nullptr;
    DrawablePageProvider* mPageProvider = nullptr;
};
