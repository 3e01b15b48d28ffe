// Screens from the window server's list and SelectColor through the
// colour picker's driver.
#include <gtest/gtest.h>

#include <ombrix/screens.h>

#include <cairo.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "platform/appkit/ColorPicker.h"
#include "text/String.h"
#include "platform/appkit/WindowServer.h"
#include "windows/DesktopTestClasses.h"
#include "windows/screens/ScreenObject.h"

namespace {

namespace appkit = platform::appkit;
using platform::quartz::MakeRect;

// Puts a headless server with two screens in place of the current one, reads both through the
// screen accessors and puts the old server back at the end.
TEST(Screens, TheServersScreensInOrderAndNilOutsideTheList)
{
    RegisterDesktopTestClasses();
    auto server = std::make_unique<appkit::HeadlessWindowServer>();
    // A screen is given as two rectangles: its full bounds, then the part available to windows.
    // The first screen loses a 25 high strip at its top, so its available height is 900 - 25 =
    // 875; the second has the same rectangle twice.
    server->SetScreens({{MakeRect(0, 0, 1440, 900), MakeRect(0, 25, 1440, 875)},
                        {MakeRect(1440, 132, 1024, 768), MakeRect(1440, 132, 1024, 768)}});
    auto previous = appkit::SetWindowServer(std::move(server));
    ASSERT_EQ(getScreenCount(), 2);
    struct Case {
        int32_t index, left, top, width, height, availableTop, availableHeight;
    } cases[] = {{0, 0, 0, 1440, 900, 25, 875}, {1, 1440, 132, 1024, 768, 132, 768}};
    for (const Case& c : cases) {
        RuntimeObject* screen = getScreen(c.index);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screenLeftGetter(screen), c.left);
        EXPECT_EQ(screenTopGetter(screen), c.top);
        EXPECT_EQ(screenWidthGetter(screen), c.width);
        EXPECT_EQ(screenHeightGetter(screen), c.height);
        EXPECT_EQ(screenDepthGetter(screen), 32);
        auto* s = reinterpret_cast<ScreenObject*>(screen);
        EXPECT_EQ(s->availableTop, c.availableTop);
        EXPECT_EQ(s->availableHeight, c.availableHeight);
        // getScreen hands out a reference, which the caller has to release.
        RuntimeUnlockObject(screen);
    }
    // With two screens the valid indexes are 0 and 1, so 2 is the first one past the end.
    for (int32_t outside : {2, -1}) EXPECT_EQ(getScreen(outside), nullptr);
    appkit::SetWindowServer(std::move(previous));
}

// The driver captures seen and answer by reference, so the test changes answer between calls and
// reads back the request that the last call made.
TEST(SelectColor, ChannelsAreScaledBy257AndCancelKeepsTheColour)
{
    appkit::ColorPickerRequest seen;
    std::optional<appkit::RGB16> answer;
    auto previous = appkit::SetColorPickerDriver([&](const appkit::ColorPickerRequest& r) {
        seen = r;
        return answer;
    });
    uint32_t color = 0x00FF80;
    string prompt("Pick one");
    answer = appkit::RGB16{0, 65535, 32896};
    EXPECT_TRUE(selectColor(&color, prompt.Storage()));
    // 8-bit channels are widened by 257: 0x00 gives 0, 0xFF gives 255 * 257 = 65535 and 0x80 gives
    // 128 * 257 = 32896.
    EXPECT_EQ(seen.initial, (appkit::RGB16{0, 65535, 32896}));
    EXPECT_EQ(seen.prompt, "Pick one");
    EXPECT_EQ(seen.where.x, -1);
    EXPECT_EQ(color, 0x00FF80u);
    // The way back drops the remainder: 65535 / 257 is 255 (0xFF), 4368 / 257 is 16 (0x10) though
    // it falls just short of 17, and 256 / 257 is 0. The result is 0xFF1000.
    answer = appkit::RGB16{65535, 257 * 16 + 256, 256};  // integer division by 257
    EXPECT_TRUE(selectColor(&color, nullptr));
    EXPECT_EQ(color, 0xFF1000u);
    // An empty answer stands for Cancel: the call returns false and the colour keeps its last
    // value.
    answer.reset();
    EXPECT_FALSE(selectColor(&color, nullptr));
    EXPECT_EQ(color, 0xFF1000u);
    // Without a driver the picker answers OK with the colour kept.
    appkit::SetColorPickerDriver(nullptr);
    EXPECT_TRUE(selectColor(&color, nullptr));
    EXPECT_EQ(color, 0xFF1000u);
    appkit::SetColorPickerDriver(previous);
}

// Compares two renderings of the picker pixel by pixel: the window as the server holds it during
// the call, and the image drawn from the same request without a window.
TEST(SelectColor, ThePickerIsAWindowShowingTheColour)
{
    RegisterDesktopTestClasses();
    const auto dir = std::filesystem::temp_directory_path();
    // The process id keeps test processes that run at the same time from writing to each other's
    // files.
    const std::string shown = (dir / ("picker-window-" + std::to_string(getpid()) + ".png")).string();
    const std::string alone = (dir / ("picker-alone-" + std::to_string(getpid()) + ".png")).string();
    bool sawWindow = false;
    appkit::ColorPickerRequest seen;
    auto previous = appkit::SetColorPickerDriver([&](const appkit::ColorPickerRequest& r) {
        seen = r;
        // The window has to be examined inside the driver, because it is gone again once
        // selectColor returns.
        const uint32_t window = appkit::CurrentColorPickerWindow();
        sawWindow = appkit::TheWindowServer().Exists(window) && appkit::TheWindowServer().State(window)->visible;
        appkit::TheWindowServer().WritePNG(window, shown);
        return std::optional<appkit::RGB16>();
    });
    uint32_t color = 0x3366CC;
    string prompt("Pick the highlight colour");
    EXPECT_FALSE(selectColor(&color, prompt.Storage()));
    EXPECT_TRUE(sawWindow);
    EXPECT_EQ(appkit::TheWindowServer().ZOrder().size(), 0u) << "the picker's window is gone";
    ASSERT_TRUE(appkit::WriteColorPickerPNG(seen, alone));
    cairo_surface_t* a = cairo_image_surface_create_from_png(shown.c_str());
    cairo_surface_t* b = cairo_image_surface_create_from_png(alone.c_str());
    ASSERT_EQ(cairo_surface_status(a), CAIRO_STATUS_SUCCESS);
    // The stride counts any padding at the end of a row, so stride times height covers the whole
    // pixel buffer.
    const int bytes = cairo_image_surface_get_stride(a) * cairo_image_surface_get_height(a);
    EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b), size_t(bytes)), 0);
    cairo_surface_destroy(a);
    cairo_surface_destroy(b);
    if (!std::getenv("OMBRIX_KEEP_PNG")) {
        std::filesystem::remove(shown);
        std::filesystem::remove(alone);
    }
    appkit::SetColorPickerDriver(previous);
}

} // namespace
