// A Listbox cell edited on a real X display (a private Xvfb, no window
// manager) with XTEST: a click selects the row, a second click later on
// the replaceable clock starts the edit, typed keys reach the editor, and
// Return stores the text with CellAction; the window then reads back from
// the display as its own backing store drew it, editor and all. No sleeps:
// events are delivered until the list shows the change, under a watchdog.
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <ombrix/editfield.h>
#include <ombrix/windows.h>

#include "app/ApplicationQuit.h"
#include "platform/appkit/TextView.h"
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

// Keycodes of the server's default map.
constexpr uint8_t kO = 32, kK = 45, kReturn = 36;

uint32_t gTicks = 1000;

class X11CellEdit : public ListboxX11Suite {
protected:
    void SetUp() override
    {
        ListboxX11Suite::SetUp();
        if (!Started()) return;
        appkit::TextView::SetCaretBlinkInterval(0);
        savedTicks_ = GetApplicationServices().pumpedEventTicks;
        GetApplicationServices().pumpedEventTicks = [](uint32_t* ticks) {
            *ticks = gTicks;
            return true;
        };
        ticksHooked_ = true;
    }
    void TearDown() override
    {
        if (ticksHooked_) {
            GetApplicationServices().pumpedEventTicks = savedTicks_;
            appkit::TextView::SetCaretBlinkInterval(0.5);
        }
        ListboxX11Suite::TearDown();
    }

    bool (*savedTicks_)(uint32_t*) = nullptr;
    bool ticksHooked_ = false;
};

TEST_F(X11CellEdit, TwoClicksApartTypingAndReturnEditACell)
{
    RuntimeView* form = MakeForm({{.name = "List", .bounds = {10, 10, 190, 290}, .cls = LoggingListbox()}});
    RuntimeObject* list = &Get(form, "List")->header;
    listDefaultRowHeightSetter(list, 0, 18);
    listColumnCountSetter(list, 0, 2);
    listColumnWidthsSetter(list, 0, Text("140, *"));
    listHasHeadingSetter(list, 0, 1);
    for (int i = 0; i < 8; ++i) AddRow(list, "Row " + std::to_string(i));
    listColumnTypeSetter(list, 0, kCellTypeEditable);
    RuntimeListbox* pane = Pane(list);
    WindowMove(&form->header, 100, 100, 300, 200);
    form->mImp->ShowWindow();
    form->mImp->SelectWindow();
    appkit::Window* window = NSWindow(form);
    window->display();
    ASSERT_TRUE(test_support::WaitViewable(peer_, *server_, *window));
    const Rect cell = pane->GetCellBounds(3, 0);
    const int x = (cell.left + cell.right) / 2, y = (cell.top + cell.bottom) / 2;

    Click(form, x, y);
    ASSERT_TRUE(Until([&] { return listSelectionGetter(list, 0) == 3; }));
    EXPECT_LT(pane->mEditRow, 0) << "the first click only selects";
    gTicks += 600;  // later than the double-click time
    Click(form, x, y);
    ASSERT_TRUE(Until([&] { return pane->mEditRow == 3; }));

    peer_.Type(kO);
    peer_.Type(kK);
    ASSERT_TRUE(Until([&] { return Cell(list, 3, 0) == "ok"; })) << Cell(list, 3, 0);
    // The editor is drawn over the cell: what the display shows is what the window drew.
    window->display();
    server_->Sync();
    std::vector<uint32_t> shown = peer_.ReadBack(test_support::XWindowOf(*server_, *window), 300, 200);
    std::vector<uint32_t> drawn = test_support::BackingPixels(*window);
    ASSERT_EQ(shown.size(), drawn.size());
    EXPECT_EQ(test_support::DifferingPixels(shown, drawn, 2), 0);
    if (const char* dir = std::getenv("OMBRIX_PNG_DIR")) window->WritePNG(std::string(dir) + "/x11-cell-edit.png");

    peer_.Type(kReturn);
    ASSERT_TRUE(Until([&] { return pane->mEditRow < 0; }));
    EXPECT_EQ(Cell(list, 3, 0), "ok");
    EXPECT_NE(std::find(Events().begin(), Events().end(), "CellAction 3 0"), Events().end());
    EXPECT_EQ(listSelectionGetter(list, 0), 3);
    window->display();
    server_->Sync();
    shown = peer_.ReadBack(test_support::XWindowOf(*server_, *window), 300, 200);
    drawn = test_support::BackingPixels(*window);
    ASSERT_EQ(shown.size(), drawn.size());
    EXPECT_EQ(test_support::DifferingPixels(shown, drawn, 2), 0);
}

} // namespace
} // namespace listbox_test
