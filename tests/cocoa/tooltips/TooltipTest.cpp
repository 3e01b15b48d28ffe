// Tooltips on the headless window server: one window per tooltip moved
// and resized by each Show, the sizes Pango measures, the help tag below
// its point with auto-hide, the shared tag of ShowTooltip and HideTooltip,
// and the class-wide duration and colour.
#include <gtest/gtest.h>

#include <ombrix/screens.h>

#include <cairo.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "cocoa/tooltips/TooltipImp.h"
#include "platform/appkit/AlertPanel.h"
#include "platform/appkit/TooltipWindow.h"
#include "platform/appkit/WindowServer.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/text/FontConfiguration.h"
#include "text/String.h"

namespace {

namespace appkit = platform::appkit;

// Each test runs on a window server of its own and puts the earlier one back afterwards, so
// windows and their order start out empty.
class TooltipTest : public testing::Test {
protected:
    // Text sizes depend on the fonts found, so the whole suite uses the project's own font
    // configuration.
    static void SetUpTestSuite() { platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf"); }
    void SetUp() override { previous_ = appkit::SetWindowServer(std::make_unique<appkit::HeadlessWindowServer>()); }
    void TearDown() override
    {
        // The shared tag outlives a test and its window belongs to this test's server, so it must
        // go before that server does.
        HideTooltip();
        appkit::SetWindowServer(std::move(previous_));
    }
    appkit::WindowServer& Server() { return appkit::TheWindowServer(); }

private:
    // Owns the earlier server while the test's own is in place.
    std::unique_ptr<appkit::WindowServer> previous_;
};

TEST_F(TooltipTest, ShowTwiceMovesOneWindowWithItsLowerLeftAtThePoint)
{
    std::unique_ptr<TooltipImp> tip(TooltipImp::New(nullptr));
    tip->SetText(string("Bold"));
    tip->Show(100, 200);
    // The cast is unchecked and holds because `New` makes this type here.
    auto* cocoa = static_cast<TooltipImpCocoa*>(tip.get());
    appkit::TooltipWindow* window = cocoa->Window();
    ASSERT_NE(window, nullptr);
    const appkit::Size size = appkit::TooltipWindow::suggestedSizeForTooltip("Bold");
    EXPECT_GT(size.width, 4);
    EXPECT_EQ(window->frame().origin.x, 100);
    // Screen y grows downwards, so origin plus height is the bottom edge, which rests on the given
    // point.
    EXPECT_EQ(window->frame().origin.y + window->frame().size.height, 200);
    EXPECT_TRUE(Server().State(window->ServerWindow())->visible);
    tip->SetText(string("A longer tooltip text"));
    tip->Show(10, 50);
    EXPECT_EQ(cocoa->Window(), window) << "no second window";
    EXPECT_EQ(window->frame().origin.x, 10);
    EXPECT_GT(window->frame().size.width, size.width);
    // Counts the windows on the server itself, so a second one would be noticed even if the
    // tooltip had lost track of it.
    EXPECT_EQ(Server().ZOrder().size(), 1u);
    tip->Hide();
    EXPECT_FALSE(Server().State(window->ServerWindow())->visible);
    tip->Hide();  // again: nothing
}

// An empty text gives zero in both directions, while a single letter is already wider than 4.
TEST_F(TooltipTest, AnEmptyTextHasNoSize)
{
    EXPECT_EQ(appkit::TooltipWindow::suggestedSizeForTooltip("").width, 0);
    EXPECT_EQ(appkit::TooltipWindow::suggestedSizeForTooltip("").height, 0);
    const appkit::Size one = appkit::TooltipWindow::suggestedSizeForTooltip("x");
    EXPECT_GT(one.width, 4);
}

TEST_F(TooltipTest, TheSharedHelpTagLiesBelowItsPointAndHidesItself)
{
    // Hiding must not create the shared tag just to hide it.
    HideTooltip();  // before any ShowTooltip: nothing
    EXPECT_EQ(SharedTooltip(), nullptr);
    string text("Help");
    ShowTooltip(text.Storage(), 300, 40, false);
    TooltipImpMac* shared = SharedTooltip();
    ASSERT_NE(shared, nullptr);
    appkit::TooltipWindow* window = shared->Window();
    EXPECT_GT(window->frame().origin.y, 40) << "the tag's rectangle lies below its point";
    EXPECT_EQ(window->frame().origin.x, 300);
    EXPECT_TRUE(window->isVisible());
    // With auto-hide it closes itself after the default duration.
    ShowTooltip(text.Storage(), 300, 40, true);
    // Showing again reuses the same object, so `window` remains valid here. Only `HideTooltip`
    // lets go of it, after which the next show makes a new one.
    EXPECT_EQ(SharedTooltip(), shared);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(appkit::TooltipWindow::defaultDuration(), 5.0);
    window->close();  // what the duration's timer sends
    EXPECT_FALSE(window->isVisible());
    HideTooltip();
    EXPECT_EQ(SharedTooltip(), nullptr);
    ShowTooltip(text.Storage(), 1, 1, true);
    EXPECT_NE(SharedTooltip(), nullptr) << "a fresh shared tag";
}

TEST_F(TooltipTest, ATipMadeToDisplayClosesAndReleasesItself)
{
    // The pool lasts to the end of the test, yet the window must be gone right after `close`, so
    // its release cannot wait for the pool.
    platform::objc::AutoreleaseScope pool;
    appkit::TooltipWindow* tip = appkit::TooltipWindow::tipWithString("Shown", {{5, 5}, {60, 18}}, true);
    // Taken before closing, because the tip may no longer be touched afterwards.
    const appkit::ServerWindowId id = tip->ServerWindow();
    EXPECT_TRUE(Server().State(id)->visible);
    tip->close();
    EXPECT_FALSE(Server().Exists(id)) << "released when closed";
}

TEST_F(TooltipTest, TheTooltipDrawsItsTextOnAPaleGround)
{
    std::unique_ptr<TooltipImp> tip(TooltipImp::New(nullptr));
    tip->SetText(string("Align left — ⌘L"));
    tip->Show(20, 40);
    appkit::TooltipWindow* window = static_cast<TooltipImpCocoa*>(tip.get())->Window();
    cairo_surface_t* backing = Server().Backing(window->ServerWindow());
    // Cairo may still hold back drawing, so the surface is flushed before its bytes are read
    // directly.
    cairo_surface_flush(backing);
    const auto* pixels = cairo_image_surface_get_data(backing);
    const int stride = cairo_image_surface_get_stride(backing);
    const int w = cairo_image_surface_get_width(backing), h = cairo_image_surface_get_height(backing);
    int dark = 0;
    // Leaves out two pixels on each side, so that the edge does not count as text.
    for (int y = 2; y < h - 2; ++y)
        for (int x = 2; x < w - 2; ++x) {
            const uint32_t px = *reinterpret_cast<const uint32_t*>(pixels + y * stride + x * 4);
            // Looks at the red byte alone: the ground has 0xFF there, so a value below 100 must
            // come from the text.
            if (((px >> 16) & 0xFF) < 100) ++dark;
        }
    EXPECT_GT(dark, 20) << "text pixels";
    // The pixel in the middle row at x = w - 3, since (w - 2) * 4 - 4 is (w - 3) * 4. It must lie
    // to the right of the text.
    const uint32_t ground = *reinterpret_cast<const uint32_t*>(pixels + (h / 2) * stride + (w - 2) * 4 - 4);
    EXPECT_EQ(ground & 0xFFFFFF, 0xFFF5C2u);
    // Writes a picture of the tooltip only when the variable names a folder; the checks do not
    // depend on it.
    if (const char* keep = std::getenv("OMBRIX_KEEP_PNG"))
        Server().WritePNG(window->ServerWindow(), std::string(keep) + "/tooltip.png");
}

} // namespace
