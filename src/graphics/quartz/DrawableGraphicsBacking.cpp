/*
 * Draws into a pixel store's bitmap by pushing the graphics state, making a wrapper on the
 * bitmap's context current, and popping afterwards.
 */
#include "graphics/quartz/DrawableGraphicsBacking.h"

bool DrawableGraphicsBacking::Setup()
{
    if (!mStore) return false;
    quartz::ContextRef port = mStore->getContext();
    if (!port) return false;
    // Pushed only after both early returns, so a Setup that answers false leaves nothing to pop.
    quartz::GraphicsContext::PushGraphicsState();
    // The wrapper is remade only when the store hands out a different context.
    if (!mContext || mContext->Port() != port) mContext = quartz::GraphicsContext::Make(port, false);
    quartz::GraphicsContext::setCurrentContext(mContext.get());
    return true;
}

void DrawableGraphicsBacking::TearDown()
{
    quartz::GraphicsContext::PopGraphicsState();
    mStore->clearCachedImage();
}

quartz::AffineTransform DrawableGraphicsBacking::AffineTransform()
{
    int32_t width = 0, height = 0;
    if (mStore) mStore->getSize(width, height);
    return FlipTransform(height);
}

quartz::Context* DrawableGraphicsBacking::PersistentContext()
{
    return mStore ? mStore->getContext().get() : nullptr;
}
