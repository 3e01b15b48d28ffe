// The double-click test over a scripted event clock and contextual flag.
#include <gtest/gtest.h>

#include "app/ApplicationQuit.h"
#include "core/entrypoints/NeighbourServices.h"
#include "windows/panes/DoubleClickTester.h"

namespace {

// The replaced services are lambdas without captures, so the test scripts the time and the flag
// through these two globals.
uint32_t gTicks = 0;
bool gContextual = false;

// The event time and the contextual flag come from the test while it runs.
class DoubleClicks : public testing::Test {
protected:
    void SetUp() override
    {
        // The service tables are shared by the whole binary, so the former functions are kept and
        // put back in TearDown.
        mTicks = GetApplicationServices().pumpedEventTicks;
        mContextual = GetNeighbourServices().isContextualClick;
        GetApplicationServices().pumpedEventTicks = [](uint32_t* ticks) {
            *ticks = gTicks;
            return true;
        };
        GetNeighbourServices().isContextualClick = [] { return gContextual; };
        // A new tester starts from time 0. At 1000 its first click is far outside the interval of
        // 30 and cannot count as a double click.
        gTicks = 1000;
        gContextual = false;
    }
    void TearDown() override
    {
        GetApplicationServices().pumpedEventTicks = mTicks;
        GetNeighbourServices().isContextualClick = mContextual;
    }
    bool (*mTicks)(uint32_t*) = nullptr;
    bool (*mContextual)() = nullptr;
};

TEST_F(DoubleClicks, EachClickIsComparedWithTheOneBefore)
{
    struct Click {
        long x, y, id;
        uint32_t after;  // ticks since the click before
        bool contextual;
        bool doubleClick;
    };
    const uint32_t limit = GetDblTime();
    // The delays of 5 in the table count as quick only while the interval is larger than that, so
    // its value is pinned first.
    ASSERT_EQ(limit, 30u);
    struct Case {
        const char* name;
        std::vector<Click> clicks;
    } cases[] = {
        {"4 pixels apart", {{10, 10, 0, 0, false, false}, {14, 10, 0, 5, false, true}}},
        {"5 pixels apart", {{10, 10, 0, 0, false, false}, {15, 10, 0, 5, false, false}}},
        {"4 pixels down", {{10, 10, 0, 0, false, false}, {10, 14, 0, 5, false, true}}},
        {"exactly the interval", {{10, 10, 0, 0, false, false}, {10, 10, 0, limit, false, false}}},
        {"other modifiers", {{10, 10, 0, 0, false, false}, {10, 10, 0x200, 5, false, false}}},
        {"contextual after plain", {{10, 10, 0, 0, false, false}, {10, 10, 0, 5, true, false}}},
        {"plain after contextual", {{10, 10, 0, 0, true, false}, {10, 10, 0, 5, false, false}}},
        {"three in place", {{10, 10, 0, 0, false, false}, {10, 10, 0, 5, false, true}, {10, 10, 0, 5, false, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a tester of its own, so no click is compared with one from the case
        // before.
        DoubleClickTester tester;
        for (const Click& click : c.clicks) {
            gTicks += click.after;
            gContextual = click.contextual;
            tester.Clicked(click.x, click.y, click.id);
            // In the last case the third click is compared with the second, not the first, so it
            // is a double click again.
            EXPECT_EQ(tester.doubleClick, click.doubleClick);
        }
        gTicks += 1000;
    }
}

TEST_F(DoubleClicks, TheFirstClickNearTheCornerIsKeptOutByTheTimeAlone)
{
    DoubleClickTester tester;
    // 10 ticks after 0 is below 30 and the point is close enough to the start position, so the
    // very first click counts as double. At 1000 the same point does not.
    gTicks = 10;  // within the interval of the start time 0
    tester.Clicked(0, 0, 0);
    EXPECT_TRUE(tester.doubleClick);
    DoubleClickTester later;
    gTicks = 1000;
    later.Clicked(0, 0, 0);
    EXPECT_FALSE(later.doubleClick);
}

} // namespace
