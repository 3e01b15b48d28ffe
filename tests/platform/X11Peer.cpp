/*
 * Acts on an X display over a connection of its own, so faked input and pixel reads pass through
 * the real display. Connect must succeed before the peer sends or reads anything. X11ServerSwap
 * installs the X11 window server and holds the former one until Restore. The waits alternate
 * between delivering events, testing a condition and blocking for more input. The pixel readers
 * answer in one form, with the top byte cleared, so that DifferingPixels can compare them.
 */
#include "tests/platform/X11Peer.h"

#include <poll.h>
#include <xcb/xtest.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/appkit/Application.h"
#include "platform/appkit/Clock.h"
#include "platform/appkit/RunLoop.h"
#include "platform/appkit/ServerEventPump.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowServer.h"
#include "platform/appkit/x11/X11Window.h"

namespace test_support {

namespace appkit = platform::appkit;

X11Peer::~X11Peer() { Disconnect(); }

bool X11Peer::Connect(const std::string& display)
{
    Disconnect();
    connection_ = xcb_connect(display.c_str(), nullptr);
    // xcb_connect returns an object even when it fails, so failure shows only here, and that
    // object still has to go through xcb_disconnect.
    if (xcb_connection_has_error(connection_)) {
        ADD_FAILURE() << "cannot connect to " << display;
        Disconnect();
        return false;
    }
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    return true;
}

void X11Peer::Disconnect()
{
    if (connection_) xcb_disconnect(connection_);
    connection_ = nullptr;
    root_ = 0;
}

void X11Peer::Fake(uint8_t type, uint8_t detail, int16_t x, int16_t y)
{
    // Only motion names a window: its x and y count from the root's corner, while a button or key
    // acts wherever the pointer or focus already is.
    xcb_test_fake_input(connection_, type, detail, XCB_CURRENT_TIME, type == XCB_MOTION_NOTIFY ? root_ : XCB_NONE, x, y, 0);
    xcb_flush(connection_);
}

void X11Peer::ClickAt(int16_t x, int16_t y, uint8_t button)
{
    MoveTo(x, y);
    Press(button);
    Release(button);
}

void X11Peer::Type(uint8_t keycode)
{
    Fake(XCB_KEY_PRESS, keycode);
    Fake(XCB_KEY_RELEASE, keycode);
}

void X11Peer::MapKey(uint8_t keycode, xcb_keysym_t keysym)
{
    xcb_get_keyboard_mapping_reply_t* mapping =
        xcb_get_keyboard_mapping_reply(connection_, xcb_get_keyboard_mapping(connection_, keycode, 1), nullptr);
    if (!mapping) {
        ADD_FAILURE() << "no keyboard mapping for keycode " << int(keycode);
        return;
    }
    // One copy per level: with 7 keysyms per keycode the list holds 7 copies, so Shift still gives
    // the same keysym.
    std::vector<xcb_keysym_t> syms(mapping->keysyms_per_keycode, keysym);
    xcb_change_keyboard_mapping(connection_, 1, keycode, mapping->keysyms_per_keycode, syms.data());
    free(mapping);
    RoundTrip();
}

// GetInputFocus is used for its answer: the server handles one connection's requests in order, so
// the reply proves that the earlier ones were processed.
void X11Peer::RoundTrip() { free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

std::vector<uint32_t> X11Peer::ReadBack(xcb_window_t window, int width, int height, int x, int y)
{
    std::vector<uint32_t> pixels;
    xcb_get_image_reply_t* image =
        xcb_get_image_reply(connection_,
                            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, int16_t(x), int16_t(y),
                                          uint16_t(width), uint16_t(height), ~0u),
                            nullptr);
    // A refused request gives a null reply, and the length test admits only four bytes a pixel
    // without padding: 200 by 120 must give 96000 bytes. Otherwise the result stays empty.
    if (image && xcb_get_image_data_length(image) == width * height * 4) {
        const auto* data = reinterpret_cast<const uint32_t*>(xcb_get_image_data(image));
        pixels.assign(data, data + size_t(width) * height);
        for (uint32_t& p : pixels) p &= 0xFFFFFFu;
    }
    free(image);
    return pixels;
}

bool X11ServerSwap::Use(const std::string& display)
{
    // Without this a second Use would store the first X11 server in previous_, and Restore would
    // no longer reach the original.
    Restore();
    std::string error;
    std::unique_ptr<appkit::WindowServer> x11 = appkit::MakeX11WindowServer(display.c_str(), error);
    if (!x11) {
        ADD_FAILURE() << error;
        return false;
    }
    server_ = x11.get();
    previous_ = appkit::SetWindowServer(std::move(x11));
    return true;
}

void X11ServerSwap::Restore()
{
    if (!server_) return;
    // The watch ends while the X11 server still exists, since putting the former one back destroys
    // it.
    appkit::UnwatchWindowServer();
    appkit::SetWindowServer(std::move(previous_));
    server_ = nullptr;
}

std::vector<uint32_t> SurfacePixels(cairo_surface_t* surface)
{
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    std::vector<uint32_t> pixels(size_t(w) * h);
    // Rows are copied singly because the stride may exceed the width times four bytes.
    for (int y = 0; y < h; ++y) std::memcpy(&pixels[size_t(y) * w], data + size_t(y) * stride, size_t(w) * 4);
    for (uint32_t& p : pixels) p &= 0xFFFFFFu;
    return pixels;
}

std::vector<uint32_t> BackingPixels(appkit::Window& window) { return SurfacePixels(window.BackingSurface()); }

long DifferingPixels(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int tolerance)
{
    if (a.size() != b.size()) return long(std::max(a.size(), b.size()));
    long differing = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift = 0; shift < 24; shift += 8) {
            const int d = int((a[i] >> shift) & 0xFF) - int((b[i] >> shift) & 0xFF);
            // A pixel counts once: with tolerance 2, 0x30 against 0x33 in the lowest byte differs
            // by 3, and the other two channels are not looked at.
            if (d > tolerance || -d > tolerance) {
                ++differing;
                break;
            }
        }
    return differing;
}

bool DeliverUntil(appkit::WindowServer& server, const std::function<bool()>& done, double seconds)
{
    const double watchdog = appkit::MonotonicSeconds() + seconds;
    for (;;) {
        // Delivery comes before the poll because events already read from the socket would not
        // wake it.
        appkit::DeliverServerEvents();
        if (done()) return true;
        pollfd p{server.EventDescriptor(), POLLIN, 0};
        if (poll(&p, 1, int(seconds * 1000)) <= 0 || appkit::MonotonicSeconds() > watchdog) return false;
    }
}

bool RunUntil(const std::function<bool()>& done, double seconds)
{
    const double watchdog = appkit::MonotonicSeconds() + seconds;
    for (;;) {
        appkit::DeliverServerEvents();
        if (done()) return true;
        if (appkit::MonotonicSeconds() > watchdog) return false;
        // Waits for input or the next timer, at most a tenth of a second,
        // then dispatches what the wait queued.
        appkit::RunLoop::currentRunLoop()->runMode_beforeDate(appkit::kDefaultRunLoopMode, appkit::MonotonicSeconds() + 0.1);
        appkit::Application* application = appkit::Application::sharedApplication();
        // kDistantPast makes this take only what is already queued, so the loop ends instead of
        // waiting.
        while (appkit::Event* event =
                   application->nextEventMatchingMask(appkit::kAnyEventMask, appkit::kDistantPast, appkit::kDefaultRunLoopMode, true))
            application->sendEvent(event);
    }
}

xcb_window_t XWindowOf(appkit::WindowServer& server, appkit::Window& window)
{
    return appkit::X11WindowOf(server, window.ServerWindow());
}

bool WaitViewable(X11Peer& peer, appkit::WindowServer& server, appkit::Window& window)
{
    const xcb_window_t xw = XWindowOf(server, window);
    return DeliverUntil(server, [&] {
        xcb_get_window_attributes_reply_t* a =
            xcb_get_window_attributes_reply(peer.Connection(), xcb_get_window_attributes(peer.Connection(), xw), nullptr);
        const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
        free(a);
        if (!viewable) server.Sync();
        return viewable;
    });
}

} // namespace test_support
