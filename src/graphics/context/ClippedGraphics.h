// A drawing context that forwards every drawing call to another context
// inside a sub-rectangle: around each forwarded call it saves the parent's
// clip and state, clips the parent to the rectangle (intersected with the
// clip the parent already has, so nested clipped contexts draw only where
// all of them allow), and pushes its own colour, pen, font and alpha.
//
// The clipped context holds a reference to its parent context, so the
// parent lives at least as long as it does.
#pragma once

#include <memory>

#include "graphics/context/Graphics.h"
#include "graphics/context/GraphicsSavers.h"

class ClippedGraphics final : public Graphics {
public:
    // x and y are relative to the parent: the parent's own clip origin, when
    // it is a clipped context too, is added to place the rectangle.
    ClippedGraphics(Graphics* parent, int32_t x, int32_t y, int32_t width, int32_t height);
    ~ClippedGraphics() override;

    void StartOperation();
    void EndOperation();

    Graphics* Parent() const { return mParent; }
    // The rectangle in the space of the outermost context's pane.
    int32_t OffsetX() const { return mOffsetX; }
    int32_t OffsetY() const { return mOffsetY; }

    bool HasClippingRegion() override { return mParent->HasClippingRegion(); }
    void ClipRect(const Rect& r) override { mParent->ClipRect(r); }
    void FrameRect(const Rect* r) override;
    void FillRect(const Rect* r) override;
    void EraseRect(const Rect* r) override;
    void FrameRoundRect(const Rect* r, int32_t ovalWidth, int32_t ovalHeight) override;
    void FillRoundRect(const Rect* r, int32_t ovalWidth, int32_t ovalHeight) override;
    void FrameOval(const Rect* r) override;
    void FillOval(const Rect* r) override;
    void MoveTo(int32_t h, int32_t v) override;
    void LineTo(int32_t h, int32_t v) override;
    // The points reach the parent as they are (already in window coordinates).
    void DrawPolygon(RuntimeArray* points, bool fill) override;
    void DrawString(const string& text, int32_t h, int32_t v, const Rect* clip) override;
    double StringWidth(const string& text, bool precise) override;
    int32_t GetSystemStringDirection() override;
    int32_t GetStringDirection(const string& text) override;
    int32_t FontAscent() override;
    int32_t FontDescent() override;
    int32_t FontLeading() override;
    int32_t FontHeight() override;
    void StretchFromOffscreen(int32_t x, int32_t y, int32_t width, int32_t height, Drawable* drawable, int32_t srcX,
                              int32_t srcY, int32_t srcWidth, int32_t srcHeight, bool transparent) override;
    int32_t GetWrapHeight(const string& text, int32_t width) override;
    void DrawWrapText(const string& text, const Rect& r, int32_t alignment) override;
    void DrawStandardIcon(int32_t kind, int32_t x, int32_t y, int32_t width, int32_t height) override;
    void getPixel(int32_t x, int32_t y, RGBColor* color) override { mParent->getPixel(x, y, color); }
    void setPixel(int32_t x, int32_t y, const RGBColor& color) override;
    void DrawFocusRing(const Rect* r) override;
    void* GetHandle(uint32_t kind) override { return mParent->GetHandle(kind); }
    void ClipToNativeRegion(const void* region) override { mParent->ClipToNativeRegion(region); }
    const void* GetNativeClippingRegion() override { return mParent->GetNativeClippingRegion(); }

private:
    // Runs a forwarded call between StartOperation and EndOperation.
    template <typename Call>
    auto Bracket(Call&& call);

    Graphics* mParent;
    int32_t mWidth, mHeight;
    int32_t mOffsetX, mOffsetY;
    std::unique_ptr<GraphicsClipSaver> mClipSaver;
    std::unique_ptr<GraphicsStateSaver> mStateSaver;
    int32_t mOwnPenH = 0;
    int32_t mOwnPenV = 0;
    int32_t mDepth = 0;  // operations in progress; only the outermost saves and restores
};
