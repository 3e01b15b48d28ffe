// Menus over windows of compiled code: a handler a Window registers in its
// AddMenuHandlers event takes the choice (with the item's index) before the
// application's, and the Window's MenuBar is the menu bar in force.
#include "MenuTestSupport.h"

#include <ombrix/application.h>
#include <ombrix/windows.h>

#include <cstring>

#include "app/EventQueue.h"
#include "core/classes/BuiltinRuntimeClasses.h"
#include "tests/windows/WindowBackends.h"
#include "windows/controls/RuntimeControl.h"
#include "windows/menus/MenuClasses.h"
#include "windows/menus/MenuOwners.h"
#include "controls/canvas/Canvas.h"
#include "windows/controls/RectControl.h"
#include "windows/views/EmbeddedWindowControl.h"
#include "windows/views/RuntimeViewWindow.h"
#include "windows/views/ViewLifecycle.h"

namespace menu_test {
namespace {

// The second argument is the index of the chosen item, logged so that the test can see it arrive.
// Answering true says the choice was taken, so no later handler is asked.
bool WindowSave(RuntimeObject*, int32_t index)
{
    Log().push_back("window:FileSave:" + std::to_string(index));
    return true;
}

// Stands in the event table of the window class and registers WindowSave on the view it is given.
// The handler is passed as an untyped pointer, so its signature has to be kept right by hand.
void AddMenuHandlers(RuntimeObject* view)
{
    WindowAddMenuHandler(view, Text("FileSave"), reinterpret_cast<void*>(&WindowSave));
}

class MenuWindows : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        InstallEventQueue();
        PluginLookupObjectDefinition(ControlClass());
        RuntimeClass* window = PluginLookupObjectDefinition(WindowBaseClass());
        PluginLookupObjectDefinition(ContainerControlClass());
        // A hosting control is a canvas.
        PluginLookupObjectDefinition(RectControlClass());
        PluginLookupObjectDefinition(CanvasClass());
        PluginLookupObjectDefinition(EmbeddedWindowControlClass());
        // The new class takes its counts from the built-in window class, and the loop below relies
        // on it having the events of that class.
        windowClass_ = RuntimeNewClass(window, window->methods.count, window->interfaceCount, window->events.count, 0,
                                       window->properties.count, 0);
        windowClass_->name = StringFromCString("MenuTestWindow");
        windowClass_->instanceSize = window->instanceSize;
        // The entry is found by the name of the event, so its position in the table does not
        // matter. With no match the handler would never be registered, and the log the test
        // expects would not come about.
        for (int32_t i = 0; i < windowClass_->events.count; ++i)
            if (std::strcmp(StringToCString(windowClass_->events.entries[i].name), "AddMenuHandlers") == 0)
                windowClass_->events.entries[i].vector = reinterpret_cast<RuntimeCode>(&AddMenuHandlers);
    }
    void TearDown() override
    {
        MenuTest::TearDown();
        // The class goes last, after the base fixture has finished with the application and the
        // menu state.
        RuntimeDestroyClass(windowClass_);
    }
    // As a member it is in place before SetUp runs and is undone only after TearDown, so it covers
    // the whole life of the windows.
    window_test::ScopedBackend backend_{window_test::Backend::kDetached};
    RuntimeClass* windowClass_ = nullptr;
};

TEST_F(MenuWindows, AWindowsHandlerComesBeforeTheApplicationsAndItsMenuBarIsInForce)
{
    RuntimeObject* app = MakeApplicationObject();
    // The plus turns the lambda into a plain function pointer; a closure object could not be cast
    // to an untyped pointer.
    ApplicationAddMenuHandler(app, Text("FileSave"), reinterpret_cast<void*>(+[](RuntimeObject*, int32_t) {
        Log().push_back("app:FileSave");
        return true;
    }));
    RuntimeObject* object = RuntimeNewObject(windowClass_);
    WindowDefaultConstructor(object);
    auto* view = reinterpret_cast<RuntimeView*>(object);
    ASSERT_NE(view->mImp, nullptr);
    Window* window = view->mImp;
    EXPECT_TRUE(MenuWindowTakesPart(window));

    HeldObject save = NewItem(MenuItemClass(), "Save", "FileSave");
    RuntimeMenuItemIndexSetter(save.get(), 0, 2);
    // The click passes index 2 on to the window's handler. The log holds that one entry, so the
    // application's handler for the same name was not run.
    EXPECT_EQ(RuntimeMenuItemClick(save.get(), 0, window), 1);
    EXPECT_EQ(Log(), (std::vector<std::string>{"window:FileSave:2"}));

    // A window's MenuBar is the menu bar in force while the window is in front.
    HeldObject appBar = NewItem(MenuBarClass(), nullptr), windowBar = NewItem(MenuBarClass(), nullptr);
    AppMenuBarSetter(app, 0, appBar.get());
    // The application already has a bar, so the check on CurrentMenuBar shows that the window's
    // takes precedence and not just that it is the only one.
    WindowMenuBarSetter(object, 0, windowBar.get());
    HeldObject getter = HeldObject::Adopt(WindowMenuBarGetter(object, 0));
    EXPECT_EQ(getter.get(), windowBar.get());
    HeldObject current = HeldObject::Adopt(CurrentMenuBar());
    EXPECT_EQ(current.get(), windowBar.get());
    // Both bars are detached before the window is closed and its last reference here is given up.
    WindowMenuBarSetter(object, 0, nullptr);
    AppMenuBarSetter(app, 0, nullptr);
    RuntimeCloseWindow(object);
    RuntimeUnlockObject(object);
}

} // namespace
} // namespace menu_test
