// Positions of RectControls, the controls inside moving with them, pane
// requests, drop types, new drag items and the mouse events.
#include <ombrix/classes.h>
#include <ombrix/controls.h>
#include <ombrix/panes.h>
#include <ombrix/windows.h>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "tests/controls/ControlTestSupport.h"
#include "windows/controls/RectControl.h"
#include "windows/drags/DragItem.h"
#include "windows/panes/SubPane.h"
#include "windows/panes/WindowPane.h"

namespace control_test {
namespace {

using Positions = ControlTest;

// Edges are given as top, left, bottom, right. Group, Inner and Deep are nested so that a move of
// the outermost can be followed two levels down, and Other stands outside as the control that must
// not move.
std::vector<Layout> Grouped()
{
    return {
        {.name = "Group", .bounds = {10, 10, 110, 210}},
        {.name = "Inner", .bounds = {20, 20, 60, 100}, .parent = "Group"},
        {.name = "Deep", .bounds = {25, 25, 35, 45}, .parent = "Inner"},
        {.name = "Other", .bounds = {150, 10, 170, 50}},
    };
}

Rect Bounds(RuntimeControl* c) { return c->mBounds; }
bool Same(const Rect& a, const Rect& b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

TEST_F(Positions, LeftMovesWhatIsInsideWidthDoesNotAndTheBoundsSaturate)
{
    // The rows build on one another: each starts from the bounds the row before it left, so they
    // can't be reordered or dropped singly. Left 15 turns 10..210 into 15..215, Top 0 then takes
    // 10 off both vertical edges, Width 50 puts the right edge at 15 + 50 = 65, and Height 40 puts
    // the bottom at 0 + 40.
    RuntimeView* form = MakeForm(Grouped());
    RuntimeObject* group = &Get(form, "Group")->header;
    struct Case {
        intptr_t which;
        int32_t value;
        Rect group, deep;
    } const table[] = {
        {0, 15, {10, 15, 110, 215}, {25, 30, 35, 50}},   // Left: all move right by 5
        {1, 0, {0, 15, 100, 215}, {15, 30, 25, 50}},     // Top: all move up by 10
        {2, 50, {0, 15, 100, 65}, {15, 30, 25, 50}},     // Width: the inside stays
        {3, 40, {0, 15, 40, 65}, {15, 30, 25, 50}},      // Height: the inside stays
        {4, 99, {0, 15, 40, 65}, {15, 30, 25, 50}},      // nothing
        {0, 40000, {0, 32767, 40, 32767}, {}},  // both edges saturate at 16 bits
    };
    for (const Case& c : table) {
        ctlPosSetter(group, c.which, c.value);
        EXPECT_TRUE(Same(Bounds(Get(form, "Group")), c.group)) << c.which << " " << c.value;
        // The saturating row gives no expected bounds for Deep, so Deep is compared in the other
        // rows only.
        if (c.value != 40000) {
            EXPECT_TRUE(Same(Bounds(Get(form, "Deep")), c.deep)) << c.which << " " << c.value;
        }
        EXPECT_TRUE(Same(Get(form, "Group")->mImp->mBounds, c.group)) << "the pane follows";
    }
    EXPECT_TRUE(Same(Bounds(Get(form, "Other")), Rect{150, 10, 170, 50}));
    // Left 40000 with width 50 would put the right edge at 40050. Both edges stop at 32767, so the
    // width is lost and reads as 0, while the height stays 40.
    EXPECT_EQ(ctlPosGetter(group, 2), 0);
    EXPECT_EQ(ctlPosGetter(group, 3), 40);
}

TEST_F(Positions, MoveWithTheSameSizeMovesThePaneAndTheInsideFollows)
{
    RuntimeView* form = MakeForm(Grouped());
    RuntimeObject* group = &Get(form, "Group")->header;
    // The arguments are left, top, width, height, unlike the order in Rect. The size is still 200
    // by 100, so this is a pure move by 10 right and 20 down, and Inner goes from {20, 20, 60,
    // 100} to {40, 30, 80, 110}.
    RuntimeControlMove(group, 20, 30, 200, 100);
    EXPECT_TRUE(Same(Bounds(Get(form, "Group")), Rect{30, 20, 130, 220}));
    EXPECT_TRUE(Same(Bounds(Get(form, "Inner")), Rect{40, 30, 80, 110}));
    EXPECT_EQ(RuntimeControlDefaultHeight(group), 100);
    // Now the size changes at the same place: the bottom becomes 30 + 60 = 90 and the right edge
    // 20 + 50 = 70.
    RuntimeControlMove(group, 20, 30, 50, 60);
    EXPECT_TRUE(Same(Get(form, "Group")->mImp->mBounds, Rect{30, 20, 90, 70}));
}

TEST_F(Positions, DropTypesReachThePaneAndNothingHappensWithoutOne)
{
    RuntimeView* form = MakeForm(Grouped());
    RuntimeObject* other = &Get(form, "Other")->header;
    SubPane* pane = Get(form, "Other")->mImp;
    controlAcceptTextDrop(other);
    controlAcceptPictureDrop(other);
    stringStorage* type = StringFromCString("abcd");
    controlAcceptMacDataDrop(other, type);
    controlAcceptFileDrop(other, type);
    // Only "abcd" is passed in by the test. "TEXT", "utxt" and "PICT" come from the text and
    // picture calls themselves, which take no type.
    for (const char* t : {"TEXT", "utxt", "PICT", "abcd"}) EXPECT_TRUE(pane->SupportsDropType(string(t))) << t;
    EXPECT_TRUE(pane->SupportsFileType(string("abcd")));
    RuntimeObject* loose = RuntimeNewObject(TestClasses().button);
    controlAcceptMacDataDrop(loose, type);  // no pane: nothing
    RuntimeUnlockObject(loose);
    RuntimeUnlockString(type);
}

TEST_F(Positions, ANewDragItemCoversTheRectangleInGlobalCoordinates)
{
    RuntimeView* form = MakeForm(Grouped());
    // The window is moved off the screen's origin so that global and local coordinates differ.
    // Otherwise a rectangle left in local coordinates could pass.
    WindowMove(&form->header, 100, 120, 300, 200);
    RuntimeObject* made = controlNewDragItem(&Get(form, "Other")->header, 5, 6, 30, 40);
    ASSERT_NE(made, nullptr);
    auto* item = reinterpret_cast<DragItemObject*>(made);
    ASSERT_EQ(item->lists->bounds.size(), 1u);
    const Rect r = item->lists->bounds[0].rect;
    EXPECT_EQ(r.right - r.left, 30);
    EXPECT_EQ(r.bottom - r.top, 40);
    // The item's rectangle is global, and offsetH and offsetV are what was added to the left and
    // top passed in, so taking them off gives back 5 and 6.
    EXPECT_EQ(r.left - item->offsetH, 5);
    EXPECT_EQ(r.top - item->offsetV, 6);
    EXPECT_TRUE(Same(item->dragRect, r));
    RuntimeUnlockObject(made);
    EXPECT_EQ(createNewDragItem(nullptr, 0, 0, 1, 1), nullptr);
}

TEST_F(Positions, TheExportedDragConstructorMakesTheItemNewDragItemMakes)
{
    RuntimeView* form = MakeForm(Grouped());
    WindowMove(&form->header, 100, 120, 300, 200);
    RuntimeObject* made = createNewDragItem(&form->header, 5, 6, 30, 40);
    ASSERT_NE(made, nullptr);
    auto* expected = reinterpret_cast<DragItemObject*>(made);
    // CreateInstance gives an item not yet tied to a window. The constructor below fills it in
    // place, and the result is compared field by field with the one createNewDragItem returned.
    auto* item = reinterpret_cast<DragItemObject*>(CreateInstance(DragItemClass()));
    DragItemConstructorWithWindow(item, &form->header, 5, 6, 30, 40);
    EXPECT_EQ(item->window, expected->window);
    // Without this check two null windows would satisfy the comparison above.
    EXPECT_NE(item->window, nullptr);
    EXPECT_EQ(item->offsetH, expected->offsetH);
    EXPECT_EQ(item->offsetV, expected->offsetV);
    ASSERT_EQ(item->lists->bounds.size(), 1u);
    EXPECT_TRUE(Same(item->lists->bounds[0].rect, expected->lists->bounds[0].rect));
    EXPECT_TRUE(Same(item->dragRect, expected->dragRect));
    RuntimeUnlockObject(made);
    // An object that is no window or container makes no item.
    auto* loose = reinterpret_cast<DragItemObject*>(CreateInstance(DragItemClass()));
    // A control is passed as the window. The item stays a valid object, but with no window and no
    // rectangle, and still has to be released.
    DragItemConstructorWithWindow(loose, &Get(form, "Other")->header, 5, 6, 30, 40);
    EXPECT_EQ(loose->window, nullptr);
    EXPECT_TRUE(loose->lists->bounds.empty());
    RuntimeUnlockObject(&loose->header);
    RuntimeUnlockObject(&item->header);
}

// The handlers are plain functions called through code pointers and can't capture anything, so
// they leave their arguments in globals for the test to read.
int32_t gWheel[4];
bool Wheel(RuntimeObject*, int32_t x, int32_t y, int32_t dx, int32_t dy)
{
    gWheel[0] = x, gWheel[1] = y, gWheel[2] = dx, gWheel[3] = dy;
    return true;
}
int32_t gMove[2];
void Move(RuntimeObject*, int32_t x, int32_t y) { gMove[0] = x, gMove[1] = y; }
void Enter(RuntimeObject*) { Log().push_back("Enter"); }
void Exit(RuntimeObject*) { Log().push_back("Exit"); }

TEST_F(Positions, MouseEventsGetCoordinatesAsSpecifiedAndTheInsideFlag)
{
    // The base is the bare RectControl class, not the Button class, so the tracker has to bring
    // its own CreatePane to get a pane. Each name has to match an event of that class exactly.
    RuntimeClass* tracker = Subclass("Tracker", TestClasses().rect,
                                     {{"CreatePane", RuntimeCode(&PlainCreatePane)},
                                      {"MouseWheel", RuntimeCode(&Wheel)},
                                      {"MouseMove", RuntimeCode(&Move)},
                                      {"MouseEnter", RuntimeCode(&Enter)},
                                      {"MouseExit", RuntimeCode(&Exit)}});
    RuntimeView* form = MakeForm({{.name = "T", .bounds = {20, 30, 60, 130}, .cls = tracker}});
    RuntimeControl* t = Get(form, "T");
    // The wheel event gets coordinates relative to the control: with its left at 30 and top at 20,
    // the point 35, 27 arrives as 5, 7. The move event below gets the same point unchanged. The
    // wheel deltas pass through as they are.
    EXPECT_TRUE(controlHandleMouseWheel(t, 35, 27, 1, -2));
    EXPECT_EQ((std::vector<int32_t>(gWheel, gWheel + 4)), (std::vector<int32_t>{5, 7, 1, -2}));
    EXPECT_TRUE(controlHandleMouseMoved(t, 35, 27));
    EXPECT_EQ((std::vector<int32_t>(gMove, gMove + 2)), (std::vector<int32_t>{35, 27}));
    Log().clear();
    EXPECT_TRUE(controlHandleMouseEnter(t));
    // The flag is checked between the two calls, since entering sets it and leaving clears it.
    EXPECT_EQ(t->mMouseInside, 1);
    EXPECT_TRUE(controlHandleMouseExit(t));
    EXPECT_EQ(t->mMouseInside, 0);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Enter", "Exit"}));
    EXPECT_FALSE(controlHandleMouseEnter(nullptr));
    EXPECT_FALSE(controlHandleMouseWheel(Get(form, "T") ? nullptr : t, 0, 0, 0, 0));
    EXPECT_TRUE(doesTrackMouseMove(t));
}

// A pane that counts the invalidations asked of it.
struct CountingPane final : SubPane {
    using SubPane::SubPane;
    void InvalidatePane(bool erase) override
    {
        // Counting comes before the base call and doesn't depend on its outcome, so an unchanged
        // count means that the pane was not asked at all.
        ++invalidations;
        SubPane::InvalidatePane(erase);
    }
    int invalidations = 0;
};

void CountingCreatePane(RuntimeObject* o)
{
    auto* c = reinterpret_cast<RuntimeControl*>(o);
    // The pane stays on the window pane, with no step for an initial parent, so this suits only
    // controls laid out directly on the form.
    c->mImp = new CountingPane(c->mWindowPane, c->mPanelIndex, c->mBounds);
}

TEST_F(Positions, RefreshAndInvalidateNeedAVisibleControl)
{
    RuntimeClass* counted = Subclass("Counted", TestClasses().rect, {{"CreatePane", RuntimeCode(&CountingCreatePane)}});
    RuntimeView* form = MakeForm({{.name = "C", .bounds = {20, 30, 60, 130}, .cls = counted}});
    WindowMove(&form->header, 100, 100, 300, 200);
    RuntimeObject* c = &Get(form, "C")->header;
    // The cast holds because the Counted class makes its pane in CountingCreatePane, which builds
    // no other type.
    auto* pane = static_cast<CountingPane*>(Get(form, "C")->mImp);
    // Making the form and moving the window may already have invalidated the pane, so only the
    // difference from here on is counted.
    const int before = pane->invalidations;
    RuntimeControlRefresh(c, true);
    RuntimeControlInvalidate(c, false);
    const int shown = pane->invalidations - before;
    ControlVisibleSetter(c, 0, false);
    // Read after hiding, because hiding may itself invalidate the pane. The two requests that
    // follow must not add to it.
    const int hidden = pane->invalidations;
    RuntimeControlRefresh(c, true);
    RuntimeControlInvalidate(c, true);
    EXPECT_EQ(pane->invalidations, hidden) << "a hidden control is not redrawn";
    // Both requests must have reached the pane if it can really be seen. If it can't, as when
    // something around it is hidden, the number is left open.
    EXPECT_TRUE(shown == 2 || !pane->IsTrulyVisible()) << shown;
    // Without a pane every request does nothing.
    RuntimeObject* loose = RuntimeNewObject(TestClasses().button);
    RuntimeControlRefresh(loose, true);
    RuntimeControlRefreshRect(loose, 1, 1, 5, 5, false);
    RuntimeControlDrawInto(loose, nullptr, 0, 0);
    RuntimeSetFocus(loose);
    RuntimeUnlockObject(loose);
}

} // namespace
} // namespace control_test
