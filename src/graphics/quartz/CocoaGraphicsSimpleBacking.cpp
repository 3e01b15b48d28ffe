/*
 * Swaps a retained context in as the current one and later puts the displaced one back. Only one
 * displaced context is remembered, so each Setup needs its TearDown before the next Setup.
 */
#include "graphics/quartz/CocoaGraphicsSimpleBacking.h"

#include "core/util/Assert.h"

using platform::objc::Ref;

CocoaGraphicsSimpleBacking::CocoaGraphicsSimpleBacking(quartz::GraphicsContext* context,
                                                       const quartz::AffineTransform& transform,
                                                       const quartz::Color& clearColor)
    : mContext(Ref<quartz::GraphicsContext>::Retain(context)), mTransform(transform), mClearColor(clearColor)
{
    OX_CHECK_TEXT(context, "context");
}

bool CocoaGraphicsSimpleBacking::Setup()
{
    if (!mContext) return false;
    // Must be read before the next line replaces it.
    mPrevious = Ref<quartz::GraphicsContext>::Retain(quartz::GraphicsContext::currentContext());
    quartz::GraphicsContext::setCurrentContext(mContext.get());
    return true;
}

void CocoaGraphicsSimpleBacking::TearDown()
{
    quartz::GraphicsContext::setCurrentContext(mPrevious.get());
    mPrevious = nullptr;
}
