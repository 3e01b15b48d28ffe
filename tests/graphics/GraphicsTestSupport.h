// What the drawing tests share: the project's fonts, an offscreen canvas
// with a drawing context and pixel queries, a context that records the
// calls it receives, the language classes a compiled application would
// register, and golden images compared with a per-channel tolerance.
#pragma once

#include <ombrix/exceptions.h>
#include <ombrix/objects.h>

#include <string>
#include <vector>

#include "core/util/Assert.h"
#include "graphics/context/Graphics.h"
#include "graphics/drawable/OffscreenImage.h"

namespace graphics_test {

// The fonts of scripts/fonts.conf: DejaVu Sans, Serif and Mono from
// fonts-dejavu-core, nothing else. Loaded once for the test binary.
void UseTestFonts();

// The logical width of the text laid out by Pango alone, with the stand-in's
// font map, resolution and font options.
double PangoWidth(const char* family, double size, bool bold, const char* utf8);
// The height of the text wrapped to the width by Pango alone.
double PangoWrappedHeight(const char* family, double size, const char* utf8, double width);

// Where the tests write what they drew, to be looked at.
std::string ArtifactPath(const std::string& name);

constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kBlack = 0x000000;

// An offscreen image of the size with a drawing context on it.
class Canvas {
public:
    Canvas(int32_t width, int32_t height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    Graphics* g() const { return graphics_; }
    OffscreenImage& image() { return *image_; }
    uint32_t At(int32_t x, int32_t y) const { return image_->PixelAt(x, y); }
    // The smallest rectangle holding every pixel that is not the background;
    // all zero when there is none.
    Rect InkBounds(uint32_t background = kWhite) const;
    // The pixels of the colour (within tolerance per channel) in the rectangle.
    int32_t Count(uint32_t rgb, const Rect& region, int tolerance = 0) const;
    int32_t Width() const { return image_->mWidth; }
    int32_t Height() const { return image_->mHeight; }
    void Save(const std::string& name) const;
    bool WriteTo(const std::string& path) const { return image_->WritePNG(path); }

private:
    OffscreenImage* image_;
    Graphics* graphics_;
};

bool Near(uint32_t a, uint32_t b, int tolerance);

// Compares the canvas with tests/graphics/golden/<name>.png, each channel
// within the tolerance; with OMBRIX_UPDATE_GOLDENS set, writes the golden
// instead. The drawing is also saved among the artifacts.
void ExpectMatchesGolden(const Canvas& canvas, const std::string& name, int tolerance);

// A context whose operations only record themselves, as "FillRect 50 100 60 110"
// (rectangles as top left bottom right).
class RecordingGraphics final : public Graphics {
public:
    explicit RecordingGraphics(Pane* pane = nullptr) : Graphics(pane) {}
    ~RecordingGraphics() override { if (destroyed) *destroyed = true; }

    std::vector<std::string> calls;
    bool* destroyed = nullptr;
    double widthPerByte = 7;  // StringWidth: bytes times this, less 1 per byte when condensed
    bool hasClip = false;
    NativeClip clip{};

    bool HasClippingRegion() override { return hasClip; }
    void ClipRect(const Rect& r) override;
    void ClipToNativeRegion(const void* region) override;
    const void* GetNativeClippingRegion() override { return hasClip ? &clip : nullptr; }
    void RGBForeColor(const RGBColor* color) override;
    void FrameRect(const Rect* r) override { Record("FrameRect", r); }
    void FillRect(const Rect* r) override { Record("FillRect", r); }
    void EraseRect(const Rect* r) override { Record("EraseRect", r); }
    void FrameOval(const Rect* r) override { Record("FrameOval", r); }
    void FillOval(const Rect* r) override { Record("FillOval", r); }
    void FrameRoundRect(const Rect* r, int32_t w, int32_t h) override;
    void FillRoundRect(const Rect* r, int32_t w, int32_t h) override;
    void MoveTo(int32_t h, int32_t v) override;
    void LineTo(int32_t h, int32_t v) override;
    void DrawPolygon(RuntimeArray* points, bool fill) override;
    void DrawString(const string& text, int32_t h, int32_t v, const Rect* clip) override;
    void DrawWrapText(const string& text, const Rect& r, int32_t alignment) override;
    double StringWidth(const string& text, bool precise) override;
    int32_t FontAscent() override { return 10; }
    int32_t FontHeight() override { return 14; }
    int32_t GetWrapHeight(const string& text, int32_t width) override;
    void StretchFromOffscreen(int32_t x, int32_t y, int32_t width, int32_t height, Drawable* drawable, int32_t srcX,
                              int32_t srcY, int32_t srcWidth, int32_t srcHeight, bool transparent) override;
    void DrawStandardIcon(int32_t kind, int32_t x, int32_t y, int32_t width, int32_t height) override;
    void getPixel(int32_t x, int32_t y, RGBColor* color) override;
    void setPixel(int32_t x, int32_t y, const RGBColor& color) override;
    void DrawFocusRing(const Rect* r) override { Record("DrawFocusRing", r); }

    void Record(const char* what, const Rect* r);
    // The calls recorded since the last Take, then forgets them.
    std::vector<std::string> Take();
};

std::string RectText(const Rect& r);

// The classes a compiled application registers for the library: the
// exceptions and Graphics. Made once for the process.
void RegisterLanguageClasses();

// Takes the internal-check reports made while it lives (so that they
// neither show an alert nor end the run) and keeps their conditions.
class AssertRecorder final : public AssertDelegate {
public:
    AssertRecorder();
    ~AssertRecorder();
    bool AssertFired(const char* file, long line, const char* condition, const char* message) override;
    std::vector<std::string> conditions;

private:
    AssertDelegate* previous_;
};

// The class name of the language exception the work raised, "" for none.
template <class Work>
std::string RaisedBy(Work&& work)
{
    std::string raised;
    OMBRIX_TRY { work(); }
    OMBRIX_CATCH(e) { raised = StringToCString(e.get()->classPtr->name); }
    return raised;
}

} // namespace graphics_test
