// Windows of compiled code, headless: frames to window types, the open
// order of a designed window with a container and controls, CancelClose,
// implicit instances, placement on configured screens, deferred moves, and
// Tab, Return and Escape.
#include <gtest/gtest.h>

#include <ombrix/windows.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/EventFocus.h"
#include "app/EventQueue.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "platform/appkit/WindowServer.h"
#include "tests/values/CompiledClasses.h"
#include "tests/windows/WindowBackends.h"
#include "tests/windows/views/ViewTestSupport.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/panes/CocoaPaneDelegate.h"
#include "windows/views/EmbeddedWindowControl.h"
#include "windows/views/RuntimeViewWindow.h"
#include "windows/views/ViewLifecycle.h"

namespace {

using namespace view_test;

// Gives these tests a suite name of their own, which the back end macro at the end of the file
// needs.
class WindowClassTest : public ViewTest {};


// A row holds a frame, the window type and placement expected for it, and how a Window of that
// type behaves. The last row shows that the unlisted frame 42 is treated like frame 0: type 8,
// placement 4.
TEST_P(WindowClassTest, FramesGiveTypesAndBehaviour)
{
    struct Row {
        int32_t frame, type, placement;
        bool modal, growBox;
    } rows[] = {{0, 8, 4, false, true},  {1, 3, 2, true, true},   {2, 2, 2, true, true},    {3, 1, 0, false, true},
                {4, 4, 2, false, false}, {5, 5, 2, true, false},  {6, 6, 4, false, true},   {7, 9, 0, false, true},
                {8, 10, 0, false, true}, {9, 11, 4, false, true}, {10, 12, 0, false, false}, {11, 13, 1, false, true},
                {42, 8, 4, false, true}};
    for (const Row& row : rows) {
        int32_t type, placement;
        FrameToWindowType(row.frame, &type, &placement);
        EXPECT_EQ(type, row.type) << row.frame;
        EXPECT_EQ(placement, row.placement) << row.frame;
        // Rect lists top, left, bottom, right, so this window is 300 - 100 = 200 wide and 100
        // high. Its mBounds start at 0 whatever the position on screen, hence a right edge of 200
        // below.
        Window window(string("w"), Rect{100, 100, 200, 300}, type, 1, 0, 1, 1);
        EXPECT_EQ(window.IsModal(), row.modal) << row.frame;
        EXPECT_EQ(bool(window.mHasGrowBox), row.growBox) << row.frame;
        // A rounded window is stored as a document window.
        EXPECT_EQ(window.mWindowType, type == 6 ? 0 : type) << row.frame;
        EXPECT_EQ(window.mBounds.left, 0);
        EXPECT_EQ(window.mBounds.right, 200);
    }
}

// Follows a designed window from its construction to its close. The container is added first, so
// its Field opens before the Button; the hosting control comes after both, and the window's own
// Open is last.
TEST_P(WindowClassTest, DesignedWindowOpensContainerControlsFirst)
{
    RuntimeView* view = MakeDesigned();
    ASSERT_NE(view->mImp, nullptr);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Field:Open", "Button:Open", "EmbeddedWindowControl:Open",
                                               "Designed:Open"}));
    EXPECT_EQ(windowControlCountGetter(&view->header, 0), 2);
    EXPECT_EQ(WindowGetObjectCount(&view->header), 4);
    // Emptied here so that front and back below refer to entries made by the close.
    Log().clear();
    RuntimeCloseWindow(&view->header);
    EXPECT_EQ(view->mImp, nullptr);
    // Checks just the two ends of the log: the question comes first and Close last, whatever is
    // logged between them.
    EXPECT_EQ(Log().front(), "Designed:CancelClose");
    EXPECT_EQ(Log().back(), "Designed:Close");
    // The reference from MakeDesigned outlives the close, which is why mImp could still be read
    // after it.
    RuntimeUnlockObject(&view->header);
}

// The answer has to be exactly 1 to keep the window open. The value 2 is not zero either, yet the
// window closes.
TEST_P(WindowClassTest, CancelCloseRefusesOnlyOnTrue)
{
    for (int32_t answer : {1, 2, 0}) {
        RuntimeView* view = MakeDesigned();
        gCancelAnswer = answer;
        RuntimeCloseWindow(&view->header);
        EXPECT_EQ(view->mImp != nullptr, answer == 1) << answer;
        // After the answer 1 this closes the window that refused. After 2 and 0 the window is
        // already closed, and closing it again leaves mImp null.
        gCancelAnswer = 0;
        RuntimeCloseWindow(&view->header);
        EXPECT_EQ(view->mImp, nullptr);
        RuntimeUnlockObject(&view->header);
    }
}

// Looks the class up by name before, during and after the life of a window. The last lookup gives
// nil although the test still holds the object, so it is the close that ends the implicit
// instance, not the last reference.
TEST_P(WindowClassTest, ImplicitInstanceIsTheNextOneMade)
{
    stringStorage* name = StringFromCString("Designed");
    EXPECT_EQ(RuntimeGetImplicitWindow(name), nullptr);
    RuntimeView* view = MakeDesigned();
    RuntimeObject* implicit = RuntimeGetImplicitWindow(name);
    EXPECT_EQ(implicit, &view->header);
    // The lookup returned a reference of its own, apart from the one MakeDesigned gave.
    RuntimeUnlockObject(implicit);
    RuntimeCloseWindow(&view->header);
    EXPECT_EQ(RuntimeGetImplicitWindow(name), nullptr);
    RuntimeUnlockObject(&view->header);
    RuntimeUnlockString(name);
}

TEST_P(WindowClassTest, PlacementOnConfiguredScreens)
{
    auto server = std::make_unique<platform::appkit::HeadlessWindowServer>();
    using platform::appkit::ServerScreen;
    // A screen is written as origin and size, full area first. The first screen's available area
    // starts at y 22 and is 700 high, so it ends at 722; the second is available in full.
    server->SetScreens({ServerScreen{{{0, 0}, {1000, 800}}, {{0, 22}, {1000, 700}}},
                        ServerScreen{{{1000, 0}, {800, 600}}, {{1000, 0}, {800, 600}}}});
    auto saved = platform::appkit::SetWindowServer(std::move(server));
    // Mostly on the second screen; off every screen, the nearest corner.
    EXPECT_EQ(GetBestScreenNumForRect(Rect{10, 900, 110, 1300}), 1);
    // This rectangle lies above and to the left of both screens, and the first screen's corner at
    // (0, 0) is nearer than the second's at (1000, 0).
    EXPECT_EQ(GetBestScreenNumForRect(Rect{-500, -900, -400, -800}), 0);
    // The available area runs from 22 to 722. A top above the limit moves to 22 + 25 = 47, and
    // keeping a height of 900 then puts the bottom at 947. Clipping stops the bottom at 722 - 2 =
    // 720 instead. A left of -50 moves to 2, and the width of 100 puts the right edge at 102.
    struct Row {
        Rect in;
        int option;
        Rect out;
    } rows[] = {
        {{32, 100, 132, 300}, kConstrainKeep, {47, 100, 147, 300}},     // 25 below the available top
        {{0, 100, 900, 300}, kConstrainKeep, {47, 100, 947, 300}},      // taller: keeps its size
        {{0, 100, 900, 300}, kConstrainClip, {47, 100, 720, 300}},      // clipped 2 inside the bottom
        {{100, -50, 200, 50}, kConstrainKeep, {100, 2, 200, 102}},      // pulled in from the left
    };
    for (const Row& row : rows) {
        // The function changes the rectangle in place, so it works on a copy of the row's input.
        Rect r = row.in;
        ConstrainRectToAvoidDockEtc(&r, row.option);
        EXPECT_EQ(r.top, row.out.top);
        EXPECT_EQ(r.left, row.out.left);
        EXPECT_EQ(r.bottom, row.out.bottom);
        EXPECT_EQ(r.right, row.out.right);
    }
    // From left 100 to right 119 the window is 19 wide, too narrow to be accepted though it lies
    // well inside the first screen.
    const Rect narrow{100, 100, 200, 119};
    EXPECT_FALSE(LegalWindowPosition(&narrow));
    platform::appkit::SetWindowServer(std::move(saved));
}

// A move made by code is held as pending until SelectWindow applies it. The false passed to
// MoveWindow asks for no Moved event.
TEST_P(WindowClassTest, DeferredMoveAppliesAtSelectionAndFiresMovedWhenAsked)
{
    RuntimeView* view = MakeDesigned();
    RuntimeViewWindow* pane = view->mImp;
    Log().clear();
    pane->MoveWindow(300, 200, false);
    EXPECT_TRUE(pane->mMovePending);
    pane->SelectWindow();
    EXPECT_FALSE(pane->mMovePending);
    Rect r;
    pane->GetWindowBounds(r);
    EXPECT_EQ(r.left, 300);
    EXPECT_EQ(r.top, 200);
    // The move by code without notify fires nothing at the selection; the
    // native window tells of every move it makes itself.
    EXPECT_EQ(Log().size(), Cocoa() ? 1u : 0u);
    // Cleared so that the count below covers the second move alone.
    Log().clear();
    // A move by the person fires Moved at the next selection as well.
    window_test::PersonMoves(pane, 320, 220);
    pane->SelectWindow();
    // With the native window there are two entries, its own report and the one at the selection;
    // without it there is just the latter.
    EXPECT_EQ(Log(), std::vector<std::string>(Cocoa() ? 2 : 1, "Designed:Moved"));
    EXPECT_EQ(view->mBounds.left, 320);
    EXPECT_EQ(view->mBounds.top, 220);
    gCancelAnswer = 0;
    RuntimeCloseWindow(&view->header);
    RuntimeUnlockObject(&view->header);
}

// A pane that accepts the focus and can offer itself as the default or cancel button. The flags
// are read when the window asks, so the test can set them after the panes exist.
struct KeyPane : SubPane {
    KeyPane(SubPane* parent, Rect r, std::string name) : SubPane(parent, 0, r), name(std::move(name))
    {
        // The delegate answers true to CanSetFocus, which lets Tab stop at this pane.
        SetPaneDelegate(new Focusable);
    }
    struct Focusable : CocoaPaneDelegate {
        bool CanSetFocus() override { return true; }
    };
    // Null means that this pane is not the default button; when no pane offers itself, the window
    // leaves the key unused.
    SubPane* getDefaultPane() override { return isDefault ? this : nullptr; }
    SubPane* getCancelPane() override { return isCancel ? this : nullptr; }
    SubPane* triggerPane() override
    {
        Log().push_back(name + ":trigger");
        return this;
    }
    std::string name;
    bool isDefault = false, isCancel = false;
};

// The rows run in order and depend on each other: a Tab starts from the focus that the row before
// it left. From no focus the path is a, b, c, a, then back to c, where it stays.
TEST_P(WindowClassTest, TabReturnAndEscape)
{
    Window window(string("keys"), Rect{50, 50, 250, 350}, 8, 1, 0, 1, 1);
    // Activation waits for the window's Open events.
    window.GetWindowImp()->hasFinishedOpen();
    window.SelectWindow();
    auto* a = new KeyPane(&window, Rect{10, 10, 30, 100}, "a");
    auto* b = new KeyPane(&window, Rect{40, 10, 60, 100}, "b");
    auto* c = new KeyPane(&window, Rect{70, 10, 90, 100}, "c");
    // The focus is held outside the window, so it is cleared first to make the first Tab start
    // from nothing.
    SetFocusPane(nullptr);
    struct Row {
        unsigned char ch;
        short modifiers;
        bool used;
        SubPane* focus;
    } rows[] = {
        {9, 0, true, a},          // no focus: the first pane
        {9, 0, true, b},
        {9, 0, true, c},
        {9, 0, true, a},          // wraps
        {9, 0x200, true, c},      // shift-Tab wraps back
        {9, 0x100, false, c},     // command-Tab does nothing
        {13, 0, false, c},        // no default button
        {27, 0, false, c},        // no cancel button
    };
    for (const Row& row : rows) {
        // The result tells whether the window used the key. A key that it did not use must leave
        // the focus where it was.
        EXPECT_EQ(window.HandleKeyPress(row.ch, 0, row.modifiers), row.used) << int(row.ch);
        EXPECT_EQ(GetFocusPane(false), row.focus) << int(row.ch);
    }
    // With b as default and a as cancel, the keys refused in the table are now used. Character 3
    // triggers the default button just as 13 does.
    b->isDefault = true;
    a->isCancel = true;
    EXPECT_TRUE(window.HandleKeyPress(13, 0, 0));
    EXPECT_TRUE(window.HandleKeyPress(3, 0, 0));
    EXPECT_TRUE(window.HandleKeyPress(27, 0, 0));
    EXPECT_EQ(Log(), (std::vector<std::string>{"b:trigger", "b:trigger", "a:trigger"}));
    // Dropped before the panes close, so that the focus does not keep pointing at a closed one.
    SetFocusPane(nullptr);
    while (!window.Children().empty()) window.Children().back()->Close();
}

// Checks both special cases of the second argument, which names the pane to follow: one that is
// not in the window's tab order sends a to the end, and null sends it to the front.
TEST_P(WindowClassTest, ReorderAfterAPaneNotListedAppends)
{
    Window window(Rect{0, 0, 100, 100});
    SubPane* a = new SubPane(&window, 0, Rect{0, 0, 10, 10});
    SubPane* b = new SubPane(&window, 0, Rect{0, 0, 10, 10});
    // Has no parent, so it was not entered in this window's tab order.
    SubPane stranger(nullptr, 0, Rect{0, 0, 10, 10});
    window.ReorderControl(a, &stranger);
    EXPECT_EQ(window.mTabOrder.Panes(), (std::vector<SubPane*>{b, a}));
    window.ReorderControl(a, nullptr);
    EXPECT_EQ(window.mTabOrder.Panes(), (std::vector<SubPane*>{a, b}));
    while (!window.Children().empty()) window.Children().back()->Close();
}

OMBRIX_WINDOW_BACKENDS(WindowClassTest);

} // namespace
