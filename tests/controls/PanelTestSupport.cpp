/*
 * Makes panel subclasses that log their events, and the fixture that looks up and clicks their
 * tabs. Classes() registers the subclasses once and hooks initializers that copy the settings in
 * Script() into each new panel. A test therefore sets tab definition, page count, value and size
 * before it makes the form, while mouseDownTakes and inChange are read when the event fires. SetUp
 * and TearDown both put the script back to its defaults.
 */
#include "tests/controls/PanelTestSupport.h"

#include "platform/appkit/Event.h"

namespace panel_test {

namespace appkit = platform::appkit;
using control_test::Log;
using control_test::NameOf;

namespace {

void Note(RuntimeObject* o, const std::string& what) { Log().push_back(NameOf(o) + ":" + what); }

void OnChange(RuntimeObject* o)
{
    Note(o, "Change " + std::to_string(PagePanelValueGetter(o, 0)));
    // Taken out of the script before it runs, so a second Change raised by the work is logged but
    // does not run it again.
    if (auto work = std::move(Script().inChange)) {
        // A moved-from std::function has an unspecified value, so it is emptied explicitly. This
        // comes before the call so that the work may set a new inChange.
        Script().inChange = nullptr;
        work(o);
    }
}
void OnGotFocus(RuntimeObject* o) { Note(o, "GotFocus"); }
void OnLostFocus(RuntimeObject* o) { Note(o, "LostFocus"); }
bool OnMouseDown(RuntimeObject* o, int32_t x, int32_t y)
{
    // The value is read during the press, so the log shows which tab was current when the handler
    // ran.
    Note(o, "MouseDown " + std::to_string(x) + "," + std::to_string(y) + " tab " +
                std::to_string(PagePanelValueGetter(o, 0)));
    return Script().mouseDownTakes;
}
void OnMouseDrag(RuntimeObject* o, int32_t x, int32_t y) { Note(o, "MouseDrag " + std::to_string(x) + "," + std::to_string(y)); }
void OnMouseUp(RuntimeObject* o, int32_t x, int32_t y) { Note(o, "MouseUp " + std::to_string(x) + "," + std::to_string(y)); }

void PagesInit(RuntimeObject* o)
{
    auto* p = reinterpret_cast<PagePanelControl*>(o);
    p->mPanelCount = Script().panelCount;
    p->mValue = Script().value;
}
void TabsInit(RuntimeObject* o)
{
    auto* t = reinterpret_cast<TabPanelControl*>(o);
    t->mTabDefinition = StringFromCString(Script().tabDefinition);
    // The value sits in the embedded panel part. Script().panelCount is not used here; it applies
    // to "Pages" alone.
    t->panel.mValue = Script().value;
    t->mSmallTabs = Script().smallTabs;
}

void OnPage(RuntimeObject* o, int32_t page) { reinterpret_cast<RuntimeControl*>(o)->mPanelIndex = page; }

} // namespace

void OnPage1(RuntimeObject* o) { OnPage(o, 1); }
void OnPage2(RuntimeObject* o) { OnPage(o, 2); }
void OnPage3(RuntimeObject* o) { OnPage(o, 3); }

PanelScript& Script()
{
    static PanelScript script;
    return script;
}

const PanelClasses& Classes()
{
    static const PanelClasses classes = [] {
        button_test::Classes();
        const std::vector<std::pair<const char*, RuntimeCode>> events = {
            {"Change", RuntimeCode(&OnChange)},       {"GotFocus", RuntimeCode(&OnGotFocus)},
            {"LostFocus", RuntimeCode(&OnLostFocus)}, {"MouseDown", RuntimeCode(&OnMouseDown)},
            {"MouseDrag", RuntimeCode(&OnMouseDrag)}, {"MouseUp", RuntimeCode(&OnMouseUp)}};
        PanelClasses c{};
        c.pages = control_test::Subclass("Pages", control_test::Base(PagePanelClass()), events);
        c.tabs = control_test::Subclass("Tabs", control_test::Base(TabPanelClass()), events);
        c.pages->initializer = &PagesInit;
        c.tabs->initializer = &TabsInit;
        return c;
    }();
    return classes;
}

void PanelTest::SetUp()
{
    Classes();
    ButtonTest::SetUp();
    Script() = PanelScript{};
}

void PanelTest::TearDown()
{
    // Also destroys an inChange that never ran, with whatever it captured, before the base fixture
    // tears down.
    Script() = PanelScript{};
    ButtonTest::TearDown();
}

appkit::TabView* PanelTest::TabViewOf(RuntimeView* form, const char* name)
{
    SubPane* pane = Pane(form, name);
    return pane ? dynamic_cast<appkit::TabView*>(pane->getControlHandle()) : nullptr;
}

std::string PanelTest::ShownOf(RuntimeView* form, std::vector<const char*> names)
{
    // With A and C showing out of A, B and C the result is "A C"; with none showing it is empty.
    std::string shown;
    for (const char* name : names)
        if (Shown(form, name)) shown += (shown.empty() ? "" : " ") + std::string(name);
    return shown;
}

void PanelTest::ClickTab(RuntimeView* form, const char* name, long tab)
{
    appkit::TabView* tabs = TabViewOf(form, name);
    // A failed assertion returns from this helper only; the calling test goes on without the
    // click.
    ASSERT_NE(tabs, nullptr);
    const appkit::Rect r = tabs->TabRect(tab);
    // The null view asks for window coordinates, as in AppKit, because the events go to the window
    // and not to the tab view.
    const appkit::Point p =
        tabs->convertPointToView({r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2}, nullptr);
    Mouse(form, appkit::kLeftMouseDown, p);
    Mouse(form, appkit::kLeftMouseUp, p);
}

} // namespace panel_test
