/*
 * Checks drawings against stored PNG images and supplies the logging controls that the tests draw
 * and click. The canvas and window comparisons hand one shared routine a pixel reader and a PNG
 * writer, so both treat tolerance and golden updates alike. The subclasses are registered on first
 * use and share one set of mouse handlers, which write to the common log. Their MouseDown answer
 * is one flag for the whole process that keeps its last value, so a fixture sets it before each
 * test that relies on it.
 */
#include "tests/controls/PassiveControlSupport.h"

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "controls/groupbox/GroupBox.h"
#include "controls/labels/StaticText.h"
#include "controls/shapes/ShapeClasses.h"
#include "platform/appkit/Window.h"
#include <ombrix/passivecontrols.h>
#include "platform/text/FontConfiguration.h"
#include "windows/panes/SubPane.h"
#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"

namespace control_test {

namespace {


// The surface must hold 32-bit pixels. The stride counts bytes, so the row is found on the byte
// pointer before the cast. The mask drops the top byte, so 0xFF3366CC reads as 0x3366CC and alpha
// plays no part in a comparison.
uint32_t PixelOf(const unsigned char* data, int stride, int x, int y)
{
    return reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF;
}

// Compares a surface's pixels with the golden image of the name.
void CompareWithGolden(int width, int height, uint32_t (*at)(const void*, int, int), const void* source,
                       const std::string& name, int tolerance, bool (*write)(const void*, const std::string&))
{
    // Saved before anything is compared, so the drawing can be looked at even when the golden is
    // missing or differs.
    ASSERT_TRUE(write(source, ArtifactPath(name + ".png")));
    const std::string golden = std::string(OMBRIX_SOURCE_DIR) + "/tests/controls/golden/" + name + ".png";
    // The variable only has to exist; even an empty value replaces the golden and skips the
    // comparison.
    if (std::getenv("OMBRIX_UPDATE_GOLDENS")) {
        ASSERT_TRUE(write(source, golden));
        return;
    }
    cairo_surface_t* expected = cairo_image_surface_create_from_png(golden.c_str());
    // Cairo reports a missing or unreadable file through the surface's status, not by a null
    // pointer, so this has to pass before the pixels are read.
    ASSERT_EQ(cairo_surface_status(expected), CAIRO_STATUS_SUCCESS) << "no golden image " << golden;
    EXPECT_EQ(cairo_image_surface_get_width(expected), width);
    EXPECT_EQ(cairo_image_surface_get_height(expected), height);
    // On a size mismatch the checks above have already failed the test. The loop is skipped
    // because it would read past the edge of the smaller image.
    if (cairo_image_surface_get_width(expected) == width && cairo_image_surface_get_height(expected) == height) {
        cairo_surface_flush(expected);
        const unsigned char* data = cairo_image_surface_get_data(expected);
        const int stride = cairo_image_surface_get_stride(expected);
        // All differing pixels are counted and reported as one failure, not one failure per pixel.
        int differing = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) differing += !Near(at(source, x, y), PixelOf(data, stride, x, y), tolerance);
        EXPECT_EQ(differing, 0) << name << ": pixels beyond the tolerance; the drawing is at "
                                << ArtifactPath(name + ".png");
    }
    cairo_surface_destroy(expected);
}

} // namespace

void UsePassiveTestFonts()
{
    // The static makes the load run once per process. A failed load is printed once and not tried
    // again, and the tests still run.
    static const bool loaded = [] {
        const bool ok = platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf");
        if (!ok) std::fprintf(stderr, "cannot load scripts/fonts.conf\n");
        return ok;
    }();
    (void)loaded;
}

int32_t Canvas::Count(uint32_t rgb, const Rect& r, int tolerance) const
{
    // Right and bottom are exclusive: {0, 0, 2, 3} covers two rows of three pixels, so the count
    // is at most 6.
    int32_t n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += Near(At(x, y), rgb, tolerance);
    return n;
}

Rect Canvas::InkBounds(uint32_t background) const
{
    // The bounds start inside out, so the first differing pixel sets all four sides. The match is
    // exact, so a faint antialiased pixel counts as ink too.
    int top = Height(), left = Width(), bottom = 0, right = 0;
    for (int y = 0; y < Height(); ++y)
        for (int x = 0; x < Width(); ++x)
            if (At(x, y) != background) {
                top = std::min(top, y), left = std::min(left, x);
                bottom = std::max(bottom, y + 1), right = std::max(right, x + 1);
            }
    // A differing pixel makes bottom at least 1, so 0 means none was found. One pixel at x 5, y 7
    // gives {7, 5, 8, 6}.
    if (bottom == 0) return Rect{0, 0, 0, 0};
    return Rect{int16_t(top), int16_t(left), int16_t(bottom), int16_t(right)};
}

bool Near(uint32_t a, uint32_t b, int tolerance)
{
    // Channels are compared one by one and the tolerance is inclusive: with 24, 0x80 matches 0x98
    // but not 0x99. The casts to int keep the difference signed, since an unsigned one would wrap
    // when b is larger.
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

std::string ArtifactPath(const std::string& name)
{
    const char* dir = std::getenv("OMBRIX_TEST_OUTPUT");
    // Without the variable the file goes to the system's temporary directory. The same name
    // overwrites the earlier drawing.
    return (std::filesystem::path(dir ? dir : std::filesystem::temp_directory_path().string()) / name).string();
}

void ExpectMatchesGolden(const Canvas& canvas, const std::string& name, int tolerance)
{
    // The lambdas capture nothing, so that they convert to plain function pointers; the canvas
    // reaches them through the untyped source pointer.
    CompareWithGolden(
        canvas.Width(), canvas.Height(),
        [](const void* s, int x, int y) { return static_cast<const Canvas*>(s)->At(x, y); }, &canvas, name,
        tolerance, [](const void* s, const std::string& path) { return static_cast<const Canvas*>(s)->WritePNG(path); });
}

void ExpectWindowMatchesGolden(platform::appkit::Window* window, const std::string& name, int tolerance)
{
    cairo_surface_t* s = window->BackingSurface();
    // Pending cairo drawing must reach the image memory before it is read directly. Nothing here
    // redraws the window, so the caller first displays any changes it wants compared.
    cairo_surface_flush(s);
    CompareWithGolden(
        cairo_image_surface_get_width(s), cairo_image_surface_get_height(s),
        [](const void* p, int x, int y) {
            auto* surface = static_cast<cairo_surface_t*>(const_cast<void*>(p));
            return PixelOf(cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface), x, y);
        },
        s, name, tolerance,
        [](const void* p, const std::string& path) {
            return cairo_surface_write_to_png(static_cast<cairo_surface_t*>(const_cast<void*>(p)), path.c_str()) ==
                   CAIRO_STATUS_SUCCESS;
        });
}

platform::appkit::Window* NativeWindowOf(RuntimeControl* control)
{
    // Gives null when the control, its pane, the window or the window's imp is missing.
    Window* window = control && control->mImp ? GetSubPaneWindow(control->mImp) : nullptr;
    return window && window->GetWindowImp() ? window->GetWindowImp()->GetNSWindow() : nullptr;
}

bool& MouseDownAnswer()
{
    static bool answer = true;
    return answer;
}

bool LogMouseDown(RuntimeObject* o, int32_t x, int32_t y)
{
    // Logged before the answer is given, so a refused press still appears. Coordinates are the
    // control's own: a click at window 30, 150 on "Rect", whose left is 10 and top 130, logs
    // "Rect:MouseDown 20 20".
    Log().push_back(NameOf(o) + ":MouseDown " + std::to_string(x) + " " + std::to_string(y));
    return MouseDownAnswer();
}

void LogMouseDrag(RuntimeObject* o, int32_t x, int32_t y)
{
    Log().push_back(NameOf(o) + ":MouseDrag " + std::to_string(x) + " " + std::to_string(y));
}

void LogMouseUp(RuntimeObject* o, int32_t x, int32_t y)
{
    Log().push_back(NameOf(o) + ":MouseUp " + std::to_string(x) + " " + std::to_string(y));
}

namespace {

// The cast to RuntimeCode drops the signature, so the compiler cannot tell if a handler's
// parameters stop matching its event.
const std::vector<std::pair<const char*, RuntimeCode>>& MouseHandlers()
{
    static const std::vector<std::pair<const char*, RuntimeCode>> handlers = {
        {"MouseDown", RuntimeCode(&LogMouseDown)},
        {"MouseDrag", RuntimeCode(&LogMouseDrag)},
        {"MouseUp", RuntimeCode(&LogMouseUp)}};
    return handlers;
}

} // namespace

const PassiveClasses& PassiveClassesOf()
{
    static const PassiveClasses classes = [] {
        TestClasses();
        // The values fill the struct by position, and all its fields have the same type, so a
        // swapped pair would still compile. Keep the order label, box, rect, round, oval, line.
        return PassiveClasses{Subclass("CocoaLabel", Base(StaticTextClass()), MouseHandlers()),
                       Subclass("CocoaBox", Base(GroupBoxClass()), MouseHandlers()),
                       Subclass("CocoaRect", Base(RectangleClass()), MouseHandlers()),
                       Subclass("CocoaRound", Base(RoundRectClass()), MouseHandlers()),
                       Subclass("CocoaOval", Base(OvalClass()), MouseHandlers()),
                       Subclass("CocoaLine", Base(LineClass()), MouseHandlers())};
    }();
    return classes;
}


std::vector<Layout> PassiveLayout()
{
    // Bounds are top, left, bottom, right, so the label lies inside the box. The click tests and
    // the golden images depend on these numbers; moving a control means changing both.
    return {
        {.name = "Box", .bounds = {10, 10, 110, 190}, .cls = PassiveClassesOf().box,
         .configure = [](RuntimeObject* o) { SetString(groupCaptionSetter, o, "&Options"); }},
        {.name = "Label", .bounds = {40, 20, 60, 180}, .cls = PassiveClassesOf().label,
         .configure = [](RuntimeObject* o) {
             SetString(staticCaptionSetter, o, "Name: Ada Lovelace");
             staticTextSizeSetter(o, 0, 13);
         }},
        {.name = "Rect", .bounds = {130, 10, 170, 60}, .cls = PassiveClassesOf().rect,
         .configure = [](RuntimeObject* o) {
             auto* r = reinterpret_cast<RectangleObject*>(o);
             r->fillColor = 0x3366CC, r->topLeftColor = 0xFFFFFF, r->bottomRightColor = 0x112244, r->borderWidth = 2;
         }},
        {.name = "Round", .bounds = {130, 70, 170, 130}, .cls = PassiveClassesOf().round,
         .configure = [](RuntimeObject* o) {
             auto* r = reinterpret_cast<RoundRectObject*>(o);
             r->fillColor = 0x22AA44, r->borderColor = 0x114422, r->borderWidth = 2, r->ovalWidth = r->ovalHeight = 14;
         }},
        {.name = "Oval", .bounds = {130, 140, 170, 190}, .cls = PassiveClassesOf().oval,
         .configure = [](RuntimeObject* o) {
             auto* r = reinterpret_cast<OvalObject*>(o);
             r->fillColor = 0xCC3311, r->borderColor = 0x661100, r->borderWidth = 1;
         }},
        {.name = "Line", .cls = PassiveClassesOf().line,
         .configure = [](RuntimeObject* o) {
             auto* l = reinterpret_cast<LineObject*>(o);
             // The ends place the line, so it has no bounds. Halfway down, at y 90, it passes x
             // 245, where the tests click and read a pixel. That click logs 36 71, so the pane
             // starts at 209, 19, one pixel outside the line's first end.
             l->x1 = 210, l->y1 = 20, l->x2 = 280, l->y2 = 160, l->borderWidth = 3, l->lineColor = 0x202020;
         }},
    };
}


} // namespace control_test
