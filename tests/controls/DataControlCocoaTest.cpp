// The AppKit data control on a headless window server: its four buttons'
// layout at several sizes and after a resize, clicks sent to the window on
// each button (a MoveFirst handler answering True keeps the row), the
// buttons' actions, and the window's pixels.
#include <ombrix/controls.h>
#include <ombrix/datacontrol.h>
#include <ombrix/windows.h>

#include <utility>

#include "cocoa/controls/CocoaDataControl.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/Window.h"
#include "platform/objc/Send.h"
#include "tests/controls/DataControlTestSupport.h"
#include "tests/controls/PassiveControlSupport.h"
#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"

namespace datacontrol_test {
namespace {

namespace appkit = platform::appkit;
namespace objc = platform::objc;

// Drives the data control through a real AppKit window rather than by calling the pane alone. Each
// test calls Shown() first: it opens a five-row form, displays it and empties the event log, and
// the other helpers depend on that form. Input goes in either as mouse events sent to the window
// or as performClick on a button, and results are read from the current row, the bound label, the
// logged handler events and the window's pixels.
class DataControlCocoa : public DataControlTest {
protected:
    RuntimeView* Shown()
    {
        MakeDatabase({"Ada|1", "Bob|0", "Cy|T", "Di|", "Ed|true"}, kSqliteScrollingCursor);
        RuntimeView* form = Form();
        WindowMove(&form->header, 100, 100, 300, 200);
        RuntimeShowWindow(&form->header);
        Native()->displayIfNeeded();
        // Drops what opening and showing the form logged, so a test's expected list holds only the
        // events of its own steps.
        Events().clear();
        return form;
    }
    // Null while the form has no pane or its pane has no WindowImp, so it is of use only once the
    // form exists.
    appkit::Window* Native()
    {
        Window* pane = reinterpret_cast<Window*>(form_->mImp);
        return pane && pane->GetWindowImp() ? pane->GetWindowImp()->GetNSWindow() : nullptr;
    }
    // The cast is unchecked and holds only where the pane is the AppKit one. The controller owns
    // the four buttons the tests look at.
    OXDataControlController* Controller() { return static_cast<CocoaDataControl*>(Pane())->controller(); }
    // Takes window coordinates counted from the top left and turns y over, because AppKit counts
    // from the bottom. The half aims at the middle of a pixel: with a content view 200 high, (180,
    // 20) becomes (180.5, 179.5).
    void Mouse(unsigned type, int x, int y)
    {
        appkit::Window* window = Native();
        const double h = window->contentView()->frame().size.height;
        appkit::EventRecord r{.type = appkit::EventType(type), .location = {x + 0.5, h - y - 0.5},
                              .windowNumber = window->windowNumber(), .window = window};
        r.clickCount = 1;
        window->sendEvent(appkit::Event::Make(r).get());
    }
    void Click(int x, int y)
    {
        Mouse(appkit::kLeftMouseDown, x, y);
        Mouse(appkit::kLeftMouseUp, x, y);
    }
    // The four left edges in order from left to right, then the width of the first button, so that
    // one comparison covers the whole layout.
    std::vector<double> ButtonXs()
    {
        OXDataControlController* c = Controller();
        return {c->FarLeft()->frame().origin.x, c->Left()->frame().origin.x, c->Right()->frame().origin.x,
                c->FarRight()->frame().origin.x, c->FarLeft()->frame().size.width};
    }
};

TEST_F(DataControlCocoa, FourButtonsLieOverTheButtonAreasAndFollowAResize)
{
    Shown();
    // The navigator is 200 by 20: buttons 20 wide at 0, 20, 160 and 180.
    EXPECT_EQ(ButtonXs(), (std::vector<double>{0, 20, 160, 180, 20}));
    struct Case {
        // A button is as wide as the smallest of the height, a fifth of the width and 35, and the
        // right pair is counted back from the right edge. At 400 by 50 that gives 35, so the pair
        // starts at 400 - 70 = 330 and 400 - 35 = 365.
        int width, height;
        std::vector<double> xs;
    } cases[] = {{100, 30, {0, 20, 60, 80, 20}}, {400, 50, {0, 35, 330, 365, 35}}, {250, 20, {0, 20, 210, 230, 20}}};
    for (const Case& c : cases) {
        // The frames are read straight after the move with no display between, so the move itself
        // must lay the buttons out.
        RuntimeControlMove(Nav(), 10, 10, c.width, c.height);
        EXPECT_EQ(ButtonXs(), c.xs) << c.width << "x" << c.height;
        EXPECT_EQ(Controller()->FarLeft()->frame().size.height, c.height);
    }
    // The face at two more sizes, as the window shows it.
    for (auto [w, h] : {std::pair{100, 30}, std::pair{280, 44}}) {
        RuntimeControlMove(Nav(), 10, 10, w, h);
        Native()->displayIfNeeded();
        control_test::ExpectWindowMatchesGolden(Native(), "datacontrol-window-" + std::to_string(w) + "x" + std::to_string(h),
                                                24);
    }
    // The controller answers its parts by name, as compiled code asks them.
    OXDataControlController* c = Controller();
    EXPECT_EQ(objc::Send<void*>(c, objc::SelectorFromString("dataControl")), static_cast<void*>(Pane()));
    EXPECT_EQ(objc::Send<void*>(c, objc::SelectorFromString("dataControlDelegate")),
              static_cast<void*>(nav_->delegate));
    EXPECT_EQ(c->FarLeft()->bezelStyle(), appkit::kSmallSquareBezelStyle);
}

TEST_F(DataControlCocoa, ClicksOnTheButtonsMoveTheRecord)
{
    Shown();
    // The navigator's window coordinates: left 10, top 10, 200 by 20.
    struct Step {
        // Window x, written as the navigator's left edge plus an offset within it. The click's y
        // of 20 is the middle of its 10 to 30 span.
        int x;
        int row;
        const char* name;
        std::vector<std::string> events;
    } steps[] = {
        {10 + 170, 2, "Bob", {"MoveNext", "Reposition 2"}},
        {10 + 190, 5, "Ed", {"MoveLast", "Reposition 5"}},
        {10 + 30, 4, "Di", {"MovePrevious", "Reposition 4"}},
        {10 + 100, 4, "Di", {}},  // the caption
        {10 + 5, 1, "Ada", {"MoveFirst", "Reposition 1"}},
        {10 + 5, 1, "Ada", {}},  // back is off on the first row
    };
    // The steps build on one another, since each click starts from the row the last one left: 1,
    // 2, 5, 4, 4, 1, 1. Reordering them changes the expected rows.
    for (const Step& s : steps) {
        Events().clear();
        Click(s.x, 20);
        EXPECT_EQ(DataControlRow(Nav()), s.row) << s.x;
        EXPECT_EQ(Caption("Name"), s.name);
        EXPECT_EQ(Events(), s.events) << s.x;
    }
    // A MoveFirst handler answering True keeps the row.
    DataControlMoveLast(Nav());
    Answers()["MoveFirst"] = true;
    // The move to the last row made the back buttons usable but logged events of its own, which
    // must not count here.
    Events().clear();
    Click(15, 20);
    EXPECT_EQ(Events(), std::vector<std::string>{"MoveFirst"});
    EXPECT_EQ(DataControlRow(Nav()), 5);
}

TEST_F(DataControlCocoa, TheButtonActionsAskTheDelegateFirst)
{
    Shown();
    OXDataControlController* c = Controller();
    // performClick runs the button's action without a mouse event, so this covers the actions
    // apart from hit testing.
    c->FarRight()->performClick(nullptr);
    EXPECT_EQ(DataControlRow(Nav()), 5);
    c->Left()->performClick(nullptr);
    EXPECT_EQ(DataControlRow(Nav()), 4);
    Answers()["MoveFirst"] = true;
    c->FarLeft()->performClick(nullptr);
    EXPECT_EQ(DataControlRow(Nav()), 4);
    Answers()["MoveFirst"] = false;
    c->FarLeft()->performClick(nullptr);
    c->Right()->performClick(nullptr);
    EXPECT_EQ(DataControlRow(Nav()), 2);
    // MoveFirst stands twice: the refused one has no Reposition after it, the accepted one is
    // followed by "Reposition 1".
    EXPECT_EQ(Events(), (std::vector<std::string>{"MoveLast", "Reposition 5", "MovePrevious", "Reposition 4",
                                                  "MoveFirst", "MoveFirst", "Reposition 1", "MoveNext",
                                                  "Reposition 2"}));
}

TEST_F(DataControlCocoa, TheWindowShowsTheNavigatorAndItsRow)
{
    Shown();
    // Row 2 of 5 leaves both button groups usable, while the last row turns the forward group off,
    // so the two images differ in more than the caption.
    DataControlMoveNext(Nav());
    Native()->displayIfNeeded();
    control_test::ExpectWindowMatchesGolden(Native(), "datacontrol-window", 24);
    DataControlMoveLast(Nav());
    Native()->displayIfNeeded();
    control_test::ExpectWindowMatchesGolden(Native(), "datacontrol-window-last", 24);
}

} // namespace
} // namespace datacontrol_test
