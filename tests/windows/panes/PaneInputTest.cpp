// Input through the pane tree: mouse-move tracking, keys in both encodings,
// key up, and the wheel.
#include <gtest/gtest.h>

#include "PaneTestSupport.h"

#include "text/TextEncoding.h"

using namespace pane_test;

namespace {

using Strings = std::vector<std::string>;

TEST_P(PaneTest, MovingIntoAnOverlappingSiblingExitsBeforeItEnters)
{
    TestWindow window;
    new TestPane(&window, "a", Rect{0, 0, 50, 50});
    // Rect runs top, left, bottom, right, so b covers x 40 to 90 and shares 40 to 50 with a. Panes
    // log positions in their own coordinates: window x 45 is 45 in a but 5 in b, and window x 60
    // is 20 in b.
    new TestPane(&window, "b", Rect{0, 40, 50, 90});
    window.HandleMouseMove(10, 10);
    EXPECT_EQ(Log(), (Strings{"a:enter", "a:move 10,10"}));
    Log().clear();
    window.HandleMouseMove(45, 10);  // both
    EXPECT_EQ(Log(), (Strings{"a:move 45,10", "b:enter", "b:move 5,10"}));
    Log().clear();
    window.HandleMouseMove(60, 10);
    EXPECT_EQ(Log(), (Strings{"a:exit", "b:move 20,10"}));
}

TEST_P(PaneTest, KeysReachTheDelegateAsText)
{
    TestDelegate delegate;  // outlives the window and its panes
    TestWindow window;
    auto* pane = new TestPane(&window, "pane", Rect{0, 0, 10, 10});
    EXPECT_FALSE(pane->HandleKeyPress('A', 0, 0));  // no delegate
    pane->addDelegate(&delegate);
    EXPECT_TRUE(pane->HandleUnicodeInput(65, 0, 0));
    // 200 does not fit in one UTF-8 byte and becomes C3 88; 0x1F600 takes four bytes. Only the
    // plain 65 is expected in the keyboard encoding.
    EXPECT_TRUE(pane->HandleUnicodeInput(200, 0, 0));
    EXPECT_TRUE(pane->HandleUnicodeInput(0x1F600, 0, 0));
    ASSERT_EQ(delegate.keys.size(), 3u);
    EXPECT_EQ(delegate.keys[0].Encoding(), GetKeyboardEncoding());
    EXPECT_EQ(std::string(delegate.keys[0].CString()), "A");
    EXPECT_EQ(delegate.keys[1].Encoding(), kEncodingUTF8);
    EXPECT_EQ(std::string(delegate.keys[1].CString()), "\xC3\x88");
    EXPECT_EQ(std::string(delegate.keys[2].CString()), "\xF0\x9F\x98\x80");
    delegate.answer = false;
    // The delegate's false is the result expected back. On key up even a plain 66 is to arrive as
    // UTF-8, unlike the 65 of the key press.
    EXPECT_FALSE(pane->HandleKeyUp(66, 0, 0));
    EXPECT_EQ(delegate.keys.back().Encoding(), kEncodingUTF8);
}

TEST_P(PaneTest, AWheelThePaneUsesIsConsumedAndFiresNoEvent)
{
    struct Case {
        bool paneUses;
        bool controlAnswer;
        bool consumed;
        Strings log;
    };
    // The pane is asked first, and its yes ends the matter with the control never told. Only when
    // it declines does the control's event fire, and then the control's answer decides whether the
    // wheel counts as consumed.
    const Case cases[] = {
        {true, false, true, {}},
        {false, true, true, {"control:wheel"}},
        {false, false, false, {"control:wheel"}},
    };
    for (const Case& c : cases) {
        TestWindow window;
        auto* pane = new TestPane(&window, "pane", Rect{0, 0, 10, 10});
        FakeControl control;
        control.wheelAnswer = c.controlAnswer;
        pane->SetRunControl(AsControl(&control));
        pane->usesWheel = c.paneUses;
        // The window of the previous case logged pane:deleted as it went away, which would spoil
        // the comparison below.
        Log().clear();
        EXPECT_EQ(pane->HandleEventMouseWheel(1, 1, 0, 1), c.consumed);
        EXPECT_EQ(Log(), c.log);
    }
}

TEST_P(PaneTest, AWheelHandlerThatClosesItsPaneConsumesTheWheel)
{
    TestWindow window;
    bool alive = true;
    auto* pane = new TestPane(&window, "pane", Rect{0, 0, 10, 10});
    pane->alive = &alive;
    // The lambda is stored in the pane it closes, and HandleMouseWheel reads usesWheel after it
    // returns, so the pane must not be deleted before the handler is done.
    pane->onWheel = [pane] { pane->Close(); };
    // usesWheel is still false here, so the true result comes from the pane having closed, not
    // from its answer.
    EXPECT_TRUE(pane->HandleEventMouseWheel(1, 1, 0, 1));
    EXPECT_FALSE(alive);
}

TEST_P(PaneTest, ContextualClicksAndCursorsGoToTheTopmostVisibleChildUnderThePoint)
{
    TestWindow window;
    struct ClickPane : TestPane {
        using TestPane::TestPane;
        bool HandleCMMClick(int, int, int) override
        {
            Log().push_back(name + ":cmm");
            return takes;
        }
        bool takes = true;
    };
    auto* below = new ClickPane(&window, "below", Rect{0, 0, 50, 50});
    // Both panes have the same bounds, so only the order of creation puts this one on top.
    auto* above = new ClickPane(&window, "above", Rect{0, 0, 50, 50});
    EXPECT_TRUE(window.HandleCMMClick(5, 5, 0));
    EXPECT_EQ(Log(), (Strings{"above:cmm"}));
    Log().clear();
    above->takes = false;
    // With below hidden, nobody is left to take the click that above now declines: below is not
    // asked and the window reports false.
    below->ShowPane(false);
    EXPECT_FALSE(window.HandleCMMClick(5, 5, 0));
    EXPECT_EQ(Log(), (Strings{"above:cmm"}));
    EXPECT_FALSE(window.ChangeCursor(5, 5));  // no pane has a cursor
}

} // namespace
