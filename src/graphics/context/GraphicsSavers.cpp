/*
 * Saves a context's clip or drawing state and puts it back, the clip through the saver's lifetime,
 * the state through StoreState and RestoreState. Both savers hold a plain pointer without
 * retaining the context, so it must outlive them. With a null context they do nothing.
 */
#include "graphics/context/GraphicsSavers.h"

#include <cstring>

GraphicsClipSaver::GraphicsClipSaver(Graphics* graphics) : mGraphics(graphics)
{
    if (!graphics || !graphics->HasClippingRegion()) return;
    if (const void* region = graphics->GetNativeClippingRegion()) {
        NativeClip clip;
        std::memcpy(&clip, region, sizeof clip);
        mSaved = clip;
    }
}

GraphicsClipSaver::~GraphicsClipSaver()
{
    if (mGraphics) mGraphics->ClipToNativeRegion(mSaved ? &*mSaved : nullptr);
}

void GraphicsStateSaver::StoreState()
{
    if (!mGraphics) return;
    Graphics& g = *mGraphics;
    mForeColor = g.mForeColor;
    mOriginX = g.mOriginX;
    mOriginY = g.mOriginY;
    mPenMode = g.mPenMode;
    mPenWidth = g.mPenWidth;
    mPenHeight = g.mPenHeight;
    mFontName = g.mFontName;
    mTextSize = g.mTextSize;
    mTextUnit = g.mTextUnit;
    mTextFace = g.mTextFace;
    mAlpha = g.mAlpha;
    mStored = true;
}

void GraphicsStateSaver::RestoreState()
{
    if (!mGraphics || !mStored) return;
    Graphics& g = *mGraphics;
    // Goes through the setters, not the fields, so that a derived context's overrides see the old
    // values return.
    g.RGBForeColor(&mForeColor);
    g.SetOrigin(mOriginX, mOriginY);
    g.PenMode(mPenMode);
    g.PenSize(mPenWidth, mPenHeight);
    g.TextFont(mFontName);
    g.TextSize(mTextSize);
    g.TextUnit(mTextUnit);
    g.TextFace(uint8_t(mTextFace));
    g.SetAlpha(mAlpha);
    g.SelectGraphics();
    // Comes after the restored context's own selection, so that the current context is the last
    // one selected.
    if (currentGraphics) currentGraphics->SelectGraphics();
    mStored = false;
}
