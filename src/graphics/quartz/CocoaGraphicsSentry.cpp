/*
 * Runs a backing's Setup on construction and its TearDown on destruction, the latter only if Setup
 * answered true, with an optional saved graphics state in between.
 */
#include "graphics/quartz/CocoaGraphicsSentry.h"

#include "platform/quartz/GraphicsContext.h"

CocoaGraphicsSentry::CocoaGraphicsSentry(CocoaGraphicsBacking* backing, bool saveState)
    : mBacking(backing), mSaveState(saveState), mSetUp(backing && backing->Setup())
{
    if (mSetUp && mSaveState)
        if (auto* current = quartz::GraphicsContext::currentContext()) current->saveGraphicsState();
}

CocoaGraphicsSentry::~CocoaGraphicsSentry()
{
    if (!mSetUp) return;
    // The state is restored before TearDown, which may make another context current.
    if (mSaveState)
        if (auto* current = quartz::GraphicsContext::currentContext()) current->restoreGraphicsState();
    mBacking->TearDown();
}

quartz::Context* CocoaGraphicsSentry::CGContext() const
{
    if (!mSetUp) return nullptr;
    auto* current = quartz::GraphicsContext::currentContext();
    return current ? current->graphicsPort() : nullptr;
}
