// Listboxes drawn for a person to look at: the project's fonts, a canvas
// over an offscreen image the size of the form, the list drawn into it as
// the window would (rows, then the header and frame), and goldens compared
// per channel with tests/listbox/golden/<name>.png (OMBRIX_UPDATE_GOLDENS
// writes them; every drawing is also saved among the artifacts).
#pragma once

#include <cstdint>
#include <string>

#include "graphics/context/Graphics.h"
#include "graphics/drawable/OffscreenImage.h"
#include "listbox/RuntimeListbox.h"

namespace listbox_test {

void UseDrawingFonts();

class Canvas {
public:
    Canvas(int32_t width, int32_t height) : image_(new OffscreenImage(width, height)), g_(image_->NewGraphics())
    {
        g_->mOwnsPane = true;
    }
    ~Canvas() { g_->Release(); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    Graphics* g() const { return g_; }
    uint32_t At(int32_t x, int32_t y) const { return image_->PixelAt(x, y); }
    int32_t Width() const { return image_->mWidth; }
    int32_t Height() const { return image_->mHeight; }
    bool WritePNG(const std::string& path) const { return image_->WritePNG(path); }
    // The pixels of the colour (within the tolerance) in the rectangle.
    int32_t Count(uint32_t rgb, const Rect& r, int tolerance = 8) const;
    // Fills white and draws the list as its window would.
    void Draw(RuntimeListbox* list);

private:
    OffscreenImage* image_;
    Graphics* g_;
};

bool Near(uint32_t a, uint32_t b, int tolerance);
std::string ArtifactPath(const std::string& name);
void ExpectMatchesGolden(const Canvas& canvas, const std::string& name, int tolerance = 24);

} // namespace listbox_test
