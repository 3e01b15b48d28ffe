// How an open menu and the menu bar look: the layout of their rows and the
// drawing of titles (with bold and italic traits), key equivalents, check
// marks, disabled rows, separators and submenu arrows, with Cairo and Pango.
// The same code draws into a headless backing store and an X11 window.
#pragma once

#include <cairo.h>

#include <vector>

#include "platform/appkit/Geometry.h"

namespace platform::appkit {

class Menu;

// Rows of an open menu, in menu coordinates (y down).
struct MenuLayout {
    Size size;
    std::vector<Rect> rows;  // one per item
};

constexpr double kMenuRowHeight = 20;
constexpr double kMenuSeparatorHeight = 9;
constexpr double kMenuBarHeight = 22;

MenuLayout LayoutMenu(Menu* menu);
// Draws the menu over its whole layout; `highlighted` is the row drawn
// selected (-1: none).
void DrawMenu(cairo_t* cr, Menu* menu, const MenuLayout& layout, long highlighted);
// The row at a point in menu coordinates that a click would choose
// (-1: none, or a separator).
long MenuRowAt(Menu* menu, const MenuLayout& layout, Point point);

// The menu bar: one title per item of the main menu; the first (the
// application menu) shows the application's name.
struct MenuBarLayout {
    std::vector<Rect> titles;
};
MenuBarLayout LayoutMenuBar(Menu* mainMenu, const char* applicationName, double width);
void DrawMenuBar(cairo_t* cr, Menu* mainMenu, const char* applicationName, const MenuBarLayout& layout,
                 double width, long highlighted);

} // namespace platform::appkit
