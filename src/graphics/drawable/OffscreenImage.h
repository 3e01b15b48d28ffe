// A plain offscreen image: a white bitmap of 32-bit pixels (0xFFRRGGBB)
// that is its own pane and its own pixel store, so a drawing context can
// draw into it and draw from it. The drawing code of programs without a
// window and the tests draw on it; pictures keep their pixels the same way.
#pragma once

#include <string>

#include "graphics/drawable/Drawable.h"
#include "windows/Pane.h"

class OffscreenImage final : public Drawable, public Pane, public DrawablePixelStore {
public:
    // Each side from 1 to 32767; IsValid is false for another size.
    OffscreenImage(int32_t width, int32_t height);

    bool IsValid() const { return mContext != nullptr; }
    // A new drawing context on the image, one reference for the caller.
    Graphics* NewGraphics();

    DrawablePixelStore* PixelStore() override { return this; }
    platform::quartz::ContextRef getContext() override;
    void getSize(int32_t& width, int32_t& height) override;
    void clearCachedImage() override;
    platform::quartz::ImageRef getCGImageWithMask(bool whiteTransparent) override;

    // The pixel at (x, y) from the top-left as 0x00RRGGBB; 0 outside.
    uint32_t PixelAt(int32_t x, int32_t y) const;
    bool WritePNG(const std::string& path) const;
    const platform::quartz::ContextRef& Context() const { return mContext; }

private:
    platform::quartz::ContextRef mContext;
    platform::quartz::ImageRef mImage;       // the bitmap as it was when last asked
    platform::quartz::ImageRef mWhiteClear;  // the same with white left unpainted
};
