// Menus against the same work done plainly: an enabling pass over a menu bar
// whose item names have handlers in window, control and application maps,
// against the same breadth-first walk over std::unordered_map with
// case-folded keys; a chosen item reaching a window's handler through
// RuntimeMenuItemClick against a direct call; matching a command key among
// the items of the main menu against one map lookup. (A menu matches its
// key equivalents by walking its items, as the platform menu does: that
// row's cost grows with the menu.)
#include <benchmark/benchmark.h>

#include <ombrix/application.h>
#include <ombrix/menus.h>

#include <cctype>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/ApplicationClass.h"
#include "app/EventFocus.h"
#include "app/EventQueue.h"
#include "cocoa/OXMenuController.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "core/classes/ClassDefinition.h"
#include "core/startup/Startup.h"
#include "platform/appkit/Application.h"
#include "platform/appkit/Menu.h"
#include "platform/objc/AutoreleasePool.h"
#include "tests/values/CompiledClasses.h"
#include "windows/menus/CocoaMenu.h"
#include "windows/menus/MenuClasses.h"
#include "windows/menus/MenuServices.h"
#include "windows/panes/WindowPane.h"

namespace appkit = platform::appkit;

namespace {

// Two fixtures carry the enabling and click benchmarks. World is made once per process and
// supplies the classes, the application object, the front window, the focus and the MenuServices
// callbacks through which the framework finds handler maps. Bar builds a menu bar on top of it and
// registers one handler name per item. The handler maps are shared state, so whoever fills them
// empties them again: Bar in its destructor, the click benchmark after its loop. The key-matching
// pair needs neither fixture.
constexpr int kItemsPerMenu = 50;

// Does no work beyond keeping its arguments alive, so what is measured is the way to the handler.
// The true it returns reports the choice as handled.
bool Handler(RuntimeObject* owner, int32_t index)
{
    benchmark::DoNotOptimize(owner);
    benchmark::DoNotOptimize(index);
    return true;
}

std::string NameOf(int i) { return "MenuItem" + std::to_string(i); }

// The classes once, the shared application with its application menu, an
// application object and the front window that takes part.
struct World {
    World()
    {
        // Classes are registered before anything is instantiated from them, the value classes and
        // Object ahead of the menu and application classes.
        valuetest::MakeExceptionClasses();
        valuetest::RegisterValueClasses();
        PluginLookupObjectDefinition(ObjectClass());
        for (ObjectDefinition* defn : {MenuItemClass(), MenuBarClass(), QuitMenuItemClass(), PrefsMenuItemClass(),
                                       AppleMenuItemClass(), ApplicationMenuItemClass(), ApplicationClass()})
            PluginLookupObjectDefinition(defn);
        InstallEventQueue();
        appkit::Application::sharedApplication();
        OXMenuController::buildAppMenu();
        gApplicationObject = CreateInstance(ApplicationClass());
        // One class with no methods or interfaces serves for both owners; they only have to be
        // distinct objects to pass to a handler.
        RuntimeClass* plain = RuntimeNewClass(nullptr, 0, 0, 0, 0, 0, 0);
        plain->name = StringFromCString("Owner");
        plain->instanceSize = sizeof(RuntimeObject);
        windowObject = RuntimeNewObject(plain);
        controlObject = RuntimeNewObject(plain);
        focus = new SubPane(&window, 0, Rect{10, 10, 20, 20});
        SetFocusPane(focus);
        MenuServices& services = GetMenuServices();
        // The callbacks capture nothing and find the world through Get(). They may therefore run
        // only after this constructor has returned, because entering Get() again while its static
        // is being initialised is undefined.
        services.frontWindow = [] { return static_cast<Window*>(&Get().window); };
        services.windowTakesPart = [](Window*) { return true; };
        // Pairs the window's object with the window's map, so a handler found in that map has an
        // owner to be called with.
        services.keyboardOwners = [](Window*, std::vector<MenuHandlerOwner>& out) {
            out.push_back({Get().windowObject, &Get().windowMap});
        };
        services.focusControl = [](SubPane*, MenuFocusControl& out) {
            out.control = {Get().controlObject, &Get().controlMap};
            return true;
        };
    }
    static World& Get()
    {
        // Allocated and never deleted, so the window, panes and maps outlast the benchmarks and no
        // destructor runs at exit.
        static World* world = new World;
        return *world;
    }

    // Members are initialised before the constructor's body, so the window already exists when the
    // focus pane is given its address.
    Window window{Rect{0, 0, 400, 600}};
    SubPane* focus = nullptr;
    RuntimeObject* windowObject = nullptr;
    RuntimeObject* controlObject = nullptr;
    MenuHandlerMap windowMap{256}, controlMap{256};
};

// A bar of `items` leaf items in menus of 50, its names spread over the
// window, control and application maps; installed as the application's.
struct Bar {
    explicit Bar(int items)
    {
        // Fetched first, because CreateInstance below needs the registered classes and AppMap
        // needs the application object.
        World& world = World::Get();
        bar = CreateInstance(MenuBarClass());
        RuntimeObject* menu = nullptr;
        for (int i = 0; i < items; ++i) {
            // Starts a menu at items 0, 50, 100 and so on: 5 items make one menu, 500 make ten.
            if (i % kItemsPerMenu == 0) {
                menu = CreateInstance(MenuItemClass());
                MenuImpOf(menu)->SetText(string(("Menu" + std::to_string(i / kItemsPerMenu)).c_str()));
                RuntimeMenuItemAppend(bar, menu);
                // The menu goes on being used for its items after this reference is given up, so
                // the code relies on the bar holding one.
                RuntimeUnlockObject(menu);
            }
            RuntimeObject* item = CreateInstance(MenuItemClass());
            const std::string name = NameOf(i);
            MenuImpOf(item)->SetName(string(name.c_str()));
            MenuImpOf(item)->SetText(string(name.c_str()));
            MenuImpOf(item)->SetCommandKey(string(("Cmd-" + std::to_string(i % 10)).c_str()));
            RuntimeMenuItemAppend(menu, item);
            RuntimeUnlockObject(item);
            // The maps take turns by i % 3. Item 50, for instance, opens the second menu, is named
            // MenuItem50, gets the key Cmd-0 and, as 50 % 3 is 2, has its handler in the
            // application map.
            MenuHandlerMap& map = i % 3 == 0 ? world.windowMap : i % 3 == 1 ? world.controlMap : AppMap();
            map.AddEntry(string(name.c_str()), reinterpret_cast<void*>(&Handler));
        }
        // Installed last, when the bar is complete, so the application never holds a half-built
        // one.
        AppMenuBarSetter(gApplicationObject, 0, bar);
    }
    ~Bar()
    {
        // The application lets go of the bar before the reference made in the constructor is
        // released. The maps are then emptied so that the next Bar, perhaps of another size, does
        // not find old names.
        AppMenuBarSetter(gApplicationObject, 0, nullptr);
        RuntimeUnlockObject(bar);
        World& world = World::Get();
        world.windowMap.DeleteAll();
        world.controlMap.DeleteAll();
        AppMap().DeleteAll();
    }
    static MenuHandlerMap& AppMap()
    {
        auto* fields = reinterpret_cast<ApplicationObject*>(gApplicationObject);
        // The application object starts out without a map, so one handler is added through the
        // public call to have it made. The name "x" matches no MenuItem name. The temporary string
        // lives until the end of the statement, long enough for its storage to be passed.
        if (!fields->menuHandlers) ApplicationAddMenuHandler(gApplicationObject, string("x").Storage(), reinterpret_cast<void*>(&Handler));
        return *static_cast<MenuHandlerMap*>(fields->menuHandlers);
    }
    RuntimeObject* bar = nullptr;
};

void BM_EnableMenuBar_Ours(benchmark::State& state)
{
    // Declared before the bar, so it is destroyed after it, and objects autoreleased while the bar
    // is taken down still have a pool.
    platform::objc::AutoreleaseScope pool;
    Bar bar(int(state.range(0)));
    for (auto _ : state) EnableMenus(false, nullptr, nullptr);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EnableMenuBar_Ours)->Arg(5)->Arg(500);

// The same walk plainly: a tree of items with names, three maps of folded names.
struct PlainItem {
    std::string name;
    bool enabled = true;
    bool autoEnable = true;
    std::vector<std::unique_ptr<PlainItem>> children;
};

// Works on single bytes, which is enough for the ASCII names used here.
std::string Folded(const std::string& s)
{
    std::string f = s;
    // The cast matters: tolower is undefined for a negative value other than EOF, which a plain
    // char can hold.
    for (char& c : f) c = char(std::tolower(static_cast<unsigned char>(c)));
    return f;
}

void DisablePlain(PlainItem& item)
{
    // Items with children stay enabled and leaves go off, so each pass has to find every leaf's
    // handler again.
    item.enabled = !item.children.empty();
    for (auto& kid : item.children) DisablePlain(*kid);
}

void BM_EnableMenuBar_Ref(benchmark::State& state)
{
    // Builds the same shape as Bar: menus of 50 under one root, with names dealt to the three maps
    // by i % 3.
    const int items = int(state.range(0));
    PlainItem root;
    std::unordered_map<std::string, void*> window, control, app;
    PlainItem* menu = nullptr;
    for (int i = 0; i < items; ++i) {
        if (i % kItemsPerMenu == 0) {
            root.children.push_back(std::make_unique<PlainItem>());
            menu = root.children.back().get();
            menu->name = "Menu" + std::to_string(i / kItemsPerMenu);
        }
        menu->children.push_back(std::make_unique<PlainItem>());
        menu->children.back()->name = NameOf(i);
        (i % 3 == 0 ? window : i % 3 == 1 ? control : app)[Folded(NameOf(i))] = reinterpret_cast<void*>(&Handler);
    }
    for (auto _ : state) {
        DisablePlain(root);
        std::deque<PlainItem*> queue{&root};
        while (!queue.empty()) {
            PlainItem* item = queue.front();
            queue.pop_front();
            if (item->autoEnable) {
                // Folded on every visit, inside the timing: the stored names keep their case and
                // only the map keys are folded in advance.
                const std::string key = Folded(item->name);
                // The search stops at the first hit, control before window before application.
                // MenuItem1 is found with one lookup, MenuItem0 with two and MenuItem2 with three;
                // an item with children needs none.
                if (!item->children.empty() || control.count(key) || window.count(key) || app.count(key))
                    item->enabled = true;
            }
            for (auto& kid : item->children) queue.push_back(kid.get());
        }
        benchmark::DoNotOptimize(root);
    }
    state.SetItemsProcessed(state.iterations() * items);
}
BENCHMARK(BM_EnableMenuBar_Ref)->Arg(5)->Arg(500);

void BM_MenuClickToWindowHandler_Ours(benchmark::State& state)
{
    // Called before CreateInstance, since the first call is what registers the menu classes.
    World& world = World::Get();
    RuntimeObject* item = CreateInstance(MenuItemClass());
    MenuImpOf(item)->SetName(string("FileSave"));
    // The name is the link between the two: the item carries it and the window's map files the
    // handler under the same text.
    world.windowMap.AddEntry(string("FileSave"), reinterpret_cast<void*>(&Handler));
    // The click refreshes the menus after a handled choice: no bar, so the pass is short.
    for (auto _ : state) benchmark::DoNotOptimize(RuntimeMenuItemClick(item, 0, nullptr));
    world.windowMap.DeleteAll();
    RuntimeUnlockObject(item);
}
BENCHMARK(BM_MenuClickToWindowHandler_Ours);

void BM_MenuClickToWindowHandler_Ref(benchmark::State& state)
{
    World& world = World::Get();
    // Volatile makes the pointer be read again for each call, so the compiler cannot inline the
    // handler.
    auto* volatile handler = &Handler;
    for (auto _ : state) benchmark::DoNotOptimize(handler(world.windowObject, 0));
}
BENCHMARK(BM_MenuClickToWindowHandler_Ref);

void BM_MatchKeyEquivalent_Ours(benchmark::State& state)
{
    const int items = int(state.range(0));
    auto menu = platform::objc::MakeRef<appkit::Menu>("Main");
    for (int i = 0; i < items; ++i) {
        // Keys are the item numbers as text, so each is unique and a search can match one item
        // only.
        auto item = platform::objc::MakeRef<appkit::MenuItem>(NameOf(i).c_str(), nullptr, std::to_string(i).c_str());
        menu->addItem(item.get());
    }
    // The last item's key is the longest walk: "4" among 5 items, "499" among 500.
    const std::string last = std::to_string(items - 1);
    for (auto _ : state)
        benchmark::DoNotOptimize(menu->ItemForKeyEquivalent(last.c_str(), appkit::kMenuCommandKey));
}
BENCHMARK(BM_MatchKeyEquivalent_Ours)->Arg(5)->Arg(500);

void BM_MatchKeyEquivalent_Ref(benchmark::State& state)
{
    const int items = int(state.range(0));
    std::unordered_map<std::string, int> keys;
    for (int i = 0; i < items; ++i) keys[std::to_string(i)] = i;
    // The same key as in the menu, though its position has no bearing on a hash lookup.
    const std::string last = std::to_string(items - 1);
    for (auto _ : state) benchmark::DoNotOptimize(keys.find(last));
}
BENCHMARK(BM_MatchKeyEquivalent_Ref)->Arg(5)->Arg(500);

} // namespace

BENCHMARK_MAIN();
