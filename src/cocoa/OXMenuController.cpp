#include "cocoa/OXMenuController.h"

#include "platform/appkit/Application.h"
#include "platform/objc/Invocation.h"

using platform::appkit::Application;
using platform::appkit::Menu;
using platform::appkit::MenuItem;
using platform::objc::MakeRef;
using platform::objc::SelectorFromString;

void OXMenuController::buildAppMenu()
{
    Application* app = Application::Shared();
    if (!app) return;
    auto mainMenu = MakeRef<Menu>("MainMenu");
    auto first = MakeRef<MenuItem>("Apple", SelectorFromString("noAction:"), "");
    first->setTarget(app);
    mainMenu->addItem(first.get());
    auto applicationMenu = MakeRef<Menu>("Apple");
    platform::objc::SEL setAppleMenu = SelectorFromString("setAppleMenu:");
    if (app->respondsToSelector(setAppleMenu)) platform::objc::SendAction(app, setAppleMenu, applicationMenu.get());
    populateApplicationMenu(applicationMenu.get());
    first->setSubmenu(applicationMenu.get());
    app->setMainMenu(mainMenu.get());
}

void OXMenuController::populateApplicationMenu(Menu*)
{
    // The application menu's items (Services, About, Preferences, Hide,
    // Quit) belong to the menu bar and are added with it.
}

OX_OBJC_DEFINE_CLASS(OXMenuController, "OXMenuController");
OX_OBJC_CLASS_METHOD(OXMenuController, "buildAppMenu", &OXMenuController::buildAppMenu);
OX_OBJC_CLASS_METHOD(OXMenuController, "populateApplicationMenu:", &OXMenuController::populateApplicationMenu);
