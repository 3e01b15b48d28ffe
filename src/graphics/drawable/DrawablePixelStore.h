// What the Quartz drawing needs of the pixel store of an offscreen image:
// the bitmap context to draw into, its size, the image to draw from, and
// telling it that its pixels changed. The pictures keep their pixels in a
// store of this kind; OffscreenImage is a plain one.
#pragma once

#include <cstdint>

#include "platform/quartz/Context.h"
#include "platform/quartz/Image.h"

class DrawablePixelStore {
public:
    // The bitmap context; whoever draws into the bitmap takes it through
    // this call, which drops the cached image first. Nil without a bitmap.
    virtual platform::quartz::ContextRef getContext() = 0;
    virtual void getSize(int32_t& width, int32_t& height) = 0;
    // Forgets the image made from the bitmap, which has changed.
    virtual void clearCachedImage() = 0;
    // The bitmap as an image, with the owner's mask applied; without a mask
    // and with whiteTransparent set, with its white pixels left unpainted.
    virtual platform::quartz::ImageRef getCGImageWithMask(bool whiteTransparent) = 0;

protected:
    ~DrawablePixelStore() = default;
};
