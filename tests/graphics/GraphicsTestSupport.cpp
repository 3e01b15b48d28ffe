/*
 * Sets up what the drawing tests stand on and compares what they drew. Fonts are loaded through a
 * googletest environment that registers itself during static initialization, so text measures do
 * not depend on which test runs first. A drawing goes from a context into its offscreen image, is
 * read back pixel by pixel, and is then counted, bounded or held against a golden file. The
 * recording context turns calls into text lines in one shared list, which a test empties between
 * stages. Fonts and language classes are set up through function-local statics, so repeated calls
 * cost nothing and do not register twice.
 */
#include "GraphicsTestSupport.h"

#include <ombrix/arrays.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "common/ExceptionClassMaker.h"
#include "graphics/language/RuntimeGraphics.h"
#include "graphics/pictures/PictureObject.h"
#include "graphics/pictures/RGBSurfaceObject.h"
#include <ombrix/memoryblock.h>
#include <ombrix/files.h>
#include "files/folderitems/FolderItemObject.h"
#include "platform/text/FontConfiguration.h"

namespace graphics_test {

namespace {

// Loads the fonts before any test of the binary runs.
class FontEnvironment : public testing::Environment {
public:
    // The assertion inside UseTestFonts returns from that function alone, but googletest records
    // the fatal failure and then runs no tests.
    void SetUp() override { UseTestFonts(); }
};
// The variable exists for its initializer, which registers the environment before main runs.
// Googletest owns the object from then on, so it must not be deleted here.
[[maybe_unused]] testing::Environment* const kFonts = testing::AddGlobalTestEnvironment(new FontEnvironment);

} // namespace

void UseTestFonts()
{
    // The lambda runs on the first call and its result is kept. A failed load is not tried again:
    // later calls fail on the same stored false.
    static bool loaded = [] {
        bool ok = platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf");
        if (!ok) std::fprintf(stderr, "cannot load scripts/fonts.conf\n");
        return ok;
    }();
    // ASSERT_TRUE returns without a value, which is why the function is void and reports failure
    // through googletest.
    ASSERT_TRUE(loaded);
}

namespace {

// Builds a one-paragraph-style layout outside the drawing code, so that its measures can serve as
// an independent reference. The caller owns the returned layout and must unref it.
PangoLayout* PangoAlone(const char* family, double size, bool bold, const char* utf8)
{
    PangoContext* context = platform::text::NewPangoContext();
    PangoLayout* layout = pango_layout_new(context);
    // The layout holds its own reference to the context, so ours can go at once.
    g_object_unref(context);
    PangoFontDescription* desc = pango_font_description_new();
    pango_font_description_set_family(desc, family);
    // An absolute size is in device units and is not scaled by the font map's resolution. With
    // PANGO_SCALE at 1024, size 12 becomes 12288.
    pango_font_description_set_absolute_size(desc, size * PANGO_SCALE);
    pango_font_description_set_weight(desc, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, desc);
    // The layout has copied the description, so it is freed here and not by the caller.
    pango_font_description_free(desc);
    pango_layout_set_text(layout, utf8, -1);
    return layout;
}

} // namespace

double PangoWidth(const char* family, double size, bool bold, const char* utf8)
{
    PangoLayout* layout = PangoAlone(family, size, bold, utf8);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    // Dividing as double keeps fractions of a pixel: 10752 Pango units give 10.5, where integer
    // division would give 10.
    return double(logical.width) / PANGO_SCALE;
}

double PangoWrappedHeight(const char* family, double size, const char* utf8, double width)
{
    PangoLayout* layout = PangoAlone(family, size, false, utf8);
    // The width has to be set for wrapping to happen at all; a fresh layout has none and keeps
    // long lines whole. A width of 100.5 becomes 102912 units.
    pango_layout_set_width(layout, int(width * PANGO_SCALE));
    // Breaks between words first and inside a word when it alone is wider than the line.
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    return double(logical.height) / PANGO_SCALE;
}

std::string ArtifactPath(const std::string& name)
{
    const char* build = std::getenv("OMBRIX_BUILD_DIR");
    std::filesystem::path dir = build ? std::filesystem::path(build) / "graphics-artifacts"
                                      : std::filesystem::temp_directory_path() / "ombrix-graphics-artifacts";
    // With an error code the call does not throw on a file system error. If the folder cannot be
    // made, the later write into it fails instead.
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    return (dir / name).string();
}

Canvas::Canvas(int32_t width, int32_t height) : image_(new OffscreenImage(width, height))
{
    graphics_ = image_->NewGraphics();
    graphics_->mOwnsPane = true;  // the image goes with its context
}

Canvas::~Canvas()
{
    // The image is not deleted here, because mOwnsPane handed it to the context; a second delete
    // would free it twice.
    if (graphics_) graphics_->Release();
}

// Scans the whole canvas. Bottom and right lie one past the last inked pixel: a single pixel at x
// 3, y 5 gives top 5, left 3, bottom 6, right 4.
Rect Canvas::InkBounds(uint32_t background) const
{
    int32_t top = INT16_MAX, left = INT16_MAX, bottom = 0, right = 0;
    bool any = false;
    for (int32_t y = 0; y < Height(); ++y)
        for (int32_t x = 0; x < Width(); ++x)
            if (At(x, y) != background) {
                any = true;
                top = std::min(top, y), left = std::min(left, x);
                bottom = std::max(bottom, y + 1), right = std::max(right, x + 1);
            }
    // Without this the starting values would come out as a rectangle whose top lies below its
    // bottom.
    if (!any) return Rect{0, 0, 0, 0};
    // Rect holds 16-bit sides, so the casts keep the values intact for canvases up to 32767 pixels
    // a side.
    return Rect{int16_t(top), int16_t(left), int16_t(bottom), int16_t(right)};
}

// Compares red, green and blue separately and ignores the top byte. 0x102030 and 0x122030 are near
// at tolerance 2 but not at 1. The casts to int come before the subtraction, so a negative
// difference does not wrap.
bool Near(uint32_t a, uint32_t b, int tolerance)
{
    for (int shift : {16, 8, 0})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance) return false;
    return true;
}

// Right and bottom are exclusive, so an empty region counts 0. The region is used as given and is
// not clipped to the canvas.
int32_t Canvas::Count(uint32_t rgb, const Rect& region, int tolerance) const
{
    int32_t n = 0;
    for (int32_t y = region.top; y < region.bottom; ++y)
        for (int32_t x = region.left; x < region.right; ++x)
            if (Near(At(x, y), rgb, tolerance)) ++n;
    return n;
}

// The result of the write is dropped, so a failed save does not by itself fail a test.
void Canvas::Save(const std::string& name) const { image_->WritePNG(ArtifactPath(name + ".png")); }

void ExpectMatchesGolden(const Canvas& canvas, const std::string& name, int tolerance)
{
    // Saved before anything can return early, so the drawing can be looked at even when the golden
    // is absent or of another size.
    canvas.Save(name);
    std::string golden = std::string(OMBRIX_SOURCE_DIR) + "/tests/graphics/golden/" + name + ".png";
    // Being set is what counts: even an empty value switches to writing the golden, and nothing is
    // compared in that run.
    if (std::getenv("OMBRIX_UPDATE_GOLDENS")) {
        ASSERT_TRUE(canvas.WriteTo(golden));
        return;
    }
    cairo_surface_t* expected = cairo_image_surface_create_from_png(golden.c_str());
    // On failure cairo returns an error surface and not null, so the status has to be asked before
    // the data is touched.
    ASSERT_EQ(cairo_surface_status(expected), CAIRO_STATUS_SUCCESS) << "no golden image " << golden;
    // The loops below index the golden by the canvas's size, so both sides must agree first.
    ASSERT_EQ(cairo_image_surface_get_width(expected), canvas.Width());
    ASSERT_EQ(cairo_image_surface_get_height(expected), canvas.Height());
    // Cairo asks for a flush before the pixel memory is read directly.
    cairo_surface_flush(expected);
    const unsigned char* data = cairo_image_surface_get_data(expected);
    int stride = cairo_image_surface_get_stride(expected);
    int32_t differing = 0;
    for (int32_t y = 0; y < canvas.Height(); ++y)
        for (int32_t x = 0; x < canvas.Width(); ++x) {
            // The stride is in bytes and may exceed four times the width, so the row is found in
            // bytes and the pixel within it in 32-bit steps. The mask drops the top byte, which is
            // not compared.
            uint32_t want = reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFFFFFF;
            if (!Near(canvas.At(x, y), want, tolerance)) ++differing;
        }
    cairo_surface_destroy(expected);
    EXPECT_EQ(differing, 0) << name << ": pixels beyond the tolerance; the drawing is at "
                            << ArtifactPath(name + ".png");
}

// ---- RecordingGraphics

std::string RectText(const Rect& r)
{
    return std::to_string(r.top) + " " + std::to_string(r.left) + " " + std::to_string(r.bottom) + " " +
           std::to_string(r.right);
}

// A null rectangle leaves the name alone; otherwise its four sides follow, as in "FillRect 50 100
// 60 110".
void RecordingGraphics::Record(const char* what, const Rect* r)
{
    calls.push_back(std::string(what) + (r ? " " + RectText(*r) : ""));
}

std::vector<std::string> RecordingGraphics::Take()
{
    std::vector<std::string> taken;
    // Swapping with an empty vector hands the lines over without copying and leaves the list empty
    // for the next stage.
    taken.swap(calls);
    return taken;
}

void RecordingGraphics::ClipRect(const Rect& r)
{
    Record("ClipRect", &r);
    // Turns edges into origin and size: top 10, left 20, bottom 30, right 60 become x 20, y 10,
    // width 40, height 20.
    clip = NativeClip{float(r.left), float(r.top), float(r.right - r.left), float(r.bottom - r.top)};
    hasClip = true;
}

// The region must point to a NativeClip, the type GetNativeClippingRegion hands out, and is copied
// by value. Null removes the clip but leaves the old numbers in the field, so hasClip must be
// asked first. The recorded text cuts fractions off.
void RecordingGraphics::ClipToNativeRegion(const void* region)
{
    hasClip = region != nullptr;
    if (region) clip = *static_cast<const NativeClip*>(region);
    calls.push_back(region ? "ClipToNativeRegion " + std::to_string(int(clip.x)) + " " + std::to_string(int(clip.y)) +
                                 " " + std::to_string(int(clip.width)) + " " + std::to_string(int(clip.height))
                           : "ClipToNativeRegion nil");
}

void RecordingGraphics::RGBForeColor(const RGBColor* color)
{
    // The base class still receives the colour before it is recorded. The pointer is dereferenced
    // below, so it must not be null.
    Graphics::RGBForeColor(color);
    char text[32];
    std::snprintf(text, sizeof text, "RGBForeColor %06X", PackedColor(*color));
    calls.push_back(text);
}

void RecordingGraphics::FrameRoundRect(const Rect* r, int32_t w, int32_t h)
{
    Record("FrameRoundRect", r);
    // Record has just added the line, so back() is that line and the corner sizes join it:
    // "FrameRoundRect 0 0 10 20 4 4".
    calls.back() += " " + std::to_string(w) + " " + std::to_string(h);
}

void RecordingGraphics::FillRoundRect(const Rect* r, int32_t w, int32_t h)
{
    Record("FillRoundRect", r);
    calls.back() += " " + std::to_string(w) + " " + std::to_string(h);
}

void RecordingGraphics::MoveTo(int32_t h, int32_t v)
{
    // Passed on to the base class as well, unlike LineTo, which is just recorded.
    Graphics::MoveTo(h, v);
    calls.push_back("MoveTo " + std::to_string(h) + " " + std::to_string(v));
}

void RecordingGraphics::LineTo(int32_t h, int32_t v) { calls.push_back("LineTo " + std::to_string(h) + " " + std::to_string(v)); }

void RecordingGraphics::DrawPolygon(RuntimeArray* points, bool fill)
{
    std::string text = fill ? "FillPolygon" : "DrawPolygon";
    // RuntimeUBound gives the last index and not a count, hence the <=. The coordinates are
    // written in array order.
    for (int32_t i = 0; i <= RuntimeUBound(points); ++i) text += " " + std::to_string(RuntimeDirectReadIntArray(points, i));
    calls.push_back(text);
}

void RecordingGraphics::DrawString(const string& text, int32_t h, int32_t v, const Rect*)
{
    // The clipping rectangle is left out of the record, while the condensed face is noted because
    // it changes the measured width.
    calls.push_back("DrawString \"" + std::string(text.CString()) + "\" " + std::to_string(h) + " " +
                    std::to_string(v) + ((mTextFace & kFaceCondense) ? " condensed" : ""));
}

void RecordingGraphics::DrawWrapText(const string& text, const Rect& r, int32_t alignment)
{
    calls.push_back("DrawWrapText \"" + std::string(text.CString()) + "\" " + RectText(r) + " " +
                    std::to_string(alignment));
}

double RecordingGraphics::StringWidth(const string& text, bool)
{
    calls.push_back("StringWidth");
    // With the default of 7, three bytes measure 21, or 18 when condensed. The fixed measure lets
    // tests compute where text should be cut or placed without real fonts.
    double perByte = widthPerByte - ((mTextFace & kFaceCondense) ? 1 : 0);
    return double(text.Length()) * perByte;
}

int32_t RecordingGraphics::GetWrapHeight(const string& text, int32_t width)
{
    calls.push_back("GetWrapHeight " + std::to_string(width));
    // A constant that depends on neither text nor width, so a caller's use of the height can be
    // recognised in its later calls.
    return 42;
}

void RecordingGraphics::StretchFromOffscreen(int32_t x, int32_t y, int32_t width, int32_t height, Drawable*,
                                             int32_t srcX, int32_t srcY, int32_t srcWidth, int32_t srcHeight,
                                             bool transparent)
{
    // Both rectangles are written as x, y, width and height, not as edges, with the destination
    // first. The drawable itself is not recorded.
    calls.push_back("Stretch " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(width) + " " +
                    std::to_string(height) + " from " + std::to_string(srcX) + " " + std::to_string(srcY) + " " +
                    std::to_string(srcWidth) + " " + std::to_string(srcHeight) + (transparent ? " transparent" : ""));
}

void RecordingGraphics::DrawStandardIcon(int32_t kind, int32_t x, int32_t y, int32_t width, int32_t height)
{
    calls.push_back("Icon " + std::to_string(kind) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
                    std::to_string(width) + " " + std::to_string(height));
}

void RecordingGraphics::getPixel(int32_t x, int32_t y, RGBColor* color)
{
    calls.push_back("getPixel " + std::to_string(x) + " " + std::to_string(y));
    *color = WideColor(0x123456);
}

void RecordingGraphics::setPixel(int32_t x, int32_t y, const RGBColor& color)
{
    char text[64];
    // Six padded digits keep leading zeros, so blue reads 0000FF.
    std::snprintf(text, sizeof text, "setPixel %d %d %06X", x, y, PackedColor(color));
    calls.push_back(text);
}

// ---- Internal checks

AssertRecorder::AssertRecorder() : previous_(GetCurrentAssertDelegate()) { InstallAssertDelegate(this); }

// Puts back the delegate found at construction. Nested recorders therefore have to end in reverse
// order, as local variables do.
AssertRecorder::~AssertRecorder() { InstallAssertDelegate(previous_); }

bool AssertRecorder::AssertFired(const char*, long, const char* condition, const char*)
{
    // A null condition is kept as an empty string, so the number of entries still matches the
    // number of reports.
    conditions.push_back(condition ? condition : "");
    return true;
}

// ---- Language classes

void RegisterLanguageClasses()
{
    // The static keeps a second call from registering the same names again.
    static bool made = [] {
        // Made first, because the exception classes below take it as their parent.
        RuntimeClass* exception = test_support::MakeExceptionClass("RuntimeException", nullptr);
        SetExceptionClass(exception);
        SetNilObjectExceptionClass(test_support::MakeExceptionClass("NilObjectException", exception));
        SetOutOfBoundsExceptionClass(test_support::MakeExceptionClass("OutOfBoundsException", exception));
        RuntimeClass* graphics = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
        graphics->name = StringFromCString("Graphics");
        graphics->instanceSize = kGraphicsInstanceSize;
        graphics->finalizer = RuntimeGraphicsDestructor;
        test_support::MakeExceptionClass("OutOfMemoryException", exception);
        test_support::MakeExceptionClass("UnsupportedFormatException", exception);
        struct Row {
            const char* name;
            int32_t size;
            void (*finalizer)(RuntimeObject*);
        } rows[] = {
            {"Picture", int32_t(sizeof(PictureObject)), RuntimePictureDestructor},
            {"RGBSurface", int32_t(sizeof(RGBSurfaceObject)), RGBSurfaceDestructor},
            {"MemoryBlock", int32_t(sizeof(MemoryBlockObject)), MemoryBlockFinalizer},
            {"FolderItem", int32_t(sizeof(FolderItemObject)), FolderItemDestructor},
        };
        // Each class gets the size of its C++ struct and the finalizer that goes with it. Taking
        // the size from sizeof lets it follow changes to the struct.
        for (const Row& row : rows) {
            RuntimeClass* c = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
            c->name = StringFromCString(row.name);
            c->instanceSize = row.size;
            c->finalizer = row.finalizer;
        }
        return true;
    }();
    (void)made;
}

} // namespace graphics_test
