// Rows dragged out of a Listbox and within it, on the Cocoa back end over
// the headless window server: a press that the pointer then drags starts
// the drag (a press released where it went down, or with shift or command
// held, stays a click); DragRow fills the DragItem that another control's
// DropObject receives; in a reorder drag the marker's row and indent
// follow the pointer, a folder dropped into itself shows the grey marker
// and drops nothing, the list scrolls near its edges, and the drop raises
// DragReorderRows, after which a plain list moves the rows itself.
//
// The person's hand is the window server's queue: a press and the moves
// after it are queued and delivered; the drag then either follows the
// queued pointer (as under X11) or, with a drag driver, is carried step by
// step by a scripted drag that the test checks between the steps.
#include <ombrix/controls.h>
#include <ombrix/panes.h>
#include <ombrix/windows.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "cocoa/listbox/CocoaListbox.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Dragging.h"
#include "platform/appkit/InputState.h"
#include "platform/appkit/Pasteboard.h"
#include "platform/appkit/ServerEventPump.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowServer.h"
#include "platform/text/FontConfiguration.h"
#include "tests/listbox/ListboxClassSupport.h"
#include "tests/listbox/ListboxDrawingSupport.h"
#include "windows/drags/DragItem.h"
#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"

namespace listbox_test {
namespace {

namespace appkit = platform::appkit;
using appkit::ServerEventKind;
constexpr auto Cell = &ListboxTest::Cell;

std::string Column(RuntimeObject* list)
{
    std::string out;
    for (int32_t r = 0; r < listCountGetter(list, 0); ++r) out += (r ? " " : "") + Cell(list, r, 0);
    return out;
}

std::string SelectedRows(RuntimeObject* list)
{
    std::string out;
    for (int32_t r = 0; r < listCountGetter(list, 0); ++r)
        if (listGetSelected(list, r)) out += (out.empty() ? "" : " ") + std::to_string(r);
    return out;
}

// What the handlers of the test's classes do besides logging.
struct DragHandlers {
    std::function<bool(RuntimeObject*, DragItemObject*, int32_t)> dragRow;
    std::function<bool(int32_t, int32_t)> reorder;
    std::function<void(RuntimeObject*, DragItemObject*)> dropped;
    std::function<void(appkit::Window*, const appkit::Window::DragStart&)> driver;
};
DragHandlers& Do()
{
    static DragHandlers handlers;
    return handlers;
}

bool DragRow(RuntimeObject* list, RuntimeObject* drag, int32_t row)
{
    Events().push_back("DragRow " + std::to_string(row));
    return Do().dragRow && Do().dragRow(list, reinterpret_cast<DragItemObject*>(drag), row);
}

bool DragReorderRows(RuntimeObject*, int32_t position, int32_t parent)
{
    Events().push_back("DragReorderRows " + std::to_string(position) + " " + std::to_string(parent));
    return Do().reorder && Do().reorder(position, parent);
}

void DropObject(RuntimeObject* control, RuntimeObject* item, int32_t)
{
    Events().push_back("DropObject");
    if (Do().dropped) Do().dropped(control, reinterpret_cast<DragItemObject*>(item));
}

void Drive(appkit::Window* window, const appkit::Window::DragStart& drag)
{
    Events().push_back("drag");
    if (Do().driver) Do().driver(window, drag);
}

class RowDrag : public ListboxTest {
protected:
    window_test::Backend BackendOf() const override { return window_test::Backend::kCocoa; }
    void SetUp() override
    {
        ListboxTest::SetUp();
        UseDrawingFonts();
        // The application records the person's buttons as events arrive.
        appkit::Application::sharedApplication();
        appkit::ResetInputState();
        appkit::ResetClickCounting();
        previousDriver_ = appkit::Window::SetDragDriver(nullptr);
    }
    void TearDown() override
    {
        appkit::Window::SetDragDriver(previousDriver_);
        Do() = DragHandlers{};
        // Whatever a test left queued goes, and the hand lets go.
        appkit::ServerEvent e;
        while (appkit::TheWindowServer().NextEvent(e)) {}
        appkit::ResetInputState();
        ListboxTest::TearDown();
    }

    // A list of 20-pixel rows at (10, 10), 300 by 200, shown; with a second
    // list beside it that takes text drops when asked.
    RuntimeObject* Show(bool hierarchical, bool withTarget = false, bool scrollBar = false)
    {
        static RuntimeClass* cls =
            control_test::Subclass("DraggedListbox", LoggingListbox(),
                                   {{"DragRow", RuntimeCode(&DragRow)},
                                    {"DragReorderRows", RuntimeCode(&DragReorderRows)}});
        static RuntimeClass* target =
            control_test::Subclass("DropTargetListbox", ListboxBase(), {{"DropObject", RuntimeCode(&DropObject)}});
        auto plain = [](RuntimeObject* o) {
            listSelectionTypeSetter(o, 0, 1);
            listDefaultRowHeightSetter(o, 0, 20);
        };
        auto outline = [](RuntimeObject* o) {
            listSelectionTypeSetter(o, 0, 1);
            listDefaultRowHeightSetter(o, 0, 20);
            listHierarchicalSetter(o, 0, 1);
        };
        std::vector<control_test::Layout> layout{
            {.name = "List", .bounds = {10, 10, 210, 310}, .cls = cls, .configure = hierarchical ? +outline : +plain}};
        if (withTarget) layout.push_back({.name = "Target", .bounds = {10, 330, 210, 490}, .cls = target});
        form_ = MakeForm(layout);
        RuntimeObject* list = &Get(form_, "List")->header;
        listVScrollBarSetter(list, 0, scrollBar ? 1 : 0);
        WindowMove(&form_->header, 100, 100, 500, 260);
        RuntimeShowWindow(&form_->header);
        Native()->displayIfNeeded();
        return list;
    }
    RuntimeObject* Target() { return &Get(form_, "Target")->header; }
    appkit::Window* Native()
    {
        Window* pane = reinterpret_cast<Window*>(form_->mImp);
        return pane && pane->GetWindowImp() ? pane->GetWindowImp()->GetNSWindow() : nullptr;
    }
    // The person's hand at a point of the window's content (y down).
    void Post(ServerEventKind kind, int x, int y, unsigned long modifiers = 0)
    {
        appkit::Window* w = Native();
        const appkit::Point origin = w->ContentOnServer().origin;
        appkit::TheWindowServer().Post({.kind = kind, .window = w->ServerWindow(), .location = {x + 0.5, y + 0.5},
                                        .global = {origin.x + x + 0.5, origin.y + y + 0.5},
                                        .clickCount = kind == ServerEventKind::MouseDown ? 1 : 0,
                                        .modifiers = modifiers});
    }
    // A press at the point, the pointer moved through the points, and the
    // release at the last; all delivered.
    void Gesture(int x, int y, std::vector<std::pair<int, int>> moves, bool release = true, unsigned long modifiers = 0)
    {
        Post(ServerEventKind::MouseDown, x, y, modifiers);
        for (auto [mx, my] : moves) Post(ServerEventKind::MouseMoved, mx, my, modifiers);
        if (release) {
            const auto [ux, uy] = moves.empty() ? std::pair<int, int>{x, y} : moves.back();
            Post(ServerEventKind::MouseUp, ux, uy, modifiers);
        }
        appkit::DeliverServerEvents();
    }
    // The middle of a row's cell in column 0, in window coordinates.
    static std::pair<int, int> Middle(RuntimeObject* list, long row, int dx = 40)
    {
        const Rect r = Pane(list)->GetCellBounds(row, 0);
        return {r.left + dx, (r.top + r.bottom) / 2};
    }
    // The window's base space (y up) of a content point.
    appkit::Point Base(int x, int y) { return {x + 0.5, Native()->contentView()->frame().size.height - y - 0.5}; }
    // The colour the window shows at a content point.
    uint32_t Shown(int x, int y)
    {
        Native()->displayIfNeeded();
        const appkit::Point origin = Native()->ContentOnServer().origin;
        return appkit::TheWindowServer().ScreenPixel({origin.x + x + 0.5, origin.y + y + 0.5});
    }

    RuntimeView* form_ = nullptr;
    appkit::Window::DragDriver previousDriver_ = nullptr;
};

// The folder "a" open with a1 and a2, the row "b", the folder "c" closed.
void FillOutline(RuntimeObject* list)
{
    On().expandRow = [](RuntimeObject* o, int32_t row) {
        for (const char* child : {"1", "2"}) ListboxTest::AddRow(o, Cell(o, row, 0) + child);
    };
    ListboxTest::AddFolder(list, "a");
    ListboxTest::AddRow(list, "b");
    ListboxTest::AddFolder(list, "c");
    listSetExpanded(list, 0, true);
}

TEST_F(RowDrag, TheMarkersRowAndIndentFollowThePointer)
{
    RuntimeObject* list = Show(true);
    FillOutline(list);
    ASSERT_EQ(Outline(list), "a a1:1 a2:1 b c");
    ListEnableDragReorderSetter(list, 0, 1);
    RuntimeListbox* pane = Pane(list);
    const int x0 = int(pane->GetIndentedX(0)), x1 = int(pane->GetIndentedX(1));
    const int top = pane->GetContentRect().top;
    auto [bx, by] = Middle(list, 3);
    struct Case {
        int x, y;  // window coordinates
        int32_t position, indent;
        bool valid;
    } cases[] = {
        {x1 + 2, top + 4, 0, 0, true},           // the top half of the first row: before it
        {x0, top + 15, 1, 1, true},              // below the open folder: only inside it
        {x1 + 40, top + 3 * 20 + 3, 3, 1, true}, // above "b", to the right: a's last child
        {x0 + 2, top + 3 * 20 + 3, 3, 0, true},  // far left: the top level
        {x1 + 40, top + 4 * 20 + 12, 5, 1, true},  // below the closed folder: inside it
        {x0 - 5, top + 4 * 20 + 12, 5, 0, true},
        {x1 + 40, top + 150, 5, 1, true},         // below every row: the end
        {x0 + 4, top + 2 * 20 + 2, 2, 1, true},   // between a1 and a2: a's level only
    };
    std::vector<std::string> seen;
    Do().driver = [&](appkit::Window* window, const appkit::Window::DragStart& d) {
        appkit::ScriptedDrag drag(static_cast<appkit::Pasteboard*>(d.pasteboard.get()), appkit::kDragOperationEvery);
        // Entering asks nothing of the place; the moves over the list do.
        drag.MoveTo(window, Base(bx, by));
        EXPECT_EQ(pane->mDropPosition, -1);
        for (const Case& c : cases) {
            EXPECT_NE(drag.MoveTo(window, Base(c.x, c.y)), appkit::kDragOperationNone);
            EXPECT_EQ(pane->mDropPosition, c.position) << c.x << "," << c.y;
            EXPECT_EQ(pane->mDropIndent, c.indent) << c.x << "," << c.y;
            EXPECT_EQ(pane->IsDragReorderValid(), c.valid) << c.x << "," << c.y;
        }
        // Dropped there: the application is asked, and a hierarchical list
        // leaves the move to it.
        EXPECT_TRUE(drag.Drop(window, Base(cases[7].x, cases[7].y)));
    };
    appkit::Window::SetDragDriver(&Drive);
    Events().clear();
    Gesture(bx, by, {{bx, by + 6}}, false);
    EXPECT_EQ(Events(), (std::vector<std::string>{"DragRow 3", "drag", "DragReorderRows 2 0", "Change"}));
    // The drag is over: nothing moved, the marker is gone, "b" is selected.
    EXPECT_EQ(Outline(list), "a a1:1 a2:1 b c");
    EXPECT_EQ(pane->mDragReorderActive, 0);
    EXPECT_EQ(SelectedRows(list), "3");
}

TEST_F(RowDrag, AFolderOverItsOwnChildrenShowsTheGreyMarkerAndDropsNothing)
{
    RuntimeObject* list = Show(true);
    FillOutline(list);
    ListEnableDragReorderSetter(list, 0, 1);
    RuntimeListbox* pane = Pane(list);
    const int top = pane->GetContentRect().top;
    const int x1 = int(pane->GetIndentedX(1));
    // The marker's line: two pixels high from the top of the drop row, from
    // three pixels right of its circle to the list's right edge less 2.
    auto line = [&](long position, long indent) {
        const int y = pane->GetCellBounds(position, 0).top;
        return std::vector<uint32_t>{Shown(int(pane->GetIndentedX(indent)) + 20, y),
                                     Shown(int(pane->GetIndentedX(indent)) + 20, y + 1),
                                     Shown(pane->mBounds.right - 4, y)};
    };
    Do().driver = [&](appkit::Window* window, const appkit::Window::DragStart& d) {
        appkit::ScriptedDrag drag(static_cast<appkit::Pasteboard*>(d.pasteboard.get()), appkit::kDragOperationEvery);
        drag.MoveTo(window, Base(x1 + 30, top + 5));
        // Between a1 and a2: inside the dragged folder.
        drag.MoveTo(window, Base(x1 + 30, top + 2 * 20 + 3));
        EXPECT_EQ(pane->mDropPosition, 2);
        EXPECT_FALSE(pane->IsDragReorderValid());
        for (uint32_t pixel : line(2, 1)) EXPECT_TRUE(Near(pixel, 0x888888, 12)) << std::hex << pixel;
        Native()->WritePNG(ArtifactPath("listbox-reorder-refused.png"));
        // Below "c", at the top level: allowed, black.
        drag.MoveTo(window, Base(x1 - 30, top + 4 * 20 + 14));
        EXPECT_TRUE(pane->IsDragReorderValid());
        for (uint32_t pixel : line(5, 0)) EXPECT_TRUE(Near(pixel, 0x000000, 12)) << std::hex << pixel;
        Native()->WritePNG(ArtifactPath("listbox-reorder-end.png"));
        // Out of the list the marker goes; moved over it again, it shows again.
        drag.MoveTo(window, Base(420, 100));
        for (uint32_t pixel : line(5, 0)) EXPECT_TRUE(Near(pixel, 0xFFFFFF, 12)) << std::hex << pixel;
        drag.MoveTo(window, Base(x1 - 30, top + 4 * 20 + 13));
        drag.MoveTo(window, Base(x1 - 30, top + 4 * 20 + 14));
        for (uint32_t pixel : line(5, 0)) EXPECT_TRUE(Near(pixel, 0x000000, 12)) << std::hex << pixel;
        // Back between a's children, where it is dropped.
        EXPECT_TRUE(drag.Drop(window, Base(x1 + 30, top + 2 * 20 + 3)));
    };
    appkit::Window::SetDragDriver(&Drive);
    Events().clear();
    auto [ax, ay] = Middle(list, 0, 60);
    Gesture(ax, ay, {{ax + 8, ay}}, false);
    EXPECT_EQ(Outline(list), "a a1:1 a2:1 b c");
    for (const std::string& e : Events()) EXPECT_NE(e.rfind("DragReorderRows", 0), 0u) << e;
    // After the drag the marker is gone from the window.
    for (uint32_t pixel : line(2, 1)) EXPECT_FALSE(Near(pixel, 0x888888, 12)) << std::hex << pixel;
}

TEST_F(RowDrag, ThePointerDragsSelectedRowsToTheEndAndTheListMovesThemItselfUnlessTheApplicationDid)
{
    struct Case {
        bool moved;  // DragReorderRows's answer
        const char* order;
        const char* selected;
    } cases[] = {{false, "0 3 4 1 2", "3 4"}, {true, "0 1 2 3 4", "1 2"}};
    for (const Case& c : cases) {
        RuntimeObject* list = Show(false);
        SetCell(list, -1, -1, "0\r1\r2\r3\r4");
        ListEnableDragReorderSetter(list, 0, 1);
        listSetSelected(list, 1, true);
        listSetSelected(list, 2, true);
        Events().clear();
        Do().reorder = [&](int32_t, int32_t) { return c.moved; };
        auto [x, y] = Middle(list, 1);
        auto [x4, y4] = Middle(list, 4);
        // Pressed on row 1 (selected with row 2), dragged below the last row.
        Gesture(x, y, {{x, y + 5}, {x4, y4}, {x4, y4 + 40}});
        EXPECT_EQ(Column(list), c.order) << c.moved;
        EXPECT_EQ(SelectedRows(list), c.selected) << c.moved;
        // The list's own move reports its selection, and the drag its end.
        std::vector<std::string> expected{"DragRow 1", "DragReorderRows 3 -1", "Change"};
        if (!c.moved) expected.push_back("Change");
        EXPECT_EQ(Events(), expected) << c.moved;
        EXPECT_EQ(appkit::PressedMouseButtons(), 0u);
        // The next press on the list is an ordinary click, not a double one.
        Events().clear();
        auto [x0, y0] = Middle(list, 0);
        Gesture(x0, y0, {});
        EXPECT_EQ(SelectedRows(list), "0");
        EXPECT_EQ(Events(), (std::vector<std::string>{"Change"}));
    }
}

TEST_F(RowDrag, DragRowFillsTheDragItemThatAnotherControlReceives)
{
    RuntimeObject* list = Show(false, true);
    SetCell(list, -1, -1, "zero\rone\rtwo\rthree");
    listEnableDragSetter(list, 0, 1);
    controlAcceptTextDrop(Target());
    Rect dragRect{};
    Do().dragRow = [&](RuntimeObject* o, DragItemObject* drag, int32_t row) {
        dragRect = drag->dragRect;
        DragItemSetTextValue(drag, string(Cell(o, row, 0).c_str()));
        return true;
    };
    std::string received;
    Do().dropped = [&](RuntimeObject* control, DragItemObject* item) {
        EXPECT_EQ(control, Target());
        received = Take(dragItemTextGetter(&item->header));
    };
    Events().clear();
    auto [x, y] = Middle(list, 2);
    Gesture(x, y, {{x + 10, y}, {420, 60}, {430, 70}});
    EXPECT_EQ(received, "two");
    EXPECT_EQ(Column(list), "zero one two three");
    EXPECT_EQ(SelectedRows(list), "2");
    EXPECT_EQ(Events(), (std::vector<std::string>{"DragRow 2", "DropObject", "Change"}));
    // The item's rectangle is the row's visible part, on the screen.
    const Rect row = Pane(list)->GetCellBounds(2, 0);
    const appkit::Point origin = Native()->ContentOnServer().origin;
    EXPECT_EQ(dragRect.top, int(origin.y) + row.top);
    EXPECT_EQ(dragRect.left, int(origin.x) + Pane(list)->GetContentRect().left);
    EXPECT_EQ(dragRect.bottom - dragRect.top, 20);

    // A DragRow that answers False drags nothing: the press is a click.
    Events().clear();
    received.clear();
    Do().dragRow = [](RuntimeObject*, DragItemObject*, int32_t) { return false; };
    auto [x3, y3] = Middle(list, 3);
    Gesture(x3, y3, {{x3 + 10, y3}, {420, 60}});
    EXPECT_EQ(received, "");
    EXPECT_EQ(Events().front(), "DragRow 3");
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "DropObject"), 0);
    EXPECT_EQ(SelectedRows(list), "3");
}

TEST_F(RowDrag, WithOnlyReorderTheDragHasNoRectangleAndRunsWhateverDragRowAnswers)
{
    RuntimeObject* list = Show(false);
    SetCell(list, -1, -1, "0\r1\r2");
    ListEnableDragReorderSetter(list, 0, 1);
    int width = -1;
    Do().dragRow = [&](RuntimeObject*, DragItemObject* drag, int32_t) {
        width = drag->dragRect.right - drag->dragRect.left + drag->dragRect.bottom - drag->dragRect.top;
        EXPECT_TRUE(drag->listReorder);
        return false;
    };
    Events().clear();
    auto [x, y] = Middle(list, 0);
    auto [x2, y2] = Middle(list, 2);
    Gesture(x, y, {{x, y + 6}, {x2, y2 + 8}});
    EXPECT_EQ(width, 0);
    EXPECT_EQ(Column(list), "1 2 0");
    EXPECT_EQ(Events(), (std::vector<std::string>{"DragRow 0", "DragReorderRows 2 -1", "Change", "Change"}));
}

TEST_F(RowDrag, AWindowClosedByDragRowOrByTheDropEndsTheDragSafely)
{
    for (bool inDragRow : {true, false}) {
        RuntimeObject* list = Show(false, true);
        SetCell(list, -1, -1, "0\r1\r2\r3");
        listEnableDragSetter(list, 0, 1);
        ListEnableDragReorderSetter(list, 0, 1);
        controlAcceptTextDrop(Target());
        RuntimeView* form = form_;
        auto close = [form] { RuntimeCloseWindow(&form->header); };
        Do().dragRow = [&](RuntimeObject*, DragItemObject* drag, int32_t) {
            DragItemSetTextValue(drag, string("row"));
            if (inDragRow) close();
            return true;
        };
        Do().reorder = [&](int32_t, int32_t) { return close(), true; };
        Do().dropped = [&](RuntimeObject*, DragItemObject*) { close(); };
        Events().clear();
        auto [x, y] = Middle(list, 1);
        auto [x3, y3] = Middle(list, 3);
        Gesture(x, y, {{x, y + 6}, {x3, y3 + 5}, {x3, y3 + 6}});
        EXPECT_EQ(Events().front(), "DragRow 1") << inDragRow;
        EXPECT_EQ(std::count(Events().begin(), Events().end(), "DragReorderRows 3 -1"), inDragRow ? 0 : 1)
            << testing::PrintToString(Events());
        appkit::ResetInputState();
    }
}

TEST_F(RowDrag, PressesThatDoNotDragAreClicks)
{
    struct Case {
        const char* name;
        unsigned long modifiers;
        int dx, dy;
        const char* selected;
    } cases[] = {
        {"shift", appkit::kServerShift, 30, 0, "1 2"},
        {"command", appkit::kServerCommand, 30, 0, "1 2"},
        {"released where it went down", 0, 0, 0, "2"},
        {"moved two pixels", 0, 2, -2, "2"},
    };
    for (const Case& c : cases) {
        RuntimeObject* list = Show(false);
        SetCell(list, -1, -1, "0\r1\r2\r3\r4");
        listEnableDragSetter(list, 0, 1);
        ListEnableDragReorderSetter(list, 0, 1);
        listSetSelected(list, 1, true);
        Events().clear();
        appkit::Window::SetDragDriver(&Drive);
        auto [x, y] = Middle(list, 2);
        Gesture(x, y, {{x + c.dx, y + c.dy}}, true, c.modifiers);
        EXPECT_EQ(std::count(Events().begin(), Events().end(), "drag"), 0) << c.name;
        EXPECT_EQ(std::count(Events().begin(), Events().end(), "DragRow 2"), 0) << c.name;
        EXPECT_EQ(SelectedRows(list), c.selected) << c.name;
        EXPECT_EQ(Column(list), "0 1 2 3 4") << c.name;
        appkit::ResetInputState();
    }
}

TEST_F(RowDrag, TheListScrollsWhileTheDragIsNearItsTopOrBottom)
{
    RuntimeObject* list = Show(false, false, true);
    for (int i = 0; i < 40; ++i) AddRow(list, std::to_string(i));
    ListEnableDragReorderSetter(list, 0, 1);
    RuntimeListbox* pane = Pane(list);
    const int h = pane->mBounds.bottom - pane->mBounds.top;
    struct Case {
        int y;  // from the list's top
        int32_t scrolled;
    } cases[] = {
        {2, -2},      // within 3 of the top: a row for the marker, a line for the scroll bar
        {4, -1},      // within the top margin of 5
        {100, 0},
        {h - 4, 1},   // within the bottom margin
        {h - 2, 2},
    };
    Do().driver = [&](appkit::Window* window, const appkit::Window::DragStart& d) {
        appkit::ScriptedDrag drag(static_cast<appkit::Pasteboard*>(d.pasteboard.get()), appkit::kDragOperationEvery);
        drag.MoveTo(window, Base(pane->mBounds.left + 60, pane->mBounds.top + 100));
        for (const Case& c : cases) {
            const int32_t before = listScrollPositionGetter(list, 0);
            drag.MoveTo(window, Base(pane->mBounds.left + 60, pane->mBounds.top + c.y));
            EXPECT_EQ(listScrollPositionGetter(list, 0) - before, c.scrolled) << c.y;
        }
        drag.Leave();
    };
    appkit::Window::SetDragDriver(&Drive);
    listScrollPositionSetter(list, 0, 10);
    Events().clear();
    auto [x, y] = Middle(list, 12);
    Gesture(x, y, {{x, y + 5}}, false);
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "drag"), 1);
    // At the top nothing scrolls further up.
    listScrollPositionSetter(list, 0, 0);
    Do().driver = [&](appkit::Window* window, const appkit::Window::DragStart& d) {
        appkit::ScriptedDrag drag(static_cast<appkit::Pasteboard*>(d.pasteboard.get()), appkit::kDragOperationEvery);
        drag.MoveTo(window, Base(pane->mBounds.left + 60, pane->mBounds.top + 100));
        drag.MoveTo(window, Base(pane->mBounds.left + 60, pane->mBounds.top + 2));
        EXPECT_EQ(listScrollPositionGetter(list, 0), 0);
        drag.Leave();
    };
    auto [x1, y1] = Middle(list, 1);
    appkit::ResetInputState();
    Gesture(x1, y1, {{x1, y1 + 5}}, false);
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "drag"), 2);
}

} // namespace
} // namespace listbox_test
