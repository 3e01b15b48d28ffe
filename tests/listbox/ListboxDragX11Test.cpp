// A reorder drag on a real X display (a private Xvfb, no window manager):
// XTEST presses on a selected row, drags it and the row selected with it
// below the last row and lets go; the list moves them there itself, and
// the window then reads back from the display as its own backing store
// drew it. No sleeps: events are delivered until the rows moved, under a
// watchdog.
#include <cstdlib>
#include <string>
#include <vector>

#include <ombrix/windows.h>

#include "listbox/ListboxControl.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/InputState.h"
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

class X11ListboxDrag : public ListboxX11Suite {
protected:
    void SetUp() override
    {
        ListboxX11Suite::SetUp();
        if (!Started()) return;
        // The application records the person's buttons as events arrive.
        appkit::Application::sharedApplication();
        appkit::ResetInputState();
    }
    void TearDown() override
    {
        if (!server_) return;
        ListboxX11Suite::TearDown();
        appkit::ResetInputState();
    }
};

std::string Column(RuntimeObject* list)
{
    std::string out;
    for (int32_t r = 0; r < listCountGetter(list, 0); ++r) out += (r ? " " : "") + ListboxTest::Cell(list, r, 0);
    return out;
}

TEST_F(X11ListboxDrag, APersonDragsTwoRowsToTheEnd)
{
    RuntimeView* form = MakeForm({{.name = "List", .bounds = {10, 10, 190, 290}, .cls = LoggingListbox()}});
    RuntimeObject* list = &Get(form, "List")->header;
    listDefaultRowHeightSetter(list, 0, 18);
    listSelectionTypeSetter(list, 0, 1);
    listVScrollBarSetter(list, 0, 0);
    ListEnableDragReorderSetter(list, 0, 1);
    SetCell(list, -1, -1, "zero\rone\rtwo\rthree\rfour\rfive");
    listSetSelected(list, 1, true);
    listSetSelected(list, 2, true);
    RuntimeListbox* pane = Pane(list);
    WindowMove(&form->header, 100, 100, 300, 200);
    form->mImp->ShowWindow();
    form->mImp->SelectWindow();
    appkit::Window* window = form->mImp->GetWindowImp()->GetNSWindow();
    window->display();
    ASSERT_TRUE(test_support::WaitViewable(peer_, *server_, *window));
    const appkit::Point origin = window->contentOriginOnScreen();
    auto at = [&](int x, int y) { peer_.MoveTo(int16_t(origin.x + x), int16_t(origin.y + y)); };
    const Rect one = pane->GetCellBounds(1, 0), last = pane->GetCellBounds(5, 0);
    at(one.left + 30, (one.top + one.bottom) / 2);
    peer_.Press();
    at(one.left + 30, (one.top + one.bottom) / 2 + 6);
    at(one.left + 40, (last.top + last.bottom) / 2);
    at(one.left + 40, last.bottom + 30);
    peer_.Release();
    ASSERT_TRUE(test_support::DeliverUntil(*server_, [&] { return Column(list) == "zero three four five one two"; }))
        << Column(list);
    EXPECT_TRUE(listGetSelected(list, 4));
    EXPECT_TRUE(listGetSelected(list, 5));
    EXPECT_EQ(listSelCountGetter(list, 0), 2);

    // What the display shows is what the window drew: the moved rows, no marker.
    window->display();
    server_->Sync();
    const std::vector<uint32_t> shown = peer_.ReadBack(test_support::XWindowOf(*server_, *window), 300, 200);
    const std::vector<uint32_t> drawn = test_support::BackingPixels(*window);
    ASSERT_EQ(shown.size(), drawn.size());
    EXPECT_EQ(test_support::DifferingPixels(shown, drawn, 2), 0);
    if (const char* dir = std::getenv("OMBRIX_PNG_DIR")) window->WritePNG(std::string(dir) + "/x11-listbox-drag.png");
}

} // namespace
} // namespace listbox_test
