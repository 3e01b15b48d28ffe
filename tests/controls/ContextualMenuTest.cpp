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
#include "platform/appkit/Event.h"
#include "platform/appkit/View.h"
#include "platform/appkit/Window.h"
#include "windows/panes/SubPane.h"
#include "windows/panes/WindowImp.h"
#include "windows/panes/WindowPane.h"
#include "windows/views/RuntimeViewWindow.h"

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

// ---- Through the platform: a right click asks the clicked view for its
// menu (menuForEvent:), the pane or window controller runs the walk, and
// the menu handed over is popped up; the choice comes back to the chain.

struct ViewClasses {
    RuntimeClass *inner, *group, *quiet;
};

const ViewClasses& Views()
{
    static const ViewClasses classes = [] {
        const control_test::Classes& base = TestClasses();
        RuntimeCode view = RuntimeCode(&ViewCreatePane);
        ViewClasses c;
        c.inner = Subclass("ViewInner", base.rect,
                           {{"CreatePane", view},
                            {"ConstructContextualMenu", RuntimeCode(&InnerConstruct)},
                            {"ContextualMenuAction", RuntimeCode(&Decline)}});
        c.group = Subclass("ViewGroup", base.rect,
                           {{"CreatePane", view},
                            {"ConstructContextualMenu", RuntimeCode(&GroupConstruct)},
                            {"ContextualMenuAction", RuntimeCode(&Take)}});
        c.quiet = Subclass("ViewQuiet", base.rect, {{"CreatePane", view}});
        return c;
    }();
    return classes;
}

class PlatformContextualMenus : public ContextualMenus {
protected:
    window_test::Backend BackendOf() const override { return window_test::Backend::kCocoa; }
    // A form laid out as given, its content 300 by 200 at (100, 100).
    RuntimeView* MakeSizedForm(std::vector<Layout> layout)
    {
        RuntimeView* form = MakeForm(std::move(layout));
        WindowMove(&form->header, 100, 100, 300, 200);
        return form;
    }
    // A right click at (x, y) in the form's content, top-left origin.
    void RightClick(RuntimeView* form, int x, int y)
    {
        appkit::Window* w = form->mImp->GetWindowImp()->GetNSWindow();
        ASSERT_TRUE(w && w->contentView());
        const double height = w->contentView()->frame().size.height;
        platform::objc::Ref<appkit::Event> event = appkit::Event::Make(
            {.type = appkit::kRightMouseDown, .location = {double(x), height - double(y)}, .window = w});
        w->sendEvent(event.get());
    }
    // Records the titles of the menu shown.
    void Shown()
    {
        driver_.seen = [this](appkit::Menu* menu, appkit::ServerWindowId) {
            shown_.clear();
            for (long i = 0; i < menu->numberOfItems(); ++i) shown_.push_back(menu->itemAtIndex(i)->title());
        };
    }
    std::vector<std::string> shown_;
};

TEST_F(PlatformContextualMenus, ARightClickOnANestedControlShowsTheChainedMenuAndTheChoiceGoesUpTheChain)
{
    RuntimeView* form = MakeSizedForm({
        {.name = "Box", .bounds = {10, 10, 110, 210}, .cls = Views().group},
        {.name = "Field", .bounds = {30, 40, 50, 140}, .parent = "Box", .cls = Views().inner},
    });
    WindowHandlers(form);
    Shown();
    driver_.Script({"Paste"});
    Log().clear();
    RightClick(form, 45, 35);
    EXPECT_EQ(driver_.trackings, 1);
    EXPECT_EQ(shown_, (std::vector<std::string>{"Copy", "", "Paste"}));
    EXPECT_EQ(Log(), (std::vector<std::string>{"Field:Construct 5,5", "Box:Construct 35,25", "Field:Action Paste",
                                               "Box:Action Paste taken"}));
    // Dismissed: nothing is offered to the chain.
    Log().clear();
    RightClick(form, 45, 35);
    EXPECT_EQ(driver_.trackings, 2);
    EXPECT_EQ(Log(), (std::vector<std::string>{"Field:Construct 5,5", "Box:Construct 35,25"}));
}

TEST_F(PlatformContextualMenus, TheBackgroundAndViewlessControlsShowTheWindowsMenuThroughItsController)
{
    RuntimeView* form = MakeSizedForm({
        {.name = "Quiet", .bounds = {10, 10, 30, 30}, .cls = Menus().plain},  // no view of its own
    });
    WindowHandlers(form);
    Shown();
    struct Case {
        const char* name;
        int x, y;
        std::vector<std::string> log;
    };
    const std::vector<Case> cases = {
        {"background", 100, 100, {"Window:Construct 100,100", "Window:Action Close taken"}},
        {"a viewless control", 15, 15, {"Window:Construct 15,15", "Window:Action Close taken"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shown_.clear();
        Log().clear();
        driver_.Script({"Close"});
        RightClick(form, c.x, c.y);
        EXPECT_EQ(shown_, (std::vector<std::string>{"Close"}));
        EXPECT_EQ(Log(), c.log);
    }
}

TEST_F(PlatformContextualMenus, AControlWhoseChainAddsNothingShowsNoMenu)
{
    RuntimeView* form = MakeSizedForm({{.name = "Still", .bounds = {10, 10, 30, 30}, .cls = Views().quiet}});
    Log().clear();
    RightClick(form, 15, 15);
    EXPECT_EQ(driver_.trackings, 0);
    // And a click that started from a handler's own pop-up joins nothing left over.
    RightClick(form, 100, 100);
    EXPECT_EQ(driver_.trackings, 0);
}

} // namespace
} // namespace control_test
