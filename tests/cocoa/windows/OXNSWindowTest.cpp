// The plug-in-aware window and panel: clicks offered to nested plug-in
// panes outermost first, mouse-ups only to the panes that took the
// mouse-down, AppKit's own path without plug-in panes, and the panel's
// close widget, forced redraw and refusal to become key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/EventFocus.h"
#include "app/EventQueue.h"
#include "cocoa/panes/OXNSView.h"
#include "cocoa/panes/OXPaneController.h"
#include "cocoa/windows/OXNSWindow.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/Screen.h"
#include "platform/appkit/WindowFrame.h"
#include "platform/appkit/WindowServer.h"
#include "platform/objc/AutoreleasePool.h"
#include "windows/panes/SubPane.h"

namespace {

namespace appkit = platform::appkit;
namespace objc = platform::objc;
using platform::quartz::MakeRect;

std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

struct LogPane : SubPane {
    LogPane(std::string name, bool takes) : SubPane(nullptr, 0, Rect{0, 0, 10, 10}), name(std::move(name)), takes(takes) {}
    bool HandleClick(int x, int y, int) override
    {
        Log().push_back(name + " click " + std::to_string(x) + "," + std::to_string(y));
        return takes;
    }
    void HandleMouseUp(int x, int y) override { Log().push_back(name + " up " + std::to_string(x) + "," + std::to_string(y)); }
    std::string name;
    bool takes;
};

// A plug-in view of the pane, with its controller as delegate.
struct PluginView {
    PluginView(LogPane* pane, appkit::Rect frame)
    {
        view = OXNSView::Make(frame, true);
        controller = OXPaneController::MakeWithOwner(pane);
        controller->setView(view.get());
        view->setDelegate(controller.get());
    }
    // The view keeps its controller and the controller its view: cut the loop.
    ~PluginView() { controller->removeRefs(); }
    objc::Ref<OXNSView> view;
    objc::Ref<OXPaneController> controller;
};

class PluginWindows : public testing::Test {
protected:
    void SetUp() override
    {
        InstallEventQueue();
        SetFocusPane(nullptr);
        previous_ = appkit::SetWindowServer(std::make_unique<appkit::HeadlessWindowServer>());
        Log().clear();
    }
    void TearDown() override
    {
        SetFocusPane(nullptr);
        appkit::SetWindowServer(std::move(previous_));
    }

    objc::Ref<appkit::Event> Mouse(unsigned type, double x, double y, appkit::Window* w)
    {
        return appkit::Event::Make({.type = appkit::EventType(type), .location = {x, y}, .window = w, .clickCount = 1});
    }

    std::unique_ptr<appkit::WindowServer> previous_;
    objc::AutoreleaseScope pool_;
};

TEST_F(PluginWindows, ClicksGoToPluginPanesOutermostFirst)
{
    objc::Ref<OXNSWindow> window = OXNSWindow::Make(MakeRect(0, 0, 200, 100), appkit::kTitledWindowMask);
    LogPane outerPane("outer", false), innerPane("inner", true);
    PluginView outer(&outerPane, MakeRect(10, 10, 150, 80)), inner(&innerPane, MakeRect(20, 20, 50, 30));
    window->contentView()->addSubview(outer.view.get());
    outer.view->addSubview(inner.view.get());

    // Without registered panes AppKit's path: the hit view's own handling.
    objc::Ref<appkit::Event> down = Mouse(appkit::kLeftMouseDown, 40, 40, window.get());
    window->sendEvent(down.get());
    EXPECT_EQ(Log(), (std::vector<std::string>{"inner click 40,60"}));  // through its view, window coordinates

    window->addPluginPane(outer.controller.get());
    window->addPluginPane(inner.controller.get());
    EXPECT_EQ(window->pluginPanesForEvent(down.get()).size(), 2u);
    EXPECT_EQ(window->pluginPanesForEvent(down.get()).front().get(), outer.controller.get());
    Log().clear();
    window->sendEvent(down.get());
    // Outer refuses, inner takes it: the window's coordinates, top left; no further dispatch.
    EXPECT_EQ(Log(), (std::vector<std::string>{"outer click 40,60", "inner click 40,60"}));

    // The mouse-up reaches only the pane whose controller took the click
    // (then AppKit's path, whose mouse-down view is the earlier one).
    Log().clear();
    objc::Ref<appkit::Event> up = Mouse(appkit::kLeftMouseUp, 40, 40, window.get());
    window->sendEvent(up.get());
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().front(), "inner up 10,10");
    EXPECT_EQ(std::count_if(Log().begin(), Log().end(), [](auto& l) { return l.rfind("outer up", 0) == 0; }), 0);

    // When the outer pane takes the click, the inner one is not asked.
    outerPane.takes = true;
    Log().clear();
    window->sendEvent(down.get());
    EXPECT_EQ(Log(), (std::vector<std::string>{"outer click 40,60"}));
    window->removePluginPane(outer.controller.get());
    window->removePluginPane(inner.controller.get());
    EXPECT_EQ(window->PluginPaneCount(), 0u);
}

TEST_F(PluginWindows, ThePanelNeverBecomesKeyAndRedrawsOnFrameChanges)
{
    objc::Ref<OXNSPanel> panel = OXNSPanel::Make(MakeRect(0, 0, 120, 80), appkit::kTitledWindowMask);
    panel->makeKeyAndOrderFront(nullptr);
    EXPECT_FALSE(panel->isKeyWindow());
    EXPECT_TRUE(panel->isVisible());
    panel->setTitle("HUD");  // not inside a frame change: no forced redraw
    EXPECT_EQ(panel->ForcedDisplays(), 0);
    appkit::Rect f = panel->frame();
    f.size.width += 30;
    panel->setFrame_display_animate(f, true, false);
    EXPECT_EQ(panel->ForcedDisplays(), 1);

    // The close widget sits at the top left of the content and orders the panel out.
    panel->awakeFromNib();
    ASSERT_EQ(panel->contentView()->subviews().size(), 1u);
    appkit::View* close = panel->contentView()->subviews().front().get();
    EXPECT_EQ(close->frame().origin.x, 3);
    EXPECT_EQ(close->frame().origin.y, 80 - 16);
    objc::Ref<appkit::Event> up = Mouse(appkit::kLeftMouseUp, 8, 70, panel.get());
    close->mouseUp(up.get());
    EXPECT_FALSE(panel->isVisible());
}

} // namespace
