// The drawing context over Quartz: every operation sets up its backing,
// draws into the current Quartz context in the backing's coordinates
// (callers' window coordinates less the pane's top-left, through the
// backing's transform), and tears the backing down again. A clip set with
// ClipRect applies to every operation until it is replaced or removed.
//
// The font, its text layout and its attributes are kept between operations
// and made again only when the font state changes.
#pragma once

#include <memory>

#include "graphics/context/Graphics.h"
#include "graphics/fonts/CocoaFont.h"
#include "graphics/quartz/CocoaGraphicsBacking.h"
#include "platform/quartz/GraphicsContext.h"
#include "platform/text/TextLayout.h"

// What QuartzDrawRoundedRectangle does with its path.
enum drawType : int32_t { kDrawTypeFrame = 0, kDrawTypeFill = 1 };

class CocoaGraphics : public Graphics {
public:
    // The backing is required (reported as an internal error otherwise) and owned.
    CocoaGraphics(Pane* pane, CocoaGraphicsBacking* backing);
    ~CocoaGraphics() override;

    bool HasClippingRegion() override { return mHasClip; }
    void ClipRect(const Rect& r) override;
    void PenSize(int32_t width, int32_t height) override;
    void RGBBackColor(const RGBColor* color) override;
    void FrameRect(const Rect* r) override;
    void FillRect(const Rect* r) override;
    void PaintRect(const Rect* r) override { FillRect(r); }
    void EraseRect(const Rect* r) override;
    void FrameRoundRect(const Rect* r, int32_t ovalWidth, int32_t ovalHeight) override;
    void FillRoundRect(const Rect* r, int32_t ovalWidth, int32_t ovalHeight) override;
    void FrameOval(const Rect* r) override;
    void FillOval(const Rect* r) override;
    void LineTo(int32_t h, int32_t v) override { Line(h, v); }
    void Line(int32_t h, int32_t v) override;
    void DrawPolygon(RuntimeArray* points, bool fill) override;
    void DrawString(const string& text, int32_t h, int32_t v, const Rect* clip) override;
    double StringWidth(const string& text, bool precise) override;
    int32_t FontAscent() override;
    int32_t FontDescent() override;
    int32_t FontLeading() override;
    int32_t FontHeight() override;
    void StretchFromOffscreen(int32_t x, int32_t y, int32_t width, int32_t height, Drawable* drawable, int32_t srcX,
                              int32_t srcY, int32_t srcWidth, int32_t srcHeight, bool transparent) override;
    int32_t GetWrapHeight(const string& text, int32_t width) override;
    void DrawWrapText(const string& text, const Rect& r, int32_t alignment) override;
    void DrawStandardIcon(int32_t kind, int32_t x, int32_t y, int32_t width, int32_t height) override;
    // Pixels of raster targets: read and written at the pixel under the point.
    void getPixel(int32_t x, int32_t y, RGBColor* color) override;
    void setPixel(int32_t x, int32_t y, const RGBColor& color) override;
    void Flush() override;
    void DrawFocusRing(const Rect* r) override;
    void* GetHandle(uint32_t kind) override { return GetGC(); }
    void ClipToNativeRegion(const void* region) override;
    const void* GetNativeClippingRegion() override { return mHasClip ? &mClipRect : nullptr; }

    // The two operations of its own.
    virtual void DrawNSImage(const quartz::Image& image, const Rect& r);
    virtual void DrawCGImage(const quartz::Image& image, const Rect& r);

    // Runs drawing of another layer (the legacy Control Manager's) with the
    // target's Quartz context current, its user space in the pane's window
    // coordinates and this context's clip applied; false, having run
    // nothing, when the backing cannot draw now.
    template <typename Drawing>
    bool DrawInTargetContext(Drawing&& drawing)
    {
        return Bracket([&] {
            quartz::Context& port = Port();
            port.ConcatCTM(AffineTransform());
            drawing(port);
        });
    }

    CocoaGraphicsBacking* Backing() const { return mBacking.get(); }
    // Installs a new, non-nil backing and hands the previous one to the caller.
    CocoaGraphicsBacking* SetBacking(CocoaGraphicsBacking* backing);
    // The backing's persistent Quartz context.
    quartz::Context* GetGC() { return mBacking ? mBacking->PersistentContext() : nullptr; }

    // ---- Coordinates
    // The caller's rectangle as x = left, y = top, width and height, unconverted.
    static quartz::Rect ConvertRect(const Rect* r);
    // From the caller's space to the target's: less the pane's top-left, then the backing's transform.
    quartz::AffineTransform AffineTransform();
    quartz::Point AdjustPoint(quartz::Point p);
    quartz::Rect AdjustRect(quartz::Rect r);

    // ---- The drawing state of one operation
    void SetupDrawingState();
    void TearDownDrawingState();

    // ---- Text
    FontStructure CurrentFontStructure() const;
    const platform::text::Font& CurrentFont();
    // The kept layout holding the text in the current font.
    platform::text::TextLayout& MakeAttributedString(const string& text);

    void QuartzDrawRoundedRectangle(const Rect* r, float ovalWidth, float ovalHeight, drawType type);

protected:
    // Runs the operation between Setup and TearDown with the drawing state
    // set; answers false, having done nothing, when the backing cannot draw.
    template <typename Operation>
    bool Bracket(Operation&& operation);
    // The current Quartz context (valid inside the bracket).
    static quartz::Context& Port() { return *quartz::GraphicsContext::currentContext()->graphicsPort(); }
    static bool PortIsFlipped() { return quartz::GraphicsContext::currentContext()->isFlipped(); }

private:
    std::unique_ptr<CocoaGraphicsBacking> mBacking;
    bool mHasClip = false;
    NativeClip mClipRect{};

    // The font kept for the font state it was made for.
    struct FontKey {
        string name;
        float size = -1;
        int32_t face = -1;
        uint8_t unit = 0;
    } mFontKey;
    TextAttributes mAttributes{};
    std::unique_ptr<platform::text::TextLayout> mLayout;
};

template <typename Operation>
bool CocoaGraphics::Bracket(Operation&& operation)
{
    if (!mBacking || !mBacking->Setup()) return false;
    if (!quartz::GraphicsContext::currentContext()) {
        mBacking->TearDown();
        return false;
    }
    SetupDrawingState();
    operation();
    TearDownDrawingState();
    return true;
}
