// Page and tab panels: TabDefinition splitting, the Value rules, inserting
// and removing pages and tabs before, at and after the current one, the
// page-visibility rule when panels hide and show, CanContain, clicks on
// tabs, the Cocoa panels' fault fixes, and what the panels show.
#include <gtest/gtest.h>

#include <ombrix/controls.h>
#include <ombrix/panels.h>

#include <string>
#include <vector>

#include "app/EventFocus.h"
#include "cocoa/controls/CocoaPagePanel.h"
#include "cocoa/controls/CocoaTabPanel.h"
#include "controls/panels/TabDefinition.h"
#include "tests/controls/PanelTestSupport.h"
#include "tests/controls/PassiveControlSupport.h"
#include "windows/panes/WindowPane.h"

namespace {

namespace appkit = platform::appkit;
using control_test::Layout;
using control_test::Log;
using control_test::RaisedBy;
using panel_test::Classes;
using panel_test::OnPage1;
using panel_test::OnPage2;
using panel_test::OnPage3;
using panel_test::Script;

// Builds forms holding page or tab panels with children on numbered pages, then compares the
// panel's Value and page count, the names of the children shown, and the event log. Script() holds
// what a new panel starts from, such as its tab definition and first value, so tests set it before
// building the form and usually clear Log() after. Children number their pages from 1 while Value
// counts from 0, so Value 1 shows the B controls. The splitter is tested on plain strings, and the
// last fixture compares drawn windows with golden images.
std::vector<std::string> Split(std::string_view text)
{
    std::vector<std::string> out;
    for (std::string_view piece : SplitTabDefinition(text)) out.emplace_back(piece);
    return out;
}

// A separator ends a tab rather than standing between two, so a trailing one adds nothing:
// "A\rB\r" gives two tabs, "\r" one empty tab and "" none. CR LF counts as one separator, but LF
// CR as two, which puts an empty tab between A and B. Bytes that are not valid UTF-8 pass through
// unchanged.
TEST(TabDefinition, SplitsAtEveryLineEndAndZeroByte)
{
    using namespace std::string_literals;
    // The text is a std::string so that the cases with the s suffix keep their zero bytes; a plain
    // literal would be cut at the first one.
    struct Case {
        std::string text;
        std::vector<std::string> tabs;
    } cases[] = {
        {"A\r\rB", {"A", "", "B"}},
        {"A\rB\r", {"A", "B"}},
        {"A\nB", {"A", "B"}},
        {"A\r\nB\r\n", {"A", "B"}},
        {"A\n\rB", {"A", "", "B"}},
        {"A\0B"s, {"A", "B"}},
        {"A\0\0"s, {"A", ""}},
        {"", {}},
        {"\r", {""}},
        {"Solo", {"Solo"}},
        {"\xff\xfe\rok", {"\xff\xfe", "ok"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Split(c.text), c.tabs) << c.text;
}

class Panels : public panel_test::PanelTest {
protected:
    // A tab (or page) panel "P" at (10, 10), 260 by 150, with two controls
    // on each of its three pages and one on no page.
    RuntimeView* Paged(RuntimeClass* cls)
    {
        // Bounds are top, left, bottom, right in the form's coordinates. A1, B1 and C1 share one
        // rectangle, as do A2, B2 and C2, so only the page rule decides which is seen. "Out" has
        // no configure step and so gets no page.
        return Form({
            {.name = "P", .bounds = {10, 10, 160, 270}, .cls = cls},
            {.name = "A1", .bounds = {60, 20, 80, 80}, .parent = "P", .configure = &OnPage1},
            {.name = "A2", .bounds = {90, 20, 110, 80}, .parent = "P", .configure = &OnPage1},
            {.name = "B1", .bounds = {60, 20, 80, 80}, .parent = "P", .configure = &OnPage2},
            {.name = "B2", .bounds = {90, 20, 110, 80}, .parent = "P", .configure = &OnPage2},
            {.name = "C1", .bounds = {60, 20, 80, 80}, .parent = "P", .configure = &OnPage3},
            {.name = "C2", .bounds = {90, 20, 110, 80}, .parent = "P", .configure = &OnPage3},
            {.name = "Out", .bounds = {120, 20, 140, 80}, .parent = "P"},
        });
    }
    std::string Shown(RuntimeView* form) { return ShownOf(form, {"A1", "A2", "B1", "B2", "C1", "C2", "Out"}); }
    // Gives one digit per child, "112233" for a fresh form. All six controls must still have their
    // panes, so this cannot be used after a page has been removed.
    std::string Pages(RuntimeView* form)
    {
        std::string pages;
        for (const char* n : {"A1", "A2", "B1", "B2", "C1", "C2"})
            pages += std::to_string(Get(form, n)->mImp->mTabPanelIndex);
        return pages;
    }
    std::string Captions(RuntimeObject* tabs)
    {
        std::string all;
        for (int32_t i = 0; i < PagePanelCountGetter(tabs, 0); ++i) {
            // The getter hands over a reference that is released below. A nil caption is written
            // as empty text, so three tabs with a blank middle one read "One||Two".
            stringStorage* s = tabPanelCaptionGetter(tabs, i);
            all += (i ? "|" : "") + std::string(s ? StringToCString(s) : "");
            RuntimeUnlockString(s);
        }
        return all;
    }
};

TEST_F(Panels, TabPanelShowsItsDefinitionAndTheFirstTab)
{
    // The double line end makes an empty middle tab, and the ampersands do not appear in the
    // captions.
    Script().tabDefinition = "&One\r\rT&wo";
    RuntimeView* form = Paged(Classes().tabs);
    RuntimeObject* p = Object(form, "P");
    EXPECT_EQ(PagePanelCountGetter(p, 0), 3);
    EXPECT_EQ(Captions(p), "One||Two");
    EXPECT_EQ(tabPanelValueGetter(p, 0), 0);
    EXPECT_EQ(Shown(form), "A1 A2");
    // Opening may log other events, so only the last line is checked; the empty() test comes first
    // because back() needs an element.
    EXPECT_TRUE(Log().empty() || Log().back().find("Change") == std::string::npos);
    ASSERT_NE(TabViewOf(form, "P"), nullptr);
    EXPECT_EQ(TabViewOf(form, "P")->controlSize(), (unsigned long)appkit::kRegularControlSize);
}

TEST_F(Panels, StoredValueChoosesTheFirstPageWithoutChange)
{
    for (RuntimeClass* cls : {Classes().tabs, Classes().pages}) {
        // Set before the form is built, because the panel takes its first page from here. The log
        // is emptied too, so the second class is not judged by the first one's lines.
        Script().value = 2;
        Log().clear();
        RuntimeView* form = Paged(cls);
        EXPECT_EQ(PagePanelValueGetter(Object(form, "P"), 0), 2);
        EXPECT_EQ(Shown(form), "C1 C2");
        for (const std::string& line : Log()) EXPECT_EQ(line.find("Change"), std::string::npos) << line;
    }
}

TEST_F(Panels, TabValueSelectsAndChangeFiresOnce)
{
    RuntimeView* form = Paged(Classes().tabs);
    RuntimeObject* p = Object(form, "P");
    Log().clear();
    // Set through the page panel's function and read through the tab panel's: both work on the
    // same tab panel.
    PagePanelValueSetter(p, 0, 1);
    EXPECT_EQ(tabPanelValueGetter(p, 0), 1);
    EXPECT_EQ(Shown(form), "B1 B2");
    EXPECT_EQ(Log(), std::vector<std::string>{"P:Change 1"});
    // The same tab again is no change.
    Log().clear();
    tabPanelValueSetter(p, 0, 1);
    EXPECT_TRUE(Log().empty());
    // The count and negative values are out of bounds, and nothing moves.
    EXPECT_EQ(RaisedBy([&] { tabPanelValueSetter(p, 0, 3); }), "OutOfBoundsException");
    EXPECT_EQ(RaisedBy([&] { PagePanelValueSetter(p, 0, -1); }), "OutOfBoundsException");
    EXPECT_EQ(tabPanelValueGetter(p, 0), 1);
    EXPECT_EQ(Shown(form), "B1 B2");
}

TEST_F(Panels, PageValueIsClampedAndAlwaysRaisesChange)
{
    RuntimeView* form = Paged(Classes().pages);
    RuntimeObject* p = Object(form, "P");
    // The cases run in order on one form. Setting 1 twice must log Change both times, unlike a tab
    // panel. 7 is cut to the last page, 2, and -1 also reads 2 rather than 0.
    struct Case {
        int32_t set, value;
        const char* shown;
    } cases[] = {{1, 1, "B1 B2"}, {1, 1, "B1 B2"}, {7, 2, "C1 C2"}, {-1, 2, "C1 C2"}, {0, 0, "A1 A2"}};
    for (const Case& c : cases) {
        Log().clear();
        PagePanelValueSetter(p, 0, c.set);
        EXPECT_EQ(PagePanelValueGetter(p, 0), c.value) << c.set;
        EXPECT_EQ(Shown(form), c.shown) << c.set;
        EXPECT_EQ(Log(), std::vector<std::string>{"P:Change " + std::to_string(c.value)}) << c.set;
    }
}

TEST_F(Panels, InsertingAPageMovesLaterPagesAndKeepsTheShownOnes)
{
    // Current page 2 (B): a page before it, at it and after it.
    struct Case {
        int32_t at;
        const char* pages;  // A1 A2 B1 B2 C1 C2 afterwards
        const char* shown;
        int32_t value;
    } cases[] = {{0, "223344", "B1 B2", 2}, {1, "113344", "", 1}, {2, "112244", "B1 B2", 1}, {3, "112233", "B1 B2", 1}};
    for (RuntimeClass* cls : {Classes().pages, Classes().tabs}) {
        for (const Case& c : cases) {
            Script().value = 1;
            RuntimeView* form = Paged(cls);
            RuntimeObject* p = Object(form, "P");
            Log().clear();
            PagePanelInsertPage(p, c.at);
            EXPECT_EQ(PagePanelCountGetter(p, 0), 4) << c.at;
            EXPECT_EQ(Pages(form), c.pages) << c.at;
            // A page panel keeps its page number; a tab panel keeps its tab item.
            const bool tabs = cls == Classes().tabs;
            // Only the insertion at 1 differs from the table here; at 0 the table already holds 2.
            const int32_t value = tabs && c.at <= 1 ? 2 : c.value;
            EXPECT_EQ(PagePanelValueGetter(p, 0), value) << c.at;
            EXPECT_EQ(Shown(form), tabs ? "B1 B2" : c.shown) << c.at;
        }
    }
}

TEST_F(Panels, RemovingPagesClosesTheirControls)
{
    // Change follows the controls shown, not the number. Removing page 0 while B is current takes
    // the Value from 1 to 0 without Change, because B stays in view. Removing page 0 while it is
    // current keeps the Value at 0 but raises Change, because B replaces A. Removing the current
    // last page falls back to the one before it.
    struct Case {
        RuntimeClass* cls;
        int32_t current, remove;
        const char* shown;
        int32_t value;
        bool change;
    } cases[] = {
        {Classes().pages, 2, 2, "B1 B2", 1, true},   // the shown last page of three
        {Classes().pages, 1, 0, "B1 B2", 0, false},  // before the current one: the same controls stay
        {Classes().pages, 0, 0, "B1 B2", 0, true},   // the current first page
        {Classes().pages, 0, 2, "A1 A2", 0, false},
        {Classes().tabs, 2, 2, "B1 B2", 1, true},
        {Classes().tabs, 1, 0, "B1 B2", 0, false},
        {Classes().tabs, 0, 0, "B1 B2", 0, true},
        {Classes().tabs, 0, 2, "A1 A2", 0, false},
    };
    for (const Case& c : cases) {
        Script().value = c.current;
        RuntimeView* form = Paged(c.cls);
        RuntimeObject* p = Object(form, "P");
        // Indexed by the removed page; the first letter also identifies both of that page's
        // controls.
        const char* gone[] = {"A1", "B1", "C1"};
        Log().clear();
        PagePanelRemovePage(p, c.remove);
        EXPECT_EQ(PagePanelCountGetter(p, 0), 2);
        // A control that can no longer be found and one that has lost its pane both count as
        // closed.
        RuntimeControl* closed = Get(form, gone[c.remove]);
        EXPECT_TRUE(!closed || !closed->mImp) << c.current << c.remove;
        std::vector<const char*> left;
        // Asks only about the two surviving pages, leaving out the closed pair by its first
        // letter.
        for (const char* n : {"A1", "A2", "B1", "B2", "C1", "C2"})
            if (n[0] != gone[c.remove][0]) left.push_back(n);
        EXPECT_EQ(ShownOf(form, left), c.shown) << c.current << c.remove;
        EXPECT_EQ(PagePanelValueGetter(p, 0), c.value) << c.current << c.remove;
        bool changed = false;
        // rfind with position 0 is a prefix test, so other events in the log do not count.
        for (const std::string& line : Log()) changed |= line.rfind("P:Change", 0) == 0;
        EXPECT_EQ(changed, c.change) << c.current << c.remove;
    }
}

TEST_F(Panels, IndexErrorsRaiseAndNilPanelsToo)
{
    for (RuntimeClass* cls : {Classes().pages, Classes().tabs}) {
        RuntimeView* form = Paged(cls);
        RuntimeObject* p = Object(form, "P");
        // Insertion accepts 0 up to the count, so 4 is the first index refused with three pages.
        // Removal needs an existing page, so it already refuses 3.
        EXPECT_EQ(RaisedBy([&] { PagePanelInsertPage(p, 4); }), "OutOfBoundsException");
        EXPECT_EQ(RaisedBy([&] { PagePanelInsertPage(p, -1); }), "OutOfBoundsException");
        EXPECT_EQ(RaisedBy([&] { PagePanelRemovePage(p, 3); }), "OutOfBoundsException");
        EXPECT_EQ(RaisedBy([&] { PagePanelRemovePage(p, -1); }), "OutOfBoundsException");
        // The refused calls must leave the pages as they were.
        EXPECT_EQ(PagePanelCountGetter(p, 0), 3);
    }
    RuntimeObject* tabs = Object(Paged(Classes().tabs), "P");
    EXPECT_EQ(RaisedBy([&] { RuntimeUnlockString(tabPanelCaptionGetter(tabs, 3)); }), "OutOfBoundsException");
    EXPECT_EQ(RaisedBy([&] { tabPanelCaptionSetter(tabs, -1, nullptr); }), "OutOfBoundsException");
    EXPECT_EQ(RaisedBy([&] { TabPanelInsertTab(tabs, 4, nullptr); }), "OutOfBoundsException");
    EXPECT_EQ(RaisedBy([&] { PagePanelValueSetter(nullptr, 0, 0); }), "NilObjectException");
    EXPECT_EQ(RaisedBy([&] { PagePanelAppendPage(nullptr); }), "NilObjectException");
    EXPECT_EQ(RaisedBy([&] { TabPanelTabClickedOn(nullptr, 0, 0); }), "NilObjectException");
}

TEST_F(Panels, WithoutAPaneOnlyTheFieldsAreStored)
{
    // Created directly and not through a form, so neither object has a pane.
    RuntimeObject* tabs = RuntimeNewObject(Classes().tabs);
    RuntimeObject* pages = RuntimeNewObject(Classes().pages);
    // Without pages to check against, the value is stored as given, neither clamped nor refused,
    // while the getter still answers 0.
    PagePanelValueSetter(pages, 0, 5);
    EXPECT_EQ(reinterpret_cast<PagePanelControl*>(pages)->mValue, 5);
    EXPECT_EQ(PagePanelValueGetter(pages, 0), 0);
    tabPanelValueSetter(tabs, 0, 9);
    // The tab panel's structure contains the page panel part, and the value lives in that part.
    EXPECT_EQ(reinterpret_cast<TabPanelControl*>(tabs)->panel.mValue, 9);
    EXPECT_EQ(PagePanelCountGetter(tabs, 0), 0);
    EXPECT_EQ(tabPanelCaptionGetter(tabs, 0), nullptr);
    EXPECT_EQ(TabPanelTabClickedOn(tabs, 1, 1), -1);
    // Nothing to compare here: removing and appending without a pane only have to return.
    PagePanelRemovePage(pages, 0);
    TabPanelAppendTab(tabs, nullptr);
    RuntimeUnlockObject(tabs);
    RuntimeUnlockObject(pages);
}

TEST_F(Panels, AppendAddsAnEmptyPage)
{
    RuntimeView* form = Paged(Classes().tabs);
    RuntimeObject* p = Object(form, "P");
    // The page function works on a tab panel as well and leaves an empty caption, the gap before
    // "Four".
    PagePanelAppendPage(p);
    stringStorage* name = StringFromCString("F&our");
    TabPanelAppendTab(p, name);
    RuntimeUnlockString(name);
    EXPECT_EQ(Captions(p), "One|Two|Three||Four");
    name = StringFromCString("&Zero");
    // The insertion moves "Two" from index 1 to 2, so the caption set next replaces "Two" and not
    // "One".
    TabPanelInsertTab(p, 0, name);
    tabPanelCaptionSetter(p, 2, name);
    RuntimeUnlockString(name);
    EXPECT_EQ(Captions(p), "Zero|One|Zero|Three||Four");
    RuntimeObject* pages = Object(Paged(Classes().pages), "P");
    PagePanelAppendPage(pages);
    EXPECT_EQ(PagePanelCountGetter(pages, 0), 4);
}

TEST_F(Panels, HidingDropsTheFocusAndShowingShowsTheCurrentPage)
{
    for (RuntimeClass* cls : {Classes().tabs, Classes().pages}) {
        Script().value = 1;
        RuntimeView* form = Paged(cls);
        SubPane* pane = Pane(form, "P");
        // The panel must own the focus first, or the check after hiding would prove nothing.
        SetFocusPane(pane);
        ControlVisibleSetter(Object(form, "P"), 0, false);
        EXPECT_NE(GetFocusPane(), pane);
        EXPECT_EQ(Shown(form), "");
        // The panel returns to the page of its stored Value, 1, and not to the first page.
        ControlVisibleSetter(Object(form, "P"), 0, true);
        EXPECT_EQ(Shown(form), "B1 B2");
        // A control on no page of a panel never shows.
        EXPECT_FALSE(Get(form, "Out")->mImp->IsTrulyVisible());
    }
}

TEST_F(Panels, ReapplyingTheSameFlagStillUpdatesTheChildren)
{
    RuntimeView* form = Paged(Classes().pages);
    auto* pane = dynamic_cast<CocoaPagePanel*>(Pane(form, "P"));
    ASSERT_NE(pane, nullptr);
    // A child shown out of turn follows the rule again, with no VisibilityChanged of the panel.
    Get(form, "C1")->mImp->SetTabPanelVisible(true);
    // The flag is already true, so a shortcut that returned early on an equal value would leave C1
    // showing beside A1 and A2.
    pane->SetTabPanelVisible(true);
    EXPECT_EQ(Shown(form), "A1 A2");
    pane->SetTabPanelVisible(false);
    EXPECT_EQ(Shown(form), "");
    pane->SetTabPanelVisible(true);
    EXPECT_EQ(Shown(form), "A1 A2");
}

TEST_F(Panels, EveryPanelOfAWindowShowsItsCurrentPage)
{
    RuntimeView* form = Form({
        {.name = "T", .bounds = {10, 10, 100, 140}, .cls = Classes().tabs},
        {.name = "P", .bounds = {110, 10, 190, 140}, .cls = Classes().pages},
        {.name = "T1", .bounds = {40, 20, 60, 80}, .parent = "T", .configure = &OnPage1},
        {.name = "T2", .bounds = {40, 20, 60, 80}, .parent = "T", .configure = &OnPage2},
        {.name = "P1", .bounds = {130, 20, 150, 80}, .parent = "P", .configure = &OnPage1},
        {.name = "P2", .bounds = {130, 20, 150, 80}, .parent = "P", .configure = &OnPage2},
    });
    EXPECT_EQ(ShownOf(form, {"T1", "T2", "P1", "P2"}), "T1 P1");
    // Controls shown out of turn follow the rule again.
    Get(form, "T2")->mImp->SetTabPanelVisible(true);
    Get(form, "P2")->mImp->SetTabPanelVisible(true);
    // One call on the form must correct both panels, each by its own current page.
    EnforceAllRunViewTabPanels(form);
    EXPECT_EQ(ShownOf(form, {"T1", "T2", "P1", "P2"}), "T1 P1");
}

TEST_F(Panels, FocusOfTheTabViewReachesTheHandlers)
{
    RuntimeView* form = Paged(Classes().tabs);
    appkit::TabView* tabs = TabViewOf(form, "P");
    Log().clear();
    // Making the tab view first responder must log GotFocus, and clearing the responder LostFocus,
    // once each.
    NativeWindow(form)->makeFirstResponder(tabs);
    NativeWindow(form)->makeFirstResponder(nullptr);
    EXPECT_EQ(Log(), (std::vector<std::string>{"P:GotFocus", "P:LostFocus"}));
}

TEST_F(Panels, CanContainAsksForAPageAndTheRectangle)
{
    for (RuntimeClass* cls : {Classes().tabs, Classes().pages}) {
        RuntimeView* form = Paged(cls);
        SubPane* pane = Pane(form, "P");
        SubPane* child = Get(form, "B1")->mImp;
        // B1 is on a hidden page and is still accepted: having a page matters, not having the
        // current one.
        EXPECT_TRUE(pane->CanContain(child, false, false));
        EXPECT_FALSE(pane->CanContain(Get(form, "Out")->mImp, false, false));
        const Rect saved = child->mBounds;
        // The panel's right edge is at 270, so the child now sticks out of it.
        child->mBounds.right = 400;
        EXPECT_FALSE(pane->CanContain(child, false, false));
        // Restored first, so that the next refusal can come only from the panel's flag.
        child->mBounds = saved;
        // Writes the field directly, since SetTabPanelVisible would also update the children.
        pane->mTabPanelVisible = 0;
        EXPECT_FALSE(pane->CanContain(child, false, false));
        pane->mTabPanelVisible = 1;
    }
}

// The log without the focus events a click brings.
std::vector<std::string> WithoutFocus()
{
    std::vector<std::string> out;
    for (const std::string& line : Log())
        if (line.find("Focus") == std::string::npos) out.push_back(line);
    return out;
}

TEST_F(Panels, ClickOnATabSelectsItBeforeMouseDown)
{
    RuntimeView* form = Paged(Classes().tabs);
    Log().clear();
    ClickTab(form, "P", 2);
    Log() = WithoutFocus();
    // Guards the indexing below; a failed ASSERT leaves the test.
    ASSERT_GE(Log().size(), 2u);
    // The selection changes first, so the MouseDown handler already sees tab 2.
    EXPECT_EQ(Log()[0], "P:Change 2");
    EXPECT_EQ(Log()[1].rfind("P:MouseDown", 0), 0u);
    EXPECT_NE(Log()[1].find("tab 2"), std::string::npos) << Log()[1];
    EXPECT_EQ(Shown(form), "C1 C2");
    // MouseUp follows only a MouseDown that answered True.
    for (const std::string& line : Log()) EXPECT_EQ(line.find("MouseUp"), std::string::npos);
    Script().mouseDownTakes = true;
    Log().clear();
    // Tab 2 is already selected, so no Change comes this time and the two lines are MouseDown and
    // MouseUp.
    ClickTab(form, "P", 2);
    Log() = WithoutFocus();
    ASSERT_EQ(Log().size(), 2u);
    EXPECT_EQ(Log()[1].rfind("P:MouseUp", 0), 0u);
}

TEST_F(Panels, MouseDownIsRelativeToThePanel)
{
    RuntimeView* form = Paged(Classes().tabs);
    appkit::TabView* tabs = TabViewOf(form, "P");
    ASSERT_NE(tabs, nullptr);
    // A point of the content area, free of controls: 10 right of and 140 below the top-left.
    Log().clear();
    // Converting to a null view gives window coordinates, which the mouse event needs. The handler
    // must get 10,140 back, the position inside the panel and not in the window.
    Mouse(form, appkit::kLeftMouseDown, tabs->convertPointToView({10, 140}, nullptr));
    Mouse(form, appkit::kLeftMouseUp, tabs->convertPointToView({10, 140}, nullptr));
    Log() = WithoutFocus();
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log()[0], "P:MouseDown 10,140 tab 0");
}

TEST_F(Panels, TabClickedOnFindsTabsAndAnswersMinusOneElsewhere)
{
    RuntimeView* form = Paged(Classes().tabs);
    RuntimeObject* p = Object(form, "P");
    appkit::TabView* tabs = TabViewOf(form, "P");
    for (long i = 0; i < 3; ++i) {
        // The tab's rectangle is in the tab view's own coordinates, which the function also takes;
        // two units in from the corner lies inside the tab.
        const appkit::Rect r = tabs->TabRect(i);
        EXPECT_EQ(TabPanelTabClickedOn(p, int32_t(r.origin.x + 2), int32_t(r.origin.y + 2)), i);
    }
    // The first point is near the panel's corner, outside the tabs, and the second is down in the
    // content area.
    EXPECT_EQ(TabPanelTabClickedOn(p, 2, 2), -1);
    EXPECT_EQ(TabPanelTabClickedOn(p, 100, 120), -1);
}

TEST_F(Panels, SmallTabsChangeOnALivePanel)
{
    Script().smallTabs = true;
    RuntimeView* form = Paged(Classes().tabs);
    appkit::TabView* tabs = TabViewOf(form, "P");
    EXPECT_EQ(tabs->controlSize(), (unsigned long)appkit::kSmallControlSize);
    const double small = tabs->TabHeight();
    // The same tab view is examined before and after, so the setter has to change the live view as
    // well as the field.
    tabPanelSmallTabsSetter(Object(form, "P"), 0, false);
    EXPECT_EQ(tabs->controlSize(), (unsigned long)appkit::kRegularControlSize);
    EXPECT_GT(tabs->TabHeight(), small);
    EXPECT_EQ(reinterpret_cast<TabPanelControl*>(Object(form, "P"))->mSmallTabs, 0);
}

TEST_F(Panels, DropTypesReachPagesAddedLater)
{
    RuntimeView* form = Paged(Classes().tabs);
    RuntimeObject* p = Object(form, "P");
    // Registered while there are three tabs; the fourth, added next, must get the same types.
    Pane(form, "P")->acceptTypeDrop(string("TEXT"));
    PagePanelAppendPage(p);
    appkit::TabView* tabs = TabViewOf(form, "P");
    ASSERT_EQ(tabs->numberOfTabViewItems(), 4);
    const auto& types = tabs->registeredDraggedTypes();
    // Without this check, empty lists on both sides would compare equal and the loop would pass
    // for nothing.
    ASSERT_FALSE(types.empty());
    for (long i = 0; i < 4; ++i) EXPECT_EQ(tabs->tabViewItemAtIndex(i)->view()->registeredDraggedTypes(), types) << i;
}

TEST_F(Panels, FontSettersReachThePane)
{
    RuntimeView* form = Paged(Classes().tabs);
    RuntimeObject* p = Object(form, "P");
    appkit::TabView* tabs = TabViewOf(form, "P");
    // Kept as a number before the font changes. Larger bold text must widen the tab, which shows
    // that the setters reach the view and not just the fields.
    const double before = tabs->TabRect(0).size.width;
    tabPanelTextSizeSetter(p, 0, 20);
    tabPanelBoldSetter(p, 0, true);
    EXPECT_EQ(tabPanelTextSizeGetter(p, 0), 20);
    EXPECT_GT(tabs->TabRect(0).size.width, before);
}

} // namespace

namespace {

// The object must be a push button, as the cast is unchecked. The old caption is released before
// it is replaced, and the field takes over the reference of the new string, so nothing is unlocked
// here.
void Caption(RuntimeObject* o, const char* caption)
{
    auto* b = reinterpret_cast<PushButtonControl*>(o);
    RuntimeUnlockString(b->caption);
    b->caption = StringFromCString(caption);
}
void FirstButton(RuntimeObject* o)
{
    OnPage1(o);
    Caption(o, "First");
}
void SecondButton(RuntimeObject* o)
{
    OnPage2(o);
    Caption(o, "Second");
}

class PanelLooks : public Panels {
protected:
    void SetUp() override
    {
        // Chosen before the base SetUp, so the rest of the fixture runs with the test fonts.
        control_test::UsePassiveTestFonts();
        Panels::SetUp();
    }
    RuntimeView* WithButtons(RuntimeClass* cls)
    {
        // The buttons differ in place as well as caption, so an image of the wrong page is easy to
        // tell apart.
        return Form({
            {.name = "P", .bounds = {10, 10, 170, 280}, .cls = cls},
            {.name = "First", .bounds = {60, 30, 82, 130}, .parent = "P", .cls = button_test::Classes().push,
             .configure = &FirstButton},
            {.name = "Second", .bounds = {100, 150, 122, 250}, .parent = "P", .cls = button_test::Classes().push,
             .configure = &SecondButton},
        });
    }
};

TEST_F(PanelLooks, TabPanelsNormalAndSmall)
{
    Script().tabDefinition = "General\rAdvanced\rAbout";
    RuntimeView* form = WithButtons(Classes().tabs);
    // Draws the window before its pixels are compared; each later change needs its own call.
    NativeWindow(form)->display();
    control_test::ExpectWindowMatchesGolden(NativeWindow(form), "tabpanel", 24);
    PagePanelValueSetter(Object(form, "P"), 0, 1);
    NativeWindow(form)->display();
    control_test::ExpectWindowMatchesGolden(NativeWindow(form), "tabpanel-second", 24);
    // Read when a panel is built, so the small tabs need a new form, whereas the second tab above
    // reuses the first.
    Script().smallTabs = true;
    form = WithButtons(Classes().tabs);
    NativeWindow(form)->display();
    control_test::ExpectWindowMatchesGolden(NativeWindow(form), "tabpanel-small", 24);
}

TEST_F(PanelLooks, PagePanelShowsOnePage)
{
    // Value 1 is the second page, so only the button named "Second" belongs in the image.
    Script().value = 1;
    RuntimeView* form = WithButtons(Classes().pages);
    NativeWindow(form)->display();
    control_test::ExpectWindowMatchesGolden(NativeWindow(form), "pagepanel", 24);
}

} // namespace
