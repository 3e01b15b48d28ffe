/*
 * Keeps a context's drawing state and ends its life when its count runs out. The setters of the
 * pattern, the origin and the alignment end in ReAlignPattern, which derives mAlignedPat afresh
 * from mPenPat, so shifts don't add up over repeated calls. The offscreen copies lead to
 * StretchFromOffscreen, which turns 32-bit coordinates into 16-bit rectangles and hands them to
 * the drawable.
 */
#include "graphics/context/CoordinateMath.h"
#include "graphics/context/Graphics.h"

#include "graphics/drawable/Drawable.h"
#include "windows/Pane.h"

Graphics* currentGraphics = nullptr;

namespace {

// The remainder of n by 8, from 0 to 7 also for negative n.
int32_t Mod8(int32_t n) { return n & 7; }

} // namespace

Graphics::Graphics(Pane* pane) : mPane(pane), mFontName("System") {}

Graphics::~Graphics()
{
    // Keeps the global from pointing at a deleted context.
    if (currentGraphics == this) currentGraphics = nullptr;
    if (mOwnsPane) delete mPane;
    delete mPageDecorator;
    mPane = nullptr;
}

void Graphics::Release()
{
    // The count starts at 1 for the creator. After giving up its reference a caller must not use
    // the pointer, as the object may be gone.
    if (--mRefCount == 0) delete this;
}

void Graphics::ReAlignPattern()
{
    Pattern temp = mPenPat;
    // An origin of 10 with no alignment gives 2, so row 0 takes row 2 and row 7 takes row 1.
    int32_t v = Mod8(mOriginY + mPatAlignY);
    if (v != 0)
        for (int i = 0; i < 8; ++i) temp.pat[i] = mPenPat.pat[(i + v) % 8];
    int32_t h = Mod8(mOriginX + mPatAlignX);
    if (h != 0)
        for (uint8_t& row : temp.pat) {
            // Rotates the row left, with the bits pushed past bit 7 coming back at the bottom:
            // 0x81 by 1 gives 0x102, then 0x103, cut to 0x03.
            uint16_t shifted = uint16_t(row << h);
            row = uint8_t(shifted | (shifted >> 8));
        }
    mAlignedPat = temp;
}

void Graphics::PenPat(const Pattern* pattern)
{
    mPenPat = *pattern;
    ReAlignPattern();
}

void Graphics::PenEnumPat(OXPatterns kind)
{
    for (int i = 0; i < 8; ++i) {
        switch (kind) {
        case kPatternGray: mPenPat.pat[i] = (i % 2 == 0) ? 0x55 : 0xAA; break;
        case kPatternHorizontalStripes: mPenPat.pat[i] = (i % 2 == 0) ? 0xFF : 0x00; break;
        case kPatternVerticalStripes: mPenPat.pat[i] = 0xAA; break;
        default: mPenPat.pat[i] = 0xFF; break;
        }
    }
    ReAlignPattern();
}

void Graphics::TextFont(const FontStructure* font)
{
    TextFont(font->name);
    TextSize(font->size);
    TextFace(font->getMacStyle());
    TextUnit(font->textUnit);
}

int32_t Graphics::GetStringDirection(const string& text)
{
    return text.Length() == 0 ? GetSystemStringDirection() : kTextDirectionUnknown;
}

void Graphics::CopyFromOffscreen(int32_t x, int32_t y, Drawable* drawable, int32_t srcX, int32_t srcY,
                                 int32_t width, int32_t height, bool transparent)
{
    StretchFromOffscreen(x, y, width, height, drawable, srcX, srcY, width, height, transparent);
}

void Graphics::StretchFromOffscreen(int32_t x, int32_t y, int32_t width, int32_t height, Drawable* drawable,
                                    int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight,
                                    bool transparent)
{
    if (!drawable) return;
    Rect source{Edge(srcY), Edge(srcX), Edge(int64_t(srcY) + srcHeight), Edge(int64_t(srcX) + srcWidth)};
    // Only the destination is moved by the origin: x 30 with origin 10 and width 100 gives 20 to
    // 120.
    int16_t left = Edge(int64_t(x) - mOriginX), top = Edge(int64_t(y) - mOriginY);
    Rect destination{top, left, Edge(int64_t(top) + height), Edge(int64_t(left) + width)};
    drawable->DrawPiece(this, source, destination, transparent);
}

void Graphics::CopyFromOffscreenTransparent(int32_t x, int32_t y, Drawable* drawable, int32_t srcX, int32_t srcY,
                                            int32_t width, int32_t height)
{
    CopyFromOffscreen(x, y, drawable, srcX, srcY, width, height, true);
}

void Graphics::SetOrigin(int32_t x, int32_t y)
{
    mOriginX = x;
    mOriginY = y;
    ReAlignPattern();
}

void Graphics::SetPatternAlign(int32_t x, int32_t y)
{
    mPatAlignX = x;
    mPatAlignY = y;
    ReAlignPattern();
}

void Graphics::TranslateRect(Rect* out, const Rect* in) const
{
    // Each edge depends only on the same edge of the input, so out and in may be one rectangle.
    out->top = Edge(int64_t(in->top) - mOriginY);
    out->left = Edge(int64_t(in->left) - mOriginX);
    out->bottom = Edge(int64_t(in->bottom) - mOriginY);
    out->right = Edge(int64_t(in->right) - mOriginX);
}

// Swaps reversed edges, each axis on its own: left 50 and right 20 become 20 and 50.
void Graphics::NormaliseRect(Rect& r)
{
    if (r.left > r.right) {
        int16_t t = r.left;
        r.left = r.right;
        r.right = t;
    }
    if (r.top > r.bottom) {
        int16_t t = r.top;
        r.top = r.bottom;
        r.bottom = t;
    }
}
