// The drawing targets: the view backing with its focus locking and
// coalesced window flushes, the simple backing of a drawing pass, the
// drawable backing of an offscreen image, and the sentry.
#include <gtest/gtest.h>

#include "GraphicsTestSupport.h"
#include "common/ManualClock.h"
#include "graphics/quartz/CocoaGraphics.h"
#include "graphics/quartz/CocoaGraphicsSentry.h"
#include "graphics/quartz/CocoaGraphicsSimpleBacking.h"
#include "graphics/quartz/CocoaGraphicsViewBacking.h"
#include "graphics/quartz/DrawableGraphicsBacking.h"
#include "platform/appkit/DelayedPerform.h"
#include "platform/appkit/RunLoop.h"
#include "platform/appkit/View.h"
#include "platform/appkit/Window.h"

namespace appkit = platform::appkit;
using graphics_test::Canvas;
using graphics_test::kWhite;

namespace {

// The selector under which the view backing schedules its delayed flush. Counting and cancelling
// requests must use the same window, selector and view.
platform::objc::SEL FlushSelector() { return platform::objc::SelectorFromString("flushWindow"); }

// The window's backing-store pixel at (x, y) from the top-left.
uint32_t WindowPixel(appkit::Window* window, int x, int y)
{
    uint32_t rgb = 0;
    // The store's y runs upwards, so the row is turned over, and the half steps aim at the pixel's
    // centre. In a window 40 high, y = 0 reads at 39.5, the top row.
    window->BackingContext()->ReadPixel({x + 0.5, window->contentSize().height - y - 0.5}, &rgb);
    return rgb;
}

class ViewBackings : public testing::Test {
protected:
    void SetUp() override
    {
        window_ = appkit::Window::Make({60, 40});
        view_ = appkit::View::Make({{0, 0}, {60, 40}});
        window_->setContentView(view_.get());
        // Rect lists top, left, bottom, right, while the window's size is width, height: 40 and 60
        // change places here.
        pane_ = std::make_unique<Pane>(Rect{0, 0, 40, 60});
        graphics_ = new CocoaGraphics(pane_.get(), new CocoaGraphicsViewBacking(view_.get()));
    }
    void TearDown() override
    {
        graphics_->Release();
        // A flush still waiting in the run loop could otherwise fire during a later test. It comes
        // after the release, when this graphics can draw no more.
        appkit::CancelPreviousPerformRequests(window_.get(), FlushSelector(), view_.get());
    }
    // One turn of the run loop, which performs the delayed requests that are due.
    void RunLoopPass() { appkit::RunLoop::currentRunLoop()->limitDateForMode(appkit::kDefaultRunLoopMode); }

    // Time moves only when a test advances it. Declared first, so it is in place before the window
    // and view are made and outlives them.
    test_support::ManualClock clock_;
    platform::objc::Ref<appkit::Window> window_;
    platform::objc::Ref<appkit::View> view_;
    std::unique_ptr<Pane> pane_;
    CocoaGraphics* graphics_ = nullptr;
};

TEST_F(ViewBackings, DrawAtAnyTimeAndFlushTheWindowOncePerPass)
{
    Rect r{0, 0, 10, 10};
    RGBColor red{0xFFFF, 0, 0};
    graphics_->RGBForeColor(&red);
    graphics_->FillRect(&r);
    // Drawn twice on purpose: two drawings must leave one pending flush.
    graphics_->FillRect(&r);
    EXPECT_EQ(WindowPixel(window_.get(), 0, 0), 0xFF0000u);   // the view is not flipped: top-left stays top-left
    // The right and bottom edges are exclusive, so a rectangle ending at 10 leaves pixel (10, 10)
    // alone.
    EXPECT_EQ(WindowPixel(window_.get(), 10, 10), 0xECECECu);  // the window's background
    // Each drawing call gives the focus back when it is done, so none is held between calls.
    EXPECT_EQ(appkit::View::focusView(), nullptr);
    EXPECT_EQ(appkit::PendingPerformRequests(window_.get(), FlushSelector()), 1u);
    // The pixels are already in the window's backing store; only bringing them to the screen waits
    // for the run loop.
    EXPECT_EQ(window_->FlushCount(), 0);
    // The flush is scheduled with a delay, so the clock has to move before the pass can perform
    // it.
    clock_.Advance(0.01);
    RunLoopPass();
    EXPECT_EQ(window_->FlushCount(), 1);
    EXPECT_EQ(appkit::PendingPerformRequests(window_.get(), FlushSelector()), 0u);
}

TEST_F(ViewBackings, InsideTheViewsOwnDrawingPassNothingIsLockedOrFlushed)
{
    // Locking the focus by hand stands for the view's own drawing pass. The backing must notice
    // that the view already has the focus and leave both the unlocking and the flush to the pass.
    ASSERT_TRUE(view_->lockFocusIfCanDraw());
    Rect r{5, 5, 6, 6};
    graphics_->FillRect(&r);
    EXPECT_EQ(appkit::View::focusView(), view_.get());  // still the pass's focus
    view_->unlockFocus();
    // No colour was set, so the fill is black; the rectangle covers just this one pixel.
    EXPECT_EQ(WindowPixel(window_.get(), 5, 5), 0u);
    EXPECT_EQ(appkit::PendingPerformRequests(window_.get(), FlushSelector()), 0u);
}

TEST_F(ViewBackings, AHiddenViewCannotDrawAndSchedulesNoFlush)
{
    view_->setHidden(true);
    Rect r{0, 0, 40, 60};
    graphics_->FillRect(&r);
    // Measuring text depends on a drawable view as well, and gives zero without one instead of
    // failing.
    EXPECT_EQ(graphics_->StringWidth(string("x"), false), 0.0);
    EXPECT_EQ(WindowPixel(window_.get(), 1, 1), 0xECECECu);
    EXPECT_EQ(appkit::PendingPerformRequests(window_.get(), FlushSelector()), 0u);
}

TEST_F(ViewBackings, ErasingPaintsTheWindowsBackground)
{
    // The colour changes after the backing was made, so the expected pixel shows that it is looked
    // up when erasing and not kept from the start.
    window_->setBackgroundColor(quartz::Color::FromPacked(0x336699));
    Rect r{0, 0, 4, 4};
    graphics_->EraseRect(&r);
    EXPECT_EQ(WindowPixel(window_.get(), 2, 2), 0x336699u);
}

TEST_F(ViewBackings, AFlippedViewMapsWithoutAFlip)
{
    // In a flipped view y already runs down, as it does in a Rect, so no transform is needed. The
    // view is flipped after the backing was made, so the transform has to follow the view's
    // present state.
    view_->setFlipped(true);
    Rect r{0, 0, 2, 2};
    graphics_->FillRect(&r);
    EXPECT_EQ(WindowPixel(window_.get(), 0, 0), 0u);
    EXPECT_TRUE(static_cast<CocoaGraphicsViewBacking*>(graphics_->Backing())->AffineTransform().IsIdentity());
}

TEST(ViewBackingsWithoutAWindow, ABareViewDrawsIntoItsOwnStore)
{
    auto view = appkit::View::Make({{0, 0}, {20, 10}});
    Pane pane(Rect{0, 0, 10, 20});
    CocoaGraphics g(&pane, new CocoaGraphicsViewBacking(view.get()));
    Rect r{0, 0, 5, 5};
    g.FillRect(&r);
    // Only column 4 of the black square is erased, so the two reads below can tell the fill from
    // the erasing.
    Rect erase{0, 4, 5, 5};
    g.EraseRect(&erase);  // white: there is no window
    // Starts at a value that is not black, so a read that stored nothing could not pass for a
    // black pixel.
    uint32_t rgb = 1;
    view->BackingContext()->ReadPixel({1.5, 8.5}, &rgb);  // the top-left, in the store's own y-up space
    EXPECT_EQ(rgb, 0u);
    view->BackingContext()->ReadPixel({4.5, 8.5}, &rgb);
    EXPECT_EQ(rgb, kWhite);
    EXPECT_EQ(appkit::View::focusView(), nullptr);
    EXPECT_TRUE(view->WritePNG(graphics_test::ArtifactPath("bare-view.png")));
}

TEST(SimpleBackings, ADrawingPassThenAViewBackingThatStaysUsable)
{
    // A drawing pass hands a Graphics on the current context to the pane,
    // then moves it to a view backing so that it stays usable.
    test_support::ManualClock clock;
    auto window = appkit::Window::Make({30, 20});
    auto view = appkit::View::Make({{0, 0}, {30, 20}});
    window->setContentView(view.get());
    Pane pane(Rect{0, 0, 20, 30});
    ASSERT_TRUE(view->lockFocusIfCanDraw());
    // This backing draws in the context of the current pass, so it is good only while the focus is
    // locked. The transform turns y over within the view's height of 20.
    auto* pass = new CocoaGraphicsSimpleBacking(quartz::GraphicsContext::currentContext(), FlipTransform(20),
                                                window->backgroundColor());
    CocoaGraphics g(&pane, pass);
    Rect top{0, 0, 5, 30};
    g.FillRect(&top);
    // SetBacking returns the backing it replaces and leaves it to the caller, hence the delete.
    // The exchange comes before unlockFocus, while the context of the old backing is still
    // current.
    delete g.SetBacking(new CocoaGraphicsViewBacking(view.get()));
    view->unlockFocus();
    EXPECT_EQ(WindowPixel(window.get(), 3, 2), 0u);
    Rect bottom{15, 0, 20, 30};
    // The pass is over, so this fill works only because the view backing locks the focus for
    // itself.
    g.FillRect(&bottom);
    EXPECT_EQ(WindowPixel(window.get(), 3, 17), 0u);
    EXPECT_EQ(WindowPixel(window.get(), 3, 10), 0xECECECu);
    // Installed just for the refused call, so that the assertion is recorded and its condition can
    // be compared.
    graphics_test::AssertRecorder asserts;
    EXPECT_EQ(g.SetBacking(nullptr), nullptr);  // a nil backing is refused
    EXPECT_EQ(asserts.conditions, std::vector<std::string>{"backing"});
    // The second fill scheduled a flush. No fixture cleans up here, so the test takes it back
    // itself.
    appkit::CancelPreviousPerformRequests(window.get(), FlushSelector(), view.get());
}

TEST(SimpleBackings, SetupMakesTheContextCurrentAndTearDownPutsThePreviousBack)
{
    // Each row is 4 pixels of 4 bytes, 16 bytes.
    auto first = quartz::GraphicsContext::Make(quartz::Context::CreateBitmap(nullptr, 4, 4, 16, quartz::PixelFormat::XRGB32), false);
    auto page = quartz::GraphicsContext::Make(quartz::Context::CreateBitmap(nullptr, 4, 4, 16, quartz::PixelFormat::XRGB32), false);
    quartz::GraphicsContext::setCurrentContext(first.get());
    // No background is passed, unlike in the pass above, so the clear colour falls back to white.
    CocoaGraphicsSimpleBacking backing(page.get(), FlipTransform(4));
    ASSERT_TRUE(backing.Setup());
    EXPECT_EQ(quartz::GraphicsContext::currentContext(), page.get());
    EXPECT_EQ(backing.PersistentContext(), page->graphicsPort());
    EXPECT_EQ(backing.ClearColor(), quartz::Color::White());  // a page is white
    backing.TearDown();
    EXPECT_EQ(quartz::GraphicsContext::currentContext(), first.get());
    // The current context is shared between tests, and others expect to find none; it must not go
    // on pointing at one that ends with this test.
    quartz::GraphicsContext::setCurrentContext(nullptr);
}

TEST(DrawableBackings, DrawingClearsTheStoresCachedImage)
{
    Canvas c(8, 8);
    quartz::ImageRef before = c.image().getCGImageWithMask(false);
    // Asking twice without drawing returns the very same image, so the difference after the fill
    // can only come from the drawing.
    EXPECT_EQ(c.image().getCGImageWithMask(false), before);  // unchanged: the same image
    Rect r{0, 0, 4, 4};
    c.g()->FillRect(&r);
    quartz::ImageRef after = c.image().getCGImageWithMask(false);
    EXPECT_NE(after, before);
    // The mask drops the top byte, leaving red, green and blue to compare.
    EXPECT_EQ(after->PixelAt(1, 1) & 0xFFFFFF, 0u);
    EXPECT_EQ(after->PixelAt(6, 6) & 0xFFFFFF, kWhite);
    EXPECT_EQ(c.g()->GetHandle(0), c.image().Context().get());
    EXPECT_EQ(quartz::GraphicsContext::currentContext(), nullptr);  // left as found
}

TEST(DrawableBackings, ErasingPaintsWhite)
{
    Canvas c(4, 4);
    Rect r{0, 0, 4, 4};
    // Black first, so that the white of all 16 pixels must come from the erasing.
    c.g()->FillRect(&r);
    c.g()->EraseRect(&r);
    EXPECT_EQ(c.Count(kWhite, r), 16);
}

TEST(DrawableBackings, OffscreenCopiesDrawPiecesUprightAndLeaveWhiteWhenTransparent)
{
    // A 4 by 4 source: red in its top-left quarter, white elsewhere.
    Canvas source(4, 4);
    RGBColor red{0xFFFF, 0, 0}, blue{0, 0, 0xFFFF};
    source.g()->RGBForeColor(&red);
    Rect quarter{0, 0, 2, 2};
    source.g()->FillRect(&quarter);

    Canvas target(20, 20);
    target.g()->RGBForeColor(&blue);
    Rect all{0, 0, 20, 20};
    // The blue ground shows which pixels a copy paints: a plain copy puts white over it, a
    // transparent one leaves it blue.
    target.g()->FillRect(&all);
    // Source pixel (0, 0) lands on (10, 10) and (3, 3) on (13, 13). Red at the first and white at
    // the second show that the copy is not upside down.
    target.g()->CopyFromOffscreen(10, 10, &source.image(), 0, 0, 4, 4, false);
    EXPECT_EQ(target.At(10, 10), 0xFF0000u);
    EXPECT_EQ(target.At(13, 13), kWhite);
    target.g()->CopyFromOffscreenTransparent(0, 0, &source.image(), 0, 0, 4, 4);
    EXPECT_EQ(target.At(0, 0), 0xFF0000u);
    EXPECT_EQ(target.At(3, 3), 0x0000FFu);  // white left unpainted
    // A piece of the source, stretched: the red quarter over 8 by 8.
    target.g()->StretchFromOffscreen(10, 0, 8, 8, &source.image(), 0, 0, 2, 2, false);
    // The 2 by 2 quarter grows four times each way, to 8 by 8 or 64 pixels. The Rect is top 0,
    // left 10, bottom 8, right 18.
    EXPECT_EQ(target.Count(0xFF0000, Rect{0, 10, 8, 18}), 64);
    // Through the drawable, as pictures draw.
    source.image().DrawPiece(target.g(), Rect{0, 0, 2, 2}, Rect{16, 16, 18, 18}, false);
    EXPECT_EQ(target.At(17, 17), 0xFF0000u);
    target.Save("offscreen-copies");
}

TEST(Sentries, SetUpForTheirLifeAndSaveTheStateWhenAsked)
{
    Canvas c(4, 4);
    DrawableGraphicsBacking backing(c.image().Store());
    {
        // The sentry sets the backing up when constructed and tears it down at the end of the
        // block. The second argument asks it to save the graphics state and restore it then.
        CocoaGraphicsSentry sentry(&backing, true);
        ASSERT_TRUE(sentry.IsSetUp());
        ASSERT_NE(sentry.CGContext(), nullptr);
        // The low alpha serves both checks below: it must be back at 1.0 once the sentry is gone,
        // yet the fill made with it still has to leave a mark on the white.
        sentry.CGContext()->SetAlpha(0.1);
        sentry.CGContext()->FillRect(quartz::MakeRect(0, 0, 4, 4));
    }
    EXPECT_EQ(quartz::GraphicsContext::currentContext(), nullptr);
    EXPECT_EQ(c.image().Context()->Alpha(), 1.0);  // the saved state came back
    EXPECT_NE(c.At(1, 1), kWhite);
    // Without a backing the sentry does nothing and offers no context, so callers need to ask
    // IsSetUp before they draw.
    CocoaGraphicsSentry none(nullptr, true);
    EXPECT_FALSE(none.IsSetUp());
    EXPECT_EQ(none.CGContext(), nullptr);
}

} // namespace
