/*
 * Gathers what panes and fake controls are told into one shared log that the tests compare as a
 * list of strings. SetUp points entries of the live control-service table at small functions that
 * turn the opaque control pointer back into a FakeControl and read its fields. Pane handlers write
 * to the log and run optional hooks, through which a test can act in the middle of a dispatch.
 * TearDown puts the saved tables back and drops the back end last.
 */
#include <gtest/gtest.h>

#include "PaneTestSupport.h"

#include "app/EventFocus.h"

namespace pane_test {

std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

TestPane::TestPane(SubPane* parent, std::string name, Rect bounds, int panel)
    : SubPane(parent, panel, bounds), name(std::move(name))
{
    SetPaneDelegate(new FocusablePlatformHalf);
}

TestPane::~TestPane()
{
    // The flag belongs to the test and must outlive the pane; it shows the deletion without
    // touching the dead object.
    if (alive) *alive = false;
    Log().push_back(name + ":deleted");
}

void TestPane::HandleMouseMove(int x, int y)
{
    Log().push_back(name + ":move " + std::to_string(x) + "," + std::to_string(y));
    SubPane::HandleMouseMove(x, y);
}

bool TestPane::HandleMouseWheel(long, long, long, long)
{
    if (onWheel) onWheel();
    return usesWheel;
}

void TestPane::LostFocus()
{
    Log().push_back(name + ":lost");
    if (onLostFocus) onLostFocus();
}

void TestPane::GainedFocus() { Log().push_back(name + ":gained"); }

int TestPane::HandleAction(int action)
{
    Log().push_back(name + ":action " + std::to_string(action));
    return SubPane::HandleAction(action);
}

bool TestDelegate::KeyDown(const string& text)
{
    keys.push_back(text);
    return answer;
}

bool TestDelegate::KeyUp(const string& text)
{
    keys.push_back(text);
    return answer;
}

// The result may only be handed back to code that casts it to FakeControl again; it must not be
// used as a real RuntimeControl.
RuntimeControl* AsControl(FakeControl* control) { return reinterpret_cast<RuntimeControl*>(control); }

namespace {
FakeControl* Fake(RuntimeControl* control) { return reinterpret_cast<FakeControl*>(control); }
} // namespace

void PaneTest::SetUp()
{
    backend_.emplace(GetParam());
    InstallEventQueue();
    SetFocusPane(nullptr);
    ReleaseMouse();
    Log().clear();
    // Both tables are copied before the first change, because controls below is a reference and
    // each assignment alters the live table.
    savedWindows_ = GetWindowServices();
    savedControls_ = GetPaneControlServices();
    PaneControlServices& controls = GetPaneControlServices();
    controls.tabIndex = [](RuntimeControl* c) { return Fake(c)->tabIndex; };
    controls.lockFlags = [](RuntimeControl* c) { return Fake(c)->locks; };
    controls.setBounds = [](RuntimeControl* c, const Rect& r) { Fake(c)->bounds = r; };
    controls.wantsMouseEvents = [](RuntimeControl* c, bool) { return Fake(c)->wantsMouse; };
    controls.fireMouseEnter = [](RuntimeControl* c) {
        if (Fake(c)->onEnter) Fake(c)->onEnter();
    };
    controls.fireMouseWheel = [](RuntimeControl* c, int, int, int, int) {
        Log().push_back("control:wheel");
        return Fake(c)->wheelAnswer;
    };
}

void PaneTest::TearDown()
{
    SetFocusPane(nullptr);
    ReleaseMouse();
    GetWindowServices() = savedWindows_;
    GetPaneControlServices() = savedControls_;
    backend_.reset();
}

} // namespace pane_test

namespace pane_test {
OMBRIX_WINDOW_BACKENDS(PaneTest);
} // namespace pane_test
