// The backing of an offscreen image's bitmap: drawing makes a context on
// the pixel store's bitmap current (y growing upwards, as Quartz bitmaps
// have it) and tells the store afterwards that its pixels changed.
#pragma once

#include "graphics/drawable/DrawablePixelStore.h"
#include "graphics/quartz/CocoaGraphicsBacking.h"
#include "platform/quartz/GraphicsContext.h"

class DrawableGraphicsBacking final : public CocoaGraphicsBacking {
public:
    // The store is not owned.
    explicit DrawableGraphicsBacking(DrawablePixelStore* store) : mStore(store) {}

    bool Setup() override;
    void TearDown() override;
    quartz::AffineTransform AffineTransform() override;
    quartz::Context* PersistentContext() override;
    // White: an erased picture is blank paper.
    quartz::Color ClearColor() override { return quartz::Color::White(); }

private:
    DrawablePixelStore* mStore;
    platform::objc::Ref<quartz::GraphicsContext> mContext;  // kept while the bitmap stays the same
};

// The backing of a context whose bitmap has gone: nothing can be drawn.
class DetachedGraphicsBacking final : public CocoaGraphicsBacking {
public:
    bool Setup() override { return false; }
    void TearDown() override {}
    quartz::AffineTransform AffineTransform() override { return FlipTransform(0); }
};
