// Pane trees for tests: a pane that logs what reaches it, a platform half
// that accepts the focus, a delegate standing for the owning control, a
// window pane, and fake control objects with lock flags and tab indexes.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/EventQueue.h"
#include "app/WindowServices.h"
#include "tests/windows/WindowBackends.h"
#include "windows/panes/CocoaPaneDelegate.h"
#include "windows/panes/PaneControlServices.h"
#include "windows/panes/SubPane.h"
#include "windows/panes/WindowPane.h"

namespace pane_test {

std::vector<std::string>& Log();

// A platform half without a view that takes the focus and records requests.
struct FocusablePlatformHalf : CocoaPaneDelegate {
    bool CanSetFocus() override { return true; }
    void Invalidate() override { ++invalidations; }
    void SetHidden(bool hidden) override { this->hidden = hidden; }
    int invalidations = 0;
    bool hidden = false;
};

struct TestPane : SubPane {
    TestPane(SubPane* parent, std::string name, Rect bounds, int panel = 0);
    ~TestPane() override;

    void HandleMouseEnter() override { Log().push_back(name + ":enter"); }
    void HandleMouseExit() override { Log().push_back(name + ":exit"); }
    void HandleMouseMove(int x, int y) override;
    bool HandleMouseWheel(long x, long y, long dx, long dy) override;
    void LostFocus() override;
    void GainedFocus() override;
    void ResetRadio() override { Log().push_back(name + ":reset"); }
    int HandleAction(int action) override;
    bool AddChild(SubPane* child) override { return refuseChildren ? false : SubPane::AddChild(child); }
    SubPane* getDefaultPane() override { return isDefault ? this : SubPane::getDefaultPane(); }
    bool IsTabPanel() override { return tabPanel; }
    long CurrentPage() override { return page; }

    std::string name;
    bool* alive = nullptr;  // cleared by the destructor
    bool refuseChildren = false;
    bool isDefault = false;
    bool tabPanel = false;
    long page = -1;
    bool usesWheel = false;
    std::function<void()> onLostFocus;
    std::function<void()> onWheel;
};

// Closes what is still embedded in it when the test ends (a window pane's
// destructor leaves its children alone).
struct TestWindow : Window {
    explicit TestWindow(Rect bounds = Rect{0, 0, 400, 600}) : Window(bounds) {}
    ~TestWindow() override
    {
        while (!Children().empty()) Children().back()->Close();
    }
};

// Records what a pane tells the object that owns it.
struct TestDelegate : PaneDelegate {
    bool KeyDown(const string& text) override;
    bool KeyUp(const string& text) override;
    bool PaneDragEnter(DragItemObject*) override { return refuseEnter; }
    bool PaneDragOver(int, int, DragItemObject*) override { return refuseOver; }
    void PaneClosing(Pane*) override { ++closings; }
    std::vector<string> keys;
    bool answer = true;
    bool refuseEnter = false;
    bool refuseOver = false;
    int closings = 0;
};

// Control objects of tests: each has lock flags, a tab index and handlers.
struct FakeControl {
    uint32_t locks = 0;
    int32_t tabIndex = -1;
    bool wantsMouse = true;
    bool wheelAnswer = false;
    std::function<void()> onEnter;
    Rect bounds{0, 0, 0, 0};
};
RuntimeControl* AsControl(FakeControl* control);

// Installs the window services and the fake controls' services for a test
// and restores the tables after; each test runs over both window back ends.
class PaneTest : public testing::TestWithParam<window_test::Backend> {
protected:
    void SetUp() override;
    void TearDown() override;

    std::optional<window_test::ScopedBackend> backend_;
    WindowServices savedWindows_;
    PaneControlServices savedControls_;
};

} // namespace pane_test
