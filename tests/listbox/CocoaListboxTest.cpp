// The AppKit listbox on the Cocoa back end: clicks sent to the native
// window select rows through OXListboxController, the mouse-up rule, the
// wheel's truncated deltas, the check-box hit test, the selection colours
// with and without the focus, the white background, and the reorder drop
// type following EnableDragReorder.
#include <ombrix/windows.h>

#include "app/EventFocus.h"
#include "cocoa/listbox/CocoaListbox.h"
#include "graphics/context/Graphics.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/SystemColors.h"
#include "platform/appkit/View.h"
#include "platform/appkit/Window.h"
#include "tests/listbox/ListboxClassSupport.h"
#include "windows/panes/CocoaPaneDelegate.h"
#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"

namespace listbox_test {
namespace {

namespace appkit = platform::appkit;

// Records the colour of every rectangle filled.
class FillRecorder final : public Graphics {
public:
    // Graphics is given no context, which is enough because the one drawing call of interest is
    // overridden below.
    FillRecorder() : Graphics(nullptr) {}
    // Stores the foreground colour at the moment of the call and draws nothing, so the order of
    // the entries is the order of the fills.
    void FillRect(const Rect*) override { fills.push_back(mForeColor); }
    std::vector<RGBColor> fills;
};

// Compares the 16-bit channels with the system colour looked up by name at the time of the call,
// so the expectations follow the current colours and contain no fixed values.
bool Same(const RGBColor& a, const char* name)
{
    const appkit::RGBColor16 b = appkit::NamedControlColor(name);
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// ShownList must run first in a test that uses Native or Mouse, since it sets form_, from which
// both find the native window.
class CocoaListboxTest : public ListboxTest {
protected:
    window_test::Backend BackendOf() const override { return window_test::Backend::kCocoa; }

    RuntimeObject* ShownList()
    {
        // Row height and scroll bar are set in the configuring callback. Forty rows of 20 pixels
        // need 800, more than the window's 300, so there is content to scroll.
        RuntimeObject* list = MakeList([](RuntimeObject* o) {
            listDefaultRowHeightSetter(o, 0, 20);
            listVScrollBarSetter(o, 0, 0);
        });
        for (int i = 0; i < 40; ++i) AddRow(list, "row " + std::to_string(i));
        form_ = reinterpret_cast<RuntimeControl*>(list)->mWindow;
        WindowMove(&form_->header, 100, 100, 400, 300);
        RuntimeShowWindow(&form_->header);
        Native()->displayIfNeeded();
        // Events logged while the list was filled and shown are dropped, so a test sees only what
        // its own actions cause.
        Events().clear();
        return list;
    }
    appkit::Window* Native()
    {
        // Follows the chain from the form's imp to its WindowImp and the native window, and gives
        // null when one of the first two is absent.
        Window* pane = reinterpret_cast<Window*>(form_->mImp);
        return pane && pane->GetWindowImp() ? pane->GetWindowImp()->GetNSWindow() : nullptr;
    }
    void Mouse(unsigned type, int x, int y)
    {
        appkit::Window* window = Native();
        const double h = window->contentView()->frame().size.height;
        // AppKit measures y upward from the bottom, while the tests count from the top. Half a
        // pixel aims at the pixel's centre: with a content height of 300, y = 56 becomes 243.5.
        appkit::EventRecord r{.type = appkit::EventType(type), .location = {x + 0.5, h - y - 0.5},
                              .windowNumber = window->windowNumber(), .window = window};
        r.clickCount = type == appkit::kLeftMouseDragged ? 0 : 1;
        window->sendEvent(appkit::Event::Make(r).get());
    }
    // The cast is checked at run time, so a pane of another class gives null and not a wrongly
    // typed pointer.
    static CocoaListbox* Cocoa(RuntimeObject* list) { return dynamic_cast<CocoaListbox*>(Pane(list)); }

    RuntimeView* form_ = nullptr;
};

// The link has to hold in both directions: the pane has a controller, and that controller's owner
// is the same pane.
TEST_F(CocoaListboxTest, TheListIsTheCocoaPaneWithItsController)
{
    RuntimeObject* list = ShownList();
    CocoaListbox* pane = Cocoa(list);
    ASSERT_TRUE(pane);
    ASSERT_TRUE(pane->controller());
    EXPECT_EQ(pane->controller()->owner(), pane);
}

// The click goes through the window's sendEvent, so finding the view under the point is covered as
// well. At y = 56 it is 45 pixels below the start of the content at 11, and 45 / 20 gives row 2.
TEST_F(CocoaListboxTest, ClicksSentToTheWindowSelectRows)
{
    RuntimeObject* list = ShownList();
    // The list's content starts below its one-pixel border; rows are 20 high.
    Mouse(appkit::kLeftMouseDown, 10 + 30, 10 + 1 + 2 * 20 + 5);
    Mouse(appkit::kLeftMouseUp, 10 + 30, 10 + 1 + 2 * 20 + 5);
    EXPECT_EQ(listSelectionGetter(list, 0), 2);
    EXPECT_EQ(Events(), std::vector<std::string>{"Change"});
    // Nothing handled the mouse-down as the application's: a mouse-up with
    // no capture is not the list's.
    EXPECT_FALSE(Cocoa(list)->controller()->HandlesMouseUp());
    ReleaseMouse();
    // The event goes straight to the controller after the capture has been released, and false
    // means that the list leaves it to others.
    appkit::EventRecord r{.type = appkit::kLeftMouseUp};
    EXPECT_FALSE(Cocoa(list)->controller()->mouseUpToDelegate(appkit::Event::Make(r).get()));
}

// Deltas lose their fraction toward zero and then change sign: -0.9 becomes 0 and moves nothing,
// -1.5 becomes 1 and scrolls down, 1.5 becomes -1 and scrolls back.
TEST_F(CocoaListboxTest, TheWheelsDeltasAreTruncatedAndNegated)
{
    RuntimeObject* list = ShownList();
    OXListboxController* controller = Cocoa(list)->controller();
    auto wheel = [&](double dx, double dy) {
        appkit::EventRecord r{.type = appkit::kScrollWheel, .window = Native()};
        r.deltaX = dx;
        r.deltaY = dy;
        return controller->scrollWheelToDelegate(appkit::Event::Make(r).get());
    };
    wheel(0, -0.9);  // truncates to 0: no movement
    EXPECT_EQ(listScrollPositionGetter(list, 0), 0);
    wheel(0, -1.5);  // dy = +1: the content moves on
    EXPECT_GT(listScrollPositionGetter(list, 0), 0);
    const int32_t scrolled = listScrollPositionGetter(list, 0);
    wheel(0, 1.5);
    EXPECT_LT(listScrollPositionGetter(list, 0), scrolled);
}

TEST_F(CocoaListboxTest, CheckBoxClicksWithinSixteenPixelsOfTheBox)
{
    RuntimeObject* list = ShownList();
    CocoaListbox* pane = Cocoa(list);
    listColumnTypeSetter(list, 0, kCellTypeCheckbox);
    // Rect is ordered top, left, bottom, right. This is a cell 20 high and 100 wide, one pixel
    // inside the pane. The click handler takes points relative to the cell, hence the subtraction
    // of cell.left and cell.top below.
    const Rect cell{int16_t(pane->mBounds.top + 1), int16_t(pane->mBounds.left + 1), int16_t(pane->mBounds.top + 21),
                    int16_t(pane->mBounds.left + 101)};
    const Rect box = pane->GetCellCheckBoxBounds(0, 0);
    // A click outside creates the record and changes nothing else.
    EXPECT_FALSE(pane->HandleCheckboxCellClick(0, 0, box.left + 16 - cell.left, box.top - cell.top, cell));
    ASSERT_NE(pane->GetItemCell(0, 0, false), nullptr);
    EXPECT_EQ(ListCellStateGetter(list, 0, 0), 0);
    if (box.bottom <= box.top) GTEST_SKIP() << "the check box's place comes with the list drawing";
    // The clickable width runs from box.left to box.left + 15, and offset 16 above is the first
    // one outside. The next click uses the other corner, bottom - 1, the last row of pixels
    // inside, and toggles the state back to 0.
    EXPECT_TRUE(pane->HandleCheckboxCellClick(0, 0, box.left + 15 - cell.left, box.top - cell.top, cell));
    EXPECT_EQ(ListCellStateGetter(list, 0, 0), 1);
    EXPECT_EQ(Events(), std::vector<std::string>{"CellAction 0 0"});
    EXPECT_TRUE(pane->HandleCheckboxCellClick(0, 0, box.left - cell.left, box.bottom - 1 - cell.top, cell));
    EXPECT_EQ(ListCellStateGetter(list, 0, 0), 0);
}

TEST_F(CocoaListboxTest, TheCheckBoxBoxLiesTwoPixelsBelowTheBaseOne)
{
    RuntimeObject* list = ShownList();
    CocoaListbox* pane = Cocoa(list);
    // The qualified name calls the base class's version and bypasses the override. Top and bottom
    // both move by 2, so the box keeps its height.
    const Rect base = pane->RuntimeListbox::GetCellCheckBoxBounds(1, 0);
    const Rect box = pane->GetCellCheckBoxBounds(1, 0);
    EXPECT_EQ(box.top, base.top + 2);
    EXPECT_EQ(box.bottom, base.bottom + 2);
    EXPECT_EQ(box.left, base.left);
}

TEST_F(CocoaListboxTest, SelectionColoursWithAndWithoutTheFocus)
{
    RuntimeObject* list = ShownList();
    CocoaListbox* pane = Cocoa(list);
    const Rect r{0, 0, 10, 10};
    // The pane must really have the focus before it draws, because the same highlight call gives a
    // different colour without it. Fills 0 and 1 are made with the focus, fill 2 without.
    SetFocusPane(pane);
    ASSERT_TRUE(pane->HasFocus());
    FillRecorder g;
    // A colour unlike those used for the fills, so that a foreground colour not restored
    // afterwards would show.
    g.mForeColor = RGBColor{1, 2, 3};
    pane->DrawHighlight(&g, &r, 1);
    pane->DrawHighlight(&g, &r, 0);
    RGBColor text{};
    pane->GetProperCellTextColor(text, 0, 1);
    EXPECT_TRUE(Same(text, "alternateSelectedControlTextColor"));
    SetFocusPane(nullptr);
    ASSERT_FALSE(pane->HasFocus());
    pane->DrawHighlight(&g, &r, 1);
    pane->GetProperCellTextColor(text, 0, 1);
    EXPECT_TRUE(Same(text, "controlTextColor"));
    ASSERT_EQ(g.fills.size(), 3u);
    EXPECT_TRUE(Same(g.fills[0], "alternateSelectedControlColor"));
    EXPECT_EQ(g.fills[1].red, 0xFFFF);  // not highlighted: white
    EXPECT_TRUE(Same(g.fills[2], "secondarySelectedControlColor"));
    // The saved colour comes back after each fill.
    EXPECT_EQ(g.mForeColor.red, 1);
    pane->HandleDrawEnvironment(&g, r);
    EXPECT_EQ(g.fills.back().green, 0xFFFF);
    // An inactive list with the focus draws its selected text in the control text colour.
    SetFocusPane(pane);
    pane->mActive = 0;
    pane->GetProperCellTextColor(text, 0, 1);
    EXPECT_TRUE(Same(text, "controlTextColor"));
    // The focus is set through a free function and not through the fixture, so it is cleared
    // before the list goes away.
    SetFocusPane(nullptr);
}

// The reorder type is registered when the list is made with the property on. The second type
// stands for one added by other code: switching reordering off may remove only the list's own
// type.
TEST_F(CocoaListboxTest, TheReorderDropTypeFollowsEnableDragReorder)
{
    RuntimeObject* list = MakeList([](RuntimeObject* o) { ListEnableDragReorderSetter(o, 0, 1); });
    CocoaListbox* pane = Cocoa(list);
    ASSERT_TRUE(pane);
    auto* view = dynamic_cast<appkit::View*>(pane->mCocoaDelegate->GetView());
    ASSERT_TRUE(view);
    view->registerForDraggedTypes({"public.text"});
    auto has = [&](const char* type) {
        for (const std::string& t : view->registeredDraggedTypes())
            if (t == type) return true;
        return false;
    };
    EXPECT_TRUE(has(kListReorderDragType));
    ListEnableDragReorderSetter(list, 0, 0);
    EXPECT_FALSE(has(kListReorderDragType));
    EXPECT_TRUE(has("public.text"));
}

} // namespace
} // namespace listbox_test
