// Visibility, pages, enabling, activation, the tab order, default buttons
// and the keyboard focus of panes and of the event layer.
#include <gtest/gtest.h>

#include "PaneTestSupport.h"

#include "app/EventFocus.h"
#include "app/HelpTags.h"
#include "app/MainLoop.h"
#include "platform/appkit/Application.h"

using namespace pane_test;

namespace {

using Strings = std::vector<std::string>;

TEST_P(PaneTest, AShowUnderAHiddenContainerWaitsForTheContainer)
{
    TestWindow window;
    auto* box = new TestPane(&window, "box", Rect{10, 10, 100, 100});
    auto* child = new TestPane(box, "child", Rect{20, 20, 30, 30});
    // Hiding the box hides the child too. The child's own show is then noted as pending, and only
    // showing the box makes it truly visible.
    box->ShowPane(false);
    EXPECT_FALSE(child->mVisible);
    child->ShowPane(true);
    EXPECT_TRUE(child->mVisible);
    EXPECT_TRUE(child->mVisibilityPending);
    EXPECT_FALSE(child->IsTrulyVisible());
    box->ShowPane(true);
    EXPECT_TRUE(child->IsTrulyVisible());
    // The platform half is checked as well, because the pane's flags could be right while the
    // platform view stayed hidden.
    EXPECT_FALSE(static_cast<FocusablePlatformHalf*>(child->mCocoaDelegate)->hidden);
}

TEST_P(PaneTest, APaneOnAHiddenTabPageStaysHiddenUntilItsTabIsShown)
{
    TestWindow window;
    auto* tabs = new TestPane(&window, "tabs", Rect{10, 10, 200, 200});
    tabs->tabPanel = true;
    tabs->page = 0;
    auto* pane = new TestPane(tabs, "pane", Rect{20, 20, 30, 30});
    // Page 0 is in front, so a pane on page 2 is hidden, and ShowPane alone cannot bring it up.
    pane->SetTabPanelIndex(2);
    EXPECT_FALSE(pane->mTabPanelVisible);
    pane->ShowPane(true);
    EXPECT_FALSE(pane->IsTrulyVisible());
    tabs->page = 2;
    // Changing page only sets a field of the test pane. Setting the index again makes the pane
    // compare itself with the page now in front.
    pane->SetTabPanelIndex(2);
    EXPECT_TRUE(pane->IsTrulyVisible());
    EXPECT_TRUE(pane->IsOnTabPanel());
}

TEST_P(PaneTest, DisablingTheFocusedPaneDropsTheFocus)
{
    TestWindow window;
    auto* box = new TestPane(&window, "box", Rect{10, 10, 100, 100});
    auto* field = new TestPane(box, "field", Rect{20, 20, 30, 30});
    field->SetFocus();
    ASSERT_EQ(GetFocusPane(), field);
    // The focus is kept twice, globally and in the window. Disabling the pane has to clear both,
    // or the window would go on naming a pane that cannot take keys.
    EXPECT_EQ(window.mFocusPane, field);
    field->EnablePane(false, true);
    EXPECT_EQ(GetFocusPane(), nullptr);
    EXPECT_EQ(window.mFocusPane, nullptr);

    // field is still disabled from the step above, so mEnabled staying false means that the later
    // call to enable it was refused.
    box->EnablePane(false, false);
    field->EnablePane(true, false);  // inside a disabled container: nothing
    EXPECT_FALSE(field->mEnabled);
}

TEST_P(PaneTest, FocusInAnInactiveWindowIsOnlyRecorded)
{
    TestWindow window;
    auto* field = new TestPane(&window, "field", Rect{20, 20, 30, 30});
    // The window has to be inactive before SetFocus is called. It then remembers the pane, while
    // the global focus stays empty.
    window.Deactivate();
    field->SetFocus();
    EXPECT_EQ(window.mFocusPane, field);
    EXPECT_EQ(GetFocusPane(), nullptr);
}

TEST_P(PaneTest, DeactivationSkipsAction1001WithoutAutoDeactivate)
{
    TestWindow window;
    auto* a = new TestPane(&window, "a", Rect{20, 20, 30, 30});
    auto* b = new TestPane(&window, "b", Rect{40, 40, 50, 50});
    b->mAutoDeactivate = 0;
    Log().clear();
    a->Deactivate();
    b->Deactivate();
    EXPECT_FALSE(a->mActive);
    EXPECT_FALSE(b->mActive);
    // Both panes become inactive, but only a runs the action. The flag holds back the action of b
    // and not its change of state.
    EXPECT_EQ(Log(), (Strings{"a:action 1001"}));
    b->Deactivate();  // already inactive: nothing
    EXPECT_EQ(Log().size(), 1u);
    Log().clear();
    // mAutoDeactivate has no say in activation: b runs action 1000 although it skipped 1001.
    b->Activate();
    EXPECT_TRUE(b->mActive);
    EXPECT_EQ(Log(), (Strings{"b:action 1000"}));
}

TEST_P(PaneTest, TabOrderIndexInsertsBeforeTheFirstSiblingWithAnIndexAtLeastAsLarge)
{
    TestWindow window;
    // moved has the same index as c3, the tie that shows whether an equal index goes before or
    // after.
    FakeControl c1{.tabIndex = 1}, c3{.tabIndex = 3}, c5{.tabIndex = 5}, moved{.tabIndex = 3};
    auto* p1 = new TestPane(&window, "p1", Rect{0, 0, 1, 1});
    auto* plain = new TestPane(&window, "plain", Rect{0, 0, 1, 1});
    auto* p3 = new TestPane(&window, "p3", Rect{0, 0, 1, 1});
    auto* p5 = new TestPane(&window, "p5", Rect{0, 0, 1, 1});
    auto* pane = new TestPane(&window, "pane", Rect{0, 0, 1, 1});
    p1->SetRunControl(AsControl(&c1));
    p3->SetRunControl(AsControl(&c3));
    p5->SetRunControl(AsControl(&c5));
    pane->SetRunControl(AsControl(&moved));
    // The pane passes p1, since 1 is less than 3, and plain, which has no control to give an
    // index. It stops at p3, where 3 is at least 3, and is placed just before it.
    pane->SetTabOrderIndex(3);
    EXPECT_EQ(window.Children(), (std::vector<SubPane*>{p1, plain, pane, p3, p5}));
}

TEST_P(PaneTest, TheDefaultPaneMustBeVisibleAndEnabled)
{
    TestWindow window;
    auto* ok = new TestPane(&window, "ok", Rect{0, 0, 10, 10});
    ok->isDefault = true;
    EXPECT_EQ(window.getDefaultPane(), ok);
    ok->ShowPane(false);
    EXPECT_EQ(window.getDefaultPane(), nullptr);
    // Shown again first, so that the second null answer comes from disabling alone.
    ok->ShowPane(true);
    ok->EnablePane(false, false);
    EXPECT_EQ(window.getDefaultPane(), nullptr);
}

TEST_P(PaneTest, AFocusMovedInsideLostFocusWins)
{
    TestWindow window;
    auto* first = new TestPane(&window, "first", Rect{0, 0, 10, 10});
    auto* second = new TestPane(&window, "second", Rect{0, 0, 10, 10});
    auto* third = new TestPane(&window, "third", Rect{0, 0, 10, 10});
    SetFocusPane(first);
    Log().clear();
    // The handler runs inside SetFocusPane(second), after first has lost the focus and before
    // second gets it. The inner call gives the focus to third, and the outer one must notice this
    // and stop, so second logs nothing.
    first->onLostFocus = [&] { SetFocusPane(third); };
    SetFocusPane(second);
    EXPECT_EQ(Log(), (Strings{"first:lost", "third:gained"}));
    EXPECT_EQ(GetFocusPane(), third);
    Log().clear();
    EXPECT_EQ(SetFocusPane(third), &window);  // the same pane: only recorded
    EXPECT_TRUE(Log().empty());
}

TEST_P(PaneTest, FocusableChildrenAreFoundInTabOrder)
{
    TestWindow window;
    auto* a = new TestPane(&window, "a", Rect{0, 0, 10, 10});
    auto* b = new TestPane(&window, "b", Rect{0, 0, 10, 10});
    a->SetTabStop(false);
    EXPECT_EQ(window.GetFocusableChild(false), b);
    EXPECT_EQ(window.GetFocusableChild(true), b);
    // With b excepted, a is the one pane left. Not being a tab stop keeps it out of
    // GetFocusableChild but not out of this answer.
    EXPECT_TRUE(window.HasAnyFocusableExcept(b));
    b->EnablePane(false, false);
    EXPECT_EQ(window.GetFocusableChild(false), nullptr);
}

TEST_P(PaneTest, CapturingTheMouseTellsTheFormerHolderFirst)
{
    TestWindow window;
    struct CapturePane : TestPane {
        using TestPane::TestPane;
        // Logs the call, so the test can see that the former holder is told and the new one is
        // not.
        void ClearCapture(Point) override { Log().push_back(name + ":cleared"); }
    };
    auto* a = new CapturePane(&window, "a", Rect{0, 0, 10, 10});
    auto* b = new CapturePane(&window, "b", Rect{0, 0, 10, 10});
    CaptureMouse(a);
    // Drops whatever the first capture logged, so that only the handover to b is checked.
    Log().clear();
    CaptureMouse(b);
    EXPECT_EQ(Log(), (Strings{"a:cleared"}));
    EXPECT_EQ(GetCaptureMouse(), b);
    b->Close();  // a closing pane lets the capture go
    EXPECT_EQ(GetCaptureMouse(), nullptr);
}

} // namespace

namespace {

TEST_P(PaneTest, AShownHelpTagIsTheWindowsHelpContentUntilItsPaneDies)
{
    TestWindow window;
    auto* pane = new TestPane(&window, "pane", Rect{10, 20, 30, 40});
    pane->SetHelpTag(string("Helpful"));
    platform::appkit::Application* application = platform::appkit::Application::sharedApplication();
    // Puts the application in the background for the first attempt. The same call is repeated
    // after activation, so the difference comes from that state alone.
    application->deactivate();
    ShowBalloonHelp(pane, 1, 2);
    EXPECT_EQ(BalloonHelpPane(), nullptr);  // a tag is not shown in the background
    application->activateIgnoringOtherApps(true);
    ShowBalloonHelp(pane, 1, 2);
    EXPECT_EQ(BalloonHelpPane(), pane);
    // The window points at the pane's own content and holds no copy, so closing the pane has to
    // clear the pointer or it would outlive what it points to.
    EXPECT_EQ(window.mWindowHelpContent, &pane->mHelpContent);
    EXPECT_EQ(HelpTagDelay(), 1000);
    pane->Close();
    EXPECT_EQ(BalloonHelpPane(), nullptr);
    EXPECT_EQ(window.mWindowHelpContent, nullptr);
    // The application object is shared between tests, so it is not left active for the next one.
    application->deactivate();
}

} // namespace
