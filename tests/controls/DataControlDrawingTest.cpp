// The drawn navigator: its button width, its face at several sizes and in
// each state (golden images), and clicks on each area, which a delegate
// takes or refuses.
#include <string>
#include <vector>

#include "app/EventFocus.h"
#include "controls/datacontrol/DataControl.h"
#include "tests/controls/PassiveControlSupport.h"

namespace control_test {
namespace {

// Tests the DataControl pane directly, without a form, window or database. Bounds() gives each
// pane its size, height before width because a Rect runs top, left, bottom, right. Drawn pairs a
// pane with a canvas for the image and pixel checks, while Recorder stands in as the delegate for
// the click checks. A click runs in two halves: HandleClick marks the pressed button, and
// HandleMouseUp offers the move if the mouse is still over it.
Rect Bounds(int width, int height) { return Rect{0, 0, int16_t(height), int16_t(width)}; }

TEST(DataControlDrawing, TheButtonWidthIsAFifthOfTheWidthOrTheHeightAtMost35)
{
    struct Case {
        // Different limits win in turn: the height at 200x20, a fifth of the width at 100x30 and
        // 60x40, the cap of 35 at 400x50 and 500x36. A width of 0 gives 0.
        int width, height, button;
    } cases[] = {{200, 20, 20}, {100, 30, 20}, {400, 50, 35}, {500, 36, 35}, {60, 40, 12}, {0, 10, 0}};
    for (const Case& c : cases) {
        DataControl pane(nullptr, nullptr, 0, Bounds(c.width, c.height));
        EXPECT_EQ(pane.CalculateButtonWidth(), c.button) << c.width << "x" << c.height;
    }
}

// Pane and canvas share one size and origin, so a pane coordinate is also a canvas pixel. The
// fonts are set up before anything can be drawn.
struct Drawn {
    Drawn(int width, int height) : pane(nullptr, nullptr, 0, Bounds(width, height)), canvas(width, height)
    {
        UsePassiveTestFonts();
        pane.mFont.name = string("System");
        pane.mFont.size = 12;
        pane.mCaption = string("Customers");
    }
    void Draw() { pane.Redraw(canvas.g()); }
    DataControl pane;
    Canvas canvas;
};

TEST(DataControlDrawing, TheFaceAtSeveralSizesAndStates)
{
    struct Case {
        const char* name;
        int width, height;
        bool back, forward, enabled;
        // pressed uses the numbers of mPressedButton: 0 for none, then 1 to 4 from first to last,
        // so 3 draws the next button held down.
        int pressed, align;
        const char* caption;
    } cases[] = {
        {"datacontrol-200x20", 200, 20, false, true, true, 0, 0, "Customers"},
        {"datacontrol-100x30", 100, 30, true, true, true, 0, 1, "Customers"},
        {"datacontrol-400x50", 400, 50, true, false, true, 0, 2, "Customers"},
        {"datacontrol-disabled", 200, 24, true, true, false, 0, 1, "Customers"},
        {"datacontrol-pressed", 200, 24, true, true, true, 3, 0, "Customers"},
        {"datacontrol-cut", 120, 24, false, true, true, 0, 0, "A caption far too long for the box"},
    };
    for (const Case& c : cases) {
        Drawn d(c.width, c.height);
        // With no record set to work the state out from, the flags are set by hand. Each case has
        // a new Drawn, so none carries over.
        d.pane.mBackEnabled = c.back;
        d.pane.mForwardEnabled = c.forward;
        d.pane.mEnabled = c.enabled;
        d.pane.mPressedButton = c.pressed;
        d.pane.mTextAlign = int16_t(c.align);
        d.pane.mCaption = string(c.caption);
        d.Draw();
        ExpectMatchesGolden(d.canvas, c.name, 24);
    }
}

TEST(DataControlDrawing, ArrowsAreBlackWhileTheirGroupIsUsableAndGreyOtherwise)
{
    Drawn d(200, 20);
    d.pane.mBackEnabled = false;
    d.pane.mForwardEnabled = true;
    d.Draw();
    // Buttons are 20 wide here, so the pairs cover 0 to 40 and 160 to 200. Each area stops 4 short
    // on the caption's side.
    const Rect back{0, 0, 20, 36}, forward{0, 164, 20, 200};  // the arrows, not the caption's frame
    EXPECT_GT(d.canvas.Count(0x000000, forward, 8), 10);
    EXPECT_EQ(d.canvas.Count(0x000000, back, 8), 0);
    // Finding no black would also pass if nothing had been drawn, so the grey arrows must be found
    // as well.
    EXPECT_GT(d.canvas.Count(0x606060, back, 8), 10);
}

// A delegate that logs the moves offered and answers as told.
class Recorder final : public DataControlDelegate {
public:
    bool DataControlMoveFirst(RuntimeDataControl*) override { return Note("first"); }
    bool DataControlMovePrev(RuntimeDataControl*) override { return Note("previous"); }
    bool DataControlMoveNext(RuntimeDataControl*) override { return Note("next"); }
    bool DataControlMoveLast(RuntimeDataControl*) override { return Note("last"); }
    // Logs before it answers, so a refused move is recorded too.
    bool Note(const char* move)
    {
        log.push_back(move);
        return takes;
    }
    std::vector<std::string> log;
    // While true, the delegate takes the move and the pane does not go on to its own.
    bool takes = true;
};

TEST(DataControlDrawing, ClicksOnEachAreaOfferTheMoveWhenTheGroupIsUsable)
{
    Recorder recorder;
    RuntimeDataControl control{};
    DataControl pane(&recorder, nullptr, 0, Bounds(200, 20));
    // The delegate methods are handed a control but Recorder ignores it, so a zeroed one on the
    // stack will do.
    pane.mDataControl = &control;
    struct Case {
        int x;
        bool back, forward;
        const char* move;  // nil: none offered
        int pressed;
    } cases[] = {
        {5, true, false, "first", 1},    {30, true, false, "previous", 2}, {170, false, true, "next", 3},
        {195, false, true, "last", 4},   {5, false, true, nullptr, 0},     {195, true, false, nullptr, 0},
        {100, true, true, nullptr, 0},  // the caption
    };
    for (const Case& c : cases) {
        recorder.log.clear();
        pane.mBackEnabled = c.back;
        pane.mForwardEnabled = c.forward;
        // True even over the caption or an unusable button: the pane takes the click, and only
        // mPressedButton tells whether a button went down.
        EXPECT_TRUE(pane.HandleClick(c.x, 10, 0));
        EXPECT_EQ(pane.mPressedButton, c.pressed) << c.x;
        pane.HandleMouseUp(c.x, 10);
        // Ends the mouse's hold after each click, so the next case starts without it.
        ReleaseMouse();
        EXPECT_EQ(pane.mPressedButton, 0);
        EXPECT_EQ(recorder.log, c.move ? std::vector<std::string>{c.move} : std::vector<std::string>{}) << c.x;
    }
    // Up outside the pressed button: no move.
    recorder.log.clear();
    pane.mForwardEnabled = true;
    pane.HandleClick(170, 10, 0);
    // The press was on the next button, and x 100 lies in the caption between the two pairs.
    pane.HandleMouseUp(100, 10);
    ReleaseMouse();
    EXPECT_TRUE(recorder.log.empty());
    // A refused move falls to the pane's own, which without a record set does nothing.
    recorder.takes = false;
    pane.HandleClick(195, 10, 0);
    pane.HandleMouseUp(195, 10);
    ReleaseMouse();
    EXPECT_EQ(recorder.log, std::vector<std::string>{"last"});
    // A disabled pane takes the click and does nothing with it.
    recorder.log.clear();
    // The forward group is still usable at this point, so it is the pane's own flag that stops the
    // press.
    pane.mEnabled = 0;
    EXPECT_TRUE(pane.HandleClick(195, 10, 0));
    EXPECT_EQ(pane.mPressedButton, 0);
    // Lets go of the stack object before the pane is destroyed.
    pane.mDataControl = nullptr;
}

} // namespace
} // namespace control_test
