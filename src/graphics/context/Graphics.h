// The drawing context that every drawing routine receives. The base keeps
// the drawing state (font, pen, colours, origin, pen pattern, alpha), the
// reference count and the pattern alignment, and implements three text
// operations through its own virtual measuring and drawing; every primitive
// that touches pixels is a virtual operation that the base leaves empty and
// the Quartz implementation (graphics/quartz/CocoaGraphics.h) fills in.
//
// Coordinates are 32-bit, in the space of the window that owns the pane
// (callers add the pane's top-left); rectangles are the 16-bit Rect.
#pragma once

#include <cstdint>

#include "core/util/FontStructure.h"
#include "core/util/Rect.h"
#include "graphics/context/QuickDrawTypes.h"
#include "text/String.h"

class Pane;
class Drawable;
struct RuntimeArray;

// The built-in pen patterns of PenEnumPat; any other value is solid.
enum OXPatterns : int32_t { kPatternSolid = 0, kPatternGray = 1, kPatternHorizontalStripes = 2, kPatternVerticalStripes = 3 };

// The QuickDraw style bits of a text face.
enum : uint8_t { kFaceBold = 1, kFaceItalic = 2, kFaceUnderline = 4, kFaceCondense = 0x20 };

// Text directions (the Graphics class's constants).
enum : int32_t { kTextDirectionUnknown = -1, kTextDirectionLeftToRight = 0, kTextDirectionRightToLeft = 1 };

// The native clip that GraphicsClipSaver saves and restores: a rectangle in
// the drawing target's own coordinates, 16 bytes.
struct NativeClip {
    float x, y, width, height;
};
static_assert(sizeof(NativeClip) == 16);

// What a page reserves and draws around the text that WriteLine writes.
class PageDecorator {
public:
    virtual ~PageDecorator() = default;
    virtual int32_t TopHeight() = 0;
    virtual int32_t BottomHeight() = 0;
    virtual void DecoratePage(class Graphics* graphics) = 0;
};

class Graphics {
public:
    explicit Graphics(Pane* pane);

    // Makes the Quartz implementation for the pane over a backing
    // (a CocoaGraphicsBacking*) with a count of 1.
    static Graphics* New(Pane* pane, void* backing);

    // ---- Virtual operations, in the order of their slots
    virtual void ReAlignPattern();
    virtual void ReapplyClipping() {}
    virtual ~Graphics();
    virtual void SetIsPrintContext(bool flag) { mIsPrintContext = flag; }
    virtual void SetAlpha(float alpha) { mAlpha = alpha; }
    virtual bool GetSupportsTransparency() { return mSupportsTransparency; }
    virtual bool HasClippingRegion() { return false; }
    virtual void SelectPen() {}
    virtual void SelectFont() {}
    virtual void SelectGraphics() {}
    virtual void DeselectGraphics() {}
    virtual void ClipRect(const Rect& r) {}
    virtual void PenPat(const Pattern* pattern);
    virtual void PenEnumPat(OXPatterns kind);
    virtual void PenMode(int32_t mode) { mPenMode = mode; }
    virtual void PenSize(int32_t width, int32_t height)
    {
        mPenWidth = width;
        mPenHeight = height;
    }
    virtual void PenNormal() {}
    virtual void RGBForeColor(const RGBColor* color) { mForeColor = *color; }
    virtual void RGBBackColor(const RGBColor* color) { mBackColor = *color; }
    virtual void FrameRect(const Rect* r) {}
    virtual void FrameWindowRect(const Rect* r) {}
    virtual void FillRect(const Rect* r) {}
    virtual void PaintWindowRect(const Rect* r) {}
    virtual void PaintRect(const Rect* r) {}
    virtual void EraseRect(const Rect* r) {}
    virtual void InvertRect(const Rect* r) {}
    virtual void HighlightRect(const Rect* r) {}
    virtual void FrameRoundRect(const Rect* r, int32_t ovalWidth, int32_t ovalHeight) {}
    virtual void FillRoundRect(const Rect* r, int32_t ovalWidth, int32_t ovalHeight) {}
    virtual void FrameOval(const Rect* r) {}
    virtual void FillOval(const Rect* r) {}
    virtual void MoveTo(int32_t h, int32_t v)
    {
        mPenH = h;
        mPenV = v;
    }
    virtual void LineTo(int32_t h, int32_t v) {}
    virtual void Line(int32_t h, int32_t v) {}
    // Corners from index 1 of an Integer array as x, y pairs (element 0 unused).
    virtual void DrawPolygon(RuntimeArray* points, bool fill) {}
    virtual void TextFont(const FontStructure* font);
    virtual void TextFont(const string& name) { mFontName = name; }
    virtual void TextSize(float size) { mTextSize = size; }
    virtual void TextFace(unsigned char face) { mTextFace = face; }
    virtual void TextUnit(unsigned char unit) { mTextUnit = unit; }
    virtual void TextMode(int32_t mode) {}
    virtual void DrawString(const string& text, int32_t h, int32_t v, const Rect* clip) {}
    virtual void DrawString(const string& text, Rect* r, bool flag, int32_t value) {}
    virtual double StringWidth(const string& text, bool precise) { return -1.0; }
    virtual int32_t GetSystemStringDirection() { return kTextDirectionUnknown; }
    virtual int32_t GetStringDirection(const string& text);
    virtual int32_t FontAscent() { return -1; }
    virtual int32_t FontDescent() { return -1; }
    virtual int32_t FontLeading() { return -1; }
    virtual int32_t FontHeight() { return -1; }
    virtual uint32_t GetDefaultEncoding() { return kEncodingUnknown; }
    virtual void CopyFromOffscreen(int32_t x, int32_t y, Drawable* drawable, int32_t srcX, int32_t srcY,
                                   int32_t width, int32_t height, bool transparent);
    // A concrete Graphics must override this: the drawable's pixel store
    // draws a piece by calling it back on the same Graphics.
    virtual void StretchFromOffscreen(int32_t x, int32_t y, int32_t width, int32_t height, Drawable* drawable,
                                      int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight,
                                      bool transparent);
    virtual void CopyFromOffscreenTransparent(int32_t x, int32_t y, Drawable* drawable, int32_t srcX, int32_t srcY,
                                              int32_t width, int32_t height);
    virtual int32_t GetWrapHeight(const string& text, int32_t width) { return -1; }
    virtual void DrawWrapText(const string& text, const Rect& r, int32_t alignment) {}
    virtual void DrawStandardIcon(int32_t kind, int32_t x, int32_t y, int32_t width, int32_t height) {}
    virtual void getPixel(int32_t x, int32_t y, RGBColor* color) {}
    virtual void setPixel(int32_t x, int32_t y, const RGBColor& color) {}
    virtual void Flush() {}
    virtual void DrawFocusRing(const Rect* r) {}
    virtual void* GetHandle(uint32_t kind) { return nullptr; }
    virtual void ClipToNativeRegion(const void* region) {}
    virtual const void* GetNativeClippingRegion() { return nullptr; }

    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // ---- Reference counting: at zero the Graphics deletes itself.
    void Retain() { ++mRefCount; }
    void Release();

    // ---- State
    void SetOrigin(int32_t x, int32_t y);
    void SetPatternAlign(int32_t x, int32_t y);
    // out is in with the origin subtracted from both corners (16-bit).
    void TranslateRect(Rect* out, const Rect* in) const;
    static void NormaliseRect(Rect& r);

    // ---- Text through the virtual operations (graphics/context/GraphicsText.cpp)
    // The byte index at which the text must break to be narrower than width:
    // the longest prefix that ends on a character boundary and measures
    // less than width; with atWordBreak, at the start of the last word that fits.
    int32_t FindSoftLineBreak(const string& text, int32_t width, bool atWordBreak);
    // Draws the text at (x, y), first condensed and then, when still too
    // wide, cut at a soft break and followed by the suffix; nothing when
    // not even the suffix fits.
    void DrawConstrainedString(const string& text, int32_t x, int32_t y, int32_t width, const string& suffix,
                               const Rect* clip);
    // Writes a line at the pen position and moves the pen down, starting a
    // new page when the line does not fit.
    void WriteLine(const string& text, int32_t x, int32_t extraSpace);

    // ---- Fields
    Pane* mPane;
    bool mIsPrintContext = false;
    bool mSupportsTransparency = false;
    string mFontName;
    float mTextSize = 12.0f;
    int32_t mTextFace = 0;  // readers use the low byte
    uint8_t mTextUnit = 0;
    int32_t mPenWidth = 1;
    int32_t mPenHeight = 1;
    int32_t mPenMode = 0;
    float mAlpha = 1.0f;
    RGBColor mForeColor{0, 0, 0};
    RGBColor mBackColor{0xFFFF, 0xFFFF, 0xFFFF};
    int32_t mPenH = 0;
    int32_t mPenV = 0;
    int32_t mOriginX = 0;
    int32_t mOriginY = 0;
    int32_t mPageMargin = 0;
    int32_t mPatAlignX = 0;
    int32_t mPatAlignY = 0;
    Pattern mPenPat{};
    Pattern mAlignedPat{};
    bool mOwnsPane = false;
    PageDecorator* mPageDecorator = nullptr;
    uint32_t mRefCount = 1;
};

// The context selected for the current drawing pane; nothing in this
// library sets it, and the pane layer deselects and clears it.
extern Graphics* currentGraphics;
