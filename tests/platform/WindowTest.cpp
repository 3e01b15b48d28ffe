// The stand-in's windows on the headless window server: frame and content
// rectangles, order and levels, key state and notifications, what a person
// does (close box, move, resize within limits, zoom, minimize) reaching the
// delegate, server input becoming AppKit events with click counts, sheets,
// panels, presenting, and the windows drawn with their frames.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/appkit/Application.h"
#include "platform/appkit/Clock.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/Panel.h"
#include "platform/appkit/RunLoop.h"
#include "platform/appkit/ToolTipRest.h"
#include "platform/appkit/TooltipWindow.h"
#include "platform/appkit/Screen.h"
#include "platform/appkit/ServerEventPump.h"
#include "platform/appkit/View.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowFrame.h"
#include "platform/objc/NotificationCenter.h"
#include "WindowProbes.h"

namespace {

using namespace platform::appkit;
namespace objc = platform::objc;
using platform::quartz::MakeRect;
using window_test::Delegate;
using window_test::InputView;
using window_test::Log;

double gNow = 1000;
double TestClock() { return gNow; }

class Windows : public testing::Test {
protected:
    void SetUp() override
    {
        auto server = std::make_unique<HeadlessWindowServer>();
        server_ = server.get();
        previous_ = SetWindowServer(std::move(server));
        previousClock_ = SetClockSourceForTesting(&TestClock);
        ResetClickCounting();
        Log().clear();
        delegate_ = objc::Ref<Delegate>::Adopt(new Delegate);
    }
    void TearDown() override
    {
        windows_.clear();
        SetClockSourceForTesting(previousClock_);
        SetWindowServer(std::move(previous_));
    }

    // A titled window whose content is at (x, y) on the server, y down.
    Window* Open(double x, double y, double w, double h, unsigned long style = kTitledWindowMask | kClosableWindowMask |
                                                                             kMiniaturizableWindowMask |
                                                                             kResizableWindowMask)
    {
        const Rect main = MainScreenFrame();
        objc::Ref<Window> window = Window::MakeWithContentRect(MakeRect(x, main.size.height - y - h, w, h), style);
        window->setDelegate(delegate_.get());
        windows_.push_back(window);
        return window.get();
    }

    ServerEvent Input(ServerEventKind kind, Window* w, double x, double y, int button = 0)
    {
        const Point origin = w->ContentOnServer().origin;
        return ServerEvent{.kind = kind, .window = w->ServerWindow(), .location = {x, y},
                           .global = {origin.x + x, origin.y + y}, .button = button};
    }

    HeadlessWindowServer* server_ = nullptr;
    std::unique_ptr<WindowServer> previous_;
    ClockSource previousClock_ = nullptr;
    objc::Ref<Delegate> delegate_;
    std::vector<objc::Ref<Window>> windows_;
};

TEST_F(Windows, FrameAndContentFollowTheServersDecoration)
{
    struct Case {
        unsigned long style;
        double top;  // what the decoration adds above the content
    } cases[] = {
        {kTitledWindowMask | kClosableWindowMask, kHeadlessTitleBarHeight},
        {kTitledWindowMask | kUtilityWindowMask, kHeadlessTitleBarHeight},  // one title-bar height headless
        {kBorderlessWindowMask, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        Window* w = Open(100, 200, 300, 150, c.style);
        const Rect content = w->contentRect();
        EXPECT_EQ(content.origin.x, 100);
        EXPECT_EQ(content.origin.y, MainScreenFrame().size.height - 200 - 150);  // y up
        EXPECT_EQ(w->frame().size.height, 150 + c.top);
        EXPECT_EQ(w->frame().origin.y, content.origin.y);  // no bottom border headless
        EXPECT_EQ(w->contentRectForFrameRect(w->frame()).size.height, 150);
        EXPECT_EQ(w->ContentOnServer().origin.y, 200);
        // Moving the frame moves the content with it, on the server too.
        Rect f = w->frame();
        f.origin.x += 10;
        f.origin.y -= 20;  // down the screen
        w->setFrame_display(f, false);
        EXPECT_EQ(w->ContentOnServer().origin.x, 110);
        EXPECT_EQ(w->ContentOnServer().origin.y, 220);
    }
    // The class conversions take the drawn frame's extents of the style.
    const Rect c = Window::ContentRectForFrameRect(MakeRect(0, 0, 200, 100), kTitledWindowMask);
    const FrameExtents x = ExtentsForStyle(kTitledWindowMask);
    EXPECT_EQ(c.size.height, 100 - x.top - x.bottom);
    EXPECT_EQ(c.origin.y, x.bottom);
    const Rect back = Window::FrameRectForContentRect(c, kTitledWindowMask);
    EXPECT_EQ(back.size.width, 200);
    EXPECT_EQ(back.size.height, 100);
}

TEST_F(Windows, LevelsOrderAndPanels)
{
    Window* a = Open(0, 0, 50, 50);
    objc::Ref<Panel> panel = Panel::MakeWithContentRect(MakeRect(0, 0, 50, 50), kTitledWindowMask | kUtilityWindowMask);
    panel->setFloatingPanel(true);
    EXPECT_EQ(panel->level(), kFloatingWindowLevel);
    Window* b = Open(0, 0, 50, 50);
    EXPECT_FALSE(a->isVisible());
    a->orderFront(nullptr);
    panel->orderFront(nullptr);
    b->orderFront(nullptr);
    using Ids = std::vector<ServerWindowId>;
    EXPECT_EQ(server_->ZOrder(), (Ids{panel->ServerWindow(), b->ServerWindow(), a->ServerWindow()}));
    b->setLevel(kModalPanelWindowLevel);
    EXPECT_EQ(server_->ZOrder().front(), b->ServerWindow());
    b->orderOut(nullptr);
    EXPECT_FALSE(b->isVisible());
    EXPECT_EQ(server_->ZOrder(), (Ids{panel->ServerWindow(), a->ServerWindow()}));
    EXPECT_EQ(Window::ForServerWindow(panel->ServerWindow()), panel.get());
    panel = nullptr;
}

TEST_F(Windows, KeyStateTellsTheDelegateAndTheNotificationCenter)
{
    Window* a = Open(0, 0, 50, 50);
    Window* b = Open(100, 0, 50, 50);
    a->makeKeyAndOrderFront(nullptr);
    EXPECT_TRUE(a->isKeyWindow());
    EXPECT_EQ(server_->KeyWindow(), a->ServerWindow());
    b->makeKeyAndOrderFront(nullptr);
    EXPECT_EQ(Log(), (std::vector<std::string>{"didBecomeKey", "didResignKey", "didBecomeKey"}));
    // The server's focus events of those changes come after them: stale
    // ones change nothing.
    Log().clear();
    DeliverServerEvents();
    EXPECT_TRUE(b->isKeyWindow());
    EXPECT_TRUE(Log().empty());
    // A click into a makes it key through the server's focus events.
    server_->UserClick({10, 10});
    DeliverServerEvents();
    EXPECT_TRUE(a->isKeyWindow());
    EXPECT_EQ(Log(), (std::vector<std::string>{"didResignKey", "didBecomeKey"}));
    // Ordering out the key window gives up the key state.
    Log().clear();
    a->orderOut(nullptr);
    EXPECT_EQ(Window::keyWindow(), nullptr);
    EXPECT_EQ(Log(), (std::vector<std::string>{"didResignKey"}));
}

TEST_F(Windows, AKeyWindowBecomesMainUnlessAPanelAndItsContentTakesTheKeys)
{
    const bool had = Application::Shared() != nullptr;
    Application* app = Application::sharedApplication();
    Window* a = Open(0, 0, 50, 50);
    a->setContentView(window_test::InputView::Make(MakeRect(0, 0, 50, 50)).get());
    a->makeKeyAndOrderFront(nullptr);
    EXPECT_EQ(app->mainWindow(), a);
    EXPECT_EQ(a->firstResponder(), a->contentView());
    // A panel takes the keys and leaves the main window as it was.
    objc::Ref<Panel> panel = Panel::MakeWithContentRect(MakeRect(200, 200, 50, 50), kTitledWindowMask);
    panel->makeKeyAndOrderFront(nullptr);
    EXPECT_TRUE(panel->isKeyWindow());
    EXPECT_EQ(app->mainWindow(), a);
    EXPECT_EQ(panel->firstResponder(), panel.get());  // a plain content view does not take keys
    // A main window ordered out (or gone) is main no longer.
    a->orderOut(nullptr);
    EXPECT_EQ(app->mainWindow(), nullptr);
    a->makeKeyAndOrderFront(nullptr);
    EXPECT_EQ(app->mainWindow(), a);
    panel = nullptr;
    windows_.clear();
    EXPECT_EQ(app->mainWindow(), nullptr);
    if (!had) Application::DestroySharedApplication();
}

double gToolTipClock = 1000;
double ToolTipClock() { return gToolTipClock; }

TEST_F(Windows, AViewsToolTipShowsWhenTheMouseRestsOnItAndGoesWhenItLeaves)
{
    const ClockSource saved = SetClockSourceForTesting(&ToolTipClock);
    Window* w = Open(40, 60, 200, 100);
    w->orderFront(nullptr);
    auto content = window_test::InputView::Make(MakeRect(0, 0, 200, 100));
    w->setContentView(content.get());
    auto tipped = window_test::InputView::Make(MakeRect(10, 10, 80, 40));  // base space, y up
    tipped->setToolTip("Drop files here");
    content->addSubview(tipped.get());
    RunLoop* loop = RunLoop::currentRunLoop();
    auto move = [&](double x, double y) {
        objc::Ref<Event> e = Event::Make({.type = kMouseMoved, .location = {x, y}, .window = w});
        w->sendEvent(e.get());
    };
    auto after = [&](double seconds) {
        gToolTipClock += seconds;
        loop->limitDateForMode(kDefaultRunLoopMode);  // fires what is due
    };
    move(30, 30);
    after(kToolTipRestDelay / 2);
    EXPECT_EQ(ShownToolTip(), nullptr);
    move(35, 32);  // moving within the view keeps the rest going
    after(kToolTipRestDelay / 2);
    TooltipWindow* tip = ShownToolTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->tooltip(), "Drop files here");
    // Below the mouse: the content is at (40, 60) on screen, the mouse at
    // (35, 100 - 32) from its top left.
    EXPECT_EQ(tip->frame().origin.x, 40 + 35 + 2);
    EXPECT_EQ(tip->frame().origin.y, 60 + 68 + 18);
    if (const char* dir = std::getenv("OMBRIX_PNG_DIR"))
        TheWindowServer().WritePNG(tip->ServerWindow(), std::string(dir) + "/tooltip-on-rest.png");
    // Leaving the view hides it; a view without a tip starts nothing.
    move(150, 80);
    EXPECT_EQ(ShownToolTip(), nullptr);
    after(kToolTipRestDelay * 2);
    EXPECT_EQ(ShownToolTip(), nullptr);
    // Back over it it shows again after the delay; a click hides it.
    move(30, 30);
    after(kToolTipRestDelay);
    ASSERT_NE(ShownToolTip(), nullptr);
    objc::Ref<Event> down = Event::Make({.type = kLeftMouseDown, .location = {30, 30}, .window = w});
    w->sendEvent(down.get());
    EXPECT_EQ(ShownToolTip(), nullptr);
    // A tip shown goes with its window; a rest timed while it goes shows nothing.
    move(31, 30);
    after(kToolTipRestDelay);
    ASSERT_NE(ShownToolTip(), nullptr);
    w->orderOut(nullptr);
    EXPECT_EQ(ShownToolTip(), nullptr);
    w->orderFront(nullptr);
    move(150, 80);
    move(30, 30);
    w->orderOut(nullptr);
    after(kToolTipRestDelay);
    EXPECT_EQ(ShownToolTip(), nullptr);
    SetClockSourceForTesting(saved);
}

TEST_F(Windows, AHeadlessUtilityPanelsTitleBarFillsItsDecoration)
{
    // Headless every title bar is one height; a utility panel's own bar is
    // shorter, and is drawn to the decoration's height with no strip of
    // background between it and the content.
    Window* w = Open(40, 60, 160, 80, kTitledWindowMask | kUtilityWindowMask | kClosableWindowMask);
    w->makeKeyAndOrderFront(nullptr);  // the active look, whose bar stands out
    const std::string path =
        (std::filesystem::temp_directory_path() / ("ombrix-utility-" + std::to_string(getpid()) + ".png")).string();
    ASSERT_TRUE(w->WriteFramePNG(path));
    if (const char* dir = std::getenv("OMBRIX_PNG_DIR")) w->WriteFramePNG(std::string(dir) + "/utility-panel.png");
    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    std::filesystem::remove(path);
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    auto at = [&](int x, int y) {
        const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(png) +
                                                            y * cairo_image_surface_get_stride(png));
        return row[x] & 0xFFFFFFu;
    };
    const int top = int(kHeadlessTitleBarHeight);
    EXPECT_EQ(at(80, top - 1), 0x8C8C8Cu);  // the border under the bar, right above the content
    EXPECT_NE(at(80, top - 3), 0xECECECu);  // the bar, not the window background
    EXPECT_NE(at(80, StyleTitleHeight(kUtilityWindowMask | kTitledWindowMask) + 2), 0xECECECu);
    cairo_surface_destroy(png);
}

TEST_F(Windows, TheCloseBoxAsksTheDelegate)
{
    Window* w = Open(10, 10, 80, 60);
    w->orderFront(nullptr);
    delegate_->allowClose = false;
    server_->UserClickCloseBox(w->ServerWindow());
    DeliverServerEvents();
    EXPECT_TRUE(w->isVisible());
    delegate_->allowClose = true;
    server_->UserClickCloseBox(w->ServerWindow());
    DeliverServerEvents();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(Log(), (std::vector<std::string>{"shouldClose", "shouldClose", "willClose"}));
}

TEST_F(Windows, APersonsMovesAndResizesStayWithinTheLimits)
{
    Window* w = Open(10, 10, 200, 100);
    w->orderFront(nullptr);
    w->setMinSize({100, 80});
    w->setMaxSize({400, 300});
    server_->UserMove(w->ServerWindow(), {50, 60});
    DeliverServerEvents();
    EXPECT_EQ(Log(), (std::vector<std::string>{"didMove"}));
    Log().clear();
    struct Case {
        Size asked;
        Size got;
    } cases[] = {{{300, 200}, {300, 200}}, {{900, 900}, {400, 300}}, {{20, 20}, {100, 80}}};
    for (const Case& c : cases) {
        server_->UserResize(w->ServerWindow(), c.asked);
        DeliverServerEvents();
        EXPECT_EQ(w->contentSize().width, c.got.width);
        EXPECT_EQ(w->contentSize().height, c.got.height);
        EXPECT_EQ(server_->State(w->ServerWindow())->description.frame.size.width, c.got.width);
        // The backing store follows.
        EXPECT_EQ(cairo_image_surface_get_width(w->BackingSurface()), int(c.got.width));
    }
    EXPECT_EQ(Log().front(), "willResize 300x200");
    EXPECT_EQ(Log()[1], "didMove");
    EXPECT_EQ(Log()[2], "didResize");
    // The delegate may narrow the size further.
    delegate_->narrowTo = 150;
    server_->UserResize(w->ServerWindow(), {350, 250});
    DeliverServerEvents();
    EXPECT_EQ(w->contentSize().width, 150);
    EXPECT_EQ(w->contentSize().height, 250);
}

TEST_F(Windows, DrawingBeforeAResizeIsHeardOfIsSafeAndTheNewStoreIsDrawnWhenItIs)
{
    // The server replaces the store at a person's resize; a redraw before
    // the event is delivered draws on the old store, which the window still
    // holds (it drew on freed pixels), and the new store is drawn once the
    // resize is taken.
    Window* w = Open(10, 10, 200, 100);
    w->orderFront(nullptr);
    w->setBackgroundColor({1, 0, 0, 1});
    server_->UserResize(w->ServerWindow(), {260, 140});
    w->display();  // the resize not delivered yet
    Log().clear();
    DeliverServerEvents();
    EXPECT_EQ(w->contentSize().width, 260);
    EXPECT_EQ(Log().back(), "didResize");
    w->display();
    cairo_surface_t* store = w->BackingSurface();
    ASSERT_EQ(cairo_image_surface_get_width(store), 260);
    cairo_surface_flush(store);
    const auto* corner = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(store) +
                                                           139 * cairo_image_surface_get_stride(store)) + 259;
    EXPECT_EQ(*corner, 0xFFFF0000u);  // the far corner of the new store is painted
}

TEST_F(Windows, ZoomFillsTheVisibleFrameAndMiniaturizeTellsOnce)
{
    server_->SetScreens({{MakeRect(0, 0, 1000, 800), MakeRect(0, 30, 1000, 700)}});
    Window* w = Open(10, 50, 200, 100);
    w->orderFront(nullptr);
    server_->UserZoom(w->ServerWindow());
    DeliverServerEvents();
    EXPECT_TRUE(w->isZoomed());
    const Rect zoomed = w->ContentOnServer();
    EXPECT_EQ(zoomed.origin.y, 30 + kHeadlessTitleBarHeight);
    EXPECT_EQ(zoomed.size.width, 1000);
    EXPECT_EQ(zoomed.size.height, 700 - kHeadlessTitleBarHeight);
    w->zoom(nullptr);
    EXPECT_FALSE(w->isZoomed());
    EXPECT_EQ(w->ContentOnServer().origin.y, 50);
    EXPECT_EQ(w->contentSize().width, 200);

    Log().clear();
    server_->UserMinimize(w->ServerWindow());
    DeliverServerEvents();
    EXPECT_TRUE(w->isMiniaturized());
    EXPECT_FALSE(w->isVisible());
    w->miniaturize(nullptr);  // already
    w->deminiaturize(nullptr);
    w->deminiaturize(nullptr);
    EXPECT_EQ(Log(), (std::vector<std::string>{"didMiniaturize", "didDeminiaturize"}));
    // A window without a resize box does not zoom.
    Window* fixed = Open(0, 0, 50, 50, kTitledWindowMask);
    fixed->zoom(nullptr);
    EXPECT_FALSE(fixed->isZoomed());
}

TEST_F(Windows, ServerInputBecomesEventsWithClickCounts)
{
    Window* w = Open(100, 100, 200, 100);
    objc::Ref<InputView> view = InputView::Make(MakeRect(0, 0, 200, 100));
    w->setContentView(view.get());
    w->makeKeyAndOrderFront(nullptr);
    DeliverServerEvents();
    struct Step {
        double advance;  // seconds on the test clock before the click
        double x, y;
        int button;
        const char* down;  // what the view logs for the mouse-down
    } steps[] = {
        {0, 10, 10, 0, "down 1 @10,90"},
        {0.2, 10, 10, 0, "down 2 @10,90"},
        {0.2, 12, 13, 0, "down 3 @12,87"},  // within 4 points of the first
        {0.6, 12, 13, 0, "down 1 @12,87"},  // too late
        {0.1, 40, 13, 0, "down 1 @40,87"},  // too far
        {0.1, 40, 13, 1, "rightDown 1 @40,87"},  // another button
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.down);
        gNow += s.advance;
        Log().clear();
        server_->Post(Input(ServerEventKind::MouseDown, w, s.x, s.y, s.button));
        server_->Post(Input(ServerEventKind::MouseUp, w, s.x, s.y, s.button));
        DeliverServerEvents();
        ASSERT_FALSE(Log().empty());
        EXPECT_EQ(Log().front(), s.down);
        if (s.button == 0) {
            ASSERT_EQ(Log().size(), 2u);
            EXPECT_EQ(Log()[1], std::string(s.down).replace(0, 4, "up"));
        }
    }
    // A move with the button held is a drag; keys go to the first responder.
    Log().clear();
    server_->Post(Input(ServerEventKind::MouseDown, w, 5, 5));
    server_->Post(Input(ServerEventKind::MouseMoved, w, 25, 15));
    server_->Post(Input(ServerEventKind::MouseUp, w, 25, 15));
    ServerEvent key{.kind = ServerEventKind::KeyDown, .window = w->ServerWindow(), .keyCode = 0, .characters = "a"};
    server_->Post(key);
    ServerEvent wheel = Input(ServerEventKind::Wheel, w, 5, 5);
    wheel.deltaY = -3;
    server_->Post(wheel);
    DeliverServerEvents();
    EXPECT_EQ(Log(), (std::vector<std::string>{"down 1 @5,95", "dragged 0 @25,85", "up 1 @25,85", "key a 0",
                                               "wheel -3"}));
}

TEST_F(Windows, PostedServerInputWaitsInTheRunLoopQueue)
{
    Window* w = Open(100, 100, 200, 100);
    objc::Ref<InputView> view = InputView::Make(MakeRect(0, 0, 200, 100));
    w->setContentView(view.get());
    w->orderFront(nullptr);
    server_->Post(Input(ServerEventKind::MouseDown, w, 1, 1));
    PostServerEvents();
    EXPECT_TRUE(Log().empty());
    Application* app = Application::sharedApplication();
    Event* e = app->nextEventMatchingMask(kAnyEventMask, kDistantPast, "kCFRunLoopDefaultMode", true);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->type(), unsigned(kLeftMouseDown));
    EXPECT_EQ(e->window(), w);
    app->sendEvent(e);
    EXPECT_EQ(Log(), (std::vector<std::string>{"down 1 @1,99"}));
}

TEST_F(Windows, DrawingPresentsTheDamagedAreaOfVisibleWindows)
{
    Window* w = Open(0, 0, 120, 80);
    objc::Ref<View> view = View::Make(MakeRect(0, 0, 120, 80));
    w->setContentView(view.get());
    const int before = server_->PresentCount();
    w->displayIfNeeded();  // ordered out: drawn, not presented
    EXPECT_EQ(server_->PresentCount(), before);
    w->orderFront(nullptr);  // what was drawn shows now
    EXPECT_EQ(server_->PresentCount(), before + 1);
    view->setNeedsDisplay(true);
    w->displayIfNeeded();
    EXPECT_EQ(server_->PresentCount(), before + 2);
    w->displayIfNeeded();  // nothing dirty
    EXPECT_EQ(server_->PresentCount(), before + 2);
    // The views drew into the server's own backing store.
    EXPECT_EQ(w->BackingSurface(), server_->Backing(w->ServerWindow()));
}

TEST_F(Windows, SheetsSitAtTheTopOfTheirParent)
{
    Window* parent = Open(100, 100, 400, 300);
    parent->orderFront(nullptr);
    Window* sheet = Open(0, 0, 200, 100, kTitledWindowMask);
    parent->beginSheet(sheet);
    EXPECT_EQ(parent->attachedSheet(), sheet);
    EXPECT_EQ(sheet->sheetParent(), parent);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(sheet->isKeyWindow());
    EXPECT_EQ(sheet->ContentOnServer().origin.x, 200);
    EXPECT_EQ(sheet->ContentOnServer().origin.y, 100);
    EXPECT_EQ(server_->State(sheet->ServerWindow())->description.transientFor, parent->ServerWindow());
    // The sheet follows its parent.
    server_->UserMove(parent->ServerWindow(), {150, 120});
    DeliverServerEvents();
    EXPECT_EQ(sheet->ContentOnServer().origin.x, 250);
    EXPECT_EQ(sheet->ContentOnServer().origin.y, 120);
    parent->endSheet(sheet);
    EXPECT_EQ(parent->attachedSheet(), nullptr);
    EXPECT_FALSE(sheet->isVisible());
}

TEST_F(Windows, NotificationsReachObservers)
{
    Window* w = Open(0, 0, 50, 50);
    // Notifications carry the window; observers of a name see each one.
    objc::NotificationCenter* center = objc::NotificationCenter::defaultCenter();
    objc::Ref<Delegate> observer = objc::Ref<Delegate>::Adopt(new Delegate);
    center->addObserver(observer.get(), objc::SelectorFromString("windowDidMove:"), kWindowDidMoveNotification, w);
    w->setContentOriginOnScreen({20, 30});
    center->removeObserver(observer.get());
    // The delegate's method, then the observer's.
    EXPECT_EQ(Log(), (std::vector<std::string>{"didMove", "didMove"}));
}

TEST_F(Windows, IconsAreKeptBoundedOnTheServer)
{
    Window* w = Open(0, 0, 50, 50);
    struct Case {
        int side;
        int kept;  // the side the server keeps
    } cases[] = {{16, 16}, {512, 512}, {600, 512}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        std::vector<uint32_t> pixels(size_t(c.side) * c.side, 0xFF336699);
        platform::quartz::ImageRef icon = platform::quartz::Image::FromPixels(pixels.data(), c.side, c.side, 4L * c.side,
                                                                              platform::quartz::PixelFormat::ARGB32);
        w->setMiniwindowImage(icon.get());
        const ServerWindowState* s = server_->State(w->ServerWindow());
        EXPECT_EQ(s->iconWidth, c.kept);
        EXPECT_EQ(s->icon.size(), size_t(c.kept) * c.kept);
        EXPECT_EQ(s->icon.front(), 0xFF336699u);
    }
    w->setMiniwindowImage(nullptr);
    EXPECT_TRUE(server_->State(w->ServerWindow())->icon.empty());
    server_->SetIcon(w->ServerWindow(), 3, 3, {1, 2});  // pixels that do not fill the size
    EXPECT_TRUE(server_->State(w->ServerWindow())->icon.empty());
}

TEST_F(Windows, WindowsDrawWithTheirFrames)
{
    struct Case {
        const char* name;
        unsigned long style;
    } cases[] = {
        {"document", kTitledWindowMask | kClosableWindowMask | kMiniaturizableWindowMask | kResizableWindowMask},
        {"utility", kTitledWindowMask | kUtilityWindowMask | kClosableWindowMask},
        {"titled-only", kTitledWindowMask},
        {"borderless", kBorderlessWindowMask},
    };
    const char* keep = std::getenv("OMBRIX_KEEP_PNG");
    const std::string folder = keep ? keep : std::filesystem::temp_directory_path().string();
    for (const Case& c : cases) {
        Window* w = Open(0, 0, 240, 120, c.style);
        w->setTitle((std::string("A ") + c.name + " window").c_str());
        w->setBackgroundColor({0.8, 0.9, 1.0, 1});
        w->display();
        const std::string path = folder + "/window-" + c.name + ".png";
        ASSERT_TRUE(w->WriteFramePNG(path));
        cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
        const FrameExtents x = w->Decoration();
        EXPECT_EQ(cairo_image_surface_get_height(png), int(120 + x.top + x.bottom));
        // The content is inside, below the title bar.
        cairo_surface_flush(png);
        const auto* row = cairo_image_surface_get_data(png) + cairo_image_surface_get_stride(png) * int(x.top + 60);
        uint32_t p;
        std::memcpy(&p, row + 4 * 120, 4);
        EXPECT_EQ(p & 0xFFFFFF, 0xCCE6FFu) << c.name;
        cairo_surface_destroy(png);
        if (!keep) std::filesystem::remove(path);
    }
}

} // namespace
