// Drawing through views: an invalidated pane is drawn by the window's
// display pass, clipped to its view and flipped to window coordinates, and
// the window's pixels equal the same drawing done straight on a bitmap.
#include "PaneBridgeSupport.h"

#include <cstdlib>
#include <filesystem>

#include "graphics/quartz/CocoaGraphics.h"
#include "graphics/quartz/CocoaGraphicsSimpleBacking.h"
#include "windows/panes/CocoaPaneDelegate.h"

namespace appkit = platform::appkit;
namespace quartz = platform::quartz;
namespace objc = platform::objc;
using namespace bridge_test;

namespace {

uint32_t PixelOf(const quartz::ContextRef& context, int x, int y)
{
    const auto* row = static_cast<const uint8_t*>(context->Data()) + long(y) * context->BytesPerRow();
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
}

// The pane's drawing straight on a bitmap of the window's size, over the background.
quartz::ContextRef DrawnStraight(const std::vector<ViewPane*>& panes, const quartz::Color& background)
{
    quartz::ContextRef bitmap = quartz::Context::CreateBitmap(nullptr, 300, 200, 4L * 300, quartz::PixelFormat::XRGB32);
    bitmap->SetFillColor(background);
    bitmap->FillRect(quartz::MakeRect(0, 0, 300, 200));
    auto context = quartz::GraphicsContext::Make(bitmap, false);
    for (ViewPane* pane : panes) {
        bitmap->SaveGState();
        // Clipped to the pane as its view clips it.
        for (SubPane* p = pane; p && !p->IsWindow(); p = p->GetParent())
            bitmap->ClipToRect(quartz::MakeRect(p->mBounds.left, 200 - p->mBounds.bottom, p->mWidth, p->mHeight));
        const auto transform = quartz::AffineTransform::Concat(
            quartz::AffineTransform::MakeTranslation(pane->mBounds.left, pane->mBounds.top - 200.0),
            quartz::AffineTransform::MakeScale(1, -1));
        auto* graphics = new CocoaGraphics(pane, new CocoaGraphicsSimpleBacking(context.get(), transform, background));
        pane->Redraw(graphics);
        graphics->Release();
        bitmap->RestoreGState();
    }
    return bitmap;
}

std::string OutputPath(const char* name)
{
    const char* dir = std::getenv("OMBRIX_TEST_OUTPUT");
    return (std::filesystem::path(dir ? dir : std::filesystem::temp_directory_path().string()) / name).string();
}

TEST_F(PaneBridge, AnInvalidatedPaneIsDrawnClippedAndFlippedIntoTheWindow)
{
    ViewPane* big = AddPane(windowPane_, "Big pane", Rect{20, 30, 120, 230});
    ViewPane* small = AddPane(big, "Small", Rect{60, 150, 110, 280});  // sticks out of its parent
    small->fill = 0xCC3322;
    EXPECT_EQ(host_->FlushCount(), 0);
    big->InvalidatePane(true);
    small->InvalidatePane(true);
    host_->displayIfNeeded();
    EXPECT_EQ(host_->FlushCount(), 1);
    EXPECT_FALSE(ViewOf(big)->needsDisplay());
    ASSERT_TRUE(host_->WritePNG(OutputPath("panes-window.png")));

    const quartz::ContextRef& window = host_->BackingContext();
    EXPECT_EQ(PixelOf(window, 31, 21), 0x3366CCu);   // inside the big pane, window coordinates, y down
    EXPECT_EQ(PixelOf(window, 160, 100), 0xCC3322u); // the small pane over it
    EXPECT_EQ(PixelOf(window, 250, 100), 0xECECECu); // clipped to its parent's view
    EXPECT_EQ(PixelOf(window, 10, 10), 0xECECECu);   // the background

    const quartz::ContextRef straight = DrawnStraight({big, small}, host_->backgroundColor());
    ASSERT_TRUE(straight->WritePNG(OutputPath("panes-straight.png")));
    int differing = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) differing += PixelOf(window, x, y) != PixelOf(straight, x, y);
    EXPECT_EQ(differing, 0);
}

TEST_F(PaneBridge, InvalidatingOnePaneRedrawsOnlyWhatItCovers)
{
    ViewPane* left = AddPane(windowPane_, "left", Rect{20, 10, 80, 100});
    ViewPane* right = AddPane(windowPane_, "right", Rect{20, 150, 80, 250});
    left->InvalidatePane(true);
    right->InvalidatePane(true);
    host_->displayIfNeeded();
    right->fill = 0x22AA44;  // changed but not invalidated
    left->fill = 0xAA8800;
    left->InvalidatePane(true);
    host_->displayIfNeeded();
    const quartz::ContextRef& window = host_->BackingContext();
    EXPECT_EQ(PixelOf(window, 90, 70), 0xAA8800u);
    EXPECT_EQ(PixelOf(window, 240, 70), 0x3366CCu);
}

TEST_F(PaneBridge, APaneDrawsIntoAnOffscreenAtAPointThroughItsViewSnapshot)
{
    ViewPane* pane = AddPane(windowPane_, "snap", Rect{20, 30, 60, 90});
    quartz::ImageRef image = ViewOf(pane)->CGImageOfView();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 60);
    EXPECT_EQ(image->Height(), 40);
    EXPECT_EQ(image->PixelAt(2, 2) & 0xFFFFFF, 0x3366CCu);
    // Before the pane has finished opening its controller draws nothing.
    ViewPane* closed = AddPane(windowPane_, "closed", Rect{100, 30, 140, 90});
    auto* controller = dynamic_cast<OXPaneController*>(closed->mCocoaDelegate->GetController());
    ASSERT_TRUE(controller);
    objc::Ref<OXPaneController> fresh = OXPaneController::MakeWithControl(ViewOf(closed), closed);
    static_cast<OXNSView*>(ViewOf(closed))->setDelegate(fresh.get());
    closed->mCocoaDelegate->SetController(fresh.get());
    quartz::ImageRef blank = ViewOf(closed)->CGImageOfView();
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->PixelAt(2, 2) >> 24, 0u);  // transparent: nothing drawn
}

} // namespace
