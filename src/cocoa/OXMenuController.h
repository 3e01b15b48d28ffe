// The application menu. For now the main menu holds the application menu
// and nothing else; the menu bar's own items come with the menus.
#pragma once

#include "platform/appkit/Menu.h"
#include "platform/objc/Object.h"
#include "platform/objc/Registration.h"

class OXMenuController final : public platform::objc::Object {
    OX_OBJC_CLASS(OXMenuController, platform::objc::Object)
public:
    // Builds the main menu "MainMenu" with its first item "Apple" (action
    // noAction:, target the application) whose submenu is the application
    // menu, and installs it.
    static void buildAppMenu();
    // Fills the application menu.
    static void populateApplicationMenu(platform::appkit::Menu* menu);
};
