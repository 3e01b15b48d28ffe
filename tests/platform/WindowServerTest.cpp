// The headless window server: order by level, the window under a point,
// the key window, screens, and what a person does (move, resize, close
// box, minimize, zoom, click) turned into the events a display sends.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/appkit/Screen.h"
#include "platform/appkit/WindowServer.h"

namespace {

using namespace platform::appkit;
using platform::quartz::MakeRect;

// Every window opened here is also ordered front, so of two on the same level the one opened later
// is in front. The tests rely on this for their starting order.
ServerWindowId Open(WindowServer& s, Rect frame, int level = kNormalLevel, bool titled = true)
{
    ServerWindowDescription d;
    d.frame = frame;
    d.level = level;
    d.titled = titled;
    const ServerWindowId w = s.CreateWindow(d);
    s.OrderFront(w);
    return w;
}

// Reading empties the queue, so a later check of the queue sees only what happened after this
// call.
std::vector<ServerEvent> Drain(WindowServer& s)
{
    std::vector<ServerEvent> out;
    ServerEvent e;
    while (s.NextEvent(e)) out.push_back(e);
    return out;
}

TEST(HeadlessWindowServer, OrdersWithinLevels)
{
    HeadlessWindowServer s;
    const ServerWindowId a = Open(s, MakeRect(0, 0, 10, 10));
    const ServerWindowId f = Open(s, MakeRect(0, 0, 10, 10), kFloatingLevel);
    const ServerWindowId b = Open(s, MakeRect(0, 0, 10, 10));
    using Ids = std::vector<ServerWindowId>;
    EXPECT_EQ(s.ZOrder(), (Ids{f, b, a}));  // the floater stays in front of later windows
    s.OrderFront(a);
    EXPECT_EQ(s.ZOrder(), (Ids{f, a, b}));
    s.OrderBack(a);
    EXPECT_EQ(s.ZOrder(), (Ids{f, b, a}));
    s.OrderBack(f);  // back within its own level only
    EXPECT_EQ(s.ZOrder(), (Ids{f, b, a}));
    s.OrderOut(b);
    EXPECT_EQ(s.ZOrder(), (Ids{f, a}));
    // Ordering out keeps the window's state and only clears its visible flag; destroying it, as
    // with f below, makes State and Backing return null.
    EXPECT_FALSE(s.State(b)->visible);
    s.Minimize(a);
    EXPECT_EQ(s.ZOrder(), (Ids{f}));
    // Coming back from minimized puts a into the order again, which is why it is the one window
    // left once f is destroyed.
    s.Deminimize(a);
    s.DestroyWindow(f);
    EXPECT_EQ(s.ZOrder(), (Ids{a}));
    EXPECT_EQ(s.State(f), nullptr);
    EXPECT_EQ(s.Backing(f), nullptr);
}

TEST(HeadlessWindowServer, WindowUnderAPoint)
{
    HeadlessWindowServer s;
    const ServerWindowId back = Open(s, MakeRect(100, 100, 200, 100));
    const ServerWindowId front = Open(s, MakeRect(250, 150, 100, 100));
    const ServerWindowId bare = Open(s, MakeRect(500, 100, 50, 50), kNormalLevel, false);
    // Frames describe the content, with y growing downward; a title bar adds a clickable strip
    // above it. The far edges are exclusive: back covers x from 100 to 299, so 300 belongs to
    // front alone.
    struct Case {
        Point p;
        ServerWindowId want;
    } cases[] = {
        {{150, 150}, back},
        {{150, 100 - kHeadlessTitleBarHeight}, back},       // the title bar's top row
        {{150, 100 - kHeadlessTitleBarHeight - 1}, 0},    // just above it
        {{299, 199}, front},                                // where both overlap
        {{300, 150}, front},
        {{349, 249}, front},
        {{350, 249}, 0},                                    // right edge is outside
        {{520, 95}, 0},                                     // no title bar on an untitled window
        {{520, 120}, bare},
    };
    for (const Case& c : cases) EXPECT_EQ(s.WindowAt(c.p), c.want) << c.p.x << "," << c.p.y;
    s.Minimize(front);
    // The same point gave front earlier; with that window minimized, the search falls through to
    // the one behind.
    EXPECT_EQ(s.WindowAt({299, 199}), back);
    s.OrderOut(back);
    EXPECT_EQ(s.WindowAt({150, 150}), kNoServerWindow);
}

TEST(HeadlessWindowServer, KeyWindowAndFocusEvents)
{
    HeadlessWindowServer s;
    const ServerWindowId a = Open(s, MakeRect(0, 0, 10, 10));
    const ServerWindowId b = Open(s, MakeRect(0, 0, 10, 10));
    s.MakeKey(a);
    s.MakeKey(a);  // already key: nothing new
    s.MakeKey(b);
    // Four windows' worth of focus changes are not expected: the first key window has nobody to
    // take focus from, and the switch to b sends FocusOut to a before FocusIn to b, three events
    // in all.
    const std::vector<ServerEvent> events = Drain(s);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, ServerEventKind::FocusIn);
    EXPECT_EQ(events[0].window, a);
    EXPECT_EQ(events[1].kind, ServerEventKind::FocusOut);
    EXPECT_EQ(events[1].window, a);
    EXPECT_EQ(events[2].kind, ServerEventKind::FocusIn);
    EXPECT_EQ(events[2].window, b);
    EXPECT_EQ(s.KeyWindow(), b);
    s.OrderOut(b);
    // The key state is given up and not handed on: a is still visible here, yet no window is key.
    EXPECT_EQ(s.KeyWindow(), kNoServerWindow);
    s.MakeKey(a);
    s.UserClickCloseBox(a);
    s.DestroyWindow(a);  // what was queued for it goes with it
    EXPECT_TRUE(Drain(s).empty());
    EXPECT_EQ(s.KeyWindow(), kNoServerWindow);
    s.MakeKey(a);  // an unknown window is ignored
    EXPECT_FALSE(s.HasEvents());
}

TEST(HeadlessWindowServer, Screens)
{
    HeadlessWindowServer s;
    ASSERT_EQ(s.Screens().size(), 1u);
    EXPECT_EQ(s.Screens()[0].frame.size.width, MainScreenFrame().size.width);
    const Rect left = MakeRect(0, 0, 1280, 1024), right = MakeRect(1280, 0, 1920, 1080);
    // Each entry is a full frame and its visible part. The left screen loses 24 at the top,
    // leaving 1000 of its 1024; the right one is visible whole.
    s.SetScreens({{left, MakeRect(0, 24, 1280, 1000)}, {right, right}});
    struct Case {
        Rect window;
        double wantX;
    } cases[] = {
        {MakeRect(100, 100, 200, 200), 0},
        {MakeRect(1300, 100, 200, 200), 1280},
        {MakeRect(1200, 100, 200, 200), 1280},  // most of it on the right
        {MakeRect(1180, 100, 200, 200), 0},     // most of it on the left
        {MakeRect(-5000, -5000, 10, 10), 0},    // on none: the main screen
    };
    // The screen with the larger share of the window wins: from 1200 to 1400, 80 lie left of 1280
    // and 120 right. From 1180 to 1380 the shares are 100 each, and the first screen is expected.
    for (const Case& c : cases) EXPECT_EQ(s.ScreenFor(c.window).frame.origin.x, c.wantX) << c.window.origin.x;
    EXPECT_EQ(s.Screens()[0].visibleFrame.origin.y, 24);
    // An empty list still leaves one screen, so Screens()[0] stays valid.
    s.SetScreens({});
    EXPECT_EQ(s.Screens().size(), 1u);
}

TEST(HeadlessWindowServer, WhatAPersonDoes)
{
    HeadlessWindowServer s;
    const ServerWindowId w = Open(s, MakeRect(10, 40, 100, 50));
    // Paints the whole 100x50 backing red before the resize, so kept pixels can be told from added
    // ones afterwards.
    cairo_t* cr = cairo_create(s.Backing(w));
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);

    s.UserMove(w, {30, 60});
    s.UserResize(w, {120, 40});
    s.UserClickCloseBox(w);
    s.UserMinimize(w);
    s.UserMinimize(w);  // already minimized: no second event
    s.UserZoom(w);
    const std::vector<ServerEvent> events = Drain(s);
    const ServerEventKind want[] = {ServerEventKind::Moved, ServerEventKind::Resized, ServerEventKind::CloseRequest,
                                    ServerEventKind::Minimized, ServerEventKind::ZoomRequest};
    // Stops the test on a wrong count, since the loop below indexes want by the number of events.
    ASSERT_EQ(events.size(), std::size(want));
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, want[i]) << i;
        EXPECT_EQ(events[i].window, w);
    }
    EXPECT_EQ(events[0].frame.origin.x, 30);
    EXPECT_EQ(events[1].frame.size.width, 120);
    // The server's own state has the new frame as well as the events. The zoom and close clicks
    // are only requests: the window still exists and keeps its 120x40 size.
    const Rect f = s.State(w)->description.frame;
    EXPECT_EQ(f.origin.x, 30);
    EXPECT_EQ(f.origin.y, 60);
    EXPECT_EQ(f.size.width, 120);
    EXPECT_EQ(f.size.height, 40);
    EXPECT_TRUE(s.State(w)->minimized);
    // The new backing keeps the old pixels; what is new is transparent.
    cairo_surface_t* b = s.Backing(w);
    EXPECT_EQ(cairo_image_surface_get_width(b), 120);
    // Cairo must finish pending drawing before the pixels are read directly.
    cairo_surface_flush(b);
    const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(b));
    EXPECT_EQ(row[0], 0xffff0000u);
    // Column 110 lies beyond the old width of 100 but inside the new 120.
    EXPECT_EQ(row[110], 0u);

    ServerWindowDescription fixed;
    fixed.closable = false;
    const ServerWindowId n = s.CreateWindow(fixed);
    // A window that is not closable sends no close request, and a move of an unknown id is
    // dropped, so the queue stays empty.
    s.UserClickCloseBox(n);
    s.UserMove(999, {0, 0});
    EXPECT_FALSE(s.HasEvents());
}

TEST(HeadlessWindowServer, ClickRaisesKeysAndDelivers)
{
    HeadlessWindowServer s;
    const ServerWindowId back = Open(s, MakeRect(0, 30, 100, 100));
    Open(s, MakeRect(200, 30, 100, 100));
    // The point is in screen coordinates. The window opened second was in front, so the click has
    // to raise back as well as make it key.
    s.UserClick({40, 50}, 1, kServerShift);
    EXPECT_EQ(s.ZOrder().front(), back);
    EXPECT_EQ(s.KeyWindow(), back);
    std::vector<ServerEvent> events = Drain(s);
    // No window was key before, so there is no FocusOut. FocusIn comes ahead of the button events,
    // so the window is already key when the press arrives.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, ServerEventKind::FocusIn);
    EXPECT_EQ(events[1].kind, ServerEventKind::MouseDown);
    EXPECT_EQ(events[2].kind, ServerEventKind::MouseUp);
    EXPECT_EQ(events[1].location.x, 40);
    // Event locations are relative to the content: 50 on the screen less the window's top at 30
    // gives 20.
    EXPECT_EQ(events[1].location.y, 20);
    EXPECT_EQ(events[1].button, 1);
    EXPECT_EQ(events[1].modifiers, kServerShift);
    s.UserClick({150, 50});  // between the windows: nothing
    EXPECT_FALSE(s.HasEvents());
}

TEST(HeadlessWindowServer, SizesAreBoundedAndPresentClips)
{
    HeadlessWindowServer s;
    // Sides are rounded to the nearest whole pixel and kept between 1 and kMaxWindowSide, so even
    // an empty or negative size gets a backing store: 10.4 becomes 10, 10.6 becomes 11 and -5
    // becomes 1.
    struct Case {
        Size asked;
        int w, h;
    } cases[] = {{{0, 0}, 1, 1}, {{-5, 3}, 1, 3}, {{1e9, 1}, kMaxWindowSide, 1}, {{10.4, 10.6}, 10, 11}};
    for (const Case& c : cases) {
        ServerWindowDescription d;
        d.frame = MakeRect(0, 0, c.asked.width, c.asked.height);
        const ServerWindowId w = s.CreateWindow(d);
        EXPECT_EQ(cairo_image_surface_get_width(s.Backing(w)), c.w);
        EXPECT_EQ(cairo_image_surface_get_height(s.Backing(w)), c.h);
        s.DestroyWindow(w);
    }
    ServerWindowDescription d;
    d.frame = MakeRect(0, 0, 20, 20);
    const ServerWindowId w = s.CreateWindow(d);
    s.Present(w, MakeRect(-10, -10, 100, 100));
    s.Present(w, MakeRect(50, 50, 10, 10));
    s.Present(999, MakeRect(0, 0, 1, 1));
    // The second rectangle lies wholly outside the 20x20 window and still counts; the call for an
    // unknown id does not.
    EXPECT_EQ(s.PresentCount(), 2);
    // The process id keeps test runs going on at the same time from sharing a file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("ombrix-ws-" + std::to_string(getpid()) + ".png")).string();
    ASSERT_TRUE(s.WritePNG(w, path));
    cairo_surface_t* back = cairo_image_surface_create_from_png(path.c_str());
    EXPECT_EQ(cairo_image_surface_get_width(back), 20);
    cairo_surface_destroy(back);
    std::filesystem::remove(path);
    EXPECT_FALSE(s.WritePNG(999, path));
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // Only the pointer to the name is kept and the destructor uses it again, so the name must
    // outlive the object; string literals do. A null value unsets the variable.
    ScopedEnv(const char* name, const char* value) : name_(name)
    {
        // The old value is copied because changing the environment can invalidate what getenv
        // returned. The flag tells a variable that was empty from one that was not set.
        if (const char* old = std::getenv(name)) old_ = old, had_ = true;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (had_)
            setenv(name_, old_.c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(WindowServerChoice, HeadlessUnlessADisplayAnswers)
{
    {
        // The block's end restores both variables before the next case. Here a display is named,
        // but the explicit choice of headless wins.
        ScopedEnv display("DISPLAY", ":1");
        ScopedEnv choice("OMBRIX_DISPLAY", "headless");
        EXPECT_STREQ(MakeWindowServerFromEnvironment()->Name(), "headless");
    }
    {
        ScopedEnv display("DISPLAY", nullptr);
        ScopedEnv choice("OMBRIX_DISPLAY", nullptr);
        EXPECT_STREQ(MakeWindowServerFromEnvironment()->Name(), "headless");
    }
    {
        ScopedEnv display("DISPLAY", "/nonexistent/ombrix/socket:0");
        ScopedEnv choice("OMBRIX_DISPLAY", nullptr);
        // Capturing has to start before the server is made, because the message is written during
        // that call.
        testing::internal::CaptureStderr();
        EXPECT_STREQ(MakeWindowServerFromEnvironment()->Name(), "headless");
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("windows are headless"), std::string::npos);
        // One newline means the fallback is reported in a single line.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
    }
}

} // namespace
