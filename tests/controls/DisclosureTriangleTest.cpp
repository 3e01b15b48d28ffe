// The drawn disclosure triangle: its facings as polygons, tracking a click
// from scripted mouse states, the animation frames and their pauses, and
// Redraw with and without the owner-drawn flag.
#include <ombrix/arrays.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/triangle/DisclosureTriangle.h"
#include "graphics/context/Graphics.h"
#include "platform/appkit/Clock.h"
#include "platform/carbon/MouseTracking.h"

namespace {

// Prints horizontal before vertical, although a Rect is initialised as top, left, bottom, right:
// {20, 40, 32, 52} becomes "40,20-52,32".
std::string RectText(const Rect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

// A context that writes down the erases and polygons drawn into it.
class Recorder final : public Graphics {
public:
    // The log is borrowed and has to outlive the recorder. Several recorders may share one log,
    // which then keeps their drawing in order.
    explicit Recorder(std::vector<std::string>* log) : Graphics(nullptr), log_(log) {}
    void EraseRect(const Rect* r) override { log_->push_back("erase " + RectText(*r)); }
    void DrawPolygon(RuntimeArray* points, bool fill) override
    {
        std::string text = fill ? "fill" : "frame";
        // The coordinates start at element 1, as x, y pairs. Odd elements follow a space and even
        // ones a comma, so 42, 20, 47, 25 is logged as " 42,20 47,25".
        for (int32_t i = 1; i <= RuntimeUBound(points); ++i)
            text += (i % 2 ? " " : ",") + std::to_string(RuntimeDirectReadIntArray(points, i));
        log_->push_back(text);
    }
    void SelectGraphics() override { log_->push_back("select"); }

private:
    std::vector<std::string>* log_;
};

// The mouse as a script of (button down, x, y) steps, one per poll; the
// contexts and pauses logged.
struct ScriptedTriangle : ImplementDisclosureTriangle {
    using ImplementDisclosureTriangle::ImplementDisclosureTriangle;
    struct Step {
        bool down;
        int x, y;
    };
    // A new context for each request, all writing to the same log, so the "context" lines count
    // how often the triangle asked for one.
    Graphics* getGraphics() override
    {
        log.push_back("context");
        return new Recorder(&log);
    }
    // Each poll consumes one step and leaves it in mouse for TrackMouse to report. Once the script
    // has run out the button reads as up, so a tracking loop ends even when the script has no
    // release step.
    bool TrackStillDown() override
    {
        if (next >= script.size()) return false;
        mouse = script[next++];
        return mouse.down;
    }
    // A step holds x, y but a Point is initialised as vertical, horizontal, hence the swap.
    Point TrackMouse() override { return Point{int16_t(mouse.y), int16_t(mouse.x)}; }
    void BeginTracking(Point) override {}
    void PauseTicks(int ticks) override { log.push_back("pause " + std::to_string(ticks)); }

    std::vector<Step> script;
    size_t next = 0;
    Step mouse{};
    std::vector<std::string> log;
};

const Rect kBox{20, 40, 32, 52};  // top 20, left 40, 12 by 12

// Returns the log of one real drawing for other tests to compare with. Entry 0 is the erase and
// entry 1 the polygon; facings that only erase, such as 2, have no entry 1.
std::vector<std::string> Facing(int facing)
{
    std::vector<std::string> log;
    Recorder g(&log);
    ImplementDisclosureTriangle triangle(1, nullptr, -1, kBox);
    triangle.DrawTriangleFacing(&g, kBox, facing);
    return log;
}

// With left 40 and top 20, facing 0 runs from l+2,t through l+7,t+5 to l+2,t+10, and facing 4 from
// l,t+2 through l+10,t+2 to l+5,t+7. The erase covers the whole 12 by 12 box.
TEST(DisclosureTriangle, FacingsArePolygonsInTheTopLeftTenByTen)
{
    struct Case {
        int facing;
        std::vector<std::string> drawn;
    } cases[] = {
        {0, {"erase 40,20-52,32", "fill 42,20 47,25 42,30"}},   // right: closed
        {1, {"erase 40,20-52,32", "fill 40,22 50,22 44,27"}},   // down, tip at l+4
        {2, {"erase 40,20-52,32"}},                             // erased only
        {3, {"erase 40,20-52,32", "fill 47,20 42,25 47,30"}},   // left
        {4, {"erase 40,20-52,32", "fill 40,22 50,22 45,27"}},   // down: open
        {5, {"erase 40,20-52,32"}},
        {-1, {"erase 40,20-52,32"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Facing(c.facing), c.drawn) << "facing " << c.facing;
}

TEST(DisclosureTriangle, AnyNonZeroValueDrawsOpenAndAnUnsetOneReadsClosed)
{
    ScriptedTriangle triangle(1, nullptr, -1, kBox);
    EXPECT_EQ(triangle.getValue(), 0);
    EXPECT_EQ(triangle.GetMacHandle(), nullptr);
    std::vector<std::string> open1, open4, closed;
    Recorder g1(&open1), g4(&open4), g0(&closed);
    // The last argument is a value, not a facing. Value 1 draws facing 4 with its tip at x 45,
    // whereas facing 1 has its tip at 44.
    triangle.drawTriangle(&g1, kBox, 1);
    triangle.drawTriangle(&g4, kBox, 4);
    triangle.drawTriangle(&g0, kBox, 0);
    EXPECT_EQ(open1, open4);
    EXPECT_EQ(open4, Facing(4));
    EXPECT_EQ(closed, Facing(0));
    // The value is stored as given, not reduced to the 0 or 4 that a click stores.
    triangle.setValue(7);
    EXPECT_EQ(triangle.getValue(), 7);
    EXPECT_TRUE(triangle.log.empty());  // setValue draws nothing
}

// The press is written vertical first and the script steps horizontal first, so {25, 45} and
// {true, 45, 25} are the same place.
struct ClickCase {
    const char* what;
    int value;                                  // the row's state handed in
    Point press;                                // (v, h)
    std::vector<ScriptedTriangle::Step> script;  // the polls after the press
    bool hit;
    bool changed;
    int storedValue;
    std::vector<int> facingsDrawn;  // in order, through fresh contexts
};

// A press inside draws the state it would switch to, leaving the box draws the current state,
// coming back draws the target again, and a release inside draws it once more. For "out and back
// in" with value 1 that is 0, 4, 0, 0. Moves that stay on one side draw nothing, and a release
// outside keeps the old value.
TEST(DisclosureTriangle, TrackingAClickFromScriptedMouseStates)
{
    const ClickCase cases[] = {
        {"outside", 0, {10, 45}, {}, false, false, 0, {}},
        {"right edge is outside", 0, {25, 52}, {}, false, false, 0, {}},
        {"press and release inside opens", 0, {25, 45}, {{true, 45, 25}, {false, 45, 25}}, true, true, 4, {4, 4}},
        {"closes an open row", 4, {25, 45}, {{false, 45, 25}}, true, true, 0, {0, 0}},
        {"out, released outside", 0, {25, 45},
         {{true, 45, 25}, {true, 60, 25}, {true, 70, 25}, {false, 70, 25}}, true, false, 0, {4, 0}},
        {"out and back in", 1, {25, 45},
         {{true, 60, 25}, {true, 60, 26}, {true, 44, 21}, {false, 44, 21}}, true, true, 0, {0, 4, 0, 0}},
    };
    for (const ClickCase& c : cases) {
        ScriptedTriangle triangle(1, nullptr, -1, kBox);
        triangle.setValue(c.value);
        triangle.script = c.script;
        // Starts out non-zero, so the cases that expect no change also prove that the call writes
        // a zero, even when the press misses the box.
        unsigned char changed = 7;
        EXPECT_EQ(triangle.handleTriangleClick(c.press, kBox, c.value, changed), c.hit) << c.what;
        EXPECT_EQ(changed != 0, c.changed) << c.what;
        EXPECT_EQ(triangle.getValue(), c.storedValue) << c.what;
        std::vector<int> facings;
        // Looks at the polygon lines only. The text of facing 4 counts as open and other polygons
        // as 0, the closed facing.
        for (const std::string& line : triangle.log)
            if (line.rfind("fill", 0) == 0) facings.push_back(line == Facing(4)[1] ? 4 : 0);
        EXPECT_EQ(facings, c.facingsDrawn) << c.what;
        // Ties each drawing to a context of its own: four facings drawn need four "context" lines.
        const long contexts = std::count(triangle.log.begin(), triangle.log.end(), "context");
        EXPECT_EQ(contexts, long(c.facingsDrawn.size())) << c.what;
    }
}

// Without overrides the triangle reads the legacy tracking input, here a
// scripted press: out of the box and back in, released inside.
struct DrawnOnly : ImplementDisclosureTriangle {
    using ImplementDisclosureTriangle::ImplementDisclosureTriangle;
    // Unlike ScriptedTriangle this logs no "context" line, so the log holds drawing alone.
    Graphics* getGraphics() override { return new Recorder(&log); }
    std::vector<std::string> log;
};

TEST(DisclosureTriangle, TracksTheLegacyMouseInput)
{
    // Points are vertical, horizontal: 60 lies beyond the right edge at 52, and 45 is inside. The
    // press itself is passed to handleTriangleClick and is not a step.
    platform::carbon::ScriptMouseTracking({{{25, 60}, true}, {{25, 45}, true}, {{25, 45}, false}});
    DrawnOnly triangle(1, nullptr, -1, kBox);
    unsigned char changed = 0;
    EXPECT_TRUE(triangle.handleTriangleClick(Point{25, 45}, kBox, 0, changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(triangle.getValue(), 4);
    // Nothing left over means that tracking polled all the way to the release.
    EXPECT_EQ(platform::carbon::PendingMouseSteps(), 0u);
    const long fills = std::count_if(triangle.log.begin(), triangle.log.end(),
                                     [](const std::string& l) { return l.rfind("fill", 0) == 0; });
    EXPECT_EQ(fills, 4);  // target, current (out), target (in), target (released)
}

// Opening shows facing 1, a blank box, facing 3 and then facing 4; closing shows 3, blank, 1 and
// then 0. Pauses fall between frames, so there is none after the last. The stored value is 4 in
// both runs, which shows that the direction comes from the argument.
TEST(DisclosureTriangle, AnimationPlaysFourFramesWithThreePauses)
{
    ScriptedTriangle triangle(1, nullptr, -1, kBox);
    triangle.setValue(4);
    triangle.animateChange(kBox, 1);
    // The erase line is the same for every facing, so one copy serves all the frames.
    const std::string erase = Facing(0)[0];
    std::vector<std::string> opening = {"context", erase, Facing(1)[1], "pause 2", "context", erase, "pause 2",
                                        "context", erase, Facing(3)[1], "pause 2", "context", erase, Facing(4)[1]};
    EXPECT_EQ(triangle.log, opening);
    triangle.log.clear();
    triangle.animateChange(kBox, 0);
    std::vector<std::string> closing = {"context", erase, Facing(3)[1], "pause 2", "context", erase, "pause 2",
                                        "context", erase, Facing(1)[1], "pause 2", "context", erase, Facing(0)[1]};
    EXPECT_EQ(triangle.log, closing);
    EXPECT_EQ(triangle.getValue(), 4);  // the value is not changed
}

// The first constructor argument is the flag: with 1 Redraw leaves the context untouched, and with
// 0 it selects the context and then draws. Value 1 comes out as facing 4, as in drawTriangle.
TEST(DisclosureTriangle, RedrawPaintsOnlyWhenNotOwnerDrawn)
{
    std::vector<std::string> log;
    Recorder g(&log);
    ScriptedTriangle owned(1, nullptr, -1, kBox);
    owned.setValue(1);
    owned.Redraw(&g);
    EXPECT_TRUE(log.empty());
    ScriptedTriangle own(0, nullptr, -1, kBox);
    own.setValue(1);
    own.Redraw(&g);
    EXPECT_EQ(log, (std::vector<std::string>{"select", Facing(4)[0], Facing(4)[1]}));
}

double gNow = 0;
// Adds before returning, so after gNow = 100 the first reading is 101 and the second 102.
double SteppingClock() { return gNow += 1; }  // a second per reading

TEST(DisclosureTriangle, PausesWaitOnTheReplaceableClock)
{
    gNow = 100;
    auto previous = platform::appkit::SetClockSourceForTesting(&SteppingClock);
    PauseForTicks(2);  // the second reading is past the end: no real wait
    // Two readings are expected: one to start the pause, and one a full second later, well past
    // two ticks.
    const double after = gNow;
    PauseForTicks(0);
    // Put back before the checks, so that code running after this test does not read the stepping
    // clock.
    platform::appkit::SetClockSourceForTesting(previous);
    EXPECT_EQ(after, 102);
    EXPECT_EQ(gNow, after);  // no pause, no reading
}

} // namespace
