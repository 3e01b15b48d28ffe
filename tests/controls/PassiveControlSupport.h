// Fixtures for the passive controls (labels, group boxes, shapes): a
// drawing canvas over an offscreen image, golden images compared per
// channel, the test fonts, compiled subclasses whose mouse handlers log,
// and the platform window behind a form on the Cocoa back end.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "graphics/context/Graphics.h"
#include "graphics/drawable/OffscreenImage.h"
#include "tests/controls/ControlTestSupport.h"

namespace platform::appkit {
class Window;
}

// Rectangles compare and print field by field in these tests.
inline bool operator==(const Rect& a, const Rect& b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}
inline void PrintTo(const Rect& r, std::ostream* os)
{
    *os << "{" << r.top << ", " << r.left << ", " << r.bottom << ", " << r.right << "}";
}

namespace control_test {

// Loads scripts/fonts.conf once, so text measures the same everywhere.
void UsePassiveTestFonts();

class Canvas {
public:
    Canvas(int32_t width, int32_t height) : image_(new OffscreenImage(width, height)), g_(image_->NewGraphics())
    {
        g_->mOwnsPane = true;  // the image goes with its context
    }
    ~Canvas() { g_->Release(); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    Graphics* g() const { return g_; }
    uint32_t At(int32_t x, int32_t y) const { return image_->PixelAt(x, y); }
    int32_t Width() const { return image_->mWidth; }
    int32_t Height() const { return image_->mHeight; }
    // The pixels of the colour (within tolerance per channel) in the rectangle.
    int32_t Count(uint32_t rgb, const Rect& region, int tolerance = 0) const;
    // The smallest rectangle of pixels that differ from the background; all zero for none.
    Rect InkBounds(uint32_t background = 0xFFFFFF) const;
    bool WritePNG(const std::string& path) const { return image_->WritePNG(path); }

private:
    OffscreenImage* image_;
    Graphics* g_;
};

bool Near(uint32_t a, uint32_t b, int tolerance);
// Where a test's drawing is saved for a person to look at.
std::string ArtifactPath(const std::string& name);
// Compares with tests/controls/golden/<name>.png, each channel within the
// tolerance (OMBRIX_UPDATE_GOLDENS writes the golden instead); the drawing is
// also saved among the artifacts.
void ExpectMatchesGolden(const Canvas& canvas, const std::string& name, int tolerance);
// The same for the pixels of a window of the headless server.
void ExpectWindowMatchesGolden(platform::appkit::Window* window, const std::string& name, int tolerance);

// The platform window that shows a control's pane (Cocoa back end).
platform::appkit::Window* NativeWindowOf(RuntimeControl* control);

// The mouse handlers the subclasses give: each logs "name:Event x y"; the
// MouseDown answer comes from MouseDownAnswer().
bool& MouseDownAnswer();
bool LogMouseDown(RuntimeObject* control, int32_t x, int32_t y);
void LogMouseDrag(RuntimeObject* control, int32_t x, int32_t y);
void LogMouseUp(RuntimeObject* control, int32_t x, int32_t y);

// Subclasses of the six passive classes whose mouse handlers log, and a
// window's worth of them: "Box" (a group box), "Label", "Rect", "Round",
// "Oval" and "Line", as the Cocoa and X11 tests lay them out.
struct PassiveClasses {
    RuntimeClass *label, *box, *rect, *round, *oval, *line;
};
const PassiveClasses& PassiveClassesOf();
std::vector<Layout> PassiveLayout();

} // namespace control_test
