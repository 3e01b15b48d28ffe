// Panes on the headless window server for tests: a window pane whose
// content view is a pane view, panes with views nested in it, and events
// injected in window coordinates (top left, y down).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cocoa/panes/OXNSView.h"
#include "cocoa/panes/OXPaneController.h"
#include "platform/appkit/Event.h"
#include "platform/appkit/Window.h"
#include "platform/objc/AutoreleasePool.h"
#include "windows/panes/PaneControlServices.h"
#include "windows/panes/SubPane.h"
#include "windows/panes/WindowPane.h"

namespace bridge_test {

std::vector<std::string>& Log();

// A pane that logs its input and draws a fill and a short text.
struct ViewPane : SubPane {
    ViewPane(SubPane* parent, std::string name, Rect bounds) : SubPane(parent, 0, bounds), name(std::move(name)) {}
    bool HandleClick(int x, int y, int modifiers) override;
    void HandleMouseUp(int x, int y) override;
    void HandleMouseDrag(int x, int y) override;
    bool HandleKeyPress(unsigned char ch, unsigned char keyCode, short modifiers) override;
    bool HandleMouseWheel(long x, long y, long dx, long dy) override;
    void HandleMouseEnter() override { Log().push_back(name + ":enter"); }
    void HandleMouseExit() override { Log().push_back(name + ":exit"); }
    void GainedFocus() override { Log().push_back(name + ":gained"); }
    void Redraw(Graphics* g) override;

    std::string name;
    bool takesClicks = true;
    bool takesKeys = false;
    bool takesWheel = false;
    uint32_t fill = 0x3366CC;
};

struct ViewWindow : Window {
    explicit ViewWindow(Rect bounds) : Window(bounds) {}
    bool HandleKeyPress(unsigned char ch, unsigned char keyCode, short modifiers) override;
    bool takesKeys = false;
};

// A window of 300 by 200 with a window pane over its content view.
class PaneBridge : public testing::Test {
protected:
    // The run-time classes of drag items, folder items and cursors, and the
    // exception classes, as a compiled application makes them; once.
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A pane with its own view inside the parent pane's view.
    ViewPane* AddPane(SubPane* parent, const std::string& name, Rect bounds);
    OXPaneController* ControllerOf(SubPane* pane);
    platform::appkit::View* ViewOf(SubPane* pane);

    // Events at window coordinates.
    void Mouse(unsigned type, int x, int y, unsigned long flags = 0);
    void Key(unsigned type, const char* characters, unsigned short keyCode, unsigned long flags = 0);
    void Wheel(int x, int y, double deltaX, double deltaY);
    platform::appkit::Point Base(int x, int y) const { return {double(x), 200.0 - y}; }

    platform::objc::Ref<platform::appkit::Window> host_;
    ViewWindow* windowPane_ = nullptr;
    PaneControlServices savedControls_;
    platform::objc::AutoreleaseScope pool_;
};

} // namespace bridge_test
