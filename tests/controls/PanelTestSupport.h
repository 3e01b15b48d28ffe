// Page and tab panels on a designed window of the Cocoa back end: PagePanel
// and TabPanel subclasses whose handlers log what they are told, what the
// designer set on the panels made next, and controls placed on their pages.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "controls/panels/PanelControls.h"
#include "platform/appkit/TabView.h"
#include "tests/controls/ButtonTestSupport.h"

namespace panel_test {

struct PanelClasses {
    RuntimeClass *pages, *tabs;
};
// "Pages" and "Tabs": Change, GotFocus, LostFocus, MouseDown (answering as
// set), MouseDrag and MouseUp logged as name:Event.
const PanelClasses& Classes();

// What the designer set on the panels made next.
struct PanelScript {
    const char* tabDefinition = "One\rTwo\rThree";
    int32_t panelCount = 3;
    int32_t value = 0;
    bool smallTabs = false;
    bool mouseDownTakes = false;
    std::function<void(RuntimeObject*)> inChange;  // run once
};
PanelScript& Script();

// Layout configurers that put a control on page 1, 2 or 3 of its panel.
void OnPage1(RuntimeObject* o);
void OnPage2(RuntimeObject* o);
void OnPage3(RuntimeObject* o);

class PanelTest : public button_test::ButtonTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The panel's pane and its tab view (nil for a page panel).
    SubPane* Pane(RuntimeView* form, const char* name) { return Get(form, name)->mImp; }
    platform::appkit::TabView* TabViewOf(RuntimeView* form, const char* name);
    RuntimeObject* Object(RuntimeView* form, const char* name) { return &Get(form, name)->header; }
    // Whether the control's pane shows (it and every container visible).
    bool Shown(RuntimeView* form, const char* name) { return Get(form, name)->mImp->IsTrulyVisible(); }
    // The names of the listed controls that show, in order.
    std::string ShownOf(RuntimeView* form, std::vector<const char*> names);
    // A click at the centre of the tab (0-based) of the panel.
    void ClickTab(RuntimeView* form, const char* name, long tab);
};

} // namespace panel_test
