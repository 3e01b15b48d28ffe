// The System module's window calls: frame metrics by Frame value, pictures
// of empty windows with their backdrop, and screen pixels from the window
// server.
#include <gtest/gtest.h>

#include <ombrix/objects.h>
#include <ombrix/system.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "cocoa/CompiledClassesOnce.h"
#include "cocoa/windows/SystemWindowDrawing.h"
#include "graphics/drawable/Drawable.h"
#include "graphics/drawable/DrawablePane.h"
#include "graphics/pictures/PictureObject.h"
#include "platform/appkit/Screen.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowFrame.h"
#include "platform/appkit/WindowServer.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/quartz/Context.h"
#include "text/String.h"

namespace {

namespace appkit = platform::appkit;
namespace quartz = platform::quartz;

// The picture's pixel at (x, y), y down.
uint32_t PixelOf(RuntimeObject* picture, int x, int y)
{
    // Flush comes first so that pending drawing is in the bitmap before its bytes are read. The
    // row step is taken from the context, not from the width, so the pixel at (x, y) starts at y *
    // BytesPerRow() + 4 * x.
    quartz::ContextRef c = AsPicture(picture)->drawable->getContext();
    c->Flush();
    const auto* row = static_cast<const uint8_t*>(c->Data()) + long(y) * c->BytesPerRow();
    uint32_t p;
    std::memcpy(&p, row + 4 * x, 4);
    // The mask drops the top byte, so 0xFFFF0000 compares as 0xFF0000 and the tests need not care
    // about the alpha.
    return p & 0xFFFFFF;
}

// A w by h picture filled with opaque red. Rect lists top, left, bottom, right, which is why h
// stands before w. The caller owns the picture and gives it up with RuntimeUnlockObject.
RuntimeObject* RedPicture(int w, int h)
{
    auto* drawable = new DrawablePane(Rect{0, 0, int16_t(h), int16_t(w)}, 32, true, nullptr);
    quartz::ContextRef c = drawable->getContext();
    c->BeginDrawing();
    c->SetFillColor({1, 0, 0, 1});
    c->FillRect(quartz::MakeRect(0, 0, w, h));
    c->EndDrawing();
    return &NewPictureWithDrawable(drawable)->header;
}

TEST(SystemWindowDrawing, MetricsFollowTheFrame)
{
    // Frames 3 and 7 expect the lower caption of 16, while 2, 4 and 10 expect no caption and no
    // borders. 99 must answer the same numbers as frame 0.
    struct Case {
        int32_t frame;
        int32_t caption, border, bottom;
    } cases[] = {{0, 22, 1, 1}, {1, 22, 1, 1}, {3, 16, 1, 1}, {7, 16, 1, 1}, {2, 0, 0, 0}, {4, 0, 0, 0},
                 {10, 0, 0, 0}, {99, 22, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        // None of the expected values is -1, so an output that the call leaves unwritten fails the
        // comparison.
        int32_t caption = -1, border = -1, bottom = -1;
        SystemGetWindowMetrics(nullptr, c.frame, &caption, &border, &bottom);
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(border, c.border);
        EXPECT_EQ(bottom, c.bottom);
    }
    EXPECT_EQ(WindowTypeForFrame(0), 8);
    EXPECT_EQ(WindowTypeForFrame(10), 12);
    EXPECT_EQ(WindowTypeForFrame(-3), 0);
}

TEST(SystemWindowDrawing, APictureOfAWindowHoldsItsFrameAndBackdrop)
{
    cocoa_test::InstallCompiledClassesOnce();
    platform::objc::AutoreleaseScope pool;
    const string title("Fenêtre");
    // At 40 by 30 the backdrop is smaller than the 200 by 100 content, so the content's far corner
    // is red only when the backdrop is stretched.
    RuntimeObject* backdrop = RedPicture(40, 30);
    struct Case {
        bool stretch;
        // 0 does not mean black here: it selects the check below that the corner is anything but
        // red.
        uint32_t farCorner;  // the content's bottom-right pixel
    } cases[] = {{false, 0}, {true, 0xFF0000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stretch);
        RuntimeObject* picture = SystemDrawWindow(nullptr, title.Storage(), 200, 100, 0, true, true, true, true,
                                                  backdrop, c.stretch, 0x336699);
        ASSERT_NE(picture, nullptr);
        PictureObject* p = AsPicture(picture);
        quartz::ImageRef image = PictureImage(p, false);
        ASSERT_TRUE(image);
        // The frame metrics of frame 0 are added to the content: 1 + 200 + 1 = 202 wide and 22 +
        // 100 + 1 = 123 high.
        EXPECT_EQ(image->Width(), 202);
        EXPECT_EQ(image->Height(), 123);
        // The content begins at (1, 22), behind the left border and below the caption, so (3, 25)
        // lies just inside it.
        EXPECT_EQ(PixelOf(picture, 3, 25), 0xFF0000u);  // the backdrop at the content's top left
        if (c.farCorner) EXPECT_EQ(PixelOf(picture, 199, 121), c.farCorner);
        else EXPECT_NE(PixelOf(picture, 199, 121), 0xFF0000u);
        EXPECT_NE(PixelOf(picture, 100, 10), PixelOf(picture, 100, 60));  // a title bar above the content
        // With the variable set, both pictures are written to that directory to be looked at;
        // without it the test leaves no files.
        if (const char* keep = std::getenv("OMBRIX_KEEP_PNG"))
            p->drawable->getContext()->WritePNG(std::string(keep) + (c.stretch ? "/drawwindow-stretched.png"
                                                                               : "/drawwindow.png"));
        // Each pass makes its own picture and releases it; the backdrop serves both passes and is
        // released only after the loop.
        RuntimeUnlockObject(picture);
    }
    RuntimeUnlockObject(backdrop);
    // A width of 0 answers null instead of an empty picture, and the title and backdrop may be
    // null in that call.
    EXPECT_EQ(SystemDrawWindow(nullptr, nullptr, 0, 10, 0, false, false, false, false, nullptr, false, 0), nullptr);
}

TEST(SystemWindowDrawing, PixelsComeFromTheWindowServer)
{
    // The server is shared by the whole process, so the one found here is kept and put back at the
    // end. The inner block makes the window and the pool end while the headless server is still
    // installed.
    auto previous = appkit::SetWindowServer(std::make_unique<appkit::HeadlessWindowServer>());
    {
        platform::objc::AutoreleaseScope pool;
        const appkit::Rect main = appkit::MainScreenFrame();
        // AppKit measures y from the bottom of the screen: a 50 high window whose top is 200 below
        // the screen's top has its origin at height - 200 - 50. It covers x 100 to 180 and y 200
        // to 250 from the top, so (120, 220) is inside and (10, 10) is not.
        auto window = appkit::Window::MakeWithContentRect(quartz::MakeRect(100, main.size.height - 200 - 50, 80, 50),
                                                          appkit::kTitledWindowMask);
        window->setBackgroundColor({0, 0.5, 1, 1});
        window->display();
        EXPECT_EQ(systemPixel(nullptr, 120, 220), 0xFFFFFFu);  // ordered out: the desktop
        window->orderFront(nullptr);
        // The green of 0.5 becomes 0x80 of 0xFF, which gives 0x0080FF for the background set
        // above.
        EXPECT_EQ(systemPixel(nullptr, 120, 220), 0x0080FFu);
        EXPECT_EQ(systemPixel(nullptr, 10, 10), 0xFFFFFFu);
    }
    appkit::SetWindowServer(std::move(previous));
}

} // namespace
