// The backing of a context that is already set up (a view's drawing pass,
// a printed page): Setup makes it current and TearDown puts back the
// context that was current before.
#pragma once

#include "graphics/quartz/CocoaGraphicsBacking.h"
#include "platform/quartz/GraphicsContext.h"

class CocoaGraphicsSimpleBacking final : public CocoaGraphicsBacking {
public:
    // Erasing paints clearColor: the window's background in a drawing pass,
    // white on a page. A nil context is reported as an internal error; such
    // a backing never draws.
    CocoaGraphicsSimpleBacking(quartz::GraphicsContext* context, const quartz::AffineTransform& transform,
                               const quartz::Color& clearColor = quartz::Color::White());

    bool Setup() override;
    void TearDown() override;
    quartz::AffineTransform AffineTransform() override { return mTransform; }
    quartz::Context* PersistentContext() override { return mContext ? mContext->graphicsPort() : nullptr; }
    quartz::Color ClearColor() override { return mClearColor; }

private:
    platform::objc::Ref<quartz::GraphicsContext> mContext;
    platform::objc::Ref<quartz::GraphicsContext> mPrevious;
    quartz::AffineTransform mTransform;
    quartz::Color mClearColor;
};
