// A Listbox on a real X display (a private Xvfb, no window manager), worked
// with XTEST: plain, shift and control clicks on rows, the wheel, a click
// on a header, a header edge dragged and a check box ticked; the window
// then reads back from the display as its
// own backing store drew it. No sleeps: events are delivered until the
// list shows the change, under a watchdog.
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <ombrix/windows.h>

#include "listbox/ListboxControl.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowServer.h"
#include "platform/text/FontConfiguration.h"
#include "tests/listbox/ListboxClassSupport.h"
#include "tests/listbox/ListboxX11Suite.h"
#include "tests/platform/X11Peer.h"
#include "tests/platform/Xvfb.h"
#include "windows/panes/WindowImp.h"
#include "windows/views/RuntimeViewWindow.h"

namespace listbox_test {
namespace {

namespace appkit = platform::appkit;

constexpr uint8_t kShiftKeycode = 50, kControlKeycode = 37;

class X11Listbox : public ListboxX11Suite {
protected:
    // A point of the window's content on the display.
    void At(RuntimeView* form, int x, int y, int16_t* sx, int16_t* sy)
    {
        const appkit::Point origin = NSWindow(form)->contentOriginOnScreen();
        *sx = int16_t(origin.x + x);
        *sy = int16_t(origin.y + y);
    }
};

TEST_F(X11Listbox, RowsHeadersFoldersAndCheckBoxesWorkWithTheMouse)
{
    RuntimeView* form = MakeForm({{.name = "List", .bounds = {10, 10, 190, 290}, .cls = LoggingListbox()}});
    RuntimeObject* list = &Get(form, "List")->header;
    listDefaultRowHeightSetter(list, 0, 18);
    listSelectionTypeSetter(list, 0, 1);
    listHierarchicalSetter(list, 0, 1);
    listColumnCountSetter(list, 0, 2);
    listColumnWidthsSetter(list, 0, Text("160, *"));
    listHasHeadingSetter(list, 0, 1);
    RuntimeListbox* pane = Pane(list);
    pane->SetUserResizable(1);
    AddFolder(list, "Folder");
    for (int i = 1; i < 30; ++i) AddRow(list, "Row " + std::to_string(i));
    listColumnTypeSetter(list, 1, kCellTypeCheckbox);
    WindowMove(&form->header, 100, 100, 300, 200);
    form->mImp->ShowWindow();
    form->mImp->SelectWindow();
    appkit::Window* window = NSWindow(form);
    window->display();
    ASSERT_TRUE(test_support::WaitViewable(peer_, *server_, *window));
    auto middle = [&](long row, long column) {
        const Rect r = pane->GetCellBounds(row, column);
        return std::make_pair((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };
    auto [x2, y2] = middle(2, 0);
    Click(form, x2, y2);
    ASSERT_TRUE(Until([&] { return listSelectionGetter(list, 0) == 2; }));
    auto [x4, y4] = middle(4, 0);
    Click(form, x4, y4, kShiftKeycode);
    ASSERT_TRUE(Until([&] { return listSelCountGetter(list, 0) == 3; }));
    auto [x6, y6] = middle(6, 0);
    Click(form, x6, y6, kControlKeycode);
    ASSERT_TRUE(Until([&] { return listSelCountGetter(list, 0) == 4; }));
    EXPECT_TRUE(listGetSelected(list, 6));

    // The check box of row 3 is ticked, with CellAction.
    const Rect box = pane->GetCellCheckBoxBounds(3, 1);
    Click(form, box.left + 5, (box.top + box.bottom) / 2);
    ASSERT_TRUE(Until([&] { return listCellCheckGetter(list, 3, 1); }));
    EXPECT_NE(std::find(Events().begin(), Events().end(), "CellAction 3 1"), Events().end());

    // (A folder's triangle tracks its press in a loop of its own, which
    // the scripted click's release reaches before the loop starts; the
    // triangle is worked in the headless tests.)

    // A click on column 1's header presses it.
    const int headerY = pane->mBounds.top + 8;
    Click(form, int(pane->GetColLeft(1)) + 30, headerY);
    ASSERT_TRUE(Until([&] { return std::find(Events().begin(), Events().end(), "HeaderPressed 1") != Events().end(); }));

    // The edge between the columns is dragged 40 pixels right.
    const long before = pane->GetColWidthActual(0);
    int16_t sx, sy, ex, ey;
    // The header's right zone lies 3 to 2 pixels left of its right edge.
    At(form, int(pane->GetColRight(0)) - 2, headerY, &sx, &sy);
    At(form, int(pane->GetColRight(0)) + 40, headerY, &ex, &ey);
    peer_.MoveTo(sx, sy);
    peer_.Press();
    peer_.MoveTo(int16_t(sx + 20), sy);
    peer_.MoveTo(ex, ey);
    peer_.Release();
    ASSERT_TRUE(Until([&] { return pane->GetColWidthActual(0) == before + 40; }));

    // The wheel scrolls the rows.
    auto [xw, yw] = middle(8, 0);
    int16_t wx, wy;
    At(form, xw, yw, &wx, &wy);
    peer_.MoveTo(wx, wy);
    peer_.Press(5);
    peer_.Release(5);
    ASSERT_TRUE(Until([&] { return listScrollPositionGetter(list, 0) > 0; }));

    // What the display shows is what the window drew.
    window->display();
    server_->Sync();
    const std::vector<uint32_t> shown =
        peer_.ReadBack(test_support::XWindowOf(*server_, *window), 300, 200);
    const std::vector<uint32_t> drawn = test_support::BackingPixels(*window);
    ASSERT_EQ(shown.size(), drawn.size());
    EXPECT_EQ(test_support::DifferingPixels(shown, drawn, 2), 0);
    if (const char* dir = std::getenv("OMBRIX_PNG_DIR")) window->WritePNG(std::string(dir) + "/x11-listbox.png");
}

} // namespace
} // namespace listbox_test
