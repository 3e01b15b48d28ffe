// Controls on a real X display (a private Xvfb, no window manager): an XTEST
// right click on a nested control shows the chained contextual menu and a
// click on its item reaches ContextualMenuAction up the chain; a drag over a
// control that takes it shows the drop frame on the display, and the window
// reads back (GetImage) as it was once the drag has left. No sleeps: round
// trips, map notifications and a watchdog.
#include <poll.h>
#include <xcb/xcb.h>

#include <ombrix/controls.h>
#include <ombrix/menus.h>
#include <ombrix/windows.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "tests/platform/X11Peer.h"
#include "tests/platform/Xvfb.h"
#include "platform/appkit/Dragging.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuDrawing.h"
#include "platform/appkit/Pasteboard.h"
#include "platform/appkit/ServerEventPump.h"
#include "platform/appkit/View.h"
#include "platform/appkit/Window.h"
#include "platform/appkit/WindowServer.h"
#include "platform/appkit/x11/X11Window.h"
#include "platform/text/FontConfiguration.h"
#include "tests/controls/ControlTestSupport.h"
#include "windows/menus/MenuClasses.h"
#include "windows/panes/SubPane.h"
#include "windows/panes/WindowImp.h"
#include "windows/views/RuntimeViewWindow.h"

namespace control_test {
namespace {

namespace appkit = platform::appkit;

void Add(RuntimeObject* base, const char* text)
{
    RuntimeObject* item = RuntimeNewObject(LookupObjectDefinition(MenuItemClass()));
    stringStorage* s = StringFromCString(text);
    RuntimeMenuItemTextSetter(item, 0, s);
    RuntimeUnlockString(s);
    RuntimeMenuItemAutoEnableSetter(item, 0, false);
    RuntimeMenuItemAppend(base, item);
    RuntimeUnlockObject(item);
}

std::string Name(RuntimeObject* o)
{
    auto* c = reinterpret_cast<RuntimeControl*>(o);
    return c->mName ? StringToCString(c->mName) : "?";
}

std::string ItemText(RuntimeObject* item)
{
    stringStorage* s = RuntimeMenuItemTextGetter(item, 0);
    std::string text = s ? StringToCString(s) : "";
    RuntimeUnlockString(s);
    return text;
}

// The field adds Copy and a separator and passes the click on; the group
// adds Paste and takes the click; the field declines every choice, the
// group takes it.
bool FieldConstruct(RuntimeObject* o, RuntimeObject* base, int32_t, int32_t)
{
    Log().push_back(Name(o) + ":Construct");
    Add(base, "Copy");
    Add(base, "-");
    return false;
}
bool GroupConstruct(RuntimeObject* o, RuntimeObject* base, int32_t, int32_t)
{
    Log().push_back(Name(o) + ":Construct");
    Add(base, "Paste");
    return true;
}
bool Decline(RuntimeObject* o, RuntimeObject* item)
{
    Log().push_back(Name(o) + ":Action " + ItemText(item));
    return false;
}
bool Take(RuntimeObject* o, RuntimeObject* item)
{
    Log().push_back(Name(o) + ":Action " + ItemText(item) + " taken");
    return true;
}

class X11Controls : public test_support::XvfbSuiteOver<ControlTest> {
protected:
    window_test::Backend BackendOf() const override { return window_test::Backend::kCocoa; }

    void SetUp() override
    {
        if (xvfb_->Display().empty()) GTEST_SKIP() << "Xvfb is not available";
        ControlTest::SetUp();
        ASSERT_TRUE(platform::text::UseFontConfigFile(OMBRIX_SOURCE_DIR "/scripts/fonts.conf"));
        ASSERT_TRUE(x11_.Use(xvfb_->Display()));
        server_ = x11_.Server();
        ASSERT_TRUE(peer_.Connect(xvfb_->Display()));
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(peer_.Connection(), peer_.Root(), XCB_CW_EVENT_MASK, &mask);
        xcb_flush(peer_.Connection());
    }

    void TearDown() override
    {
        if (!server_) return;
        ControlTest::TearDown();  // the forms close on the X11 server
        peer_.Disconnect();
        x11_.Restore();
    }

    // A form with the layout, its content 300 by 200 at (100, 100) on the
    // display, mapped.
    RuntimeView* Open(std::vector<Layout> layout)
    {
        RuntimeView* form = MakeForm(std::move(layout));
        WindowMove(&form->header, 100, 100, 300, 200);
        form->mImp->ShowWindow();
        form->mImp->SelectWindow();
        NSWindow(form)->display();
        server_->Sync();
        return form;
    }
    appkit::Window* NSWindow(RuntimeView* form) { return form->mImp->GetWindowImp()->GetNSWindow(); }

    void Click(int16_t x, int16_t y, uint8_t button) { peer_.ClickAt(x, y, button); }
    // Blocks until a window other than the ones given is mapped; 0 when the
    // connection failed.
    xcb_window_t WaitForMapOtherThan(xcb_window_t known)
    {
        while (xcb_generic_event_t* e = xcb_wait_for_event(peer_.Connection())) {
            const bool mapped = (e->response_type & 0x7f) == XCB_MAP_NOTIFY;
            const xcb_window_t window = mapped ? reinterpret_cast<xcb_map_notify_event_t*>(e)->window : 0;
            free(e);
            if (mapped && window != known) return window;
        }
        return 0;
    }
    // The content's pixels as the display has them.
    std::vector<uint32_t> ReadBack(RuntimeView* form)
    {
        server_->Sync();
        return peer_.ReadBack(test_support::XWindowOf(*server_, *NSWindow(form)), 300, 200);
    }

    test_support::X11ServerSwap x11_;
    test_support::X11Peer peer_;
    appkit::WindowServer* server_ = nullptr;
};

TEST_F(X11Controls, ARightClickOnANestedControlShowsTheChainedMenuAndItsItemReachesTheChain)
{
    RuntimeCode view = RuntimeCode(&ViewCreatePane);
    RuntimeClass* group = Subclass("X11Group", TestClasses().rect,
                                   {{"CreatePane", view},
                                    {"ConstructContextualMenu", RuntimeCode(&GroupConstruct)},
                                    {"ContextualMenuAction", RuntimeCode(&Take)}});
    RuntimeClass* field = Subclass("X11Field", TestClasses().rect,
                                   {{"CreatePane", view},
                                    {"ConstructContextualMenu", RuntimeCode(&FieldConstruct)},
                                    {"ContextualMenuAction", RuntimeCode(&Decline)}});
    RuntimeView* form = Open({{.name = "Box", .bounds = {10, 10, 110, 210}, .cls = group},
                              {.name = "Field", .bounds = {30, 40, 50, 140}, .parent = "Box", .cls = field}});
    const xcb_window_t xform = appkit::X11WindowOf(*server_, NSWindow(form)->ServerWindow());
    ASSERT_NE(xform, 0u);
    // The menu's rows as they are laid out: Copy, a separator, Paste.
    auto shape = platform::objc::MakeRef<appkit::Menu>("shape");
    for (const char* title : {"Copy", "", "Paste"}) {
        if (*title) {
            auto item = platform::objc::MakeRef<appkit::MenuItem>(title, nullptr, "");
            shape->addItem(item.get());
        } else {
            shape->addItem(appkit::MenuItem::separatorItem());
        }
    }
    const appkit::MenuLayout layout = appkit::LayoutMenu(shape.get());
    ASSERT_EQ(layout.rows.size(), 3u);
    Log().clear();
    // Field's pane starts at (40, 30) of the content at (100, 100).
    const appkit::Point content = NSWindow(form)->contentOriginOnScreen();
    Click(int16_t(content.x + 45), int16_t(content.y + 35), 3);
    std::atomic<bool> chose{false};
    std::thread person([&] {
        const xcb_window_t menu = WaitForMapOtherThan(xform);
        if (!menu) return;
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(peer_.Connection(), xcb_get_geometry(peer_.Connection(), menu), nullptr);
        if (!g) return;
        const appkit::Rect row = layout.rows[2];
        Click(int16_t(g->x + 20), int16_t(g->y + row.origin.y + row.size.height / 2), 1);
        free(g);
        chose = true;
    });
    // The application's delivery of server events: the right click asks the
    // field's view for its menu, which is tracked there until the choice.
    const std::string last = "Box:Action Paste taken";
    while ((Log().empty() || Log().back() != last) && !HasFailure()) {
        appkit::DeliverServerEvents();
        if (!Log().empty() && Log().back() == last) break;
        pollfd p{server_->EventDescriptor(), POLLIN, 0};
        ASSERT_GT(poll(&p, 1, 20000), 0) << "the display sent nothing";
    }
    person.join();
    EXPECT_TRUE(chose);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Field:Construct", "Box:Construct", "Field:Action Paste",
                                               "Box:Action Paste taken"}));
}

TEST_F(X11Controls, ADragOverAControlThatTakesItShowsTheFrameOnTheDisplayAndLeavesThePixelsAsTheyWere)
{
    RuntimeClass* target = Subclass("X11Target", TestClasses().rect, {{"CreatePane", RuntimeCode(&ViewCreatePane)}});
    RuntimeView* form = Open({{.name = "Target", .bounds = {20, 30, 60, 130}, .cls = target}});
    controlAcceptTextDrop(&Get(form, "Target")->header);
    appkit::Window* window = NSWindow(form);
    const std::vector<uint32_t> before = ReadBack(form);
    ASSERT_EQ(before.size(), 300u * 200u);

    appkit::Pasteboard* pasteboard = appkit::Pasteboard::pasteboardWithName("x11 highlight drag");
    pasteboard->declareTypes({});
    pasteboard->setString("words", appkit::kStringPboardType);
    const double height = window->contentView()->frame().size.height;
    appkit::ScriptedDrag drag(pasteboard, appkit::kDragOperationCopy);
    drag.MoveTo(window, appkit::Point{80, height - 40});
    const std::vector<uint32_t> during = ReadBack(form);
    ASSERT_EQ(during.size(), before.size());
    const uint32_t grey = 0x808080u;
    EXPECT_EQ(during[20 * 300 + 30], grey);   // the frame's top-left corner
    EXPECT_EQ(during[59 * 300 + 129], grey);  // and its bottom-right one
    EXPECT_EQ(during[40 * 300 + 80], before[40 * 300 + 80]);  // inside, untouched
    if (const char* dir = std::getenv("OMBRIX_PNG_DIR")) window->WritePNG(std::string(dir) + "/x11-drag-highlight.png");
    drag.Leave();
    EXPECT_EQ(ReadBack(form), before);
}

} // namespace
} // namespace control_test
