// What the menus need of the layers above them: the platform controller of
// an item (the Cocoa layer), and the owners of menu handlers (the windows,
// containers and controls built above the menus). Each entry is null until
// its layer installs it, and the menus do without: no controller, no
// window or control taking part in dispatch and enabling.
#pragma once

#include <ombrix/objects.h>

#include <vector>

#include "core/util/StringMap.h"
#include "platform/objc/Object.h"

struct RunMenuItem;
struct SubPane;
struct Window;

// A map of menu-handler functions keyed by menu item name (case-insensitive).
using MenuHandlerMap = StringMap<void*>;

// One owner of menu handlers: the object a handler is called with, and its map.
struct MenuHandlerOwner {
    RuntimeObject* object = nullptr;
    const MenuHandlerMap* handlers = nullptr;
};

// What a focus pane's control is to the menus.
struct MenuFocusControl {
    MenuHandlerOwner control;  // its object and handler map (map nil when none)
    // Set when the control is an embedded container whose view does not
    // share its parent's keyboard; `shared` then holds the owners that share
    // that container's keyboard, in collected order.
    bool ownKeyboard = false;
    bool isContainer = false;
    std::vector<MenuHandlerOwner> shared;
};

struct MenuServices {
    // ---- The Cocoa layer
    // A new controller (one reference) for the item's platform menu item.
    platform::objc::Object* (*makeController)(RunMenuItem* item) = nullptr;

    // ---- Windows and controls
    // The front non-floating window, or nil.
    Window* (*frontWindow)() = nullptr;
    // Whether the window takes part in menus (carries "RuntimeViewWindow" and hosts a view).
    bool (*windowTakesPart)(Window* window) = nullptr;
    // The owners sharing the window's keyboard, in collected order (the
    // window's view first, then its embedded containers).
    void (*keyboardOwners)(Window* window, std::vector<MenuHandlerOwner>& out) = nullptr;
    // The control of a focus pane; false when the pane has none.
    bool (*focusControl)(SubPane* pane, MenuFocusControl& out) = nullptr;
    // Fires EnableMenuItems on the views sharing the window's keyboard that
    // share it and are visible, from the last collected to the first.
    void (*fireWindowEnableMenuItems)(Window* window) = nullptr;
    // The MenuBar of the first window of compiled code in window-list order
    // whose pane is visible and whose type is not 1, 7, 9 or 12, with one
    // reference; nil when no window qualifies or it has no menu bar.
    RuntimeObject* (*frontWindowMenuBar)() = nullptr;
};

MenuServices& GetMenuServices();
