// The tab-order store: order kept through removals from anywhere, a pane
// put back where it was (also after the holes were squeezed out), the
// insertion rules of ReorderControl, and a pane in the order only once.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "windows/panes/TabOrder.h"

namespace {

// The store never looks inside a pane, so numbered addresses do.
SubPane* P(int i) { return reinterpret_cast<SubPane*>(uintptr_t(i + 1) * 16); }

std::vector<SubPane*> Range(int from, int to, int step = 1)
{
    std::vector<SubPane*> panes;
    for (int i = from; step > 0 ? i < to : i > to; i += step) panes.push_back(P(i));
    return panes;
}

TabOrder Filled(int n)
{
    TabOrder order;
    for (int i = 0; i < n; ++i) order.Append(P(i));
    return order;
}

TEST(TabOrderTest, RemovalsFromAnyEndKeepTheOrder)
{
    struct Case {
        const char* name;
        int count;
        std::vector<int> removed;
        std::vector<SubPane*> left;
    };
    const std::vector<Case> cases = {
        {"front half, compacted", 100, [] { std::vector<int> r; for (int i = 0; i < 60; ++i) r.push_back(i); return r; }(), Range(60, 100)},
        {"back half", 100, [] { std::vector<int> r; for (int i = 99; i >= 40; --i) r.push_back(i); return r; }(), Range(0, 40)},
        {"every other one", 100, [] { std::vector<int> r; for (int i = 0; i < 100; i += 2) r.push_back(i); return r; }(), Range(1, 100, 2)},
        {"all", 40, [] { std::vector<int> r; for (int i = 0; i < 40; ++i) r.push_back(i); return r; }(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TabOrder order = Filled(c.count);
        for (int i : c.removed) EXPECT_GE(order.Remove(P(i)), 0);
        EXPECT_EQ(order.Panes(), c.left);
        EXPECT_EQ(order.size(), c.left.size());
        for (int i : c.removed) EXPECT_FALSE(order.Contains(P(i)));
        EXPECT_EQ(order.Remove(P(c.removed.front())), -1);  // a second removal misses
        order.Append(P(1000));
        EXPECT_EQ(order.Panes().back(), P(1000));
    }
}

TEST(TabOrderTest, APaneRemovedGoesBackWhereItWas)
{
    // Removed alone, and removed when its removal squeezes the holes out.
    for (const int before : {0, 30}) {
        SCOPED_TRACE(before);
        TabOrder order = Filled(50);
        for (int i = 0; i < before; ++i) order.Remove(P(i));
        const std::vector<SubPane*> expected = order.Panes();
        const int place = order.Remove(P(40));
        ASSERT_GE(place, 0);
        order.InsertAt(P(40), place);
        EXPECT_EQ(order.Panes(), expected);
    }
    TabOrder order = Filled(3);
    order.InsertAt(P(7), 0);  // a place at the front
    order.InsertAt(P(8), 99);  // a place past the end is the end
    EXPECT_EQ(order.Panes(), (std::vector<SubPane*>{P(7), P(0), P(1), P(2), P(8)}));
}

TEST(TabOrderTest, InsertAfterAndDuplicates)
{
    struct Case {
        const char* name;
        SubPane* after;
        std::vector<SubPane*> expected;
    };
    const std::vector<Case> cases = {
        {"nil puts it first", nullptr, {P(9), P(0), P(1), P(2), P(3)}},
        {"after a pane", P(1), {P(0), P(1), P(9), P(2), P(3)}},
        {"after the last", P(3), {P(0), P(1), P(2), P(3), P(9)}},
        {"an absent pane puts it last", P(77), {P(0), P(1), P(2), P(3), P(9)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TabOrder order = Filled(4);
        order.InsertAfter(P(9), c.after);
        EXPECT_EQ(order.Panes(), c.expected);
    }
    // After a pane whose follower left: the hole is filled in order.
    TabOrder order = Filled(4);
    order.Remove(P(2));
    order.InsertAfter(P(9), P(1));
    EXPECT_EQ(order.Panes(), (std::vector<SubPane*>{P(0), P(1), P(9), P(3)}));
    // A pane is in the order once, whichever way it is added.
    order.Append(P(0));
    order.InsertAt(P(3), 0);
    order.InsertAfter(P(9), nullptr);
    EXPECT_EQ(order.Panes(), (std::vector<SubPane*>{P(0), P(1), P(9), P(3)}));
    order.Append(nullptr);
    EXPECT_EQ(order.size(), 4u);
    order.Clear();
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(order.Panes().empty());
}

} // namespace
