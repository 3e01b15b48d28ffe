// Menus under a modal window: while the front window is of a modal type, a
// whole-bar pass leaves every item disabled, handlers or not; a document
// window in front leaves them to the handlers.
#include "MenuTestSupport.h"

#include <ombrix/application.h>

#include "app/MainLoop.h"
#include "platform/appkit/Window.h"
#include "windows/menus/MenuClasses.h"
#include "windows/panes/WindowPane.h"

namespace menu_test {
namespace {

using ModalMenus = MenuTest;

bool Save(RuntimeObject*, int32_t) { return true; }

TEST_F(ModalMenus, AModalWindowInFrontKeepsEveryItemDisabled)
{
    RuntimeObject* app = MakeApplicationObject();
    ApplicationAddMenuHandler(app, Text("FileSave"), reinterpret_cast<void*>(&Save));
    HeldObject bar = NewItem(MenuBarClass(), nullptr), file = NewItem(MenuItemClass(), "File"),
               save = NewItem(MenuItemClass(), "Save", "FileSave");
    Append(file.get(), save.get());
    Append(bar.get(), file.get());
    AppMenuBarSetter(app, 0, bar.get());

    struct Case {
        int32_t type;
        bool modal;
    };
    const Case cases[] = {{Window::documentWindow, false},   {Window::modalDialog, true},
                          {Window::movableModalDialog, true}, {Window::shadowedBox, true},
                          {Window::modelessDialog, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Window window(Rect{100, 100, 300, 400}, c.type);
        ASSERT_NE(window.GetWindowImp(), nullptr);
        // The window comes to the front as its modal session or its Show would bring it.
        window.GetWindowImp()->GetNSWindow()->makeKeyAndOrderFront(nullptr);
        EXPECT_EQ(GetModalWindow(), c.modal ? &window : nullptr);
        enableMenuItems();
        EXPECT_EQ(RuntimeMenuItemEnabledGetter(save.get(), 0), !c.modal);
        window.HideWindow();
    }
    EXPECT_EQ(GetModalWindow(), nullptr);
    enableMenuItems();
    EXPECT_TRUE(RuntimeMenuItemEnabledGetter(save.get(), 0));
    AppMenuBarSetter(app, 0, nullptr);
}

} // namespace
} // namespace menu_test
