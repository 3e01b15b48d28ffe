// QuickDraw regions over pixman: the set operations, bounds and hit tests,
// the port's clip as a region, a window's update region, and the handles'
// lifetime.
#include <gtest/gtest.h>

#include <vector>

#include "PortCanvas.h"
#include "platform/carbon/Regions.h"

namespace {

using namespace platform::carbon;

QDRect R(int16_t left, int16_t top, int16_t right, int16_t bottom) { return {top, left, bottom, right}; }

class Regions : public testing::Test {
protected:
    void SetUp() override { live_ = CountLiveRegions(); }
    void TearDown() override
    {
        for (RgnHandle r : made_) DisposeRgn(r);
        EXPECT_EQ(CountLiveRegions(), live_);
    }
    RgnHandle Rect(int16_t left, int16_t top, int16_t right, int16_t bottom)
    {
        RgnHandle r = NewRgn();
        SetRectRgn(r, left, top, right, bottom);
        made_.push_back(r);
        return r;
    }
    RgnHandle Empty()
    {
        made_.push_back(NewRgn());
        return made_.back();
    }
    size_t live_ = 0;
    std::vector<RgnHandle> made_;
};

TEST_F(Regions, DifferenceUnionAndIntersectionOfRectangles)
{
    // A frame: the outer rectangle less the inner one is four bands.
    RgnHandle outer = Rect(0, 0, 100, 60), inner = Rect(10, 20, 90, 50), frame = Empty();
    DiffRgn(outer, inner, frame);
    EXPECT_EQ(GetRegionRects(frame).size(), 4u);  // the top band, the two sides, the bottom band
    QDRect bounds;
    GetRegionBounds(frame, &bounds);
    EXPECT_EQ(bounds, R(0, 0, 100, 60));
    struct Probe {
        int16_t h, v;
        bool in;
    } probes[] = {{5, 5, true}, {50, 30, false}, {95, 55, true}, {10, 20, false}, {9, 20, true}, {100, 30, false}};
    for (const Probe& p : probes) EXPECT_EQ(PtInRgn({p.v, p.h}, frame), p.in) << p.h << "," << p.v;
    EXPECT_FALSE(RectInRgn(R(20, 25, 80, 45), frame));
    EXPECT_TRUE(RectInRgn(R(0, 0, 200, 10), frame));

    // Union back to the whole; the destination may be a source.
    UnionRgn(frame, inner, frame);
    EXPECT_TRUE(EqualRgn(frame, outer));
    SectRgn(outer, Rect(50, 50, 200, 200), frame);
    GetRegionBounds(frame, &bounds);
    EXPECT_EQ(bounds, R(50, 50, 100, 60));
    OffsetRgn(frame, -50, 10);
    GetRegionBounds(frame, &bounds);
    EXPECT_EQ(bounds, R(0, 60, 50, 70));
}

TEST_F(Regions, EmptyRegionsAndNilHandles)
{
    RgnHandle r = Rect(10, 10, 10, 40);  // no width
    EXPECT_TRUE(EmptyRgn(r));
    QDRect bounds{1, 1, 1, 1};
    GetRegionBounds(r, &bounds);
    EXPECT_EQ(bounds, R(0, 0, 0, 0));
    RectRgn(r, R(30, 30, 20, 40));  // right left of left
    EXPECT_TRUE(EmptyRgn(r));
    SetRectRgn(r, 0, 0, 5, 5);
    EXPECT_FALSE(EmptyRgn(r));
    SetEmptyRgn(r);
    EXPECT_TRUE(EmptyRgn(r));
    // Nil handles are ignored.
    DiffRgn(nullptr, r, r);
    UnionRgn(r, nullptr, r);
    CopyRgn(nullptr, r);
    EXPECT_TRUE(EmptyRgn(nullptr));
    EXPECT_FALSE(PtInRgn({0, 0}, nullptr));
    EXPECT_TRUE(GetRegionRects(nullptr).empty());
    DisposeRgn(nullptr);
}

TEST_F(Regions, ThePortsClipIsARegionThatClipRectAndSetClipShare)
{
    carbon_test::PortCanvas canvas(60, 40);
    RgnHandle saved = Empty();
    GetClip(saved);  // no clip: the whole plane
    EXPECT_TRUE(PtInRgn({-1000, 30000}, saved));
    ClipRect(R(0, 0, 30, 20));
    GetClip(saved);
    EXPECT_TRUE(EqualRgn(saved, Rect(0, 0, 30, 20)));
    // A clip with a hole, set and read back: the port keeps its own copy.
    RgnHandle holed = Empty();
    DiffRgn(Rect(0, 0, 60, 40), Rect(20, 10, 40, 30), holed);
    SetClip(holed);
    SetEmptyRgn(holed);
    RgnHandle now = Empty();
    GetClip(now);
    EXPECT_TRUE(PtInRgn({5, 5}, now));
    EXPECT_FALSE(PtInRgn({20, 30}, now));
    ClearClip();
    GetClip(now);
    EXPECT_TRUE(PtInRgn({20, 30}, now));
    // Without a port nothing is set.
    {
        PortScope none(nullptr);
        SetClip(holed);
        ClipRect(R(0, 0, 1, 1));
    }
}

TEST_F(Regions, InvalidationGrowsAWindowsUpdateRegionAndValidationShrinksIt)
{
    WindowRef w = carbon_test::TestWindow(3);
    RgnHandle update = Empty();
    EXPECT_EQ(GetWindowUpdateRegion(w, update), noErr);
    EXPECT_TRUE(EmptyRgn(update));
    EXPECT_EQ(InvalWindowRect(w, R(0, 0, 50, 50)), noErr);
    EXPECT_EQ(InvalWindowRgn(w, Rect(40, 40, 100, 60)), noErr);
    GetWindowUpdateRegion(w, update);
    QDRect bounds;
    GetRegionBounds(update, &bounds);
    EXPECT_EQ(bounds, R(0, 0, 100, 60));
    EXPECT_EQ(ValidWindowRgn(w, Rect(0, 0, 100, 45)), noErr);
    GetWindowUpdateRegion(w, update);
    GetRegionBounds(update, &bounds);
    EXPECT_EQ(bounds, R(0, 45, 100, 60));
    EXPECT_NE(InvalWindowRgn(nullptr, update), noErr);
    EXPECT_NE(InvalWindowRgn(w, nullptr), noErr);
    ClearWindowUpdateRegion(w);
    GetWindowUpdateRegion(w, update);
    EXPECT_TRUE(EmptyRgn(update));
}

} // namespace
