// The pane tree: construction and embedding, the lifetime protocol (a pane
// closed inside its own handler), control locking, iteration and radio
// groups, death receivers.
#include <gtest/gtest.h>

#include "PaneTestSupport.h"

using namespace pane_test;

namespace {

using Strings = std::vector<std::string>;

TEST_P(PaneTest, AChildIsEmbeddedInItsParentOrInTheWindowWhenTheParentRefuses)
{
    TestWindow window;
    auto* box = new TestPane(&window, "box", Rect{10, 10, 100, 100});
    box->refuseChildren = true;
    auto* child = new TestPane(box, "child", Rect{20, 20, 30, 30});
    EXPECT_EQ(child->GetParent(), &window);
    EXPECT_TRUE(window.Contains(child, false));
    EXPECT_FALSE(box->Contains(child, true));
    EXPECT_EQ(GetSubPaneWindow(child), &window);
    // The child ends up in the window too, but it was made on box, so it does not join the tab
    // order.
    EXPECT_EQ(window.mTabOrder.Panes(), (std::vector<SubPane*>{box}));  // only panes made on the window itself

    // Made without a parent, this pane is the root of a tree with no window, so looking up a
    // window from inside it gives null.
    TestPane orphan(nullptr, "orphan", Rect{0, 0, 5, 5});
    auto* inner = new TestPane(&orphan, "inner", Rect{1, 1, 2, 2});
    EXPECT_EQ(GetSubPaneWindow(inner), nullptr);
    EXPECT_EQ(GetSubPaneWindow(nullptr), nullptr);
    // Closed by hand while its parent, a local object, still exists.
    inner->Close();
}

TEST_P(PaneTest, ClosingAnUnprotectedPaneClosesItsChildrenLastFirstAndDetachesIt)
{
    TestWindow window;
    auto* box = new TestPane(&window, "box", Rect{10, 10, 100, 100});
    new TestPane(box, "a", Rect{20, 20, 30, 30});
    new TestPane(box, "b", Rect{40, 40, 50, 50});
    Log().clear();
    box->Close();
    // A pane logs in its destructor, so this is the order of deletion: b was added last and goes
    // first, and box goes only after its children. As nothing protects the panes, all of it has
    // happened by the time Close returns.
    EXPECT_EQ(Log(), (Strings{"b:deleted", "a:deleted", "box:deleted"}));
    EXPECT_TRUE(window.Children().empty());
    EXPECT_TRUE(window.mTabOrder.empty());
}

TEST_P(PaneTest, ChildrenLeavingInAnyOrderKeepTheOthersInOrder)
{
    // Children closed one by one leave holes that a read squeezes out; the
    // order of those left, re-parenting, a protected child and the parent's
    // own close all see a list without holes.
    struct Case {
        const char* name;
        std::vector<int> closed;
        Strings left;
    };
    // The numbers in closed are indexes into the children as created, c0 to c4, and are closed in
    // the order given. In the fourth case 1, 2 and 4 go, which leaves c0 and c3.
    const std::vector<Case> cases = {
        {"front first", {0, 1}, {"c2", "c3", "c4"}},
        {"middle", {2}, {"c0", "c1", "c3", "c4"}},
        {"last, then the one before", {4, 3}, {"c0", "c1", "c2"}},
        {"holes then the last", {1, 2, 4}, {"c0", "c3"}},
        {"all, scattered", {3, 0, 4, 1, 2}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWindow window;
        auto* box = new TestPane(&window, "box", Rect{0, 0, 100, 100});
        std::vector<TestPane*> children;
        for (int i = 0; i < 5; ++i)
            children.push_back(new TestPane(box, ("c" + std::to_string(i)).c_str(), Rect{1, 1, 9, 9}));
        // The vector keeps its closed entries, so an index goes on naming the same pane. Those
        // pointers are dead from here on, and the names below are read through box instead.
        for (int i : c.closed) children[size_t(i)]->Close();
        Strings names;
        for (SubPane* child : box->Children()) names.push_back(static_cast<TestPane*>(child)->name);
        EXPECT_EQ(names, c.left);
        // One added after the holes goes last; one moved out leaves the rest.
        auto* late = new TestPane(box, "late", Rect{1, 1, 9, 9});
        EXPECT_EQ(box->Children().back(), late);
        // late now belongs to the window, so closing box must leave it alone; that is why it can
        // still be closed by itself at the end.
        late->ReassignParent(&window);
        EXPECT_FALSE(box->Contains(late, false));
        Log().clear();
        box->Close();  // the rest closed last first, none twice
        // One entry for each child left and one for box: the middle case gives 4 + 1 = 5. A child
        // deleted twice or left behind would change the count.
        EXPECT_EQ(Log().size(), c.left.size() + 1);
        late->Close();
    }
}

TEST_P(PaneTest, APaneClosedInsideItsOwnHandlerLivesUntilTheDispatchUnprotectsIt)
{
    TestWindow window;
    bool alive = true;
    auto* pane = new TestPane(&window, "pane", Rect{10, 10, 100, 100});
    pane->alive = &alive;
    FakeControl control;
    pane->SetRunControl(AsControl(&control));
    TestDelegate delegate;
    pane->addDelegate(&delegate);
    // Runs in the middle of HandleEventMouseEnter, through the fireMouseEnter service. The
    // dispatch still needs the pane when this returns, so Close may detach it here but not delete
    // it.
    control.onEnter = [&] {
        pane->Close();
        EXPECT_TRUE(alive);  // closed, detached, not deleted
        EXPECT_TRUE(window.Children().empty());
    };
    EXPECT_TRUE(pane->HandleEventMouseEnter());
    // The deletion happens before HandleEventMouseEnter returns, so pane must not be used after
    // that call.
    EXPECT_FALSE(alive);
    // Closing and deletion are two separate steps here, yet the delegate hears of the closing
    // once.
    EXPECT_EQ(delegate.closings, 1);
}

TEST_P(PaneTest, InputForAClosingPaneIsSwallowed)
{
    TestWindow window;
    auto* pane = new TestPane(&window, "pane", Rect{10, 10, 100, 100});
    FakeControl control;
    pane->SetRunControl(AsControl(&control));
    // This hold keeps the memory valid after Close, so that the calls below can be made on a
    // closed pane at all.
    ASSERT_TRUE(pane->Protect());
    pane->Close();
    // A refused Protect adds no hold. The one Unprotect below therefore balances the single
    // successful Protect and is the call that deletes the pane.
    EXPECT_FALSE(pane->Protect());
    EXPECT_FALSE(pane->HandleEventMouseEnter());
    EXPECT_FALSE(pane->HandleEventMouseWheel(0, 0, 0, 1));
    EXPECT_TRUE(pane->UnprotectCausesDeath());  // the pane is gone now
}

TEST_P(PaneTest, ResizingHonoursControlLocks)
{
    struct Case {
        uint32_t locks;
        Rect after;
    };
    // The box grows by 10 at the bottom and 20 at the right. A child with no lock stays put, one
    // locked to the far edge alone moves with it, and one locked to both edges stretches. With
    // kLockRight the child goes from left 20, right 60 to 40 and 80; with left and right locked
    // only the right edge moves, to 80.
    const Case cases[] = {
        {0, Rect{20, 20, 40, 60}},
        {kLockRight, Rect{20, 40, 40, 80}},
        {kLockLeft | kLockRight, Rect{20, 20, 40, 80}},
        {kLockBottom, Rect{30, 20, 50, 60}},
        {kLockTop | kLockBottom, Rect{20, 20, 50, 60}},
    };
    for (const Case& c : cases) {
        TestWindow window;
        auto* box = new TestPane(&window, "box", Rect{10, 10, 200, 200});
        auto* child = new TestPane(box, "child", Rect{20, 20, 40, 60});
        FakeControl control;
        control.locks = c.locks;
        child->SetRunControl(AsControl(&control));
        const Rect bigger{10, 10, 210, 220};
        box->ResizePane(&bigger, false);
        EXPECT_EQ(child->mBounds.left, c.after.left) << c.locks;
        EXPECT_EQ(child->mBounds.right, c.after.right) << c.locks;
        EXPECT_EQ(child->mBounds.top, c.after.top) << c.locks;
        EXPECT_EQ(child->mBounds.bottom, c.after.bottom) << c.locks;
        // After the resize the old bounds hold the new right edge, 220, and no longer the 200 the
        // box started with.
        EXPECT_EQ(box->mOldBounds.right, 220);
    }
}

TEST_P(PaneTest, MovingAPaneMovesItsChildrenByTheSameOffset)
{
    TestWindow window;
    auto* box = new TestPane(&window, "box", Rect{10, 10, 100, 100});
    auto* child = new TestPane(box, "child", Rect{20, 30, 40, 50});
    // The top goes from 10 to 15 and the left from 10 to 40, an offset of 5 down and 30 across.
    // The child's top 20 becomes 25 and its left 30 becomes 60; the box stays 130 - 40 = 90 wide.
    box->MovePane(Rect{15, 40, 105, 130}, false);
    EXPECT_EQ(child->mBounds.top, 25);
    EXPECT_EQ(child->mBounds.left, 60);
    EXPECT_EQ(box->mWidth, 90);
}

TEST_P(PaneTest, IterationVisitsOnlyLeaves)
{
    TestWindow window;
    auto* box = new TestPane(&window, "box", Rect{10, 10, 100, 100});
    new TestPane(box, "a", Rect{20, 20, 30, 30});
    new TestPane(box, "b", Rect{40, 40, 50, 50});
    // Static, because the callback captures nothing and can reach only such a variable. It keeps
    // its contents between runs, hence the clear.
    static Strings visited;
    visited.clear();
    window.IterateChildren(
        [](SubPane* pane, long) -> unsigned char {
            visited.push_back(static_cast<TestPane*>(pane)->name);
            // A nonzero result lets the walk go on. The limit of five ends a walk that keeps
            // visiting panes; the two leaves here never reach it.
            return visited.size() < 5;
        },
        0);
    EXPECT_EQ(visited, (Strings{"a", "b"}));
}

TEST_P(PaneTest, RadioButtonsGroupWithTheInnermostContainingSibling)
{
    TestWindow window;
    // All six panes are direct children of the window, so the grouping rests on their rectangles
    // and not on the tree. Both outer and inner enclose radio, and inner is the tighter of the
    // two.
    auto* outer = new TestPane(&window, "outer", Rect{0, 0, 200, 200});
    auto* inner = new TestPane(&window, "inner", Rect{10, 10, 100, 100});
    auto* radio = new TestPane(&window, "radio", Rect{20, 20, 30, 30});
    new TestPane(&window, "mate", Rect{40, 40, 50, 50});
    new TestPane(&window, "outside", Rect{150, 150, 160, 160});
    new TestPane(&window, "otherPage", Rect{60, 60, 70, 70}, 2);
    Log().clear();
    RadioBehaviour(radio);
    // mate is the only other pane inside inner on the same page. outside lies in outer alone,
    // otherPage is inside inner but on panel 2, and radio itself is not reset.
    EXPECT_EQ(Log(), (Strings{"mate:reset"}));

    // Without a containing sibling every sibling on the same page is reset.
    outer->MovePane(Rect{300, 300, 310, 310}, false);
    inner->MovePane(Rect{320, 320, 330, 330}, false);
    Log().clear();
    RadioBehaviour(radio);
    // The former containers now count as ordinary siblings and are reset too, in order of
    // creation. otherPage is still left out by its panel.
    EXPECT_EQ(Log(), (Strings{"outer:reset", "inner:reset", "mate:reset", "outside:reset"}));
}

struct CountingReceiver : PaneDeathNotificationReceiver {
    void PaneDying(Pane*) override { ++told; }
    int told = 0;
};

TEST_P(PaneTest, DeathReceiversAreToldOncePerRegistration)
{
    // On the heap, so that it can be deleted before the last pane below dies.
    auto* receiver = new CountingReceiver;
    Pane::AddPaneDeathNotificationReceiver(receiver);
    Pane::AddPaneDeathNotificationReceiver(receiver);
    { Pane pane(Rect{0, 0, 1, 1}); }
    EXPECT_EQ(receiver->told, 2);
    // With false one registration goes and the other stays, so the next dying pane raises the
    // count by one, from 2 to 3.
    Pane::RemovePaneDeathNotificationReceiver(receiver, false);
    { Pane pane(Rect{0, 0, 1, 1}); }
    EXPECT_EQ(receiver->told, 3);
    // The pane that dies after this must not reach the receiver, whose memory is already gone.
    delete receiver;  // removes the remaining registration
    { Pane pane(Rect{0, 0, 1, 1}); }
}

TEST_P(PaneTest, ReassigningAndOrphaningMoveChildrenToTheParent)
{
    TestWindow window;
    auto* box = new TestPane(&window, "box", Rect{10, 10, 100, 100});
    auto* a = new TestPane(box, "a", Rect{20, 20, 30, 30});
    auto* b = new TestPane(box, "b", Rect{40, 40, 50, 50});
    a->ReassignParent(a);  // itself: nothing
    EXPECT_EQ(a->GetParent(), box);
    // The children go to the parent of box, here the window, and box stays open with none.
    box->OrphanChildren();
    EXPECT_EQ(a->GetParent(), &window);
    EXPECT_EQ(b->GetParent(), &window);
    EXPECT_TRUE(box->Children().empty());
    EXPECT_EQ(window.mTabOrder.Panes().front(), box);  // its place in the tab order kept
}

} // namespace
