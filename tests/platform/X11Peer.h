// What the display tests share: a second client of the private X server
// that fakes a person's input through XTEST and reads windows back, the
// window server swapped to X11 for a test, and the waits that deliver the
// display's events until a condition holds (under a watchdog, no sleeps).
#pragma once

#include <xcb/xcb.h>

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::appkit {
class Window;
class WindowServer;
} // namespace platform::appkit

namespace test_support {

// The other client: the person at the display.
class X11Peer {
public:
    X11Peer() = default;
    ~X11Peer();
    X11Peer(const X11Peer&) = delete;
    X11Peer& operator=(const X11Peer&) = delete;

    // Connects to the display; false (with the reason in gtest's log) when it cannot.
    bool Connect(const std::string& display);
    void Disconnect();
    xcb_connection_t* Connection() const { return connection_; }
    xcb_window_t Root() const { return root_; }

    // One faked input event, flushed. Motion is to a root (screen) point.
    void Fake(uint8_t type, uint8_t detail, int16_t x = 0, int16_t y = 0);
    void MoveTo(int16_t x, int16_t y) { Fake(XCB_MOTION_NOTIFY, 0, x, y); }
    void Press(uint8_t button = 1) { Fake(XCB_BUTTON_PRESS, button); }
    void Release(uint8_t button = 1) { Fake(XCB_BUTTON_RELEASE, button); }
    void ClickAt(int16_t x, int16_t y, uint8_t button = 1);
    void Type(uint8_t keycode);
    // Makes the keycode type the keysym at every level of the display's
    // keyboard mapping (for clients that read the mapping afterwards).
    void MapKey(uint8_t keycode, xcb_keysym_t keysym);
    // Everything sent so far has reached the display and come back.
    void RoundTrip();
    // A window's pixels (0xRRGGBB, row by row) as the display has them, of
    // the width by height rectangle at (x, y); empty when the window cannot
    // be read there at that size.
    std::vector<uint32_t> ReadBack(xcb_window_t window, int width, int height, int x = 0, int y = 0);

private:
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
};

// The window server of the running test turned to X11 on the display, and
// back to the one before when the test ends.
class X11ServerSwap {
public:
    X11ServerSwap() = default;
    ~X11ServerSwap() { Restore(); }
    X11ServerSwap(const X11ServerSwap&) = delete;
    X11ServerSwap& operator=(const X11ServerSwap&) = delete;
    // False (the reason added to gtest's log) when the display cannot be opened.
    bool Use(const std::string& display);
    void Restore();
    platform::appkit::WindowServer* Server() const { return server_; }

private:
    platform::appkit::WindowServer* server_ = nullptr;
    std::unique_ptr<platform::appkit::WindowServer> previous_;
};

// A surface's pixels (0xRRGGBB, row by row), as ReadBack answers them.
std::vector<uint32_t> SurfacePixels(cairo_surface_t* surface);
// The pixels a window's backing has drawn.
std::vector<uint32_t> BackingPixels(platform::appkit::Window& window);
// How many pixels differ by more than the tolerance in any channel; every
// pixel when the sizes differ.
long DifferingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int tolerance = 0);

// Delivers the display's events until the condition holds; false after the
// watchdog's seconds with nothing more arriving.
bool DeliverUntil(platform::appkit::WindowServer& server, const std::function<bool()>& done, double seconds = 20);
// Runs the run loop (its timers, the display's input, the posted events)
// until the condition holds; false after the watchdog's seconds.
bool RunUntil(const std::function<bool()>& done, double seconds = 20);
// Delivers until the display shows the window (map state viewable).
bool WaitViewable(X11Peer& peer, platform::appkit::WindowServer& server, platform::appkit::Window& window);
// The X window that shows a window of ours.
xcb_window_t XWindowOf(platform::appkit::WindowServer& server, platform::appkit::Window& window);

} // namespace test_support
