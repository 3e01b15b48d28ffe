// The legacy window layer over the stand-in's windows: the window list and
// the front non-floating window, showing, hiding and selecting by kind,
// drawers along a parent's edge at their offsets, window parts, the
// extension records with their layers and suspended floaters, and the
// failed checks of missing arguments.
#include <gtest/gtest.h>

#include <vector>

#include "cocoa/windows/WindowReferences.h"
#include "core/AssertRecorder.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowFrame.h"
#include "platform/appkit/WindowServer.h"
#include "platform/objc/AutoreleasePool.h"
#include "text/String.h"

namespace {

namespace appkit = platform::appkit;

// Runs the window functions on a headless server of its own. Windows made by New are recorded and
// disposed by TearDown, so a test may leave them open.
class WindowReferences : public testing::Test {
protected:
    void SetUp() override { previous_ = appkit::SetWindowServer(std::make_unique<appkit::HeadlessWindowServer>()); }
    void TearDown() override
    {
        // The windows go before the server is changed back, while the server that holds them is
        // still installed.
        for (WindowRef w : made_) DisposeWindowReference(w);
        made_.clear();
        appkit::SetWindowServer(std::move(previous_));
    }
    // type, content rectangle top-left global
    WindowRef New(int32_t type, Rect bounds, int32_t layer = 0, bool show = false)
    {
        WindowRef w = NewWindowReference(type, string("W"), bounds, layer, show);
        made_.push_back(w);
        return w;
    }
    std::unique_ptr<appkit::WindowServer> previous_;
    std::vector<WindowRef> made_;
    platform::objc::AutoreleaseScope pool_;
};

TEST_F(WindowReferences, TheFrontNonFloatingWindowPassesOverFloaters)
{
    WindowRef doc = New(0, Rect{100, 100, 200, 300}, 0, true);
    // Shown after the document, so it comes first in the window list, which runs from front to
    // back. The search for the front non-floating window has to step past it.
    WindowRef floater = New(1, Rect{50, 50, 100, 150}, 0, true);
    EXPECT_EQ(weGetWindowList(), floater);
    EXPECT_EQ(GetNextWindowRef(floater), doc);
    EXPECT_EQ(weFrontNonFloatingWindow(), doc);
    EXPECT_TRUE(GetWindowVisible(doc));
    EXPECT_FALSE(WindowIsModal(doc));
    // Never shown: whether a window is modal follows from its type alone.
    WindowRef modal = New(2, Rect{10, 10, 60, 60});
    EXPECT_TRUE(WindowIsModal(modal));

    // A second document goes in front; the first one loses its activation.
    WindowRef doc2 = New(8, Rect{120, 120, 220, 320});
    ShowReferencedWindow(doc2, nullptr, -1, -2);
    EXPECT_EQ(weFrontNonFloatingWindow(), doc2);
    EXPECT_TRUE(doc2->IsHilited());
    EXPECT_FALSE(doc->IsHilited());
    // False says there was nothing to do. After doc2 has been hidden, the same call answers true
    // because it brings the window back.
    EXPECT_FALSE(SelectReferencedWindow(doc2));  // already the front one
    ShowReferencedWindow(doc2, nullptr, -1, -2);  // already visible: nothing
    EXPECT_EQ(weFrontNonFloatingWindow(), doc2);

    // Neither document is active after this, which sets up the next check: doc can only be active
    // again because hiding doc2 made it so.
    DeactivateFloatersAndFirstDocumentWindow();
    EXPECT_FALSE(doc->IsHilited());
    // Hiding it brings the next document forward, active.
    HideReferencedWindow(doc2);
    EXPECT_FALSE(GetWindowVisible(doc2));
    EXPECT_EQ(weFrontNonFloatingWindow(), doc);
    EXPECT_TRUE(doc->IsHilited());
    EXPECT_TRUE(SelectReferencedWindow(doc2) == true);

    // A drag moves the window and says so.
    EXPECT_TRUE(DragReferencedWindow(doc, Point{110, 110}, Point{130, 140}));
    EXPECT_EQ(doc->ContentOnServer().origin.x, 130);
    EXPECT_FALSE(DragReferencedWindow(doc, Point{5, 5}, Point{5, 5}));
}

TEST_F(WindowReferences, DrawersOpenAtTheParentsEdgeAtTheirOffsets)
{
    WindowRef parent = New(0, Rect{100, 100, 300, 400}, 0, true);  // 300 by 200 content
    // Top, left, bottom, right again: the drawer is 80 wide and 150 high.
    WindowRef drawer = New(12, Rect{0, 0, 150, 80});
    ASSERT_TRUE(InitNewWindowFuncs());
    struct Case {
        int32_t facing;
        int32_t offset;
        int32_t answer;
    } cases[] = {{2, -2, 2}, {3, -1, 3}, {0, -3, 0}, {1, 10, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.facing);
        ShowReferencedWindow(drawer, parent, c.facing, c.offset);
        EXPECT_TRUE(drawer->isDrawerOpen());
        EXPECT_EQ(GetDrawerCurrentFacing(drawer), c.answer);
        // The offsets start at -1, so the checks for 0 or more fail if the call leaves them
        // unwritten.
        long leading = -1, trailing = -1, lo = 0, hi = 0;
        FindCurrentDrawerOffsets(parent, drawer, c.facing, &leading, &trailing);
        GetDrawerArea(parent, c.facing, &lo, &hi);
        EXPECT_GE(leading, 0);
        EXPECT_GE(trailing, 0);
        EXPECT_EQ(leading, long(drawer->drawerLeadingOffset()));
        // Outside the parent's frame, on its edge.
        const appkit::Rect p = parent->ContentOnServer(), d = drawer->ContentOnServer();
        // Both arrays are indexed by facing and hold the coordinate where the two windows touch. y
        // grows downwards, so a top drawer's MaxY must meet the parent's frame, a title bar's
        // height above its content. On the other edges the frame and the content end at the same
        // place.
        const double expected[] = {p.origin.y - appkit::kHeadlessTitleBarHeight, p.MaxY(), p.MaxX(), p.origin.x};
        const double got[] = {d.MaxY(), d.origin.y, d.origin.x, d.MaxX()};
        EXPECT_EQ(got[c.facing], expected[c.facing]);
        // The same drawer serves every case, so it has to be closed before it can open at the next
        // edge.
        HideReferencedWindow(drawer);
        EXPECT_FALSE(drawer->isDrawerOpen());
        EXPECT_FALSE(GetWindowVisible(drawer));
    }
    // Centred in a free space of 5: 2 before, 3 after; no free space: none.
    WindowRef tall = New(12, Rect{0, 0, 195, 50});  // the area of a side drawer is 200 long
    OffsetDrawer(parent, tall, 2, -1);
    EXPECT_EQ(tall->drawerLeadingOffset(), 2);
    EXPECT_EQ(tall->drawerTrailingOffset(), 3);
    WindowRef huge = New(12, Rect{0, 0, 400, 50});
    // 400 does not fit the 200 long area, so the free space would be -200; the offsets stay at 0
    // instead of turning negative.
    OffsetDrawer(parent, huge, 2, -1);
    EXPECT_EQ(huge->drawerLeadingOffset(), 0);
    EXPECT_EQ(huge->drawerTrailingOffset(), 0);

    // An open drawer follows its parent.
    ShowReferencedWindow(drawer, parent, 2, 0);
    parent->setContentOriginOnScreen({150, 120});
    // The right edge of the moved parent is at 150 + 300 = 450, and with an offset of 0 the
    // drawer's top is level with the content's top at 120.
    EXPECT_EQ(drawer->ContentOnServer().origin.x, 450);
    EXPECT_EQ(drawer->ContentOnServer().origin.y, 120);
    UpdateDrawerOffsets(parent, drawer, 2);
    EXPECT_EQ(drawer->drawerLeadingOffset(), 0);
}

TEST_F(WindowReferences, MissingArgumentsAndUnknownEdgesAreFailedChecks)
{
    // Collects the text of each failed check, so the test can go on past the bad calls and compare
    // the conditions afterwards.
    AssertRecorder asserts;
    long a = 0;
    GetDrawerArea(nullptr, 0, &a, &a);
    WindowRef parent = New(0, Rect{100, 100, 300, 400});
    FindCurrentDrawerOffsets(parent, nullptr, 0, &a, &a);
    // This drawer is never opened, so it has no edge to report: the answer is -1 and the check
    // that fails is the plain "false", the last in the list.
    WindowRef never = New(12, Rect{0, 0, 10, 10});
    EXPECT_EQ(GetDrawerCurrentFacing(never), -1);
    EXPECT_EQ(asserts.Take(), (std::vector<std::string>{"parent and outMin and outMax",
                                                          "parent and drawer and outLeading and outTrailing", "false"}));
    EXPECT_EQ(GetActivateHandlerProc(), nullptr);
    SetWindowHilite();
    ValidateWindowList();
}

TEST_F(WindowReferences, LayersAndSuspendedFloaters)
{
    WindowRef a = New(0, Rect{100, 100, 200, 200}, 1, true);
    WindowRef b = New(0, Rect{100, 300, 200, 400}, 2, true);
    WindowRef floater = New(1, Rect{10, 10, 50, 50}, 1, true);
    EXPECT_EQ(weGetWindowLayer(a), 1);
    EXPECT_EQ(weGetWindowLayer(b), 2);
    // Made straight from the window class and not by NewWindowReference, so it has no extension
    // record. leak() passes its reference to the test, which closes and releases it at the end.
    appkit::Window* plain = appkit::Window::MakeWithContentRect(platform::quartz::MakeRect(0, 0, 10, 10), 0).leak();
    EXPECT_EQ(weGetWindowLayer(plain), 0);  // no record
    // Without a record there is nowhere to keep the flag: setting it is ignored and reading it
    // answers false.
    SetWasVisible(plain, true);
    EXPECT_FALSE(GetWasVisible(plain));

    EXPECT_EQ(weFrontNonFloatingWindow(), b);
    // Brings the windows of that layer forward, so a overtakes b although b was shown later.
    SwitchWindowLayer(1);
    EXPECT_EQ(GetWindowLayer(), 1);
    EXPECT_EQ(weFrontNonFloatingWindow(), a);
    EXPECT_TRUE(a->IsHilited());
    SwitchWindowLayer(2);
    EXPECT_EQ(weFrontNonFloatingWindow(), b);

    // Hides the floaters, notes in their records which were visible, and takes the activation from
    // the front document. ResumeFloatingWindows needs that note to know what to show again.
    SuspendFloatingWindows();
    EXPECT_FALSE(GetWindowVisible(floater));
    EXPECT_TRUE(GetWasVisible(floater));
    EXPECT_FALSE(b->IsHilited());
    ResumeFloatingWindows();
    EXPECT_TRUE(GetWindowVisible(floater));
    EXPECT_TRUE(b->IsHilited());  // the current layer's
    plain->close();
    plain->release();
    // The current layer is kept outside the fixture, so it is set back to 0 for the tests that
    // follow.
    SwitchWindowLayer(0);
}

TEST_F(WindowReferences, WindowPartsOfAGlobalPoint)
{
    WindowRef w = New(0, Rect{100, 100, 200, 300}, 0, true);
    // The buttons are laid out for the whole frame: 200 wide and as high as the content and title
    // bar together. Their rectangles are relative to the frame's top left corner.
    const appkit::FrameButtons b = appkit::ButtonsForStyle({200, 100 + appkit::kHeadlessTitleBarHeight}, w->styleMask());
    struct Case {
        Point at;
        // The expected parts are 3 for the content, 4 for the title bar, 6 for the close box and 0
        // for a point outside the window. The close box point is the middle of the button, moved
        // by the frame's origin: left 100, and top 100 less the title bar's height.
        int part;
    } cases[] = {
        {Point{150, 150}, 3},
        {Point{int16_t(100 - 5), 250}, 4},
        {Point{int16_t(100 - appkit::kHeadlessTitleBarHeight + (b.close.MinY() + b.close.MaxY()) / 2), int16_t(100 + (b.close.MinX() + b.close.MaxX()) / 2)}, 6},
        {Point{10, 10}, 0},
    };
    // Point holds the vertical value first, while the window takes x and then y, so h is passed
    // before v.
    for (const Case& c : cases) EXPECT_EQ(w->FindWindowPart({double(c.at.h), double(c.at.v)}), c.part) << c.part;
}

} // namespace
