// What the control tests share: the project's fonts, a headless window
// server for one test, a borderless window holding controls in a flipped
// content view, synthetic mouse and key events, and golden pictures of a
// window compared per channel within a tolerance.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "platform/appkit/Event.h"
#include "platform/appkit/View.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowServer.h"

namespace control_test {

// Loads scripts/fonts.conf once (DejaVu only), so text measures the same everywhere.
bool UseTestFonts();

// A headless window server for the scope (the previous one comes back after).
class HeadlessScope {
public:
    HeadlessScope();
    ~HeadlessScope();
    HeadlessScope(const HeadlessScope&) = delete;
    HeadlessScope& operator=(const HeadlessScope&) = delete;
    platform::appkit::HeadlessWindowServer* Server() const { return server_; }

private:
    platform::appkit::HeadlessWindowServer* server_;
    std::unique_ptr<platform::appkit::WindowServer> previous_;
};

// A flipped plain view: the content view of the test windows, so frames
// read top-down as on the screen.
platform::objc::Ref<platform::appkit::View> MakeFlippedView(platform::appkit::Rect frame);

// A borderless, key, front window of the size with a flipped content view.
platform::objc::Ref<platform::appkit::Window> MakeWindow(double width, double height);

// Events at a point of the content (top-left origin, y down).
platform::objc::Ref<platform::appkit::Event> Mouse(platform::appkit::Window* window, unsigned type, double x, double y);
platform::objc::Ref<platform::appkit::Event> Key(platform::appkit::Window* window, const char* characters,
                                                 unsigned long modifiers = 0);
// A click: down and up at the point.
void Click(platform::appkit::Window* window, double x, double y);

// Where the tests write what they drew, to be looked at.
std::string ArtifactPath(const std::string& name);
// Compares the window's backing store with tests/platform/golden/<name>.png
// per channel within the tolerance; with OMBRIX_UPDATE_GOLDENS set, writes
// the golden instead. The picture is also saved among the artifacts.
void ExpectWindowMatchesGolden(platform::appkit::Window* window, const std::string& name, int tolerance);
// The number of pixels of two same-sized ARGB32 surfaces farther apart than
// the tolerance in any channel (-1 when the sizes differ).
long DifferingPixels(cairo_surface_t* a, cairo_surface_t* b, int tolerance);

} // namespace control_test
