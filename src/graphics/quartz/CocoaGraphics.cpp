/*
 * Converts callers' coordinates to the target's and keeps the clip, pen and backing that drawing
 * works with. The transform is worked out afresh from the pane's bounds, the origin and the
 * backing at each use. SetupDrawingState and TearDownDrawingState must be paired, with a Quartz
 * context current, which Bracket sees to.
 */
#include "graphics/quartz/CocoaGraphics.h"

#include <algorithm>
#include <cstring>

#include "core/util/Assert.h"
#include "windows/Pane.h"

Graphics* Graphics::New(Pane* pane, void* backing)
{
    // The cast is unchecked: the pointer must have been a CocoaGraphicsBacking* before it became
    // void*. The new object owns it.
    return new CocoaGraphics(pane, static_cast<CocoaGraphicsBacking*>(backing));
}

CocoaGraphics::CocoaGraphics(Pane* pane, CocoaGraphicsBacking* backing) : Graphics(pane), mBacking(backing)
{
    OX_CHECK_TEXT(backing, "backing");
}

CocoaGraphics::~CocoaGraphics() = default;

CocoaGraphicsBacking* CocoaGraphics::SetBacking(CocoaGraphicsBacking* backing)
{
    if (!OX_CHECK_TEXT(backing, "backing")) return nullptr;
    // Released without being deleted, so the caller must dispose of what is returned.
    CocoaGraphicsBacking* previous = mBacking.release();
    mBacking.reset(backing);
    return previous;
}

// ---- Coordinates

quartz::Rect CocoaGraphics::ConvertRect(const Rect* r)
{
    if (!OX_CHECK_TEXT(r, "r")) return {};
    return quartz::MakeRect(r->left, r->top, r->right - r->left, r->bottom - r->top);
}

// The translation applies before the backing's transform: with the pane's left at 10 and mOriginX
// at 5, x = 40 enters the backing as 25.
quartz::AffineTransform CocoaGraphics::AffineTransform()
{
    quartz::AffineTransform backing = mBacking ? mBacking->AffineTransform() : quartz::AffineTransform::Identity();
    if (!OX_CHECK_TEXT(mPane, "mPane")) return backing;
    // The port's origin moves what is drawn the other way (DrawInto and
    // _DrawBackground shift a whole pass with it).
    return quartz::AffineTransform::Concat(
        quartz::AffineTransform::MakeTranslation(-double(mPane->mBounds.left) - mOriginX,
                                                 -double(mPane->mBounds.top) - mOriginY),
        backing);
}

quartz::Point CocoaGraphics::AdjustPoint(quartz::Point p) { return AffineTransform().Apply(p); }

quartz::Rect CocoaGraphics::AdjustRect(quartz::Rect r)
{
    quartz::AffineTransform transform = AffineTransform();
    // A flipping transform makes the height negative; standardizing turns y 774, height -100 into
    // y 674, height 100.
    return quartz::StandardizeRect({transform.Apply(r.origin), transform.ApplyToSize(r.size)});
}

// ---- The drawing state

void CocoaGraphics::SetupDrawingState()
{
    quartz::GraphicsContext* context = quartz::GraphicsContext::currentContext();
    context->saveGraphicsState();
    quartz::Context& port = *context->graphicsPort();
    quartz::Color color = quartz::Color::FromRGB16(mForeColor.red, mForeColor.green, mForeColor.blue);
    port.SetFillColor(color);
    port.SetStrokeColor(color);
    // Uses the mean of both pen sides, which is the side itself for a square pen.
    port.SetLineWidth((double(mPenWidth) + mPenHeight) * 0.5);
    port.SetAlpha(mAlpha);
    port.SetLineJoin(quartz::LineJoin::Miter);
    // The clip is in the target's coordinates, the space the context is in now.
    if (mHasClip) port.ClipToRect(quartz::MakeRect(mClipRect.x, mClipRect.y, mClipRect.width, mClipRect.height));
}

void CocoaGraphics::TearDownDrawingState()
{
    // Undoes the save made in SetupDrawingState while that context is still current, before the
    // backing is torn down.
    quartz::GraphicsContext::currentContext()->restoreGraphicsState();
    mBacking->TearDown();
}

// ---- Clip, pen, colour

void CocoaGraphics::ClipRect(const Rect& r)
{
    quartz::Rect adjusted = AdjustRect(ConvertRect(&r));
    NativeClip clip{float(adjusted.origin.x), float(adjusted.origin.y), float(adjusted.size.width),
                    float(adjusted.size.height)};
    // Converted once, when it is set, so moving the pane or the origin later does not move the
    // clip.
    ClipToNativeRegion(&clip);
}

void CocoaGraphics::ClipToNativeRegion(const void* region)
{
    if (!region) {
        mHasClip = false;
        return;
    }
    // The region must point to a NativeClip. It is copied, so the caller need not keep it.
    std::memcpy(&mClipRect, region, sizeof mClipRect);
    mHasClip = true;
}

void CocoaGraphics::PenSize(int32_t width, int32_t height)
{
    // The pen stays square: its side is the larger of what changes.
    if (width == mPenWidth && height == mPenHeight) return;
    // From a 1 by 1 pen, asking for 2 by 5 gives 5 by 5; from 5 by 5, the same request changes
    // only the width and gives 2 by 2.
    int32_t side;
    if (height == mPenHeight)
        side = width;
    else if (width == mPenWidth)
        side = std::max(width, height);
    else
        side = std::max(width, height);
    Graphics::PenSize(side, side);
}

void CocoaGraphics::RGBBackColor(const RGBColor* color)
{
    // Kept for whoever reads it; nothing on this back end draws with it.
    Graphics::RGBBackColor(color);
}

void CocoaGraphics::Flush()
{
    if (quartz::GraphicsContext* context = quartz::GraphicsContext::currentContext()) context->flushGraphics();
}
