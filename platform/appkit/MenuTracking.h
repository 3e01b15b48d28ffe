// Tracking an open menu: the menu opens as a pop-up window of the window
// server (drawn by MenuDrawing.h) and the person picks an item, opens a
// submenu or dismisses it. Headless, a driver picks: a scripted driver
// chooses an item by its title path or dismisses; without a driver the
// menu is dismissed and nothing is chosen. On a display (X11) without a
// driver, the pointer and keys pick: a click on an item chooses it, a click
// elsewhere or Escape dismisses, the arrows move, Return chooses.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/appkit/Geometry.h"
#include "platform/appkit/WindowServer.h"

namespace platform::appkit {

class Menu;
class MenuItem;

// What a person does with an open menu.
class MenuDriver {
public:
    virtual ~MenuDriver();
    // The menu is open in the window (first the popped-up menu, then each
    // submenu opened on the way). Answers an item of that menu (an item
    // with a submenu opens it) or nullptr to dismiss.
    virtual MenuItem* Choose(Menu* menu, ServerWindowId window) = 0;
};

// Installs the driver tracking asks (nullptr: none); answers the previous one.
MenuDriver* SetMenuDriver(MenuDriver* driver);
MenuDriver* CurrentMenuDriver();

// A driver that answers each tracking with the next title path of its
// script ("Edit", "Copy"); an empty path, or the end of the script,
// dismisses. Seen, when set, is called with each menu window as it opens.
class ScriptedMenuDriver final : public MenuDriver {
public:
    ScriptedMenuDriver() = default;
    void Script(std::vector<std::string> titlePath) { paths_.push_back(std::move(titlePath)); }
    MenuItem* Choose(Menu* menu, ServerWindowId window) override;
    std::function<void(Menu*, ServerWindowId)> seen;
    int trackings = 0;  // how many trackings asked

private:
    std::deque<std::vector<std::string>> paths_;
    std::vector<std::string> current_;
    size_t depth_ = 0;
};

// Installs a driver for the extent of a scope.
class ScopedMenuDriver {
public:
    explicit ScopedMenuDriver(MenuDriver* driver) : previous_(SetMenuDriver(driver)) {}
    ~ScopedMenuDriver() { SetMenuDriver(previous_); }
    ScopedMenuDriver(const ScopedMenuDriver&) = delete;
    ScopedMenuDriver& operator=(const ScopedMenuDriver&) = delete;

private:
    MenuDriver* previous_;
};

// Opens the menu with its top left at the global point (kept on its
// screen), lets the driver or the person pick, closes what it opened and
// answers the chosen enabled item (nullptr: dismissed). The menu and each
// submenu hear menuWillOpen: and update before they show.
MenuItem* TrackMenu(Menu* menu, Point topLeft);

// A pop-up window of the server showing the menu, ordered front; the
// caller destroys it. Highlighted as for DrawMenu.
ServerWindowId OpenMenuWindow(Menu* menu, Point topLeft, long highlighted = -1);

} // namespace platform::appkit
