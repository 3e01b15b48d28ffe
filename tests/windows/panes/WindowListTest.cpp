// The window list walks over both back ends: front to back after
// selection, a callback that closes the next window, an early stop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "app/EventFocus.h"
#include "app/EventQueue.h"
#include "app/PlatformLayer.h"
#include "platform/appkit/Application.h"
#include "platform/carbon/Processes.h"
#include "tests/windows/WindowBackends.h"
#include "windows/panes/WindowDrawers.h"
#include "windows/panes/TempWindowDeactivator.h"
#include "windows/panes/WindowPane.h"

namespace {

class WindowList : public testing::TestWithParam<window_test::Backend> {
protected:
    // Built with the fixture, so the chosen back end is in force before the test body starts and
    // until the fixture is destroyed.
    window_test::ScopedBackend backend_{GetParam()};
};

struct Walk {
    std::vector<Window*> seen;
    Window* closeNext = nullptr;  // closed when the first window is visited
    bool answer = true;
};

// The refcon must point to a Walk, since the cast cannot check it. The answer goes back to the
// walk: false ends it.
bool Visit(Window* window, void* refcon)
{
    auto* walk = static_cast<Walk*>(refcon);
    walk->seen.push_back(window);
    // The pointer is cleared as it is taken, so later visits of the same walk do not delete the
    // window again. The window must have come from new.
    if (walk->closeNext) delete std::exchange(walk->closeNext, nullptr);
    return walk->answer;
}

TEST_P(WindowList, WalksFrontToBackOverASnapshot)
{
    // A walk that finds no windows still counts as completed and returns true.
    Walk empty;
    EXPECT_TRUE(IterateWindowList(0, &Visit, &empty));
    EXPECT_TRUE(empty.seen.empty());

    auto* a = new Window(Rect{10, 10, 110, 110});
    auto* b = new Window(Rect{20, 20, 120, 120});
    auto* c = new Window(Rect{30, 30, 130, 130});
    // Each selection brings its window to the front, so selecting c, a, b leaves b in front, then
    // a, then c.
    for (Window* w : {c, a, b}) w->SelectWindow();
    Walk walk;
    EXPECT_TRUE(IterateWindowList(0, &Visit, &walk));
    EXPECT_EQ(walk.seen, (std::vector<Window*>{b, a, c}));
    // Another layer has none of them.
    Walk other;
    EXPECT_TRUE(IterateWindowList(1, &Visit, &other));
    EXPECT_TRUE(other.seen.empty());

    // The window closed by the first callback is skipped, not touched.
    Walk closing;
    // b is visited first and deletes a, the next in line, while the walk is under way. From here
    // on a is gone, so only b and c are deleted at the end.
    closing.closeNext = a;
    EXPECT_TRUE(IterateWindowList(0, &Visit, &closing));
    EXPECT_EQ(closing.seen, (std::vector<Window*>{b, c}));

    Walk stop;
    stop.answer = false;
    // The walk reports the early stop: false after b alone, with a window still unvisited.
    EXPECT_FALSE(IterateWindowList(0, &Visit, &stop));
    EXPECT_EQ(stop.seen, std::vector<Window*>{b});
    delete b;
    delete c;
}

OMBRIX_WINDOW_BACKENDS(WindowList);

} // namespace

namespace {

class WindowLayers : public testing::TestWithParam<window_test::Backend> {
protected:
    window_test::ScopedBackend backend_{GetParam()};
    // Asks the platform side of the window, which the tests check separately from the window's own
    // IsVisible.
    static bool OnScreen(Window& w) { return w.GetWindowImp()->GetWindowVisble(); }
};

TEST_P(WindowLayers, ADrawerOpensAtItsParentsEdgeAndStaysThere)
{
    Window parent(string("parent"), Rect{100, 100, 300, 400}, Window::documentFrameWindow, 1, 0, 1, 1);
    parent.GetWindowImp()->hasFinishedOpen();
    parent.SelectWindow();
    struct Row {
        int offset;
        long leading;  // -1: centred, leading and trailing within one
    } rows[] = {{-1, -1}, {-2, 0}, {30, 30}};
    // An offset of -1 centres the drawer along the edge, -2 puts it flush with the leading end,
    // and 30 leaves exactly 30 there. Centring allows a difference of one, because an odd amount
    // of free space cannot be split evenly.
    for (const Row& row : rows) {
        Window drawer(string("drawer"), Rect{0, 0, 80, 150}, Window::drawerWindow, 0, 0, 0, 0);
        drawer.mDrawerOffset = row.offset;
        // The -1 names no edge and leaves the choice to the default.
        drawer.SelectWindow(&parent, -1);
        EXPECT_TRUE(OnScreen(drawer)) << row.offset;
        // The default edge is the right one, and the drawer keeps it.
        EXPECT_EQ(GetDrawerCurrentFacing(&drawer), 2);
        Rect d;
        drawer.GetWindowBounds(d);
        // Compared with the parent's frame and not its content, as the drawer starts where the
        // frame ends.
        EXPECT_EQ(d.left, WindowFrameBounds(&parent).right) << row.offset;
        long leading = 0, trailing = 0;
        ASSERT_TRUE(FindCurrentDrawerOffsets(&parent, &drawer, 2, &leading, &trailing));
        if (row.leading < 0)
            EXPECT_LE(std::abs(leading - trailing), 1) << row.offset;
        else
            EXPECT_EQ(leading, row.leading) << row.offset;
        EXPECT_GE(trailing, 0);
        // Selecting the drawer selects its parent; a moved parent takes the
        // drawer along at the next selection.
        EXPECT_TRUE(drawer.SelectWindow());
        // Only the parent is moved here; the selection that follows has to bring the drawer along,
        // with the same distance from the leading end as before.
        window_test::PersonMoves(&parent, 150, 140);
        parent.SelectWindow();
        drawer.GetWindowBounds(d);
        EXPECT_EQ(d.left, WindowFrameBounds(&parent).right) << row.offset;
        long leadingAfter = 0, trailingAfter = 0;
        FindCurrentDrawerOffsets(&parent, &drawer, 2, &leadingAfter, &trailingAfter);
        EXPECT_EQ(leadingAfter, leading) << row.offset;
        // Puts the parent back at 100, 100, so that each row starts from the same position.
        window_test::PersonMoves(&parent, 100, 100);
        parent.SelectWindow();
    }
    long a = 0, b = 0;
    // Without a parent there is no area to report. A window that is not a drawer likewise has no
    // offsets, and its facing is -1.
    EXPECT_FALSE(GetDrawerArea(nullptr, 2, &a, &b));
    EXPECT_FALSE(FindCurrentDrawerOffsets(&parent, &parent, 2, &a, nullptr));
    EXPECT_EQ(GetDrawerCurrentFacing(&parent), -1);
}

TEST_P(WindowLayers, AFloaterCutsTheZoomRectangleOnItsNarrowerSide)
{
    Window window(string("w"), Rect{100, 100, 300, 400}, Window::documentFrameWindow, 1, 0, 1, 1);
    window.SelectWindow();
    Rect whole;
    window.CalcZoomRect(whole);
    // Its left is 600 and its right 700, and it overlaps the zoom area in the middle, so the
    // zoomed window has to end at 600 or begin at 700.
    Window floater(string("f"), Rect{100, 600, 300, 700}, Window::floatingWindow, 1, 0, 1, 1);
    floater.SelectWindow();
    Rect zoom;
    window.CalcZoomRect(zoom);
    // The cut can be judged only if the zoom area reaches past the floater on both sides.
    ASSERT_LT(whole.left, 600);
    ASSERT_GT(whole.right, 700);
    EXPECT_TRUE(zoom.right <= 600 || zoom.left >= 700);
    // The wider remainder is kept. If the whole ran from 0 to 1000, 300 would be free on the right
    // and 600 on the left, so zoom.right would become 600. A tie also keeps the left part.
    if (whole.right - 700 > 600 - whole.left)
        EXPECT_EQ(zoom.left, 700);
    else
        EXPECT_EQ(zoom.right, 600);
    EXPECT_EQ(zoom.top, whole.top);
    // A hidden floater cuts nothing.
    floater.HideWindow();
    window.CalcZoomRect(zoom);
    EXPECT_EQ(zoom.left, whole.left);
    EXPECT_EQ(zoom.right, whole.right);
}

TEST_P(WindowLayers, GlobalFloatersFollowTheFlags)
{
    Window global(string("g"), Rect{100, 700, 200, 800}, Window::globalFloatingWindow, 1, 0, 1, 1);
    global.SelectWindow();
    ASSERT_TRUE(OnScreen(global));
    // The result tells whether anything changed. The floater is already shown and the flag is
    // clear, so there is nothing to do; after each flip of the flag the first call returns true,
    // and the repeat made while hidden returns false.
    EXPECT_FALSE(ShowHideFloaters());
    gHideFloats = true;
    EXPECT_TRUE(ShowHideFloaters());
    EXPECT_FALSE(OnScreen(global));
    EXPECT_FALSE(global.IsVisible());
    EXPECT_FALSE(ShowHideFloaters());
    gHideFloats = false;
    EXPECT_TRUE(ShowHideFloaters());
    EXPECT_TRUE(OnScreen(global));
    EXPECT_TRUE(global.IsVisible());
}

TEST_P(WindowLayers, FloatersAreAskedWithTheFrontProcessAndATempDeactivatorQuietsTheFrontWindow)
{
    // The front process is this one only while the application is active.
    platform::carbon::ProcessInfoRec front;
    // Asked before sharedApplication, which creates the application if there is none; afterwards
    // the two cases could not be told apart at the end of the test.
    const bool had = platform::appkit::Application::Shared() != nullptr;
    platform::appkit::Application* app = platform::appkit::Application::sharedApplication();
    const bool wasActive = app->isActive();
    if (wasActive) app->deactivate();
    FrontProcessInfo(front);
    EXPECT_EQ(front.processSignature, 0xFFFFFFFFu);  // another program is in front
    app->activateIgnoringOtherApps(true);
    FrontProcessInfo(front);
    EXPECT_EQ(front.processSignature, platform::carbon::CurrentProcessSignature());
    EXPECT_EQ(front.processType, 0x4150504Cu);  // 'APPL'

    // The deactivator: an active front window is deactivated and the focus
    // dropped; with no active front window only the focus goes.
    InstallEventQueue();
    // Static, because the replacement function below captures nothing and so cannot see a local
    // variable.
    static Window* sFront = nullptr;
    PlatformLayer& layer = GetPlatformLayer();
    // A copy of the whole table, taken before the change since layer refers to the live one.
    const PlatformLayer saved = layer;
    layer.frontNonFloatingWindow = [] { return sFront; };
    Window window(string("w"), Rect{100, 100, 200, 300}, Window::documentWindow, 1, 0, 1, 1);
    auto* pane = new SubPane(&window, 0, Rect{10, 10, 20, 20});
    window.Activate();
    SetFocusPane(pane);
    sFront = &window;
    {
        TempWindowDeactivator quiet;
        EXPECT_EQ(quiet.Deactivated(), &window);
        EXPECT_FALSE(window.IsActiveWindow());
        EXPECT_EQ(GetFocusPane(false), nullptr);
    }
    // The first deactivator dropped the focus, so it is set again to show that it goes even when
    // no window is deactivated.
    SetFocusPane(pane);
    {
        // The end of the first deactivator did not activate the window again, which is why this
        // one has none to report.
        TempWindowDeactivator again;  // the front window is not active now
        EXPECT_EQ(again.Deactivated(), nullptr);
        EXPECT_EQ(GetFocusPane(false), nullptr);
    }
    // The window is a local of this test, and the static would otherwise keep its address after it
    // is gone.
    sFront = nullptr;
    layer = saved;
    pane->Close();
    // Leaves the application as it was found: inactive if it was inactive, and destroyed only if
    // this test created it.
    if (!wasActive) app->deactivate();
    if (!had) platform::appkit::Application::DestroySharedApplication();
}

OMBRIX_WINDOW_BACKENDS(WindowLayers);

} // namespace
