/*
 * Sets up headless windows for the control tests, feeds them made-up input and checks what they
 * draw. A HeadlessScope installs its window server first, since the windows are made while it is
 * current; mouse and key events then go straight into a window's sendEvent, with no run loop. For
 * a picture, the window is displayed, saved as an artifact, and either written out as the new
 * golden or compared with the stored one pixel by pixel. Coordinates given by tests have their
 * origin at the top left and are turned over for the window here.
 */
#include "ControlGolden.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/text/FontConfiguration.h"

namespace control_test {

namespace appkit = platform::appkit;
namespace objc = platform::objc;

bool UseTestFonts()
{
    // The static makes the load happen on the first call alone. A failure is remembered too, so
    // later calls return false without trying again.
    static const bool loaded = platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf");
    return loaded;
}

HeadlessScope::HeadlessScope()
{
    auto server = std::make_unique<appkit::HeadlessWindowServer>();
    // The plain pointer is taken before the move, which hands ownership to the window server slot.
    // It stays valid while this server is installed.
    server_ = server.get();
    previous_ = appkit::SetWindowServer(std::move(server));
}

// Puts the earlier server back and drops the headless one that comes out in exchange, so a pointer
// from Server() must not outlive the scope. Nested scopes have to end in reverse order.
HeadlessScope::~HeadlessScope() { appkit::SetWindowServer(std::move(previous_)); }

namespace {

class FlippedView final : public appkit::View {
public:
    explicit FlippedView(appkit::Rect frame) : View(frame) { setFlipped(true); }
};

} // namespace

objc::Ref<appkit::View> MakeFlippedView(appkit::Rect frame)
{
    // Adopt takes over the reference that new already carries; retaining it again would leak the
    // view.
    return objc::Ref<appkit::View>::Adopt(new FlippedView(frame));
}

objc::Ref<appkit::Window> MakeWindow(double width, double height)
{
    objc::Ref<appkit::Window> window = appkit::Window::Make({width, height});
    objc::Ref<appkit::View> content = MakeFlippedView(platform::quartz::MakeRect(0, 0, width, height));
    window->setContentView(content.get());
    // The window has to be key, since a focused control shows its ring only in a key window.
    window->makeKeyAndOrderFront(nullptr);
    return window;
}

objc::Ref<appkit::Event> Mouse(appkit::Window* window, unsigned type, double x, double y)
{
    // Event locations count y from the bottom of the window, so y is turned over: 36 in a window
    // 120 high becomes 84.
    appkit::EventRecord record{.type = appkit::EventType(type), .location = {x, window->contentSize().height - y},
                               .windowNumber = window->windowNumber(), .window = window};
    // Presses and releases count as single clicks and other types as none, so two quick calls to
    // Click are two single clicks and not a double click.
    record.clickCount = type == appkit::kLeftMouseDown || type == appkit::kLeftMouseUp ? 1 : 0;
    return appkit::Event::Make(record);
}

objc::Ref<appkit::Event> Key(appkit::Window* window, const char* characters, unsigned long modifiers)
{
    appkit::EventRecord record{.type = appkit::kKeyDown, .modifierFlags = modifiers,
                               .windowNumber = window->windowNumber(), .window = window};
    // Both fields get the same text whatever the modifiers are, so a caller passes the characters
    // exactly as the control should see them.
    record.characters = characters;
    record.charactersIgnoringModifiers = characters;
    return appkit::Event::Make(record);
}

void Click(appkit::Window* window, double x, double y)
{
    // Both events are handled inside sendEvent, so an action sent by the click has already run
    // when this returns.
    window->sendEvent(Mouse(window, appkit::kLeftMouseDown, x, y).get());
    window->sendEvent(Mouse(window, appkit::kLeftMouseUp, x, y).get());
}

std::string ArtifactPath(const std::string& name)
{
    const char* build = std::getenv("OMBRIX_BUILD_DIR");
    std::filesystem::path dir = build ? std::filesystem::path(build) / "control-artifacts"
                                      : std::filesystem::temp_directory_path() / "ombrix-control-artifacts";
    std::error_code ignored;
    // A failure here does not throw; it surfaces when the PNG cannot be written into the
    // directory.
    std::filesystem::create_directories(dir, ignored);
    return (dir / name).string();
}

long DifferingPixels(cairo_surface_t* a, cairo_surface_t* b, int tolerance)
{
    // Cairo may still hold pending drawing, so both surfaces are flushed before their memory is
    // read directly.
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    const int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    // The loops index both surfaces with the size of the first, so unequal sizes must stop here.
    if (w != cairo_image_surface_get_width(b) || h != cairo_image_surface_get_height(b)) return -1;
    const unsigned char* da = cairo_image_surface_get_data(a);
    const unsigned char* db = cairo_image_surface_get_data(b);
    const int sa = cairo_image_surface_get_stride(a), sb = cairo_image_surface_get_stride(b);
    long differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are found by stride in bytes, as cairo may pad them, and then read as 32-bit
            // pixels. Other pixel formats would be misread.
            const uint32_t pa = reinterpret_cast<const uint32_t*>(da + y * sa)[x];
            const uint32_t pb = reinterpret_cast<const uint32_t*>(db + y * sb)[x];
            // Compares red, green and blue and leaves out the top byte, which is alpha in ARGB32
            // and unused in RGB24. The break counts a pixel once however many of its channels
            // differ.
            for (int shift : {16, 8, 0})
                if (std::abs(int((pa >> shift) & 0xFF) - int((pb >> shift) & 0xFF)) > tolerance) {
                    ++differing;
                    break;
                }
        }
    return differing;
}

void ExpectWindowMatchesGolden(appkit::Window* window, const std::string& name, int tolerance)
{
    window->display();
    // The artifact is written before anything is compared, so a mismatch or an absent golden still
    // leaves a picture to look at.
    ASSERT_TRUE(window->WritePNG(ArtifactPath(name + ".png")));
    const std::string golden = std::string(OMBRIX_SOURCE_DIR) + "/tests/platform/golden/" + name + ".png";
    // Setting the variable to anything, even an empty value, turns on writing.
    if (std::getenv("OMBRIX_UPDATE_GOLDENS")) {
        ASSERT_TRUE(window->WritePNG(golden));
        return;
    }
    cairo_surface_t* expected = cairo_image_surface_create_from_png(golden.c_str());
    ASSERT_EQ(cairo_surface_status(expected), CAIRO_STATUS_SUCCESS) << "no golden image " << golden;
    // Compared as ARGB32 either way (a PNG of an opaque window may load as RGB24).
    cairo_surface_t* drawn = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(expected),
                                                        cairo_image_surface_get_height(expected));
    // The copy has the golden's size, so a larger window is cut off and a smaller one leaves
    // transparent pixels. The count below therefore never sees unequal sizes; the two size checks
    // after it report those.
    cairo_t* cr = cairo_create(drawn);
    cairo_set_source_surface(cr, window->BackingSurface(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    const long differing = DifferingPixels(drawn, expected, tolerance);
    EXPECT_EQ(cairo_image_surface_get_width(window->BackingSurface()), cairo_image_surface_get_width(expected));
    EXPECT_EQ(cairo_image_surface_get_height(window->BackingSurface()), cairo_image_surface_get_height(expected));
    EXPECT_EQ(differing, 0) << name << ": pixels beyond the tolerance; the drawing is at "
                            << ArtifactPath(name + ".png");
    cairo_surface_destroy(drawn);
    cairo_surface_destroy(expected);
}

} // namespace control_test
