// Contextual menus through a control, the group it lies in and the window,
// popped up through the menus with scripted choices.
#include <ombrix/menus.h>
#include <ombrix/windows.h>

#include "core/classes/BuiltinRuntimeClasses.h"
#include "platform/appkit/Menu.h"
#include "platform/appkit/MenuTracking.h"
#include "tests/controls/ControlTestSupport.h"
#include "windows/controls/ContextualMenus.h"
#include "windows/controls/RectControl.h"
#include "windows/menus/MenuClasses.h"
#include "windows/panes/SubPane.h"

namespace control_test {
namespace {

namespace appkit = platform::appkit;

std::string Name(RuntimeObject* o)
{
    auto* c = reinterpret_cast<RuntimeControl*>(o);
    return IsControl(o) && c->mName ? StringToCString(c->mName) : "Window";
}

void Add(RuntimeObject* base, const char* text)
{
    RuntimeObject* item = RuntimeNewObject(LookupObjectDefinition(MenuItemClass()));
    stringStorage* s = StringFromCString(text);
    RuntimeMenuItemTextSetter(item, 0, s);
    RuntimeMenuItemNameSetter(item, 0, s);
    RuntimeUnlockString(s);
    RuntimeMenuItemAutoEnableSetter(item, 0, false);
    RuntimeMenuItemAppend(base, item);
    RuntimeUnlockObject(item);
}

std::string ItemText(RuntimeObject* item)
{
    stringStorage* s = RuntimeMenuItemTextGetter(item, 0);
    std::string text = s ? StringToCString(s) : "";
    RuntimeUnlockString(s);
    return text;
}

// Inner adds Copy and a separator and passes the click on; Group adds Paste
// and takes it; the window would add Close.
bool InnerConstruct(RuntimeObject* o, RuntimeObject* base, int32_t x, int32_t y)
{
    Log().push_back(Name(o) + ":Construct " + std::to_string(x) + "," + std::to_string(y));
    Add(base, "Copy");
    Add(base, "-");
    return false;
}
bool GroupConstruct(RuntimeObject* o, RuntimeObject* base, int32_t x, int32_t y)
{
    Log().push_back(Name(o) + ":Construct " + std::to_string(x) + "," + std::to_string(y));
    Add(base, "Paste");
    return true;
}
bool WindowConstruct(RuntimeObject* o, RuntimeObject* base, int32_t x, int32_t y)
{
    Log().push_back("Window:Construct " + std::to_string(x) + "," + std::to_string(y));
    Add(base, "Close");
    Add(base, "-");
    return false;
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

struct MenuClasses {
    RuntimeClass *inner, *group, *plain, *form;
};

const MenuClasses& Menus()
{
    static const MenuClasses classes = [] {
        const control_test::Classes& base = TestClasses();
        RuntimeCode pane = RuntimeCode(&PlainCreatePane);
        MenuClasses c;
        c.inner = Subclass("MenuInner", base.rect,
                           {{"CreatePane", pane},
                            {"ConstructContextualMenu", RuntimeCode(&InnerConstruct)},
                            {"ContextualMenuAction", RuntimeCode(&Decline)}});
        c.group = Subclass("MenuGroup", base.rect,
                           {{"CreatePane", pane},
                            {"ConstructContextualMenu", RuntimeCode(&GroupConstruct)},
                            {"ContextualMenuAction", RuntimeCode(&Take)}});
        c.plain = Subclass("MenuPlain", base.rect, {{"CreatePane", pane}});
        return c;
    }();
    return classes;
}

class ContextualMenus : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        scoped_.emplace(&driver_);
    }
    void TearDown() override
    {
        scoped_.reset();
        ControlTest::TearDown();
    }
    // The window handlers are installed on the form object itself.
    void WindowHandlers(RuntimeView* form)
    {
        stringStorage* construct = StringFromCString("ConstructContextualMenu");
        stringStorage* action = StringFromCString("ContextualMenuAction");
        RuntimeInstallInstanceEventHandler(&form->header, construct, RuntimeCode(&WindowConstruct));
        RuntimeInstallInstanceEventHandler(&form->header, action, RuntimeCode(&Take));
        RuntimeUnlockString(construct);
        RuntimeUnlockString(action);
    }
    appkit::ScriptedMenuDriver driver_;
    std::optional<appkit::ScopedMenuDriver> scoped_;
};

TEST_F(ContextualMenus, TheControlsItemsComeFirstTheGroupTakesTheClickAndTheChoiceGoesUpTheChain)
{
    RuntimeView* form = MakeForm({
        {.name = "Box", .bounds = {10, 10, 110, 210}, .cls = Menus().group},
        {.name = "Field", .bounds = {30, 40, 50, 140}, .parent = "Box", .cls = Menus().inner},
    });
    WindowHandlers(form);
    std::vector<std::string> shown;
    driver_.seen = [&](appkit::Menu* menu, appkit::ServerWindowId) {
        for (long i = 0; i < menu->numberOfItems(); ++i) shown.push_back(menu->itemAtIndex(i)->title());
    };
    driver_.Script({"Paste"});
    Log().clear();
    // The click at (45, 35) in the window: Field's pane starts at (40, 30), Box's at (10, 10).
    EXPECT_TRUE(ContextualClickInView(form, 45, 35));
    EXPECT_EQ(shown, (std::vector<std::string>{"Copy", "", "Paste"}));  // a separator has no title
    EXPECT_EQ(Log(), (std::vector<std::string>{"Field:Construct 5,5", "Box:Construct 35,25", "Field:Action Paste",
                                               "Box:Action Paste taken"}));
}

TEST_F(ContextualMenus, ATrailingSeparatorGoesAndAMenuLeftEmptyIsNotShown)
{
    RuntimeClass* onlySeparator = Subclass("Separator", TestClasses().rect,
                                           {{"CreatePane", RuntimeCode(&PlainCreatePane)},
                                            {"ConstructContextualMenu", RuntimeCode(+[](RuntimeObject*, RuntimeObject* base,
                                                                                       int32_t, int32_t) {
                                                 Add(base, "-");
                                                 return true;
                                             })}});
    RuntimeView* form = MakeForm({{.name = "Lone", .bounds = {10, 10, 30, 30}, .cls = onlySeparator}});
    Log().clear();
    EXPECT_TRUE(ContextualClickInView(form, 15, 15));
    EXPECT_EQ(driver_.trackings, 0);
}

TEST_F(ContextualMenus, AClickOnTheBackgroundShowsTheWindowsMenuAndAChoiceNobodyTakesEndsThere)
{
    RuntimeView* form = MakeForm({{.name = "Quiet", .bounds = {10, 10, 30, 30}, .cls = Menus().plain}});
    WindowHandlers(form);
    std::vector<std::string> shown;
    driver_.seen = [&](appkit::Menu* menu, appkit::ServerWindowId) {
        for (long i = 0; i < menu->numberOfItems(); ++i) shown.push_back(menu->itemAtIndex(i)->title());
    };
    driver_.Script({"Close"});
    Log().clear();
    EXPECT_FALSE(ContextualClickInView(form, 100, 100));
    EXPECT_EQ(shown, (std::vector<std::string>{"Close"}));
    EXPECT_EQ(Log(), (std::vector<std::string>{"Window:Construct 100,100", "Window:Action Close taken"}));

    // A plain control passes the click to its window; the choice goes the same way.
    shown.clear();
    Log().clear();
    driver_.Script({"Close"});
    EXPECT_FALSE(ContextualClickInView(form, 15, 15));
    EXPECT_EQ(Log(), (std::vector<std::string>{"Window:Construct 15,15", "Window:Action Close taken"}));
}

} // namespace
} // namespace control_test
