/*
 * Draws through a parent context, confined to a rectangle of it. Forwarded drawing and measuring
 * calls run in Bracket, which lends this context's clip and state to the parent and then takes
 * them back. ClipRect and the native clip calls skip the bracket and go straight to the parent, so
 * with nested contexts they reach the outermost one, and each level narrows the clip that it finds
 * there.
 */
#include "graphics/context/CoordinateMath.h"
#include "graphics/context/ClippedGraphics.h"

#include <algorithm>

#include "windows/Pane.h"

ClippedGraphics::ClippedGraphics(Graphics* parent, int32_t x, int32_t y, int32_t width, int32_t height)
    : Graphics(nullptr), mParent(parent), mWidth(width), mHeight(height), mOffsetX(x), mOffsetY(y)
{
    // A clipped parent's offsets already include those of the clipped contexts around it, so one
    // addition places the rectangle: 10 inside a parent at 20 gives 30.
    if (auto* clipped = dynamic_cast<ClippedGraphics*>(parent)) {
        mOffsetX = Held(int64_t(mOffsetX) + clipped->mOffsetX);
        mOffsetY = Held(int64_t(mOffsetY) + clipped->mOffsetY);
    }
    mParent->Retain();
    // The pane is borrowed, and mOwnsPane stays false. Font, pen and colour are copied once, so
    // later changes to the parent's don't reach this context.
    mPane = parent->mPane;
    mFontName = parent->mFontName;
    mTextSize = parent->mTextSize;
    mTextUnit = parent->mTextUnit;
    mTextFace = parent->mTextFace & 0xFF;
    mForeColor = parent->mForeColor;
    mPenMode = parent->mPenMode;
    mPenWidth = parent->mPenWidth;
    mPenHeight = parent->mPenHeight;
}

ClippedGraphics::~ClippedGraphics()
{
    // A clipped context never owns its pane: the parent does.
    mPane = nullptr;
    // Comes last, since it may delete the parent.
    mParent->Release();
}

void ClippedGraphics::StartOperation()
{
    // When an operation is already open, the brackets of the calls inside it only count. State set
    // on this context in the meantime reaches the parent at the next outermost start.
    if (mDepth++ > 0) return;
    // Must come before ClipRect below, which replaces the clip to be saved.
    mClipSaver = std::make_unique<GraphicsClipSaver>(mParent);
    mStateSaver = std::make_unique<GraphicsStateSaver>(mParent);
    mStateSaver->StoreState();

    int32_t paneLeft = mPane ? mPane->mBounds.left : 0, paneTop = mPane ? mPane->mBounds.top : 0;
    int16_t left = Edge(int64_t(mOffsetX) + paneLeft), top = Edge(int64_t(mOffsetY) + paneTop);
    // The edges are top, left, bottom, right. Offset 10 in a pane whose left is 100, with width
    // 50, gives 110 to 160; a negative size counts as 0.
    Rect r{top, left, Edge(int64_t(top) + std::max(mHeight, 0)), Edge(int64_t(left) + std::max(mWidth, 0))};
    mParent->ClipRect(r);
    // Only where the parent's own clip allows too.
    const NativeClip* outer = mClipSaver->clipRegion();
    const void* inner = mParent->GetNativeClippingRegion();
    if (outer && inner) {
        // Both are copied before the parent's clip changes again. An x range of 0 to 50 met with
        // 40 to 70 leaves 40 to 50; with 60 to 90 the width would be -10, so it is held at 0 and
        // the clip is empty.
        NativeClip a = *outer, b = *static_cast<const NativeClip*>(inner);
        float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
        NativeClip both{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        mParent->ClipToNativeRegion(&both);
    }

    // A parent that is itself clipped only stores these values, and passes them on when its own
    // outermost operation starts.
    mParent->RGBForeColor(&mForeColor);
    mParent->SetOrigin(mOriginX, mOriginY);
    mParent->PenMode(mPenMode);
    mParent->PenSize(mPenWidth, mPenHeight);
    mParent->TextFont(mFontName);
    mParent->TextSize(mTextSize);
    mParent->TextUnit(mTextUnit);
    mParent->TextFace(uint8_t(mTextFace));
    mParent->SetAlpha(mAlpha);
}

void ClippedGraphics::EndOperation()
{
    // A call without a matching StartOperation does nothing.
    if (mDepth == 0 || --mDepth > 0) return;
    mStateSaver->RestoreState();
    mStateSaver.reset();
    mClipSaver.reset();  // restores the parent's clip
}

template <typename Call>
auto ClippedGraphics::Bracket(Call&& call)
{
    StartOperation();
    // A void result can't be held in a variable across EndOperation, so such calls take their own
    // branch.
    if constexpr (std::is_void_v<decltype(call())>) {
        call();
        EndOperation();
    } else {
        auto result = call();
        EndOperation();
        return result;
    }
}

void ClippedGraphics::FrameRect(const Rect* r) { Bracket([&] { mParent->FrameRect(r); }); }
void ClippedGraphics::FillRect(const Rect* r) { Bracket([&] { mParent->FillRect(r); }); }
void ClippedGraphics::EraseRect(const Rect* r) { Bracket([&] { mParent->EraseRect(r); }); }

void ClippedGraphics::FrameRoundRect(const Rect* r, int32_t ovalWidth, int32_t ovalHeight)
{
    Bracket([&] { mParent->FrameRoundRect(r, ovalWidth, ovalHeight); });
}

void ClippedGraphics::FillRoundRect(const Rect* r, int32_t ovalWidth, int32_t ovalHeight)
{
    Bracket([&] { mParent->FillRoundRect(r, ovalWidth, ovalHeight); });
}

void ClippedGraphics::FrameOval(const Rect* r) { Bracket([&] { mParent->FrameOval(r); }); }
void ClippedGraphics::FillOval(const Rect* r) { Bracket([&] { mParent->FillOval(r); }); }

void ClippedGraphics::MoveTo(int32_t h, int32_t v)
{
    // The position is kept here and not passed on, so drawing through the parent in between can't
    // move the start of the next line.
    mOwnPenH = h;
    mOwnPenV = v;
}

void ClippedGraphics::LineTo(int32_t h, int32_t v)
{
    Bracket([&] {
        mParent->MoveTo(mOwnPenH, mOwnPenV);
        mParent->LineTo(h, v);
    });
    // The end becomes the next start: MoveTo(0, 0), LineTo(10, 0) and LineTo(10, 10) draw two
    // joined lines.
    mOwnPenH = h;
    mOwnPenV = v;
}

void ClippedGraphics::DrawPolygon(RuntimeArray* points, bool fill)
{
    Bracket([&] { mParent->DrawPolygon(points, fill); });
}

void ClippedGraphics::DrawString(const string& text, int32_t h, int32_t v, const Rect* clip)
{
    Bracket([&] { mParent->DrawString(text, h, v, clip); });
}

double ClippedGraphics::StringWidth(const string& text, bool precise)
{
    // Measuring is bracketed as well, so that the parent measures with this context's font and
    // size.
    return Bracket([&] { return mParent->StringWidth(text, precise); });
}

int32_t ClippedGraphics::GetSystemStringDirection()
{
    return Bracket([&] { return mParent->GetSystemStringDirection(); });
}

int32_t ClippedGraphics::GetStringDirection(const string& text)
{
    return Bracket([&] { return mParent->GetStringDirection(text); });
}

int32_t ClippedGraphics::FontAscent() { return Bracket([&] { return mParent->FontAscent(); }); }
int32_t ClippedGraphics::FontDescent() { return Bracket([&] { return mParent->FontDescent(); }); }
int32_t ClippedGraphics::FontLeading() { return Bracket([&] { return mParent->FontLeading(); }); }
int32_t ClippedGraphics::FontHeight() { return Bracket([&] { return mParent->FontHeight(); }); }

void ClippedGraphics::StretchFromOffscreen(int32_t x, int32_t y, int32_t width, int32_t height, Drawable* drawable,
                                           int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight,
                                           bool transparent)
{
    Bracket([&] {
        mParent->StretchFromOffscreen(x, y, width, height, drawable, srcX, srcY, srcWidth, srcHeight, transparent);
    });
}

int32_t ClippedGraphics::GetWrapHeight(const string& text, int32_t width)
{
    return Bracket([&] { return mParent->GetWrapHeight(text, width); });
}

void ClippedGraphics::DrawWrapText(const string& text, const Rect& r, int32_t alignment)
{
    Bracket([&] { mParent->DrawWrapText(text, r, alignment); });
}

void ClippedGraphics::DrawStandardIcon(int32_t kind, int32_t x, int32_t y, int32_t width, int32_t height)
{
    Bracket([&] { mParent->DrawStandardIcon(kind, x, y, width, height); });
}

void ClippedGraphics::setPixel(int32_t x, int32_t y, const RGBColor& color)
{
    Bracket([&] { mParent->setPixel(x, y, color); });
}

void ClippedGraphics::DrawFocusRing(const Rect* r) { Bracket([&] { mParent->DrawFocusRing(r); }); }
