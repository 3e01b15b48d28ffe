// Frames of the window frame codes: the styles each code and flag set
// gives, the log line of an unknown code, and the drawing of each kind
// (written to PNG under OMBRIX_KEEP_PNG to look at).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cocoa/windows/WindowFrameSnapshot.h"
#include "platform/appkit/WindowFrame.h"
#include "platform/objc/Log.h"

namespace {

using namespace platform::appkit;

// The code picks the base mask and the flags add to it, but not for every code: code 3 ignores min
// and close, so {3, true, false, true} stays at T, and code 12 stays at 0 with all three flags
// set. Unsupported codes still take a flag, as -1 with grow gives R.
TEST(WindowFrameSnapshot, StylesOfTheFrameCodes)
{
    constexpr unsigned T = kTitledWindowMask, C = kClosableWindowMask, M = kMiniaturizableWindowMask,
                       R = kResizableWindowMask;
    struct Case {
        long type;
        bool min, grow, close;
        unsigned mask;
        bool panel, drawer, supported;
    } cases[] = {
        {0, false, false, false, T, false, false, true},
        {0, true, true, true, T | C | M | R, false, false, true},
        {13, false, false, true, T | C, false, false, true},
        {1, true, true, true, T | kUtilityWindowMask | C | M | R, true, false, true},
        {9, false, false, false, T | kUtilityWindowMask, true, false, true},
        {2, false, false, true, C, false, false, true},  // borderless, the flags still added
        {3, true, false, true, T, false, false, true},   // neither close nor minimize
        {3, false, true, false, T | R, false, false, true},
        {11, false, false, false, T | kTexturedBackgroundWindowMask, false, false, true},
        {12, true, true, true, 0, false, true, true},
        {7, false, false, false, 0, false, false, false},
        {-1, false, true, false, R, false, false, false},
    };
    for (const Case& c : cases) {
        const WindowFrameStyle s = StyleForWindowType(c.type, c.min, c.grow, c.close);
        EXPECT_EQ(s.mask, c.mask) << c.type;
        EXPECT_EQ(s.panel, c.panel) << c.type;
        EXPECT_EQ(s.drawer, c.drawer) << c.type;
        EXPECT_EQ(s.supported, c.supported) << c.type;
    }
}

// The sink is a plain function with no state of its own, so the lines it receives have to live at
// namespace scope.
std::vector<std::string> gLogged;
void Keep(std::string_view line) { gLogged.emplace_back(line); }

TEST(WindowFrameSnapshot, DrawsEachKindAndLogsUnknownCodes)
{
    // Emptied first, because the list outlives the test and a repeated run in the same process
    // would otherwise break the count of one below.
    gLogged.clear();
    const platform::objc::LogSink previous = platform::objc::SetLogSink(Keep);
    struct Shot {
        long type;
        const char* name;
    } shots[] = {{0, "document"}, {1, "utility"}, {3, "movable-modal"}, {11, "metal"}, {12, "drawer"}, {7, "unknown"}};
    const char* keep = std::getenv("OMBRIX_KEEP_PNG");
    for (const Shot& s : shots) {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 240, 120);
        cairo_t* cr = cairo_create(surface);
        DrawWindowInto(cr, "Fenêtre", 240, 120, s.type, true, true, true, true);
        cairo_destroy(cr);
        // Cairo requires a flush before the pixels of an image surface are read directly.
        cairo_surface_flush(surface);
        // Every kind paints its content area.
        const auto* px = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface) +
                                                           60 * cairo_image_surface_get_stride(surface));
        // px is the start of row 60, so px[120] is the middle of the 240 by 120 image. ARGB32
        // keeps alpha in the top byte of each native 32-bit word, and a new surface starts fully
        // transparent, so 0xff here means something opaque was painted.
        EXPECT_EQ(px[120] >> 24, 0xffu) << s.name;
        if (keep) cairo_surface_write_to_png(surface, (std::string(keep) + "/snapshot-" + s.name + ".png").c_str());
        cairo_surface_destroy(surface);
    }
    DrawWindowInto(nullptr, "x", 10, 10, 0, false, false, false, false);  // nothing to draw into
    // The earlier sink goes back before the ASSERT, which would leave the function at once on
    // failure.
    platform::objc::SetLogSink(previous);
    // One line for six shots: only code 7 is logged, and the call with no context adds nothing.
    // The check also guards the gLogged[0] that follows.
    ASSERT_EQ(gLogged.size(), 1u);
    EXPECT_NE(gLogged[0].find("unsupported window type: 7"), std::string::npos);
}

} // namespace
