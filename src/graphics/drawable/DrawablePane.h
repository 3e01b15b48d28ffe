// The drawable of pixels: a Drawable that is also a Pane, so a Graphics can
// be opened on it. Its pixels are its pixel store's bitmap: colour (32-bit
// words, white) or grey (8-bit, 0: a mask). Pictures, masks, print pages
// and offscreen copies are panes of this kind.
#pragma once

#include <string>

#include "graphics/drawable/CocoaDrawableDelegate.h"
#include "graphics/drawable/Drawable.h"
#include "windows/Pane.h"

struct ColorTable;

class DrawablePane : public Drawable, public Pane {
public:
    // A blank offscreen of the rectangle's size; depth 0 means 8. A colour
    // pane is white, a grey one (a mask) 0. The colour table is not used.
    DrawablePane(Rect bounds, int32_t depth, bool colour, ColorTable** colours);
    // Image 0 of the file at the path (UTF-8); bounds (0, 0, height, width)
    // and the depth of the file's image. Invalid when it cannot be read.
    explicit DrawablePane(const std::string& path);
    // A pane whose bounds are the port's (there are no ports here: empty).
    explicit DrawablePane(OpaqueGrafPtr* port);
    ~DrawablePane() override;

    // The pixel store could allocate its bitmap (or holds a loaded image).
    bool IsValid() const { return mStore->IsValid(); }

    // ---- Drawable
    bool lockDescription(drawableDescription* description) override;
    bool lockDescription(drawableDescription* description, int32_t kind) override;
    void Closing() override;
    bool CreateMaskFromAlpha() override;
    // While the pixels are lent, this is also how a change to them is told.
    void ClearCGImageCache() override;
    bool GetPixelSurface(long* depth, char** base, long* rowBytes) override;
    void UnlockPixelSurface() override;
    void getSize(int32_t& width, int32_t& height) override;
    void DrawPrimitive(Graphics* graphics, const Rect* rect, bool transparent) override;
    void PrimitiveDrawPiece(Graphics* graphics, const Rect& source, const Rect& destination, bool subPane,
                            bool transparent) override;
    Graphics* getGraphics(OpaqueGrafPtr* port) override;
    // Moves whenever the pixels may have changed.
    int32_t getGeneration() override { return mStore ? int32_t(mStore->changeCount()) : 0; }

    // ---- Its own
    // The store copies the other drawable's bitmap.
    virtual void CopyPictureFrom(Drawable* source);
    bool IsDrawablePane() override { return true; }
    void EstablishDrawingSurface() override {}
    void ResetDrawingSurface() override {}
    // The Pane's getGraphics: the same as getGraphics(nullptr).
    Graphics* getGraphics() override { return getGraphics(nullptr); }
    // Reports that there is no QuickDraw offscreen here; nil.
    void* getGWorldPtr();

    // After a load or copy: the pane's bounds follow the store's size.
    void BoundsFromStore();
};

// A 32-bit colour pane holding an image drawn over white, as the AppKit
// image route makes it (the dock icon, pictures from images).
DrawablePane* GetPictureFromNSImage(const platform::quartz::ImageRef& image);
// A Windows BMP held in memory as a new 24-bit pane; nil for bytes that
// are no BMP we read.
DrawablePane* GetBitmapFromMemory(const char* bytes, unsigned long size);
